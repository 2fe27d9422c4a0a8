/*
 * Tests the tax-ratio list with its edit dialog and the currency edit dialog against a
 * TTestDatabase. They type and click through QTest, and modal dialogs are answered through
 * TDialogScript. They check the grid rows, which buttons are enabled, what is stored in the
 * tables, and the column widths kept in Config.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/MoneyEdit.h"
#include "rooms/SysCurrencyEditForm.h"
#include "rooms/TaxRatioEditForm.h"
#include "rooms/TaxRatioForm.h"

namespace {

// Selects everything first, so the typed text replaces the current value. A failed ASSERT returns
// from here when the widget is not a TMoneyEdit.
void TypeNumber(QWidget* spin, const QString& text) {
    auto* box = qobject_cast<TMoneyEdit*>(spin);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Fills the tax ratio dialog and presses OK; the dialog's result.
int FillTaxRatio(QDialog& dialog, const QString& name, const QString& ratio) {
    TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), name);
    TypeNumber(Find<TMoneyEdit>(&dialog, QStringLiteral("edtRatio")), ratio);
    return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
}

// Joins the first two columns as shown, for example "VAT|16.00%".
QStringList GridRows(const QTableView* grid) {
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        rows << grid->model()->index(row, 0).data().toString() + u'|' +
                    grid->model()->index(row, 1).data().toString();
    }
    return rows;
}

TEST(TaxRatioForm, AddEditAndDeleteThroughTheDialogs) {
    TTestDatabase db;
    TTaxRatioForm form(db.Manager());
    auto* grid = Find<QTableView>(&form, QStringLiteral("GridTable"));
    auto* btnEdit = Find<QPushButton>(&form, QStringLiteral("btnEdit"));
    auto* btnDelete = Find<QPushButton>(&form, QStringLiteral("btnDelete"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tax Ratio"));
    EXPECT_FALSE(btnEdit->isEnabled()) << "no row to edit";
    EXPECT_FALSE(btnDelete->isEnabled());

    // Answers the edit dialog from the queue (or cancels it after typing when the queue is empty)
    // and the delete question with confirm.
    QStringList answers = {"VAT", "16", "", "0"};
    bool confirm = true;
    // Each edit dialog takes a name and a ratio from the front of the queue. The first add gets
    // VAT and 16, and the second gets an empty name and 0.
    TDialogScript script([&](QDialog& dialog) {
        if (dialog.objectName() != QStringLiteral("TaxRatioEditForm")) {
            return confirm ? TDialogScript::Accept(dialog) : TDialogScript::Reject(dialog);
        }
        if (answers.isEmpty()) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("X"));
            return TDialogScript::Click(dialog, QStringLiteral("btnCancel"));
        }
        const QString name = answers.takeFirst();
        const QString ratio = answers.takeFirst();
        return FillTaxRatio(dialog, name, ratio);
    });
    ClickButton(Find<QPushButton>(&form, QStringLiteral("btnAdd")));
    EXPECT_EQ(script.Opened().last(), QStringLiteral("TaxRatioEditForm"));
    ClickButton(Find<QPushButton>(&form, QStringLiteral("btnAdd")));
    // Ratios are shown with two decimals and a percent sign.
    EXPECT_EQ(GridRows(grid), QStringList({"VAT|16.00%", "|0.00%"}))
        << "an empty name and a ratio of 0 are accepted";
    EXPECT_EQ(grid->currentIndex().row(), 1) << "the added ratio is focused";
    EXPECT_TRUE(btnEdit->isEnabled());
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From TaxRatio Where IsDelete = 0")).toInt(),
              2);

    // Edit the first by double-click: the grid shows the new values.
    answers = {"Sales", "7.5"};
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    // The single click selects the row first, and the double-click then opens the edit dialog with
    // the next pair of answers.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(GridRows(grid).first(), QStringLiteral("Sales|7.50%"));
    EXPECT_DOUBLE_EQ(
        db.Scalar(QStringLiteral("Select TaxRatio From TaxRatio Where TaxName = 'Sales'"))
            .toDouble(),
        7.5);

    // A cancelled edit and a delete not confirmed change nothing.
    confirm = false;
    // The queue is empty now, so the edit dialog types X and cancels. With confirm false, the
    // delete question is rejected.
    ClickButton(btnEdit);
    ClickButton(btnDelete);
    EXPECT_EQ(script.Messages().last(),
              QStringLiteral("Are you sure you want to delete this tax ratio?"));
    confirm = true;
    EXPECT_EQ(GridRows(grid).first(), QStringLiteral("Sales|7.50%"));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // Deleting the focused ratio after confirming reloads the list.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ClickButton(btnDelete);
    EXPECT_EQ(GridRows(grid), QStringList({"|0.00%"}));
    // The deleted ratio stays in the table with IsDelete set to 1.
    EXPECT_EQ(
        db.Scalar(QStringLiteral("Select IsDelete From TaxRatio Where TaxName = 'Sales'")).toInt(),
        1);
}

TEST(TaxRatioForm, ARefusedSaveKeepsTheDialogOpen) {
    TTestDatabase db;
    // The trigger aborts every insert into TaxRatio, so saving fails.
    db.Scalar(
        QStringLiteral("Create Trigger RefuseTax Before Insert On TaxRatio "
                       "Begin Select Raise(Abort, 'refused'); End"));
    TTaxRatio taxRatio;
    TTaxRatioEditForm dialog(db.Manager());
    dialog.Setup(taxRatio);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Tax Ratio"));
    // With the result preset to Rejected, a click on OK that does not accept reads back as
    // Rejected.
    dialog.setResult(QDialog::Rejected);
    EXPECT_EQ(FillTaxRatio(dialog, QStringLiteral("VAT"), QStringLiteral("16")), QDialog::Rejected);
    EXPECT_EQ(db.ErrorReports(), 1);
    // Only one error report is made, and both the record and the typed name survive, so the user
    // can retry.
    EXPECT_TRUE(taxRatio.ID.isEmpty()) << "the record is untouched";
    EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtName"))->text(), QStringLiteral("VAT"));
}

TEST(TaxRatioForm, ColumnWidthsAreKept) {
    TTestDatabase db;
    {
        TTaxRatioForm form(db.Manager());
        // Leaving this scope destroys the form, after which the width is found in Config.
        Find<QTableView>(&form, QStringLiteral("GridTable"))
            ->horizontalHeader()
            ->resizeSection(0, 173);
    }
    EXPECT_EQ(Config::ReadConfigInt(QStringLiteral("TaxRatioForm"), QStringLiteral("colName"), 0),
              173);
    TTaxRatioForm again(db.Manager());
    EXPECT_EQ(
        Find<QTableView>(&again, QStringLiteral("GridTable"))->horizontalHeader()->sectionSize(0),
        173);
}

TEST(SysCurrencyEditForm, OKNeedsNameSymbolAndAPositiveRate) {
    TTestDatabase db;
    const struct {
        const char* name;
        const char* symbol;
        const char* rate;
        bool enabled;
    } cases[] = {{"Euro", "EUR", "1.1", true}, {"  ", "EUR", "1.1", false},
                 {"Euro", " ", "1.1", false},  {"Euro", "EUR", "0", false},
                 {"Euro", "EUR", "", false},   {"Euro", "EUR", "0.0067", true}};
    for (const auto& c : cases) {
        // A fresh record and dialog for each case, so no earlier input carries over.
        TSysCurrency currency;
        TSysCurrencyEditForm dialog(db.Manager());
        dialog.Setup(currency);
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QString::fromUtf8(c.name));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtSymbol")),
                 QString::fromUtf8(c.symbol));
        TypeNumber(Find<TMoneyEdit>(&dialog, QStringLiteral("edtExchangeRate")),
                   QString::fromLatin1(c.rate));
        EXPECT_EQ(Find<QPushButton>(&dialog, QStringLiteral("btnOK"))->isEnabled(), c.enabled)
            << c.name << "/" << c.symbol << "/" << c.rate;
    }
}

TEST(SysCurrencyEditForm, OKFillsTheRecordAndWritesNothing) {
    TTestDatabase db;
    TSysCurrency currency;
    {
        TSysCurrencyEditForm dialog(db.Manager());
        dialog.Setup(currency);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Currency"));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral(" Euro "));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtSymbol")), QStringLiteral(" EUR "));
        TypeNumber(Find<TMoneyEdit>(&dialog, QStringLiteral("edtExchangeRate")),
                   QStringLiteral("1.25"));
        EXPECT_EQ(TDialogScript::Click(dialog, QStringLiteral("btnOK")), QDialog::Accepted);
    }
    // OK trims the name and symbol and gives the new record an ID of 38 characters. The table
    // stays empty, so saving is left to the caller.
    EXPECT_EQ(currency.ID.size(), 38);
    EXPECT_EQ(currency.Name, QStringLiteral("Euro"));
    EXPECT_EQ(currency.Symbol, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(currency.ExchangeRate, 1.25);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From SysCurrency")).toInt(), 0);

    // Editing shows the values, the rate with its six decimals; Cancel leaves the record alone.
    currency.ExchangeRate = 1.2345;
    const QString id = currency.ID;
    TSysCurrencyEditForm dialog(db.Manager());
    dialog.Setup(currency);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Currency"));
    // The rate is shown with six decimals, so 1.2345 reads as 1.234500.
    EXPECT_EQ(Find<TMoneyEdit>(&dialog, QStringLiteral("edtExchangeRate"))->text(),
              QStringLiteral("1.234500"));
    TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Other"));
    // Cancel after typing leaves the name and ID as they were.
    TDialogScript::Click(dialog, QStringLiteral("btnCancel"));
    EXPECT_EQ(currency.Name, QStringLiteral("Euro"));
    EXPECT_EQ(currency.ID, id);
}

}  // namespace
