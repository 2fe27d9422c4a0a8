/*
 * Runs the whole front-desk start through RunFrontDesk against a temporary installation whose
 * Install.ini points at a private data folder. Each test then checks the exit code, the dialogs
 * opened, the messages shown and what became of the database files. TDialogScript answers every
 * modal dialog through a callback and records the object names of the opened dialogs and the
 * message texts. A zero-delay QTimer::singleShot runs once the start's event loop turns, so it can
 * inspect or close the main form. The file picker is replaced through UiSeams so that dialog
 * buttons which ask for a file need no real dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/UiSeams.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "stores/FrameManager.h"

namespace {

// A private installation: "Install.ini" points at a data folder of its own.
class StartupTest : public ::testing::Test {
protected:
    // The ini is written and synced before Config::SetProgramFolder is given its folder. The data
    // folder itself is not created here, so a test can see whether the start makes it.
    void SetUp() override {
        QSettings install(m_dir.path() + QStringLiteral("/Install.ini"), QSettings::IniFormat);
        install.setValue(QStringLiteral("Install/DBFolder"), DataFolder());
        install.sync();
        Config::SetProgramFolder(m_dir.path());
    }

    // Ends in a slash, so file names are appended directly.
    QString DataFolder() const { return m_dir.path() + QStringLiteral("/data/"); }
    // The data folder as an installer makes it: private to its user.
    void MakeDataFolder() const {
        QDir().mkpath(DataFolder());
        // In Qt's permission flags, 0x7700 gives read, write and execute to owner and user and
        // nothing to group or others. The start therefore finds no shared folder, unlike the
        // shared-folder test.
        QFile::setPermissions(DataFolder(), QFileDevice::Permissions(0x7700));
    }
    QString DatabaseFile() const { return DataFolder() + QStringLiteral("KDB.db"); }

    // A fresh uuid on each call keeps every start's single-instance name apart from other tests
    // and earlier runs.
    static QString InstanceName() {
        return QStringLiteral("QuendalStartup-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    // Returns a main form only if one is visible; a closed or hidden form counts as none.
    static TMainForm* VisibleMainForm() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TMainForm*>(widget); form && form->isVisible()) {
                return form;
            }
        }
        return nullptr;
    }

    QTemporaryDir m_dir;
};

// Leaves the password empty and returns the dialog's result after OK.
int LogInAsAdmin(QDialog& dialog) {
    TypeInto(dialog.findChild<QLineEdit*>(QStringLiteral("edtUserName")), QStringLiteral("Admin"));
    return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
}

TEST_F(StartupTest, SecondInstanceEndsWithoutTouchingTheDatabase) {
    // Holding the name first makes RunFrontDesk the second instance. It should ask the holder to
    // raise itself and return success without opening any dialog.
    const QString name = InstanceName();
    TSingleInstance running(name);
    ASSERT_TRUE(running.Acquire());
    QSignalSpy raised(&running, &TSingleInstance::RaiseRequested);
    TDialogScript script;

    EXPECT_EQ(RunFrontDesk(name), EXIT_SUCCESS);
    // Waiting pumps events for up to five seconds, so the raise request can arrive.
    EXPECT_TRUE(raised.wait(5000));
    EXPECT_TRUE(script.Opened().isEmpty());
    EXPECT_FALSE(QFile::exists(DatabaseFile()));
    // Not even the data folder is made, so the second instance stops before any file work.
    EXPECT_FALSE(QDir(DataFolder()).exists());
}

TEST_F(StartupTest, NoLoginNeverShowsTheMainWindow) {
    bool mainWindowSeen = false;
    // Rejects every dialog and notes, at each one, whether the main form was already visible.
    TDialogScript script([&mainWindowSeen](QDialog& dialog) {
        mainWindowSeen = mainWindowSeen || VisibleMainForm();
        return TDialogScript::Reject(dialog);
    });

    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
    EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("LoginForm")});
    EXPECT_FALSE(mainWindowSeen);
    EXPECT_EQ(VisibleMainForm(), nullptr);
    // The database file exists although no one logged in, so it is made or opened before the login
    // dialog.
    EXPECT_TRUE(QFile::exists(DatabaseFile()));
}

TEST_F(StartupTest, LoggedInUserGetsTheMaximisedWindowUntilClosing) {
    TDialogScript script([](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("LoginForm")) {
            return LogInAsAdmin(dialog);
        }
        return TDialogScript::Accept(dialog);
    });
    bool shownMaximised = false;
    // Queued with a zero delay, this runs once the start's event loop is turning with the main
    // form shown. A failing ASSERT here only leaves the lambda, and closing the form ends the run.
    QTimer::singleShot(0, [&shownMaximised] {
        TMainForm* form = VisibleMainForm();
        ASSERT_NE(form, nullptr);
        shownMaximised = form->windowState().testFlag(Qt::WindowMaximized);
        form->close();
    });

    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
    EXPECT_TRUE(shownMaximised);
    // After the login, a ConfirmDialogForm opens, which the script accepts.
    EXPECT_EQ(script.Opened(),
              (QStringList{QStringLiteral("LoginForm"), QStringLiteral("ConfirmDialogForm")}));
}

TEST_F(StartupTest, UnreadableDatabaseEndsWithAMessage) {
    MakeDataFolder();
    QFile file(DatabaseFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file of 4096 'x' bytes is not a database the start can read.
    file.write(QByteArray(4096, 'x'));
    file.close();
    TDialogScript script(TDialogScript::Reject);

    // Rejecting the problem dialog ends the program with failure, and its message must name the
    // file with native separators.
    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_FAILURE);
    EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("DatabaseProblemForm")});
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages().front().contains(QDir::toNativeSeparators(DatabaseFile())))
        << qPrintable(script.Messages().front());
}

// Config.ini names a database that is gone: nothing is made until the user, told what will
// happen, asks for a new hotel; only then does the Admin with the empty password log in.
TEST_F(StartupTest, AMissingDatabaseBecomesANewHotelOnlyOnConfirmation) {
    MakeDataFolder();
    // Config now names a file that is absent from the data folder.
    ASSERT_TRUE(Config::SetDBName(QStringLiteral("KDB20240101120000.db")));
    const QString named = DataFolder() + QStringLiteral("KDB20240101120000.db");
    int confirms = 0;
    QString confirmation;
    TDialogScript script([&](QDialog& dialog) {
        const QString name = dialog.objectName();
        if (name == QStringLiteral("DatabaseProblemForm")) {
            // First the user declines the confirmation, then accepts it.
            return TDialogScript::Click(dialog, QStringLiteral("btnNewHotel"));
        }
        // Only the first two confirmations are scripted: the first is rejected, which brings back
        // the problem dialog, and the second is accepted. Any later confirmation falls through to
        // Accept.
        if (name == QStringLiteral("ConfirmDialogForm") && ++confirms <= 2) {
            confirmation = Find<QLabel>(&dialog, QStringLiteral("lblConfirmInfo"))->text();
            return confirms == 1 ? TDialogScript::Reject(dialog) : TDialogScript::Accept(dialog);
        }
        return name == QStringLiteral("LoginForm") ? LogInAsAdmin(dialog)
                                                   : TDialogScript::Accept(dialog);
    });
    // Closes the main form if it shows up; if none is visible, it does nothing.
    QTimer::singleShot(0, [] {
        if (TMainForm* form = VisibleMainForm()) {
            form->close();
        }
    });

    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
    // Only the first five dialogs are compared, since more may follow after the main form closes.
    EXPECT_EQ(script.Opened().mid(0, 5),
              (QStringList{"DatabaseProblemForm", "ConfirmDialogForm", "DatabaseProblemForm",
                           "ConfirmDialogForm", "LoginForm"}));
    EXPECT_TRUE(script.Messages().front().contains(QDir::toNativeSeparators(named)));
    EXPECT_TRUE(confirmation.contains(QStringLiteral("empty password")))
        << qPrintable(confirmation);
    EXPECT_TRUE(QFile::exists(named));
    // The new hotel is made under the configured name, which stays unchanged.
    EXPECT_EQ(Config::GetDBName(), QStringLiteral("KDB20240101120000.db"));
}

// A damaged database is not opened; a backup restored from the message is opened instead, and
// the damaged file stays as it was.
TEST_F(StartupTest, RestoreIsReachableFromTheMessageWithoutLoggingIn) {
    QString backup;
    {
        TTestDatabase good;
        backup = m_dir.filePath(QStringLiteral("TuWex.bak"));
        ASSERT_TRUE(good.Manager().Backup().BackupDatabase(backup));
    }
    // Config is pointed at this installation again before the start reads it.
    Config::SetProgramFolder(m_dir.path());
    MakeDataFolder();
    ASSERT_TRUE(QFile::copy(backup, DatabaseFile()));
    {
        // Dropping the Company table leaves a file the start refuses. The handle's scope ends
        // before removeDatabase, so the connection is no longer in use when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "damage");
        db.setDatabaseName(DatabaseFile());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("Drop Table Company"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    QFile damaged(DatabaseFile());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    // The damaged bytes are kept, so the test can prove later that restoring left the file
    // untouched.
    const QByteArray before = damaged.readAll();
    damaged.close();

    // Whatever file the start asks for, it gets the backup.
    UiSeams().getOpenFileName = [&backup](QWidget*, const QString&, const QString&,
                                          const QString&) { return backup; };
    // The login after the restore is rejected, yet the run ends with success, unlike a rejected
    // problem dialog.
    TDialogScript script([](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("DatabaseProblemForm")) {
            return TDialogScript::Click(dialog, QStringLiteral("btnRestore"));
        }
        return TDialogScript::Reject(dialog);
    });

    EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
    EXPECT_EQ(script.Opened(),
              (QStringList{QStringLiteral("DatabaseProblemForm"), QStringLiteral("LoginForm")}));
    EXPECT_TRUE(script.Messages().front().contains(QStringLiteral("table \"Company\"")))
        << qPrintable(script.Messages().front());
    // The restored copy is opened under a new name, while KDB.db stays byte for byte as before.
    EXPECT_NE(Config::GetDBName(), QStringLiteral("KDB.db"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), before);
}

// Spoils the first page of the named index of a file as the program leaves it (in WAL mode):
// nothing on the way to the login window reads it, only the check of every page finds it.
void DamageIndexPage(const QString& file, const QString& index) {
    // Uses its own named connection and switches the journal to WAL, as the program leaves the
    // file. It then reads the index's root page and the page size in one row.
    int page = 0;
    int pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "pages");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("Pragma journal_mode = WAL")));
        ASSERT_TRUE(query.exec(
            QStringLiteral("Select rootpage, (Select page_size From pragma_page_size) From "
                           "sqlite_master Where name = '%1'")
                .arg(index)));
        ASSERT_TRUE(query.next());
        page = query.value(0).toInt();
        pageSize = query.value(1).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pages"));
    // Page numbers start at 1, and page 1 holds the file header, so only a later page is spoiled.
    ASSERT_GT(page, 1);
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadWrite));
    // For example, root page 5 with 4096-byte pages gives an offset of 16384.
    ASSERT_TRUE(bytes.seek(qint64(page - 1) * pageSize));
    ASSERT_EQ(bytes.write(QByteArray(64, char(0x5A))), 64);
}

// Damage the start does not read for is found by the check of every page once the main window
// is up, and offered the ways on of the start: a restored backup is opened in a new session and
// logged into again; closing ends the program. The damaged file stays as it was.
TEST_F(StartupTest, DamageFoundAfterTheStartOffersTheWaysOnOfTheStart) {
    QString backup;
    {
        TTestDatabase good;
        backup = m_dir.filePath(QStringLiteral("TuWex.bak"));
        ASSERT_TRUE(good.Manager().Backup().BackupDatabase(backup));
    }
    // The same damaged start is run twice: once restoring from the message and once rejecting it.
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restore" : "close");
        Config::SetProgramFolder(m_dir.path());
        MakeDataFolder();
        ASSERT_TRUE(Config::SetDBName(QStringLiteral("KDB.db")));
        // Removes the previous iteration's file, so the copy cannot fail on an existing name.
        QFile::remove(DatabaseFile());
        ASSERT_TRUE(QFile::copy(backup, DatabaseFile()));
        // Owner-only read and write, so the file is private like its folder.
        QFile::setPermissions(DatabaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        DamageIndexPage(DatabaseFile(), QStringLiteral("GuestByName"));
        QFile damaged(DatabaseFile());
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        const QByteArray before = damaged.readAll();
        damaged.close();

        UiSeams().getOpenFileName = [&backup](QWidget*, const QString&, const QString&,
                                              const QString&) { return backup; };
        int logins = 0;
        QStringList buttons;
        TDialogScript script([&](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("LoginForm")) {
                // The first login succeeds, and any later one is rejected.
                return ++logins == 1 ? LogInAsAdmin(dialog) : TDialogScript::Reject(dialog);
            }
            if (dialog.objectName() == QStringLiteral("DatabaseProblemForm")) {
                // The damage must be reported while the main window is up. The test records which
                // of the three buttons the dialog offers.
                EXPECT_NE(VisibleMainForm(), nullptr);
                for (const char* name : {"btnOpenFile", "btnRestore", "btnNewHotel"}) {
                    if (dialog.findChild<QWidget*>(QString::fromLatin1(name))) {
                        buttons << QString::fromLatin1(name);
                    }
                }
                return restore ? TDialogScript::Click(dialog, QStringLiteral("btnRestore"))
                               : TDialogScript::Reject(dialog);
            }
            return TDialogScript::Reject(dialog);
        });

        // A restore runs on to success, while closing the message ends the program with failure.
        EXPECT_EQ(RunFrontDesk(InstanceName()), restore ? EXIT_SUCCESS : EXIT_FAILURE);
        QStringList expected{QStringLiteral("LoginForm"), QStringLiteral("DatabaseProblemForm")};
        if (restore) {
            expected << QStringLiteral("LoginForm");
        }
        EXPECT_EQ(script.Opened(), expected);
        ASSERT_GE(script.Messages().size(), 2);
        // Only the second message is checked for the damage report.
        EXPECT_TRUE(script.Messages().at(1).contains(QStringLiteral("is damaged")))
            << qPrintable(script.Messages().at(1));
        EXPECT_EQ(buttons,
                  (QStringList{QStringLiteral("btnOpenFile"), QStringLiteral("btnRestore")}));
        EXPECT_EQ(Config::GetDBName() != QStringLiteral("KDB.db"), restore);
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        EXPECT_EQ(damaged.readAll(), before);
        damaged.close();
    }
}

// The user points at the database: a file in the data folder becomes the configured one; a file
// elsewhere is checked and taken in as a copy, the original left where it was.
TEST_F(StartupTest, PickingTheDatabaseFileOpensIt) {
    // Two copies of the same good database: one outside the data folder and one inside it.
    const QString outside = m_dir.filePath(QStringLiteral("Hotel.db"));
    const QString inside = DataFolder() + QStringLiteral("Hotel.db");
    {
        TTestDatabase good;
        MakeDataFolder();
        ASSERT_TRUE(good.Manager().Backup().BackupDatabase(outside));
        ASSERT_TRUE(good.Manager().Backup().BackupDatabase(inside));
    }
    Config::SetProgramFolder(m_dir.path());
    for (const QString& picked : {outside, inside}) {
        // Each pass names a missing database, so the start opens the problem dialog, and the
        // picker returns this pass's file.
        ASSERT_TRUE(Config::SetDBName(QStringLiteral("Gone.db")));
        UiSeams().getOpenFileName = [&picked](QWidget*, const QString&, const QString&,
                                              const QString&) { return picked; };
        TDialogScript script([](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("DatabaseProblemForm")) {
                return TDialogScript::Click(dialog, QStringLiteral("btnOpenFile"));
            }
            return TDialogScript::Reject(dialog);
        });

        EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
        EXPECT_EQ(script.Opened(), (QStringList{QStringLiteral("DatabaseProblemForm"),
                                                QStringLiteral("LoginForm")}));
        // The picked file stays where it was in both passes.
        EXPECT_TRUE(QFile::exists(picked));
    }
    // The last pass picked the file inside the data folder, so it became the configured name. The
    // outside file from the first pass was copied in as exactly one KDB2-prefixed file.
    EXPECT_EQ(Config::GetDBName(), QStringLiteral("Hotel.db"));
    EXPECT_EQ(QDir(DataFolder()).entryList({QStringLiteral("KDB2*.db")}).size(), 1)
        << "the file from elsewhere was copied in";
}

// A folder the installation shares with others is reported at one start, not at every one.
TEST_F(StartupTest, ASharedFolderIsReportedOnce) {
    QDir().mkpath(DataFolder());
    // 0x7775 adds group read, write and execute and others' read and execute, so the folder is
    // shared.
    ASSERT_TRUE(QFile::setPermissions(DataFolder(), QFileDevice::Permissions(0x7775)));
    for (int start = 0; start < 2; ++start) {
        TDialogScript script(TDialogScript::Reject);
        EXPECT_EQ(RunFrontDesk(InstanceName()), EXIT_SUCCESS);
        // The first start shows the report and then the login, and the second start shows only the
        // login. The report is therefore remembered between starts.
        EXPECT_EQ(script.Opened().size(), start == 0 ? 2 : 1) << start;
        EXPECT_EQ(script.Opened().last(), QStringLiteral("LoginForm"));
        if (start == 0) {
            EXPECT_TRUE(script.Messages().front().contains(
                QDir::toNativeSeparators(Config::GetDBFolder())));
        }
    }
}

}  // namespace
