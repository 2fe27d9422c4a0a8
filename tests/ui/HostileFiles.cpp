/*
 * Checks that databases made hostile (altered schema, damaged or empty bytes, a foreign file, or
 * read-only access) never pass silently, whether met as the live database at start or offered as a
 * backup to restore. Each row of HostileFiles pairs a recipe that builds the bad file from a good
 * database the program made with the outcome expected in both places. The start test builds a
 * fresh install folder per case, runs the whole front desk under a dialog script, and then
 * requires the file's bytes and the folder's listing to be unchanged. The restore test points the
 * open-file dialog at each bad file and expects only the read-only cases to be restored. Cases
 * that need file permissions are skipped when root rights cannot be given up.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <functional>
#include <iostream>

#include "FileAccess.h"
#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/UiSeams.h"
#include "security/Rights.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"

namespace {

// The last message of each restore is matched against these two texts word for word.
const QString RestoreDone = QStringLiteral(
    "The restore operation has been completed successfully, please restart the application.");
const QString RestoreFailed = QStringLiteral("Failed to restore, Please try again.");

// Which permission change ApplyAccess makes to the file, its folder, both or neither.
enum class TAccess { Normal, ReadOnlyFile, ReadOnlyFolder, ReadOnlyBoth };

// Runs statements on a file through a connection of its own, as another program would.
void RunOn(const QString& file, const QStringList& statements) {
    // A unique connection name keeps this connection apart from the program's own connections to
    // the same file.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements) {
            ASSERT_TRUE(query.exec(statement)) << qPrintable(statement);
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// A file that cannot be opened yields a fixed marker, so a missing file compares equal before and
// after, which proves it was not created.
QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Opening write-only truncates, so an empty array leaves a zero-byte file.
void Write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A hostile file: how it is made from a good database of the program, what the user is told
// when it is the database at start, and whether a restore takes it as a backup.
struct THostileFile {
    // Shown by SCOPED_TRACE, so a failure names the case.
    const char* what;
    // Builds the hostile file at file, usually from the good database at good; it may also leave
    // no file at all.
    std::function<void(const QString& file, const QString& good)> make;
    TAccess access;
    // The first window at start and a piece of its message.
    const char* startForm;
    const char* startMessage;
    // Whether the start problem dialog is expected to hold a btnNewHotel button.
    bool offersNewHotel;
    // Whether a restore is expected to accept this file as a backup.
    bool restored;
};

void Copy(const QString& file, const QString& good) {
    ASSERT_TRUE(QFile::copy(good, file));
}

// The statements run on the copy, never on the good database.
void Altered(const QString& file, const QString& good, const QStringList& statements) {
    Copy(file, good);
    RunOn(file, statements);
}

// The first nine cases alter the schema of a copy and are expected to be refused both at start and
// as a backup. The read-only cases copy the good file unchanged, so only their access differs. Of
// these, only the read-only file still reaches the login.
const THostileFile HostileFiles[] = {
    {"a trigger",
     [](const QString& file, const QString& good) {
         Altered(file, good,
                 {QStringLiteral("Create Trigger Takeover After Insert On Guest Begin "
                                 "Update Staff Set Password = ''; End")});
     },
     TAccess::Normal, "DatabaseProblemForm", "trigger \"Takeover\"", false, false},
    {"a trigger under the engine's reserved name",
     [](const QString& file, const QString& good) {
         // Create Trigger refuses names beginning with sqlite_, so the trigger is written straight
         // into sqlite_master with writable_schema on.
         Altered(file, good,
                 {QStringLiteral("Pragma writable_schema = On"),
                  QStringLiteral("Insert Into sqlite_master(type, name, tbl_name, rootpage, sql) "
                                 "Values('trigger', 'sqlite_hidden', 'Guest', 0, 'Create Trigger "
                                 "sqlite_hidden After Insert On Guest Begin Update Staff Set "
                                 "Password = ''''; End')")});
     },
     TAccess::Normal, "DatabaseProblemForm", "trigger \"sqlite_hidden\"", false, false},
    {"a foreign key that deletes",
     [](const QString& file, const QString& good) {
         Altered(file, good,
                 {QStringLiteral("Drop Table ReservationDescription"),
                  QStringLiteral("Create Table ReservationDescription (ReservationID Text Primary "
                                 "Key References Reservation(ID) On Delete Cascade, Description "
                                 "Text Not Null Default '')")});
     },
     TAccess::Normal, "DatabaseProblemForm", "foreign keys", false, false},
    {"the double-booking guard replaced",
     [](const QString& file, const QString& good) {
         Altered(file, good,
                 {QStringLiteral("Drop Index RoomOccupationLiveNight"),
                  QStringLiteral("Create Index RoomOccupationLiveNight On "
                                 "RoomOccupation(RoomID, OccupationDate)")});
     },
     TAccess::Normal, "DatabaseProblemForm", "index \"RoomOccupationLiveNight\"", false, false},
    {"the guest search index made another way",
     [](const QString& file, const QString& good) {
         Altered(file, good,
                 {QStringLiteral("Drop Table GuestSearchName"),
                  QStringLiteral("Create Virtual Table GuestSearchName Using fts5(Name)")});
     },
     TAccess::Normal, "DatabaseProblemForm", "table \"GuestSearchName\"", false, false},
    {"a view",
     [](const QString& file, const QString& good) {
         Altered(file, good, {QStringLiteral("Create View Everyone As Select * From Staff")});
     },
     TAccess::Normal, "DatabaseProblemForm", "view \"Everyone\"", false, false},
    {"an unknown table",
     [](const QString& file, const QString& good) {
         Altered(file, good, {QStringLiteral("Create Table Extra (Payload Text)")});
     },
     TAccess::Normal, "DatabaseProblemForm", "table \"Extra\"", false, false},
    {"an unknown column",
     [](const QString& file, const QString& good) {
         Altered(file, good, {QStringLiteral("Alter Table Guest Add Column Payload Text")});
     },
     TAccess::Normal, "DatabaseProblemForm", "column \"Guest.payload\"", false, false},
    {"a missing table",
     [](const QString& file, const QString& good) {
         Altered(file, good, {QStringLiteral("Drop Table RoomType")});
     },
     TAccess::Normal, "DatabaseProblemForm", "lacks the table \"RoomType\"", false, false},
    {"a damaged page",
     [](const QString& file, const QString& good) {
         // Bytes before offset 8192 are left as they are. From there every 97th byte is
         // overwritten (8192, 8289, 8386 and on to the end), so the file still opens but its later
         // pages are broken.
         QByteArray bytes = Bytes(good);
         for (qsizetype i = 8192; i < bytes.size(); i += 97) {
             bytes[i] = char(0x5A);
         }
         Write(file, bytes);
     },
     TAccess::Normal, "DatabaseProblemForm", "is damaged", false, false},
    {"zero bytes", [](const QString& file, const QString&) { Write(file, {}); }, TAccess::Normal,
     "DatabaseProblemForm", "is empty", true, false},
    {"a missing file", [](const QString&, const QString&) {}, TAccess::Normal,
     "DatabaseProblemForm", "cannot be found", true, false},
    {"another program's database",
     [](const QString& file, const QString&) {
         // The file does not exist yet, so this creates a fresh database with only an unrelated
         // table and row.
         RunOn(file, {QStringLiteral("Create Table Notes (Body Text)"),
                      QStringLiteral("Insert Into Notes Values('mine')")});
     },
     TAccess::Normal, "DatabaseProblemForm", "is not an Orvane Front Desk database", false, false},
    {"a read-only file", Copy, TAccess::ReadOnlyFile, "InfoDialogForm", "no change can be saved",
     false, true},
    {"a read-only folder", Copy, TAccess::ReadOnlyFolder, "DatabaseProblemForm", "folder", false,
     true},
    {"a read-only file and folder", Copy, TAccess::ReadOnlyBoth, "DatabaseProblemForm", "folder",
     false, true},
};

// Only read permissions are set, so the file or folder loses every write bit.
void ApplyAccess(TAccess access, const QString& file) {
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (access == TAccess::ReadOnlyFile || access == TAccess::ReadOnlyBoth) {
        QFile::setPermissions(file, readOnly);
    }
    if (access == TAccess::ReadOnlyFolder || access == TAccess::ReadOnlyBoth) {
        // The folder keeps its execute bits, so the files inside can still be reached and read
        // while nothing can be created there.
        QFile::setPermissions(QFileInfo(file).absolutePath(), readOnly | QFileDevice::ExeOwner |
                                                                  QFileDevice::ExeGroup |
                                                                  QFileDevice::ExeOther);
    }
}

// Files of a folder, without the journals a reading connection may leave beside a file it
// could not write.
QStringList FolderFiles(const QString& folder) {
    // Only plain files are listed, sorted by name, so two listings compare as lists.
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    files.removeIf([](const QString& name) {
        return name.endsWith(QStringLiteral("-shm")) || name.endsWith(QStringLiteral("-wal"));
    });
    return files;
}

// The good databases are made from the test database, so they match what the program itself
// writes.
class HostileFilesTest : public ::testing::Test {
protected:
    // A good database of the program: a backup, or (live) as the file in use is, in WAL mode.
    QString GoodDatabase(bool live) {
        // m_made numbers the files, giving good-0.db, good-1.db and so on, so no case overwrites
        // an earlier one.
        const QString good = m_goods.filePath(QStringLiteral("good-%1.db").arg(m_made++));
        EXPECT_TRUE(m_db.Manager().Backup().BackupDatabase(good));
        if (live) {
            // Converted through a connection of its own after the backup, so only the live copy is
            // in WAL mode.
            RunOn(good, {QStringLiteral("Pragma journal_mode = WAL")});
        }
        return good;
    }

    TTestDatabase m_db;
    QTemporaryDir m_goods;
    int m_made = 0;
};

// Each case gets its own install folder and settings file naming the data folder, so one case's
// leftovers cannot reach the next.
TEST_F(HostileFilesTest, AtStartTheUserIsToldAndNothingChanges) {
    for (const THostileFile& hostile : HostileFiles) {
        SCOPED_TRACE(hostile.what);
        const QString good = GoodDatabase(true);
        QTemporaryDir install;
        const QString folder = install.filePath(QStringLiteral("data"));
        const QString file = folder + QStringLiteral("/KDB.db");
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            QSettings settings(install.filePath(QStringLiteral("Install.ini")),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("Install/DBFolder"), folder);
        }
        Config::SetProgramFolder(install.path());
        ASSERT_TRUE(Config::SetDBName(QStringLiteral("KDB.db")));
        hostile.make(file, good);
        // The snapshots are taken before ApplyAccess, while the file and folder can still be read
        // and listed in full.
        const QByteArray before = Bytes(file);
        const QStringList filesBefore = FolderFiles(folder);
        ApplyAccess(hostile.access, file);

        bool offeredNewHotel = false;
        // Information dialogs are accepted so a start that goes on can reach the login; every
        // other dialog is rejected, which ends the start.
        TDialogScript script([&offeredNewHotel](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("DatabaseProblemForm")) {
                offeredNewHotel =
                    dialog.findChild<QWidget*>(QStringLiteral("btnNewHotel")) != nullptr;
            }
            return dialog.objectName() == QStringLiteral("InfoDialogForm")
                       ? TDialogScript::Accept(dialog)
                       : TDialogScript::Reject(dialog);
        });
        int code = -1;
        {
            const TUnprivilegedScope user({install.path()});
            // Cases that need permissions are skipped only when rights cannot be dropped, since
            // root would ignore the read-only bits; the Normal cases still run.
            if (!user.Ok() && hostile.access != TAccess::Normal) {
                std::cerr << "Skipped, root's rights cannot be given up: " << hostile.what << '\n';
                continue;
            }
            // A unique name per run keeps the runs apart.
            code = RunFrontDesk(QStringLiteral("QuendalHostile-") +
                                QUuid::createUuid().toString(QUuid::Id128));
        }
        ASSERT_FALSE(script.Opened().isEmpty());
        EXPECT_EQ(script.Opened().front(), QString::fromLatin1(hostile.startForm));
        EXPECT_TRUE(script.Messages().front().contains(QString::fromUtf8(hostile.startMessage)))
            << qPrintable(script.Messages().front());
        EXPECT_EQ(offeredNewHotel, hostile.offersNewHotel);
        // Only a read-only file is expected to start: the user is told that no change can be
        // saved, and the run ends at the login. Every other case must stop before the login and
        // fail.
        if (hostile.access == TAccess::ReadOnlyFile) {
            EXPECT_EQ(code, EXIT_SUCCESS);
            EXPECT_EQ(script.Opened().last(), QStringLiteral("LoginForm"));
        } else {
            EXPECT_EQ(code, EXIT_FAILURE);
            EXPECT_FALSE(script.Opened().contains(QStringLiteral("LoginForm")));
        }
        // Neither the file nor the folder listing may change, so no repair, journal or new
        // database was left behind.
        EXPECT_EQ(Bytes(file), before);
        EXPECT_EQ(FolderFiles(folder), filesBefore);
        // The folder was made read-only in some cases, so its permissions are set back before the
        // next case and before the temporary folder is removed.
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7700));
    }
}

// Each hostile file is offered to the main form's restore action as a backup. Only the read-only
// cases are expected to be restored, into a new database file; all others must fail and leave the
// data folder as it was.
TEST_F(HostileFilesTest, ARestoreTakesOnlyWhatTheProgramWouldHaveMade) {
    m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                {Rights::AllRights(), BuiltIn::AdminRoleID});
    m_db.LoginAdmin();
    TMainForm form(m_db.Manager());
    form.show();
    QString answer;
    // The open-file dialog is replaced so each restore picks the current case's file without any
    // user input.
    UiSeams().getOpenFileName = [&answer](QWidget*, const QString&, const QString&,
                                          const QString&) { return answer; };
    TDialogScript script;
    for (const THostileFile& hostile : HostileFiles) {
        SCOPED_TRACE(hostile.what);
        const QString good = GoodDatabase(false);
        QTemporaryDir elsewhere;
        // The file sits outside the data folder, in a folder of its own, so permissions on that
        // folder affect nothing else.
        answer = elsewhere.filePath(QStringLiteral("TuWex.bak"));
        hostile.make(answer, good);
        const QByteArray before = Bytes(answer);
        const QStringList dataBefore = FolderFiles(m_db.Folder());
        const QString configured = Config::GetDBName();
        ApplyAccess(hostile.access, answer);
        {
            // The scope is given both the backup's folder and the parent of the data folder.
            const TUnprivilegedScope user(
                {elsewhere.path(), QFileInfo(QDir(m_db.Folder()).path()).path()});
            if (!user.Ok() && hostile.access != TAccess::Normal) {
                std::cerr << "Skipped, root's rights cannot be given up: " << hostile.what << '\n';
                continue;
            }
            // Restores within one second would want the same name.
            QTest::qWait(hostile.restored ? 1000 : 0);
            form.Action(QStringLiteral("RestoreDBAction"))->trigger();
        }
        // The last message decides the outcome. Either way the chosen file must not be changed by
        // the restore.
        EXPECT_EQ(script.Messages().last(), hostile.restored ? RestoreDone : RestoreFailed);
        EXPECT_EQ(Bytes(answer), before);
        if (hostile.restored) {
            // A successful restore points the program at a new file name, and that file must open
            // as a valid database.
            EXPECT_NE(Config::GetDBName(), configured);
            EXPECT_EQ(TMainDataModule::CheckDatabaseFile(m_db.Folder() + Config::GetDBName()),
                      TMainDataModule::OpenResult::Opened);
        } else {
            // A refused restore keeps the configured name and adds no file to the data folder.
            EXPECT_EQ(Config::GetDBName(), configured);
            EXPECT_EQ(FolderFiles(m_db.Folder()), dataBefore);
        }
        // Sets the backup folder's permissions back so the temporary folder can be removed.
        QFile::setPermissions(QFileInfo(answer).absolutePath(), QFileDevice::Permissions(0x7700));
    }
}

}  // namespace
