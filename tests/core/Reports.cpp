/*
 * Tests the hotel report queries against a small hand-built database, checking each report's rows,
 * their order and how deleted, cancelled and no-show records are handled. The ReportsTest fixture
 * logs in as administrator and inserts rooms, guests, reservations, room nights, service-type
 * lookups, services and service lines through prepared statements. Several helpers read names back
 * and copy them into denormalised columns, so rooms and guests must exist before reservations, and
 * service types before services and lines. Each test loads a report into the shared TReportList
 * through the frame manager and compares its numbered rows with expected strings via Values. Other
 * tests drop indexes or a table, or rewind the schema version, to check that rows stay the same,
 * that failures clear the list and are counted, that opening an old file restores the indexes, and
 * how the key-figure formulas round and guard zero counts.
 */
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

#include "TestDatabase.h"
#include "common/Values.h"
#include "data/Schema.h"
#include "reports/Report.h"
#include "reservations/Reservation.h"
#include "settings/Lookup.h"

namespace {

using Rows = std::vector<QStringList>;

// Builds a day of May in the fixture's year, so the cases can name nights by day number alone.
QDate May(int day) {
    return QDate(2026, 5, day);
}

// Flattens a loaded report into its value lists for comparison, checking that the No column runs
// 1, 2, 3 in list order, so a misnumbered or leftover row fails the test. An empty list gives an
// empty Rows.
Rows Values(const TReportList& list) {
    Rows rows;
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.Items(i).No, i + 1);
        rows.push_back(list.Items(i).Values);
    }
    return rows;
}

