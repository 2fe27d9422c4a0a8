#include "data/SqlDialect.h"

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

}  // namespace SqlDialect
