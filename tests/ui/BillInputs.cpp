#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "guests/Company.h"
#include "guests/CompanyEditForm.h"
#include "reservations/ReservationServiceEditForm.h"
#include "stores/FrameManager.h"

namespace {

// A service line already named, so only its day is left to choose.
TReservationService NamedLine(const QDateTime& time = {}) {
    TReservationService line;
    line.ServiceName = QStringLiteral("Breakfast");
    line.Rate = TMoney::FromCents(1500);
    line.Quantity = 1;
    if (time.isValid()) {
        line.ID = QStringLiteral("{LINE}");
        line.ServiceTime = time;
    }
    return line;
}

// The day the dialog proposes and the day stored after the clerk picks pick (an invalid pick
// keeps the proposal).
std::pair<QDate, QDateTime> ServiceDay(TFrameManager& stores, TReservationService line,
                                       const TServiceStay& stay, const QDate& pick = {}) {
    QDate proposed;
    TDialogScript script([&](QDialog& dialog) {
        auto* date = Find<QDateEdit>(&dialog, QStringLiteral("edtServiceDate"));
        proposed = date->date();
        if (pick.isValid()) {
            date->setDate(pick);
        }
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    EXPECT_TRUE(EditServiceLine(stores, nullptr, line, stay));
    return {proposed, line.ServiceTime};
}

TEST(BillInputs, AServiceIsDatedOnADayOfTheStay) {
    TTestDatabase db;
    const QDate today = QDate::currentDate();
    const TServiceStay inHouse{today.addDays(-2), today.addDays(3), ReservationStatus::CheckIn};
    const TServiceStay booked{today.addDays(10), today.addDays(14), ReservationStatus::New};
    const TServiceStay departed{today.addDays(-9), today.addDays(-6), ReservationStatus::CheckOut};

    // A new line proposes today while the guest is in the house, otherwise the arrival day.
    EXPECT_EQ(ServiceDay(db.Manager(), NamedLine(), inHouse).first, today);
    EXPECT_EQ(ServiceDay(db.Manager(), NamedLine(), booked).first, booked.CheckIn);
    EXPECT_EQ(ServiceDay(db.Manager(), NamedLine(), departed).first, departed.CheckIn);
    EXPECT_EQ(ServiceDay(db.Manager(), NamedLine(), TServiceStay()).first, today);

    // The day chosen is stored with the line's time of day; a day outside the stay is not taken.
    const QDateTime used(today.addDays(-1), QTime(21, 15));
    const auto [shown, stored] =
        ServiceDay(db.Manager(), NamedLine(used), inHouse, today.addDays(1));
    EXPECT_EQ(shown, used.date());
    EXPECT_EQ(stored, QDateTime(today.addDays(1), QTime(21, 15)));
    EXPECT_EQ(ServiceDay(db.Manager(), NamedLine(used), inHouse, today.addDays(30)).second.date(),
              inHouse.CheckOut);
    EXPECT_EQ(ServiceDay(db.Manager(), NamedLine(used), inHouse, today.addDays(-30)).second.date(),
              inHouse.CheckIn);
    // A line dated before the stay was moved is brought into it.
    EXPECT_EQ(ServiceDay(db.Manager(), NamedLine(used), booked).second.date(), booked.CheckIn);
}

TEST(BillInputs, ACompanyKeepsTheTaxNumberTypedForIt) {
    TTestDatabase db;
    TCompany company;
    {
        TCompanyEditForm dialog(db.Manager());
        dialog.Setup(company);
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                 QStringLiteral("Acme Viajes"));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtTaxNumber")),
                 QStringLiteral("  ESB-99887766 "));
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    TCompany stored;
    ASSERT_TRUE(db.Manager().Guests().LoadCompany(stored, company.ID));
    EXPECT_EQ(stored.TaxNumber, QStringLiteral("ESB-99887766"));
    TCompanyEditForm again(db.Manager());
    again.Setup(stored);
    EXPECT_EQ(Find<QLineEdit>(&again, QStringLiteral("edtTaxNumber"))->text(),
              QStringLiteral("ESB-99887766"));
}

}  // namespace
