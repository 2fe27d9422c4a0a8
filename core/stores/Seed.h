#pragma once

class QSqlDatabase;

namespace Seed {

// The rows a new database starts with: permission sections and rights, the built-in user, roles
// and department, and the code tables. The data module's default seeding step.
bool SeedNewDatabase(QSqlDatabase& db);

}  // namespace Seed
