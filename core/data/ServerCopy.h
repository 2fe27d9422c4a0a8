#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "data/DatabaseSettings.h"

// Moves a hotel from its database file to a database server: every row of an Orvane database
// file is copied into an empty server database in one transaction, which is committed only
// when the copy holds as many rows in every table and the same money as the file.
namespace ServerCopy {

enum class TResult {
    Copied,
    // The file is not an intact Orvane database, or is of a newer program.
    SourceNotDatabase,
    // The target already holds tables: nothing was written to it.
    TargetNotEmpty,
    // A statement failed; the target was left as it was.
    Failed,
    // The copy differs from the file in a count or a sum; the target was left as it was.
    Mismatch,
    // The server database could not be connected to.
    Unreachable,
};

// The rows of a table, or a money sum, in the file and in the copy.
struct TCheck {
    QString What;
    double Source = 0;
    double Target = 0;
    // A sum of money, equal when it is the same to the cent; a count is equal exactly.
    bool Money = false;

    bool Matches() const;
};

struct TOutcome {
    TResult Result = TResult::Failed;
    // The row count of every table, then the money sums, as verified.
    QList<TCheck> Checks;
    // What went wrong, in the engine's words or naming the count or sum that differs.
    QString Detail;
};

// Copies the database file sourceFile into target, an open connection to an empty database:
// the program's schema, then every table in the schema's order, then the counts and sums are
// compared before the commit. The file is only read.
TOutcome CopyDatabase(const QString& sourceFile, QSqlDatabase target);

// Connects to the server database that settings name and copies sourceFile into it as
// CopyDatabase does.
TOutcome CopyToServer(const QString& sourceFile, const TDatabaseSettings& settings);
// The server database that settings name, as the messages name a target.
QString ServerTarget(const TDatabaseSettings& settings);

// What a person reads about the outcome; target names the server database.
QString OutcomeMessage(const TOutcome& outcome, const QString& sourceFile, const QString& target);

}  // namespace ServerCopy
