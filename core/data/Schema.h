#pragma once

#include <QStringList>

class QSqlDatabase;

// The database schema, declared once. Each version lists the statements that bring a file of
// the previous version up to it; a new file runs them all.
namespace Schema {

// Marks the file as an Orvane database ("ORVN").
inline constexpr int ApplicationId = 0x4F52564E;

int CurrentVersion();

// Statements that turn a file of version (target - 1) into version target.
QStringList Migration(int targetVersion);

}  // namespace Schema
