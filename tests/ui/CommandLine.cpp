/*
 * Tests the program's command line in two ways. RunProgram starts the built program as a separate
 * process and captures its exit code and output. DataFolderAtLogin parses and runs a TCommandLine
 * inside this process until its login dialog, which the script rejects. SetUp writes an
 * Install.ini naming an "installed/" folder and points the program folder at the temporary
 * directory, so every test starts from that installation. The tests check exit codes, messages,
 * and which folders and files were or were not created.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include "ProgramRun.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/Product.h"
#include "shell/CommandLine.h"
#include "stores/FrameManager.h"

namespace {

// The command line as a user meets it: the built program in a process of its own.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings install(m_dir.filePath(QStringLiteral("Install.ini")), QSettings::IniFormat);
        // The folder named here is never created by the setup, so the tests can use its absence to
        // show that a run left the installed data folder alone.
        install.setValue(QStringLiteral("Install/DBFolder"), InstallDataFolder());
        install.sync();
        // Set in this process for DataFolderAtLogin; the separate process is handed the same path
        // as RunProgram's third argument.
        Config::SetProgramFolder(m_dir.path());
    }
    // Clears the run's data folder, so a folder chosen by an in-process run does not carry over to
    // the next test.
    void TearDown() override { Config::SetRunDBFolder({}); }

    TProgramRun RunProgram(const QStringList& arguments) const {
        return ::RunProgram(QStringLiteral(ORVANE_PROGRAM), arguments, m_dir.path());
    }

    // Runs the command line inside this process up to the login, which is declined; the data
    // folder the program opened is what the login saw.
    QString DataFolderAtLogin(const QStringList& arguments, int* exitCode) const {
        // The first element stands for the program name, as argv[0] would. An empty ExitCode means
        // parsing found nothing that ends the run before it starts.
        const TCommandLine commandLine(QStringList{QStringLiteral("orvane-frontdesk")} + arguments);
        EXPECT_FALSE(commandLine.ExitCode().has_value());
        QString folder;
        TDialogScript script([&folder](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("LoginForm")) {
                // Read while the login dialog is open, after the command line has chosen its
                // folder and before Run returns.
                folder = Config::GetDBFolder();
            }
            return TDialogScript::Reject(dialog);
        });
        *exitCode = commandLine.Run(QStringLiteral("QuendalCommandLine-") +
                                    QUuid::createUuid().toString(QUuid::Id128));
        // Only the login may open; any other dialog, such as an error message, fails the test.
        EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("LoginForm")});
        return folder;
    }

    QString InstallDataFolder() const { return m_dir.filePath(QStringLiteral("installed/")); }
    QString DefaultDataFolder() const {
        // Each test expects this folder not to exist afterwards, showing that no run wrote data
        // there.
        return m_dir.filePath(QStringLiteral("home/Velmora/Orvane"));
    }
    QString Folder(const QString& name) const { return m_dir.filePath(name); }
    QByteArray InstallIni() const {
        QFile file(m_dir.filePath(QStringLiteral("Install.ini")));
        // A missing file reads as empty, so tests can compare the bytes before and after a run
        // either way.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

int CountRows(const QString& fileName, const QString& table) {
    // -1 marks a file that did not open or a query that failed, so a count check fails instead of
    // passing on zero.
    int count = -1;
    {
        // The connection lives in an inner scope so every QSqlDatabase handle is gone before
        // removeDatabase runs, which Qt needs to drop the connection cleanly. The read-only option
        // keeps counting from changing the file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // table may carry a Where clause, as in "Room Where IsDelete = 0".
            if (query.exec(QStringLiteral("Select Count(*) From ") + table) && query.next()) {
                count = query.value(0).toInt();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

TEST_F(CommandLineTest, VersionAndHelpNeedNoDisplay) {
    const TProgramRun version = RunProgram({QStringLiteral("--version")});
    EXPECT_EQ(version.ExitCode, 0) << qPrintable(version.Err);
    EXPECT_EQ(
        version.Out.trimmed(),
        QStringLiteral("Orvane Front Desk %1 (build %2)").arg(ProductVersion).arg(ProductBuild));

    const TProgramRun help = RunProgram({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0) << qPrintable(help.Err);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: orvane-frontdesk [options]")))
        << qPrintable(help.Out);
    for (const char* option :
         {"--database <FOLDER>", "--demo <FOLDER>", "--copy-to-server <FILE>", "--version"}) {
        EXPECT_TRUE(help.Out.contains(QLatin1String(option))) << option;
    }
    // --demo-size is accepted (the bad-argument test uses it) but must not appear in the help
    // text.
    EXPECT_FALSE(help.Out.contains(QStringLiteral("--demo-size")));
    // Neither version nor help creates the default data folder.
    EXPECT_FALSE(QDir(DefaultDataFolder()).exists());
}

TEST_F(CommandLineTest, BadArgumentsAreRefusedBeforeAnyDatabaseIsTouched) {
    QDir().mkpath(Folder(QStringLiteral("full")));
    QFile(Folder(QStringLiteral("full/notes.txt"))).open(QIODevice::WriteOnly);
    QFile(Folder(QStringLiteral("afile"))).open(QIODevice::WriteOnly);
    const QString fresh = Folder(QStringLiteral("fresh"));
    // Each case pairs arguments with a fragment that the error output must contain. Every case
    // must end with the usage error code, mention --help and print nothing on standard output.
    const struct {
        QStringList Arguments;
        QString Message;
    } cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'"},
        {{"--demo"}, "Missing value after '--demo'"},
        {{"stray"}, "Unexpected argument \"stray\""},
        {{"--database", Folder("missing")}, "does not exist"},
        {{"--database", Folder("afile")}, "does not exist"},
        {{"--demo", Folder("full")}, "is not empty"},
        {{"--demo", Folder("afile")}, "is a file"},
        {{"--demo", fresh, "--database", Folder("full")}, "cannot be given together"},
        {{"--demo", fresh, "--demo", Folder("other")}, "more than once"},
        {{"--demo-size", "small"}, "--demo-size needs --demo"},
        {{"--demo", fresh, "--demo-size", "huge"}, "neither \"small\" nor \"full\""},
        {{"--copy-to-server", Folder("missing.db")}, "does not exist"},
        {{"--copy-to-server", Folder("full")}, "is not a file"},
    };
    for (const auto& [arguments, message] : cases) {
        const TProgramRun run = RunProgram(arguments);
        SCOPED_TRACE(qPrintable(arguments.join(u' ')));
        EXPECT_EQ(run.ExitCode, TCommandLine::UsageError);
        EXPECT_TRUE(run.Err.contains(message)) << qPrintable(run.Err);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("--help"))) << qPrintable(run.Err);
        EXPECT_TRUE(run.Out.isEmpty()) << qPrintable(run.Out);
    }
    // Neither the folder given to --demo nor the default folder is created, and the non-empty
    // folder keeps only its one file, so every case was refused before any database work.
    EXPECT_FALSE(QDir(fresh).exists());
    EXPECT_FALSE(QDir(DefaultDataFolder()).exists());
    EXPECT_EQ(QDir(Folder(QStringLiteral("full"))).entryList(QDir::Files),
              QStringList{QStringLiteral("notes.txt")});
}

// The demo the option writes is the database the run opens; Install.ini and the folder it
// names are left alone.
TEST_F(CommandLineTest, DemoIsWrittenAndOpenedForThisRunOnly) {
    const QByteArray install = InstallIni();
    const QString demo = Folder(QStringLiteral("demo"));
    int exitCode = -1;

    // The small demo is expected to hold 12 live rooms, 150 live guests, more than 100
    // reservations and more than 500 occupation rows.
    const QString opened = DataFolderAtLogin(
        {QStringLiteral("--demo"), demo, QStringLiteral("--demo-size"), QStringLiteral("small")},
        &exitCode);

    EXPECT_EQ(exitCode, EXIT_SUCCESS);
    // QDir equality compares the folders, not how the two paths are spelled.
    EXPECT_EQ(QDir(opened), QDir(demo));
    const QString database = QDir(demo).filePath(QStringLiteral("KDB.db"));
    EXPECT_EQ(CountRows(database, QStringLiteral("Room Where IsDelete = 0")), 12);
    EXPECT_EQ(CountRows(database, QStringLiteral("Guest Where IsDelete = 0")), 150);
    EXPECT_GT(CountRows(database, QStringLiteral("Reservation")), 100);
    EXPECT_GT(CountRows(database, QStringLiteral("RoomOccupation")), 500);
    // The run leaves Install.ini byte for byte as it was, and does not create the installed
    // folder.
    EXPECT_EQ(InstallIni(), install);
    EXPECT_FALSE(QDir(InstallDataFolder()).exists());
}

// The copy goes only to a server that Config.ini names: without one it says what to set, ends
// non-zero, and opens or creates no local database, without a display.
TEST_F(CommandLineTest, CopyToServerNeedsTheServerNamedInConfig) {
    const QString desk = Folder(QStringLiteral("desk"));
    ASSERT_TRUE(QDir().mkpath(desk));
    const QString hotel = Folder(QStringLiteral("hotel.db"));
    QFile(hotel).open(QIODevice::WriteOnly);
    const QStringList arguments = {QStringLiteral("--database"), desk,
                                   QStringLiteral("--copy-to-server"), hotel};

    // With no Config.ini in the desk folder, the run fails and names the driver setting to add.
    const TProgramRun noConfig = RunProgram(arguments);
    EXPECT_EQ(noConfig.ExitCode, EXIT_FAILURE);
    EXPECT_TRUE(noConfig.Err.contains(QStringLiteral("there is no"))) << qPrintable(noConfig.Err);
    EXPECT_TRUE(noConfig.Err.contains(QStringLiteral("Driver=QPSQL"))) << qPrintable(noConfig.Err);

    {
        QSettings config(QDir(desk).filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
        // A Config.ini naming the file driver is refused as well, with a message naming both
        // drivers.
        config.setValue(QStringLiteral("Database/Driver"), QStringLiteral("QSQLITE"));
    }
    const TProgramRun onFile = RunProgram(arguments);
    EXPECT_EQ(onFile.ExitCode, EXIT_FAILURE);
    EXPECT_TRUE(onFile.Err.contains(QStringLiteral("names the driver QSQLITE, not QPSQL")))
        << qPrintable(onFile.Err);

    // --demo together with --copy-to-server is a usage error, unlike the two failures above, which
    // end with EXIT_FAILURE.
    const TProgramRun withDemo =
        RunProgram({QStringLiteral("--demo"), Folder(QStringLiteral("demo")),
                    QStringLiteral("--copy-to-server"), hotel});
    EXPECT_EQ(withDemo.ExitCode, TCommandLine::UsageError);
    EXPECT_TRUE(withDemo.Err.contains(QStringLiteral("cannot be given with --demo")))
        << qPrintable(withDemo.Err);

    // After all three runs, the desk folder holds only the Config.ini written here, and none of
    // the data folders exist.
    EXPECT_EQ(QDir(desk).entryList(QDir::Files), QStringList{QStringLiteral("Config.ini")});
    EXPECT_FALSE(QDir(Folder(QStringLiteral("demo"))).exists());
    EXPECT_FALSE(QDir(DefaultDataFolder()).exists());
    EXPECT_FALSE(QDir(InstallDataFolder()).exists());
}

TEST_F(CommandLineTest, DatabaseFolderIsUsedForThisRunOnly) {
    const QByteArray install = InstallIni();
    const QString other = Folder(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    // Private, as an installer makes it: a folder open to others is reported first.
    QFile::setPermissions(other,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    int exitCode = -1;

    const QString opened = DataFolderAtLogin({QStringLiteral("--database"), other}, &exitCode);

    EXPECT_EQ(exitCode, EXIT_SUCCESS);
    EXPECT_EQ(QDir(opened), QDir(other));
    // The chosen folder had no database, so the run created KDB.db there.
    EXPECT_TRUE(QFile::exists(QDir(other).filePath(QStringLiteral("KDB.db"))));
    EXPECT_EQ(InstallIni(), install);
    EXPECT_FALSE(QDir(InstallDataFolder()).exists());
}

}  // namespace
