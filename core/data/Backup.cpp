#include "data/Backup.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include "common/Config.h"
#include "data/DataModule.h"
#include "data/DatabaseFile.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"

namespace Backup {
namespace {

void SetError(QString* error, const QString& text) {
    if (error) {
        *error = text;
    }
}

QString Quoted(const QString& name) {
    return u'"' + name + u'"';
}

// Fills the new file target with the program's own schema and copies into it, table by table,
// the rows of the checked backup source of schema version: nothing else of the backup (no
// trigger, view, other object or index content) can come along. The copy is then brought to the
// current version, as an open would.
bool CopyRows(const QString& source, int version, const QString& target, QString* error) {
    bool copied = false;
    QSqlDatabase db;
    if (DatabaseFile::Open(db, QStringLiteral("OrvaneRestore-") + QUuid::createUuid().toString(),
                           target, QStringLiteral("QSQLITE_OPEN_URI"))) {
        QSqlQuery attach(db);
        attach.prepare(QStringLiteral("Attach Database ? As source"));
        attach.addBindValue(QUrl::fromLocalFile(source).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=ro"));
        if (attach.exec() && db.transaction()) {
            copied = DatabaseFile::Upgrade(db, 0, version, error);
            for (const DatabaseFile::TTableColumns& table : DatabaseFile::SchemaTables(version)) {
                if (!copied) {
                    break;
                }
                QStringList columns;
                for (const QString& column : table.columns) {
                    columns << Quoted(column);
                }
                const QString list = columns.join(QStringLiteral(", "));
                copied = DatabaseFile::Exec(db,
                                            QStringLiteral("Insert Into main.%1 (%2) Select %2 "
                                                           "From source.%1")
                                                .arg(Quoted(table.table), list),
                                            error);
            }
            copied = copied && DatabaseFile::Upgrade(db, version, Schema::CurrentVersion(), error);
            // The search index is made from the copied rows, never taken from the backup.
            for (const QString& statement : Schema::RebuildDerived(SqlDialect::TEngine::File)) {
                copied = copied && DatabaseFile::Exec(db, statement, error);
            }
            copied = copied && db.commit();
            if (!copied) {
                db.rollback();
            }
        } else {
            SetError(error, attach.lastError().text());
        }
        attach = QSqlQuery();
        DatabaseFile::Exec(db, QStringLiteral("Detach Database source"));
    } else {
        SetError(error, db.lastError().text());
    }
    DatabaseFile::Close(db);
    return copied;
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

bool CopyDatabase(QSqlDatabase db, const QString& target, QString* error, bool* damaged) {
    if (!db.isOpen()) {
        SetError(error, QStringLiteral("The database is not open"));
        return false;
    }
    // A copy of a damaged file would pass for a good backup; the start no longer reads every
    // page, so the backup does. The copy builds its indexes anew from the tables, so the pages
    // are what must be whole.
    const QString problem = DatabaseFile::IntegrityProblem(db, false);
    if (damaged) {
        *damaged = !problem.isEmpty();
    }
    if (!problem.isEmpty()) {
        SetError(error, problem);
        return false;
    }
    // Made empty and owner-only first: the engine fills an empty file and keeps its
    // permissions, and an existing file is never overwritten.
    if (target.isEmpty() || !DatabaseFile::CreatePrivateFile(target)) {
        SetError(error, QStringLiteral("The file exists already or cannot be created: ") + target);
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
        DatabaseFile::RemoveWithJournals(target);
        return false;
    }
    return true;
}

TRestoreResult RestoreDatabase(const QString& source, const QDateTime& now, QString* restoredName,
                               QString* error) {
    int version = 0;
    if (TMainDataModule::CheckDatabaseFile(source, error, &version) !=
        TMainDataModule::OpenResult::Opened) {
        return TRestoreResult::NotDatabase;
    }
    const QString name = RestoredDatabaseName(now);
    const QString target = Config::GetDBFolder() + name;
    // Built under a name of its own: a restore stopped half-way leaves nothing that looks like
    // a database.
    const QString building = target + QStringLiteral(".part");
    if (QFileInfo::exists(target) || !DatabaseFile::CreatePrivateFile(building)) {
        SetError(error, QStringLiteral("The file exists already or cannot be created: ") + target);
        return TRestoreResult::CopyFailed;
    }
    if (!CopyRows(source, version, building, error) ||
        TMainDataModule::CheckDatabaseFile(building, error) !=
            TMainDataModule::OpenResult::Opened ||
        !QFile::rename(building, target)) {
        DatabaseFile::RemoveWithJournals(building);
        return TRestoreResult::CopyFailed;
    }
    if (!Config::SetDBName(name)) {
        // The restored copy would never be used: leave the folder as it was.
        DatabaseFile::RemoveWithJournals(target);
        SetError(error, QStringLiteral("Cannot write ") + Config::GetConfigFileName());
        return TRestoreResult::ConfigFailed;
    }
    if (restoredName) {
        *restoredName = name;
    }
    return TRestoreResult::Restored;
}

}  // namespace Backup
