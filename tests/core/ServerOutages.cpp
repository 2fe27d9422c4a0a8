/*
 * Runs the desk's data layer against a real server cluster that the tests crash and restart, and
 * checks how each failure is handled. The fixture installs a message handler that collects every
 * Qt message into one shared list, and the server's log file under the cluster folder is read back
 * for the same search. RestartCluster stops the server immediately and starts it again, then
 * ReopenOtherConnections brings back the support connections but leaves the desk's own broken.
 * KillDeskConnection ends only the desk's session from a second connection, so each test reads the
 * desk's backend pid first.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <optional>

#include <unistd.h>

#include "TestDatabase.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "guests/Guest.h"
#include "reservations/Reservation.h"
#include "rooms/RoomType.h"

// What a desk does when the server fails under it: no value of a statement reaches the server's
// log or the program's messages, a restarted server is reached again by the next operation, and a
// commit whose answer was lost is told as it turned out. These restart the cluster: they run alone.
namespace {

using SqlDialect::TFailure;

// Bound into statements as a parameter, then searched for in the error text, the captured messages
// and the server log, where the tests expect it never to appear.
const QString CardNumber = QStringLiteral("4929173650012345");
// Second connection used to end the desk's backend and to checkpoint; the fixture's destructor
// removes it, so each test creates it afresh.
const QString KillerConnection = QStringLiteral("outage_killer");

// A function-local static exists before the handler first runs and is shared by every test; the
// fixture clears it on construction.
QStringList& Messages() {
    static QStringList messages;
    return messages;
}

// Keeps every message whatever its type, and passes nothing on, so while installed all output
// lands only in this list.
void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    Messages().append(message);
}

// Empty when not run through ctest, which is why the tests that read the log or restart assert on
// it first.
QString ClusterFolder() {
    return qEnvironmentVariable("ORVANE_TEST_PG_DIR");
}

// Stops the cluster as a crash would and starts it again, as the user it runs as.
bool RestartCluster() {
    // Takes the last version folder in name order; an empty folder list means no pg_ctl to run.
    const QStringList bins = QDir(QStringLiteral("/usr/lib/postgresql"))
                                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (bins.isEmpty()) {
        return false;
    }
    const QString pgctl = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(bins.last());
    const QString data = ClusterFolder() + QStringLiteral("/data");
    const QString log = ClusterFolder() + QStringLiteral("/server.log");
    // Immediate mode stops with no clean shutdown, as a crash would; the start runs only if the
    // stop succeeded, and each side waits up to 60 seconds.
    const QString script =
        QStringLiteral("%1 stop -D %2 -m immediate -w -t 60 && %1 start -D %2 -l %3 -w -t 60")
            .arg(pgctl, data, log);
    QStringList arguments{QStringLiteral("-c"), script};
    QString program = QStringLiteral("bash");
    // The server refuses to start as root, so under root the script runs through runuser as
    // nobody.
    if (getuid() == 0) {
        arguments = QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                QStringLiteral("--"), QStringLiteral("bash")} +
                    arguments;
        program = QStringLiteral("runuser");
    }
    QProcess process;
    process.start(program, arguments);
    // Succeeds only when the script finishes within 120 seconds, exits normally and returns 0.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The connections the tests' support keeps open broke with the restart.
void ReopenOtherConnections(const QString& desk) {
    // The desk's own connection is skipped so that its next operation has to reconnect by itself;
    // only open QPSQL connections are closed and opened again, and the reopen's result is not
    // checked.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (name != desk && db.driverName() == QStringLiteral("QPSQL") && db.isOpen()) {
            db.close();
            db.open();
        }
    }
}

class ServerOutagesTest : public ::testing::Test {
protected:
    // The list is cleared before the handler goes in, so messages from the admin login never reach
    // it.
    ServerOutagesTest() {
        db.LoginAdmin();
        Messages().clear();
        m_previousHandler = qInstallMessageHandler(CaptureMessage);
    }
    // Restores whichever handler was active before, so the capture ends with the test.
    ~ServerOutagesTest() override {
        qInstallMessageHandler(m_previousHandler);
        QSqlDatabase::removeDatabase(KillerConnection);
    }

    TDatabase& Data() { return db.Manager().Database(); }

    // Builds a two-night stay from checkIn with one payment that carries CardNumber: two nights at
    // 9000 cents each make the 18000 total. It uses the room from AddRoom, which must run first,
    // and hands back the reservation's ID as it stands after the save.
    TReservationSaveResult SaveStay(const QDate& checkIn, QString* id = nullptr) {
        TReservation reservation;
        reservation.Status = ReservationStatus::New;
        reservation.CheckInDate = checkIn;
        reservation.CheckOutDate = checkIn.addDays(2);
        reservation.AdultNum = 1;
        reservation.RoomID = m_roomID;
        reservation.RoomTypeID = m_typeID;
        reservation.GuestName = QStringLiteral("Ana Ruiz");
        TRoomOccupationList nights;
        for (int i = 0; i < 2; ++i) {
            TRoomOccupation& night = nights.Add({});
            night.RoomID = m_roomID;
            night.RoomTypeID = m_typeID;
            night.OccupationDate = checkIn.addDays(i);
            night.Rate = TMoney::FromCents(9000);
        }
        TReservationServiceList services;
        TReservationPaymentList payments;
        TReservationPayment& payment = payments.Add({});
        payment.CreditCardNo = CardNumber;
        payment.Total = TMoney::FromCents(18000);
        payment.PayTime = QDateTime(checkIn, QTime(12, 0));
        const TReservationSaveResult result =
            db.Manager().Reservations().SaveReservation(reservation, nights, payments, services);
        if (id) {
            *id = reservation.ID;
        }
        return result;
    }

    // A failed ASSERT here only returns from AddRoom, not from the test, leaving the room IDs
    // empty for the caller.
    void AddRoom() {
        TRoomType type;
        type.Name = QStringLiteral("Single");
        type.AdultNum = 1;
        QString rack;
        ASSERT_TRUE(db.Manager().Rooms().SaveRoomType(type, rack));
        TRoom room;
        room.Name = room.RoomNo = QStringLiteral("101");
        room.RoomTypeID = type.ID;
        ASSERT_TRUE(db.Manager().Rooms().SaveRoom(room));
        m_roomID = room.ID;
        m_typeID = type.ID;
    }

    // Ends the desk's connection from another one, and waits until it is gone.
    bool KillDeskConnection(int pid) {
        // Reuses the killer connection if it is registered, and otherwise creates it on the test's
        // server database.
        QSqlDatabase killer = QSqlDatabase::database(KillerConnection, false);
        if (!killer.isValid()) {
            killer = TTestServer::Get().Connection(KillerConnection, db.ServerName());
        }
        if (!killer.isOpen() && !killer.open()) {
            return false;
        }
        QSqlQuery query(killer);
        // The 10000 ms timeout makes the server wait for the backend to exit; true comes back only
        // once it is gone, false if the pid is unknown or the wait runs out.
        return query.exec(QStringLiteral("Select pg_terminate_backend(%1, 10000)").arg(pid)) &&
               query.next() && query.value(0).toBool();
    }

    // Returns 0 when the query fails; the call is also the next operation that reconnects a broken
    // desk.
    int DeskPid() {
        QSqlQuery query;
        return Data().OpenQuery(query, QStringLiteral("Select pg_backend_pid()")) && query.next()
                   ? query.value(0).toInt()
                   : 0;
    }

    TTestDatabase db;
    QString m_roomID;
    QString m_typeID;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(ServerOutagesTest, NoValueReachesTheServerLogOrTheProgramsMessages) {
    ASSERT_FALSE(ClusterFolder().isEmpty()) << "run through ctest, which names the cluster";
    // A statement that fails on its own, outside a transaction.
    EXPECT_FALSE(Data().ExecSQL(QStringLiteral("Update ReservationPayment Set CreditCardNo = ? "
                                               "Where NoSuchColumn = ?"),
                                {CardNumber, 1}));
    // The error text must describe the failure without the bound value.
    EXPECT_FALSE(Data().LastError().contains(CardNumber));
    // A save that clashes on its key every time: run again and again before it is reported.
    ASSERT_TRUE(Data().ExecSQL(
        QStringLiteral("Insert Into ReservationPayment (ID, CreditCardNo) Values (?, ?)"),
        {QStringLiteral("P1"), CardNumber}));
    // Row P1 is stored before the transaction, so every run of the body clashes on the key and is
    // run again.
    int runs = 0;
    EXPECT_FALSE(Data().Transaction([&] {
        ++runs;
        return Data().ExecSQL(
            QStringLiteral("Insert Into ReservationPayment (ID, CreditCardNo) Values (?, ?)"),
            {QStringLiteral("P1"), CardNumber});
    }));
    EXPECT_GT(runs, 1);
    EXPECT_EQ(Data().LastFailure(), TFailure::Conflict);
    EXPECT_FALSE(Data().LastError().contains(CardNumber));
    // Two reports, one for each failure above, not one per retried run.
    EXPECT_EQ(db.ErrorReports(), 2);

    QFile log(ClusterFolder() + QStringLiteral("/server.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Both failures are in the log, with their statements, but the card number is not.
    EXPECT_TRUE(text.contains(QStringLiteral("nosuchcolumn")));
    EXPECT_TRUE(text.contains(QStringLiteral("duplicate key")));
    EXPECT_FALSE(text.contains(CardNumber));
    EXPECT_TRUE(Messages().join(u'\n').contains(QStringLiteral("NoSuchColumn")));
    EXPECT_FALSE(Messages().join(u'\n').contains(CardNumber));

    // The values are stored as given all the same.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select CreditCardNo From ReservationPayment Where ID = ?"),
                        {QStringLiteral("P1")})
                  .toString(),
              CardNumber);
}

TEST_F(ServerOutagesTest, TheNextOperationAfterARestartReconnectsAndSucceeds) {
    ASSERT_FALSE(ClusterFolder().isEmpty()) << "run through ctest, which names the cluster";
    AddRoom();
    ASSERT_TRUE(SaveStay(QDate(2026, 5, 10)).IsSaved());
    // The test cluster does not sync its commits: a checkpoint keeps the room through the crash.
    QSqlDatabase other = TTestServer::Get().Connection(KillerConnection, db.ServerName());
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("Checkpoint")));
    ASSERT_TRUE(RestartCluster());
    // Passes the desk's connection name so that only the desk is left broken by the restart.
    ReopenOtherConnections(db.DataModule().Database().connectionName());

    QString id;
    const TReservationSaveResult saved = SaveStay(QDate(2026, 5, 20), &id);
    // On failure prints the save outcome as its integer value.
    EXPECT_TRUE(saved.IsSaved()) << static_cast<int>(saved.Outcome);
    // Reconnecting must succeed silently, with no error report.
    EXPECT_EQ(db.ErrorReports(), 0);
    EXPECT_EQ(
        db.Scalar(QStringLiteral("Select Count(*) From Reservation Where ID = ?"), {id}).toInt(),
        1);
    EXPECT_FALSE(Messages().join(u'\n').contains(CardNumber));
}

TEST_F(ServerOutagesTest, ACommitWhoseAnswerWasLostIsToldAsItTurnedOut) {
    struct TCase {
        const char* name;
        bool committedBeforeTheBreak;
        bool checkable;
        bool saved;
        TFailure failure;
    };
    // "landed" commits and the check finds the row, so the transaction counts as saved. "lost"
    // never commits, the check finds nothing, and it reports Disconnected. The third commits, but
    // with no check it cannot tell, so it reports Unconfirmed although the row is stored.
    const TCase cases[] = {
        {"landed", true, true, true, TFailure::Unexpected},
        {"lost", false, true, false, TFailure::Disconnected},
        {"landed, no way to tell", true, false, false, TFailure::Unconfirmed},
    };
    for (const TCase& c : cases) {
        const int reports = db.ErrorReports();
        const QString name = QString::fromLatin1(c.name);
        // Read before the transaction, because the kill inside the body needs it.
        const int pid = DeskPid();
        ASSERT_NE(pid, 0) << c.name;
        // The explicit Commit ends the server's transaction inside the body, so the desk's own
        // commit afterwards runs on a killed connection and its answer is lost.
        const auto body = [&] {
            if (!Data().ExecSQL(
                    QStringLiteral("Insert Into BillNo (ID, BillName, BillSN) Values (?, ?, 1)"),
                    {name, name})) {
                return false;
            }
            // The server commits, then the connection breaks before the desk's commit is answered.
            if (c.committedBeforeTheBreak && !Data().ExecSQL(QStringLiteral("Commit"))) {
                return false;
            }
            return KillDeskConnection(pid);
        };
        // nullopt when the query itself fails; otherwise whether a matching row was found.
        const auto check = [&]() -> std::optional<bool> {
            QSqlQuery query;
            if (!Data().OpenQuery(query,
                                  QStringLiteral("Select BillName From BillNo Where "
                                                 "BillName = ?"),
                                  {name})) {
                return std::nullopt;
            }
            return query.next();
        };
        const bool ok = c.checkable ? Data().Transaction(body, check) : Data().Transaction(body);
        EXPECT_EQ(ok, c.saved) << c.name;
        // Each unsaved case files exactly one report.
        EXPECT_EQ(db.ErrorReports(), reports + (c.saved ? 0 : 1)) << c.name;
        if (!c.saved) {
            EXPECT_EQ(Data().LastFailure(), c.failure) << c.name;
        }
        // The next operation finds the server again.
        ASSERT_NE(DeskPid(), 0) << c.name;
        // The stored count follows whether the commit happened, not ok: the unconfirmed case
        // stores a row yet returns false.
        EXPECT_EQ(
            db.Scalar(QStringLiteral("Select Count(*) From BillNo Where BillName = ?"), {name})
                .toInt(),
            c.committedBeforeTheBreak ? 1 : 0)
            << c.name;
    }
}

// A record's save whose commit answer was lost is told by the version it left stored.
TEST_F(ServerOutagesTest, ARecordSaveWhoseAnswerWasLostIsToldByItsVersion) {
    TGuest guest;
    guest.Name = QStringLiteral("Ana");
    ASSERT_TRUE(db.Manager().Guests().SaveGuest(guest));
    static const TRecordWriter<TGuest> writer(QStringLiteral("Guest"), TBookkeeping::Audited);
    // The first pass stores 111; the second tries 222 and loses it, so both passes expect 111
    // afterwards.
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "landed" : "lost");
        const int reports = db.ErrorReports();
        TGuest changed = guest;
        changed.Phone1 = committed ? QStringLiteral("111") : QStringLiteral("222");
        const int pid = DeskPid();
        ASSERT_NE(pid, 0);
        const auto body = [&] {
            if (!writer.Save(Data(), TRecordKind::Guest, changed)) {
                return false;
            }
            if (committed && !Data().ExecSQL(QStringLiteral("Commit"))) {
                return false;
            }
            return KillDeskConnection(pid);
        };
        // The writer's Landed check tells the outcome from the version the save left in the Guest
        // table.
        EXPECT_EQ(Data().Transaction(body, writer.Landed(Data(), changed)), committed);
        EXPECT_EQ(db.ErrorReports(), reports + (committed ? 0 : 1));
        if (committed) {
            // The second pass copies guest again, so guest has to follow the first pass's save
            // first.
            MarkSaved(guest);
        } else {
            EXPECT_EQ(Data().LastFailure(), TFailure::Disconnected);
        }
        ASSERT_NE(DeskPid(), 0);
        EXPECT_EQ(db.Scalar(QStringLiteral("Select Phone1 From Guest Where ID = ?"), {guest.ID}),
                  QStringLiteral("111"));
    }
}

// A desk that watches the others listens again on the connection it opens after losing one.
TEST_F(ServerOutagesTest, AReconnectedDeskStillHearsTheOtherDesks) {
    // Watching starts before the spy and the kill, so the reconnect has to renew the listening.
    Data().WatchOtherDesks();
    QSignalSpy spy(&Data().Notifier(), &TChangeNotifier::RemoteChanged);
    ASSERT_TRUE(KillDeskConnection(DeskPid()));
    ASSERT_NE(DeskPid(), 0) << "the next operation reconnects";

    // A separate module and frame manager on the same server database act as the other desk.
    TMainDataModule otherModule{TMainDataModule::TSeedStep()};
    ASSERT_EQ(otherModule.ConnectServer(TTestServer::Get().Settings(db.ServerName())),
              TMainDataModule::OpenResult::Opened);
    TFrameManager other(otherModule);
    other.LoadCaches();
    TGuest guest;
    guest.Name = QStringLiteral("Ana Ruiz");
    ASSERT_TRUE(other.Guests().SaveGuest(guest));
    const auto heard = [&] {
        // Scans every signal the spy has received for the new guest's ID.
        for (const QList<QVariant>& arguments : spy) {
            if (arguments.first().value<TRemoteChange>().ID == guest.ID) {
                return true;
            }
        }
        return false;
    };
    // qWaitFor keeps processing events for up to 10 seconds, which lets the notification arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard(); }, 10000));
}

}  // namespace