// A small hotel whose report rows are worked out by hand below.
//
// Rooms: "101" and "102" of type "Double Room", "201" of type "Single", and "999" (Single), a
// deleted room. Guests: Ana (Spain), Ben (France), Cleo (Spain).
//
//  res  guest room status    booked               stay (check in - out)  nights (rate)
//  R1   Ana   101  CheckIn   2026-04-01 09:00:00  05-10 - 05-13          10, 11, 12 (100.00)
//  R2   Ben   201  CheckOut  2026-04-01 18:30:00  05-12 - 05-14          12 (150.00), 13 (210.00)
//  R3   Cleo  102  New       2026-04-15 10:00:00  05-14 - 05-14          none
//  R4   Ana   102  Cancel    2026-05-02 08:00:00  05-13 - 05-15          13, 14 (40.00, deleted)
//  R5   Ben   101  NoShow    2026-05-02 09:00:00  05-13 - 05-14          13 (70.00, deleted)
//  R6   Cleo  102  Modify    2026-04-01 12:00:00  05-11 - 05-12          11 (deleted: R6 is
//  deleted) R7   Cleo  999  CheckOut  2026-03-31 23:59:59  05-11 - 05-12          11 (60.00)
//
// Totals (room, service, tax, total, paid, balance): R1 300, 20, 32, 352, 100, 252; R2 360, 40,
// 0, 400, 400, 0; R3 0, 50, 0, 50, 0, 50; R4 80, 0, 0, 80, 0, 80; R5 70, 0, 0, 70, 0, 70; R6 999
// everywhere; R7 60, 0, 0, 60, 60, 0.
//
// Service lines (time, reservation, service, quantity, subtotal): 05-11 08:00 R1 Breakfast 2
// 20.00; 05-12 10:00 R1 Laundry 3 15.00; 05-12 20:00 R2 Dinner 1 35.00; 05-13 08:00 R2 Breakfast
// 1 10.00; 05-13 11:00 R4 Spa 1 50.00; 05-12 21:00 R2 Dinner 5 100.00 (deleted line); 05-20
// 20:00 R2 Dinner 1 35.00. Breakfast and Dinner are "Food", Laundry "Cleaning", Spa of a
// service type that was deleted.
class ReportsTest : public ::testing::Test {
protected:
    // Inserts the fixture in dependency order: rooms and guests come first because Reservation
    // copies their names, then service-type lookups, then services, then lines, for the same
    // reason. A trailing 1 on a call marks that row deleted.
    ReportsTest() {
        db.LoginAdmin();
        Room(QStringLiteral("R101"), QStringLiteral("101"), QStringLiteral("Double Room"), 0);
        Room(QStringLiteral("R102"), QStringLiteral("102"), QStringLiteral("Double Room"), 0);
        Room(QStringLiteral("R201"), QStringLiteral("201"), QStringLiteral("Single"), 0);
        // Room 999 is deleted, so occupancy and key figures leave it out of the available rooms,
        // while the room report still lists the night R7 sold in it.
        Room(QStringLiteral("R999"), QStringLiteral("999"), QStringLiteral("Single"), 1);
        Guest(QStringLiteral("GA"), QStringLiteral("Ana Ruiz"), QStringLiteral("VIP"),
              QStringLiteral("ana@mail.test"), QStringLiteral("Spain"));
        Guest(QStringLiteral("GB"), QStringLiteral("Ben Okafor"), QStringLiteral("Regular"),
              QStringLiteral("ben@mail.test"), QStringLiteral("France"));
        Guest(QStringLiteral("GC"), QStringLiteral("Cleo Marin"), QString(),
              QStringLiteral("cleo@mail.test"), QStringLiteral("Spain"));

        Reservation({QStringLiteral("R1"),
                     ReservationStatus::CheckIn,
                     QStringLiteral("GA"),
                     QStringLiteral("R101"),
                     QStringLiteral("2026-04-01 09:00:00"),
                     May(10),
                     May(13),
                     {300, 20, 32, 352, 100, 252}});
        Nights(QStringLiteral("R1"), QStringLiteral("R101"),
               {{May(10), 100}, {May(11), 100}, {May(12), 100}});
        Reservation({QStringLiteral("R2"),
                     ReservationStatus::CheckOut,
                     QStringLiteral("GB"),
                     QStringLiteral("R201"),
                     QStringLiteral("2026-04-01 18:30:00"),
                     May(12),
                     May(14),
                     {360, 40, 0, 400, 400, 0}});
        // R2's two nights carry different rates, 150.00 and 210.00, so a single-day room report
        // shows the rate of that night only.
        Nights(QStringLiteral("R2"), QStringLiteral("R201"), {{May(12), 150}, {May(13), 210}});
        Reservation({QStringLiteral("R3"),
                     ReservationStatus::New,
                     QStringLiteral("GC"),
                     QStringLiteral("R102"),
                     QStringLiteral("2026-04-15 10:00:00"),
                     May(14),
                     May(14),
                     {0, 50, 0, 50, 0, 50}});
        Reservation({QStringLiteral("R4"),
                     ReservationStatus::Cancel,
                     QStringLiteral("GA"),
                     QStringLiteral("R102"),
                     QStringLiteral("2026-05-02 08:00:00"),
                     May(13),
                     May(15),
                     {80, 0, 0, 80, 0, 80}});
        // Only the nights of the cancelled R4 and the no-show R5 are deleted; the reservations
        // stay live, so reports that select by booking time still take them in.
        Nights(QStringLiteral("R4"), QStringLiteral("R102"), {{May(13), 40}, {May(14), 40}}, 1);
        Reservation({QStringLiteral("R5"),
                     ReservationStatus::NoShow,
                     QStringLiteral("GB"),
                     QStringLiteral("R101"),
                     QStringLiteral("2026-05-02 09:00:00"),
                     May(13),
                     May(14),
                     {70, 0, 0, 70, 0, 70}});
        Nights(QStringLiteral("R5"), QStringLiteral("R101"), {{May(13), 70}}, 1);
        // R6 and its night are both deleted; its 999 amounts would stand out in any count or total
        // that took it in.
        Reservation({QStringLiteral("R6"),
                     ReservationStatus::Modify,
                     QStringLiteral("GC"),
                     QStringLiteral("R102"),
                     QStringLiteral("2026-04-01 12:00:00"),
                     May(11),
                     May(12),
                     {999, 999, 999, 999, 999, 999}},
                    1);
        Nights(QStringLiteral("R6"), QStringLiteral("R102"), {{May(11), 999}}, 1);
        // R7 is booked one second before April begins, which lets the booking-time cases test both
        // edges of a period.
        Reservation({QStringLiteral("R7"),
                     ReservationStatus::CheckOut,
                     QStringLiteral("GC"),
                     QStringLiteral("R999"),
                     QStringLiteral("2026-03-31 23:59:59"),
                     May(11),
                     May(12),
                     {60, 0, 0, 60, 60, 0}});
        Nights(QStringLiteral("R7"), QStringLiteral("R999"), {{May(11), 60}});

        Lookup(QStringLiteral("TF"), QStringLiteral("Food"), 0);
        Lookup(QStringLiteral("TC"), QStringLiteral("Cleaning"), 0);
        // The Wellness type is created deleted, so the service-type report shows Spa's revenue
        // under an empty name.
        Lookup(QStringLiteral("TX"), QStringLiteral("Wellness"), 1);
        Service(QStringLiteral("SB"), QStringLiteral("Breakfast"), QStringLiteral("TF"));
        Service(QStringLiteral("SD"), QStringLiteral("Dinner"), QStringLiteral("TF"));
        Service(QStringLiteral("SL"), QStringLiteral("Laundry"), QStringLiteral("TC"));
        Service(QStringLiteral("SS"), QStringLiteral("Spa"), QStringLiteral("TX"));
        Line(QStringLiteral("R1"), QStringLiteral("2026-05-11 08:00:00"), QStringLiteral("SB"), 2,
             20);
        Line(QStringLiteral("R1"), QStringLiteral("2026-05-12 10:00:00"), QStringLiteral("SL"), 3,
             15);
        Line(QStringLiteral("R2"), QStringLiteral("2026-05-12 20:00:00"), QStringLiteral("SD"), 1,
             35);
        Line(QStringLiteral("R2"), QStringLiteral("2026-05-13 08:00:00"), QStringLiteral("SB"), 1,
             10);
        Line(QStringLiteral("R4"), QStringLiteral("2026-05-13 11:00:00"), QStringLiteral("SS"), 1,
             50);
        // This line is deleted; if it counted, Dinner would read 6 for 135.00 instead of 1 for
        // 35.00.
        Line(QStringLiteral("R2"), QStringLiteral("2026-05-12 21:00:00"), QStringLiteral("SD"), 5,
             100, 1);
        // This dinner lies outside the 10 to 16 May period most service cases use, but inside the
        // period to 20 May that the index test loads.
        Line(QStringLiteral("R2"), QStringLiteral("2026-05-20 20:00:00"), QStringLiteral("SD"), 1,
             35);
    }

