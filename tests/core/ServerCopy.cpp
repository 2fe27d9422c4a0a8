/*
 * Tests copying a hotel database from its SQLite file into an empty target. The target is either a
 * fresh SQLite file or, when the test server is enabled, a fresh database created on that server.
 * The fixture builds a small demo hotel once per suite, and that file is the read-only source of
 * every copy. TTarget makes each target and drops it afterwards. Each test runs
 * ServerCopy::CopyDatabase or CopyToServer and checks the TOutcome result, its count and sum
 * checks, the copied rows and the text OutcomeMessage builds. Some tests then point Config at an
 * installation over the copy and open it through TMainDataModule and TFrameManager, so the copy is
 * judged by what a desk reads back at start.
 */
#include "data/ServerCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <chrono>
#include <thread>

#include "TestDatabase.h"
#include "common/Config.h"
#include "data/DatabaseFile.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "demo/DemoHotel.h"
#include "guests/Guest.h"
#include "reservations/Reservation.h"
#include "stores/Seed.h"

namespace {

using ServerCopy::TResult;

// An empty target database: a new file, or on the test server a new database there.
class TTarget {
public:
    // Each connection name carries a fresh UUID, so two targets in one test (as in the refusal
    // test) register separate Qt connections instead of clashing on one name.
    TTarget() {
        m_connection = QStringLiteral("CopyTarget-") + QUuid::createUuid().toString();
        if (TTestServer::Enabled()) {
            // The database name is "copy_" plus 16 lowercase hex digits of a UUID, a name the
            // unquoted Create and Drop Database statements in Admin accept as it is.
            m_name = QStringLiteral("copy_") +
                     QUuid::createUuid().toString(QUuid::Id128).left(16).toLower();
            // The new database must exist before Connection can open it, and it cannot be reached
            // yet, so Admin works through its own connection to the "postgres" database.
            Admin(QStringLiteral("Create Database %1"));
            m_db = TTestServer::Get().Connection(m_connection, m_name);
        } else {
            // On the file path the target is KDB.db in the temporary folder; QSQLITE creates the
            // empty file when the connection opens.
            m_name = m_dir.filePath(QStringLiteral("KDB.db"));
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            m_db.setDatabaseName(m_name);
        }
        // A fatal assertion cannot be used in a constructor, so a failed open is only recorded and
        // the test fails on its first query instead.
        EXPECT_TRUE(m_db.open()) << qPrintable(m_db.lastError().text());
    }
    // The order matters: the connection is closed and this handle is emptied before
    // removeDatabase, because Qt keeps a connection that still has a live handle. On the server
    // the database can be dropped only once this connection no longer uses it.
    ~TTarget() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        if (TTestServer::Enabled()) {
            Admin(QStringLiteral("Drop Database %1"));
        }
    }

    QSqlDatabase& Db() { return m_db; }
    bool OnServer() const { return TTestServer::Enabled(); }
    // The server database as Config.ini names it.
    TDatabaseSettings Settings() const { return TTestServer::Get().Settings(m_name); }
    // Makes programFolder an installation whose desks work on the copy: its Config.ini names the
    // server database, or its data folder is the one holding the copied file.
    void InstallAt(const QString& programFolder) const {
        // On the server the data folder is a new "data" subfolder that will hold only Config.ini.
        // On the file path it is the temporary folder that already holds the copied KDB.db, so the
        // desk opens the copy itself.
        const QString data = OnServer() ? programFolder + QStringLiteral("/data/") : m_dir.path();
        QSettings install(programFolder + QStringLiteral("/Install.ini"), QSettings::IniFormat);
        install.setValue(QStringLiteral("Install/DBFolder"), data);
        install.sync();
        // Config is pointed at the folder after Install.ini is synced, so the program reads the
        // new DBFolder when it next connects.
        Config::SetProgramFolder(programFolder);
        if (OnServer()) {
            QDir().mkpath(data);
            // Config.ini goes into the data folder and names the server database. A failed ASSERT
            // here only leaves InstallAt, so the caller's next step reports the failure.
            ASSERT_TRUE(Settings().Write());
        }
    }

private:
    // Runs one administrative statement with %1 replaced by m_name, on a throwaway connection
    // named with a UUID.
    void Admin(const QString& statement) {
        const QString connection = QStringLiteral("CopyAdmin-") + QUuid::createUuid().toString();
        {
            QSqlDatabase admin =
                TTestServer::Get().Connection(connection, QStringLiteral("postgres"));
            ASSERT_TRUE(admin.open()) << qPrintable(admin.lastError().text());
            QSqlQuery query(admin);
            ASSERT_TRUE(query.exec(statement.arg(m_name))) << qPrintable(query.lastError().text());
        }
        QSqlDatabase::removeDatabase(connection);
    }

