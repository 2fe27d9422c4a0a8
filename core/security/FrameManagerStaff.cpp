#include "common/Values.h"
#include "data/FrameManager.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "security/Rights.h"

bool TFrameManager::DepartmentNameExists(const QString& id, const QString& name) {
    return ControlRowFound(
        QStringLiteral("Select ID From Department Where IsDelete = 0 And ID <> ? And ") +
            TextFolding::SameNameClause(QStringLiteral("Name")),
        {id, name});
}

bool TFrameManager::SaveDepartment(TDepartment& department) {
    TDepartment saved = department;
    if (saved.ID.isEmpty()) {
        saved.ID = NewGuid();
    }
    const bool ok = Transaction([&] {
        if (!OpenControlQuery(QStringLiteral("Select ID From Department Where ID = ?"),
                              {saved.ID})) {
            return false;
        }
        const bool exists = m_controlQuery.next();
        m_controlQuery.finish();
        if (exists) {
            return ExecControlSQL(
                QStringLiteral("Update Department Set Name = ?, IsDelete = 0 Where ID = ?"),
                {saved.Name, saved.ID});
        }
        return ExecControlSQL(
            QStringLiteral("Insert Into Department(ID, Name, IsDelete) Values(?, ?, 0)"),
            {saved.ID, saved.Name});
    });
    if (!ok) {
        return false;
    }
    saved.IsDelete = 0;
    department = saved;
    LoadDepartments();
    return true;
}

bool TFrameManager::DeleteDepartment(const QString& id) {
    if (id.isEmpty() || id == BuiltIn::DepartmentID) {
        return false;
    }
    // One statement, so no member can join the department between the count and the delete.
    if (!ExecControlSQL(
            QStringLiteral("Update Department Set IsDelete = 1 Where ID = ? And Not Exists "
                           "(Select 1 From Staff Where IsDelete = 0 And DepartmentID = ?)"),
            {id, id})) {
        return false;
    }
    m_controlQuery.finish();
    const bool remains = ControlRowFound(
        QStringLiteral("Select ID From Department Where IsDelete = 0 And ID = ?"), {id});
    LoadDepartments();
    return !remains;
}

int TFrameManager::CountStaffInDepartment(const QString& id) const {
    int count = 0;
    for (const auto& staff : m_staff) {
        if (staff->DepartmentID == id) {
            ++count;
        }
    }
    return count;
}

void TFrameManager::FilterStaffByDepartment(TStaffList& list, const QString& departmentID) const {
    std::vector<TStaff> copies;
    for (const auto& staff : m_staff) {
        if (departmentID.isEmpty() || staff->DepartmentID == departmentID) {
            copies.push_back(*staff);
        }
    }
    list.Assign(std::move(copies));
}

bool TFrameManager::StaffNameExists(const QString& id, const QString& name) {
    return ControlRowFound(
        QStringLiteral("Select ID From Staff Where ID <> ? And IsDelete = 0 And ") +
            TextFolding::SameNameClause(QStringLiteral("Name")),
        {id, name});
}

bool TFrameManager::SaveStaff(TStaff& staff) {
    TStaff saved = staff;
    if (saved.ID.isEmpty()) {
        saved.ID = NewGuid();
    }
    const bool ok = Transaction([&] {
        if (!OpenControlQuery(QStringLiteral("Select [Password] From Staff Where ID = ?"),
                              {saved.ID})) {
            return false;
        }
        const bool exists = m_controlQuery.next();
        if (exists) {
            // The record may have been copied before a reset or a change of the password; the
            // stored one stays.
            saved.Password = m_controlQuery.value(0).toString();
        }
        m_controlQuery.finish();
        const SqlParams fields = {saved.Name,         saved.Code,       saved.Department,
                                  saved.DepartmentID, saved.Occupation, saved.OccupationID,
                                  saved.Phone1,       saved.Phone2,     saved.Email,
                                  saved.Role,         saved.RoleID,     saved.Status};
        if (exists) {
            return ExecControlSQL(
                QStringLiteral("Update Staff Set Name = ?, Code = ?, Department = ?, "
                               "DepartmentID = ?, Occupation = ?, OccupationID = ?, Phone1 = ?, "
                               "Phone2 = ?, Email = ?, Role = ?, RoleID = ?, Status = ?, "
                               "IsDelete = 0 Where ID = ?"),
                fields + SqlParams{saved.ID});
        }
        return ExecControlSQL(
            QStringLiteral("Insert Into Staff(Name, Code, Department, DepartmentID, Occupation, "
                           "OccupationID, Phone1, Phone2, Email, Role, RoleID, Status, ID, "
                           "[Password], IsDelete) Values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, 0)"),
            fields + SqlParams{saved.ID, saved.Password});
    });
    if (!ok) {
        return false;
    }
    saved.IsDelete = 0;
    staff = saved;
    LoadStaff();
    return true;
}

bool TFrameManager::DeleteStaff(const QString& id) {
    if (id.isEmpty() || id == BuiltIn::AdminStaffID || id == m_currentStaff.ID) {
        return false;
    }
    if (!ExecControlSQL(QStringLiteral("Update Staff Set IsDelete = 1 Where ID = ?"), {id})) {
        return false;
    }
    m_controlQuery.finish();
    LoadStaff();
    return true;
}

QString TFrameManager::GetStaffDescription(const QString& id) {
    if (!OpenControlQuery(QStringLiteral("Select Description From StaffDescription "
                                         "Where StaffID = ?"),
                          {id})) {
        return {};
    }
    const QString text = m_controlQuery.next() ? m_controlQuery.value(0).toString() : QString();
    m_controlQuery.finish();
    return text;
}

bool TFrameManager::SaveStaffDescription(const QString& id, const QString& text) {
    if (id.isEmpty()) {
        return false;
    }
    static const QString sql =
        SqlDialect::Upsert(QStringLiteral("StaffDescription"),
                           {QStringLiteral("StaffID"), QStringLiteral("Description")},
                           {QStringLiteral("StaffID")}, {QStringLiteral("Description")});
    return ExecControlSQL(sql, {id, text});
}
