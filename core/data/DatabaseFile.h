#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct sqlite3;

// Rules every database file of the program follows, whoever opens it: files are created for
// their owner only, connections never trust functions that a file's own schema names, and a
// file holds exactly the objects the program's schema makes for its version.
namespace DatabaseFile {

// Creates an empty file that only its owner can read and write, whatever the umask; fails when
// the name exists already.
bool CreatePrivateFile(const QString& fileName);
// Removes a database file together with the journals the engine keeps beside it.
void RemoveWithJournals(const QString& fileName);
// True when the file begins like an SQLite database (header text of the format).
bool HasSqliteHeader(const QString& fileName);

// Adds a connection named connection on fileName and opens it with the schema distrusted;
// options are the driver's connect options.
bool Open(QSqlDatabase& db, const QString& connection, const QString& fileName,
          const QString& options = {});
// Closes db and removes its connection.
void Close(QSqlDatabase& db);
// The engine's own connection behind db; null when db is not an open file.
sqlite3* EngineHandle(const QSqlDatabase& db);
// Runs one statement; error receives the engine's message and the statement.
bool Exec(QSqlDatabase& db, const QString& sql, QString* error = nullptr);

// Brings a database of fromVersion (0: no tables yet) to toVersion and marks it as the
// program's; the caller holds the transaction.
bool Upgrade(QSqlDatabase& db, int fromVersion, int toVersion, QString* error);

// The first lines of what the engine finds wrong reading every page, empty for an intact file:
// with full its integrity check, which also holds every index against its table (several
// times slower), else its quick check of the pages alone.
QString IntegrityProblem(QSqlDatabase& db, bool full);

// How the objects of a file differ from those the program's schema makes for version.
struct TShapeProblem {
    // A table or column of the schema is missing.
    QString missing;
    // A trigger, view, table, index or column that the program never makes.
    QString unexpected;
    bool IsNone() const { return missing.isEmpty() && unexpected.isEmpty(); }
};
TShapeProblem ShapeProblem(QSqlDatabase& db, int version,
                           const QString& schema = QStringLiteral("main"));

// The ordinary tables of the schema of version that hold the hotel's own rows (not those derived
// from them), each with its columns.
struct TTableColumns {
    QString table;
    QStringList columns;
};
QList<TTableColumns> SchemaTables(int version);

}  // namespace DatabaseFile
