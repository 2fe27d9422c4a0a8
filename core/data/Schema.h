#pragma once

#include <QStringList>

#include "data/SqlDialect.h"

class QSqlDatabase;

// The database schema, declared once. Each version lists the statements that bring a file of
// the previous version up to it; a new file runs them all.
namespace Schema {

// Marks the file as an Orvane database ("ORVN").
inline constexpr int ApplicationId = 0x4F52564E;

int CurrentVersion();

// Statements that turn a file of version (target - 1) into version target. The server takes the
// same statements through SqlDialect::SchemaStatement, except where an engine has its own.
QStringList Migration(int targetVersion, SqlDialect::TEngine engine = SqlDialect::TEngine::File);

// Tables that hold only what the others imply (the guest search index): a copy or a restore
// leaves their rows behind and fills them anew with RebuildDerived.
bool IsDerivedTable(const QString& name);
// Statements that fill the derived tables anew from the rows of the others.
QStringList RebuildDerived(SqlDialect::TEngine engine);
// Statements that bring the derived rows of one guest up to the guest's row, in the transaction
// that wrote it; each takes the guest's ID as its one parameter.
QStringList ReindexGuest(SqlDialect::TEngine engine);

}  // namespace Schema