    // Runs one statement on the fixture's connection, passing each value through SqlValue before
    // binding. ASSERT_TRUE inside this void helper returns from the helper only; the fatal failure
    // is still recorded on the test, and the message carries the driver's error text.
    void Exec(const QString& sql, const QVariantList& params) {
        QSqlQuery query(db.DataModule().Database());
        // The server prepares no schema change: a statement without values runs as it is.
        if (params.isEmpty()) {
            ASSERT_TRUE(query.exec(sql)) << qPrintable(query.lastError().text());
            return;
        }
        // Values are bound by position, so the order of params must match the order of the
        // question marks.
        query.prepare(sql);
        for (const QVariant& value : params) {
            query.addBindValue(SqlValue(value));
        }
        ASSERT_TRUE(query.exec()) << qPrintable(query.lastError().text());
    }
    // The name is written as both Name and RoomNo, and the type text as both RoomTypeID and
    // RoomType, which is why the reports show "Double Room" as the room type.
    void Room(const QString& id, const QString& name, const QString& type, int isDelete) {
        Exec(QStringLiteral("Insert Into Room(ID, Name, RoomNo, RoomTypeID, RoomType, IsDelete) "
                            "Values(?, ?, ?, ?, ?, ?)"),
             {id, name, name, type, type, isDelete});
    }
    // Phone1 is built from the ID, which is why the guest report expects "+34 GB"; Phone2 is left
    // empty, giving the empty column before the reservation count.
    void Guest(const QString& id, const QString& name, const QString& type, const QString& email,
               const QString& country) {
        Exec(QStringLiteral("Insert Into Guest(ID, Name, GuestType, Email, Phone1, Phone2, "
                            "Country) Values(?, ?, ?, ?, ?, ?, ?)"),
             {id, name, type, email, QStringLiteral("+34 ") + id, QString(), country});
    }
    // One reservation as the fixture table lays it out; Status holds a ReservationStatus value and
    // Booked is the BuildTime text in "yyyy-MM-dd HH:mm:ss" form.
    struct TStay {
        QString ID;
        int Status;
        QString GuestID;
        QString RoomID;
        QString Booked;
        QDate CheckIn;
        QDate CheckOut;
        std::array<double, 6> Amounts;  // room, service, tax, total, paid, balance
    };
    // Reads the guest name, room name and room type back from rows already inserted and copies
    // them into the reservation, which also uses its ID as its Code. Check-in and check-out dates
    // are written as ISO text.
    void Reservation(const TStay& stay, int isDelete = 0) {
        const QString guest =
            db.Scalar(QStringLiteral("Select Name From Guest Where ID = ?"), {stay.GuestID})
                .toString();
        const QString room =
            db.Scalar(QStringLiteral("Select Name From Room Where ID = ?"), {stay.RoomID})
                .toString();
        const QString type =
            db.Scalar(QStringLiteral("Select RoomType From Room Where ID = ?"), {stay.RoomID})
                .toString();
        Exec(QStringLiteral(
                 "Insert Into Reservation(ID, Code, Status, BuildTime, CheckInDate, CheckOutDate, "
                 "RoomID, Room, RoomTypeID, RoomType, GuestID, GuestName, RoomTotal, "
                 "ServiceTotal, Tax, Total, Paid, Balance, IsDelete) "
                 "Values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {stay.ID, stay.ID, stay.Status, stay.Booked, stay.CheckIn.toString(Qt::ISODate),
              stay.CheckOut.toString(Qt::ISODate), stay.RoomID, room, type, type, stay.GuestID,
              guest, stay.Amounts[0], stay.Amounts[1], stay.Amounts[2], stay.Amounts[3],
              stay.Amounts[4], stay.Amounts[5], isDelete});
    }
    // Writes one RoomOccupation row per night, all with the same isDelete flag. The ID joins the
    // reservation ID and the ISO date, so "R1" and 10 May give "R12026-05-10", one ID per
    // reservation-night.
    void Nights(const QString& reservationID, const QString& roomID,
                const std::vector<std::pair<QDate, double>>& nights, int isDelete = 0) {
        for (const auto& [night, rate] : nights) {
            Exec(QStringLiteral("Insert Into RoomOccupation(ID, RoomID, ReservationID, "
                                "OccupationDate, Rate, IsDelete) Values(?, ?, ?, ?, ?, ?)"),
                 {reservationID + night.toString(Qt::ISODate), roomID, reservationID,
                  night.toString(Qt::ISODate), rate, isDelete});
        }
    }
    // Every lookup is written with the service-type lookup kind, ltServiceType.
    void Lookup(const QString& id, const QString& name, int isDelete) {
        Exec(QStringLiteral("Insert Into Lookup(ID, LookupName, LookupTypeID, IsDelete) "
                            "Values(?, ?, ?, ?)"),
             {id, name, ltServiceType, isDelete});
    }
    // Copies the type's name from Lookup into the service, so the lookup must be inserted first.
    void Service(const QString& id, const QString& name, const QString& typeID) {
        const QString type =
            db.Scalar(QStringLiteral("Select LookupName From Lookup Where ID = ?"), {typeID})
                .toString();
        Exec(QStringLiteral("Insert Into Service(ID, Name, ServiceTypeID, ServiceType) "
                            "Values(?, ?, ?, ?)"),
             {id, name, typeID, type});
    }
    // The line ID joins the reservation ID and the time, and Rate is derived as subtotal over
    // quantity: R1's Breakfast at 20.00 for 2 gives a rate of 10.00. Quantity must not be zero.
    void Line(const QString& reservationID, const QString& time, const QString& serviceID,
              int quantity, double subtotal, int isDelete = 0) {
        const QString name =
            db.Scalar(QStringLiteral("Select Name From Service Where ID = ?"), {serviceID})
                .toString();
        const QString typeID =
            db.Scalar(QStringLiteral("Select ServiceTypeID From Service Where ID = ?"), {serviceID})
                .toString();
        Exec(QStringLiteral("Insert Into ReservationService(ID, ReservationID, ServiceTime, "
                            "ServiceID, ServiceName, ServiceTypeID, Rate, Quantity, Subtotal, "
                            "IsDelete) Values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {reservationID + time, reservationID, time, serviceID, name, typeID,
              subtotal / quantity, quantity, subtotal, isDelete});
    }