    // m_dir is declared first, so it exists before the constructor body uses its path. It is
    // destroyed after the destructor body has closed the file inside it.
    QTemporaryDir m_dir;
    QString m_connection;
    QString m_name;
    QSqlDatabase m_db;
};

// Every row of a table as text, ordered by its first column.
QStringList Rows(QSqlDatabase db, const QString& table, const QStringList& columns) {
    QSqlQuery query(db);
    // Rows are ordered by the ID column whatever columns are asked for, so every table passed in
    // must have an ID.
    EXPECT_TRUE(query.exec(QStringLiteral("Select %1 From %2 Order By ID")
                               .arg(columns.join(QStringLiteral(", ")), table)))
        << qPrintable(query.lastError().text());
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < columns.size(); ++column) {
            const QVariant value = query.value(column);
            // Nulls become "<null>" so they differ from empty text, and doubles get six decimals
            // so both engines print money alike. For example, ID 7, a double Total of 12.5 and a
            // null Paid give "7|12.500000|<null>".
            values << (value.isNull() ? QStringLiteral("<null>")
                       : value.typeId() == QMetaType::Double
                           ? QString::number(value.toDouble(), 'f', 6)
                           : value.toString());
        }
        rows << values.join(u'|');
    }
    return rows;
}

// The reservations of the demo's whole period by check-in day, with their money, as a desk
// of the installation at programFolder lists them once the program has opened its database.
QStringList ReservationsAtStart(const QString& programFolder, const TDemoHotelCounts& counts) {
    // Config is set before the module is made, because ConnectDatabase finds the database through
    // the program folder's Install.ini.
    Config::SetProgramFolder(programFolder);
    Config::SetPeriod(1);
    TMainDataModule module(Seed::SeedNewDatabase);
    const TMainDataModule::OpenResult opened = module.ConnectDatabase();
    EXPECT_EQ(opened, TMainDataModule::OpenResult::Opened)
        << qPrintable(module.LastOpenMessage(opened));
    TFrameManager manager(module);
    // The caches are loaded before listing, as the program does before a desk works.
    manager.LoadCaches();
    TReservationList list;
    // Both text filters are empty and the range is the demo's whole period, from counts.First to
    // counts.End, so every reservation in it is listed.
    EXPECT_TRUE(manager.Reservations().LoadReservations(list, QString(), QString(), counts.First,
                                                        counts.End));
    QStringList rows;
    for (int i = 0; i < list.Count(); ++i) {
        const TReservation& r = list.Items(i);
        // Each reservation becomes one '|'-joined line of fixed fields, with money through ToText,
        // so two lists compare as plain strings in the same order.
        rows << QStringList{r.Code,
                            r.CheckInDate.toString(Qt::ISODate),
                            r.Room,
                            r.GuestName,
                            r.RoomTotal.ToText(),
                            r.ServiceTotal.ToText(),
                            r.Total.ToText(),
                            r.Paid.ToText(),
                            r.Balance.ToText()}
                    .join(u'|');
    }
    return rows;
}

// Counts the tables the driver reports. The tests use it to show that a refused or failed copy
// left the target as it was.
int Tables(QSqlDatabase db) {
    return static_cast<int>(db.tables().size());
}

