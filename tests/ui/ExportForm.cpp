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
#include "common/GridFooter.h"
#include "documents/ExportForm.h"
#include "shell/UiSeams.h"

namespace {

// A section-like window: a grid of three rows whose second column is hidden.
struct TGridWindow {
    QWidget window;
    QStandardItemModel model{0, 3};
    QTableView* grid = new QTableView(&window);
    TGridWindow() {
        grid->setObjectName(QStringLiteral("GridTable"));
        model.setHorizontalHeaderLabels({"Name", "Secret", "Total"});
        for (int i = 1; i <= 3; ++i) {
            auto* total = new QStandardItem;
            total->setData(i * 1000.5, Qt::EditRole);
            model.appendRow({new QStandardItem(QStringLiteral("Guest %1").arg(i)),
                             new QStandardItem(QStringLiteral("x")), total});
        }
        grid->setModel(&model);
        grid->setColumnHidden(1, true);
        (new QVBoxLayout(&window))->addWidget(grid);
    }
};

struct ExportFormTest : ::testing::Test {
    TTestDatabase db;
    QTemporaryDir dir;
    TGridWindow grid;
    QString typed;
    QStringList opened;
    void SetUp() override {
        UiSeams().getSaveFileName = [this](QWidget*, const QString&, const QString&,
                                           const QString&) { return typed; };
        UiSeams().openUrl = [this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        };
    }
    void TearDown() override { ResetUiSeams(); }
};

}  // namespace

TEST_F(ExportFormTest, OpensWithExcelAndWritesTheChosenNameWithItsExtension) {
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
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_EQ(script.Opened(), QStringList({"OpenFileConfirmForm"}));
    EXPECT_EQ(opened, QStringList({written}));
}

TEST_F(ExportFormTest, RefusedOverwriteWritesNothingAndKeepsTheDialogOpen) {
    const QString existing = dir.filePath(QStringLiteral("Guests.txt"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    typed = existing;
    TDialogScript script(&TDialogScript::Reject);
    TExportForm form;
    form.Setup(grid.grid, QStringLiteral("Guests"));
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
    typed = dir.filePath(QStringLiteral("Guests"));
    TDialogScript script(&TDialogScript::Reject);
    TExportForm form;
    form.Setup(grid.grid, QStringLiteral("Guests"));
    Find<QRadioButton>(&form, QStringLiteral("edtPlainText"))->setChecked(true);
    ClickButton(Find<QWidget>(&form, QStringLiteral("btnExport")));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(opened.isEmpty());
    QFile file(dir.filePath(QStringLiteral("Guests.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n').first(),
              QStringLiteral("Name\tTotal"));
}

TEST_F(ExportFormTest, AFailedWriteIsReportedNotCalledSuccess) {
    typed = QStringLiteral("/nonexistent-folder/Guests.html");
    TDialogScript script;
    EXPECT_FALSE(ExportToHTML(grid.grid, QStringLiteral("Guests")));
    EXPECT_EQ(script.Messages(), QStringList({"Failure exporting to the read-only/opening file"}));
}

TEST_F(ExportFormTest, FooterCountsAndSumsFollowTheRows) {
    AddFooterCount(grid.grid, QStringLiteral(",0 Record(s)"), 0);
    AddFooterSum(grid.grid, QStringLiteral("$,0.00"), 2);
    TGridFooter* footer = GridFooter(grid.grid);
    EXPECT_EQ(footer->Text(0), QStringLiteral("3 Record(s)"));
    EXPECT_EQ(footer->Text(2), QStringLiteral("$6,003.00"));
    EXPECT_EQ(footer->Text(1), QString());
    grid.model.removeRow(0);
    EXPECT_EQ(footer->Text(0), QStringLiteral("2 Record(s)"));
    EXPECT_EQ(footer->Text(2), QStringLiteral("$5,002.50"));
    footer->Clear();
    EXPECT_EQ(footer->Text(0), QString());
}
