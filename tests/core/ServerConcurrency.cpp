/*
 * Checks that two desks working on one server database at once never sell a room-night twice and
 * never repeat or skip an invoice number. The parent test builds a ten-room hotel and skips unless
 * the driver is QPSQL. It starts this program twice, filtered to the desk test, and passes each
 * desk its settings through the environment. It waits until both desks print "ready", then creates
 * a start file. After both exit, it checks each desk's log against the database. The desk test
 * skips itself when those settings are absent.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

#include "SmallHotel.h"
#include "common/Config.h"
#include "stores/Seed.h"

// Two front desks on one server database at once: each is this test program started again,
// running only the desk test below with the database and its orders in the environment.
namespace {

const QDate FirstNight(2027, 3, 1);
// 10 rooms times 10 nights gives 100 room-nights, and each desk tries every one. Each desk also
// draws 1000 bill numbers, 2000 in all.
constexpr int Rooms = 10;
constexpr int NightsPerRoom = 10;
constexpr int BillNumbers = 1000;

struct TRoomNight {
    QString RoomID;
    QString Room;
    QDate Night;
};

// The room-nights every desk tries to sell: each room on each of the first nights.
std::vector<TRoomNight> RoomNights(TFrameManager& fm) {
    // Each process runs this on its own and gets the same list: live rooms by name, each with
    // FirstNight through FirstNight+9.
    std::vector<TRoomNight> nights;
    QSqlQuery query;
    EXPECT_TRUE(fm.Database().OpenQuery(
        query, QStringLiteral("Select ID, Name From Room Where IsDelete = 0 "
                              "Order By Name")));
    while (query.next()) {
        for (int day = 0; day < NightsPerRoom; ++day) {
            nights.push_back(
                {query.value(0).toString(), query.value(1).toString(), FirstNight.addDays(day)});
        }
    }
    return nights;
}

// One night's stay, as the reservation dialog saves it.
TReservationSaveResult Book(TFrameManager& fm, const TRoomNight& night, const QString& guest) {
    TReservation reservation;
    // The desk name is used as both code and guest name, so the holder query below can tell which
    // desk won a night. A fixed price of 9000 cents goes on the single occupation row.
    reservation.Status = ReservationStatus::New;
    reservation.Code = guest;
    reservation.BuildTime = QDateTime(FirstNight.addDays(-10), QTime(9, 0));
    reservation.CheckInDate = night.Night;
    reservation.CheckOutDate = night.Night.addDays(1);
    reservation.AdultNum = 1;
    reservation.RoomID = night.RoomID;
    reservation.Room = night.Room;
    reservation.GuestName = guest;
    TRoomOccupationList occupations;
    TRoomOccupation& occupation = occupations.Add({});
    occupation.RoomID = night.RoomID;
    occupation.OccupationDate = night.Night;
    occupation.Rate = TMoney::FromCents(9000);
    TReservationServiceList services;
    TReservationPaymentList payments;
    return fm.Reservations().SaveReservation(reservation, occupations, payments, services);
}

QString Key(const QString& roomID, const QDate& night) {
    // ReadLog splits lines on spaces and rejoins words 1 and 2, so a key only survives the round
    // trip while room IDs hold no space.
    return roomID + u' ' + night.toString(Qt::ISODate);
}

// The desk's half: opens the database named by the program folder, says it is ready, waits for
// the start file, then sells every room-night in an order of its own and draws bill numbers,
// writing each outcome to its output file.
TEST(ServerConcurrencyDesk, SellsTheRoomNightsAndDrawsBillNumbers) {
    const QString folder = qEnvironmentVariable("ORVANE_DESK_FOLDER");
    if (folder.isEmpty()) {
        // Without the folder variable this is an ordinary run of the suite, not a desk, so it does
        // nothing.
        GTEST_SKIP() << "run by the two-desk test";
    }
    const QString desk = qEnvironmentVariable("ORVANE_DESK_NAME");
    Config::SetProgramFolder(folder);
    TMainDataModule module(Seed::SeedNewDatabase);
    ASSERT_EQ(module.ConnectDatabase(), TMainDataModule::OpenResult::Opened)
        << qPrintable(module.LastError());
    TFrameManager fm(module);
    fm.LoadCaches();
    int reports = 0;
    // The reporter counts every database error report. The total is written at the end and must be
    // 0.
    fm.Database().SetErrorReporter([&reports] {
        ++reports;
        return false;
    });
    std::vector<TRoomNight> nights = RoomNights(fm);
    ASSERT_EQ(nights.size(), std::size_t{Rooms * NightsPerRoom});
    // Seeds 1000 and 1001 give the two desks different but repeatable selling orders.
    QRandomGenerator random(qEnvironmentVariable("ORVANE_DESK_SEED").toUInt());
    std::shuffle(nights.begin(), nights.end(), random);

    QFile out(qEnvironmentVariable("ORVANE_DESK_OUT"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream lines(&out);
    // "ready" is printed only after the database and the log file are open, and the parent waits
    // for it from both desks.
    QTextStream(stdout) << "ready" << Qt::endl;
    const QString start = qEnvironmentVariable("ORVANE_DESK_START");
    // Polling every 2 ms for the start file lets both desks start selling at nearly the same
    // moment.
    while (!QFile::exists(start)) {
        QThread::msleep(2);
    }
    for (const TRoomNight& night : nights) {
        const TReservationSaveResult result = Book(fm, night, desk);
        const char* outcome = result.Outcome == TReservationSaveResult::Saved       ? "saved"
                              : result.Outcome == TReservationSaveResult::RoomTaken ? "refused"
                                                                                    : "failed";
        lines << "night " << Key(night.RoomID, night.Night) << ' ' << outcome << '\n';
    }
    for (int draw = 0; draw < BillNumbers; ++draw) {
        lines << "bill " << fm.Settings().NextBillNo(QStringLiteral("Invoice")) << '\n';
    }
    // This line comes last, and Reports starts at -1, so a log cut short fails the check that it
    // is 0.
    lines << "reports " << reports << '\n';
}

struct TDeskLog {
    QHash<QString, QString> Nights;  // room-night key -> saved, refused or failed
    QList<int> Bills;
    int Reports = -1;
};

TDeskLog ReadLog(const QString& fileName) {
    TDeskLog log;
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(fileName);
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(u' ');
        if (words.value(0) == QStringLiteral("night") && words.size() == 4) {
            // Only well-formed four-word night lines are taken; other lines are ignored.
            log.Nights.insert(words[1] + u' ' + words[2], words[3]);
        } else if (words.value(0) == QStringLiteral("bill")) {
            log.Bills << words.value(1).toInt();
        } else if (words.value(0) == QStringLiteral("reports")) {
            log.Reports = words.value(1).toInt();
        }
    }
    return log;
}

TEST(ServerConcurrency, TwoDesksSellEachRoomNightOnceAndDrawEachBillNumberOnce) {
    QStringList names;
    for (int room = 1; room <= Rooms; ++room) {
        // R01..R10 are zero-padded so name order matches number order.
        names << QStringLiteral("R%1").arg(room, 2, 10, QLatin1Char('0'));
    }
    TSmallHotel hotel(names);
    // The file is one desk's database: a second process waits for its write lock only so long.
    if (hotel.db.DataModule().Database().driverName() != QStringLiteral("QPSQL")) {
        GTEST_SKIP() << "desks working at once share a server database";
    }
    const std::vector<TRoomNight> nights = RoomNights(hotel.fm);
    // The parent draws one number before the desks start, so their 2000 draws should run from
    // firstBill+1 to firstBill+2000.
    const int firstBill = hotel.fm.Settings().NextBillNo(QStringLiteral("Invoice"));
    // The desks open the database themselves.
    const QString folder = hotel.db.Folder().chopped(QStringLiteral("/data/").size());

    QTemporaryDir work;
    const QString start = work.filePath(QStringLiteral("start"));
    std::vector<std::unique_ptr<QProcess>> desks;
    for (int desk = 0; desk < 2; ++desk) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORVANE_DESK_FOLDER"), folder);
        environment.insert(QStringLiteral("ORVANE_DESK_NAME"), QStringLiteral("Desk%1").arg(desk));
        environment.insert(QStringLiteral("ORVANE_DESK_SEED"), QString::number(1000 + desk));
        environment.insert(QStringLiteral("ORVANE_DESK_START"), start);
        environment.insert(QStringLiteral("ORVANE_DESK_OUT"),
                           work.filePath(QStringLiteral("desk%1.log").arg(desk)));
        process->setProcessEnvironment(environment);
        // Desks' stderr goes straight through, while stdout stays readable for the "ready" line.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=ServerConcurrencyDesk.*")});
        ASSERT_TRUE(process->waitForStarted()) << qPrintable(process->errorString());
        desks.push_back(std::move(process));
    }
    // Both desks have their database open before either starts.
    for (auto& desk : desks) {
        // Lines are read until one starts with "ready". Each wait for more output is limited to 60
        // seconds.
        bool ready = false;
        while (!ready) {
            while (!ready && desk->canReadLine()) {
                ready = desk->readLine().startsWith("ready");
            }
            if (!ready) {
                ASSERT_TRUE(desk->waitForReadyRead(60000)) << "a desk never got ready";
            }
        }
    }
    // Opening for writing creates the empty start file, and the temporary QFile closes it at the
    // end of the statement.
    QFile(start).open(QIODevice::WriteOnly);
    for (auto& desk : desks) {
        ASSERT_TRUE(desk->waitForFinished(300000));
        EXPECT_EQ(desk->exitCode(), 0) << desk->readAllStandardOutput().toStdString();
    }

    const TDeskLog first = ReadLog(work.filePath(QStringLiteral("desk0.log")));
    const TDeskLog second = ReadLog(work.filePath(QStringLiteral("desk1.log")));
    EXPECT_EQ(first.Reports, 0);
    EXPECT_EQ(second.Reports, 0);
    ASSERT_EQ(first.Nights.size(), qsizetype{Rooms * NightsPerRoom});
    ASSERT_EQ(second.Nights.size(), qsizetype{Rooms * NightsPerRoom});
    int saved = 0;
    int refused = 0;
    for (const TRoomNight& night : nights) {
        const QString key = Key(night.RoomID, night.Night);
        // A missing key reads as an empty string, so it counts as neither saved nor refused.
        const QStringList outcomes = {first.Nights.value(key), second.Nights.value(key)};
        EXPECT_EQ(outcomes.count(QStringLiteral("saved")), 1)
            << qPrintable(key + u' ' + outcomes.join(u','));
        saved += static_cast<int>(outcomes.count(QStringLiteral("saved")));
        refused += static_cast<int>(outcomes.count(QStringLiteral("refused")));
        // The night is held by the desk that was told it saved it.
        const QString holder =
            hotel.db
                .Scalar(QStringLiteral("Select r.GuestName From RoomOccupation o Join Reservation "
                                       "r On r.ID = o.ReservationID Where o.RoomID = ? And "
                                       "o.OccupationDate = ? And o.IsDelete = 0"),
                        {night.RoomID, DateToSQL(night.Night)})
                .toString();
        // If desk 0 did not save the night, desk 1 must hold it.
        EXPECT_EQ(holder, outcomes[0] == QStringLiteral("saved") ? QStringLiteral("Desk0")
                                                                 : QStringLiteral("Desk1"))
            << qPrintable(key);
    }
    EXPECT_EQ(saved, Rooms * NightsPerRoom);
    // With 100 saves, 100 refusals means every losing attempt came back as RoomTaken and none as
    // "failed".
    EXPECT_EQ(refused, Rooms * NightsPerRoom) << "every losing save is reported as refused";
    // Counts the room-nights that hold more than one live occupation; any count above 0 is a
    // double sale.
    EXPECT_EQ(hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From (Select RoomID, OccupationDate "
                                         "From RoomOccupation Where IsDelete = 0 Group By RoomID, "
                                         "OccupationDate Having Count(*) > 1) twice"))
                  .toInt(),
              0);
    EXPECT_EQ(hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From Reservation Where "
                                         "IsDelete = 0"))
                  .toInt(),
              Rooms * NightsPerRoom)
        << "a refused save leaves no reservation behind";

    QList<int> bills = first.Bills + second.Bills;
    ASSERT_EQ(bills.size(), 2 * BillNumbers);
    std::sort(bills.begin(), bills.end());
    EXPECT_EQ(QSet<int>(bills.begin(), bills.end()).size(), 2 * BillNumbers);
    // 2000 distinct sorted integers running from firstBill+1 to firstBill+2000 must be exactly
    // that range, with no gap and no repeat.
    EXPECT_EQ(bills.first(), firstBill + 1);
    EXPECT_EQ(bills.last(), firstBill + 2 * BillNumbers) << "no number skipped";
}

}  // namespace