// The small demo hotel as a database file, the source of every copy: it is only read.
class ServerCopyTest : public ::testing::Test {
protected:
    // The demo hotel is made once for the whole suite, on a fixed date, so the same rows come out
    // on every run. s_counts receives how many reservations, nights and payments it wrote.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<QTemporaryDir>();
        TDemoHotelSize size;
        size.Rooms = 12;
        size.Guests = 150;
        size.Years = 1;
        QString error;
        ASSERT_TRUE(CreateDemoHotel(s_folder->path(), size, &s_counts, &error, QDate(2026, 6, 1)))
            << qPrintable(error);
    }
    // Resetting the pointer removes the temporary folder and its KDB.db once the suite ends.
    static void TearDownTestSuite() { s_folder.reset(); }

    static QString SourceFile() { return s_folder->filePath(QStringLiteral("KDB.db")); }

    // A read connection to the source; the caller closes it.
    QSqlDatabase& Source() {
        // The source is opened at most once per test and read-only, so no test can change the file
        // the others copy. TearDown closes it.
        if (!m_source.isValid()) {
            EXPECT_TRUE(DatabaseFile::Open(m_source, QStringLiteral("CopySource"), SourceFile(),
                                           QStringLiteral("QSQLITE_OPEN_READONLY")));
        }
        return m_source;
    }
    void TearDown() override {
        if (m_source.isValid()) {
            DatabaseFile::Close(m_source);
        }
        // The program folder is cleared so that the next test does not start on this test's
        // installation.
        Config::SetProgramFolder(QString());
    }

    // The folder is held by a unique_ptr so it is deleted in TearDownTestSuite, not at program
    // exit.
    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline TDemoHotelCounts s_counts;
    QSqlDatabase m_source;
};

TEST_F(ServerCopyTest, CopiesEveryRowAndVerifiesCountsAndMoney) {
    TTarget target;
    // The copy writes into the target's own open connection, so the test can read the rows back
    // through that same connection.
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(SourceFile(), target.Db());
    ASSERT_EQ(outcome.Result, TResult::Copied) << qPrintable(outcome.Detail);

    QStringList checked;
    // Every check the copy reports must match between source and target, and its What names the
    // table or column it checked.
    for (const ServerCopy::TCheck& check : outcome.Checks) {
        EXPECT_TRUE(check.Matches()) << qPrintable(check.What);
        checked << check.What;
    }
    // These are the checks that must be present: row counts of the main tables and of SysCaption,
    // and the sums of the three money columns.
    for (const char* what :
         {"Reservation", "RoomOccupation", "ReservationPayment", "SysCaption", "Reservation.Total",
          "RoomOccupation.Rate", "ReservationPayment.Total"}) {
        EXPECT_TRUE(checked.contains(QString::fromLatin1(what))) << what;
    }
    // The lambda returns the target count of the named check, or -1 when no such check exists, so
    // a missing check fails the comparisons below.
    const auto count = [&](const ServerCopy::TOutcome& o, const char* table) {
        for (const ServerCopy::TCheck& check : o.Checks) {
            if (check.What == QString::fromLatin1(table)) {
                return static_cast<int>(check.Target);
            }
        }
        return -1;
    };
    // The copied counts must equal what the demo hotel reported writing, not just equal the
    // source's own counts.
    EXPECT_EQ(count(outcome, "Reservation"), s_counts.Reservations);
    EXPECT_EQ(count(outcome, "RoomOccupation"), s_counts.Nights);
    EXPECT_EQ(count(outcome, "ReservationPayment"), s_counts.Payments);

    // Counts and sums alone would miss values landing in the wrong column.
    const QStringList columns = {QStringLiteral("ID"),        QStringLiteral("Code"),
                                 QStringLiteral("Status"),    QStringLiteral("CheckInDate"),
                                 QStringLiteral("GuestName"), QStringLiteral("RoomTotal"),
                                 QStringLiteral("Total"),     QStringLiteral("Paid"),
                                 QStringLiteral("Balance"),   QStringLiteral("InsertTime")};
    EXPECT_EQ(Rows(target.Db(), QStringLiteral("Reservation"), columns),
              Rows(Source(), QStringLiteral("Reservation"), columns));
    // These three columns of the settings table must arrive as the source has them; "Value" is
    // quoted in the same way the program's own queries quote it.
    const QStringList settings = {QStringLiteral("ID"), QStringLiteral("Ident"),
                                  QStringLiteral("\"Value\"")};
    EXPECT_EQ(Rows(target.Db(), QStringLiteral("SysConfig"), settings),
              Rows(Source(), QStringLiteral("SysConfig"), settings));

    // The message names the target as given, so a successful copy reads "copied to hotel".
    const QString message =
        ServerCopy::OutcomeMessage(outcome, SourceFile(), QStringLiteral("hotel"));
    EXPECT_TRUE(message.contains(QStringLiteral("copied to hotel"))) << qPrintable(message);
}

