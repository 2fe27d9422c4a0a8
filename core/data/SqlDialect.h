#pragma once

#include <QString>
#include <QStringList>

class QSqlError;

// The few statement forms that differ between database engines, kept in one place.
namespace SqlDialect {

// Insert of one row that updates the given columns instead when a row with the same key exists.
// Placeholders follow the order of columns.
QString Upsert(const QString& table, const QStringList& columns, const QStringList& keyColumns,
               const QStringList& updateColumns, const QString& extraAssignments = {});

// The clause that limits a result to count rows, appended after Order By.
QString Limit(int count);

// The stored ISO date or date-time text of column cut to its day ("2026-05-10") or its month
// ("2026-05"), for grouping report rows by either.
enum class TDatePart { Day, Month };
QString DatePart(const QString& column, TDatePart part);

// Starts a transaction that takes the write lock at once, so it waits for another writer
// instead of failing when it first writes.
QString BeginWrite();
QString Commit();
QString Rollback();

// Why a statement failed, as far as a person at the desk can act on it.
enum class TFailure {
    Unexpected,
    ReadOnly,  // the file or its folder cannot be written
    Locked,    // another program held the database past the wait
    DiskFull,
    DiskError,  // the disk failed to read or write
};
TFailure FailureOf(const QSqlError& error);

}  // namespace SqlDialect
