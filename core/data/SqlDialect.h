#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDatabase;
class QSqlError;

// The few statement forms that differ between database engines, kept in one place.
namespace SqlDialect {

// The embedded file, or a PostgreSQL server shared by several desks.
enum class TEngine { File, Server };
TEngine EngineOf(const QSqlDatabase& db);

// A schema statement, written for the file, as the engine takes it: on the server names and codes
// compare without letter case through a collation of that meaning, other texts byte by byte as in
// the file, and floating-point columns are double precision.
QString SchemaStatement(const QString& statement, TEngine engine);
// What a new server database needs before its first table: the collations and the two folding
// functions the file's connection registers in the program.
QStringList ServerPreamble();
// Marks a database as the program's, of version.
QStringList MarkSchema(int version, TEngine engine);
// Reads the marks; false when the statement itself failed. A database that carries no marks reads
// as application 0, version 0.
bool ReadSchemaMarks(QSqlDatabase& db, int* applicationId, int* version, QString* error);

// Insert of one row that updates the given columns instead when a row with the same key exists.
// Placeholders follow the order of columns.
// The "?" list of an insert: "(?, ?, ?)" for three columns, rows times, comma-separated.
QString Placeholders(qsizetype columns, qsizetype rows = 1);
// "Insert Into table(columns) Values (?, ...), ..." for rows rows; the one builder of inserts.
QString Insert(const QString& table, const QStringList& columns, qsizetype rows = 1);

QString Upsert(const QString& table, const QStringList& columns, const QStringList& keyColumns,
               const QStringList& updateColumns, const QString& extraAssignments = {});

// The clause that limits a result to count rows, appended after Order By.
QString Limit(int count);

// The stored ISO date or date-time text of column cut to its day ("2026-05-10") or its month
// ("2026-05"), for grouping report rows by either.
enum class TDatePart { Day, Month };
QString DatePart(const QString& column, TDatePart part);

// The statement that lets the engine plan on the rows a bulk load just wrote (the server's planner
// knows nothing of them until its background analysis comes by); empty where none is needed.
QString RefreshStatistics(TEngine engine);

// Inside a transaction, waits until no other program is making or moving a schema into this
// database, and keeps them waiting until the commit. Empty on the file, whose write transaction
// already holds the whole file.
QString LockSchema(TEngine engine);

// Starts a write transaction. The file takes its write lock at once, so it waits for another
// writer instead of failing when it first writes; the server works on one snapshot, and a clash
// with another desk's concurrent write fails the transaction with a conflict, to be run again.
QString BeginWrite(TEngine engine);
QString Commit();
QString Rollback();

// Why a statement failed, as far as a person at the desk can act on it.
enum class TFailure {
    Unexpected,
    ReadOnly,  // the file or its folder cannot be written
    Locked,    // another program held the database past the wait
    DiskFull,
    DiskError,  // the disk failed to read or write
    // Another desk wrote the same rows at the same time (serialization failure or deadlock), or
    // committed a row with the same unique key first: running the transaction again decides.
    Conflict,
    Disconnected,  // the server cannot be reached
    // The connection broke during a commit and whether it landed could not be found out.
    Unconfirmed,
};
TFailure FailureOf(const QSqlError& error, TEngine engine);
// Whether a transaction that failed so is worth running again as a whole.
bool IsRetryable(TFailure failure);

}  // namespace SqlDialect
