/*
 * Checks the server cluster the test run starts: it listens only on its socket, a database on it
 * can be created, written, read and dropped, and TTestDatabase gives each test its own seeded
 * server database. SetUp opens an admin connection to the postgres database, and TearDown removes
 * both named connections. Admin and Value reach that connection by name; Value records a test
 * failure and returns a null QVariant when its query fails or returns no row.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "TestDatabase.h"
#include "settings/Lookup.h"

// The private cluster the test command starts, reached the way the fixture reaches it.
namespace {

const QString AdminName = QStringLiteral("cluster_admin");
const QString ScratchName = QStringLiteral("cluster_scratch");

class ServerTestClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(TTestServer::Enabled()) << "run through ctest, which starts the cluster";
        QSqlDatabase admin = TTestServer::Get().Connection(AdminName, QStringLiteral("postgres"));
        ASSERT_TRUE(admin.open()) << qPrintable(admin.lastError().text());
    }
    void TearDown() override {
        QSqlDatabase::removeDatabase(ScratchName);
        QSqlDatabase::removeDatabase(AdminName);
    }

    static QSqlDatabase Admin() { return QSqlDatabase::database(AdminName); }

    static QVariant Value(const QSqlDatabase& db, const QString& sql) {
        QSqlQuery query(db);
        if (!query.exec(sql) || !query.next()) {
            ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(query.lastError().text());
            return {};
        }
        return query.value(0);
    }
};

TEST_F(ServerTestClusterTest, ListensOnItsSocketOnly) {
    // An empty list of listen addresses means no TCP listener.
    EXPECT_EQ(Value(Admin(), QStringLiteral("Show listen_addresses")).toString(), QString());
    // A connection over a Unix socket has no server address.
    EXPECT_TRUE(Value(Admin(), QStringLiteral("Select inet_server_addr()")).isNull());
    // The encoding matters for the accented name stored in the next test.
    EXPECT_EQ(Value(Admin(), QStringLiteral("Select pg_encoding_to_char(encoding) From "
                                            "pg_database Where datname = current_database()"))
                  .toString(),
              QStringLiteral("UTF8"));
}

TEST_F(ServerTestClusterTest, ADatabaseIsCreatedWrittenReadAndDropped) {
    // The process id in the name keeps parallel runs from clashing.
    const QString name = QStringLiteral("scratch_%1").arg(QCoreApplication::applicationPid());
    QSqlQuery admin(Admin());
    ASSERT_TRUE(admin.exec(QStringLiteral("Create Database %1").arg(name)))
        << qPrintable(admin.lastError().text());
    {
        QSqlDatabase db = TTestServer::Get().Connection(ScratchName, name);
        ASSERT_TRUE(db.open()) << qPrintable(db.lastError().text());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "Create Table Guest (ID Text Primary Key, Name Text, Balance Double Precision, "
            "Arrival Date)")))
            << qPrintable(query.lastError().text());
        ASSERT_TRUE(query.prepare(QStringLiteral("Insert Into Guest Values (?, ?, ?, ?)")));
        query.addBindValue(QStringLiteral("G1"));
        // Bound, not spliced in, so the accents and the apostrophe must come back exactly as
        // written.
        query.addBindValue(QStringLiteral("Núñez O'Brien"));
        query.addBindValue(1234.56);
        query.addBindValue(QDate(2026, 2, 28));
        ASSERT_TRUE(query.exec()) << qPrintable(query.lastError().text());
        // A clash is refused as a statement error, not lost.
        EXPECT_FALSE(query.exec(QStringLiteral("Insert Into Guest (ID) Values ('G1')")));

        ASSERT_TRUE(query.exec(QStringLiteral("Select Name, Balance, Arrival From Guest")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("Núñez O'Brien"));
        // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place.
        EXPECT_DOUBLE_EQ(query.value(1).toDouble(), 1234.56);
        EXPECT_EQ(query.value(2).toDate(), QDate(2026, 2, 28));
        EXPECT_FALSE(query.next());
        db.close();
    }
    ASSERT_TRUE(admin.exec(QStringLiteral("Drop Database %1").arg(name)))
        << qPrintable(admin.lastError().text());
    EXPECT_EQ(
        Value(Admin(),
              QStringLiteral("Select count(*) From pg_database Where datname = '%1'").arg(name))
            .toInt(),
        0);
}

// Each fixture database is a copy of the program's template on the cluster, private to the test,
// kept across a restart and dropped afterwards; "Config.ini" names it, not a file.
TEST_F(ServerTestClusterTest, EachTestDatabaseIsAFreshSeededServerDatabaseDroppedAfterwards) {
    const QString exists = QStringLiteral("Select count(*) From pg_database Where datname = '%1'");
    QString firstName;
    {
        // The inner scope lets both fixture databases be destroyed before the last check.
        TTestDatabase first;
        firstName = first.ServerName();
        ASSERT_FALSE(firstName.isEmpty());
        // The database is named on the server, with no local file name or database file.
        EXPECT_TRUE(first.FileName().isEmpty());
        EXPECT_FALSE(QFile::exists(first.Folder() + QStringLiteral("KDB.db")));
        EXPECT_EQ(first.DataModule().Database().driverName(), QStringLiteral("QPSQL"));
        EXPECT_EQ(first.DataModule().Database().databaseName(), firstName);
        EXPECT_GT(first.Scalar(QStringLiteral("Select count(*) From Staff")).toInt(), 0)
            << "the seed rows";

        TLookup lookup;
        lookup.LookupTypeID = ltBedType;
        lookup.LookupName = QStringLiteral("Hammock");
        ASSERT_TRUE(first.Manager().Settings().SaveLookup(lookup));
        // The lookup saved just before the restart must still be there afterwards.
        first.Restart();
        const QString count =
            QStringLiteral("Select count(*) From Lookup Where LookupName = 'Hammock'");
        EXPECT_EQ(first.Scalar(count).toInt(), 1) << "kept across a restart";

        // A second fixture gets a different database without the first one's lookup, while the
        // first still exists.
        TTestDatabase second;
        EXPECT_NE(second.ServerName(), firstName);
        EXPECT_EQ(second.Scalar(count).toInt(), 0);
        EXPECT_EQ(Value(Admin(), exists.arg(firstName)).toInt(), 1);
    }
    // Once its fixture is gone, the first database has been dropped.
    EXPECT_EQ(Value(Admin(), exists.arg(firstName)).toInt(), 0);
}

}  // namespace
