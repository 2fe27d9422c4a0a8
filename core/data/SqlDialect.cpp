#include "data/SqlDialect.h"

#include <QSqlError>

#include <sqlite3.h>

namespace SqlDialect {

QString Upsert(const QString& table, const QStringList& columns, const QStringList& keyColumns,
               const QStringList& updateColumns, const QString& extraAssignments) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    QStringList assignments;
    for (const QString& column : updateColumns) {
        assignments << column + QStringLiteral(" = excluded.") + column;
    }
    if (!extraAssignments.isEmpty()) {
        assignments << extraAssignments;
    }
    return QStringLiteral("Insert Into %1(%2) Values(%3) On Conflict(%4) Do Update Set %5")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
             keyColumns.join(QStringLiteral(", ")), assignments.join(QStringLiteral(", ")));
}

QString Limit(int count) { return QStringLiteral(" Limit %1").arg(count); }

QString DatePart(const QString& column, TDatePart part) {
    return QStringLiteral("Substr(%1, 1, %2)").arg(column).arg(part == TDatePart::Day ? 10 : 7);
}

QString BeginWrite() { return QStringLiteral("Begin Immediate"); }

QString Commit() { return QStringLiteral("Commit"); }

QString Rollback() { return QStringLiteral("Rollback"); }

TFailure FailureOf(const QSqlError& error) {
    bool ok = false;
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    if (!ok) {
        return TFailure::Unexpected;
    }
    switch (code) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return TFailure::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return TFailure::Locked;
        case SQLITE_FULL:
            return TFailure::DiskFull;
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
            return TFailure::DiskError;
        default:
            return TFailure::Unexpected;
    }
}

}  // namespace SqlDialect
