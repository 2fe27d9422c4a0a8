#pragma once

class QSqlDatabase;

// The rows a new database starts with: permission sections and rights, the built-in user, roles
// and department, the code tables, and the translated captions.
namespace Seed {

bool SeedNewDatabase(QSqlDatabase& db);

// Brings the translated captions of the file up to those this program carries; runs at every
// open and writes only when the program's captions changed.
bool SyncCaptions(QSqlDatabase& db);

}  // namespace Seed
