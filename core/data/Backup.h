#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Copies of the database: a backup is a consistent copy of the open database written by the
// database engine itself; a restore copies a checked backup into the database folder under a
// new name and makes it the database of the next start.
namespace Backup {

// The filter of both file dialogs.
QString FileFilter();
// "yyyyMMddhhmmss" of a local time.
QString TimeStamp(const QDateTime& now);
// "TuWex" + time stamp + ".bak": the name a backup is proposed under.
QString ProposedBackupName(const QDateTime& now);
// "KDB" + time stamp + ".db": the name a restored database gets in the database folder.
QString RestoredDatabaseName(const QDateTime& now);

// Writes a consistent copy of the open database db to target, which must not exist yet; the
// copy is readable by its owner only. A damaged database is not copied: damaged is then set and
// error says what the integrity check found.
bool CopyDatabase(QSqlDatabase db, const QString& target, QString* error = nullptr,
                  bool* damaged = nullptr);

enum class TRestoreResult { Restored, NotDatabase, CopyFailed, ConfigFailed };

// Checks that source is an intact Orvane database, copies it into the database folder as
// RestoredDatabaseName(now) (never over an existing file) and names it in "Config.ini". On any
// failure nothing is left changed. restoredName receives the new file name.
TRestoreResult RestoreDatabase(const QString& source, const QDateTime& now,
                               QString* restoredName = nullptr, QString* error = nullptr);

}  // namespace Backup
