#include "data/Backup.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "common/Config.h"
#include "data/DataModule.h"

namespace Backup {
namespace {

void SetError(QString* error, const QString& text) {
    if (error) {
        *error = text;
    }
}

bool MakePrivate(const QString& file) {
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Names the database of the next start in "Config.ini", finding out whether the file was
// really written.
bool NameDatabase(const QString& name) {
    QSettings config(Config::GetConfigFileName(), QSettings::IniFormat);
    config.setValue(QStringLiteral("Config/DBName"), name);
    config.sync();
    return config.status() == QSettings::NoError;
}

}  // namespace

QString FileFilter() {
    return QStringLiteral("Velmora Database Backup Files(*.bak)");
}

QString TimeStamp(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString ProposedBackupName(const QDateTime& now) {
    return QStringLiteral("TuWex") + TimeStamp(now) + QStringLiteral(".bak");
}

QString RestoredDatabaseName(const QDateTime& now) {
    return QStringLiteral("KDB") + TimeStamp(now) + QStringLiteral(".db");
}

bool CopyDatabase(QSqlDatabase db, const QString& target, QString* error) {
    if (target.isEmpty() || QFileInfo::exists(target)) {
        SetError(error, QStringLiteral("The file exists already: ") + target);
        return false;
    }
    if (!db.isOpen()) {
        SetError(error, QStringLiteral("The database is not open"));
        return false;
    }
    // The engine writes a snapshot of committed data, whatever is still in the journal.
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("Vacuum Into ?"))) {
        SetError(error, query.lastError().text());
        return false;
    }
    query.addBindValue(target);
    if (!query.exec()) {
        SetError(error, query.lastError().text());
        QFile::remove(target);
        return false;
    }
    MakePrivate(target);
    return true;
}

TRestoreResult RestoreDatabase(const QString& source, const QDateTime& now, QString* restoredName,
                               QString* error) {
    if (TMainDataModule::CheckDatabaseFile(source, error) != TMainDataModule::OpenResult::Opened) {
        return TRestoreResult::NotDatabase;
    }
    const QString name = RestoredDatabaseName(now);
    const QString target = Config::GetDBFolder() + name;
    bool copied = false;
    {
        // Read through the engine so that data still in a journal beside the file comes along.
        const QString connection =
            QStringLiteral("OrvaneRestore-") + QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(source);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            copied = db.open() && CopyDatabase(db, target, error);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    if (!copied) {
        return TRestoreResult::CopyFailed;
    }
    if (TMainDataModule::CheckDatabaseFile(target, error) != TMainDataModule::OpenResult::Opened) {
        QFile::remove(target);
        return TRestoreResult::CopyFailed;
    }
    if (!NameDatabase(name)) {
        // The restored copy would never be used: leave the folder as it was.
        QFile::remove(target);
        SetError(error, QStringLiteral("Cannot write ") + Config::GetConfigFileName());
        return TRestoreResult::ConfigFailed;
    }
    if (restoredName) {
        *restoredName = name;
    }
    return TRestoreResult::Restored;
}

}  // namespace Backup
