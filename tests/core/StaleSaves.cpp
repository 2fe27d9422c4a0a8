/*
 * Checks that a save from a copy read before another desk's change is refused and leaves the
 * stored data as the other desk left it. The fixture pairs the hotel's own frame manager with a
 * second desk logged in under another name on the same hotel. Each test reads a record on this
 * desk, lets the other desk change or delete it, then saves the older copy. It then checks the
 * refusal, through the save result or the refusal the database keeps until TakeStaleRefusal takes
 * it. Stored values are read back with plain SQL through the hotel's test database, not through
 * either desk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "SmallHotel.h"
#include "guests/Company.h"
#include "guests/Guest.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "rooms/Service.h"
#include "rooms/Tax.h"
#include "security/Role.h"
#include "security/Staff.h"
#include "settings/Lookup.h"

namespace {

// This desk, and a second desk on the same hotel where Marta is logged in: every record this
// desk opened before Marta changed it is a stale copy.
class StaleSavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second desk is built for each test, so every test starts with a fresh login on the
        // same hotel; Other() is only usable between SetUp and TearDown.
        m_otherDesk = std::make_unique<TOtherDesk>(m_hotel, QStringLiteral("Marta"));
    }

    void TearDown() override {
        // The other desk is released before the check, and a refused stale save must cause no
        // error report on the shared database, so any report here fails the test.
        m_otherDesk.reset();
        EXPECT_EQ(m_hotel.db.ErrorReports(), 0);
    }

    // Mine is the hotel's own manager, and Other is the second desk's manager; the tests pass
    // either one wherever a desk is needed.
    TFrameManager& Mine() { return m_hotel.fm; }
    TFrameManager& Other() { return m_otherDesk->Manager(); }

    // A booking as a desk's dialog holds it: the stored reservation with its rows.
    struct TOpened {
        TReservation Reservation;
        TRoomOccupationList Nights;
        TReservationServiceList Services;
        TReservationPaymentList Payments;

        // Recomputes the reservation's totals from the current nights, services and payments
        // before saving, as a dialog does, so an added row also changes the stored totals; the
        // desk passed in decides the outcome.
        TReservationSaveResult Save(TFrameManager& desk) {
            ApplyTotals(
                Reservation,
                ReservationTotals(Nights, Services, Payments, Reservation.Discount, std::nullopt),
                Reservation.Discount);
            return desk.Reservations().SaveReservation(Reservation, Nights, Payments, Services);
        }
    };
    // Loads the reservation and its three row lists by ID on the given desk; a failed load only
    // marks the test failed and leaves the TOpened partly filled.
    static void Open(TFrameManager& desk, const QString& id, TOpened& opened) {
        EXPECT_TRUE(
            desk.Database().LoadByID(opened.Reservation, QStringLiteral("Reservation"), id));
        EXPECT_TRUE(desk.Reservations().LoadRoomOccupations(opened.Nights, id));
        EXPECT_TRUE(desk.Reservations().LoadReservationServices(opened.Services, id));
        EXPECT_TRUE(desk.Reservations().LoadReservationPayments(opened.Payments, id));
    }

    // Runs a one-parameter query on the hotel's database, bypassing both desks, so the result
    // shows what is really stored.
    QVariant Stored(const QString& sql, const QString& id) { return m_hotel.db.Scalar(sql, {id}); }

    // A hotel with rooms 101 and 102; the booking tests use one room each.
    TSmallHotel m_hotel{{QStringLiteral("101"), QStringLiteral("102")}};
    std::unique_ptr<TOtherDesk> m_otherDesk;
};

// Each case: what Marta does on her desk to a booking this desk has open, and what must stay
// stored after this desk saves its older copy.
struct TBookingChange {
    const char* Name;
    // Performs the change on the desk passed in, which the loop gives as the other desk.
    std::function<void(StaleSavesTest&, TFrameManager&, const QString& id)> Change;
    // A query with one placeholder bound to the booking ID; its single value must equal Expected
    // after this desk's refused save.
    const char* Check;
    QVariant Expected;
    // Whether the other desk's change removed the booking, which selects the expected start of the
    // refusal message.
    bool Deleted;
};

TEST_F(StaleSavesTest, ASaveFromACopyOlderThanAnotherDesksChangeIsRefusedAndWritesNothing) {
    // Reads the booking afresh on a desk, applies one edit and saves it; an ASSERT inside a lambda
    // only returns from that lambda, so a failed save is reported but the loop goes on.
    const auto saveOpened = [](TFrameManager& desk, const QString& id,
                               const std::function<void(TOpened&)>& edit) {
        TOpened opened;
        Open(desk, id, opened);
        edit(opened);
        ASSERT_TRUE(opened.Save(desk).IsSaved());
    };
    // The payment and service cases expect a count of 1, so the booking is made with none of those
    // rows and only the other desk's addition is stored.
    const std::vector<TBookingChange> cases = {
        {"a card payment",
         [&](StaleSavesTest&, TFrameManager& desk, const QString& id) {
             saveOpened(desk, id, [](TOpened& opened) {
                 TReservationPayment& payment = opened.Payments.Add({});
                 payment.PayType = QStringLiteral("Card");
                 payment.Total = TMoney::FromCents(10000);
             });
         },
         "Select Count(*) From ReservationPayment Where IsDelete = 0 And ReservationID = ?", 1,
         false},
        {"a service line",
         [&](StaleSavesTest&, TFrameManager& desk, const QString& id) {
             saveOpened(desk, id, [](TOpened& opened) {
                 TReservationService& line = opened.Services.Add({});
                 line.ServiceName = QStringLiteral("Breakfast");
                 line.ServiceTime = QDateTime(opened.Reservation.CheckInDate, QTime(8, 0));
                 line.Rate = TMoney::FromCents(1200);
                 line.Quantity = 1;
                 line.Subtotal = line.Rate;
             });
         },
         "Select Count(*) From ReservationService Where IsDelete = 0 And ReservationID = ?", 1,
         false},
        {"a cancellation",
         [&](StaleSavesTest&, TFrameManager& desk, const QString& id) {
             saveOpened(desk, id, [](TOpened& opened) {
                 opened.Reservation.Status = ReservationStatus::Cancel;
             });
         },
         "Select Status From Reservation Where ID = ?", ReservationStatus::Cancel, false},
        {"a deletion",
         [](StaleSavesTest&, TFrameManager& desk, const QString& id) {
             // The deletion leaves the row with IsDelete set to 1 rather than removing it, which
             // is what this case's check query reads.
             ASSERT_TRUE(desk.Reservations().DeleteReservation(id));
         },
         "Select IsDelete From Reservation Where ID = ?", 1, true},
    };
    QDate arrival(2031, 3, 1);
    for (const TBookingChange& change : cases) {
        SCOPED_TRACE(change.Name);
        // Each case arrives five days after the last, so the two-night bookings of room 101 never
        // overlap.
        arrival = arrival.addDays(5);
        const QString id = m_hotel.Book(QStringLiteral("101"), arrival, 2, QStringLiteral("Ana"));
        TOpened mine;
        // This desk reads the booking before the other desk changes it, which is what makes this
        // copy stale.
        Open(Mine(), id, mine);
        change.Change(*this, Other(), id);

        // An edit the other desk never made, so it shows whether anything from this copy reached
        // the database.
        mine.Reservation.SpecialRequest = QStringLiteral("Late arrival");
        const TReservationSaveResult result = mine.Save(Mine());
        EXPECT_EQ(result.Outcome, TReservationSaveResult::Stale);
        const QString message = Mine().Reservations().ReservationSaveMessage(result);
        // The refusal message names the other desk's user and starts with "Deleted at " or
        // "Changed at ", depending on the case.
        EXPECT_TRUE(message.contains(QStringLiteral("Marta"))) << qPrintable(message);
        EXPECT_TRUE(message.startsWith(change.Deleted ? QStringLiteral("Deleted at ")
                                                      : QStringLiteral("Changed at ")))
            << qPrintable(message);
        EXPECT_EQ(Stored(QString::fromLatin1(change.Check), id), change.Expected)
            << "the other desk's change was undone";
        // SpecialRequest must still be empty, because a stale save writes nothing, not even fields
        // the other desk left alone.
        EXPECT_EQ(Stored(QStringLiteral("Select SpecialRequest From Reservation Where ID = ?"), id)
                      .toString(),
                  QString());
        EXPECT_EQ(mine.Reservation.SpecialRequest, QStringLiteral("Late arrival"))
            << "what was typed is kept for another try";
    }
}

TEST_F(StaleSavesTest, AStatusChangeFromAStaleListIsRefusedAndNamesWhoChangedTheBooking) {
    using namespace ReservationStatus;
    struct TCase {
        const char* Name;
        // The status the booking is created with; it is also what must stay stored when the other
        // desk deleted the booking, because deletion does not change Status.
        int StoredStatus;
        // Marta's change: cancel (and sell the nights to another guest), or delete.
        bool Deletes;
        // True tries a check-in on this desk, false a check-out.
        bool CheckIn;
        // The text the stored-status message must contain besides the other desk's user.
        const char* Says;
    };
    const std::vector<TCase> cases = {
        {"check-in of a cancelled booking whose nights were sold", New, false, true,
         "cancelled at"},
        {"check-in of a deleted booking", New, true, true, "deleted at"},
        {"check-out of a cancelled booking", CheckIn, false, false, "cancelled at"},
    };
    // Raised by five before each booking, so each case's two nights of room 102 are apart from
    // earlier cases; only the extra booking in the first case shares its nights.
    int day = 0;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const QDate arrival = QDate(2031, 4, 1).addDays(day += 5);
        const QString id = m_hotel.Book(QStringLiteral("102"), arrival, 2, QStringLiteral("Ana"),
                                        test.StoredStatus);
        if (test.Deletes) {
            ASSERT_TRUE(Other().Reservations().DeleteReservation(id));
        } else {
            TOpened opened;
            Open(Other(), id, opened);
            // Cancelling also marks every night deleted, which frees room 102 on those dates for
            // another booking.
            opened.Reservation.Status = Cancel;
            for (int i = 0; i < opened.Nights.Count(); ++i) {
                opened.Nights.Items(i).IsDelete = 1;
            }
            ASSERT_TRUE(opened.Save(Other()).IsSaved());
            if (test.CheckIn) {
                // Only in the check-in case are the freed nights sold again, so this desk's
                // check-in would target a room another booking now holds.
                m_hotel.Book(QStringLiteral("102"), arrival, 2, QStringLiteral("Xavier"));
            }
        }
        // This desk never reloaded the booking, as with a list shown before the other desk's
        // change; the result's Stored value is what the message below is built from.
        const QString room = m_hotel.RoomID(QStringLiteral("102"));
        const TStatusChangeResult result =
            test.CheckIn ? Mine().Reservations().CheckInReservation(id, room)
                         : Mine().Reservations().CheckOutReservation(id, room);
        EXPECT_EQ(result.Outcome, TStatusChangeResult::WrongStatus);
        const QString message = Mine().Reservations().StoredStatusMessage(result.Stored);
        EXPECT_TRUE(message.contains(QString::fromLatin1(test.Says)) &&
                    message.contains(QStringLiteral("Marta")))
            << qPrintable(message);
        // A refused call leaves the status alone: Cancel after the other desk's cancel, or the
        // created status after its deletion.
        EXPECT_EQ(Stored(QStringLiteral("Select Status From Reservation Where ID = ?"), id).toInt(),
                  test.Deletes ? test.StoredStatus : Cancel);
    }
    // Only nights not marked deleted are counted, so the nights the cancels marked deleted do not
    // count; a row found here would come from a check-in that should have been refused.
    EXPECT_EQ(m_hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From RoomOccupation Where IsDelete = 0 "
                                         "And ReservationStatus = ?"),
                          {CheckIn})
                  .toInt(),
              0)
        << "no night was checked in twice";
}

// One kind of record a dialog edits: how a desk makes one, and how it saves an opened copy under
// a new name.
struct TRecordCase {
    // Table and NameColumn build the read-back query for the stored name.
    const char* Table;
    const char* NameColumn;
    // Makes a record named First on the given desk and returns its ID.
    std::function<QString(TFrameManager&)> Make;
    // Reads the record on the desk now; the returned save renames that copy and saves it.
    std::function<std::function<bool(const QString&)>(TFrameManager&, const QString&)> Open;
};

// Builds a TRecordCase for one record type from its table, a pointer to its name field and its
// save call; fill sets any field the save needs besides the name, such as a room type ID.
template <typename Record>
TRecordCase Case(const char* table, const char* nameColumn, QString Record::*name,
                 std::function<bool(TFrameManager&, Record&)> save,
                 std::function<void(Record&)> fill = {}) {
    TRecordCase test{table, nameColumn, {}, {}};
    test.Make = [=](TFrameManager& desk) {
        Record record;
        if (fill) {
            fill(record);
        }
        // The name is set after fill, so every kind starts named First.
        record.*name = QStringLiteral("First");
        EXPECT_TRUE(save(desk, record));
        return record.ID;
    };
    test.Open = [=](TFrameManager& desk, const QString& id) {
        Record record;
        // The record is read once here; each call of the returned function saves a copy of that
        // one read, however often it is called.
        EXPECT_TRUE(desk.Database().LoadByID(record, QString::fromLatin1(table), id));
        // The desk is captured by reference, so the returned function must not outlive that frame
        // manager; the record is captured by value and keeps the version that was read.
        return std::function<bool(const QString&)>([=, &desk](const QString& newName) {
            // Saving a copy leaves the captured record untouched, so a repeated call starts from
            // the same version.
            Record copy = record;
            copy.*name = newName;
            return save(desk, copy);
        });
    };
    return test;
}

TEST_F(StaleSavesTest, EveryEditedRecordRefusesAStaleSaveAndNamesWhoChangedItAndWhen) {
    // Copied first, so the fill lambdas below capture a plain string by value.
    const QString typeID = m_hotel.TypeID;
    const std::vector<TRecordCase> cases = {
        Case<TGuest>("Guest", "Name", &TGuest::Name,
                     [](TFrameManager& d, TGuest& r) { return d.Guests().SaveGuest(r); }),
        Case<TCompany>("Company", "Name", &TCompany::Name,
                       [](TFrameManager& d, TCompany& r) { return d.Guests().SaveCompany(r); }),
        Case<TRoom>(
            "Room", "Name", &TRoom::Name,
            [](TFrameManager& d, TRoom& r) { return d.Rooms().SaveRoom(r); },
            [typeID](TRoom& r) { r.RoomTypeID = typeID; }),
        Case<TRoomType>(
            "RoomType", "Name", &TRoomType::Name,
            [](TFrameManager& d, TRoomType& r) {
                // SaveRoomType needs a string out parameter, which this case ignores.
                QString rack;
                return d.Rooms().SaveRoomType(r, rack);
            },
            [](TRoomType& r) { r.AdultNum = 2; }),
        Case<TRoomRate>(
            "RoomRate", "Name", &TRoomRate::Name,
            [](TFrameManager& d, TRoomRate& r) { return d.Rates().SaveRoomRate(r); },
            [typeID](TRoomRate& r) { r.RoomTypeID = typeID; }),
        Case<TService>("Service", "Name", &TService::Name,
                       [](TFrameManager& d, TService& r) { return d.Services().SaveService(r); }),
        Case<TTaxRatio>("TaxRatio", "TaxName", &TTaxRatio::TaxName,
                        [](TFrameManager& d, TTaxRatio& r) { return d.Rates().SaveTaxRatio(r); }),
        Case<TStaff>("Staff", "Name", &TStaff::Name,
                     [](TFrameManager& d, TStaff& r) { return d.Security().SaveStaff(r); }),
        Case<TRole>("Role", "Name", &TRole::Name,
                    [](TFrameManager& d, TRole& r) { return d.Security().SaveRole(r); }),
        Case<TDepartment>(
            "Department", "Name", &TDepartment::Name,
            [](TFrameManager& d, TDepartment& r) { return d.Security().SaveDepartment(r); }),
        Case<TLookup>(
            "Lookup", "LookupName", &TLookup::LookupName,
            [](TFrameManager& d, TLookup& r) { return d.Settings().SaveLookup(r); },
            [](TLookup& r) { r.LookupTypeID = ltSource; }),
    };
    for (const TRecordCase& test : cases) {
        SCOPED_TRACE(test.Table);
        // This desk reads the record; then the other desk reads it and saves it under a new name,
        // so mine now holds the older version.
        const QString id = test.Make(Mine());
        const auto mine = test.Open(Mine(), id);
        ASSERT_TRUE(test.Open(Other(), id)(QStringLiteral("Marta's")));

        // The save must fail, and the refusal stays on this desk's database until it is taken.
        EXPECT_FALSE(mine(QStringLiteral("Mine")));
        const std::optional<TStoredChange> stale = Mine().Database().TakeStaleRefusal();
        ASSERT_TRUE(stale.has_value());
        // Found and not Deleted: the record still exists and was changed, not removed.
        EXPECT_TRUE(stale->Found && !stale->Deleted);
        EXPECT_EQ(stale->ChangedBy, QStringLiteral("Marta"));
        // The change was just made, so its recorded time must be no more than 60 seconds before
        // now.
        EXPECT_LE(stale->ChangedAt.secsTo(QDateTime::currentDateTime()), 60);
        const QString message = Mine().Settings().StaleRecordMessage(*stale);
        EXPECT_TRUE(message.contains(QStringLiteral(" by Marta since you opened it")))
            << qPrintable(message);
        // The stored name must still be the one the other desk saved.
        EXPECT_EQ(
            Stored(QStringLiteral("Select %1 From %2 Where ID = ?")
                       .arg(QString::fromLatin1(test.NameColumn), QString::fromLatin1(test.Table)),
                   id)
                .toString(),
            QStringLiteral("Marta's"));

        // A copy read after the change saves, and the next one from it too.
        const auto fresh = test.Open(Mine(), id);
        EXPECT_TRUE(fresh(QStringLiteral("Mine")));
        // A successful save leaves no refusal pending, so nothing is left to take.
        EXPECT_FALSE(Mine().Database().TakeStaleRefusal().has_value());
    }
    EXPECT_EQ(m_hotel.db.ErrorReports(), 0) << "a stale save is no error of the program";
}

TEST_F(StaleSavesTest, ARecordDeletedMeanwhileIsNeverBroughtBack) {
    TGuest guest;
    guest.Name = QStringLiteral("Ana");
    ASSERT_TRUE(Mine().Guests().SaveGuest(guest));
    // A copy taken right after the save, so it holds the version this desk stored.
    TGuest mine = guest;
    // The other desk deletes by ID; the final query shows the guest remains as a row with IsDelete
    // set to 1.
    ASSERT_TRUE(Other().Guests().DeleteGuest(guest.ID));

    mine.Phone1 = QStringLiteral("555");
    // Saving the changed phone number must be refused rather than write over the deleted row.
    EXPECT_FALSE(Mine().Guests().SaveGuest(mine));
    const std::optional<TStoredChange> stale = Mine().Database().TakeStaleRefusal();
    ASSERT_TRUE(stale.has_value());
    EXPECT_TRUE(stale->Deleted);
    EXPECT_EQ(stale->ChangedBy, QStringLiteral("Marta"));
    // IsDelete stays 1, so the refused save did not bring the guest back.
    EXPECT_EQ(Stored(QStringLiteral("Select IsDelete From Guest Where ID = ?"), guest.ID).toInt(),
              1);
}

TEST_F(StaleSavesTest, ASettingAnotherDeskChangedSinceItWasReadIsRefused) {
    const QString config = QStringLiteral("Config");
    const QString mask = QStringLiteral("CurrencyMask");
    Mine().Settings().SetSettingStr(config, mask, QStringLiteral("$"));
    // This desk stores the section first, and the other desk refreshes its options so that it
    // reads that stored version before changing it.
    ASSERT_TRUE(Mine().Settings().SaveSettingSection(config));
    Other().RefreshOptions();

    Other().Settings().SetSettingStr(config, mask, QStringLiteral("€"));
    ASSERT_TRUE(Other().Settings().SaveSettingSection(config));
    // This desk still holds the section it read before the other desk's save, so saving the
    // section from it must be refused.
    Mine().Settings().SetSettingStr(config, mask, QStringLiteral("£"));
    EXPECT_FALSE(Mine().Settings().SaveSettingSection(config));
    const std::optional<TStoredChange> stale = Mine().Database().TakeStaleRefusal();
    ASSERT_TRUE(stale.has_value());
    EXPECT_EQ(stale->ChangedBy, QStringLiteral("Marta"));
    // The stored currency mask remains the other desk's value.
    EXPECT_EQ(m_hotel.db
                  .Scalar(QStringLiteral("Select \"Value\" From SysConfig Where \"Section\" = ? "
                                         "And Ident = ?"),
                          {config, mask})
                  .toString(),
              QStringLiteral("€"));
}

TEST_F(StaleSavesTest, PricesAreNeverWrittenForARateAnotherDeskDeleted) {
    TRoomRate rate;
    rate.Name = QStringLiteral("Summer");
    rate.RoomTypeID = m_hotel.TypeID;
    ASSERT_TRUE(Mine().Rates().SaveRoomRate(rate));
    // The rate is deleted on the other desk after this desk saved it, and this desk does not
    // reload it.
    ASSERT_TRUE(Other().Rates().DeleteRoomRate(rate.ID));

    TRatePrices prices;
    prices.SingleFirstRate = TMoney::FromCents(9000);
    // A price for every weekday over a month must be refused as a whole.
    EXPECT_FALSE(Mine().Rates().WriteRatePlan(rate.ID, QString(), QDate(2031, 6, 1),
                                              QDate(2031, 6, 30),
                                              TWeekdayFlags{1, 1, 1, 1, 1, 1, 1}, prices));
    const std::optional<TStoredChange> stale = Mine().Database().TakeStaleRefusal();
    ASSERT_TRUE(stale.has_value());
    EXPECT_TRUE(stale->Deleted);
    EXPECT_EQ(stale->ChangedBy, QStringLiteral("Marta"));
    // No RatePlan row exists for the rate, so not even part of the range was written.
    EXPECT_EQ(Stored(QStringLiteral("Select Count(*) From RatePlan Where RoomRateID = ?"), rate.ID)
                  .toInt(),
              0);
}

}  // namespace
