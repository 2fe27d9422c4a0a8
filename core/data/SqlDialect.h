#pragma once

#include <QString>
#include <QStringList>

// The few statement forms that differ between database engines, kept in one place.
namespace SqlDialect {

// Insert of one row that updates the given columns instead when a row with the same key exists.
// Placeholders follow the order of columns.
QString Upsert(const QString& table, const QStringList& columns, const QStringList& keyColumns,
               const QStringList& updateColumns, const QString& extraAssignments = {});

// The clause that limits a result to count rows, appended after Order By.
QString Limit(int count);

}  // namespace SqlDialect
