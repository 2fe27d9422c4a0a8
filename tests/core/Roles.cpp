/*
 * Exercises the role functions of the security layer against a test database: saving, searching,
 * name checks, deletion, and loading rights and sections. Roles are created through SaveRole,
 * while staff rows are written with raw SQL and then reloaded into the security layer. Several
 * checks read the Role table directly with Scalar and compare it with the cached list from
 * Roles(). The database starts with roles of its own, among them Front Desk and the built-in
 * administrator role, and the search and name tests count on them.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "TestDatabase.h"
#include "common/Values.h"
#include "security/Rights.h"

namespace {

// SaveRole fills in role.ID, so the returned value is the ID of the new row. A failed save is
// reported, but the test goes on.
QString AddRole(TTestDatabase& db, const QString& name, const QString& rightStr = QString()) {
    TRole role;
    role.Name = name;
    role.RightStr = rightStr;
    EXPECT_TRUE(db.Manager().Security().SaveRole(role));
    return role.ID;
}

// Writes the staff row with SQL, bypassing the security layer, then calls LoadStaff so the layer's
// staff data includes it. An isDelete of 1 makes a soft-deleted member.
void AddStaffWithRole(TTestDatabase& db, const QString& name, const QString& roleID,
                      int isDelete = 0) {
    QSqlQuery query(db.DataModule().Database());
    query.prepare(
        QStringLiteral("Insert Into Staff(ID, Name, RoleID, IsDelete) Values(?, ?, ?, ?)"));
    for (const QVariant& value : QVariantList{NewGuid(), name, roleID, isDelete}) {
        query.addBindValue(value);
    }
    // ASSERT_TRUE inside a helper returns only from the helper, so the calling test continues even
    // if the insert fails.
    ASSERT_TRUE(query.exec());
    db.Manager().Security().LoadStaff();
}

// Keeps the list order, so comparing against expected names also checks the order of the search
// results.
QStringList Names(const TRoleList& list) {
    QStringList names;
    for (const auto& role : list) {
        names << role->Name;
    }
    return names;
}

TEST(Roles, SaveInsertsThenUpdatesAndRefreshesTheCache) {
    TTestDatabase db;
    TRole role;
    role.Name = QStringLiteral("Night Audit");
    role.RightStr = QStringLiteral("1|3");
    role.Description = QStringLiteral("It's late");
    ASSERT_TRUE(db.Manager().Security().SaveRole(role));
    // The first save inserts the row and assigns a 38-character ID. The second save below keeps
    // that ID and updates the same row, as the count of 1 shows.
    ASSERT_EQ(role.ID.size(), 38);
    ASSERT_NE(db.Manager().Security().Roles().FindByID(role.ID), nullptr);

    role.Name = QStringLiteral("Night Auditor");
    role.RightStr = QStringLiteral("1|3|14");
    ASSERT_TRUE(db.Manager().Security().SaveRole(role));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Role Where ID = ?"), {role.ID}), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select RightStr From Role Where ID = ?"), {role.ID}),
              QStringLiteral("1|3|14"));
    EXPECT_EQ(db.Manager().Security().Roles().FindByID(role.ID)->Name,
              QStringLiteral("Night Auditor"));
    // Description is not changed before the second save, so the cached role must still carry it
    // after the update.
    EXPECT_EQ(db.Manager().Security().Roles().FindByID(role.ID)->Description,
              QStringLiteral("It's late"));
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(Roles, SearchMatchesPartOfTheNameWithoutCaseAndTakesWildcardsLiterally) {
    TTestDatabase db;
    AddRole(db, QStringLiteral("50% Manager"));
    AddRole(db, QStringLiteral("Manager_Two"));
    // The soft-deleted Old Manager must not appear in any search result.
    const QString gone = AddRole(db, QStringLiteral("Old Manager"));
    ASSERT_TRUE(db.Manager().Security().DeleteRole(gone));

    TRoleList list;
    // The same list is reused, so SearchRoles must replace its contents; the nothing case would
    // fail if earlier results stayed. Matching ignores case, finds the filter anywhere in the name
    // and treats % and _ as plain characters. Front Desk comes from the test database.
    const struct {
        const char* filter;
        QStringList names;
    } cases[] = {
        {"MANAGER", {QStringLiteral("50% Manager"), QStringLiteral("Manager_Two")}},
        {"50%", {QStringLiteral("50% Manager")}},
        {"r_t", {QStringLiteral("Manager_Two")}},
        {"desk", {QStringLiteral("Front Desk")}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(db.Manager().Security().SearchRoles(list, QString::fromLatin1(c.filter)));
        EXPECT_EQ(Names(list), c.names) << c.filter;
    }
    // An empty filter returns every live role: the two added here plus the two the database starts
    // with.
    ASSERT_TRUE(db.Manager().Security().SearchRoles(list, QString()));
    EXPECT_EQ(list.Count(), 4);
}

TEST(Roles, NameExistsAmongLiveRolesOtherThanItselfWhateverTheCase) {
    TTestDatabase db;
    const QString clerk = AddRole(db, QStringLiteral("Clerk"));
    const QString gone = AddRole(db, QStringLiteral("Retired"));
    ASSERT_TRUE(db.Manager().Security().DeleteRole(gone));

    // The first argument names a role to leave out, and an empty ID leaves out none. Names are
    // compared whole and without case, and deleted roles do not count, so Retired is free and Cler
    // does not match Clerk.
    EXPECT_TRUE(db.Manager().Security().RoleNameExists(QString(), QStringLiteral("cLERK")));
    EXPECT_FALSE(db.Manager().Security().RoleNameExists(clerk, QStringLiteral("Clerk")));
    EXPECT_TRUE(db.Manager().Security().RoleNameExists(clerk, QStringLiteral("Front Desk")));
    EXPECT_FALSE(db.Manager().Security().RoleNameExists(QString(), QStringLiteral("Retired")));
    EXPECT_FALSE(db.Manager().Security().RoleNameExists(QString(), QStringLiteral("Cler")));
}

TEST(Roles, DeleteRefusesRolesInUseAndTheAdministratorRole) {
    TTestDatabase db;
    const QString used = AddRole(db, QStringLiteral("Used"));
    const QString usedByDeleted = AddRole(db, QStringLiteral("Used by a former member"));
    // Ann keeps Used in use, while Bob is soft-deleted, so the role he holds counts as unused.
    AddStaffWithRole(db, QStringLiteral("Ann"), used);
    AddStaffWithRole(db, QStringLiteral("Bob"), usedByDeleted, 1);

    EXPECT_FALSE(db.Manager().Security().DeleteRole(used));
    EXPECT_FALSE(db.Manager().Security().DeleteRole(BuiltIn::AdminRoleID));
    EXPECT_TRUE(db.Manager().Security().DeleteRole(usedByDeleted));
    // A role that is already deleted cannot be deleted a second time.
    EXPECT_FALSE(db.Manager().Security().DeleteRole(usedByDeleted)) << "already deleted";

    // Refused deletes leave IsDelete at 0. The allowed delete sets it to 1 instead of removing the
    // row, and the cache drops only that role.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From Role Where ID = ?"), {used}), 0);
    EXPECT_EQ(
        db.Scalar(QStringLiteral("Select IsDelete From Role Where ID = ?"), {BuiltIn::AdminRoleID}),
        0);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From Role Where ID = ?"), {usedByDeleted}),
              1);
    EXPECT_NE(db.Manager().Security().Roles().FindByID(used), nullptr);
    EXPECT_EQ(db.Manager().Security().Roles().FindByID(usedByDeleted), nullptr);
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(Roles, RightsComeInDisplayOrderWithNamesOfTheCurrentLanguage) {
    TTestDatabase db;
    TRightList rights;
    TSectionList sections;
    ASSERT_TRUE(db.Manager().Security().LoadRights(rights));
    ASSERT_TRUE(db.Manager().Security().LoadSections(sections));
    ASSERT_EQ(rights.Count(), Rights::RightCount);
    ASSERT_FALSE(sections.IsEmpty());
    // Rights must be sorted by SectionID and then ListOrder, so each adjacent pair is checked;
    // equal ListOrder values within one section are allowed.
    for (int i = 1; i < rights.Count(); ++i) {
        const TRight& a = rights.Items(i - 1);
        const TRight& b = rights.Items(i);
        EXPECT_TRUE(a.SectionID < b.SectionID ||
                    (a.SectionID == b.SectionID && a.ListOrder <= b.ListOrder))
            << a.ID << " before " << b.ID;
    }
    // Taken before the language changes. The order depends only on SectionID and ListOrder, so
    // Items(0) is the same right afterwards.
    const QString english = rights.Items(0).Name;
    const QString englishSection = sections.Items(0).Name;

    // The setting is saved and captions are reloaded before rights and sections are loaded again.
    // The new right name must equal the Right caption looked up by the English name, and both new
    // names must differ from the English ones.
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    db.Manager().Settings().ReloadCaptions();
    ASSERT_TRUE(db.Manager().Security().LoadRights(rights));
    ASSERT_TRUE(db.Manager().Security().LoadSections(sections));
    EXPECT_EQ(rights.Items(0).Name,
              db.Manager().Settings().GetCaption(QStringLiteral("Right"), english, QString()));
    EXPECT_NE(rights.Items(0).Name, english);
    EXPECT_NE(sections.Items(0).Name, englishSection);
}

}  // namespace
