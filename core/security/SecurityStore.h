#pragma once

#include <QString>

#include "security/Role.h"
#include "security/Staff.h"

class TDatabase;
class TSettingsStore;
struct TWriteStamp;

// Who is logged in and what they may do; staff, departments, roles and their rights.
class TSecurityStore {
public:
    TSecurityStore(TDatabase& db, const TSettingsStore& settings)
        : m_db(db), m_settings(settings) {}
    TSecurityStore(const TSecurityStore&) = delete;
    TSecurityStore& operator=(const TSecurityStore&) = delete;

    // Re-reads the cached departments, staff and roles.
    void RefreshStaff();
    const TStaff& CurrentStaff() const { return m_currentStaff; }
    // Now, by the member of staff logged in: what an audited row records of its writer.
    TWriteStamp WriteStamp() const;
    const TDepartmentList& Departments() const { return m_departments; }
    const TStaffList& Staff() const { return m_staff; }
    const TRoleList& Roles() const { return m_roles; }
    const QString& RightsText() const { return m_rightsText; }

    // ---- Login, passwords and rights.
    QString Login(const QString& userName, const QString& password);
    QString ChangePassword(const QString& oldPassword, const QString& newPassword);
    bool ResetPassword(const QString& staffId);
    // True while the built-in Admin can still log in with an empty password.
    bool AdminPasswordIsEmpty();
    bool HasRight(const QString& formName, const QString& actionName) const;

    // ---- Cached staff, departments and roles.
    bool LoadDepartments();
    const TDepartmentList& ReloadDepartments();
    bool LoadStaff();
    bool LoadRoles();

    // ---- Roles and the permission section.
    // Roles whose name contains the text (all when it is empty).
    bool SearchRoles(TRoleList& list, const QString& name);
    // True also when the check fails, so a failure never lets a duplicate through.
    bool RoleNameExists(const QString& id, const QString& name);
    // Insert or update by ID; a role without one gets a new ID first.
    bool SaveRole(TRole& role);
    // False when the role is still used by staff, is the built-in administrator role, or the
    // statement failed.
    bool DeleteRole(const QString& id);
    // Rights in display order (section, then order inside it) and the permission sections, with
    // their names in the current language.
    bool LoadRights(TRightList& list);
    bool LoadSections(TSectionList& list);

    // ---- Staff and departments.
    bool DepartmentNameExists(const QString& id, const QString& name);
    bool SaveDepartment(TDepartment& department);
    // False when the department still has staff, is the built-in one, or the statement failed.
    bool DeleteDepartment(const QString& id);
    int CountStaffInDepartment(const QString& id) const;
    // Copies of the cached staff of one department; all of them for an empty ID.
    void FilterStaffByDepartment(TStaffList& list, const QString& departmentID) const;
    bool StaffNameExists(const QString& id, const QString& name);
    // A new member is stored with the password of the record; an existing member keeps the
    // password stored in the database, which only the login, the password change and the reset
    // write.
    bool SaveStaff(TStaff& staff);
    // False for the built-in administrator and the logged-in user.
    bool DeleteStaff(const QString& id);
    QString GetStaffDescription(const QString& id);
    bool SaveStaffDescription(const QString& id, const QString& text);

private:
    TDatabase& m_db;
    const TSettingsStore& m_settings;
    TStaff m_currentStaff;
    TDepartmentList m_departments;
    TStaffList m_staff;
    TRoleList m_roles;
    QString m_rightsText;
};
