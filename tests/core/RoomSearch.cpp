/*
 * Tests the room search grid and the helpers around it. LoadRoomSearchList builds one row per
 * room, ordered by name, with one cell per night from the start date to the end date inclusive;
 * each cell carries the live stay on that night. RoomSearchShows decides whether a filter keeps a
 * built row. LoadReservationByRoomNight opens the stay a cell shows. RoomSearchActions turns the
 * selected row and cell into the set of enabled actions. The fixture books through TSmallHotel in
 * its constructor, so every test starts from the same four stays.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <array>

#include "SmallHotel.h"
#include "common/Values.h"
#include "reservations/RoomSearch.h"

namespace {

// Every date in the file is an offset of this night, so cases read as D0 plus a number of days.
const QDate D0(2026, 6, 1);

// Rooms A1, B2 and C3 (stored out of name order): Ana in A1 for three nights from D0, then Bob
// for one; Carla (checked in) in B2 on D1; a cancelled stay of Dan in C3.
class RoomSearchTest : public ::testing::Test {
protected:
    // Ana's three nights are D0, D0+1 and D0+2, and Bob arrives on D0+3, the day she leaves. That
    // keeps A1 taken from D0 through D0+3 with no gap and no overlap.
    RoomSearchTest() {
        ana = hotel.Book(QStringLiteral("A1"), D0, 3, QStringLiteral("Ana Ruiz"));
        bob = hotel.Book(QStringLiteral("A1"), D0.addDays(3), 1, QStringLiteral("Bob Stone"),
                         ReservationStatus::Confirmed);
        carla = hotel.Book(QStringLiteral("B2"), D0.addDays(1), 1, QStringLiteral("Carla Núñez"),
                           ReservationStatus::CheckIn);
        // Dan's stay ID is not kept because it should never show up; the cases only check that its
        // nights read as free.
        hotel.Book(QStringLiteral("C3"), D0, 2, QStringLiteral("Dan Gone"),
                   ReservationStatus::Cancel);
    }

    // Each row as "room: guest|guest|..." with free nights empty.
    QStringList Grid(const QString& guest, const QDate& from, const QDate& to) {
        TRoomSearchList list;
        // No expected row list holds a nameless row, so loading must replace whatever the list
        // already held.
        list.Add({});  // a build starts from an empty list
        EXPECT_TRUE(fm.Reservations().LoadRoomSearchList(list, guest, from, to));
        QStringList rows;
        for (const auto& room : list) {
            QStringList guests;
            for (const TSearchCell& cell : room->Cells) {
                guests << cell.GuestName;
            }
            // The count is inclusive: D0 to D0+1 gives daysTo 1, plus 1, so 2 cells. A reversed
            // period yields no rows, so this check never runs for it.
            EXPECT_EQ(room->Cells.size(), static_cast<std::size_t>(from.daysTo(to) + 1));
            // Free cells have an empty GuestName. "B2: |Carla Núñez" therefore reads as B2 free on
            // D0 and taken on D1.
            rows << room->Name + QStringLiteral(": ") + guests.join(u'|');
        }
        return rows;
    }

    // The rooms are passed as C3, A1, B2, while every expected grid lists A1, B2, C3, so the load
    // sorts rows by name. hotel must stay declared before fm, because members are built in
    // declaration order and fm refers into it.
    TSmallHotel hotel{{QStringLiteral("C3"), QStringLiteral("A1"), QStringLiteral("B2")}};
    TFrameManager& fm = hotel.fm;
    QString ana, bob, carla;
};

TEST_F(RoomSearchTest, GridForPeriodsAndGuestFilters) {
    struct TCase {
        const char* name;
        QString guest;
        QDate from;
        QDate to;
        QStringList rows;
    };
    const QDate d1 = D0.addDays(1);
    // The guest filter picks rooms that have a matching live stay inside the period, then shows
    // every night of that room. For "bob" over D0..D0+4 this gives Ana's three nights, Bob's D0+3
    // and a free D0+4. Matching ignores case and accents, so "NUNEZ" finds "Núñez".
    const std::vector<TCase> cases = {
        {"one day", {}, d1, d1, {"A1: Ana Ruiz", "B2: Carla Núñez", "C3: "}},
        {"cancelled nights absent",
         {},
         D0,
         d1,
         {"A1: Ana Ruiz|Ana Ruiz", "B2: |Carla Núñez", "C3: |"}},
        {"reversed", {}, d1, D0, {}},
        {"filter matching nobody", QStringLiteral("Zoe"), D0, D0.addDays(5), {}},
        {"filter shows the other guests of the room",
         QStringLiteral("bob"),
         D0,
         D0.addDays(4),
         {"A1: Ana Ruiz|Ana Ruiz|Ana Ruiz|Bob Stone|"}},
        {"filter ignores case and accents", QStringLiteral("NUNEZ"), D0, d1, {"B2: |Carla Núñez"}},
        {"guest staying outside the period", QStringLiteral("Bob"), D0, D0.addDays(2), {}},
        {"cancelled guest matches nothing", QStringLiteral("Dan"), D0, d1, {}},
    };
    for (const TCase& c : cases) {
        // Streaming the case name makes a failing row comparison say which case broke.
        EXPECT_EQ(Grid(c.guest, c.from, c.to), c.rows) << c.name;
    }
}

TEST_F(RoomSearchTest, CellsCarryTheStayAndRoomsTheirState) {
    ASSERT_TRUE(fm.Rooms().SetRoomStatus(hotel.RoomID(QStringLiteral("B2")), rsDirty));
    // The balance is written straight into the table, so the cell's Balance must come from the
    // stored column. 123.45 is 12345 cents.
    hotel.db.Scalar(QStringLiteral("Update Reservation Set Balance = 123.45 Where ID = ?"), {ana});
    TRoomSearchList list;
    // D0+2..D0+3 covers Ana's last night and Bob's only night, so A1's two cells hold different
    // stays.
    ASSERT_TRUE(fm.Reservations().LoadRoomSearchList(list, {}, D0.addDays(2), D0.addDays(3)));
    ASSERT_EQ(list.Count(), 3);
    // By name order, Items(0) is A1 and Items(1) is B2. Carla's night D0+1 lies before this
    // period, so B2's first cell is free.
    const TRoomSearch& a1 = list.Items(0);
    EXPECT_EQ(a1.Status, rsClean);
    EXPECT_EQ(list.Items(1).Status, rsDirty);
    EXPECT_EQ(a1.Cells[0].ReservationID, ana);
    // Ana was booked without a status, and the cell reports New.
    EXPECT_EQ(a1.Cells[0].ReservationStatus, ReservationStatus::New);
    // The cell carries the whole stay: check-in D0 even though the period starts on D0+2.
    EXPECT_EQ(a1.Cells[0].CheckInDate, D0);
    EXPECT_EQ(a1.Cells[1].ReservationID, bob);
    EXPECT_EQ(a1.Cells[1].ReservationStatus, ReservationStatus::Confirmed);
    EXPECT_TRUE(list.Items(1).Cells[0].IsFree());
    // The stay's departure and balance come with its nights, for the grid's tooltip.
    EXPECT_EQ(a1.Cells[0].CheckOutDate, D0.addDays(3));
    EXPECT_EQ(a1.Cells[0].Balance, TMoney::FromCents(12345));
    EXPECT_EQ(a1.RoomTypeID, hotel.TypeID);
}

// Digit runs compare by value and letters ignore case: 99 < 101 < 1001, and a2 < A10 because 2 <
// 10. "a02" and "a2" have the same value, and the expected order puts "a02" first. Names starting
// with digits come before names starting with letters.
TEST(RoomSearchOrder, NumbersInRoomNamesCountByValue) {
    TSmallHotel hotel{{QStringLiteral("1001"), QStringLiteral("B1"), QStringLiteral("101"),
                       QStringLiteral("A10"), QStringLiteral("a2"), QStringLiteral("99"),
                       QStringLiteral("a02")}};
    TRoomSearchList list;
    ASSERT_TRUE(hotel.fm.Reservations().LoadRoomSearchList(list, {}, D0, D0));
    QStringList names;
    for (const auto& room : list) {
        names << room->Name;
    }
    EXPECT_EQ(names, QStringList({"99", "101", "1001", "a02", "a2", "A10", "B1"}));
}

// RoomSearchShows works on a built row alone, with D0 as the night of Cells[0]. With four cells,
// D1 is the only taken night.
TEST(RoomSearchFilter, RoomTypePartySizeAndFreeNights) {
    // Nights D0..D3; the room is taken on D1 only.
    TRoomSearch room;
    room.RoomTypeID = QStringLiteral("{DOUBLE}");
    room.AdultNum = 2;
    room.Cells.resize(4);
    room.Cells[1].ReservationID = QStringLiteral("{R}");
    auto filter = [](const char* type, int adults, bool freeOnly, const QDate& from = {},
                     const QDate& to = {}) {
        TRoomSearchFilter made;
        made.RoomTypeID = QString::fromLatin1(type);
        made.Adults = adults;
        made.FreeOnly = freeOnly;
        made.FreeFrom = from;
        made.FreeTo = to;
        return made;
    };
    struct TCase {
        const char* name;
        TRoomSearchFilter filter;
        bool shown;
    };
    // Adults 0 skips the party check. FreeOnly without dates tests every cell, so the taken D1
    // hides the room. A selection is tested only on the cells it covers: D0+3..D0+9 reaches past
    // the four cells yet is shown, because only D0+3 lies inside the row and it is free.
    const std::vector<TCase> cases = {
        {"no filter", filter("", 0, false), true},
        {"its type", filter("{DOUBLE}", 0, false), true},
        {"other type", filter("{SINGLE}", 0, false), false},
        {"party it holds", filter("", 2, false), true},
        {"party too large", filter("", 3, false), false},
        {"free over the period", filter("", 0, true), false},
        {"free on the selected nights", filter("", 0, true, D0.addDays(2), D0.addDays(3)), true},
        {"selection over the taken night", filter("", 0, true, D0, D0.addDays(2)), false},
        {"selection past the period", filter("", 0, true, D0.addDays(3), D0.addDays(9)), true},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(RoomSearchShows(room, c.filter, D0), c.shown) << c.name;
    }
}

TEST_F(RoomSearchTest, ReservationOfARoomNightCarriesItsCurrencyAndRoomState) {
    // Housekeeping is turned on before A1 is marked dirty, and the record's RoomState then comes
    // back as rsDirty.
    hotel.SetHousekeeping(1);
    ASSERT_TRUE(fm.Rooms().SetRoomStatus(hotel.RoomID(QStringLiteral("A1")), rsDirty));
    TReservation reservation;
    ASSERT_TRUE(fm.Reservations().LoadReservationByRoomNight(
        reservation, hotel.RoomID(QStringLiteral("A1")), D0));
    EXPECT_EQ(reservation.ID, ana);
    EXPECT_EQ(reservation.GuestName, QStringLiteral("Ana Ruiz"));
    // Requiring a non-empty symbol first keeps the next equality from passing on two empty
    // strings.
    EXPECT_FALSE(fm.Settings().CurrencySymbol().isEmpty());
    EXPECT_EQ(reservation.CurrencyMark, fm.Settings().CurrencySymbol());
    EXPECT_EQ(reservation.RoomState, rsDirty);

    // A free night and a cancelled one leave the record as it was.
    TReservation untouched;
    untouched.Code = QStringLiteral("kept");
    // B2 is free on D0 and C3's only stay there is cancelled. Both calls still return true, so
    // callers must test the record's ID, not the return value.
    ASSERT_TRUE(fm.Reservations().LoadReservationByRoomNight(
        untouched, hotel.RoomID(QStringLiteral("B2")), D0));
    ASSERT_TRUE(fm.Reservations().LoadReservationByRoomNight(
        untouched, hotel.RoomID(QStringLiteral("C3")), D0));
    EXPECT_TRUE(untouched.ID.isEmpty());
    EXPECT_EQ(untouched.Code, QStringLiteral("kept"));
}

// A file from before the rule against double booking may hold two live stays on a night.
TEST_F(RoomSearchTest, TwoLiveStaysOnANightShowTheFirstAndAreReportedOnce) {
    SKIP_ON_SERVER();
    const QString a1 = hotel.RoomID(QStringLiteral("A1"));
    // An older booking of Eva on Ana's second night: the earlier arrival is the one shown.
    hotel.AddOldDoubleBooking(QStringLiteral("A1"), QStringLiteral("{EVA}"),
                              QStringLiteral("Eva Old"), D0.addDays(-1), D0.addDays(1));
    TRoomSearchList list;
    std::vector<TNightClash> clashes;
    // The clash vector is optional. Passing it collects one entry per room-night that holds more
    // than one live stay.
    ASSERT_TRUE(fm.Reservations().LoadRoomSearchList(list, {}, D0, D0.addDays(2), &clashes));
    const TRoomSearch& row = list.Items(0);
    EXPECT_EQ(row.Cells[0].ReservationID, ana);
    EXPECT_EQ(row.Cells[1].GuestName, QStringLiteral("Eva Old"));
    EXPECT_EQ(row.Cells[2].ReservationID, ana);
    ASSERT_EQ(clashes.size(), 1u);
    // The expected entry lists the room ID, the room name, the night, then the stay shown ({EVA})
    // and the one not shown (Ana's).
    EXPECT_EQ(clashes[0],
              (TNightClash{a1, QStringLiteral("A1"), D0.addDays(1), QStringLiteral("{EVA}"), ana}));

    // Editing that night opens the stay the cell shows (here a reservation row that is missing,
    // so nothing is loaded rather than Ana's).
    TReservation reservation;
    // The shown stay {EVA} has no reservation row, so the call succeeds with ID left empty instead
    // of falling back to Ana.
    ASSERT_TRUE(fm.Reservations().LoadReservationByRoomNight(reservation, a1, D0.addDays(1)));
    EXPECT_TRUE(reservation.ID.isEmpty());
}

// The status codes follow the case names: 0 unsaved code, 1 new, 2 modified, 3 in the house, 4
// left, 7 confirmed. Room status 1 is dirty and 0 is clean. Check-in is enabled for 1, 2 and 7
// only when the room is clean or housekeeping is off. With the check-in-date rule on, the arrival
// must also be today. Check-out is enabled for 3 only.
TEST(RoomSearchActions, StateTable) {
    const QDate today(2026, 6, 3);
    struct TCase {
        const char* name;
        QSet<QString> missingRights;
        bool row;
        bool onDayColumn;
        bool booked;
        int status;
        int roomStatus;
        bool housekeeping;
        bool checkInRule;
        QDate checkIn;
        // edit, print, check in, check out, edit room, clean, dirty
        std::array<bool, 7> expected;
    };
    // Removing a right turns off only the actions tied to it. Without RoomEditAction, Edit room
    // goes off too, which is why noPrint also drops it.
    const QSet<QString> noEdit{QStringLiteral("ReservationEditAction")};
    const QSet<QString> noPrint{QStringLiteral("PrintInvoiceAction"),
                                QStringLiteral("RoomEditAction")};
    // Yesterday stands for any arrival that is not today. Under the check-in-date rule it blocks
    // check-in, as the "rule, other day" case shows.
    const QDate other = today.addDays(-1);
    const std::vector<TCase> cases = {
        {"new stay", {}, true, true, true, 1, 0, true, false, other, {1, 1, 1, 0, 1, 0, 1}},
        {"unsaved code", {}, true, true, true, 0, 0, true, false, other, {1, 1, 0, 0, 1, 0, 1}},
        {"confirmed", {}, true, true, true, 7, 0, true, false, other, {1, 1, 1, 0, 1, 0, 1}},
        {"modified", {}, true, true, true, 2, 0, true, false, other, {1, 1, 1, 0, 1, 0, 1}},
        {"in the house", {}, true, true, true, 3, 0, true, false, other, {1, 1, 0, 1, 1, 0, 1}},
        {"left", {}, true, true, true, 4, 1, true, false, other, {1, 1, 0, 0, 1, 1, 0}},
        {"dirty room", {}, true, true, true, 1, 1, true, false, other, {1, 1, 0, 0, 1, 1, 0}},
        // Housekeeping (hk) off: a dirty flag kept from days with it on holds nobody back.
        {"no hk", {}, true, true, true, 1, 1, false, false, other, {1, 1, 1, 0, 1, 1, 0}},
        {"rule, other day", {}, true, true, true, 1, 0, true, true, other, {1, 1, 0, 0, 1, 0, 1}},
        {"rule, that day", {}, true, true, true, 7, 0, true, true, today, {1, 1, 1, 0, 1, 0, 1}},
        {"no edit", noEdit, true, true, true, 3, 0, true, false, other, {0, 1, 0, 0, 1, 0, 1}},
        {"no print", noPrint, true, true, true, 1, 0, true, false, other, {1, 0, 1, 0, 0, 0, 1}},
        {"free night", {}, true, true, false, 0, 0, true, false, other, {0, 0, 0, 0, 1, 0, 1}},
        {"room column", {}, true, false, true, 1, 0, true, false, other, {0, 0, 0, 0, 1, 0, 1}},
        {"no row", {}, false, true, true, 1, 0, true, false, other, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        TRoomSearch row;
        row.Status = c.roomStatus;
        TSearchCell cell;
        if (c.booked) {
            cell.ReservationID = QStringLiteral("{R}");
            cell.GuestName = QStringLiteral("Guest");
            cell.ReservationStatus = c.status;
            cell.CheckInDate = c.checkIn;
        }
        TRoomSearchActionInput input;
        // The lambda reads the current case through a reference, so it is used only within this
        // loop pass.
        input.HasRight = [&c](const QString& action) { return !c.missingRights.contains(action); };
        // A null Row turns every listed action off. A null Cell is the room-name column, where
        // only room actions remain.
        input.Row = c.row ? &row : nullptr;
        input.Cell = c.onDayColumn ? &cell : nullptr;
        input.Housekeeping = c.housekeeping;
        input.CheckInAtCheckInDate = c.checkInRule;
        input.Today = today;
        const TRoomSearchActionState state = RoomSearchActions(input);
        const std::array<bool, 7> actual = {
            state.EditReservation, state.PrintInvoice, state.CheckIn, state.CheckOut,
            state.EditRoom,        state.SetClean,     state.SetDirty};
        EXPECT_EQ(actual, c.expected) << c.name;
        // PrintReceipt needs a row, a day column and a booked cell, and no right shown here
        // affects it.
        EXPECT_EQ(state.PrintReceipt, c.row && c.onDayColumn && c.booked) << c.name;
        EXPECT_TRUE(state.NewReservation) << c.name;
        EXPECT_EQ(state.RoomStatusVisible, c.housekeeping) << c.name;
    }
    TRoomSearchActionInput noRights;
    // A default input has no HasRight, so even New reservation stays off.
    EXPECT_FALSE(RoomSearchActions(noRights).NewReservation);
}

}  // namespace