TEST_F(ServerCopyTest, RefusesATargetThatIsNotEmptyAndLeavesItUntouched) {
    TTarget target;
    {
        // The target gets one table and one row that do not belong to a hotel, which makes it not
        // empty.
        QSqlQuery query(target.Db());
        ASSERT_TRUE(query.exec(QStringLiteral("Create Table Notes (Body Text)")));
        ASSERT_TRUE(query.exec(QStringLiteral("Insert Into Notes Values ('keep me')")));
    }
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(SourceFile(), target.Db());
    EXPECT_EQ(outcome.Result, TResult::TargetNotEmpty);
    // After the refusal the target still has only its one table, and its row is unchanged.
    EXPECT_EQ(Tables(target.Db()), 1);
    QSqlQuery query(target.Db());
    ASSERT_TRUE(query.exec(QStringLiteral("Select Body From Notes")) && query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("keep me"));

    // A copy done once is not done again over itself.
    TTarget copied;
    // The first copy into the second target succeeds. The second copy then finds the tables the
    // first one made and refuses in the same way.
    ASSERT_EQ(ServerCopy::CopyDatabase(SourceFile(), copied.Db()).Result, TResult::Copied);
    EXPECT_EQ(ServerCopy::CopyDatabase(SourceFile(), copied.Db()).Result, TResult::TargetNotEmpty);
    // The message is built from the first refusal, so it must say that the target is not empty.
    EXPECT_TRUE(ServerCopy::OutcomeMessage(outcome, SourceFile(), QStringLiteral("hotel"))
                    .contains(QStringLiteral("not empty")));
}

TEST_F(ServerCopyTest, ASourceThatIsNoOrvaneDatabaseCopiesNothing) {
    TTarget target;
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.db"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds plain text, so it exists but is not a database.
        file.write("not a database");
    }
    // Both a file of text and a path that does not exist are reported as SourceNotDatabase, so the
    // missing path is not taken as a new, empty database.
    for (const QString& source : {notes, dir.filePath(QStringLiteral("missing.db"))}) {
        EXPECT_EQ(ServerCopy::CopyDatabase(source, target.Db()).Result, TResult::SourceNotDatabase)
            << qPrintable(source);
    }
    // Neither refusal wrote anything into the target.
    EXPECT_EQ(Tables(target.Db()), 0);
}

// The hotel moved is the hotel the desks then open: the program's own start path accepts the copy
// and lists the same reservations with the same money.
TEST_F(ServerCopyTest, TheCopyOpensAtStartWithTheSameReservationsAndMoney) {
    // The desk opens (and may write) its file: a copy of the source, which stays as it was.
    QTemporaryDir sourceInstall;
    // The desk is given its own copy of the source file, because opening may write to it and the
    // suite's source must stay as it was.
    ASSERT_TRUE(QFile::copy(SourceFile(), sourceInstall.filePath(QStringLiteral("KDB.db"))));
    {
        QSettings install(sourceInstall.filePath(QStringLiteral("Install.ini")),
                          QSettings::IniFormat);
        // The scope ends the QSettings here, so Install.ini is written before the program reads
        // it.
        install.setValue(QStringLiteral("Install/DBFolder"), sourceInstall.path());
    }
    const QStringList original = ReservationsAtStart(sourceInstall.path(), s_counts);
    // More than 100 rows are required so that the comparison below covers a real hotel, not two
    // empty lists.
    ASSERT_GT(original.size(), 100);

    TTarget target;
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(SourceFile(), target.Db());
    ASSERT_EQ(outcome.Result, TResult::Copied) << qPrintable(outcome.Detail);
    QTemporaryDir copyInstall;
    // The second installation points at the copy: the server database named in Config.ini, or the
    // folder holding the copied file.
    target.InstallAt(copyInstall.path());
    // The same lines in the same order mean the program's own start path accepted the copy and
    // reads the same reservations and money.
    EXPECT_EQ(ReservationsAtStart(copyInstall.path(), s_counts), original);
}

