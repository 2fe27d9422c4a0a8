/*
 * Tests the export dialog and the export functions on a small three-row grid and on the service
 * section's grid, checking which files they write and which dialogs and messages they raise. SetUp
 * replaces two UI seams. The save-file prompt returns whatever path the test put in typed, and
 * every URL opened is added to opened as a local path. TearDown restores both seams. TDialogScript
 * answers each modal dialog the code opens, and the footer tests attach a count and a sum to the
 * grid and follow them through a row removal.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "Workbook.h"
#include "common/GridFooter.h"
#include "common/UiSeams.h"
#include "documents/ExportForm.h"
#include "rooms/ServiceDataSource.h"
#include "rooms/ServiceSectionForm.h"
#include "security/Rights.h"

namespace {

// A section-like window: a grid of three rows whose second column is hidden.
struct TGridWindow {
    // The window is the Qt parent of grid, so grid is deleted with the window; the model is a
    // plain member that the grid only displays.
    QWidget window;
    QStandardItemModel model{0, 3};
    QTableView* grid = new QTableView(&window);
    TGridWindow() {
        grid->setObjectName(QStringLiteral("GridTable"));
        model.setHorizontalHeaderLabels({"Name", "Secret", "Total"});
        for (int i = 1; i <= 3; ++i) {
            auto* total = new QStandardItem;
            // Totals are stored as doubles in EditRole, so they are numbers, not text: 1000.5,
            // 2001.0 and 3001.5, which add up to 6003.0.
            total->setData(i * 1000.5, Qt::EditRole);
            model.appendRow({new QStandardItem(QStringLiteral("Guest %1").arg(i)),
                             new QStandardItem(QStringLiteral("x")), total});
        }
        grid->setModel(&model);
        // The hidden column lets the plain-text export test show that only visible columns are
        // written.
        grid->setColumnHidden(1, true);
        (new QVBoxLayout(&window))->addWidget(grid);
    }
};

// Each test gets a fresh test database, a temporary folder for the exported files and its own grid
// window.
struct ExportFormTest : ::testing::Test {
    TTestDatabase db;
    QTemporaryDir dir;
    TGridWindow grid;
    QString typed;
    QStringList opened;
    void SetUp() override {
        // The prompt's parent, caption, folder and filter are ignored, so the file name is
        // whatever the test assigned to typed before the export ran.
        UiSeams().getSaveFileName = [this](QWidget*, const QString&, const QString&,
                                           const QString&) { return typed; };
        // Returning true tells the exporter that opening succeeded; the test only checks which
        // paths were asked for.
        UiSeams().openUrl = [this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        };
    }
    // The seam lambdas capture this, so they are reset before the fixture they point into is
    // destroyed.
    void TearDown() override { ResetUiSeams(); }
};

}  // namespace

TEST_F(ExportFormTest, OpensWithExcelAndWritesTheChosenNameWithItsExtension) {
    // The name is typed with .xls while Excel is the default format, so the test shows the
    // extension being replaced with .xlsx.
    typed = dir.filePath(QStringLiteral("Guests.xls"));
    TDialogScript script(
        [](QDialog& d) { return TDialogScript::Click(d, QStringLiteral("btnOpen")); });
    TExportForm form;
    form.Setup(grid.grid, QStringLiteral("Guests"));
    EXPECT_TRUE(Find<QRadioButton>(&form, QStringLiteral("edtExcel"))->isChecked());
    ClickButton(Find<QWidget>(&form, QStringLiteral("btnExport")));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QString written = dir.filePath(QStringLiteral("Guests.xlsx"));
    EXPECT_TRUE(QFile::exists(written));
    // Only the corrected name exists; nothing is written under the name as typed.
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_EQ(script.Opened(), QStringList({"OpenFileConfirmForm"}));
    EXPECT_EQ(opened, QStringList({written}));
}

// Declining the overwrite question must leave the existing file's bytes alone and keep the dialog
// open.
TEST_F(ExportFormTest, RefusedOverwriteWritesNothingAndKeepsTheDialogOpen) {
    const QString existing = dir.filePath(QStringLiteral("Guests.txt"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    typed = existing;
    // Reject answers the overwrite question with no.
    TDialogScript script(&TDialogScript::Reject);
    TExportForm form;
    form.Setup(grid.grid, QStringLiteral("Guests"));
    // The form is shown so that isVisible afterwards shows whether the dialog closed.
    form.show();
    Find<QRadioButton>(&form, QStringLiteral("edtPlainText"))->setChecked(true);
    ClickButton(Find<QWidget>(&form, QStringLiteral("btnExport")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(script.Messages(), QStringList({"File [Guests.txt] exists. Overwrite?"}));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

TEST_F(ExportFormTest, DecliningToOpenStillClosesAndTextHoldsVisibleColumnsOnly) {
    // A name with no extension gets .txt from the plain-text choice, as the file read back shows.
    typed = dir.filePath(QStringLiteral("Guests"));
    // Reject declines to open the file; the export is still accepted and openUrl is never called.
    TDialogScript script(&TDialogScript::Reject);
    TExportForm form;
    form.Setup(grid.grid, QStringLiteral("Guests"));
    Find<QRadioButton>(&form, QStringLiteral("edtPlainText"))->setChecked(true);
    ClickButton(Find<QWidget>(&form, QStringLiteral("btnExport")));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(opened.isEmpty());
    QFile file(dir.filePath(QStringLiteral("Guests.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Header line "Name\tTotal" holds no hidden "Secret" column, and its cells are tab-separated.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n').first(),
              QStringLiteral("Name\tTotal"));
}

TEST_F(ExportFormTest, AFailedWriteIsReportedNotCalledSuccess) {
    // The folder does not exist, so the write fails.
    typed = QStringLiteral("/nonexistent-folder/Guests.html");
    TDialogScript script;
    // ExportToHTML reports the failure with both its return value and a message.
    EXPECT_FALSE(ExportToHTML(grid.grid, QStringLiteral("Guests")));
    EXPECT_EQ(script.Messages(), QStringList({"Failure exporting to the read-only/opening file"}));
}

// For example, the sum is 1000.5 + 2001.0 + 3001.5 = 6003.0, shown with the given format as
// "$6,003.00".
TEST_F(ExportFormTest, FooterCountsAndSumsFollowTheRows) {
    AddFooterCount(grid.grid, QStringLiteral(",0 Record(s)"), 0);
    AddFooterSum(grid.grid, QStringLiteral("$,0.00"), 2);
    TGridFooter* footer = GridFooter(grid.grid);
    EXPECT_EQ(footer->Text(0), QStringLiteral("3 Record(s)"));
    EXPECT_EQ(footer->Text(2), QStringLiteral("$6,003.00"));
    // Column 1 has no footer, so its text is empty.
    EXPECT_EQ(footer->Text(1), QString());
    // Removing the 1000.5 row gives 2 records and 2001.0 + 3001.5 = 5002.5; the footer follows the
    // model without being asked to.
    grid.model.removeRow(0);
    EXPECT_EQ(footer->Text(0), QStringLiteral("2 Record(s)"));
    EXPECT_EQ(footer->Text(2), QStringLiteral("$5,002.50"));
    footer->Clear();
    EXPECT_EQ(footer->Text(0), QString());
}

TEST_F(ExportFormTest, TheServiceGridExportsAmountsAsNumbersInItsMoneyFormatAndItsFooterRow) {
    // Grants the admin role every right before logging in, so the service section opens for the
    // admin.
    db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
              {Rights::AllRights(), BuiltIn::AdminRoleID});
    db.LoginAdmin();
    for (const auto& [name, rate] : {std::pair{"Laundry", 1234.5}, std::pair{"Breakfast", 8.0}}) {
        TService service;
        service.Name = QString::fromLatin1(name);
        service.Rate = TMoney::FromDouble(rate);
        ASSERT_TRUE(db.Manager().Services().SaveService(service));
    }
    TServiceSectionForm section(db.Manager());
    section.InitSection();
    section.show();
    QTableView* services = section.Grid();
    // Only a sum is added here; the count in A4 comes with the section's own grid.
    AddFooterSum(services, db.Manager().Settings().MoneyFormat(), TServiceDataSource::Rate);
    TDialogScript script(&TDialogScript::Reject);

    typed = dir.filePath(QStringLiteral("Services.xlsx"));
    ASSERT_TRUE(ExportToExcel(services, QStringLiteral("Services")));
    // SheetCells maps cell references to a type, a value and a number format.
    const auto cells = SheetCells(typed);
    const QString money = QStringLiteral("\"$\"#,##0.00");
    EXPECT_EQ(cells.value("A1").Value, QStringLiteral("Service Name"));
    EXPECT_EQ(cells.value("D1").Value, QStringLiteral("Rate"));
    // Rows are in name order, so the row saved second comes first in row 2.
    EXPECT_EQ(cells.value("A2"), (TSheetCell{"s", "Breakfast", ""}));
    EXPECT_EQ(cells.value("D2"), (TSheetCell{"n", "8", money}));
    EXPECT_EQ(cells.value("D3"), (TSheetCell{"n", "1234.5", money}));
    EXPECT_EQ(cells.value("A4"), (TSheetCell{"n", "2", "#,##0\" Record(s)\""}));
    // Footer row 4: the count 2 as a number with a records format, and the sum 8 + 1234.5 = 1242.5
    // as a number in the money format.
    EXPECT_EQ(cells.value("D4"), (TSheetCell{"n", "1242.5", money}));

    typed = dir.filePath(QStringLiteral("Services.txt"));
    ASSERT_TRUE(ExportToText(services, QStringLiteral("Services")));
    QFile text(typed);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Header, two service rows and the footer line; empty lines are skipped when counting.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2].split(u'\t').last(), QStringLiteral("$1,234.50"));
    // The footer line holds the count, two empty middle columns and the sum formatted as money.
    EXPECT_EQ(lines[3], QStringLiteral("2 Record(s)\t\t\t$1,242.50"));
}
