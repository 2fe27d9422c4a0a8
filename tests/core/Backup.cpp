/*
 * Tests backup and restore against a scratch database. It covers the names proposed for backups
 * and restored files, that a backup is a complete copy hidden from other users that never
 * overwrites an existing file, and that a restore installs the copy as the next database to open
 * while keeping the previous one. It also checks that a restore refuses text, empty, truncated,
 * damaged, foreign or missing files without touching the configuration or the database folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include "TestDatabase.h"
#include "common/Config.h"
#include "data/Backup.h"

namespace {

// A fixed moment keeps the names predictable: 1 May 2013, 14:30:00 gives the stamp 20130501143000.
const QDateTime May1st(QDate(2013, 5, 1), QTime(14, 30, 0));

// The number of guests in a database file, read outside the program's connection.
int GuestsIn(const QString& file) {
    // A fresh connection name keeps this connection apart from the program's own; the inner block
    // destroys the handle before removeDatabase, which Qt expects.
    const QString name = QUuid::createUuid().toString();
    // Stays -1 when the file does not open or has no Guest table.
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("Select Count(*) From Guest")) && query.next()) {
                count = query.value(0).toInt();
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

void AddGuest(TTestDatabase& db, const QString& name) {
    db.Scalar(QStringLiteral("Insert Into Guest(ID, Name) Values(?, ?)"), {NewGuid(), name});
}

QStringList FolderFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

TEST(Backup, NamesCarryTheLocalTime) {
    // Each name carries the moment as yyyyMMddhhmmss.
    EXPECT_EQ(Backup::ProposedBackupName(May1st), QStringLiteral("TuWex20130501143000.bak"));
    EXPECT_EQ(Backup::RestoredDatabaseName(May1st), QStringLiteral("KDB20130501143000.db"));
    EXPECT_EQ(Backup::FileFilter(), QStringLiteral("Velmora Database Backup Files(*.bak)"));
}

TEST(Backup, ACopyOfTheOpenDatabaseThatNeverOverwrites) {
    TTestDatabase db;
    AddGuest(db, QStringLiteral("Ann"));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("TuWex.bak"));

    ASSERT_TRUE(db.Manager().Backup().BackupDatabase(target));
    EXPECT_EQ(TMainDataModule::CheckDatabaseFile(target), TMainDataModule::OpenResult::Opened);
    EXPECT_EQ(GuestsIn(target), 1) << "committed rows still in the journal are in the copy";
    // Both the group and the other read bits must be clear on the copy.
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    AddGuest(db, QStringLiteral("Bob"));
    QString error;
    // A second backup to the same path is refused with a message. The error-report count stays at
    // zero, so the refusal is not reported as a database failure.
    EXPECT_FALSE(db.Manager().Backup().BackupDatabase(target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(GuestsIn(target), 1) << "the existing backup is left as it was";
    EXPECT_EQ(db.ErrorReports(), 0);
    // A path whose folder does not exist fails as well.
    EXPECT_FALSE(db.Manager().Backup().BackupDatabase(
        elsewhere.filePath(QStringLiteral("no/such/dir.bak"))));
}

TEST(Backup, RestoreMakesTheCopyTheNextDatabase) {
    TTestDatabase db;
    AddGuest(db, QStringLiteral("Ann"));
    QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath(QStringLiteral("TuWex.bak"));
    ASSERT_TRUE(db.Manager().Backup().BackupDatabase(backup));
    // Bob is added after the backup, so the old database holds two guests and the restored one
    // only Ann.
    AddGuest(db, QStringLiteral("Bob"));

    QString restored;
    ASSERT_EQ(Backup::RestoreDatabase(backup, May1st, &restored), Backup::TRestoreResult::Restored);
    EXPECT_EQ(restored, QStringLiteral("KDB20130501143000.db"));
    // The configuration now names the restored file, which the next start opens.
    EXPECT_EQ(Config::GetDBName(), restored);
    EXPECT_TRUE(QFile::exists(db.FileName())) << "the previous database stays";
    EXPECT_EQ(GuestsIn(db.FileName()), 2);

    // A second restore in the same second would overwrite it: refused.
    EXPECT_EQ(Backup::RestoreDatabase(backup, May1st), Backup::TRestoreResult::CopyFailed);
    // The refused restore leaves the configured name as the first restore set it.
    EXPECT_EQ(Config::GetDBName(), restored);

    // The restart opens the configured file from the test folder, where the restored copy has one
    // guest.
    db.Restart();
    EXPECT_EQ(db.DataModule().FileName(), db.Folder() + restored);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Guest")).toInt(), 1);
}

TEST(Backup, RestoreRefusesWhatIsNotAnIntactOrvaneDatabase) {
    TTestDatabase db;
    QTemporaryDir elsewhere;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString file = elsewhere.filePath(QString::fromLatin1(name));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    };
    ASSERT_TRUE(
        db.Manager().Backup().BackupDatabase(elsewhere.filePath(QStringLiteral("good.bak"))));
    QFile good(elsewhere.filePath(QStringLiteral("good.bak")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();

    const QString otherSqlite = elsewhere.filePath(QStringLiteral("other.bak"));
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(otherSqlite);
            ASSERT_TRUE(other.open());
            QSqlQuery(other).exec(QStringLiteral("Create Table Guest(ID Text)"));
        }
        QSqlDatabase::removeDatabase(name);
    }
    QByteArray damaged = bytes;
    // Every 97th byte from offset 4096 on is overwritten, so the start of the file is left as it
    // was while the later pages are corrupt.
    for (int i = 4096; i < damaged.size(); i += 97) {
        damaged[i] = char(0x5A);
    }
    // Plain text, an empty file, half a valid backup, the damaged copy, another SQLite file with
    // only a Guest table and a path with no file.
    const QStringList sources = {write("notes.bak", "These are not the data you look for.\n"),
                                 write("empty.bak", QByteArray()),
                                 write("half.bak", bytes.left(bytes.size() / 2)),
                                 write("damaged.bak", damaged),
                                 otherSqlite,
                                 elsewhere.filePath(QStringLiteral("missing.bak"))};
    const QStringList filesBefore = FolderFiles(db.Folder());
    for (const QString& source : sources) {
        EXPECT_EQ(Backup::RestoreDatabase(source, May1st), Backup::TRestoreResult::NotDatabase)
            << qPrintable(source);
        // KDB.db is the name the scratch database starts with; a refusal must leave it set.
        EXPECT_EQ(Config::GetDBName(), QStringLiteral("KDB.db"));
        // A refused restore leaves no file behind in the database folder.
        EXPECT_EQ(FolderFiles(db.Folder()), filesBefore);
    }
}

}  // namespace
