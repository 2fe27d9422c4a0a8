/*
 * Exercises the reservation store against a test database. It covers saving a reservation with its
 * nights, services and payments, cancelling, deleting, checking in and out, refusing bad bills and
 * double-sold nights, rolling back a failed save, filtered lists, notes and codes, and the
 * free-room search with its prices. ReservationsTest builds a small hotel in its constructor and
 * gives helpers to make a booking, price its nights, save it and count rows with SQL;
 * FreeRoomsTest adds rates and flattens search results into text. Every test calls the store
 * through the frame manager and then reads the tables directly to see what was written.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDate>

#include "Refusals.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/Values.h"
#include "reservations/Reservation.h"
#include "reservations/RoomSelect.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"

namespace {

// Every booking and rate plan is placed relative to this one arrival day.
const QDate Day1(2026, 5, 10);

TMoney Cents(std::int64_t cents) {
    return TMoney::FromCents(cents);
}

// A small hotel: a double type (2 adults, 1 child) with rooms "101" and "102", a single type
// (1 adult) with room "201".
class ReservationsTest : public ::testing::Test {
protected:
    // Logs in before anything is saved; later tests expect the stored Updator to equal the current
    // staff member's name.
    ReservationsTest() {
        db.LoginAdmin();
        doubleType = AddType(QStringLiteral("Double"), 2, 1, 0);
        singleType = AddType(QStringLiteral("Single"), 1, 0, 0);
        room101 = AddRoom(QStringLiteral("101"), doubleType);
        room102 = AddRoom(QStringLiteral("102"), doubleType);
        room201 = AddRoom(QStringLiteral("201"), singleType);
    }

    QString AddType(const QString& name, int adults, int children, int infants) {
        TRoomType type;
        type.Name = name;
        type.AdultNum = adults;
        type.ChildNum = children;
        type.InfantNum = infants;
        // SaveRoomType hands back in rack the ID of a rate it creates along with the type, which
        // is then deleted.
        QString rack;
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        // The rack rate has no prices; the search tests add the rates they need.
        EXPECT_TRUE(fm.Rates().DeleteRoomRate(rack));
        return type.ID;
    }
    QString AddRoom(const QString& name, const QString& typeID) {
        TRoom room;
        room.Name = name;
        room.RoomNo = name;
        room.RoomTypeID = typeID;
        EXPECT_TRUE(fm.Rooms().SaveRoom(room));
        return room.ID;
    }
    // Reads the room's type from the table, so a booking follows a room that was moved to another
    // type.
    QString RoomType(const QString& roomID) {
        return db.Scalar(QStringLiteral("Select RoomTypeID From Room Where ID = ?"), {roomID})
            .toString();
    }

    // A reservation of room for nights from checkIn, each night priced 100.00 + i.
    TReservation Booking(const QString& roomID, const QDate& checkIn, int nights,
                         const QString& guest = QStringLiteral("Ana Ruiz")) {
        TReservation reservation;
        reservation.Status = ReservationStatus::New;
        // The code is derived from the guest name, so bookings for different guests get different
        // codes.
        reservation.Code = QStringLiteral("C-") + guest;
        // Built thirty days before arrival, which is why the list checks filter on Day1 minus 30.
        reservation.BuildTime = QDateTime(checkIn.addDays(-30), QTime(9, 15, 0));
        reservation.CheckInDate = checkIn;
        reservation.CheckOutDate = checkIn.addDays(nights);
        reservation.AdultNum = 2;
        reservation.RoomID = roomID;
        reservation.Room =
            db.Scalar(QStringLiteral("Select Name From Room Where ID = ?"), {roomID}).toString();
        reservation.RoomTypeID = RoomType(roomID);
        reservation.GuestName = guest;
        // The email is the lower-cased guest name with spaces turned into dots, so the guest
        // search can match it by email text in any case.
        reservation.GuestEmail = guest.toLower().replace(u' ', u'.') + QStringLiteral("@mail.test");
        reservation.GuestPhone = QStringLiteral("+34 600 100 200");
        return reservation;
    }
    // Clears the list first, so it can be called again after the dates change; the new nights then
    // carry empty IDs.
    void Nights(TRoomOccupationList& list, const TReservation& reservation) {
        list.Clear();
        for (int i = 0; i < reservation.Nights(); ++i) {
            TRoomOccupation& night = list.Add({});
            night.RoomID = reservation.RoomID;
            night.RoomTypeID = reservation.RoomTypeID;
            night.OccupationDate = reservation.CheckInDate.addDays(i);
            // Night i costs 100.00 plus i cents, so three nights come to 100.00 + 100.01 + 100.02
            // = 300.03, the room total later read back.
            night.Rate = Cents(10000 + i);
        }
    }
    // Saves a reservation with its nights and nothing else.
    TReservationSaveResult Save(TReservation& reservation) {
        // Services and payments are passed empty on every call.
        TRoomOccupationList nights;
        TReservationServiceList services;
        TReservationPaymentList payments;
        Nights(nights, reservation);
        return fm.Reservations().SaveReservation(reservation, nights, payments, services);
    }
    int Count(const QString& sql, const QVariantList& params = {}) {
        return db.Scalar(sql, params).toInt();
    }
    // Cancelled and deleted nights stay in the table marked IsDelete = 1, so live nights are
    // counted by that flag.
    int LiveNights(const QString& reservationID) {
        return Count(QStringLiteral("Select Count(*) From RoomOccupation Where ReservationID = ? "
                                    "And IsDelete = 0"),
                     {reservationID});
    }
    QStringList ListedGuests(const QString& guest, const QString& room, const QDate& from,
                             const QDate& to) {
        TReservationList list;
        EXPECT_TRUE(fm.Reservations().LoadReservations(list, guest, room, from, to));
        QStringList names;
        for (const auto& reservation : list) {
            names << reservation->GuestName;
        }
        // Sorted, so the checks do not depend on the order LoadReservations returns.
        names.sort();
        return names;
    }

    TTestDatabase db;
    // Declared after db and bound to its manager; members are built in declaration order, so
    // moving this above db would bind it to an unbuilt object.
    TFrameManager& fm = db.Manager();
    QString doubleType, singleType, room101, room102, room201;
};

TEST_F(ReservationsTest, SaveTwiceKeepsOneRowPerChildWithNewIDsAndReadsBackExactly) {
    TReservation reservation = Booking(room101, Day1, 3);
    reservation.Discount = Cents(1000);
    reservation.TaxRatio = 16;
    TRoomOccupationList nights;
    Nights(nights, reservation);
    TReservationServiceList services;
    for (int i = 0; i < 2; ++i) {
        TReservationService& line = services.Add({});
        line.ServiceName = QStringLiteral("Breakfast %1").arg(i);
        line.ServiceTime = QDateTime(Day1.addDays(i), QTime(8, 30, 0));
        line.Rate = Cents(1250);
        line.Quantity = 2;
        line.Subtotal = Cents(2500);
    }
    TReservationPaymentList payments;
    // Given in the reverse of their text order, so reading them back as "second" then "first"
    // shows the load keeps the list's order rather than sorting by reference.
    for (const char* ref : {"second", "first"}) {
        TReservationPayment& payment = payments.Add({});
        payment.RefNo = QString::fromLatin1(ref);
        payment.Total = Cents(10001);
        payment.ForeignExchangeRate = 0.0067;
        payment.PayTime = QDateTime(Day1, QTime(12, 0, 0));
    }
    ApplyTotals(reservation,
                ReservationTotals(nights, services, payments, reservation.Discount, 16.0),
                reservation.Discount);

    // One second of slack on each side allows for stored times being cut to whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(
        fm.Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());
    // The first save assigns a 38-character ID to the reservation.
    ASSERT_EQ(reservation.ID.size(), 38);
    const QDateTime inserted =
        SQLToDateTime(db.Scalar(QStringLiteral("Select InsertTime From Reservation Where ID = ?"),
                                {reservation.ID})
                          .toString());
    // Local wall-clock time, like every other stored time.
    EXPECT_GE(inserted, before);
    EXPECT_LE(inserted, QDateTime::currentDateTime().addSecs(1));
    // A first save leaves UpdateTime empty; only InsertTime is set.
    EXPECT_TRUE(db.Scalar(QStringLiteral("Select UpdateTime From Reservation Where ID = ?"),
                          {reservation.ID})
                    .isNull());
    // Saving also writes the reservation's ID and guest name into each child row.
    EXPECT_EQ(nights.Items(0).ReservationID, reservation.ID);
    EXPECT_EQ(nights.Items(2).GuestName, reservation.GuestName);
    const QString firstNightID = nights.Items(0).ID;
    const QString firstServiceID = services.Items(0).ID;
    const QString firstPaymentID = payments.Items(0).ID;

    reservation.Status = ReservationStatus::Modify;
    ASSERT_TRUE(
        fm.Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());
    // The second save replaces every child row with a new ID but still leaves exactly one row per
    // night, service and payment, and one reservation row.
    EXPECT_NE(nights.Items(0).ID, firstNightID);
    EXPECT_NE(services.Items(0).ID, firstServiceID);
    EXPECT_NE(payments.Items(0).ID, firstPaymentID);
    for (const char* table : {"RoomOccupation", "ReservationService", "ReservationPayment"}) {
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From %1 Where ReservationID = ?")
                            .arg(QLatin1String(table)),
                        {reservation.ID}),
                  QString::fromLatin1(table) == QStringLiteral("RoomOccupation") ? 3 : 2)
            << table;
    }
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Reservation")), 1);

    TRoomOccupationList readNights;
    ASSERT_TRUE(fm.Reservations().LoadRoomOccupations(readNights, reservation.ID));
    ASSERT_EQ(readNights.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(readNights.Items(i).OccupationDate, Day1.addDays(i));
        EXPECT_EQ(readNights.Items(i).Rate, Cents(10000 + i));
        EXPECT_EQ(readNights.Items(i).ReservationStatus, ReservationStatus::Modify);
    }
    TReservationPaymentList readPayments;
    ASSERT_TRUE(fm.Reservations().LoadReservationPayments(readPayments, reservation.ID));
    ASSERT_EQ(readPayments.Count(), 2);
    // Payments come back in the order they were saved; the exchange rate survives as the same
    // double.
    EXPECT_EQ(readPayments.Items(0).RefNo, QStringLiteral("second"));
    EXPECT_EQ(readPayments.Items(1).RefNo, QStringLiteral("first"));
    EXPECT_DOUBLE_EQ(readPayments.Items(0).ForeignExchangeRate, 0.0067);
    TReservationServiceList readServices;
    ASSERT_TRUE(fm.Reservations().LoadReservationServices(readServices, reservation.ID));
    ASSERT_EQ(readServices.Count(), 2);
    EXPECT_EQ(readServices.Items(1).ServiceTime, QDateTime(Day1.addDays(1), QTime(8, 30, 0)));
    EXPECT_EQ(readServices.Items(1).Subtotal, Cents(2500));

    TReservationList list;
    // Found by its build date, with the from and to days the same.
    ASSERT_TRUE(fm.Reservations().LoadReservations(list, {}, {}, reservation.BuildTime.date(),
                                                   reservation.BuildTime.date()));
    ASSERT_EQ(list.Count(), 1);
    const TReservation& read = list.Items(0);
    EXPECT_EQ(read.Status, ReservationStatus::Modify);
    EXPECT_EQ(read.CheckOutDate, Day1.addDays(3));
    EXPECT_EQ(read.BuildTime, reservation.BuildTime);
    // The stored room total is the sum of the three nightly rates worked out in Nights.
    EXPECT_EQ(read.RoomTotal, Cents(30003));
    EXPECT_EQ(read.Total, reservation.Total);
    EXPECT_EQ(read.Balance, reservation.Balance);
    // The second save records who updated it and the currency symbol from the settings.
    EXPECT_EQ(read.Updator, fm.Security().CurrentStaff().Name);
    EXPECT_EQ(read.CurrencyMark, fm.Settings().CurrencySymbol());
}

TEST_F(ReservationsTest, CancelKeepsTheReservationListedAndFreesItsNights) {
    TReservation reservation = Booking(room101, Day1, 2);
    ASSERT_TRUE(Save(reservation).IsSaved());
    EXPECT_EQ(LiveNights(reservation.ID), 2);
    TRoomSelectList offers;
    // Saving with Cancel keeps the reservation row, but marks both its nights deleted.
    reservation.Status = ReservationStatus::Cancel;
    ASSERT_TRUE(Save(reservation).IsSaved());
    EXPECT_EQ(LiveNights(reservation.ID), 0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RoomOccupation Where IsDelete = 1")), 2);
    // The cancelled reservation is still listed by its build date.
    EXPECT_EQ(ListedGuests({}, {}, Day1.addDays(-30), Day1.addDays(-30)),
              QStringList{QStringLiteral("Ana Ruiz")});
    // Another guest may now take the room on those nights.
    TReservation other = Booking(room101, Day1, 2, QStringLiteral("Li Wei"));
    EXPECT_TRUE(Save(other).IsSaved());
    // Cancelled nights are still read, so the dialog shows them with their prices.
    TRoomOccupationList nights;
    // The cancelled nights remain readable for the reservation itself.
    ASSERT_TRUE(fm.Reservations().LoadRoomOccupations(nights, reservation.ID));
    EXPECT_EQ(nights.Count(), 2);
}

TEST_F(ReservationsTest, NoRoomNightIsSoldTwice) {
    TReservation first = Booking(room101, Day1, 3);
    // Loaded (or built) before the other reservation took the room.
    TReservation stale = Booking(room101, Day1.addDays(2), 3, QStringLiteral("Li Wei"));
    ASSERT_TRUE(Save(first).IsSaved());

    // The first booking holds Day1 to Day1 + 2 in room 101, and the stale one starts on Day1 + 2,
    // so that night collides.
    const TReservationSaveResult refused = Save(stale);
    EXPECT_EQ(refused.Outcome, TReservationSaveResult::RoomTaken);
    EXPECT_EQ(refused.Room, QStringLiteral("101"));
    EXPECT_EQ(refused.Night, Day1.addDays(2));
    // A refused save assigns no ID and writes no row.
    EXPECT_TRUE(stale.ID.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Reservation")), 1);
    // The message names the room and the night in ISO form.
    const QString message = fm.Reservations().ReservationSaveMessage(refused);
    EXPECT_TRUE(message.contains(QStringLiteral("101"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("2026-05-12"))) << qPrintable(message);
    // A collision is a refusal, not an error, so nothing is reported as one.
    EXPECT_EQ(db.ErrorReports(), 0);

    // Another room, or the first one moved out of the way, is fine.
    stale.RoomID = room102;
    stale.Room = QStringLiteral("102");
    EXPECT_TRUE(Save(stale).IsSaved());
    // An edit never collides with its own nights, even when it moves them by one day.
    first.CheckOutDate = first.CheckOutDate.addDays(1);
    EXPECT_TRUE(Save(first).IsSaved());
    // Extending the first booking by one night leaves four live nights; its earlier three rows do
    // not linger as extra live nights.
    EXPECT_EQ(LiveNights(first.ID), 4);
    // A no-show gives its nights back.
    stale.Status = ReservationStatus::NoShow;
    ASSERT_TRUE(Save(stale).IsSaved());
    // The third booking takes a night in room 102 that the no-show held, which only works if those
    // nights were freed.
    TReservation third = Booking(room102, Day1.addDays(2), 1, QStringLiteral("Third"));
    EXPECT_TRUE(Save(third).IsSaved());

    // The database refuses a second live night of a room by itself.
    EXPECT_FALSE(db.Scalar(QStringLiteral("Insert Into RoomOccupation(ID, RoomID, "
                                          "ReservationID, OccupationDate, IsDelete) Values('x', "
                                          "?, 'other', ?, 0) Returning ID"),
                           {room101, DateToSQL(Day1)})
                     .isValid());
}

TEST_F(ReservationsTest, CheckInGuardAndCheckOutFollowHousekeeping) {
    // Housekeeping 0 ignores room state: a dirty room checks in and stays clean after check-out.
    // Housekeeping 1 refuses a dirty room and dirties the room on check-out.
    const struct {
        int housekeeping;
        int roomStatus;
        bool checkIn;
        int roomAfterCheckOut;
    } cases[] = {{0, rsClean, true, rsClean},
                 {0, rsDirty, true, rsClean},
                 {1, rsClean, true, rsDirty},
                 {1, rsDirty, false, rsDirty}};
    for (const auto& c : cases) {
        // The housekeeping setting and the room state are folded into one number that names the
        // case.
        SCOPED_TRACE(c.housekeeping * 10 + c.roomStatus);
        fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"),
                                    c.housekeeping);
        ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
        ASSERT_TRUE(fm.Rooms().SetRoomStatus(room101, c.roomStatus));
        TReservation reservation = Booking(room101, Day1, 2);
        ASSERT_TRUE(Save(reservation).IsSaved());

        // The list action and the dialog save below must give the same answer for the same room
        // state.
        EXPECT_EQ(fm.Reservations().CheckInReservation(reservation.ID, room101).Outcome,
                  c.checkIn ? TStatusChangeResult::Done : TStatusChangeResult::RoomDirty);
        // The dialog's copy read after the check-in.
        reservation.RowVersion = Count(
            QStringLiteral("Select RowVersion From Reservation Where ID = ?"), {reservation.ID});
        // Carries the RowVersion the check-in left, as a dialog opened after it would hold.
        reservation.Status = ReservationStatus::CheckIn;
        EXPECT_EQ(Save(reservation).Outcome,
                  c.checkIn ? TReservationSaveResult::Saved : TReservationSaveResult::RoomDirty);
        const int stored =
            Count(QStringLiteral("Select Status From Reservation Where ID = ?"), {reservation.ID});
        // After a refused check-in the stored status is still New.
        EXPECT_EQ(stored, c.checkIn ? ReservationStatus::CheckIn : ReservationStatus::New);
        if (c.checkIn) {
            // The room is cleaned first, so its state afterwards shows only what check-out did.
            ASSERT_TRUE(fm.Rooms().SetRoomStatus(room101, rsClean));
            EXPECT_TRUE(fm.Reservations().CheckOutReservation(reservation.ID, room101).IsDone());
            EXPECT_EQ(Count(QStringLiteral("Select Status From Room Where ID = ?"), {room101}),
                      c.roomAfterCheckOut);
            // Check-out moves every night to code 4, which the status-name test pairs with
            // CheckOut.
            EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RoomOccupation Where "
                                           "ReservationID = ? And ReservationStatus = 4"),
                            {reservation.ID}),
                      2);
        }
        // Deleted, so the next case can book the same room and nights again.
        ASSERT_TRUE(fm.Reservations().DeleteReservation(reservation.ID));
    }
}

// Checking in or out, from the list's action or by a dialog save that moves the status, goes only
// from a stored status that allows it: a desk whose copy is stale writes nothing and is told who
// changed the reservation last and when.
TEST_F(ReservationsTest, CheckInAndOutGoOnlyFromAStoredStatusThatAllowsThem) {
    using namespace ReservationStatus;
    const struct {
        int stored;
        bool deleted;
        bool checkIn;
        bool checkOut;
        const char* refusal;
    } cases[] = {
        {New, false, true, false, "is not checked in; it was last changed at 14:05 by Marta."},
        {Modify, false, true, false, "is not checked in"},
        {Confirmed, false, true, false, "is not checked in"},
        {CheckIn, false, false, true, "was checked in at 14:05 by Marta."},
        {CheckOut, false, false, false, "was checked out at 14:05 by Marta."},
        {Cancel, false, false, false, "was cancelled at 14:05 by Marta."},
        {NoShow, false, false, false, "was marked as a no-show at 14:05 by Marta."},
        {New, true, false, false, "was deleted at 14:05 by Marta."},
        {CheckIn, true, false, false, "was deleted at 14:05 by Marta."},
    };
    // The other desk's change is stamped today at 14:05, and the refusal texts expect that time in
    // the message.
    const QString changedAt = DateTimeToSQL(QDateTime(QDate::currentDate(), QTime(14, 5)));
    for (const auto& c : cases) {
        // Every stored state is tried with both moves; only CheckIn from a booked status and
        // CheckOut from CheckIn are allowed.
        for (const int move : {CheckIn, CheckOut}) {
            SCOPED_TRACE(QStringLiteral("stored %1%2, to %3")
                             .arg(StatusName(c.stored),
                                  c.deleted ? QStringLiteral(" deleted") : QString(),
                                  StatusName(move))
                             .toStdString());
            TReservation reservation = Booking(room101, Day1, 2);
            reservation.Status = c.stored;
            ASSERT_TRUE(Save(reservation).IsSaved());
            // A deleted reservation is still updated by the other desk, so its message can name
            // who deleted it.
            if (c.deleted) {
                ASSERT_TRUE(fm.Reservations().DeleteReservation(reservation.ID));
            }
            // The other desk's change.
            db.Scalar(QStringLiteral("Update Reservation Set UpdateTime = ?, Updator = 'Marta' "
                                     "Where ID = ? Returning ID"),
                      {changedAt, reservation.ID});
            const auto storedStatus = [&] {
                return Count(QStringLiteral("Select Status From Reservation Where ID = ?"),
                             {reservation.ID});
            };
            const auto nightStatuses = [&] {
                return db.Rows(QStringLiteral("Select ReservationStatus From RoomOccupation "
                                              "Where ReservationID = ?"),
                               {reservation.ID});
            };
            // Taken before the move, so a refusal can be shown to leave every night's status
            // exactly as it was.
            const QStringList nightsBefore = nightStatuses();

            const TStatusChangeResult result =
                move == CheckIn ? fm.Reservations().CheckInReservation(reservation.ID, room101)
                                : fm.Reservations().CheckOutReservation(reservation.ID, room101);
            const bool allowed = move == CheckIn ? c.checkIn : c.checkOut;
            if (allowed) {
                EXPECT_TRUE(result.IsDone());
                EXPECT_EQ(storedStatus(), move);
                // An allowed move rewrites both nights' status to the new code.
                EXPECT_EQ(nightStatuses(), QStringList(2, QString::number(move)));
            } else {
                EXPECT_EQ(result.Outcome, TStatusChangeResult::WrongStatus);
                EXPECT_EQ(storedStatus(), c.stored);
                EXPECT_EQ(nightStatuses(), nightsBefore);
                // A refused move writes nothing, not even its own updater, so the other desk's
                // name stays.
                EXPECT_EQ(db.Scalar(QStringLiteral("Select Updator From Reservation Where ID = ?"),
                                    {reservation.ID})
                              .toString(),
                          QStringLiteral("Marta"));
                // The message built from the stored state explains the refusal, starting with
                // "This reservation ", and includes who changed it and when.
                const QString message = fm.Reservations().StoredStatusMessage(result.Stored);
                EXPECT_TRUE(message.startsWith(QStringLiteral("This reservation ")));
                EXPECT_TRUE(message.contains(QLatin1String(c.refusal))) << qPrintable(message);

                // The same move saved from a dialog's stale copy is refused the same way.
                if (c.deleted || c.stored != move) {
                    // Skipped when the stored status already equals the move and is live, since
                    // such a save is an ordinary edit, not a move.
                    TReservation stale = reservation;
                    stale.Status = move;
                    const TReservationSaveResult saved = Save(stale);
                    EXPECT_EQ(saved.Outcome, TReservationSaveResult::WrongStatus);
                    EXPECT_EQ(fm.Reservations().ReservationSaveMessage(saved), message);
                    EXPECT_EQ(storedStatus(), c.stored);
                    EXPECT_EQ(nightStatuses(), nightsBefore);
                }
            }
            ASSERT_TRUE(fm.Reservations().DeleteReservation(reservation.ID));
        }
    }
    // An ID with no row is refused in the same way rather than failing.
    EXPECT_EQ(fm.Reservations()
                  .CheckInReservation(QStringLiteral("no such reservation"), room101)
                  .Outcome,
              TStatusChangeResult::WrongStatus);
    // None of the refusals above counts as an error.
    EXPECT_EQ(db.ErrorReports(), 0);
}

// A check-out saved from the reservation dialog dirties the room in the save itself, once: a later
// save of the checked-out stay leaves a room cleaned since alone.
TEST_F(ReservationsTest, ASaveThatChecksOutDirtiesTheRoomOnce) {
    for (int housekeeping : {0, 1}) {
        SCOPED_TRACE(housekeeping);
        fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"),
                                    housekeeping);
        ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
        ASSERT_TRUE(fm.Rooms().SetRoomStatus(room101, rsClean));
        TReservation reservation = Booking(room101, Day1, 2);
        reservation.Status = ReservationStatus::CheckIn;
        // Checking in from the dialog with the room clean leaves the room clean under both
        // settings.
        ASSERT_TRUE(Save(reservation).IsSaved());
        EXPECT_EQ(Count(QStringLiteral("Select Status From Room Where ID = ?"), {room101}),
                  rsClean);

        reservation.Status = ReservationStatus::CheckOut;
        // The save that moves the status to CheckOut dirties the room only when housekeeping is
        // on.
        ASSERT_TRUE(Save(reservation).IsSaved());
        EXPECT_EQ(Count(QStringLiteral("Select Status From Room Where ID = ?"), {room101}),
                  housekeeping == 1 ? rsDirty : rsClean);

        // With the room cleaned again, a further save of the already checked-out stay must leave
        // it alone.
        ASSERT_TRUE(fm.Rooms().SetRoomStatus(room101, rsClean));
        ASSERT_TRUE(Save(reservation).IsSaved());
        EXPECT_EQ(Count(QStringLiteral("Select Status From Room Where ID = ?"), {room101}), rsClean)
            << "saving the checked-out stay again";
        ASSERT_TRUE(fm.Reservations().DeleteReservation(reservation.ID));
    }
}

// A guest in the house whose room was marked dirty during the stay can still be charged: the
// clean-room rule applies when the reservation becomes checked in, not at every later save.
TEST_F(ReservationsTest, AChargeCanBeAddedWhileTheRoomIsDirty) {
    // Housekeeping is on, so the room must be clean at check-in but is dirtied afterwards.
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"), 1);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    TReservation reservation = Booking(room101, Day1, 2);
    ASSERT_TRUE(Save(reservation).IsSaved());
    ASSERT_TRUE(fm.Reservations().CheckInReservation(reservation.ID, room101).IsDone());
    ASSERT_TRUE(fm.Rooms().SetRoomStatus(room101, rsDirty));
    // The booking as a dialog opened after the check-in reads it.
    ASSERT_TRUE(fm.Database().LoadByID(reservation, QStringLiteral("Reservation"), reservation.ID));
    TRoomOccupationList nights;
    Nights(nights, reservation);
    TReservationServiceList services;
    TReservationService& minibar = services.Add({});
    minibar.ServiceName = QStringLiteral("Minibar");
    minibar.Rate = Cents(850);
    minibar.Quantity = 1;
    minibar.Subtotal = Cents(850);
    TReservationPaymentList payments;
    EXPECT_TRUE(
        fm.Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());
    // The charge was written even though the room is dirty.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From ReservationService Where "
                                   "ReservationID = ? And IsDelete = 0"),
                    {reservation.ID}),
              1);
}

// A bill that would be negative, hold amounts beyond the money limit or an impossible party is
// refused before anything is written, with the reason.
TEST_F(ReservationsTest, ABillThatCannotBeHandedOverIsRefused) {
    // A single line of 600,000,000,000.00 passes, but two of them together go past the limit.
    const TMoney big = Cents(60'000'000'000'000);  // 600,000,000,000.00
    // This amount is one cent over 1,000,000,000,000.00 and is already refused as a single night.
    const TMoney beyond = Cents(100'000'000'000'001);
    struct TCase {
        const char* Name;
        std::function<void(TReservation&, TRoomOccupationList&, TReservationServiceList&)> Change;
        TBillProblem Problem;
    };
    const auto service = [](TReservationServiceList& lines, TMoney amount) {
        TReservationService& line = lines.Add({});
        line.ServiceName = QStringLiteral("Extra");
        line.Rate = amount;
        line.Quantity = 1;
        line.Subtotal = amount;
    };
    // The two nights cost 100.00 + 100.01 = 200.01, so a 200.01 discount brings the bill to zero
    // and is allowed, while 200.02 would make it negative. Party sizes run from 0 to MaxPersons.
    const std::vector<TCase> cases = {
        {"a discount as large as the bill",
         [](auto& r, auto&, auto&) { r.Discount = Cents(20001); }, TBillProblem::None},
        {"a discount beyond the bill", [](auto& r, auto&, auto&) { r.Discount = Cents(20002); },
         TBillProblem::DiscountTooLarge},
        {"a $5,000 discount", [](auto& r, auto&, auto&) { r.Discount = Cents(500000); },
         TBillProblem::DiscountTooLarge},
        {"two lines adding up beyond the limit",
         [&](auto&, auto&, auto& lines) {
             service(lines, big);
             service(lines, big);
         },
         TBillProblem::AmountTooLarge},
        {"a night priced beyond the limit",
         [&](auto&, auto& nights, auto&) { nights.Items(0).Rate = beyond; },
         TBillProblem::AmountTooLarge},
        {"1,000 adults", [](auto& r, auto&, auto&) { r.AdultNum = 1000; },
         TBillProblem::PartyOutOfRange},
        {"999 adults", [](auto& r, auto&, auto&) { r.AdultNum = MaxPersons; }, TBillProblem::None},
        {"-1 children", [](auto& r, auto&, auto&) { r.ChildNum = -1; },
         TBillProblem::PartyOutOfRange},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case name becomes the guest name, so the row count below finds each case's own row.
        TReservation reservation = Booking(room101, Day1, 2, QString::fromLatin1(c.Name));
        TRoomOccupationList nights;
        Nights(nights, reservation);
        TReservationServiceList services;
        TReservationPaymentList payments;
        c.Change(reservation, nights, services);
        // CheckBill alone must find the same problem the save reports, so the save refuses before
        // writing.
        EXPECT_EQ(CheckBill(reservation, nights, services, payments), c.Problem);
        const TReservationSaveResult result =
            fm.Reservations().SaveReservation(reservation, nights, payments, services);
        EXPECT_EQ(result.Problem, c.Problem);
        EXPECT_EQ(result.IsSaved(), c.Problem == TBillProblem::None);
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Reservation Where GuestName = ?"),
                        {QString::fromLatin1(c.Name)}),
                  c.Problem == TBillProblem::None ? 1 : 0);
        if (!result.IsSaved()) {
            EXPECT_FALSE(fm.Reservations().ReservationSaveMessage(result).isEmpty());
        }
        // A saved case is deleted, so the next case can book the same nights in room 101.
        if (result.IsSaved()) {
            ASSERT_TRUE(fm.Reservations().DeleteReservation(reservation.ID));
        }
    }
}

TEST_F(ReservationsTest, AFailureHalfWayLeavesTheDatabaseAsItWas) {
    TReservation reservation = Booking(room101, Day1, 2);
    TRoomOccupationList nights;
    Nights(nights, reservation);
    TReservationServiceList services;
    TReservationPaymentList payments;
    // One payment is stored, so the failing edit has something to rewrite.
    payments.Add({}).Total = Cents(5000);
    ASSERT_TRUE(
        fm.Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());
    const QString nightID = nights.Items(0).ID;
    // Adds a refusal on inserts into ReservationPayment, under which the edited save is expected
    // to fail part way through.
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("NoPayments"),
                           QStringLiteral("Insert"), QStringLiteral("ReservationPayment")));

    // The edit changes the guest and grows the stay to four nights, so rows would be touched
    // before the payment insert fails.
    TReservation edited = reservation;
    edited.GuestName = QStringLiteral("Changed");
    edited.CheckOutDate = Day1.addDays(4);
    Nights(nights, edited);
    const TReservationSaveResult result =
        fm.Reservations().SaveReservation(edited, nights, payments, services);
    EXPECT_EQ(result.Outcome, TReservationSaveResult::Failed);
    EXPECT_EQ(db.ErrorReports(), 1);
    // After the failure the guest name, the two nights with the first night's ID, and the single
    // payment are all as the first save left them.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select GuestName From Reservation")).toString(),
              QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RoomOccupation")), 2);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From RoomOccupation Where ID = ?"), {nightID}),
              1);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From ReservationPayment")), 1);
    // The caller's records are untouched, ready for another try.
    EXPECT_EQ(edited.GuestName, QStringLiteral("Changed"));
    // The rebuilt nights keep their empty IDs, so the failed save left no new IDs in them.
    EXPECT_TRUE(nights.Items(0).ID.isEmpty());
    EXPECT_FALSE(fm.Reservations().ReservationSaveMessage(result).isEmpty());
}

TEST_F(ReservationsTest, DeleteMarksEveryRowDeleted) {
    TReservation reservation = Booking(room101, Day1, 2);
    TRoomOccupationList nights;
    Nights(nights, reservation);
    TReservationServiceList services;
    services.Add({}).Subtotal = Cents(100);
    TReservationPaymentList payments;
    payments.Add({}).Total = Cents(100);
    ASSERT_TRUE(
        fm.Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());
    // Deleting marks the reservation and all its child rows deleted instead of removing them.
    ASSERT_TRUE(fm.Reservations().DeleteReservation(reservation.ID));
    for (const char* table : {"RoomOccupation", "ReservationService", "ReservationPayment"}) {
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From %1 Where IsDelete = 0")
                            .arg(QLatin1String(table))),
                  0)
            << table;
    }
    // The reservation row stays, with IsDelete set to 1 and the deleting staff member as updater.
    EXPECT_EQ(Count(QStringLiteral("Select IsDelete From Reservation")), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Updator From Reservation")).toString(),
              fm.Security().CurrentStaff().Name);
    // A deleted reservation is no longer listed.
    EXPECT_TRUE(ListedGuests({}, {}, Day1.addDays(-30), Day1.addDays(-30)).isEmpty());
}

TEST_F(ReservationsTest, ListFiltersByPeriodGuestAndRoom) {
    const QDate booked = Day1.addDays(-30);
    TReservation ana = Booking(room101, Day1, 2, QStringLiteral("Ana Ruiz"));
    // Booked one second before midnight, to show that the to day is taken whole.
    ana.BuildTime = QDateTime(booked, QTime(23, 59, 59));
    TReservation percent = Booking(room102, Day1.addDays(5), 2, QStringLiteral("50% Ltd_x"));
    TReservation accented = Booking(room201, Day1.addDays(9), 1, QStringLiteral("José Ñúñez"));
    accented.GuestPhone = QStringLiteral("+1 555 0101");
    TReservation noRoom = Booking(room201, Day1, 1, QStringLiteral("No Room"));
    for (TReservation* reservation : {&ana, &percent, &accented, &noRoom}) {
        ASSERT_TRUE(Save(*reservation).IsSaved());
    }
    // Emptied by hand, so this booking has no room; the period checks below leave it out although
    // it shares the booking day.
    db.Scalar(QStringLiteral("Update Reservation Set RoomID = '' Where ID = ?"), {noRoom.ID});

    // Period type 0: booking time, the to day included whole.
    Config::SetPeriod(0);
    // Only one of the two bookings made on that day is listed, since the other has no room.
    EXPECT_EQ(ListedGuests({}, {}, booked, booked), (QStringList{"Ana Ruiz"}));
    // The other two bookings are made later and are both listed.
    EXPECT_TRUE(ListedGuests({}, {}, booked.addDays(1), booked.addDays(40)).size() == 2);
    // 1: check-in date; 2: check-out date.
    Config::SetPeriod(1);
    // Period 1 matches the check-in dates from Day1 + 5 to Day1 + 9, and period 2 matches a
    // check-out on Day1 + 2.
    EXPECT_EQ(ListedGuests({}, {}, Day1.addDays(5), Day1.addDays(9)),
              (QStringList{"50% Ltd_x", "José Ñúñez"}));
    Config::SetPeriod(2);
    EXPECT_EQ(ListedGuests({}, {}, Day1.addDays(2), Day1.addDays(2)), (QStringList{"Ana Ruiz"}));

    const QDate from = Day1.addDays(-60);
    const QDate to = Day1.addDays(60);
    // The guest text is trimmed and matched without regard to case or accents against the name,
    // email or phone. Percent, underscore and quote are matched as literal characters. The room
    // text matches part of a room's name, and a guest and a room given together must both match.
    const struct {
        const char* guest;
        const char* room;
        QStringList expected;
    } cases[] = {
        {"  ana  ", "", {"Ana Ruiz"}},      {"ANA.RUIZ@", "", {"Ana Ruiz"}},
        {"555 01", "", {"José Ñúñez"}},     {"50%", "", {"50% Ltd_x"}},
        {"%", "", {"50% Ltd_x"}},           {"d_x", "", {"50% Ltd_x"}},
        {"_", "", {"50% Ltd_x"}},           {"'", "", {}},
        {"JOSE nunez", "", {"José Ñúñez"}}, {"jose", "", {"José Ñúñez"}},
        {"ÑUÑ", "", {"José Ñúñez"}},        {"", " 10", {"50% Ltd_x", "Ana Ruiz"}},
        {"", "201", {"José Ñúñez"}},        {"ana", "102", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListedGuests(QString::fromUtf8(c.guest), QString::fromUtf8(c.room), from, to),
                  c.expected)
            << c.guest << "|" << c.room;
    }
}

TEST_F(ReservationsTest, ListShowsCurrencyAndRoomStateWithHousekeeping) {
    TReservation reservation = Booking(room101, Day1, 1);
    ASSERT_TRUE(Save(reservation).IsSaved());
    // Dirty before the listing, so RoomState shows the effect of the setting.
    ASSERT_TRUE(fm.Rooms().SetRoomStatus(room101, rsDirty));
    Config::SetPeriod(1);
    for (int housekeeping : {0, 1}) {
        fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"),
                                    housekeeping);
        ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
        TReservationList list;
        ASSERT_TRUE(fm.Reservations().LoadReservations(list, {}, {}, Day1, Day1));
        ASSERT_EQ(list.Count(), 1);
        // The list shows the dirty state only when housekeeping is on, and clean otherwise.
        EXPECT_EQ(list.Items(0).RoomState, housekeeping == 1 ? rsDirty : rsClean);
        EXPECT_EQ(list.Items(0).CurrencyMark, fm.Settings().CurrencySymbol());
    }
}

TEST_F(ReservationsTest, NoteAndReservationCode) {
    EXPECT_EQ(fm.Reservations().GetReservationDescription(QStringLiteral("{R}")), QString());
    // Saving a second note replaces the first; before any note the text is empty.
    ASSERT_TRUE(fm.Reservations().SaveReservationDescription(QStringLiteral("{R}"),
                                                             QStringLiteral("Late")));
    ASSERT_TRUE(fm.Reservations().SaveReservationDescription(QStringLiteral("{R}"),
                                                             QStringLiteral("Early")));
    EXPECT_EQ(fm.Reservations().GetReservationDescription(QStringLiteral("{R}")),
              QStringLiteral("Early"));

    // Each call to NextBillNo advances the number by one.
    const int first = fm.Settings().NextBillNo(QStringLiteral("Reservation"));
    const int second = fm.Settings().NextBillNo(QStringLiteral("Reservation"));
    EXPECT_EQ(second, first + 1);
    // Switches code type 2 on, so the made code equals the pure ReservationCode result for today.
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("ReservationCode"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    EXPECT_EQ(fm.Reservations().MakeReservationCode(second),
              ReservationCode(2, second, QDate::currentDate()));
    EXPECT_TRUE(fm.Reservations().MakeReservationCode(second).startsWith(
        QDate::currentDate().toString("yyyy-")));
}

// ---- The free-room search.

class FreeRoomsTest : public ReservationsTest {
protected:
    // A rate of the type priced from Day1 for days days: single first 50 + base, single
    // extension 40 + base, multi 45/35 + base per adult, child 15/10, infant 5/2.
    QString AddRate(const QString& typeID, const QString& name, int days, double base = 0,
                    const QString& currencyID = QString()) {
        TRoomRate rate;
        rate.RoomTypeID = typeID;
        rate.Name = name;
        rate.CurrencyID = currencyID;
        EXPECT_TRUE(fm.Rates().SaveRoomRate(rate));
        TRatePrices prices;
        prices.SingleFirstRate = TMoney::FromDouble(50 + base);
        prices.SingleExtensionRate = TMoney::FromDouble(40 + base);
        prices.MultiFirstRate = TMoney::FromDouble(45 + base);
        prices.MultiExtensionRate = TMoney::FromDouble(35 + base);
        prices.ChildFirstRate = TMoney::FromDouble(15);
        prices.ChildExtensionRate = TMoney::FromDouble(10);
        prices.InfantFirstRate = TMoney::FromDouble(5);
        prices.InfantExtensionRate = TMoney::FromDouble(2);
        // Prices every one of the days nights starting on Day1, with all seven entries of the list
        // set.
        EXPECT_TRUE(fm.Rates().WriteRatePlan(rate.ID, currencyID, Day1, Day1.addDays(days - 1),
                                             {1, 1, 1, 1, 1, 1, 1}, prices));
        return rate.ID;
    }
    // "room/rate: price price ..." per offer.
    QStringList Offers(int adults, const QDate& checkIn, int nights, int children = 0,
                       int infants = 0, const QString& reservationID = QString(),
                       const QString& currencyID = QString()) {
        // The stay runs from checkIn to checkIn plus nights, and the reservation ID lets a booking
        // ignore its own nights.
        TRoomSelectList list;
        EXPECT_TRUE(fm.Reservations().SearchFreeRooms(list, adults, checkIn,
                                                      checkIn.addDays(nights), children, infants,
                                                      reservationID, currencyID));
        QStringList offers;
        for (const auto& offer : list) {
            QStringList prices;
            // One price per night in order, so the text shows the first-night price followed by
            // the extension prices.
            for (TMoney rate : offer->Rates) {
                prices << rate.ToText();
            }
            offers << offer->Room + u'/' + offer->RoomRate + QStringLiteral(": ") +
                          prices.join(u' ');
        }
        return offers;
    }
};

TEST_F(FreeRoomsTest, OffersEveryFreeRoomOncePerFullyPricedRate) {
    // Created in this order so that the text order of the IDs decides which rate comes first.
    QString first = AddRate(doubleType, QStringLiteral("Flex"), 10);
    QString second = AddRate(doubleType, QStringLiteral("Saver"), 10, -10);
    // The test reads which rate's ID sorts first rather than assuming it, because rates of one
    // room appear in that order.
    const bool flexFirst = first < second;
    AddRate(singleType, QStringLiteral("Solo"), 10);
    // Priced on every night but the last of a three-night stay.
    AddRate(doubleType, QStringLiteral("Short"), 2);
    AddRate(doubleType, QStringLiteral("Euro"), 10, 0, QStringLiteral("{EUR}"));

    // Two adults pay twice the multi rate: Flex is 45 × 2 = 90 on the first night and 35 × 2 = 70
    // after, and Saver is 10 less per adult each night. Short and Euro are not offered, and the
    // single room holds one adult.
    const QString flex101 = QStringLiteral("101/Flex: 90.00 70.00 70.00");
    const QString saver101 = QStringLiteral("101/Saver: 70.00 50.00 50.00");
    const QString flex102 = QStringLiteral("102/Flex: 90.00 70.00 70.00");
    const QString saver102 = QStringLiteral("102/Saver: 70.00 50.00 50.00");
    const QStringList both = flexFirst ? QStringList{flex101, saver101, flex102, saver102}
                                       : QStringList{saver101, flex101, saver102, flex102};
    // Two adults: rooms in name order, each with both rates; the single room is too small.
    EXPECT_EQ(Offers(2, Day1, 3), both);
    // One adult and two children on later nights: single extension + 2 x child extension; the
    // double type holds one child only.
    EXPECT_TRUE(Offers(1, Day1, 3, 2).isEmpty());
    // One adult on a stay starting a day late pays the single first rate on the stay's first
    // night, 50, then 40, so "first" counts from the stay and not from the plan.
    EXPECT_EQ(Offers(1, Day1.addDays(1), 2).first(),
              flexFirst ? QStringLiteral("101/Flex: 50.00 40.00")
                        : QStringLiteral("101/Saver: 40.00 30.00"));
    EXPECT_EQ(Offers(1, Day1.addDays(1), 2).last(), QStringLiteral("201/Solo: 50.00 40.00"));
    // No adult: only the child's price counts.
    EXPECT_EQ(Offers(0, Day1.addDays(1), 2, 1).first(),
              flexFirst ? QStringLiteral("101/Flex: 15.00 10.00")
                        : QStringLiteral("101/Saver: 15.00 10.00"));
    // Zero nights, nights beyond the plans, another currency.
    EXPECT_TRUE(Offers(2, Day1, 0).isEmpty());
    // The night Day1 + 10 lies outside the ten priced days, so no rate covers the whole stay.
    EXPECT_TRUE(Offers(2, Day1.addDays(8), 3).isEmpty());
    // Only the Euro rate is priced in that currency: two adults at 45 each make 90.00.
    EXPECT_EQ(Offers(2, Day1, 1, 0, 0, {}, QStringLiteral("{EUR}")),
              (QStringList{"101/Euro: 90.00", "102/Euro: 90.00"}));
}

TEST_F(FreeRoomsTest, TakenNightsBlockTheirRoomExceptForTheReservationItself) {
    AddRate(doubleType, QStringLiteral("Flex"), 10);
    // Holds room 101 for the nights Day1 + 2 and Day1 + 3.
    TReservation reservation = Booking(room101, Day1.addDays(2), 2);
    ASSERT_TRUE(Save(reservation).IsSaved());
    auto rooms = [&](const QDate& checkIn, int nights, const QString& own = QString()) {
        QStringList names;
        for (const QString& offer : Offers(2, checkIn, nights, 0, 0, own)) {
            names << offer.section(u'/', 0, 0);
        }
        return names;
    };
    // The two-night search ends as the booking starts, and the three- and five-night searches run
    // into its nights. A search passing the booking's own ID ignores its nights.
    EXPECT_EQ(rooms(Day1, 2), (QStringList{"101", "102"}));  // leaves the day it arrives
    EXPECT_EQ(rooms(Day1, 3), (QStringList{"102"}));
    EXPECT_EQ(rooms(Day1.addDays(3), 3), (QStringList{"102"}));
    EXPECT_EQ(rooms(Day1.addDays(4), 2), (QStringList{"101", "102"}));
    EXPECT_EQ(rooms(Day1, 5, reservation.ID), (QStringList{"101", "102"}));

    // A room moved to another type still holds the nights sold under its old one.
    TRoomType bigger;
    // The new type holds 4 adults and 2 children, so only it can take a party of 3.
    bigger.Name = QStringLiteral("Family");
    bigger.AdultNum = 4;
    bigger.ChildNum = 2;
    QString rack;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(bigger, rack));
    ASSERT_TRUE(fm.Rates().DeleteRoomRate(rack));
    AddRate(bigger.ID, QStringLiteral("Family"), 10);
    // Moves room 101 to the new type directly in the table.
    db.Scalar(QStringLiteral("Update Room Set RoomTypeID = ? Where ID = ?"), {bigger.ID, room101});
    // The night sold under the old type still blocks room 101, and the double room cannot hold
    // three adults.
    EXPECT_TRUE(Offers(3, Day1.addDays(2), 1).isEmpty());
    // Three adults at 45 and 35 each give 135.00 then 105.00.
    EXPECT_EQ(Offers(3, Day1, 2), (QStringList{"101/Family: 135.00 105.00"}));

    // Cancelling gives the nights back.
    reservation.Status = ReservationStatus::Cancel;
    ASSERT_TRUE(Save(reservation).IsSaved());
    // After the cancel the moved room is offered again for that night.
    EXPECT_EQ(Offers(3, Day1.addDays(2), 1).size(), 1);
}

}  // namespace
