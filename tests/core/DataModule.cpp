/*
 * Tests how TMainDataModule opens, creates and refuses database files. FirstStartTest points
 * Config at a temporary program folder whose Install.ini names a "db" subfolder that does not
 * exist yet, so every module in a test resolves to the same file, Folder()/KDB.db. The helpers
 * query a module's connection, write files through a separate named SQLite connection, and read a
 * file's raw bytes so a test can show a refused file was left unchanged. The cases cover a seeded
 * first start, reuse on a second start, a failing seed step, foreign files, newer versions, empty
 * files and missing files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "common/Config.h"
#include "data/DataModule.h"
#include "data/Schema.h"
#include "security/Rights.h"
#include "settings/Lookup.h"
#include "stores/FrameManager.h"
#include "stores/Seed.h"

namespace {

using OpenResult = TMainDataModule::OpenResult;

// An installation whose "Install.ini" names a database folder that does not exist yet (written
// without its trailing separator).
class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings install(m_program.filePath(QStringLiteral("Install.ini")), QSettings::IniFormat);
        // The folder is written without a trailing separator, to show that Config adds it.
        install.setValue(QStringLiteral("Install/DBFolder"),
                         m_program.filePath(QStringLiteral("db")));
        // sync writes the file now, while the QSettings object is still alive, so Config can read
        // the key in the next step.
        install.sync();
        Config::SetProgramFolder(m_program.path());
    }
    void TearDown() override { Config::SetProgramFolder(QString()); }

    QString Folder() const { return m_program.filePath(QStringLiteral("db")); }
    QString DBFile() const { return Folder() + QStringLiteral("/KDB.db"); }

    // Returns the first column of the first row. If the statement fails or returns no row it gives
    // an invalid QVariant, which Count turns into 0.
    static QVariant Value(TMainDataModule& module, const QString& sql) {
        QSqlQuery query(module.Database());
        if (!query.exec(sql) || !query.next()) {
            return {};
        }
        return query.value(0);
    }

    static int Count(TMainDataModule& module, const QString& sql) {
        return Value(module, sql).toInt();
    }

    // Writes a file through a connection of its own, outside the program.
    static void WithForeignDatabase(const QString& file,
                                    const std::function<void(QSqlQuery&)>& body) {
        // The connection is opened in an inner scope so that the QSqlDatabase and QSqlQuery are
        // destroyed before removeDatabase. Qt warns if a connection is removed while it is still
        // in use.
        const QString name = QStringLiteral("foreign");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            body(query);
        }
        QSqlDatabase::removeDatabase(name);
    }

    static QByteArray Bytes(const QString& file) {
        QFile f(file);
        // An unreadable or missing file gives an empty array, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_program;
};

TEST_F(FirstStartTest, CreatesAPrivateFolderConfigAndASeededDatabase) {
    // Seed::SeedNewDatabase is the step that fills a newly made database.
    TMainDataModule module(Seed::SeedNewDatabase);
    ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened) << qPrintable(module.LastError());
    EXPECT_EQ(module.FileName(), DBFile());
    // In Qt's permission bits, 0x7077 covers the owner, group and other flags and leaves out the
    // "user" flags. The folder must allow only the owner to read, write and enter it.
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(Folder()) & ownerGroupOther,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QFile::exists(Folder() + QStringLiteral("/Config.ini")));
    EXPECT_TRUE(QFile::exists(DBFile()));

    EXPECT_EQ(Count(module, QStringLiteral("Pragma application_id")), Schema::ApplicationId);
    EXPECT_EQ(Count(module, QStringLiteral("Pragma user_version")), Schema::CurrentVersion());

    const QStringList expectedTables = {"Department",
                                        "Staff",
                                        "StaffDescription",
                                        "Role",
                                        "Right",
                                        "Section",
                                        "SysConfig",
                                        "SysCaption",
                                        "BillNo",
                                        "Lookup",
                                        "Company",
                                        "Guest",
                                        "GuestDescription",
                                        "RoomType",
                                        "RoomTypeDescription",
                                        "Room",
                                        "RoomDescription",
                                        "RoomRate",
                                        "RatePlan",
                                        "Service",
                                        "ServiceRate",
                                        "ServiceDescription",
                                        "TaxRatio",
                                        "SysCurrency",
                                        "Reservation",
                                        "ReservationDescription",
                                        "RoomOccupation",
                                        "ReservationService",
                                        "ReservationPayment"};
    const QStringList tables = module.Database().tables();
    for (const QString& table : expectedTables) {
        EXPECT_TRUE(tables.contains(table)) << qPrintable(table);
    }

    // Rights: exactly the IDs 1 to 61, each in an existing section.
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From \"Right\"")), Rights::RightCount);
    EXPECT_EQ(Count(module, QStringLiteral("Select Min(ID) From \"Right\"")), 1);
    EXPECT_EQ(Count(module, QStringLiteral("Select Max(ID) From \"Right\"")), Rights::RightCount);
    EXPECT_GT(Count(module, QStringLiteral("Select Count(*) From \"Section\"")), 0);
    // No right may point to a section that does not exist.
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From \"Right\" Where SectionID Not In "
                                           "(Select ID From \"Section\")")),
              0);

    // Built-in rows with their fixed IDs.
    EXPECT_EQ(Value(module, QStringLiteral("Select Name From Staff Where ID = '%1' And Status = 1 "
                                           "And IsDelete = 0 And RoleID = '%2'")
                                .arg(BuiltIn::AdminStaffID, BuiltIn::AdminRoleID))
                  .toString(),
              QStringLiteral("Admin"));
    // RightStr is a list of right numbers separated by '|'. toInt turns anything that is not a
    // number into 0, so "RightCount distinct values and no 0" means every right is granted exactly
    // once.
    const QString adminRights =
        Value(module,
              QStringLiteral("Select RightStr From Role Where ID = '%1'").arg(BuiltIn::AdminRoleID))
            .toString();
    QSet<int> granted;
    for (const QString& piece : adminRights.split(u'|')) {
        granted.insert(piece.toInt());
    }
    EXPECT_EQ(granted.size(), Rights::RightCount);
    EXPECT_FALSE(granted.contains(0));
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Role Where ID = '%1' And "
                                           "IsDelete = 0")
                                .arg(BuiltIn::NewStaffRoleID)),
              1);
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Department Where ID = '%1' And "
                                           "IsDelete = 0")
                                .arg(BuiltIn::DepartmentID)),
              1);

    // Every code table has entries; the countries come from the ISO list.
    for (int type = 1; type <= LookupTypeCount; ++type) {
        EXPECT_GT(Count(module, QStringLiteral("Select Count(*) From Lookup Where LookupTypeID = "
                                               "%1 And IsDelete = 0")
                                    .arg(type)),
                  0)
            << LookupTypeEnglishName(type).toStdString();
    }
    // Type 10 holds the countries. A range of 240 to 260 catches a list that was not loaded or was
    // loaded more than once, without tying the test to an exact count.
    const int countries =
        Count(module, QStringLiteral("Select Count(*) From Lookup Where LookupTypeID = 10"));
    EXPECT_GE(countries, 240);
    EXPECT_LE(countries, 260);
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Lookup Where LookupTypeID = 10 "
                                           "And LookupName = 'Spain' And LookupCode = 'ES'")),
              1);

    // The caption for language index 2 is expected to be the Spanish word.
    EXPECT_EQ(
        Value(module, QStringLiteral("Select \"Value\" From SysCaption Where LangIndex = 2 And "
                                     "SectionName = 'Lookup' And CaptionName = 'Country'"))
            .toString(),
        QStringLiteral("País"));

    // The built-in user logs in with the empty password.
    TFrameManager manager(module);
    // The caches are loaded before Login is called.
    manager.LoadCaches();
    EXPECT_EQ(manager.Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
}

TEST_F(FirstStartTest, SecondStartReusesTheFileWithoutReseeding) {
    int lookups = 0;
    {
        TMainDataModule module(Seed::SeedNewDatabase);
        ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened);
        QSqlQuery query(module.Database());
        ASSERT_TRUE(query.exec(QStringLiteral(
            "Insert Into Company(ID, Name, Notes, IsDelete) Values('{C}', 'Kept Ltd', '', 0)")));
        lookups = Count(module, QStringLiteral("Select Count(*) From Lookup"));
    }
    TMainDataModule module(Seed::SeedNewDatabase);
    ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened) << qPrintable(module.LastError());
    EXPECT_EQ(Value(module, QStringLiteral("Select Name From Company Where ID = '{C}'")).toString(),
              QStringLiteral("Kept Ltd"));
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Lookup")), lookups);
    // One staff row and the same lookup count show that seeding did not run a second time.
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Staff")), 1);
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From \"Right\"")), Rights::RightCount);
}

// The rows of a new database are those of the step the module is given, written in the
// transaction that makes the schema: a step that fails leaves no database behind.
TEST_F(FirstStartTest, ANewDatabaseHoldsTheRowsOfItsSeedStepOrIsNotMadeAtAll) {
    const QString file = m_program.filePath(QStringLiteral("other/New.db"));
    {
        // A module takes its seed step as a callable that receives the open database and returns
        // whether it succeeded.
        TMainDataModule module([](QSqlDatabase& db) {
            QSqlQuery query(db);
            return query.exec(
                QStringLiteral("Insert Into Department(ID, Name) Values('{D}', 'Only')"));
        });
        ASSERT_EQ(module.CreateDatabase(file), OpenResult::Opened)
            << qPrintable(module.LastError());
        EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Department")), 1);
        EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Staff")), 0);
    }
    const QString refused = m_program.filePath(QStringLiteral("other/Refused.db"));
    TMainDataModule module([](QSqlDatabase&) { return false; });
    // A step that returns false leaves no file at the target path, and none with ".new" appended
    // either.
    EXPECT_EQ(module.CreateDatabase(refused), OpenResult::CannotOpen);
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_FALSE(QFile::exists(refused + QStringLiteral(".new")));
}

TEST_F(FirstStartTest, AFileThatIsNotOursIsRefusedAndLeftUnchanged) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const QString& file) {
             // 8192 random bytes stand in for a file that is not an SQLite database at all.
             QByteArray bytes(8192, '\0');
             for (char& b : bytes) {
                 b = static_cast<char>(QRandomGenerator::global()->bounded(256));
             }
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(bytes);
         }},
        {"another program's database",
         [](const QString& file) {
             WithForeignDatabase(file, [](QSqlQuery& query) {
                 ASSERT_TRUE(query.exec(QStringLiteral("Create Table Notes (Body Text)")));
                 ASSERT_TRUE(query.exec(QStringLiteral("Insert Into Notes Values('mine')")));
             });
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty, freshly made folder.
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        c.make(DBFile());
        const QByteArray before = Bytes(DBFile());
        const QStringList filesBefore = QDir(Folder()).entryList(QDir::Files);

        TMainDataModule module(Seed::SeedNewDatabase);
        EXPECT_EQ(module.ConnectDatabase(), OpenResult::NotOrvane) << c.what;
        EXPECT_FALSE(module.IsConnected());
        // Disconnecting after a refused connection must not change the file.
        module.DisconnectDatabase();
        EXPECT_EQ(Bytes(DBFile()), before) << c.what;
        QStringList filesAfter = QDir(Folder()).entryList(QDir::Files);
        // The attempt may create Config.ini; any other file that was added or removed fails the
        // check.
        filesAfter.removeAll(QStringLiteral("Config.ini"));
        EXPECT_EQ(filesAfter, filesBefore) << c.what;
        EXPECT_TRUE(TMainDataModule::OpenResultMessage(OpenResult::NotOrvane, DBFile())
                        .contains(QStringLiteral("is not an Orvane Front Desk database")));
    }
}

TEST_F(FirstStartTest, ADatabaseOfANewerVersionIsRefused) {
    {
        TMainDataModule module(Seed::SeedNewDatabase);
        ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened);
    }
    // Raises user_version by one through a connection outside the module.
    WithForeignDatabase(DBFile(), [](QSqlQuery& query) {
        ASSERT_TRUE(query.exec(
            QStringLiteral("Pragma user_version = %1").arg(Schema::CurrentVersion() + 1)));
    });
    TMainDataModule module(Seed::SeedNewDatabase);
    EXPECT_EQ(module.ConnectDatabase(), OpenResult::TooNew);
    EXPECT_FALSE(module.IsConnected());
    // CheckDatabaseFile is static, so it classifies a file without opening a module.
    EXPECT_EQ(TMainDataModule::CheckDatabaseFile(DBFile()), OpenResult::TooNew);
}

// Only the very first start makes a database unasked; a file that holds nothing (zero bytes,
// or an SQLite file without tables) is reported and replaced only on request.
TEST_F(FirstStartTest, AnEmptyFileIsReportedAndReplacedOnlyOnRequest) {
    // Two kinds of empty file: one of zero bytes, and one that SQLite has set to WAL mode but that
    // holds no tables.
    const std::function<void(const QString&)> makers[] = {
        [](const QString& file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        },
        [](const QString& file) {
            WithForeignDatabase(file, [](QSqlQuery& query) {
                ASSERT_TRUE(query.exec(QStringLiteral("Pragma journal_mode = WAL")));
            });
        },
    };
    for (const auto& make : makers) {
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder()));
        make(DBFile());
        const QByteArray before = Bytes(DBFile());
        TMainDataModule module(Seed::SeedNewDatabase);
        EXPECT_EQ(module.ConnectDatabase(), OpenResult::Empty);
        // Reporting Empty must leave the file's bytes unchanged.
        EXPECT_EQ(Bytes(DBFile()), before);
        // Only an explicit CreateDatabase on the same path replaces the empty file with a seeded
        // one.
        ASSERT_EQ(module.CreateDatabase(DBFile()), OpenResult::Opened)
            << qPrintable(module.LastError());
        EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From \"Right\"")),
                  Rights::RightCount);
        // The replacement leaves no ".new" file behind.
        EXPECT_TRUE(QDir(Folder()).entryList({QStringLiteral("*.new")}).isEmpty());
    }
}

TEST_F(FirstStartTest, AMissingDatabaseIsNeverReplacedUnasked) {
    // Config.ini names a file that is gone; then no Config.ini but another database beside.
    ASSERT_TRUE(QDir().mkpath(Folder()));
    // Config.ini now names a database file that does not exist.
    Config::SetDBName(QStringLiteral("KDB20200101000000.db"));
    {
        TMainDataModule module(Seed::SeedNewDatabase);
        EXPECT_EQ(module.ConnectDatabase(), OpenResult::Missing);
        EXPECT_EQ(module.FileName(), Folder() + QStringLiteral("/KDB20200101000000.db"));
    }
    // Only Config.ini is in the folder, so no database was made in place of the missing one.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{QStringLiteral("Config.ini")});

    ASSERT_TRUE(QFile::remove(Folder() + QStringLiteral("/Config.ini")));
    // With Config.ini gone, the default KDB.db is missing while another database file sits beside
    // it. That file must not be picked up, and KDB.db must not be created.
    QFile other(Folder() + QStringLiteral("/KDB20190101000000.db"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("data");
    other.close();
    {
        TMainDataModule module(Seed::SeedNewDatabase);
        EXPECT_EQ(module.ConnectDatabase(), OpenResult::Missing);
    }
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files),
              QStringList{QStringLiteral("KDB20190101000000.db")});

    TMainDataModule module(Seed::SeedNewDatabase);
    ASSERT_EQ(module.CreateDatabase(DBFile()), OpenResult::Opened)
        << qPrintable(module.LastError());
    // One staff row shows that an explicit CreateDatabase seeds the new file.
    EXPECT_EQ(Count(module, QStringLiteral("Select Count(*) From Staff")), 1);
}

}  // namespace