    // gtest builds a new fixture for each TEST_F, so every test starts from the same inserted
    // rows.
    TTestDatabase db;
    // Refers to the manager of db; it is declared after db, so db is constructed first.
    TFrameManager& fm = db.Manager();
    // One list is shared by every case. Each load replaces its rows, and Values' numbering check
    // relies on that.
    TReportList list;
};

TEST_F(ReportsTest, OccupancyRatioComparesSoldRoomNightsOfLiveRoomsWithFreeOnes) {
    struct Case {
        const char* filter;
        QDate from, to;
        Rows expected;
    };
    // For the first case, rooms 101, 102 and 201 over 7 days give 21 room nights, 5 of them sold,
    // so occupancy is 5 / 21 = 23.81 percent and vacancy 16 / 21 = 76.19. The filter matches
    // regardless of case and surrounding spaces. When no room matches, as with Suite, both
    // percentages read "0" rather than "0.00", and a period whose start follows its end yields no
    // rows.
    const std::vector<Case> cases = {
        // 3 rooms x 7 days; 101 sold 10-12, 201 sold 12-13; 999 is deleted.
        {"", May(10), May(16), {{"Occupancy", "5", "23.81"}, {"Vacancy", "16", "76.19"}}},
        // 2 rooms x 7 days with 3 sold nights.
        {" double ", May(10), May(16), {{"Occupancy", "3", "21.43"}, {"Vacancy", "11", "78.57"}}},
        {"", May(12), May(12), {{"Occupancy", "2", "66.67"}, {"Vacancy", "1", "33.33"}}},
        // Cancelled and no-show nights of 13 May hold no room.
        {"DOUBLE", May(13), May(13), {{"Occupancy", "0", "0.00"}, {"Vacancy", "2", "100.00"}}},
        {"Suite", May(10), May(16), {{"Occupancy", "0", "0"}, {"Vacancy", "0", "0"}}},
        {"", May(16), May(10), {}},
    };
    // SCOPED_TRACE names the filter in any failure, since all cases share one loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_TRUE(
            fm.Reports().LoadOccupancyRatioReport(list, QString::fromUtf8(c.filter), c.from, c.to));
        EXPECT_EQ(Values(list), c.expected);
    }
    // No case, the reversed period included, may log an error report.
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST_F(ReportsTest, OccupancyRatioCountsARoomHeldTwiceOnOneNightOnce) {
    SKIP_ON_SERVER();
    // A file from before one room-night could be held by one live reservation only.
    Exec(QStringLiteral("Drop Index RoomOccupationLiveNight"), {});
    // Nights for "RX", which has no Reservation row, put a second live night on room 101 on 11 and
    // 12 May; only the dropped index would have stopped them.
    Nights(QStringLiteral("RX"), QStringLiteral("R101"), {{May(11), 80}, {May(12), 80}});

    EXPECT_TRUE(
        fm.Reports().LoadOccupancyRatioReport(list, QStringLiteral("double"), May(10), May(16)));
    // Room 101's doubled nights are counted once, so the double rooms still show 3 of 14.
    EXPECT_EQ(Values(list), (Rows{{"Occupancy", "3", "21.43"}, {"Vacancy", "11", "78.57"}}));
    TKeyFigures figures;
    EXPECT_TRUE(fm.Reports().LoadKeyFigures(figures, QStringLiteral("double"), May(10), May(16)));
    EXPECT_EQ(figures.RoomNightsSold, 3);
    // Revenue adds every night row: R1's 300.00 plus RX's two nights at 80.00 make 460.00.
    EXPECT_EQ(figures.RoomRevenue, TMoney::FromCents(46000));
}

