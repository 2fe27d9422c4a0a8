/*
 * Checks the reservation rules that need no database. These are money totals and how ApplyTotals
 * copies them onto a reservation, status names, codes and the choices offered for each code,
 * payment detail text, reservation codes, stay-date wording, and the check-in and check-out
 * guards. Each test is table-driven: an array of cases pairs inputs with expected outputs, and a
 * loop feeds every case through the functions and tags any failure with the case's name or code.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <optional>

#include "reservations/Reservation.h"

namespace {

// Lets the case tables give every amount as a plain integer count of cents.
TMoney Cents(std::int64_t cents) {
    return TMoney::FromCents(cents);
}

TEST(Reservations, MoneyRule) {
    // Per case the expected total is net minus discount plus tax on that difference. For "discount
    // before tax", 9999 + 1 = 10000 net, less 1000 discount leaves 9000, 16% of that is 1440, the
    // total is 10440, and 5000 paid leaves 5440. For "discount over net", 3000 - 5000 = -2000
    // gives tax -320 and total -2320, so negative bills are computed here, not refused.
    const struct {
        const char* name;
        std::vector<std::int64_t> nights, services, payments;
        std::int64_t discount;
        // An empty ratio stands for no tax chosen; the totals then report a ratio of 0, as the
        // last check in the loop expects.
        std::optional<double> ratio;
        std::int64_t net, tax, total, paid, balance;
    } cases[] = {
        // The half cent of 1.225 rounds up.
        {"tax 10% on 12.25", {1000}, {225}, {}, 0, 10.0, 1225, 123, 1348, 0, 1348},
        {"no tax selected", {5000, 5000}, {}, {2000}, 0, std::nullopt, 10000, 0, 10000, 2000, 8000},
        // Nothing booked: the discount alone makes the taxable amount negative.
        {"no nights, discount", {}, {}, {}, 1000, 10.0, 0, -100, -1100, 0, -1100},
        {"discount over net", {3000}, {}, {}, 5000, 16.0, 3000, -320, -2320, 0, -2320},
        {"overpayment", {10000}, {}, {6000, 6000}, 0, 0.0, 10000, 0, 10000, 12000, -2000},
        {"discount before tax", {9999}, {1}, {5000}, 1000, 16.0, 10000, 1440, 10440, 5000, 5440},
    };
    // Only the money field of each night, service and payment is set, so the totals can depend on
    // nothing else.
    for (const auto& c : cases) {
        TRoomOccupationList nights;
        TReservationServiceList services;
        TReservationPaymentList payments;
        for (std::int64_t rate : c.nights) {
            nights.Add({}).Rate = Cents(rate);
        }
        for (std::int64_t subtotal : c.services) {
            services.Add({}).Subtotal = Cents(subtotal);
        }
        for (std::int64_t total : c.payments) {
            payments.Add({}).Total = Cents(total);
        }
        const TReservationTotals totals =
            ReservationTotals(nights, services, payments, Cents(c.discount), c.ratio);
        EXPECT_EQ(totals.NetTotal, Cents(c.net)) << c.name;
        EXPECT_EQ(totals.Tax, Cents(c.tax)) << c.name;
        EXPECT_EQ(totals.Total, Cents(c.total)) << c.name;
        EXPECT_EQ(totals.Paid, Cents(c.paid)) << c.name;
        EXPECT_EQ(totals.Balance, Cents(c.balance)) << c.name;
        EXPECT_EQ(totals.TaxRatio, c.ratio.value_or(0.0)) << c.name;

        TReservation reservation;
        // ApplyTotals splits the net between room and service totals; only their sum is checked,
        // so the split itself is not pinned down here.
        ApplyTotals(reservation, totals, Cents(c.discount));
        EXPECT_EQ(reservation.RoomTotal + reservation.ServiceTotal, Cents(c.net)) << c.name;
        EXPECT_EQ(reservation.Discount, Cents(c.discount)) << c.name;
        EXPECT_EQ(reservation.Balance, Cents(c.balance)) << c.name;
    }
}

TEST(Reservations, StatusNamesCodesAndChoices) {
    // Codes 0 and 1 share the name "New", and looking the name up gives 1, so code 0 is never
    // produced from a name.
    const QStringList names = {"New",      "New",    "Modify", "CheckIn",
                               "CheckOut", "Cancel", "NoShow", "Confirmed"};
    for (int code = 0; code < names.size(); ++code) {
        EXPECT_EQ(StatusName(code), names[code]) << code;
        EXPECT_EQ(StatusCode(names[code]), code == 0 ? 1 : code) << code;
    }
    // Codes outside 0 to 7 have no name and give an empty string rather than failing.
    EXPECT_EQ(StatusName(8), QString());
    EXPECT_EQ(StatusName(-1), QString());
    // Name lookup is exact: a different case, a trailing space or an empty string all give 0.
    EXPECT_EQ(StatusCode(QStringLiteral("checkin")), 0);
    EXPECT_EQ(StatusCode(QStringLiteral("New ")), 0);
    EXPECT_EQ(StatusCode(QString()), 0);

    // Each stored status lists the statuses a user may move it to; check-out is offered only from
    // code 3 onwards, and an unknown code offers nothing.
    const struct {
        int code;
        QStringList choices;
    } cases[] = {
        {0, {"New", "Confirmed", "CheckIn"}},
        {1, {"New", "Confirmed", "Modify", "CheckIn", "Cancel", "NoShow"}},
        {2, {"Confirmed", "Modify", "CheckIn", "Cancel", "NoShow"}},
        {7, {"Confirmed", "Modify", "CheckIn", "Cancel", "NoShow"}},
        {3, {"CheckIn", "CheckOut", "Cancel"}},
        {4, {"CheckOut", "Cancel"}},
        {5, {"Cancel"}},
        {6, {"NoShow", "Cancel"}},
        {8, {}},
    };
    for (const auto& c : cases) {
        // The list starts with a stray entry so the test also shows that FillStatusChoices clears
        // it before filling.
        QStringList strings = {QStringLiteral("left over")};
        FillStatusChoices(strings, c.code);
        EXPECT_EQ(strings, c.choices) << c.code;
    }
}

TEST(Reservations, PaymentDetailsLines) {
    TReservationPayment card;
    card.RefNo = QStringLiteral("R-1");
    card.CreditCardType = QStringLiteral("Visa");
    card.CreditCardNo = QStringLiteral("4111");
    card.NameOnCard = QStringLiteral("ANA RUIZ");
    // Non-empty fields are joined with carriage returns, in the order reference, card type, card
    // number, name.
    EXPECT_EQ(PaymentDetails(card), QStringLiteral("R-1\rVisa\r4111\rANA RUIZ"));

    TReservationPayment foreign;
    // A non-empty currency ID marks the payment as foreign; only then is its amount shown, with
    // its own symbol, a thousands separator and two decimals, so 123456 cents becomes 1,234.56.
    foreign.CurrencyTypeID = QStringLiteral("{EUR}");
    foreign.ForeignSymbol = QStringLiteral("€");
    foreign.ForeignTotal = Cents(123456);
    foreign.NameOnCard = QStringLiteral("Li");
    EXPECT_EQ(PaymentDetails(foreign), QStringLiteral("€1,234.56\rLi"));
    // A foreign payment without an amount shows no amount line.
    foreign.ForeignTotal = Cents(0);
    EXPECT_EQ(PaymentDetails(foreign), QStringLiteral("Li"));
    // A local payment never shows one, whatever it holds.
    foreign.CurrencyTypeID.clear();
    foreign.ForeignTotal = Cents(500);
    foreign.NameOnCard.clear();
    // With no foreign currency and no name, nothing is left to show and the text is empty.
    EXPECT_EQ(PaymentDetails(foreign), QString());
}

TEST(Reservations, CodesOfTheThreeTypes) {
    const QDate today(2026, 3, 9);
    // Type 0 uses a two-digit year, month and day followed by the number padded to three digits; a
    // longer number keeps all its digits.
    EXPECT_EQ(ReservationCode(0, 7, today), QStringLiteral("260309007"));
    EXPECT_EQ(ReservationCode(0, 1234, today), QStringLiteral("2603091234"));
    // Type 1 is the same with a four-digit year; type 2 is the four-digit year, a dash and the
    // number padded to four digits.
    EXPECT_EQ(ReservationCode(1, 42, today), QStringLiteral("20260309042"));
    EXPECT_EQ(ReservationCode(2, 12345, today), QStringLiteral("2026-12345"));
    EXPECT_EQ(ReservationCode(2, 7, today), QStringLiteral("2026-0007"));
    // An unknown code type yields an empty code.
    EXPECT_EQ(ReservationCode(3, 7, today), QString());
}

TEST(Reservations, StayDatesAsTheDeskSaysThem) {
    // Fixes the default locale so the month names and day-month order do not depend on the
    // machine; the C locale is restored at the end so later tests are not affected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QDate today(2026, 12, 13);
    const struct {
        QDate CheckIn;
        QDate CheckOut;
        const char* Text;
    } cases[] = {
        {QDate(2026, 12, 18), QDate(2026, 12, 21), "18\u201321 Dec"},
        {QDate(2026, 11, 30), QDate(2026, 12, 2), "30 Nov \u2013 2 Dec"},
        {QDate(2026, 12, 28), QDate(2027, 1, 2), "28 Dec 2026 \u2013 2 Jan 2027"},
        {QDate(2027, 3, 5), QDate(2027, 3, 8), "5\u20138 Mar 2027"},
    };
    // A stay within one month shares the month name and joins the days with an unspaced en dash. A
    // stay across months gives each end its own month with a spaced dash. The year appears only
    // when the stay crosses a year or lies in a year other than today's.
    for (const auto& c : cases) {
        EXPECT_EQ(StayDatesText(c.CheckIn, c.CheckOut, today), QString::fromUtf8(c.Text));
    }
    QLocale::setDefault(QLocale::c());
}

TEST(Reservations, WhoMayCheckInAndOutAndWhyNot) {
    using namespace ReservationStatus;
    using B = TCheckInBlock;
    const QDate today(2026, 3, 9);
    const QDate tomorrow = today.addDays(1);
    struct Case {
        int status;
        bool roomClean;
        QDate checkIn;
        bool mustBeAtCheckInDate;
        TCheckInBlock block;
    };
    // Without the arrival-day rule, a booked status may check in on any day, even two days late.
    // Each non-booked status gets its own reason. Missing or different check-in dates are refused
    // only when the rule is on, and an invalid date counts as not the arrival day.
    const Case cases[] = {
        {New, true, today, false, B::None},
        {Modify, true, tomorrow, false, B::None},
        {Confirmed, true, today.addDays(-2), false, B::None},
        {Unsaved, true, today, false, B::NotBooked},
        {CheckIn, true, today, false, B::InHouse},
        {CheckOut, true, today, false, B::Departed},
        {Cancel, true, today, false, B::Cancelled},
        {NoShow, true, today, false, B::Cancelled},
        {New, false, today, false, B::RoomDirty},
        {Confirmed, false, today, true, B::RoomDirty},
        {Confirmed, true, today, true, B::None},
        {New, true, tomorrow, true, B::NotArrivalDay},
        {Modify, true, today.addDays(-1), true, B::NotArrivalDay},
        {New, true, QDate(), true, B::NotArrivalDay},
    };
    for (const Case& c : cases) {
        const auto block =
            CheckInBlock(c.status, c.roomClean, c.checkIn, today, c.mustBeAtCheckInDate);
        EXPECT_EQ(block, c.block) << "status " << c.status << " clean " << c.roomClean
                                  << " check-in " << c.checkIn.toString(Qt::ISODate).toStdString()
                                  << " must " << c.mustBeAtCheckInDate;
        // CanCheckIn must agree with CheckInBlock, being true exactly when no block is reported.
        EXPECT_EQ(CanCheckIn(c.status, c.roomClean, c.checkIn, today, c.mustBeAtCheckInDate),
                  block == B::None);
    }
    // Check-out is open only to a reservation that is checked in; every status before arrival
    // reports NotArrived.
    const std::pair<int, TCheckOutBlock> checkOuts[] = {
        {Unsaved, TCheckOutBlock::NotArrived}, {New, TCheckOutBlock::NotArrived},
        {Modify, TCheckOutBlock::NotArrived},  {Confirmed, TCheckOutBlock::NotArrived},
        {CheckIn, TCheckOutBlock::None},       {CheckOut, TCheckOutBlock::Departed},
        {Cancel, TCheckOutBlock::Cancelled},   {NoShow, TCheckOutBlock::Cancelled}};
    for (const auto& [status, block] : checkOuts) {
        EXPECT_EQ(CheckOutBlock(status), block) << status;
        EXPECT_EQ(CanCheckOut(status), status == CheckIn) << status;
    }
}

}  // namespace
