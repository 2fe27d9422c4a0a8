/*
 * Checks the permissions of the files the program writes. PointInstallAt writes an Install.ini
 * into a temporary program folder that names the data folder, then points Config at that program
 * folder, so each test runs against its own folders. The first test forces a umask of 0. It
 * expects the data folder, the database, its write-ahead files, the config file, a backup and a
 * restored copy all to be owner-only. It then switches to umask 022 for a grid export that must
 * come out 0644. The second test expects the default data folder to be narrowed to 0700, while a
 * folder named in Install.ini keeps its wider mode and is reported by FolderOpenToOthers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "FileAccess.h"
#include "common/Config.h"
#include "data/Backup.h"
#include "data/DataModule.h"
#include "documents/GridExport.h"
#include "stores/FrameManager.h"
#include "stores/Seed.h"

namespace {

using OpenResult = TMainDataModule::OpenResult;

void PointInstallAt(const QString& programFolder, const QString& dataFolder) {
    // sync() puts the key on disk before Config is given the program folder, so the file is
    // complete by the time it is read.
    QSettings install(programFolder + QStringLiteral("/Install.ini"), QSettings::IniFormat);
    install.setValue(QStringLiteral("Install/DBFolder"), dataFolder);
    install.sync();
    Config::SetProgramFolder(programFolder);
}

// Every file that holds hotel data is made for its owner alone, even when the umask would let
// everybody read and write it; exports are meant to be shared and keep the umask.
TEST(PrivateFiles, OwnerOnlyWhateverTheUmask) {
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    const QString folder = program.filePath(QStringLiteral("data"));
    PointInstallAt(program.path(), folder);
    // With umask 0 nothing is masked off, so a plain file would be created 0666 and a folder 0777;
    // any 0600 or 0700 seen below can only come from the code under test.
    const TUmaskScope permissive(0);

    TMainDataModule module(Seed::SeedNewDatabase);
    ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened) << qPrintable(module.LastError());
    const QString db = module.FileName();
    {
        TFrameManager manager(module);
        manager.LoadCaches();
        ASSERT_TRUE(manager.Database().ExecSQL(
            QStringLiteral("Insert Into Company(ID, Name) Values('{C}', 'Saved Ltd')")));
        Config::SetPeriod(3);
        EXPECT_EQ(ModeOf(folder), 0700);
        // The database, its -wal and -shm companions and the config file must each allow only the
        // owner to read and write.
        for (const QString& file : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm"),
                                    Config::GetConfigFileName()}) {
            EXPECT_EQ(ModeOf(file), 0600) << qPrintable(file);
        }

        // The backup goes to a folder the data module does not own, and must still be owner-only.
        const QString backup = elsewhere.filePath(QStringLiteral("TuWex.bak"));
        ASSERT_TRUE(manager.Backup().BackupDatabase(backup));
        EXPECT_EQ(ModeOf(backup), 0600);

        QString restored;
        ASSERT_EQ(Backup::RestoreDatabase(backup, QDateTime::currentDateTime(), &restored),
                  Backup::TRestoreResult::Restored);
        // restored is appended straight to GetDBFolder(), so it names the restored file inside the
        // data folder.
        EXPECT_EQ(ModeOf(Config::GetDBFolder() + restored), 0600);
        EXPECT_EQ(ModeOf(Config::GetConfigFileName()), 0600);
    }
    // Reconnecting after the manager is gone recreates the database's side files, which must again
    // be 0600.
    ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened) << qPrintable(module.LastError());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(ModeOf(module.FileName() + QString::fromLatin1(suffix)), 0600) << suffix;
    }

    // Under umask 022 a file created 0666 ends up 0644, which is the mode the export is expected
    // to keep.
    const TUmaskScope usual(022);
    QStandardItemModel grid(1, 1);
    grid.setItem(0, 0, new QStandardItem(QStringLiteral("Saved Ltd")));
    const QString exported = elsewhere.filePath(QStringLiteral("companies.txt"));
    ASSERT_TRUE(GridExport::Write(GridExport::TFormat::Text, grid, {0}, exported));
    EXPECT_EQ(ModeOf(exported), 0644);
}

// The program's own folder is closed to other users; a folder the installation chose is left
// as it is and reported.
TEST(PrivateFiles, OwnFolderIsClosedAChosenOneReported) {
    // Test mode moves QStandardPaths to test locations, so the default data folder is not the
    // user's real one.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir program;
    Config::SetProgramFolder(program.path());
    ASSERT_TRUE(Config::IsDefaultDBFolder());
    const QString own = Config::GetDBFolder();
    // Anything left from an earlier run is removed, so mkpath makes a new folder and the
    // permissions below apply to it.
    QDir(own).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(own));
    // In Qt's permission flags 0x7777 sets every read, write and execute bit for owner, user,
    // group and other, which is mode 0777.
    ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::Permissions(0x7777)));
    {
        TMainDataModule module(Seed::SeedNewDatabase);
        ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened) << qPrintable(module.LastError());
        EXPECT_FALSE(module.FolderOpenToOthers());
    }
    // Once the module is gone, the default folder has been narrowed from 0777 to 0700.
    EXPECT_EQ(ModeOf(own), 0700);
    QDir(own).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);

    const QString chosen = program.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    // 0x7775 leaves out write for others, which is mode 0775.
    ASSERT_TRUE(QFile::setPermissions(chosen, QFileDevice::Permissions(0x7775)));
    PointInstallAt(program.path(), chosen);
    ASSERT_FALSE(Config::IsDefaultDBFolder());
    TMainDataModule module(Seed::SeedNewDatabase);
    ASSERT_EQ(module.ConnectDatabase(), OpenResult::Opened) << qPrintable(module.LastError());
    // The chosen folder is only reported as open, not changed, so it keeps 0775.
    EXPECT_TRUE(module.FolderOpenToOthers());
    EXPECT_EQ(ModeOf(chosen), 0775);
}

}  // namespace