TEST_F(ReportsTest, KeyFiguresOfAPeriod) {
    struct Case {
        const char* filter;
        QDate from, to;
        int available, sold;
        std::int64_t revenue, adr, revpar;
        double occupancy;
    };
    // For the whole hotel, 660.00 over 5 nights gives an ADR of 132.00, and over 21 room nights a
    // RevPAR of 31.428..., stored as 3143 cents. Occupancy is in percent, 500 / 21 = 23.81. Single
    // from 14 May has only room 201 live, so 7 available nights, none sold, and every money figure
    // is zero.
    const std::vector<Case> cases = {
        // 660.00 over 5 nights sold and 21 available.
        {"", May(10), May(16), 21, 5, 66000, 13200, 3143, 500.0 / 21.0},
        {"Double", May(10), May(16), 14, 3, 30000, 10000, 2143, 300.0 / 14.0},
        {"Single", May(14), May(20), 7, 0, 0, 0, 0, 0.0},
        {"Suite", May(10), May(16), 0, 0, 0, 0, 0, 0.0},
        {"", May(16), May(10), 0, 0, 0, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        TKeyFigures figures;
        // Preset so that the zero cases show LoadKeyFigures writes RoomsAvailable even when it
        // comes out zero.
        figures.RoomsAvailable = 99;
        EXPECT_TRUE(
            fm.Reports().LoadKeyFigures(figures, QString::fromUtf8(c.filter), c.from, c.to));
        EXPECT_EQ(figures.RoomsAvailable, c.available);
        EXPECT_EQ(figures.RoomNightsSold, c.sold);
        EXPECT_EQ(figures.RoomRevenue, TMoney::FromCents(c.revenue));
        EXPECT_EQ(figures.ADR(), TMoney::FromCents(c.adr));
        EXPECT_EQ(figures.RevPAR(), TMoney::FromCents(c.revpar));
        EXPECT_DOUBLE_EQ(figures.Occupancy(), c.occupancy);
    }
}

// Day rows list room, type, guest, total, paid, balance and a movement column that is "Check In",
// "Check Out" or empty for a stay-over.
TEST_F(ReportsTest, DailyOccupancyListsTheStaysOfADayWithTheirMovement) {
    struct Case {
        QDate day;
        Rows expected;
    };
    // A stay is listed from its arrival day through its departure day, so R7 leaving on 12 May
    // still appears, marked "Check Out", while R1 is mid-stay that day and its movement is empty.
    // In these cases rows run in room-number order.
    const std::vector<Case> cases = {
        {May(10), {{"101", "Double Room", "Ana Ruiz", "352.00", "100.00", "252.00", "Check In"}}},
        // R6 is deleted; R7's departure day.
        {May(12),
         {{"101", "Double Room", "Ana Ruiz", "352.00", "100.00", "252.00", ""},
          {"201", "Single", "Ben Okafor", "400.00", "400.00", "0.00", "Check In"},
          {"999", "Single", "Cleo Marin", "60.00", "60.00", "0.00", "Check Out"}}},
        // The cancelled R4 and the no-show R5 arrive on 13 May.
        {May(13),
         {{"101", "Double Room", "Ana Ruiz", "352.00", "100.00", "252.00", "Check Out"},
          {"201", "Single", "Ben Okafor", "400.00", "400.00", "0.00", ""}}},
        // R3 arrives and leaves the same day.
        {May(14),
         {{"102", "Double Room", "Cleo Marin", "50.00", "0.00", "50.00", "Check In"},
          {"201", "Single", "Ben Okafor", "400.00", "400.00", "0.00", "Check Out"}}},
        {May(16), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.day.toString(Qt::ISODate)));
        EXPECT_TRUE(fm.Reports().LoadDailyOccupancyReport(list, c.day));
        EXPECT_EQ(Values(list), c.expected);
    }

    // An emptied date field keeps the rows of the last search.
    ASSERT_TRUE(fm.Reports().LoadDailyOccupancyReport(list, May(10)));
    // Each of these three dates is taken as an empty field, so the load still succeeds and the
    // list keeps the single row loaded for 10 May.
    for (const QDate& empty : {QDate(), QDate(1899, 12, 30), QDate(1927, 5, 17)}) {
        EXPECT_TRUE(fm.Reports().LoadDailyOccupancyReport(list, empty));
        EXPECT_EQ(list.Count(), 1);
    }
}

