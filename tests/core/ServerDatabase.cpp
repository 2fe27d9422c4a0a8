/*
 * Tests the program when it runs on a server database instead of a file, against a test cluster.
 * SetUp creates a new database for each test, named from the process id and a serial number, and
 * writes an installation whose Config.ini names it. An admin connection to "postgres" creates and
 * drops that database, and a raw connection reads and writes it as another desk or tool would.
 * Open rebuilds TMainDataModule, and Start also builds TFrameManager with an error reporter that
 * counts reports. The tests cover making and upgrading the schema, refusing newer or foreign
 * databases, connection failures, server folding functions, constraints, bill numbers, copying
 * from a file and retrying clashing transactions. One test without the fixture maps SQL states to
 * failure kinds.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

#include "TestDatabase.h"
#include "common/Config.h"
#include "data/DatabaseFile.h"
#include "data/DatabaseSettings.h"
#include "data/Schema.h"
#include "data/ServerCopy.h"
#include "data/TextFolding.h"
#include "demo/DemoHotel.h"
#include "guests/Guest.h"
#include "stores/Seed.h"

namespace {

using OpenResult = TMainDataModule::OpenResult;
using SqlDialect::TFailure;

// Both connection names live in Qt's global connection list for the whole test; TearDown removes
// them.
const QString AdminConnection = QStringLiteral("server_admin");
const QString RawConnection = QStringLiteral("server_raw");

// An installation whose "Config.ini" names a database of its own on the test cluster, empty
// until the program opens it.
class ServerDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown also runs after a skip. The contains check there keeps it from dropping a
        // database that was never made.
        if (!TTestServer::Enabled()) {
            GTEST_SKIP() << "needs the test cluster (run through ctest)";
        }
        // The serial keeps names unique across the tests in one process, and the process id keeps
        // parallel test processes apart.
        static int serial = 0;
        m_name = QStringLiteral("orvane_server_%1_%2")
                     .arg(QCoreApplication::applicationPid())
                     .arg(++serial);
        // The admin connection stays open until TearDown, which uses it to drop the database.
        QSqlDatabase admin =
            TTestServer::Get().Connection(AdminConnection, QStringLiteral("postgres"));
        ASSERT_TRUE(admin.open()) << qPrintable(admin.lastError().text());
        AdminExec(QStringLiteral("Create Database %1").arg(m_name));

        // DBFolder points at a "db" folder that should end up holding only Config.ini, as
        // LocalFiles later checks.
        QSettings install(m_program.filePath(QStringLiteral("Install.ini")), QSettings::IniFormat);
        install.setValue(QStringLiteral("Install/DBFolder"),
                         m_program.filePath(QStringLiteral("db")));
        install.sync();
        Config::SetProgramFolder(m_program.path());
        QDir().mkpath(m_program.filePath(QStringLiteral("db")));
        // This writes the Config.ini the program reads on Open, naming this test's server
        // database.
        ASSERT_TRUE(Settings().Write());
    }

    void TearDown() override {
        // The manager is made from *m_module, so it is reset first. Both go before the drop, so
        // the program's connection is gone.
        m_manager.reset();
        m_module.reset();
        // The raw connection is removed before the drop. After a skip it was never added.
        QSqlDatabase::removeDatabase(RawConnection);
        if (QSqlDatabase::contains(AdminConnection)) {
            // With (Force) ends any session still connected, so a leftover connection cannot keep
            // the database alive.
            AdminExec(QStringLiteral("Drop Database If Exists %1 With (Force)").arg(m_name));
            QSqlDatabase::removeDatabase(AdminConnection);
        }
        Config::SetProgramFolder(QString());
    }

    TDatabaseSettings Settings() const { return TTestServer::Get().Settings(m_name); }

    // This runs on the connection SetUp opened; a failed statement is recorded with the server's
    // message.
    static void AdminExec(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(AdminConnection));
        EXPECT_TRUE(query.exec(sql)) << qPrintable(query.lastError().text());
    }

    // A connection of its own to the test database, as another desk or tool would have.
    QSqlDatabase Raw() {
        // The raw connection opens once and is reused. A test that recreates the database removes
        // it first, so the next call connects to the new database.
        if (!QSqlDatabase::contains(RawConnection)) {
            QSqlDatabase db = TTestServer::Get().Connection(RawConnection, m_name);
            EXPECT_TRUE(db.open()) << qPrintable(db.lastError().text());
        }
        return QSqlDatabase::database(RawConnection);
    }

    // The values are bound in order to "?" placeholders, and the first column of the first row is
    // returned. An error or no row records a failure and returns an empty QVariant, which reads as
    // 0 or false.
    QVariant RawValue(const QString& sql, const QVariantList& params = {}) {
        QSqlQuery query(Raw());
        query.prepare(sql);
        for (const QVariant& value : params) {
            query.addBindValue(value);
        }
        if (!query.exec() || !query.next()) {
            ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(query.lastError().text());
            return {};
        }
        return query.value(0);
    }

    // RawExec reports failure only through its result, so a test can expect the server to refuse a
    // statement.
    bool RawExec(const QString& sql) {
        QSqlQuery query(Raw());
        return query.exec(sql);
    }

    // The old manager refers to the old module, so it is reset before make_unique replaces the
    // module.
    OpenResult Open() {
        m_manager.reset();
        m_module = std::make_unique<TMainDataModule>(Seed::SeedNewDatabase);
        return m_module->ConnectDatabase();
    }

    // Opens and loads the caches, as the program does before its login.
    void Start() {
        ASSERT_EQ(Open(), OpenResult::Opened) << qPrintable(m_module->LastError());
        m_manager = std::make_unique<TFrameManager>(*m_module);
        // Every error the program reports is counted here, so a test can require none, or exactly
        // one.
        m_manager->Database().SetErrorReporter([this] {
            ++m_errorReports;
            return false;
        });
        m_manager->LoadCaches();
    }

    // Lists only files, not folders, in the installation's "db" folder.
    QStringList LocalFiles() const {
        return QDir(m_program.filePath(QStringLiteral("db"))).entryList(QDir::Files);
    }

    QTemporaryDir m_program;
    QString m_name;
    std::unique_ptr<TMainDataModule> m_module;
    std::unique_ptr<TFrameManager> m_manager;
    int m_errorReports = 0;
};

TEST_F(ServerDatabaseTest, AnEmptyDatabaseGetsTheSchemaAndSeedRowsOnce) {
    // The first start finds an empty database and makes the schema and seed rows.
    Start();
    EXPECT_TRUE(m_module->IsServer());
    EXPECT_EQ(RawValue(QStringLiteral("Select \"Value\" From DbMeta Where Key = 'SchemaVersion'"))
                  .toInt(),
              Schema::CurrentVersion());
    // The seeded Admin can log in with an empty password.
    EXPECT_EQ(m_manager->Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
    // "Right" is quoted because RIGHT is an SQL keyword.
    const int rights = RawValue(QStringLiteral("Select Count(*) From \"Right\"")).toInt();
    const int captions = RawValue(QStringLiteral("Select Count(*) From SysCaption")).toInt();
    EXPECT_GT(rights, 0);
    EXPECT_GT(captions, 0);

    // A second start on the same database must leave the seed rows alone: still one staff member,
    // and the same rights and captions.
    Start();
    EXPECT_EQ(RawValue(QStringLiteral("Select Count(*) From Staff")).toInt(), 1);
    EXPECT_EQ(RawValue(QStringLiteral("Select Count(*) From \"Right\"")).toInt(), rights);
    EXPECT_EQ(RawValue(QStringLiteral("Select Count(*) From SysCaption")).toInt(), captions);
    // Only the configuration lives beside the program.
    EXPECT_EQ(LocalFiles(), QStringList{QStringLiteral("Config.ini")});
}

TEST_F(ServerDatabaseTest, AnOlderDatabaseIsBroughtToTheCurrentVersion) {
    QSqlDatabase raw = Raw();
    // The raw connection builds a version 2 schema with its seed rows in one transaction, so the
    // program starts on an older database.
    ASSERT_TRUE(raw.transaction());
    QString error;
    ASSERT_TRUE(DatabaseFile::Upgrade(raw, 0, 2, &error)) << qPrintable(error);
    ASSERT_TRUE(Seed::SeedNewDatabase(raw));
    ASSERT_TRUE(raw.commit());

    // Start must bring the database up to the current version.
    Start();
    EXPECT_EQ(RawValue(QStringLiteral("Select \"Value\" From DbMeta Where Key = 'SchemaVersion'"))
                  .toInt(),
              Schema::CurrentVersion());
    // The index names are lowercase because the server stores unquoted names that way. Each index
    // must exist exactly once after the upgrade.
    for (const char* index : {"roomoccupationlivebyroom", "reservationlivebystatus"}) {
        EXPECT_EQ(RawValue(QStringLiteral("Select Count(*) From pg_indexes Where indexname = '%1'")
                               .arg(QString::fromLatin1(index)))
                      .toInt(),
                  1)
            << index;
    }
}

// A desk whose role may make tables but not add extensions to the database gets no trigram
// indexes: its schema is made all the same, and its guest searches find the same guests by
// folding every one.
TEST_F(ServerDatabaseTest, ADeskThatMayNotAddTheTrigramExtensionSearchesWithoutIt) {
    // The role can log in and make objects in the public schema, but it is granted nothing more,
    // such as adding extensions.
    const QString role = QStringLiteral("orvane_desk_%1").arg(QCoreApplication::applicationPid());
    AdminExec(QStringLiteral("Create Role %1 Login").arg(role));
    ASSERT_TRUE(RawExec(QStringLiteral("Grant Create, Usage On Schema public To %1").arg(role)));
    TDatabaseSettings settings = Settings();
    settings.User = role;
    // Config.ini now connects as that role, so the program makes its schema with the role's
    // rights.
    ASSERT_TRUE(settings.Write());

    Start();
    EXPECT_EQ(RawValue(QStringLiteral("Select \"Value\" From DbMeta Where Key = 'SchemaVersion'"))
                  .toInt(),
              Schema::CurrentVersion());
    // No trigram extension and no guestsearch indexes exist, yet the schema version is current, so
    // the schema was made without them.
    EXPECT_EQ(
        RawValue(QStringLiteral("Select Count(*) From pg_extension Where extname = 'pg_trgm'"))
            .toInt(),
        0);
    EXPECT_EQ(RawValue(QStringLiteral("Select Count(*) From pg_indexes Where indexname Like "
                                      "'guestsearch%'"))
                  .toInt(),
              0);
    ASSERT_EQ(m_manager->Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
    // The names have accents and the characters "%" and "_", which the searches below must treat
    // as plain text.
    for (const char* name : {"Renée Šimić", "Jürgen Müller", "Ana 50%_off"}) {
        TGuest guest;
        guest.Name = QString::fromUtf8(name);
        ASSERT_TRUE(m_manager->Guests().SaveGuest(guest));
    }
    TGuestList list;
    // "RENEE SIM" matches "Renée Šimić" once case and accents are folded, and the match runs
    // across the space.
    ASSERT_TRUE(m_manager->Guests().SearchGuests(list, QStringLiteral("RENEE SIM"), {}, {}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).Name, QStringLiteral("Renée Šimić"));
    // "0%_" matches only the guest whose name holds those three characters in a row, so "%" and
    // "_" are not wildcards.
    ASSERT_TRUE(m_manager->Guests().SearchGuests(list, QStringLiteral("0%_"), {}, {}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).Name, QStringLiteral("Ana 50%_off"));
    // Completion of "mull" with a limit of 8 finds only "Jürgen Müller".
    ASSERT_TRUE(m_manager->Guests().CompleteGuests(list, QStringLiteral("mull"), 8));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(m_errorReports, 0);

    m_manager.reset();
    m_module.reset();
    // The database goes first, because the role still owns the tables it made there and cannot be
    // dropped while it does. TearDown's later drop uses If Exists and finds nothing.
    AdminExec(QStringLiteral("Drop Database If Exists %1 With (Force)").arg(m_name));
    AdminExec(QStringLiteral("Drop Role %1").arg(role));
}

TEST_F(ServerDatabaseTest, NewerAndForeignDatabasesAreRefusedUntouched) {
    Start();
    // The program lets go of the database before its version is changed behind it.
    m_manager.reset();
    m_module.reset();
    // The stored version is set one past the current one.
    ASSERT_TRUE(RawExec(QStringLiteral("Update DbMeta Set \"Value\" = '%1' Where Key = "
                                       "'SchemaVersion'")
                            .arg(Schema::CurrentVersion() + 1)));
    // The program refuses to open the database, and its message names the database.
    EXPECT_EQ(Open(), OpenResult::TooNew);
    EXPECT_TRUE(m_module->LastOpenMessage(OpenResult::TooNew).contains(m_name));

    // The database is made again, empty, and the old raw connection is removed so Raw reconnects
    // to the new one.
    AdminExec(QStringLiteral("Drop Database %1 With (Force)").arg(m_name));
    QSqlDatabase::removeDatabase(RawConnection);
    AdminExec(QStringLiteral("Create Database %1").arg(m_name));
    // The database now holds only a table the program does not know.
    ASSERT_TRUE(RawExec(QStringLiteral("Create Table Invoices (Number Integer)")));
    EXPECT_EQ(Open(), OpenResult::NotOrvane);
    // Still only one table exists, so the refused open created nothing.
    EXPECT_EQ(RawValue(QStringLiteral("Select Count(*) From information_schema.tables Where "
                                      "table_schema = 'public'"))
                  .toInt(),
              1);
}

TEST_F(ServerDatabaseTest, AFailedConnectionNamesHostPortDatabaseAndReasonAndWritesNothing) {
    struct TCase {
        const char* what;
        QString name;
        int port;
        const char* reason;
    };
    // Case one uses the right port and a database that does not exist. Case two uses the real
    // database on the next port, where the test server is not listening.
    const TCase cases[] = {
        {"missing database", QStringLiteral("orvane_no_such_db"), TTestServer::Get().Port,
         "does not exist"},
        {"no server on the port", m_name, TTestServer::Get().Port + 1, "No such file"},
    };
    for (const TCase& c : cases) {
        TDatabaseSettings settings = Settings();
        settings.Name = c.name;
        settings.Port = c.port;
        // Each case's settings are written to Config.ini, because Open reads its connection from
        // there.
        ASSERT_TRUE(settings.Write());
        EXPECT_EQ(Open(), OpenResult::ServerUnavailable) << c.what;
        const QString message = m_module->LastOpenMessage(OpenResult::ServerUnavailable);
        for (const QString& part :
             {settings.Host, QString::number(c.port), c.name, QString::fromLatin1(c.reason)}) {
            EXPECT_TRUE(message.contains(part)) << c.what << ": " << qPrintable(message);
        }
        EXPECT_FALSE(m_module->IsConnected());
    }

    TDatabaseSettings unknown = Settings();
    // An unknown driver name makes the open fail as CannotOpen, and the message names the driver.
    unknown.Driver = QStringLiteral("QMYSQL");
    ASSERT_TRUE(unknown.Write());
    EXPECT_EQ(Open(), OpenResult::CannotOpen);
    EXPECT_TRUE(
        m_module->LastOpenMessage(OpenResult::CannotOpen).contains(QStringLiteral("QMYSQL")));
    // None of the failed opens wrote anything beside the program except Config.ini.
    EXPECT_EQ(LocalFiles(), QStringList{QStringLiteral("Config.ini")});
}

TEST_F(ServerDatabaseTest, FoldingOnTheServerAgreesWithTheProgram) {
    Start();
    const QStringList texts = {
        QStringLiteral("Müller"),  QStringLiteral("MULLER"),      QStringLiteral("Muñoz"),
        QStringLiteral("ÉTAGE"),   QStringLiteral("e\u0301tage"), QStringLiteral("Straße"),
        QStringLiteral("Øster"),   QStringLiteral("Łódź"),        QStringLiteral("ΣΟΦΟΣ"),
        QStringLiteral("Ærø"),     QStringLiteral("İstanbul"),    QStringLiteral("Дмитрий"),
        QStringLiteral("50% off"), QStringLiteral("a_b"),         QString(),
    };
    for (const QString& text : texts) {
        // The server's FoldSearch must give the same text as the program's case-and-accent fold.
        // This covers a decomposed "e" with a combining accent, Greek, Cyrillic, "%", "_" and
        // empty text.
        EXPECT_EQ(RawValue(QStringLiteral("Select FoldSearch(?)"), {text}).toString(),
                  TextFolding::FoldText(text, TextFolding::Fold::CaseAccents))
            << qPrintable(text);
    }
    struct TCase {
        QString hay;
        QString needle;
        bool contains;
        bool sameName;
    };
    const TCase cases[] = {
        {QStringLiteral("Müller"), QStringLiteral("MULLER"), true, false},
        {QStringLiteral("Étage"), QStringLiteral("étage"), true, true},
        {QStringLiteral("Étage"), QStringLiteral("e\u0301tage"), true, true},
        {QStringLiteral("Ωmega"), QStringLiteral("ωMEGA"), true, true},
        {QStringLiteral("Rebate 50%"), QStringLiteral("50%"), true, false},
        {QStringLiteral("Rebate 50"), QStringLiteral("5_"), false, false},
        {QStringLiteral("Łódź"), QStringLiteral("LODZ"), true, false},
        {QStringLiteral("Kowalski"), QStringLiteral("Muller"), false, false},
    };
    for (const TCase& c : cases) {
        // "Rebate 50" does not contain "5_", because "_" matches only itself.
        EXPECT_EQ(RawValue(QStringLiteral("Select FoldContains(?, ?)"), {c.hay, c.needle}).toBool(),
                  c.contains)
            << qPrintable(c.hay) << " / " << qPrintable(c.needle);
        EXPECT_EQ(RawValue(QStringLiteral("Select FoldCase(?) = FoldCase(?)"), {c.hay, c.needle})
                      .toBool(),
                  c.sameName)
            << qPrintable(c.hay) << " / " << qPrintable(c.needle);
    }
}

TEST_F(ServerDatabaseTest, ARoomNightIsHeldByOneLiveReservation) {
    Start();
    const QString insert = QStringLiteral(
        "Insert Into RoomOccupation(ID, RoomID, OccupationDate, IsDelete) Values('%1', 'R1', "
        "'2026-05-10', %2)");
    // Room R1 on one date may have one live row and any number of deleted ones. The second live
    // row is refused.
    EXPECT_TRUE(RawExec(insert.arg(QStringLiteral("A")).arg(0)));
    EXPECT_TRUE(RawExec(insert.arg(QStringLiteral("B")).arg(1)));
    EXPECT_FALSE(RawExec(insert.arg(QStringLiteral("C")).arg(0)));
}

TEST_F(ServerDatabaseTest, BillNumbersFollowEachOtherPerCounter) {
    Start();
    // Each counter starts at 1 and counts on its own: the first "Invoice" is 1 while "Reservation"
    // is already at 2.
    EXPECT_EQ(m_manager->Settings().NextBillNo(QStringLiteral("Reservation")), 1);
    EXPECT_EQ(m_manager->Settings().NextBillNo(QStringLiteral("Reservation")), 2);
    EXPECT_EQ(m_manager->Settings().NextBillNo(QStringLiteral("Invoice")), 1);
    EXPECT_EQ(m_manager->Settings().NextBillNo(QStringLiteral("Reservation")), 3);
    EXPECT_EQ(m_errorReports, 0);
}

// A hotel moved from its file: the quoted columns arrive, and the server plans the first searches
// on the rows that came, not on the empty tables the schema made.
TEST_F(ServerDatabaseTest, AHotelCopiedFromItsFileIsPlannedOnItsRows) {
    const QString file = m_program.filePath(QStringLiteral("hotel.db"));
    {
        TMainDataModule source(Seed::SeedNewDatabase);
        // A file hotel is made with the program's own schema, and the demo rows are written in one
        // transaction.
        ASSERT_EQ(source.CreateDatabase(file), OpenResult::Opened);
        QSqlDatabase db = source.Database();
        ASSERT_TRUE(db.transaction());
        TDemoHotelSize size;
        size.Rooms = 6;
        size.Guests = 20;
        size.Years = 1;
        QString error;
        ASSERT_TRUE(WriteDemoHotel(db, size, QDate(2026, 6, 1), nullptr, &error))
            << qPrintable(error);
        ASSERT_TRUE(db.commit());
    }
    // The copy writes into the raw connection's empty server database.
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(file, Raw());
    ASSERT_EQ(outcome.Result, ServerCopy::TResult::Copied) << qPrintable(outcome.Detail);
    EXPECT_EQ(RawValue(QStringLiteral("Select \"Value\" From DbMeta Where Key = 'SchemaVersion'"))
                  .toInt(),
              Schema::CurrentVersion());
    // Rows in pg_stats for these lowercase table names mean the server has statistics for the
    // copied rows, not only for the empty tables the schema made.
    for (const char* table : {"roomoccupation", "reservation", "rateplan"}) {
        EXPECT_GT(RawValue(QStringLiteral("Select Count(*) From pg_stats Where tablename = ?"),
                           {QString::fromLatin1(table)})
                      .toInt(),
                  0)
            << table;
    }
}

// Another desk changes the row this transaction read, between its read and its write.
class TransactionClashTest : public ServerDatabaseTest {
protected:
    // Runs one transaction whose body clashes on its first clashes runs; returns whether it was
    // saved and counts the runs.
    bool SaveWithClashes(int clashes, int* runs) {
        *runs = 0;
        // The body may run more than once, and runs counts each run.
        return m_manager->Database().Transaction([&] {
            ++*runs;
            QSqlQuery query;
            // The read goes through the desk's own connection, inside the transaction.
            if (!m_manager->Database().OpenQuery(query,
                                                 QStringLiteral("Select BillSN From BillNo Where "
                                                                "BillName = 'Clash'")) ||
                !query.next()) {
                return false;
            }
            // On each of the first `clashes` runs, the raw connection adds 100 to the row and
            // commits between this read and the write below.
            if (*runs <= clashes &&
                !RawExec(QStringLiteral("Update BillNo Set BillSN = BillSN + 100 Where "
                                        "BillName = 'Clash'"))) {
                return false;
            }
            // The desk writes the value it read plus 1. When the row changed after the read, this
            // write clashes.
            return m_manager->Database().ExecSQL(
                QStringLiteral("Update BillNo Set BillSN = ? Where BillName = 'Clash'"),
                {query.value(0).toInt() + 1});
        });
    }
};

TEST_F(TransactionClashTest, AClashRunsTheTransactionAgainOnTheFreshRow) {
    Start();
    // NextBillNo creates the "Clash" counter at 1.
    ASSERT_EQ(m_manager->Settings().NextBillNo(QStringLiteral("Clash")), 1);
    int runs = 0;
    // Run 1 reads 1 and clashes. Run 2 reads the 101 the other desk left and writes 102.
    EXPECT_TRUE(SaveWithClashes(1, &runs));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(m_errorReports, 0);
    // The other desk's 100 is kept, and this desk's increment is on top of it.
    EXPECT_EQ(RawValue(QStringLiteral("Select BillSN From BillNo Where BillName = 'Clash'")), 102);
}

TEST_F(TransactionClashTest, EndlessClashesAreReportedAfterABoundedNumberOfRuns) {
    Start();
    ASSERT_EQ(m_manager->Settings().NextBillNo(QStringLiteral("Clash")), 1);
    int runs = 0;
    // With 1000 clashes every run clashes, so the transaction gives up after at most 10 runs.
    EXPECT_FALSE(SaveWithClashes(1000, &runs));
    EXPECT_GT(runs, 1);
    EXPECT_LE(runs, 10);
    // The failure is reported once, as a conflict.
    EXPECT_EQ(m_errorReports, 1);
    EXPECT_EQ(m_manager->Database().LastFailure(), TFailure::Conflict);
    // Each of the other desk's updates commits on its own, while every write of this desk is
    // undone. Three runs, for example, leave 1 + 300 = 301.
    EXPECT_EQ(RawValue(QStringLiteral("Select BillSN From BillNo Where BillName = 'Clash'")),
              1 + 100 * runs);
}

TEST(ServerFailures, SqlStatesTellWhatADeskCanDo) {
    struct TCase {
        const char* state;
        TFailure failure;
    };
    const TCase cases[] = {
        {"40001", TFailure::Conflict},     {"40P01", TFailure::Conflict},
        {"23505", TFailure::Conflict},     {"25006", TFailure::ReadOnly},
        {"42501", TFailure::ReadOnly},     {"55P03", TFailure::Locked},
        {"53100", TFailure::DiskFull},     {"XX001", TFailure::DiskError},
        {"08006", TFailure::Disconnected}, {"57P01", TFailure::Disconnected},
        {"42P01", TFailure::Unexpected},
    };
    for (const TCase& c : cases) {
        // Each error carries only its SQL state as the native code, and that state alone decides
        // the failure kind.
        const QSqlError error(QString(), QString(), QSqlError::StatementError,
                              QString::fromLatin1(c.state));
        EXPECT_EQ(SqlDialect::FailureOf(error, SqlDialect::TEngine::Server), c.failure) << c.state;
    }
    // A conflict is worth running again; a lock that could not be taken is not.
    EXPECT_TRUE(SqlDialect::IsRetryable(TFailure::Conflict));
    EXPECT_FALSE(SqlDialect::IsRetryable(TFailure::Locked));
}

}  // namespace
