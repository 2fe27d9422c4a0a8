/*
 * Checks the built program's copy-to-server mode end to end. SetUp creates an empty PostgreSQL
 * database on the test cluster through Admin and writes the desk folder's Config.ini to point at
 * it. The test then builds a demo hotel file and runs the program twice on it with --database and
 * --copy-to-server. Holds reads back what landed in the target, so the refused second run can be
 * compared with the first. TearDown removes the "moved" connection that Holds registered, then
 * force-drops the database.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "ProgramRun.h"
#include "TestDatabase.h"
#include "demo/DemoHotel.h"

namespace {

// Runs a statement on the cluster's maintenance database.
void Admin(const QString& statement) {
    // A fresh UUID per call keeps the connection name unique, so repeated calls do not reuse a
    // name that is still registered.
    const QString connection = QStringLiteral("CopyAdmin-") + QUuid::createUuid().toString();
    {
        // The handle and query live in this inner block so they are destroyed before
        // removeDatabase, which Qt otherwise warns about as a connection still in use.
        QSqlDatabase admin = TTestServer::Get().Connection(connection, QStringLiteral("postgres"));
        // A failed ASSERT here returns only from Admin, not from the test, so the calling SetUp or
        // TearDown keeps running after the failure is recorded.
        ASSERT_TRUE(admin.open()) << qPrintable(admin.lastError().text());
        QSqlQuery query(admin);
        ASSERT_TRUE(query.exec(statement)) << qPrintable(query.lastError().text());
    }
    QSqlDatabase::removeDatabase(connection);
}

// A hotel's file moved by the built program, as an administrator does it in a terminal: the
// desk's data folder names a new, empty database on the test cluster.
class CopyToServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An example name is moved_ followed by 16 lowercase hex digits. Lowercase matters because
        // PostgreSQL folds the unquoted name in Create Database, while Holds connects with m_name
        // exactly as written.
        m_name = QStringLiteral("moved_") +
                 QUuid::createUuid().toString(QUuid::Id128).left(16).toLower();
        Admin(QStringLiteral("Create Database %1").arg(m_name));
        // QSettings writes the file when config is destroyed at the end of SetUp, so the settings
        // exist on disk before any test runs the program.
        QSettings config(QDir(Desk()).filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
        const TTestServer& server = TTestServer::Get();
        config.setValue(QStringLiteral("Database/Driver"), QStringLiteral("QPSQL"));
        config.setValue(QStringLiteral("Database/Host"), server.Host);
        config.setValue(QStringLiteral("Database/Port"), server.Port);
        config.setValue(QStringLiteral("Database/Name"), m_name);
        config.setValue(QStringLiteral("Database/User"), server.User);
    }
    void TearDown() override {
        QSqlDatabase::removeDatabase(QStringLiteral("moved"));
        Admin(QStringLiteral("Drop Database If Exists %1 With (Force)").arg(m_name));
    }

    // Creates the desk folder on demand, so every caller gets a path that exists; mkpath also
    // succeeds when the folder is already there.
    QString Desk() {
        QDir().mkpath(m_dir.filePath(QStringLiteral("desk")));
        return m_dir.filePath(QStringLiteral("desk"));
    }
    // Runs the built program with the temporary directory as its working directory. The returned
    // TProgramRun carries the exit code and the captured Out and Err text that the test checks.
    TProgramRun Copy(const QString& file) {
        return RunProgram(
            QStringLiteral(ORVANE_PROGRAM),
            {QStringLiteral("--database"), Desk(), QStringLiteral("--copy-to-server"), file},
            m_dir.path());
    }
    // What the moved database holds: its tables, reservations and their money.
    QString Holds() {
        // Reuses the "moved" connection on later calls; passing false keeps QSqlDatabase from
        // opening it here, and the first call registers it.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("moved"), false);
        if (!db.isValid()) {
            db = TTestServer::Get().Connection(QStringLiteral("moved"), m_name);
        }
        // An open failure comes back as text, so it fails the test's string comparison instead of
        // stopping the test.
        if (!db.isOpen() && !db.open()) {
            return db.lastError().text();
        }
        QSqlQuery query(db);
        // If the query fails or returns no row, for example because Reservation does not exist,
        // only the table count is reported.
        if (!query.exec(QStringLiteral("Select Count(*), Coalesce(Sum(Total), 0), "
                                       "Coalesce(Sum(Paid), 0) From Reservation")) ||
            !query.next()) {
            return QStringLiteral("%1 tables").arg(db.tables().size());
        }
        // Both sums are formatted with two decimals so equal amounts give equal strings, e.g.
        // 1234.5 becomes 1234.50.
        return QStringLiteral("%1 tables, %2 reservations, total %3, paid %4")
            .arg(db.tables().size())
            .arg(query.value(0).toInt())
            .arg(query.value(1).toDouble(), 0, 'f', 2)
            .arg(query.value(2).toDouble(), 0, 'f', 2);
    }

    QTemporaryDir m_dir;
    QString m_name;
};

TEST_F(CopyToServerTest, CopiesOnceAndThenRefusesTheDatabaseItFilled) {
    const QString hotel = m_dir.filePath(QStringLiteral("hotel"));
    TDemoHotelSize size;
    size.Rooms = 12;
    size.Guests = 150;
    size.Years = 1;
    TDemoHotelCounts counts;
    QString error;
    // The hotel gets 12 rooms, 150 guests and one year. counts receives how many reservations were
    // written, and the copy must reproduce that number.
    ASSERT_TRUE(CreateDemoHotel(hotel, size, &counts, &error, QDate(2026, 6, 1)))
        << qPrintable(error);
    const QString file = QDir(hotel).filePath(QStringLiteral("KDB.db"));

    const TProgramRun copied = Copy(file);
    EXPECT_EQ(copied.ExitCode, EXIT_SUCCESS) << qPrintable(copied.Err);
    EXPECT_TRUE(copied.Out.contains(
        QStringLiteral("was copied to the database \"%1\" on the server").arg(m_name)))
        << qPrintable(copied.Out);
    EXPECT_TRUE(copied.Err.isEmpty()) << qPrintable(copied.Err);
    const QString moved = Holds();
    // The leading space anchors the number, so an expected 50 reservations cannot match inside 150
    // reservations.
    EXPECT_TRUE(moved.contains(QStringLiteral(" %1 reservations").arg(counts.Reservations)))
        << qPrintable(moved);

    const TProgramRun again = Copy(file);
    EXPECT_NE(again.ExitCode, EXIT_SUCCESS);
    EXPECT_TRUE(again.Err.contains(QStringLiteral("is not empty"))) << qPrintable(again.Err);
    EXPECT_FALSE(again.Out.contains(QStringLiteral("was copied"))) << qPrintable(again.Out);
    // Comparing the whole Holds string checks that the table count, the reservation count and both
    // sums are unchanged after the refused run.
    EXPECT_EQ(Holds(), moved);

    // Neither the desk's folder nor the default one got a database of its own.
    EXPECT_EQ(QDir(Desk()).entryList(QDir::Files), QStringList{QStringLiteral("Config.ini")});
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("home/Velmora"))).exists());
}

}  // namespace
