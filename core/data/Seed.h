#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDatabase;

// Rows the program writes into a database of its own accord: the translated captions at every
// open, and, through the helpers below, the rows of a new database, which the seeding step the
// data module is given writes.
namespace Seed {

// Brings the translated captions of the file up to those this program carries; runs at every
// open and writes only when the program's captions changed.
bool SyncCaptions(QSqlDatabase& db);

// Runs one statement with values bound in order; a failure is logged.
bool Run(QSqlDatabase& db, const QString& sql, const QVariantList& values);
// Rows of a tab-separated resource, without blank lines and '#' comments.
QList<QStringList> ReadTable(const QString& path);

}  // namespace Seed
