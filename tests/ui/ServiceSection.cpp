/*
 * Tests the service list section against a test database, with dialogs answered by scripts. Each
 * test seeds services through the frame manager and opens a fresh section. It then triggers the
 * section's actions, and a TDialogScript fills in and closes whatever dialog opens. The results
 * are checked in the grid, in the section's list and focus, and in the database rows.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "common/MoneyEdit.h"
#include "rooms/ServiceDataSource.h"
#include "rooms/ServiceSectionForm.h"
#include "security/Rights.h"

namespace {

QStringList Column(const QTableView* grid, int column) {
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        values << grid->model()->index(row, column).data().toString();
    }
    return values;
}

// selectAll makes the typed text replace the current rate instead of being added to it.
void TypeRate(QDialog& dialog, const QString& text) {
    auto* rate = Find<TMoneyEdit>(&dialog, QStringLiteral("edtRate"));
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, text);
}

class ServiceSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The admin role gets every right before login, so the login loads them and every section
        // action is allowed.
        db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                  {Rights::AllRights(), BuiltIn::AdminRoleID});
        db.LoginAdmin();
        TSysCurrencyList currencies;
        for (const char* name : {"Euro", "Pound"}) {
            TSysCurrency currency;
            currency.ID = NewGuid();
            currency.Name = QString::fromLatin1(name);
            currency.Symbol = currency.Name.left(1);
            // The two currencies are only there to be counted later: each new service gets one
            // price row per currency.
            currency.ExchangeRate = 2;
            currencies.Add(currency);
        }
        ASSERT_TRUE(fm.Rates().SaveCurrencies(currencies));
    }

    QString AddService(const QString& name, double rate) {
        TService service;
        service.Name = name;
        service.Rate = TMoney::FromDouble(rate);
        EXPECT_TRUE(fm.Services().SaveService(service));
        // The returned ID is the one SaveService set on the record.
        return service.ID;
    }

    std::unique_ptr<TServiceSectionForm> Open() {
        auto section = std::make_unique<TServiceSectionForm>(fm);
        // InitSection runs before show, so the grid is filled when the section first appears.
        section->InitSection();
        section->show();
        return section;
    }

    TTestDatabase db;
    // fm binds to the manager of db, so db has to stay declared first; members are built in
    // declaration order.
    TFrameManager& fm = db.Manager();
};

TEST_F(ServiceSectionTest, AddingServiceStoresItWithAPriceRowPerCurrency) {
    AddService(QStringLiteral("Breakfast"), 8);
    auto section = Open();
    TDialogScript script([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Service"));
        auto* ok = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
        EXPECT_FALSE(ok->isEnabled());
        // The rate editor shows "$" and neither added currency's symbol.
        EXPECT_EQ(Find<TMoneyEdit>(&dialog, QStringLiteral("edtRate"))->symbol(),
                  QStringLiteral("$"));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Laundry"));
        // OK is enabled only once the name is filled in; the other fields stay optional.
        EXPECT_TRUE(ok->isEnabled());
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtCode")), QStringLiteral("LD"));
        auto* type = Find<QComboBox>(&dialog, QStringLiteral("cbbServiceType"));
        EXPECT_EQ(type->itemText(0), QString());
        // Item 0 is a blank entry, so index 1 chooses the first real service type.
        type->setCurrentIndex(1);
        TypeRate(dialog, QStringLiteral("1234.5"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    section->AddAction()->trigger();

    EXPECT_EQ(Column(section->Grid(), TServiceDataSource::Name),
              QStringList({"Breakfast", "Laundry"}));
    // The new service sorts after Breakfast, and the focus moves onto it.
    ASSERT_EQ(section->FocusedRow(), 1);
    const TService& laundry = section->List().Items(1);
    EXPECT_EQ(laundry.Code, QStringLiteral("LD"));
    EXPECT_FALSE(laundry.ServiceType.isEmpty());
    EXPECT_EQ(laundry.ServiceTypeID,
              db.Scalar("Select ID From Lookup Where LookupName = ? And LookupTypeID = 8",
                        {laundry.ServiceType}));
    EXPECT_EQ(section->Grid()->model()->index(1, TServiceDataSource::Rate).data(),
              QStringLiteral("$1,234.50"));
    // Both price rows start at zero; only the service's own rate takes the typed 1234.5.
    EXPECT_EQ(
        db.Scalar("Select Count(*) From ServiceRate Where ServiceID = ? And Rate = 0", {laundry.ID})
            .toInt(),
        2);
    EXPECT_EQ(GridFooter(section->Grid())->Text(TServiceDataSource::Name),
              QStringLiteral("2 Record(s)"));
}

TEST_F(ServiceSectionTest, EditingKeepsNameUniqueAndStoresAChangedRate) {
    AddService(QStringLiteral("Spa"), 50);
    const QString dinner = AddService(QStringLiteral("Dinner"), 20);
    const QString old = AddService(QStringLiteral("Sauna"), 10);
    // Sauna is deleted so that its name is free again, which the edit below relies on.
    ASSERT_TRUE(fm.Services().DeleteService(old));
    auto section = Open();
    section->FocusRow(Column(section->Grid(), 0).indexOf(QStringLiteral("Dinner")));

    QStringList names = {QStringLiteral("SPA"), QStringLiteral("Sauna")};
    TDialogScript script([&](QDialog& dialog) {
        // The duplicate-name message box is accepted here, and only the edit dialog is scripted.
        if (dialog.objectName() != QStringLiteral("ServiceEditForm")) {
            return TDialogScript::Accept(dialog);
        }
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Service"));
        EXPECT_EQ(Find<TMoneyEdit>(&dialog, QStringLiteral("edtRate"))->value(),
                  TMoney::FromCents(2000));
        TypeRate(dialog, QStringLiteral("22.75"));
        // SPA is refused as a case-insensitive copy of Spa and leaves the dialog open. Sauna is
        // then accepted, because the deleted record no longer counts.
        for (const QString& name : names) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), name);
            TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            if (dialog.result() == QDialog::Accepted) {
                break;
            }
        }
        return dialog.result();
    });
    section->EditAction()->trigger();
    EXPECT_EQ(script.Messages(), QStringList({"This service exist"}));
    // Dinner is renamed to Sauna and sorts back into place, and the focus follows its ID instead
    // of its old row.
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Sauna", "Spa"}));
    EXPECT_DOUBLE_EQ(db.Scalar("Select Rate From Service Where ID = ?", {dinner}).toDouble(),
                     22.75);
    EXPECT_EQ(section->List().Items(section->FocusedRow()).ID, dinner);
}

TEST_F(ServiceSectionTest, SearchDeleteAndNotes) {
    AddService(QStringLiteral("Airport transfer"), 30);
    AddService(QStringLiteral("Breakfast"), 8);
    AddService(QStringLiteral("Train transfer"), 15);
    auto section = Open();

    TypeInto(section->NameEdit(), QStringLiteral("TRANSFER"));
    // Return searches by part of the name, ignoring case, so both transfers match and Breakfast
    // does not.
    QTest::keyClick(section->NameEdit(), Qt::Key_Return);
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Airport transfer", "Train transfer"}));

    {
        TDialogScript script([](QDialog& dialog) {
            Find<QPlainTextEdit>(&dialog, QStringLiteral("memDescription"))
                ->setPlainText(QStringLiteral("Book a day ahead"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        // The notes are saved for the focused row, which is Airport transfer at row 0.
        section->DescriptionEditAction()->trigger();
    }
    const QString airport = section->List().Items(0).ID;
    EXPECT_EQ(fm.Services().GetServiceDescription(airport), QStringLiteral("Book a day ahead"));

    {
        // Answering no to the confirmation keeps both rows.
        TDialogScript script(TDialogScript::Reject);
        section->DeleteAction()->trigger();
        EXPECT_EQ(script.Messages(),
                  QStringList({"Are you sure you want to delete this service?"}));
    }
    EXPECT_EQ(section->Grid()->model()->rowCount(), 2);
    {
        TDialogScript script(TDialogScript::Accept);
        section->DeleteAction()->trigger();
    }
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Train transfer"}));
    // The deleted service only leaves the grid; its record stays and is marked with IsDelete.
    EXPECT_EQ(db.Scalar("Select IsDelete From Service Where ID = ?", {airport}).toInt(), 1);

    // An empty search lists every service again, except the deleted one.
    TypeInto(section->NameEdit(), QString());
    QTest::keyClick(section->NameEdit(), Qt::Key_Return);
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Breakfast", "Train transfer"}));
}

}  // namespace
