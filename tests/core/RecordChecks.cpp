/*
 * Tests the record checks that run before the stores save a reservation, room, guest or other
 * record. RecordChecksTest builds one database with a room type, live and deleted rooms, guests,
 * companies and currencies, and it collects every notice the database shows. ValidStay fills in a
 * reservation, with its nights, services and payments, that passes every check. Each case changes
 * one thing and expects the Check function and the store's save to name the same field and reason,
 * and the save to write no row. The message tests then switch LangIndex to 2 and require a caption
 * for every refusal.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <functional>
#include <limits>

#include "TestDatabase.h"
#include "guests/Company.h"
#include "guests/Guest.h"
#include "guests/GuestCheck.h"
#include "reservations/ReservationCheck.h"
#include "rooms/Currency.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"
#include "rooms/Service.h"
#include "rooms/Tax.h"
#include "security/Role.h"
#include "security/Staff.h"
#include "security/StaffCheck.h"

namespace {

// Beyond is over the limit for a single amount; Big is under it, but two of them together are
// over, so cases built from Big fail only on the sum.
const QDate Day1(2026, 7, 14);
const TMoney Beyond = TMoney::FromCents(100'000'000'000'001);
const TMoney Big = TMoney::FromCents(60'000'000'000'000);

// One stay and everything the store checks it against: live and deleted rooms, guests,
// currencies and companies.
class RecordChecksTest : public ::testing::Test {
protected:
    // Logs in as admin before anything is saved. The room, guest, company and currency that are
    // saved and then deleted sit beside live ones, so the reference cases can point at records
    // that were deleted.
    RecordChecksTest() {
        db.LoginAdmin();
        // Every notice the database reports is kept in notices, so a test can count what the desk
        // would be shown.
        fm.Database().SetNoticeReporter([this](const QString& text) { notices << text; });
        TRoomType type;
        type.Name = QStringLiteral("Double");
        type.AdultNum = 2;
        QString rack;
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        typeID = type.ID;
        room101 = AddRoom(QStringLiteral("101"));
        room102 = AddRoom(QStringLiteral("102"));
        goneRoom = AddRoom(QStringLiteral("103"));
        EXPECT_TRUE(fm.Rooms().DeleteRoom(goneRoom));
        guest = AddGuest(QStringLiteral("Ana Ruiz"));
        goneGuest = AddGuest(QStringLiteral("Old Guest"));
        EXPECT_TRUE(fm.Guests().DeleteGuest(goneGuest));
        company = AddCompany(QStringLiteral("Acme"));
        goneCompany = AddCompany(QStringLiteral("Gone Ltd"));
        EXPECT_TRUE(fm.Guests().DeleteCompany(goneCompany));
        TSysCurrencyList currencies;
        for (const char* name : {"Euro", "Peso"}) {
            TSysCurrency& currency = currencies.Add({});
            currency.Name = QLatin1String(name);
            currency.Symbol = QLatin1String(name).left(1);
            currency.ExchangeRate = 1.1;
        }
        EXPECT_TRUE(fm.Rates().SaveCurrencies(currencies));
        // The store's list holds the IDs the save assigned; the first becomes the live currency
        // and the second the one to drop.
        currency = fm.Rates().Currencies().Items(0).ID;
        goneCurrency = fm.Rates().Currencies().Items(1).ID;
        // Saving the list again without the second currency takes it out of the live ones. Copying
        // the stored ID onto the local first item makes this save match the existing row.
        currencies.Delete(1);
        currencies.Items(0).ID = currency;
        EXPECT_TRUE(fm.Rates().SaveCurrencies(currencies));
    }

    // Name and RoomNo are both set to the given text; returns the ID the save assigned.
    QString AddRoom(const QString& name) {
        TRoom room;
        room.Name = name;
        room.RoomNo = name;
        room.RoomTypeID = typeID;
        EXPECT_TRUE(fm.Rooms().SaveRoom(room));
        return room.ID;
    }
    QString AddGuest(const QString& name) {
        TGuest record;
        record.Name = name;
        EXPECT_TRUE(fm.Guests().SaveGuest(record));
        return record.ID;
    }
    QString AddCompany(const QString& name) {
        TCompany record;
        record.Name = name;
        EXPECT_TRUE(fm.Guests().SaveCompany(record));
        return record.ID;
    }

    // Three nights in 101 for two adults, a service line and a payment, totals as the dialog
    // computes them with a 10 % tax.
    struct TStay {
        TReservation Reservation;
        // One entry per night of the stay, each naming its room and date.
        TRoomOccupationList Nights;
        TReservationServiceList Services;
        TReservationPaymentList Payments;
    };
    // Fills in a stay that every check accepts: nights in room 101 on each day from check-in to
    // the day before check-out at 100.00, two breakfasts at 12.50 making 25.00, and a 50.00 cash
    // payment. Nights and service come to 30000 + 2500 = 32500 cents, which is why a 32501-cent
    // discount is one cent beyond the bill.
    void ValidStay(TStay& stay) {
        TReservation& r = stay.Reservation;
        r.Status = ReservationStatus::New;
        r.Code = QStringLiteral("R-001");
        r.BuildTime = QDateTime(Day1.addDays(-20), QTime(10, 0));
        r.CheckInDate = Day1;
        r.CheckOutDate = Day1.addDays(3);
        r.AdultNum = 2;
        r.RoomID = room101;
        r.Room = QStringLiteral("101");
        r.RoomTypeID = typeID;
        r.GuestID = guest;
        r.GuestName = QStringLiteral("Ana Ruiz");
        r.CompanyID = company;
        for (int i = 0; i < 3; ++i) {
            TRoomOccupation& night = stay.Nights.Add({});
            night.RoomID = room101;
            night.RoomTypeID = typeID;
            night.OccupationDate = Day1.addDays(i);
            night.Rate = TMoney::FromCents(10000);
        }
        TReservationService& line = stay.Services.Add({});
        line.ServiceName = QStringLiteral("Breakfast");
        line.ServiceTime = QDateTime(Day1.addDays(1), QTime(8, 0));
        line.Rate = TMoney::FromCents(1250);
        line.Quantity = 2;
        line.Subtotal = TMoney::FromCents(2500);
        TReservationPayment& payment = stay.Payments.Add({});
        payment.PayType = QStringLiteral("Cash");
        payment.Total = TMoney::FromCents(5000);
        payment.PayTime = QDateTime(Day1, QTime(15, 0));
        // ReservationTotals adds up the lines and ApplyTotals writes the result into the
        // reservation, so its totals agree with its lines before any case changes it.
        ApplyTotals(r, ReservationTotals(stay.Nights, stay.Services, stay.Payments, {}, 10.0), {});
    }

    // The store takes payments before services, unlike the order of the TStay fields.
    TReservationSaveResult Save(TStay& stay) {
        return fm.Reservations().SaveReservation(stay.Reservation, stay.Nights, stay.Payments,
                                                 stay.Services);
    }

    // Rows of every table a reservation save writes.
    QStringList Written() {
        // Counts come back as text and are compared as a whole list, so a row added to any of the
        // four tables shows up.
        QStringList counts;
        for (const char* table :
             {"Reservation", "RoomOccupation", "ReservationService", "ReservationPayment"}) {
            counts << db.Scalar(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(table)))
                          .toString();
        }
        return counts;
    }

    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    QStringList notices;
    QString typeID, room101, room102, goneRoom, guest, goneGuest, company, goneCompany, currency,
        goneCurrency;
};

// One invalid reservation: Change breaks a valid stay in one place, and Field and Reason are what
// both the check and the save must report.
struct TCase {
    const char* Name;
    std::function<void(TReservation&, TRoomOccupationList&, TReservationServiceList&,
                       TReservationPaymentList&)>
        Change;
    QString Field;
    QString Reason;
};

}  // namespace

// Each kind of reservation no dialog would save, made from a sound one by one change, is refused
// by the save naming the field and the reason, and nothing is written. All but the references
// to other rows are the dialog's rule too.
TEST_F(RecordChecksTest, EveryInvalidReservationIsRefusedNamingItsField) {
    using R = TReservation;
    using N = TRoomOccupationList;
    using S = TReservationServiceList;
    using P = TReservationPaymentList;
    namespace Why = RecordReason;
    // Every case about night dates reports this same field.
    const QString nightDate = QStringLiteral("RoomOccupation.OccupationDate");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Two nights at Big keep each night under the limit while the room total goes over it.
    const auto twoNightsAt = [](N& nights, TMoney rate) {
        nights.Items(0).Rate = rate;
        nights.Items(1).Rate = rate;
    };
    // The cases cover dates, status, nights, party size, amounts and references, including the
    // extremes of int and the NaN and infinite doubles.
    const std::vector<TCase> cases = {
        {"check-out before check-in",
         [](R& r, N&, S&, P&) { r.CheckOutDate = r.CheckInDate.addDays(-1); }, "CheckOutDate",
         Why::DateOrder},
        {"check-out on the check-in day",
         [](R& r, N&, S&, P&) { r.CheckOutDate = r.CheckInDate; }, "CheckOutDate",
         Why::DateOrder},
        {"no check-in date", [](R& r, N&, S&, P&) { r.CheckInDate = {}; }, "CheckInDate",
         Why::DateInvalid},
        {"no check-out date", [](R& r, N&, S&, P&) { r.CheckOutDate = {}; }, "CheckOutDate",
         Why::DateInvalid},
        {"status 0 (never saved)", [](R& r, N&, S&, P&) { r.Status = 0; }, "Status",
         Why::UnknownCode},
        {"status 8", [](R& r, N&, S&, P&) { r.Status = 8; }, "Status", Why::UnknownCode},
        {"status -1", [](R& r, N&, S&, P&) { r.Status = -1; }, "Status", Why::UnknownCode},
        {"no room", [](R& r, N&, S&, P&) { r.RoomID.clear(); }, "RoomID", Why::Empty},
        {"a night before the stay",
         [](R& r, N& n, S&, P&) { n.Items(0).OccupationDate = r.CheckInDate.addDays(-1); },
         nightDate, Why::NightOutsideStay},
        {"a night on the check-out day",
         [](R& r, N& n, S&, P&) { n.Items(2).OccupationDate = r.CheckOutDate; }, nightDate,
         Why::NightOutsideStay},
        {"a night without a date", [](R&, N& n, S&, P&) { n.Items(1).OccupationDate = {}; },
         nightDate, Why::NightOutsideStay},
        {"an extra night after the stay",
         [](R& r, N& n, S&, P&) {
             // A copy of the first night, moved five days past check-out, adds a night outside the
             // stay while the stay's own nights remain complete.
             TRoomOccupation extra = n.Items(0);
             extra.OccupationDate = r.CheckOutDate.addDays(5);
             n.Add(extra);
         },
         nightDate, Why::NightOutsideStay},
        {"a night twice",
         [](R&, N& n, S&, P&) { n.Items(1).OccupationDate = n.Items(0).OccupationDate; },
         nightDate, Why::NightTwice},
        {"a night missing", [](R&, N& n, S&, P&) { n.Delete(1); }, nightDate, Why::NightMissing},
        {"no nights at all", [](R&, N& n, S&, P&) { n.Clear(); }, nightDate, Why::NightMissing},
        {"a stay longer than its nights",
         [](R& r, N&, S&, P&) { r.CheckOutDate = r.CheckOutDate.addDays(1); }, nightDate,
         Why::NightMissing},
        {"a night in another room", [&](R&, N& n, S&, P&) { n.Items(2).RoomID = room102; },
         "RoomOccupation.RoomID", Why::NightOtherRoom},
        {"a night without a room", [](R&, N& n, S&, P&) { n.Items(0).RoomID.clear(); },
         "RoomOccupation.RoomID", Why::NightOtherRoom},
        {"moved to another room without its nights",
         [&](R& r, N&, S&, P&) { r.RoomID = room102; }, "RoomOccupation.RoomID",
         Why::NightOtherRoom},
        {"-1 adults", [](R& r, N&, S&, P&) { r.AdultNum = -1; }, "AdultNum", Why::PartyOutOfRange},
        {"1,000 adults", [](R& r, N&, S&, P&) { r.AdultNum = MaxPersons + 1; }, "AdultNum",
         Why::PartyOutOfRange},
        {"the most adults an int holds",
         [](R& r, N&, S&, P&) { r.AdultNum = std::numeric_limits<int>::max(); }, "AdultNum",
         Why::PartyOutOfRange},
        {"-1 children", [](R& r, N&, S&, P&) { r.ChildNum = -1; }, "ChildNum",
         Why::PartyOutOfRange},
        {"1,000 children", [](R& r, N&, S&, P&) { r.ChildNum = 1000; }, "ChildNum",
         Why::PartyOutOfRange},
        {"-5 infants", [](R& r, N&, S&, P&) { r.InfantNum = -5; }, "InfantNum",
         Why::PartyOutOfRange},
        {"the fewest infants an int holds",
         [](R& r, N&, S&, P&) { r.InfantNum = std::numeric_limits<int>::min(); }, "InfantNum",
         Why::PartyOutOfRange},
        {"a negative night price",
         [](R&, N& n, S&, P&) { n.Items(1).Rate = TMoney::FromCents(-1); }, "RoomOccupation.Rate",
         Why::OutOfRange},
        {"a night priced beyond the limit", [&](R&, N& n, S&, P&) { n.Items(1).Rate = Beyond; },
         "RoomOccupation.Rate", Why::AmountTooLarge},
        {"nights adding up beyond the limit", [&](R&, N& n, S&, P&) { twoNightsAt(n, Big); },
         "RoomTotal", Why::AmountTooLarge},
        {"a negative discount", [](R& r, N&, S&, P&) { r.Discount = TMoney::FromCents(-500); },
         "Discount", Why::OutOfRange},
        {"a discount beyond the limit", [&](R& r, N&, S&, P&) { r.Discount = Beyond; },
         "Discount", Why::AmountTooLarge},
        {"a discount beyond the bill",
         [](R& r, N&, S&, P&) { r.Discount = TMoney::FromCents(32501); }, "Discount",
         Why::DiscountTooLarge},
        {"a tax beyond the limit", [&](R& r, N&, S&, P&) { r.Tax = Beyond; }, "Tax",
         Why::AmountTooLarge},
        {"a NaN tax ratio", [&](R& r, N&, S&, P&) { r.TaxRatio = nan; }, "TaxRatio",
         Why::OutOfRange},
        {"a +inf tax ratio", [&](R& r, N&, S&, P&) { r.TaxRatio = inf; }, "TaxRatio",
         Why::OutOfRange},
        {"a -inf tax ratio", [&](R& r, N&, S&, P&) { r.TaxRatio = -inf; }, "TaxRatio",
         Why::OutOfRange},
        {"a negative tax ratio", [](R& r, N&, S&, P&) { r.TaxRatio = -7.5; }, "TaxRatio",
         Why::OutOfRange},
        {"a tax ratio beyond the limit", [](R& r, N&, S&, P&) { r.TaxRatio = 1e13; }, "TaxRatio",
         Why::OutOfRange},
        {"a negative service price",
         [](R&, N&, S& s, P&) { s.Items(0).Rate = TMoney::FromCents(-1250); },
         "ReservationService.Rate", Why::OutOfRange},
        {"a service priced beyond the limit", [&](R&, N&, S& s, P&) { s.Items(0).Rate = Beyond; },
         "ReservationService.Rate", Why::AmountTooLarge},
        {"a negative service quantity", [](R&, N&, S& s, P&) { s.Items(0).Quantity = -3; },
         "ReservationService.Quantity", Why::OutOfRange},
        {"a service quantity beyond the most",
         [](R&, N&, S& s, P&) { s.Items(0).Quantity = MaxServiceQuantity + 1; },
         "ReservationService.Quantity", Why::OutOfRange},
        {"a negative service subtotal",
         [](R&, N&, S& s, P&) { s.Items(0).Subtotal = TMoney::FromCents(-2500); },
         "ReservationService.Subtotal", Why::OutOfRange},
        {"a service subtotal beyond the limit",
         [&](R&, N&, S& s, P&) { s.Items(0).Subtotal = Beyond; }, "ReservationService.Subtotal",
         Why::AmountTooLarge},
        {"a negative payment",
         [](R&, N&, S&, P& p) { p.Items(0).Total = TMoney::FromCents(-5000); },
         "ReservationPayment.Total", Why::OutOfRange},
        {"a payment beyond the limit", [&](R&, N&, S&, P& p) { p.Items(0).Total = Beyond; },
         "ReservationPayment.Total", Why::AmountTooLarge},
        {"payments adding up beyond the limit",
         [&](R&, N&, S&, P& p) {
             // Each payment alone is under the limit but the two together are over it, so the
             // refusal names Paid rather than the payment.
             p.Items(0).Total = Big;
             p.Add(p.Items(0));
         },
         "Paid", Why::AmountTooLarge},
        {"a negative foreign amount",
         [](R&, N&, S&, P& p) { p.Items(0).ForeignTotal = TMoney::FromCents(-1); },
         "ReservationPayment.ForeignTotal", Why::OutOfRange},
        {"a foreign amount beyond the limit",
         [&](R&, N&, S&, P& p) { p.Items(0).ForeignTotal = Beyond; },
         "ReservationPayment.ForeignTotal", Why::AmountTooLarge},
        {"a NaN exchange rate", [&](R&, N&, S&, P& p) { p.Items(0).ForeignExchangeRate = nan; },
         "ReservationPayment.ForeignExchangeRate", Why::OutOfRange},
        {"an +inf exchange rate of a foreign payment",
         [&](R&, N&, S&, P& p) {
             // Naming a currency makes this a foreign payment, and its exchange rate is refused
             // when infinite; the next case shows that a rate left at 0 is refused as well.
             p.Items(0).CurrencyTypeID = currency;
             p.Items(0).ForeignExchangeRate = inf;
         },
         "ReservationPayment.ForeignExchangeRate", Why::OutOfRange},
        {"a foreign payment at a rate of 0",
         [&](R&, N&, S&, P& p) { p.Items(0).CurrencyTypeID = currency; },
         "ReservationPayment.ForeignExchangeRate", Why::OutOfRange},
        {"a negative exchange rate",
         [](R&, N&, S&, P& p) { p.Items(0).ForeignExchangeRate = -1.2; },
         "ReservationPayment.ForeignExchangeRate", Why::OutOfRange},
        {"an unknown room",
         [](R& r, N& n, S&, P&) {
             // The nights follow the room, so the rule that nights match the room passes and only
             // the reference to a room that no row holds is refused.
             r.RoomID = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
             for (auto& night : n) {
                 night->RoomID = r.RoomID;
             }
         },
         "RoomID", Why::NotFound},
        {"a deleted room",
         [&](R& r, N& n, S&, P&) {
             // The same holds for a room that was deleted: a new booking may not take it.
             r.RoomID = goneRoom;
             for (auto& night : n) {
                 night->RoomID = goneRoom;
             }
         },
         "RoomID", Why::NotFound},
        {"an unknown guest", [](R& r, N&, S&, P&) { r.GuestID = QStringLiteral("{no-guest}"); },
         "GuestID", Why::NotFound},
        {"a deleted guest", [&](R& r, N&, S&, P&) { r.GuestID = goneGuest; }, "GuestID",
         Why::NotFound},
        {"an unknown currency",
         [](R& r, N&, S&, P&) { r.CurrencyID = QStringLiteral("{no-currency}"); }, "CurrencyID",
         Why::NotFound},
        {"a deleted currency", [&](R& r, N&, S&, P&) { r.CurrencyID = goneCurrency; },
         "CurrencyID", Why::NotFound},
        {"an unknown company",
         [](R& r, N&, S&, P&) { r.CompanyID = QStringLiteral("{no-company}"); }, "CompanyID",
         Why::NotFound},
        {"a deleted company", [&](R& r, N&, S&, P&) { r.CompanyID = goneCompany; }, "CompanyID",
         Why::NotFound},
    };
    // Row counts taken before any case and compared after each save.
    const QStringList before = Written();
    std::vector<TReservationSaveResult> refusals;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStay stay;
        ValidStay(stay);
        // Each case starts from a fresh valid stay, so changes never add up across cases.
        c.Change(stay.Reservation, stay.Nights, stay.Services, stay.Payments);
        // The check works on the records alone and cannot see unknown or deleted references. For
        // NotFound cases it therefore reports no problem, and only the save refuses.
        const TRecordProblem checked =
            CheckReservation(stay.Reservation, stay.Nights, stay.Services, stay.Payments);
        if (c.Reason != RecordReason::NotFound) {
            EXPECT_EQ(checked.Field, c.Field);
            EXPECT_EQ(checked.Reason, c.Reason);
        } else {
            EXPECT_TRUE(checked.IsOk());
        }
        const TReservationSaveResult result = Save(stay);
        EXPECT_EQ(result.Outcome, TReservationSaveResult::Refused);
        EXPECT_EQ(result.Record.Field, c.Field);
        EXPECT_EQ(result.Record.Reason, c.Reason);
        // Problem must be the value BillProblemOf derives from Record.
        EXPECT_EQ(result.Problem, BillProblemOf(result.Record));
        // A refused save assigns no ID.
        EXPECT_TRUE(stay.Reservation.ID.isEmpty());
        EXPECT_EQ(Written(), before);
        // Each refusal must turn into a message with every %s filled in.
        const QString message = fm.Reservations().ReservationSaveMessage(result);
        EXPECT_FALSE(message.isEmpty());
        EXPECT_FALSE(message.contains(QStringLiteral("%s")));
        refusals.push_back(result);
    }
    // Refusals are not counted as error reports.
    EXPECT_EQ(db.ErrorReports(), 0);
    // Every refusal has its Spanish words.
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().LoadCaptions();
    fm.Settings().ClearMissingCaptionKeys();
    for (const TReservationSaveResult& result : refusals) {
        fm.Reservations().ReservationSaveMessage(result);
        fm.Settings().RecordProblemMessage(result.Record);
    }
    EXPECT_TRUE(fm.Settings().MissingCaptionKeys().isEmpty())
        << qPrintable(QStringList(fm.Settings().MissingCaptionKeys().values()).join(u' '));

    // The sound stay itself is stored.
    TStay stay;
    ValidStay(stay);
    // With no change the stay passes both the check and the save, so each refusal above came from
    // its one change.
    EXPECT_TRUE(
        CheckReservation(stay.Reservation, stay.Nights, stay.Services, stay.Payments).IsOk());
    EXPECT_TRUE(Save(stay).IsSaved());
}

// A refusal names the field and the reason in words a person reads, in either language.
TEST_F(RecordChecksTest, ARefusalNamesTheFieldAndTheReason) {
    // The third member holds the arguments put into the message, in order.
    const TRecordProblem night{QStringLiteral("RoomOccupation.OccupationDate"),
                               RecordReason::NightMissing,
                               {QStringLiteral("2026-07-15")}};
    // The field is shown by its caption, Nights, with the date put in.
    EXPECT_EQ(fm.Settings().RecordProblemMessage(night),
              QStringLiteral("Nights: the night of 2026-07-15 is "
                             "missing."));
    const TRecordProblem ratio{QStringLiteral("TaxRatio"),
                               RecordReason::OutOfRange,
                               {QStringLiteral("0"), QStringLiteral("1000000000000")}};
    // Both ends of the range are put in as given.
    EXPECT_EQ(fm.Settings().RecordProblemMessage(ratio),
              QStringLiteral("Tax ratio must be from 0 to 1000000000000."));
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().LoadCaptions();
    fm.Settings().ClearMissingCaptionKeys();
    // After the switch the same problem reads in the other language, and no caption is missing.
    EXPECT_EQ(fm.Settings().RecordProblemMessage(night),
              QStringLiteral("«Noches»: falta la noche del 2026-07-15."));
    EXPECT_TRUE(fm.Settings().MissingCaptionKeys().isEmpty());
}

// A booking made before its room, guest or company was deleted can still be edited: a late
// payment on a stay that is over is taken.
TEST_F(RecordChecksTest, ABookingKeptFromBeforeADeletionCanStillBeEdited) {
    // The stay is saved as checked out before its room, guest and company are deleted.
    TStay stay;
    ValidStay(stay);
    stay.Reservation.Status = ReservationStatus::CheckOut;
    ASSERT_TRUE(Save(stay).IsSaved());
    ASSERT_TRUE(fm.Rooms().DeleteRoom(room101));
    ASSERT_TRUE(fm.Guests().DeleteGuest(guest));
    ASSERT_TRUE(fm.Guests().DeleteCompany(company));
    stay.Payments.Add(stay.Payments.Items(0));
    // Saving again with an added payment passes: references the booking already held are accepted
    // even though they are now deleted.
    EXPECT_TRUE(Save(stay).IsSaved());
    // Another deleted room is not taken for it.
    stay.Reservation.RoomID = goneRoom;
    for (auto& night : stay.Nights) {
        night->RoomID = goneRoom;
    }
    // A deleted room the booking did not hold is a new reference, so the save is refused at
    // RoomID.
    EXPECT_EQ(Save(stay).Record.Field, QStringLiteral("RoomID"));
}

// A room that a booking still holds is not deleted, and the desk is told which booking; once
// the stay is over, cancelled or a no-show, the room can go.
TEST_F(RecordChecksTest, ARoomWithALiveBookingIsNotDeleted) {
    // Which statuses hold a room: New, Modify, Confirmed and CheckIn do, while CheckOut, Cancel
    // and NoShow don't.
    const struct {
        int Status;
        bool Holds;
    } cases[] = {{ReservationStatus::New, true},       {ReservationStatus::Modify, true},
                 {ReservationStatus::Confirmed, true}, {ReservationStatus::CheckIn, true},
                 {ReservationStatus::CheckOut, false}, {ReservationStatus::Cancel, false},
                 {ReservationStatus::NoShow, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Status);
        // A fresh room and booking code for each status keep earlier bookings from holding this
        // room.
        const QString room = AddRoom(QStringLiteral("R") + QString::number(c.Status));
        TStay stay;
        ValidStay(stay);
        stay.Reservation.Status = c.Status;
        stay.Reservation.Code = QStringLiteral("K-") + QString::number(c.Status);
        stay.Reservation.RoomID = room;
        for (auto& night : stay.Nights) {
            night->RoomID = room;
        }
        ASSERT_TRUE(Save(stay).IsSaved());
        // Cleared so that the delete's notice is the only one counted.
        notices.clear();
        // DeleteRoom returns false exactly when a booking holds the room, and the room's IsDelete
        // is set only when the delete succeeds.
        EXPECT_EQ(fm.Rooms().DeleteRoom(room), !c.Holds);
        EXPECT_EQ(
            db.Scalar(QStringLiteral("Select IsDelete From Room Where ID = ?"), {room}).toInt(),
            c.Holds ? 0 : 1);
        if (c.Holds) {
            ASSERT_EQ(notices.size(), 1);
            // The notice names the booking's code and its guest, and RoomDeleteRefusal gives the
            // same text without deleting anything.
            EXPECT_TRUE(notices[0].contains(stay.Reservation.Code)) << qPrintable(notices[0]);
            EXPECT_TRUE(notices[0].contains(QStringLiteral("Ana Ruiz")));
            EXPECT_EQ(fm.Rooms().RoomDeleteRefusal(room), notices[0]);
        } else {
            EXPECT_TRUE(notices.isEmpty());
        }
    }
    // A deleted booking holds nothing.
    TStay stay;
    ValidStay(stay);
    ASSERT_TRUE(Save(stay).IsSaved());
    // Room 101 is held by the New booking just saved; deleting that reservation frees it.
    EXPECT_FALSE(fm.Rooms().DeleteRoom(room101));
    ASSERT_TRUE(fm.Reservations().DeleteReservation(stay.Reservation.ID));
    EXPECT_TRUE(fm.Rooms().DeleteRoom(room101));
    EXPECT_EQ(db.ErrorReports(), 0);
}

// The other records a dialog saves: each refused with its field named and nothing written, by
// the same function the check gives.
TEST_F(RecordChecksTest, OtherRecordsAreRefusedNamingTheirField) {
    // One record no dialog would save: Run returns its check result and whether its save
    // succeeded, and Table is counted before and after.
    struct TOtherCase {
        const char* Name;
        const char* Table;
        // The record's check and its save.
        std::function<std::pair<TRecordProblem, bool>()> Run;
        QString Field;
        QString Reason;
    };
    // Builds a Run that holds its own copy of the record; mutable lets the save change that copy,
    // and the check sees the same copy.
    const auto run = [](auto record, auto check, auto save) {
        return [=]() mutable { return std::make_pair(check(record), save(record)); };
    };
    // A guest named Luis passes the check; change breaks it in one place.
    const auto guestWith = [&](auto change) {
        TGuest record;
        record.Name = QStringLiteral("Luis");
        change(record);
        return run(record, CheckGuest, [&](TGuest& r) { return fm.Guests().SaveGuest(r); });
    };
    // A named room type for 2 adults passes the check; change breaks it in one place.
    const auto typeWith = [&](auto change) {
        TRoomType record;
        record.Name = QStringLiteral("Suite");
        record.AdultNum = 2;
        change(record);
        return run(record, CheckRoomType, [&](TRoomType& r) {
            QString rack;
            return fm.Rooms().SaveRoomType(r, rack);
        });
    };
    // Records for the cases below, each missing one thing: a rate with no room type, a service
    // with only a price, a tax with a NaN ratio and a currency with no name.
    TRoomRate typeless;
    typeless.Name = QStringLiteral("Summer");
    TService service;
    service.Rate = TMoney::FromCents(500);
    TTaxRatio tax;
    tax.TaxName = QStringLiteral("VAT");
    tax.TaxRatio = std::numeric_limits<double>::quiet_NaN();
    TSysCurrency unnamed;
    unnamed.Symbol = QStringLiteral("X");
    unnamed.ExchangeRate = 2.0;
    TSysCurrencyList currencies;
    // The list saved is the store's live currencies with the unnamed one appended, so the save is
    // refused because of that one entry.
    currencies.AssignList(fm.Rates().Currencies());
    currencies.Add(unnamed);
    const std::vector<TOtherCase> cases = {
        {"a guest without a name", "Guest",
         guestWith([](TGuest& g) { g.Name = QStringLiteral("  "); }), "Name", RecordReason::Empty},
        {"a guest of gender 2", "Guest", guestWith([](TGuest& g) { g.Gender = 2; }), "Gender",
         RecordReason::UnknownCode},
        {"a card expiring in month 13", "Guest", guestWith([](TGuest& g) { g.ExpireMonth = 13; }),
         "ExpireMonth", RecordReason::OutOfRange},
        {"a company without a name", "Company",
         run(TCompany{}, CheckCompany, [&](TCompany& r) { return fm.Guests().SaveCompany(r); }),
         "Name", RecordReason::Empty},
        {"a room type without a name", "RoomType", typeWith([](TRoomType& t) { t.Name.clear(); }),
         "Name", RecordReason::Empty},
        {"a room type for -1 adults", "RoomType", typeWith([](TRoomType& t) { t.AdultNum = -1; }),
         "AdultNum", RecordReason::OutOfRange},
        {"a room type for 1,000 children", "RoomType",
         typeWith([](TRoomType& t) { t.ChildNum = MaxPersons + 1; }), "ChildNum",
         RecordReason::OutOfRange},
        {"a room without a room type", "Room",
         run(TRoom{}, CheckRoom, [&](TRoom& r) { return fm.Rooms().SaveRoom(r); }), "RoomTypeID",
         RecordReason::Empty},
        {"a room rate without a room type", "RoomRate",
         run(typeless, CheckRoomRate, [&](TRoomRate& r) { return fm.Rates().SaveRoomRate(r); }),
         "RoomTypeID", RecordReason::Empty},
        {"a service without a name", "Service",
         run(service, CheckService, [&](TService& r) { return fm.Services().SaveService(r); }),
         "Name", RecordReason::Empty},
        {"a NaN tax ratio", "TaxRatio",
         run(tax, CheckTaxRatio, [&](TTaxRatio& r) { return fm.Rates().SaveTaxRatio(r); }),
         "TaxRatio", RecordReason::OutOfRange},
        {"a currency without a name", "SysCurrency",
         [&] {
             // Only the unnamed currency is checked, while the whole list goes to the save.
             return std::make_pair(CheckCurrency(unnamed), fm.Rates().SaveCurrencies(currencies));
         },
         "Name", RecordReason::Empty},
        {"staff without a name", "Staff",
         run(TStaff{}, CheckStaff, [&](TStaff& r) { return fm.Security().SaveStaff(r); }), "Name",
         RecordReason::Empty},
        {"a department without a name", "Department",
         run(TDepartment{}, CheckDepartment,
             [&](TDepartment& r) { return fm.Security().SaveDepartment(r); }),
         "Name", RecordReason::Empty},
        {"a role without a name", "Role",
         run(TRole{}, CheckRole, [&](TRole& r) { return fm.Security().SaveRole(r); }), "Name",
         RecordReason::Empty},
    };
    std::vector<TRecordProblem> problems;
    for (const TOtherCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString count = QStringLiteral("Select Count(*) From %1").arg(QLatin1String(c.Table));
        // Row count of the case's table before its save.
        const int before = db.Scalar(count).toInt();
        notices.clear();
        const auto [problem, saved] = c.Run();
        EXPECT_EQ(problem.Field, c.Field);
        EXPECT_EQ(problem.Reason, c.Reason);
        EXPECT_FALSE(saved);
        EXPECT_EQ(db.Scalar(count).toInt(), before);
        // Each refused save shows exactly one notice.
        ASSERT_EQ(notices.size(), 1);
        problems.push_back(problem);
    }
    EXPECT_EQ(db.ErrorReports(), 0);
    // The same language switch as above: every problem collected here must also find its caption.
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().LoadCaptions();
    fm.Settings().ClearMissingCaptionKeys();
    for (const TRecordProblem& problem : problems) {
        fm.Settings().RecordProblemMessage(problem);
    }
    EXPECT_TRUE(fm.Settings().MissingCaptionKeys().isEmpty())
        << qPrintable(QStringList(fm.Settings().MissingCaptionKeys().values()).join(u' '));
}