// The guest search on the copy goes through the index the copy made (the server's own, or the
// file's rebuilt from the copied rows) and finds what folding every guest finds.
TEST_F(ServerCopyTest, TheCopySearchesGuestsAsThePlainMatchingDoes) {
    TTarget target;
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(SourceFile(), target.Db());
    ASSERT_EQ(outcome.Result, TResult::Copied) << qPrintable(outcome.Detail);
    // On the file path the folding functions are registered on this test connection, so the plain
    // query below can call what ContainsClause writes.
    if (!target.OnServer()) {
        ASSERT_TRUE(TextFolding::Register(target.Db()));
    }
    QTemporaryDir copyInstall;
    target.InstallAt(copyInstall.path());
    Config::SetProgramFolder(copyInstall.path());
    TMainDataModule module(Seed::SeedNewDatabase);
    ASSERT_EQ(module.ConnectDatabase(), TMainDataModule::OpenResult::Opened);
    TFrameManager manager(module);
    manager.LoadCaches();
    int found = 0;
    // The needles mix accents, capitals, decomposed forms, short fragments, a phone prefix, a mail
    // domain, and "%" and "_", which must match literally and not as LIKE wildcards.
    for (const char* text : {"muller", "ÑÚÑ", "nunez", "weiss", "YILMAZ", "oster", "simic", "zoë",
                             "lu", "an", "ß", "guest1", "+34 6", "mail.example", "%", "_"}) {
        // Each needle is searched once as a name and once as an e-mail, with the other field left
        // empty.
        for (const bool asEmail : {false, true}) {
            const QString needle = QString::fromUtf8(text);
            TGuestList list;
            ASSERT_TRUE(manager.Guests().SearchGuests(list, asEmail ? QString() : needle, {},
                                                      asEmail ? needle : QString()));
            QStringList ids;
            for (int i = 0; i < list.Count(); ++i) {
                ids << list.Items(i).ID;
            }
            // Both lists are sorted, because the search may return its guests in a different order
            // from the plain query's ID order.
            ids.sort();
            QSqlQuery plain(target.Db());
            // The expected IDs come from folding every live guest with ContainsClause and
            // SearchParam, with no index involved.
            plain.prepare(QStringLiteral("Select ID From Guest Where IsDelete = 0 And ") +
                          TextFolding::ContainsClause(asEmail ? QStringLiteral("Email")
                                                              : QStringLiteral("Name")) +
                          QStringLiteral(" Order By ID"));
            plain.addBindValue(TextFolding::SearchParam(needle));
            ASSERT_TRUE(plain.exec()) << qPrintable(plain.lastError().text());
            QStringList expected;
            while (plain.next()) {
                expected << plain.value(0).toString();
            }
            expected.sort();
            EXPECT_EQ(ids, expected) << text << (asEmail ? " as e-mail" : " as name");
            found += static_cast<int>(expected.size());
        }
    }
    // More than 150 matches in total shows that the comparisons were not all made on empty
    // results.
    EXPECT_GT(found, 150);
}

