/*
 * Tests departments and staff through fm.Security(). Saves fill in IDs and keep the cached
 * Departments() and Staff() lists current. Deletes are refused for built-in records, for
 * departments that still have members, and for the administrator and the logged-in member. Name
 * checks ignore case and skip both the record itself and deleted records. Results are checked
 * against the cache and against raw rows. Further tests show that saving a stale staff copy keeps
 * the stored password, and that each member has at most one note row.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "security/Password.h"
#include "security/Rights.h"

namespace {

// Saves a new department and returns the ID the save filled in.
QString AddDepartment(TTestDatabase& db, const QString& name) {
    TDepartment department;
    department.Name = name;
    EXPECT_TRUE(db.Manager().Security().SaveDepartment(department));
    return department.ID;
}

// An unsaved member in the new-staff role, holding the hash of the empty password so it can log in
// with no password.
TStaff NewMember(const QString& name, const QString& departmentID) {
    TStaff staff;
    staff.Name = name;
    staff.DepartmentID = departmentID;
    staff.Department = QStringLiteral("Dept");
    staff.RoleID = BuiltIn::NewStaffRoleID;
    staff.Password = Password::Hash(QString());
    return staff;
}

QString AddMember(TTestDatabase& db, const QString& name, const QString& departmentID) {
    TStaff staff = NewMember(name, departmentID);
    EXPECT_TRUE(db.Manager().Security().SaveStaff(staff));
    return staff.ID;
}

// The list is iterated as pointers, hence the arrow.
QStringList Names(const TStaffList& list) {
    QStringList names;
    for (const auto& staff : list) {
        names << staff->Name;
    }
    return names;
}

// Saving an existing department updates it in place under the same ID and refreshes the cache
// entry. The table then holds 2 rows: the built-in department and this one.
TEST(Departments, SaveFindsDuplicatesAndKeepsTheCacheCurrent) {
    TTestDatabase db;
    TDepartment department;
    department.Name = QStringLiteral("Front Office");
    ASSERT_TRUE(db.Manager().Security().SaveDepartment(department));
    ASSERT_EQ(department.ID.size(), 38);
    ASSERT_NE(db.Manager().Security().Departments().FindByID(department.ID), nullptr);

    // Case is ignored, and passing the department's own ID excludes it from the check.
    EXPECT_TRUE(
        db.Manager().Security().DepartmentNameExists(QString(), QStringLiteral("front office")));
    EXPECT_FALSE(db.Manager().Security().DepartmentNameExists(department.ID,
                                                              QStringLiteral("Front Office")));

    department.Name = QStringLiteral("Reception");
    ASSERT_TRUE(db.Manager().Security().SaveDepartment(department));
    EXPECT_EQ(db.Manager().Security().Departments().FindByID(department.ID)->Name,
              QStringLiteral("Reception"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Department")), 2);
    EXPECT_EQ(db.ErrorReports(), 0);
}

// The built-in department holds the administrator, so it counts one member and can never be
// deleted. Kitchen can be deleted only once its single member is deleted, and its name is free
// again afterwards.
TEST(Departments, OnlyAnEmptyDepartmentThatIsNotBuiltInCanBeDeleted) {
    TTestDatabase db;
    const QString kitchen = AddDepartment(db, QStringLiteral("Kitchen"));
    const QString cook = AddMember(db, QStringLiteral("Cook"), kitchen);
    EXPECT_EQ(db.Manager().Security().CountStaffInDepartment(kitchen), 1);
    EXPECT_EQ(db.Manager().Security().CountStaffInDepartment(BuiltIn::DepartmentID), 1);

    EXPECT_FALSE(db.Manager().Security().DeleteDepartment(kitchen));
    EXPECT_FALSE(db.Manager().Security().DeleteDepartment(BuiltIn::DepartmentID));
    ASSERT_TRUE(db.Manager().Security().DeleteStaff(cook));
    EXPECT_EQ(db.Manager().Security().CountStaffInDepartment(kitchen), 0);
    EXPECT_TRUE(db.Manager().Security().DeleteDepartment(kitchen));

    EXPECT_EQ(db.Manager().Security().Departments().FindByID(kitchen), nullptr);
    EXPECT_NE(db.Manager().Security().Departments().FindByID(BuiltIn::DepartmentID), nullptr);
    EXPECT_FALSE(
        db.Manager().Security().DepartmentNameExists(QString(), QStringLiteral("Kitchen")));
    EXPECT_EQ(db.ErrorReports(), 0);
}

// FilterStaffByDepartment fills the list with copies of matching cached members, in list order. An
// empty department ID gives all 3 members: the administrator and the two added here.
TEST(Staff, FilterByDepartmentCopiesTheMembers) {
    TTestDatabase db;
    const QString bar = AddDepartment(db, QStringLiteral("Bar"));
    AddMember(db, QStringLiteral("Barkeeper"), bar);
    AddMember(db, QStringLiteral("Waiter"), bar);

    TStaffList list;
    db.Manager().Security().FilterStaffByDepartment(list, bar);
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("Barkeeper"), QStringLiteral("Waiter")}));
    list.Items(0).Name = QStringLiteral("Changed");
    EXPECT_NE(db.Manager().Security().Staff().FindByName(QStringLiteral("Barkeeper")), nullptr)
        << "the list holds copies";

    db.Manager().Security().FilterStaffByDepartment(list, BuiltIn::DepartmentID);
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Admin")});
    db.Manager().Security().FilterStaffByDepartment(list, QString());
    EXPECT_EQ(list.Count(), 3);
}

// A new member logs in with the empty password. ChangePassword with an empty old password sets a
// new one for the logged-in member, and a non-empty result is expected.
TEST(Staff, NewMemberLogsInWithTheEmptyPasswordAndAnEditKeepsTheStoredPassword) {
    TTestDatabase db;
    const QString id = AddMember(db, QStringLiteral("Clara"), BuiltIn::DepartmentID);
    ASSERT_EQ(db.Manager().Security().Login(QStringLiteral("clara"), QString()),
              QStringLiteral("clara"));
    ASSERT_FALSE(
        db.Manager().Security().ChangePassword(QString(), QStringLiteral("secret")).isEmpty());

    // A copy taken before the change still carries the old password.
    TStaff stale = *db.Manager().Security().Staff().FindByID(id);
    stale.Phone1 = QStringLiteral("555-0100");
    stale.Status = 0;
    // Saving the stale copy updates Phone1 and Status but keeps the stored password, and the cache
    // takes the stored hash as well.
    ASSERT_TRUE(db.Manager().Security().SaveStaff(stale));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Phone1 From Staff Where ID = ?"), {id}),
              QStringLiteral("555-0100"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Status From Staff Where ID = ?"), {id}), 0);
    const QString stored =
        db.Scalar(QStringLiteral("Select Password From Staff Where ID = ?"), {id}).toString();
    EXPECT_TRUE(Password::Verify(QStringLiteral("secret"), stored));
    EXPECT_EQ(db.Manager().Security().Staff().FindByID(id)->Password, stored);

    // After the reset, saving the same stale copy again leaves the stored password alone, and it
    // now verifies against the empty password.
    ASSERT_TRUE(db.Manager().Security().ResetPassword(id));
    ASSERT_TRUE(db.Manager().Security().SaveStaff(stale));
    EXPECT_TRUE(Password::Verify(
        QString(),
        db.Scalar(QStringLiteral("Select Password From Staff Where ID = ?"), {id}).toString()));
    EXPECT_EQ(db.ErrorReports(), 0);
}

// Names clash among live members only, ignoring case. The administrator counts too, a member's own
// ID excludes itself, and deleted members' names are free.
TEST(Staff, NameExistsAmongLiveMembersOtherThanItself) {
    TTestDatabase db;
    const QString id = AddMember(db, QStringLiteral("Dora"), BuiltIn::DepartmentID);
    const QString gone = AddMember(db, QStringLiteral("Emil"), BuiltIn::DepartmentID);
    ASSERT_TRUE(db.Manager().Security().DeleteStaff(gone));

    EXPECT_TRUE(db.Manager().Security().StaffNameExists(QString(), QStringLiteral("DORA")));
    EXPECT_TRUE(db.Manager().Security().StaffNameExists(id, QStringLiteral("admin")));
    EXPECT_FALSE(db.Manager().Security().StaffNameExists(id, QStringLiteral("Dora")));
    EXPECT_FALSE(db.Manager().Security().StaffNameExists(QString(), QStringLiteral("Emil")));
}

// While a member is logged in, neither that member nor the administrator can be deleted. Once the
// administrator is logged in, deleting the member sets IsDelete to 1, keeps the row and drops the
// member from the cache.
TEST(Staff, TheAdministratorAndTheLoggedInUserCannotBeDeleted) {
    TTestDatabase db;
    const QString id = AddMember(db, QStringLiteral("Fritz"), BuiltIn::DepartmentID);
    ASSERT_EQ(db.Manager().Security().Login(QStringLiteral("Fritz"), QString()),
              QStringLiteral("Fritz"));
    EXPECT_FALSE(db.Manager().Security().DeleteStaff(id));
    EXPECT_FALSE(db.Manager().Security().DeleteStaff(BuiltIn::AdminStaffID));

    db.LoginAdmin();
    EXPECT_TRUE(db.Manager().Security().DeleteStaff(id));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From Staff Where ID = ?"), {id}), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From Staff Where ID = ?"),
                        {BuiltIn::AdminStaffID}),
              0);
    EXPECT_EQ(db.Manager().Security().Staff().FindByID(id), nullptr);
}

// The first save inserts the note and the second replaces it, so only one row remains. A value
// with apostrophes is stored and read back unchanged.
TEST(Staff, NoteIsInsertedThenReplaced) {
    TTestDatabase db;
    EXPECT_EQ(db.Manager().Security().GetStaffDescription(BuiltIn::AdminStaffID), QString());
    ASSERT_TRUE(db.Manager().Security().SaveStaffDescription(BuiltIn::AdminStaffID,
                                                             QStringLiteral("First")));
    ASSERT_TRUE(db.Manager().Security().SaveStaffDescription(BuiltIn::AdminStaffID,
                                                             QStringLiteral("O'Brien's")));
    EXPECT_EQ(db.Manager().Security().GetStaffDescription(BuiltIn::AdminStaffID),
              QStringLiteral("O'Brien's"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From StaffDescription")), 1);
    EXPECT_EQ(db.ErrorReports(), 0);
}

}  // namespace