TEST_F(ReportsTest, ReservationReportSelectsTheChosenDateAndLeavesOutCancelled) {
    // Reservation rows hold code, arrival and departure as dd/MM/yyyy, nights, room, type, guest,
    // room total, service total, total, tax and the status number.
    const QStringList r1{"R1",       "10/05/2026", "13/05/2026", "3",      "101",   "Double Room",
                         "Ana Ruiz", "300.00",     "20.00",      "352.00", "32.00", "3"};
    const QStringList r2{"R2",         "12/05/2026", "14/05/2026", "2",      "201",  "Single",
                         "Ben Okafor", "360.00",     "40.00",      "400.00", "0.00", "4"};
    const QStringList r3{"R3",         "14/05/2026", "14/05/2026", "0",     "102",  "Double Room",
                         "Cleo Marin", "0.00",       "50.00",      "50.00", "0.00", "1"};
    const QStringList r5{"R5",         "13/05/2026", "14/05/2026", "1",     "101",  "Double Room",
                         "Ben Okafor", "70.00",      "0.00",       "70.00", "0.00", "6"};
    const QStringList r7{"R7",         "11/05/2026", "12/05/2026", "1",     "999",  "Single",
                         "Cleo Marin", "60.00",      "0.00",       "60.00", "0.00", "4"};
    struct Case {
        int kind;
        bool onlyCheckOut;
        QDate from, to;
        Rows expected;
    };
    // Nights are the days from arrival to departure: 13 - 10 = 3 for R1, and 0 for the same-day
    // R3. Rows follow the chosen date, so booking time puts R1 (09:00) before R2 (18:30) on 1
    // April, and check-in puts R5 (13 May) before R3 (14 May). onlyCheckOut keeps only checked-out
    // reservations such as R2 and R7.
    const std::vector<Case> cases = {
        // Booked in April: R6 is deleted, R7 was booked a second before.
        {ReportDateKind::BookingTime, false, QDate(2026, 4, 1), QDate(2026, 4, 30), {r1, r2, r3}},
        {ReportDateKind::BookingTime, true, QDate(2026, 4, 1), QDate(2026, 4, 30), {r2}},
        // The period's last day is included to its last second.
        {ReportDateKind::BookingTime, false, QDate(2026, 3, 31), QDate(2026, 3, 31), {r7}},
        // R4 also arrives on 13 May, but is cancelled; R5, a no-show, is listed.
        {ReportDateKind::CheckIn, false, May(13), May(14), {r5, r3}},
        {ReportDateKind::CheckOut, false, May(12), May(13), {r7, r1}},
        {ReportDateKind::CheckOut, true, May(12), May(13), {r7}},
        {ReportDateKind::CheckOut, false, May(13), May(12), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(fm.Reports().LoadReservationReport(list, c.kind, c.onlyCheckOut, c.from, c.to));
        EXPECT_EQ(Values(list), c.expected);
    }
}

TEST_F(ReportsTest, RoomReportSumsLiveNightsPerRoomByRevenue) {
    struct Case {
        const char* filter;
        QDate from, to;
        Rows expected;
    };
    // Rows hold room, type, nights sold and revenue, ordered by revenue descending: 201 with
    // 150.00 + 210.00 = 360.00 comes before 101 with 3 x 100.00. The filter " 01" is trimmed and
    // matches 101 and 201 but not 999. From 14 May no live nights remain, since R3 has none and
    // R4's are deleted.
    const std::vector<Case> cases = {
        // The deleted room 999 sold a night; rooms without nights do not appear.
        {"",
         May(10),
         May(16),
         {{"201", "Single", "2", "360.00"},
          {"101", "Double Room", "3", "300.00"},
          {"999", "Single", "1", "60.00"}}},
        {" 01",
         May(10),
         May(16),
         {{"201", "Single", "2", "360.00"}, {"101", "Double Room", "3", "300.00"}}},
        {"",
         May(12),
         May(12),
         {{"201", "Single", "1", "150.00"}, {"101", "Double Room", "1", "100.00"}}},
        {"", May(14), May(16), {}},
        {"", May(16), May(10), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_TRUE(fm.Reports().LoadRoomReport(list, QString::fromUtf8(c.filter), c.from, c.to));
        EXPECT_EQ(Values(list), c.expected);
    }
}

TEST_F(ReportsTest, ServiceReportsSumLiveLinesOfEveryReservation) {
    struct Case {
        const char* filter;
        Rows expected;
    };
    // Spa was charged to the cancelled R4; the deleted line and the one of 20 May do not count.
    const std::vector<Case> services = {
        {"",
         {{"Spa", "Wellness", "1", "50.00"},
          {"Dinner", "Food", "1", "35.00"},
          {"Breakfast", "Food", "3", "30.00"},
          {"Laundry", "Cleaning", "3", "15.00"}}},
        {"DIN", {{"Dinner", "Food", "1", "35.00"}}},
        {" a ",
         {{"Spa", "Wellness", "1", "50.00"},
          {"Breakfast", "Food", "3", "30.00"},
          {"Laundry", "Cleaning", "3", "15.00"}}},
        {"50%", {}},
    };
    for (const Case& c : services) {
        SCOPED_TRACE(c.filter);
        EXPECT_TRUE(
            fm.Reports().LoadServiceReport(list, QString::fromUtf8(c.filter), May(10), May(16)));
        EXPECT_EQ(Values(list), c.expected);
    }
    // A period whose start follows its end succeeds with no rows.
    EXPECT_TRUE(fm.Reports().LoadServiceReport(list, QString(), May(16), May(10)));
    EXPECT_TRUE(list.IsEmpty());

    // Spa's type was deleted from the code table: its revenue keeps its rank without a name.
    EXPECT_TRUE(fm.Reports().LoadServiceTypeReport(list, May(10), May(16)));
    // Food joins Breakfast's 3 and Dinner's 1 for a quantity of 4, and 30.00 + 35.00 = 65.00.
    EXPECT_EQ(Values(list),
              (Rows{{"Food", "4", "65.00"}, {"", "1", "50.00"}, {"Cleaning", "3", "15.00"}}));
    // On 13 May only R4's Spa at 50.00 and R2's one Breakfast at 10.00 fall in.
    EXPECT_TRUE(fm.Reports().LoadServiceTypeReport(list, May(13), May(13)));
    EXPECT_EQ(Values(list), (Rows{{"", "1", "50.00"}, {"Food", "1", "10.00"}}));
    EXPECT_TRUE(fm.Reports().LoadServiceTypeReport(list, May(16), May(10)));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ReportsTest, GuestAndCountryReportsSumReservationsBookedInThePeriod) {
    // April and May: R1 to R5 of every status; R6 is deleted, R7 booked on 31 March.
    EXPECT_TRUE(fm.Reports().LoadGuestReport(list, QDate(2026, 4, 1), QDate(2026, 5, 31)));
    EXPECT_EQ(
        Values(list),
        (Rows{{"Ben Okafor", "Regular", "ben@mail.test", "+34 GB", "", "2", "470.00", "400.00",
               "70.00"},
              {"Ana Ruiz", "VIP", "ana@mail.test", "+34 GA", "", "2", "432.00", "100.00", "332.00"},
              {"Cleo Marin", "", "cleo@mail.test", "+34 GC", "", "1", "50.00", "0.00", "50.00"}}));
    // Countries sum their guests: Spain adds GA's 432.00 and GC's 50.00 for 3 reservations and
    // 482.00, and paid 100.00 leaves a balance of 382.00.
    EXPECT_TRUE(fm.Reports().LoadCountryReport(list, QDate(2026, 4, 1), QDate(2026, 5, 31)));
    EXPECT_EQ(Values(list), (Rows{{"Spain", "3", "482.00", "100.00", "382.00"},
                                  {"France", "2", "470.00", "400.00", "70.00"}}));

    // A one-day period runs to its last second, so it still takes R7, booked at 23:59:59.
    EXPECT_TRUE(fm.Reports().LoadGuestReport(list, QDate(2026, 3, 31), QDate(2026, 3, 31)));
    EXPECT_EQ(
        Values(list),
        (Rows{{"Cleo Marin", "", "cleo@mail.test", "+34 GC", "", "1", "60.00", "60.00", "0.00"}}));
    EXPECT_TRUE(fm.Reports().LoadGuestReport(list, QDate(2026, 5, 31), QDate(2026, 3, 1)));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(fm.Reports().LoadCountryReport(list, QDate(2026, 5, 31), QDate(2026, 3, 1)));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ReportsTest, SaleReportsGroupBookingsByDayAndMonthInDateOrder) {
    // Daily rows hold the booking day as yyyy-MM-dd, a count and a total; 1 April joins R1's
    // 352.00 and R2's 400.00 for 752.00, since R6 is deleted.
    EXPECT_TRUE(fm.Reports().LoadDailySaleReport(list, QDate(2026, 3, 1), QDate(2026, 5, 31)));
    EXPECT_EQ(Values(list), (Rows{{"2026-03-31", "1", "60.00"},
                                  {"2026-04-01", "2", "752.00"},
                                  {"2026-04-15", "1", "50.00"},
                                  {"2026-05-02", "2", "150.00"}}));
    // April joins 752.00 and R3's 50.00 for 802.00 over 3 reservations.
    EXPECT_TRUE(fm.Reports().LoadMonthlySaleReport(list, QDate(2026, 3, 1), QDate(2026, 5, 31)));
    EXPECT_EQ(
        Values(list),
        (Rows{{"2026-03", "1", "60.00"}, {"2026-04", "3", "802.00"}, {"2026-05", "2", "150.00"}}));
    // The bounds act on booking days, not whole months: from 2 April only R3 falls in, yet its row
    // still reads 2026-04.
    EXPECT_TRUE(fm.Reports().LoadMonthlySaleReport(list, QDate(2026, 4, 2), QDate(2026, 4, 30)));
    EXPECT_EQ(Values(list), (Rows{{"2026-04", "1", "50.00"}}));
    EXPECT_TRUE(fm.Reports().LoadDailySaleReport(list, QDate(2026, 5, 31), QDate(2026, 3, 1)));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(fm.Reports().LoadMonthlySaleReport(list, QDate(2026, 5, 31), QDate(2026, 3, 1)));
    EXPECT_TRUE(list.IsEmpty());
}

// Dropping RoomOccupation makes the room report's statement fail: the load returns false, the rows
// of the earlier load are cleared, and exactly one error report is logged.
TEST_F(ReportsTest, AFailingStatementLeavesAnEmptyListAndIsReported) {
    // This first load must leave rows, so the empty list afterwards shows that the failure cleared
    // them.
    ASSERT_TRUE(fm.Reports().LoadRoomReport(list, QString(), May(10), May(16)));
    ASSERT_FALSE(list.IsEmpty());
    Exec(QStringLiteral("Drop Table RoomOccupation"), {});
    EXPECT_FALSE(fm.Reports().LoadRoomReport(list, QString(), May(10), May(16)));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(db.ErrorReports(), 1);
}

// The reports name the indexes they were written for; a file that lacks one (the file check lets
// it pass) gives the same rows, only slower.
TEST_F(ReportsTest, AFileWithoutTheIndexesTheReportsNameGivesTheSameRows) {
    SKIP_ON_SERVER();
    // Loads seven reports into the shared list and collects each one's rows in order, so the runs
    // before and after dropping the indexes compare in one step.
    const auto load = [this] {
        std::vector<Rows> reports;
        const auto add = [&](bool loaded) {
            EXPECT_TRUE(loaded);
            reports.push_back(Values(list));
        };
        add(fm.Reports().LoadOccupancyRatioReport(list, QString(), May(10), May(16)));
        add(fm.Reports().LoadRoomReport(list, QString(), May(10), May(16)));
        add(fm.Reports().LoadDailyOccupancyReport(list, May(12)));
        add(fm.Reports().LoadGuestReport(list, QDate(2026, 3, 1), QDate(2026, 5, 31)));
        add(fm.Reports().LoadDailySaleReport(list, QDate(2026, 3, 1), QDate(2026, 5, 31)));
        add(fm.Reports().LoadServiceReport(list, QString(), May(10), May(20)));
        add(fm.Reports().LoadServiceTypeReport(list, May(10), May(20)));
        return reports;
    };
    const std::vector<Rows> expected = load();
    for (const char* index :
         {"RoomOccupationLiveByRoom", "RoomOccupationLiveByDate", "ReservationLiveByBuildTime",
          "RoomOccupationLiveNight", "ReservationServiceLiveByTime"}) {
        Exec(QStringLiteral("Drop Index ") + QString::fromLatin1(index), {});
    }
    // Without the five indexes every report must give the same rows and log no error.
    EXPECT_EQ(load(), expected);
    EXPECT_EQ(db.ErrorReports(), 0);
}

// Makes the database look like an old file: drops five indexes and the company tax number column,
// removes record versions and sets user_version to 2, then restarts so that opening runs the
// schema upgrade.
TEST(ReportIndexes, AFileFromBeforeThemGetsThemWhenOpened) {
    SKIP_ON_SERVER();
    TTestDatabase db;
    // The reports' indexes of version 3, the reservation list's of version 4 and the nights by
    // date of version 8.
    const QStringList indexes{
        QStringLiteral("RoomOccupationLiveByRoom"), QStringLiteral("ReservationServiceLiveByTime"),
        QStringLiteral("ReservationLiveByBuildTime"), QStringLiteral("ReservationLiveByStatus"),
        QStringLiteral("RoomOccupationLiveByDate")};
    // Counts index entries of one name in SQLite's schema table: 0 means the index is absent, 1
    // that it exists.
    const QString count =
        QStringLiteral("Select Count(*) From sqlite_master Where type = 'index' And name = ?");
    for (const QString& index : indexes) {
        db.Scalar(QStringLiteral("Drop Index ") + index);
        // Stops the test if a drop did not take effect, since the later check would then prove
        // nothing.
        ASSERT_EQ(db.Scalar(count, {index}).toInt(), 0);
    }
    // Nor had the companies their tax number then.
    db.Scalar(QStringLiteral("Alter Table Company Drop Column TaxNumber"));
    db.DropRecordVersions();
    db.Scalar(QStringLiteral("Pragma user_version = 2"));

    db.Restart();
    // Opening must bring the file to Schema::CurrentVersion and recreate every dropped index.
    EXPECT_EQ(db.Scalar(QStringLiteral("Pragma user_version")).toInt(), Schema::CurrentVersion());
    for (const QString& index : indexes) {
        EXPECT_EQ(db.Scalar(count, {index}).toInt(), 1) << qPrintable(index);
    }
    // The narrower ones the live indexes replace are gone.
    for (const char* index : {"RoomOccupationByDate", "RoomOccupationByRoomDate",
                              "ReservationByBuildTime", "ReservationServiceByTime"}) {
        EXPECT_EQ(db.Scalar(count, {QString::fromLatin1(index)}).toInt(), 0) << index;
    }
}

// OccupancyPercent takes 3 of 12 as 25.0, and returns 0 when the second count is zero or negative
// instead of dividing.
TEST(KeyFigureFormulas, DivideByTheirCountAndGiveZeroForNone) {
    EXPECT_DOUBLE_EQ(OccupancyPercent(3, 12), 25.0);
    EXPECT_DOUBLE_EQ(OccupancyPercent(5, 0), 0.0);
    EXPECT_DOUBLE_EQ(OccupancyPercent(0, -7), 0.0);
    // 100.00 / 3 and 200.00 / 3 round to the cent, halves away from zero.
    EXPECT_EQ(AverageDailyRate(TMoney::FromCents(10000), 3), TMoney::FromCents(3333));
    EXPECT_EQ(AverageDailyRate(TMoney::FromCents(20000), 3), TMoney::FromCents(6667));
    // 5 cents over 2 is 2.5 cents, which rounds up to 3.
    EXPECT_EQ(AverageDailyRate(TMoney::FromCents(5), 2), TMoney::FromCents(3));
    // A zero count gives the default TMoney rather than a division.
    EXPECT_EQ(AverageDailyRate(TMoney::FromCents(10000), 0), TMoney());
    // 300.00 over 14 room nights is 21.428..., rounded to 21.43.
    EXPECT_EQ(RevenuePerAvailableRoom(TMoney::FromCents(30000), 14), TMoney::FromCents(2143));
    EXPECT_EQ(RevenuePerAvailableRoom(TMoney::FromCents(30000), 0), TMoney());
}

}  // namespace
