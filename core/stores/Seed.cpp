/*
 * Fills a freshly created database with its starting rows through the given connection. These are
 * the permission sections and rights from bundled tab-separated tables, a General department, an
 * Administrator role with every right and a Front Desk role, the Admin user with an empty
 * password, the lookup code tables and the countries. Each step stops at its first failed insert,
 * and SeedNewDatabase chains the steps with &&, so a false result leaves in place the rows already
 * inserted.
 */
#include "stores/Seed.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QStandardPaths>

#include "common/Values.h"
#include "data/DataModule.h"
#include "data/Seed.h"
#include "security/Password.h"
#include "security/Rights.h"
#include "settings/Lookup.h"

namespace Seed {
namespace {

bool SeedRights(QSqlDatabase& db) {
    // Columns of sections.tsv: ID, Name, Description; a row with fewer than three fields fails the
    // whole seed.
    for (const QStringList& row : ReadTable(QStringLiteral(":/seed/sections.tsv"))) {
        if (row.size() < 3 ||
            !Run(db,
                 QStringLiteral("Insert Into \"Section\"(ID, Name, Description) Values(?, ?, ?)"),
                 {ToInt(row[0]), row[1], row[2]})) {
            return false;
        }
    }
    int rights = 0;
    for (const QStringList& row : ReadTable(QStringLiteral(":/seed/rights.tsv"))) {
        // Columns of rights.tsv: ID, SectionID, ListOrder, Name, Description, which is not the
        // order of the insert, hence the shuffled indexes below.
        if (row.size() < 5 ||
            !Run(
                db,
                QStringLiteral("Insert Into \"Right\"(ID, Name, SectionID, ListOrder, Description) "
                               "Values(?, ?, ?, ?, ?)"),
                {ToInt(row[0]), row[3], ToInt(row[1]), ToInt(row[2]), row[4]})) {
            return false;
        }
        ++rights;
    }
    // A table with a right too many or too few fails here even though every insert succeeded.
    return rights == Rights::RightCount;
}

bool SeedStaff(QSqlDatabase& db) {
    const QString department = QStringLiteral("General");
    const QString adminRole = QStringLiteral("Administrator");
    // An empty result means the hash could not be made; the chain then stops before inserting
    // anything.
    const QString emptyPassword = Password::Hash(QString());
    // Department, roles and user are inserted in this order, and the user row repeats the
    // department and role names as well as their IDs. The Front Desk right list is a fixed
    // '|'-separated list of right IDs.
    return !emptyPassword.isEmpty() &&
           Run(db, QStringLiteral("Insert Into Department(ID, Name, IsDelete) Values(?, ?, 0)"),
               {BuiltIn::DepartmentID, department}) &&
           Run(db,
               QStringLiteral("Insert Into Role(ID, Name, RightStr, Description, IsDelete) "
                              "Values(?, ?, ?, ?, 0)"),
               {BuiltIn::AdminRoleID, adminRole, Rights::AllRights(),
                QStringLiteral("Every right of the system")}) &&
           Run(db,
               QStringLiteral("Insert Into Role(ID, Name, RightStr, Description, IsDelete) "
                              "Values(?, ?, ?, ?, 0)"),
               {BuiltIn::NewStaffRoleID, QStringLiteral("Front Desk"),
                QStringLiteral("1|2|16|17|19|20|21|3|22|23|25|11"),
                QStringLiteral("Reservations and guests; given to new staff")}) &&
           Run(db,
               QStringLiteral(
                   "Insert Into Staff(ID, Name, Code, Password, Department, DepartmentID, "
                   "Occupation, OccupationID, Phone1, Phone2, Email, Role, RoleID, Status, "
                   "IsDelete) Values(?, ?, '', ?, ?, ?, '', '', '', '', '', ?, ?, 1, 0)"),
               {BuiltIn::AdminStaffID, QStringLiteral("Admin"), emptyPassword, department,
                BuiltIn::DepartmentID, adminRole, BuiltIn::AdminRoleID});
}

// Each lookup row gets a fresh GUID as its ID and an empty description.
bool InsertLookup(QSqlDatabase& db, int type, const QString& name, const QString& code) {
    return Run(db,
               QStringLiteral("Insert Into Lookup(ID, LookupName, LookupCode, Description, "
                              "LookupTypeID, IsDelete) Values(?, ?, ?, '', ?, 0)"),
               {NewGuid(), name, code, type});
}

// Country names from the system's ISO 3166 list; a system without it starts with none.
bool SeedCountries(QSqlDatabase& db) {
    // locate returns an empty path when no data directory holds the file.
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                QStringLiteral("iso-codes/json/iso_3166-1.json"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        qWarning("Seed: the ISO 3166 country list is not installed; no countries were added");
        return true;
    }
    // A file that is not valid JSON, or has no "3166-1" array, gives an empty array, so no country
    // is added and the seed still succeeds.
    const QJsonArray countries =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("3166-1")).toArray();
    for (const QJsonValue& value : countries) {
        const QJsonObject country = value.toObject();
        // The common name is preferred; a country without one falls back to its official name.
        const QString name = country.value(QStringLiteral("common_name"))
                                 .toString(country.value(QStringLiteral("name")).toString());
        if (!InsertLookup(db, ltCountry, name,
                          country.value(QStringLiteral("alpha_2")).toString())) {
            return false;
        }
    }
    return true;
}

bool SeedLookups(QSqlDatabase& db) {
    for (const QStringList& row : ReadTable(QStringLiteral(":/seed/lookups.tsv"))) {
        // Columns of lookups.tsv: lookup type, name, code.
        if (row.size() < 3 || !InsertLookup(db, ToInt(row[0]), row[1], row[2])) {
            return false;
        }
    }
    return SeedCountries(db);
}

}  // namespace

bool SeedNewDatabase(QSqlDatabase& db) {
    return SeedRights(db) && SeedStaff(db) && SeedLookups(db);
}

}  // namespace Seed