// A desk that starts on the empty database while a copy is on its way: whichever takes the
// schema lock first finishes before the other looks, so the copy never writes beside a hotel
// being made.
TEST_F(ServerCopyTest, ACopyWaitsForADeskMakingItsSchemaAndThenRefuses) {
    TTarget target;
    // A file allows only one writer at a time, so this race exists only on the server.
    if (!target.OnServer()) {
        GTEST_SKIP() << "the file is written by one program at a time";
    }
    QSqlQuery desk(target.Db());
    // The desk opens a transaction, takes the schema lock and starts making a table. It does not
    // commit yet, so the lock stays held.
    ASSERT_TRUE(target.Db().transaction());
    ASSERT_TRUE(desk.exec(SqlDialect::LockSchema(SqlDialect::TEngine::Server)));
    ASSERT_TRUE(desk.exec(QStringLiteral("Create Table Notes (Body Text)")));

    ServerCopy::TOutcome outcome;
    // The copy runs on its own thread with its own connection made from the settings. It reaches
    // the schema lock and waits there.
    std::thread copy([&] { outcome = ServerCopy::CopyToServer(SourceFile(), target.Settings()); });
    // Gives the copy time to reach the lock; it must not get past it either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Committing releases the lock. The copy then sees the Notes table the desk made and refuses.
    // outcome is read only after join, so the two threads never share it at the same time.
    ASSERT_TRUE(target.Db().commit());
    copy.join();
    EXPECT_EQ(outcome.Result, TResult::TargetNotEmpty) << qPrintable(outcome.Detail);
    // Only the desk's table exists, so the copy made nothing after it waited.
    EXPECT_EQ(Tables(target.Db()), 1);
}

// Connecting is part of the copy: a server database that cannot be reached is named with the
// server's reason.
TEST_F(ServerCopyTest, AServerDatabaseThatCannotBeReachedIsNamed) {
    if (!TTestServer::Enabled()) {
        GTEST_SKIP() << "about connecting to a server";
    }
    // These are the test server's settings, but for a database that was never created.
    const TDatabaseSettings settings = TTestServer::Get().Settings(QStringLiteral("no_such_hotel"));
    const ServerCopy::TOutcome outcome = ServerCopy::CopyToServer(SourceFile(), settings);
    EXPECT_EQ(outcome.Result, TResult::Unreachable);
    const QString message =
        ServerCopy::OutcomeMessage(outcome, SourceFile(), ServerCopy::ServerTarget(settings));
    EXPECT_TRUE(message.contains(QStringLiteral("\"no_such_hotel\" on the server")))
        << qPrintable(message);
    // The server's own reason is carried into the message.
    EXPECT_TRUE(message.contains(QStringLiteral("does not exist"))) << qPrintable(message);
}

// The server stores no text with a NUL character, which the file does: a row it refuses
// undoes the whole copy.
TEST_F(ServerCopyTest, ARowTheServerRefusesUndoesTheWholeCopy) {
    TTarget target;
    if (!target.OnServer()) {
        GTEST_SKIP() << "the file stores any text";
    }
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("KDB.db"));
    ASSERT_TRUE(QFile::copy(SourceFile(), source));
    {
        QSqlDatabase db;
        // This open is writable, unlike the suite's read-only source, so the name below can be
        // changed in this private copy.
        ASSERT_TRUE(DatabaseFile::Open(db, QStringLiteral("CopyNul"), source));
        {
            QSqlQuery query(db);
            query.prepare(
                QStringLiteral("Update Guest Set Name = ? Where ID = (Select Min(ID) "
                               "From Guest)"));
            // The bound name has a NUL character between its two parts; the file stores it, and
            // the server later refuses it.
            query.addBindValue(QString(QStringLiteral("Ana")) + QChar(0) + QStringLiteral("Lopez"));
            EXPECT_TRUE(query.exec()) << qPrintable(query.lastError().text());
        }
        DatabaseFile::Close(db);
    }
    const ServerCopy::TOutcome outcome = ServerCopy::CopyDatabase(source, target.Db());
    // The refused row makes the whole copy fail, and Detail must carry a reason.
    EXPECT_EQ(outcome.Result, TResult::Failed);
    EXPECT_FALSE(outcome.Detail.isEmpty());
    // No table is left behind, so the schema the copy made was undone along with the rows.
    EXPECT_EQ(Tables(target.Db()), 0) << "the schema went with the rows";
    // The message tells the user that the target is as it was.
    EXPECT_TRUE(ServerCopy::OutcomeMessage(outcome, source, QStringLiteral("hotel"))
                    .contains(QStringLiteral("as it was")));
}

}  // namespace
