/*
 * TFrameManager's department and staff maintenance. Name checks go through ControlRowFound. Saves
 * decide between insert and update inside a transaction that notes the change, and deletes set
 * IsDelete while refusing built-in or in-use records. Filters and counts work on the cached
 * m_staff. After every successful write, LoadDepartments or LoadStaff reloads the cache, so the
 * in-memory lists follow the database.
 */
#include "common/Values.h"
#include "data/FrameManager.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "security/Rights.h"
#include "security/StaffCheck.h"

bool TFrameManager::DepartmentNameExists(const QString& id, const QString& name) {
    // Excludes the department's own ID and deleted rows. Parameters bind as id, then name.
    return ControlRowFound(
        QStringLiteral("Select ID From Department Where IsDelete = 0 And ID <> ? And ") +
            TextFolding::SameNameClause(QStringLiteral("Name")),
        {id, name});
}

bool TFrameManager::SaveDepartment(TDepartment& department) {
    if (const TRecordProblem problem = CheckDepartment(department); !problem.IsOk()) {
        return RefuseRecord(problem);
    }
    // Work is done on a copy, and the caller's record is replaced only after a commit. An empty ID
    // gets a fresh GUID.
    TDepartment saved = department;
    if (saved.ID.isEmpty()) {
        saved.ID = NewGuid();
    }
    const bool ok = Transaction([&] {
        QSqlQuery query;
        // Existence is checked inside the transaction. A soft-deleted row with this ID counts as
        // existing, and the update's IsDelete = 0 revives it.
        if (!OpenQuery(query, QStringLiteral("Select ID From Department Where ID = ?"),
                       {saved.ID})) {
            return false;
        }
        const bool exists = query.next();
        NoteChange(exists ? TChangeType::Changed : TChangeType::Added, TRecordKind::Department,
                   saved.ID);
        if (exists) {
            return ExecSQL(
                QStringLiteral("Update Department Set Name = ?, IsDelete = 0 Where ID = ?"),
                {saved.Name, saved.ID});
        }
        return ExecSQL(QStringLiteral("Insert Into Department(ID, Name, IsDelete) Values(?, ?, 0)"),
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
    // An empty ID or the built-in department is refused with no message.
    if (id.isEmpty() || id == BuiltIn::DepartmentID) {
        return false;
    }
    // One statement, so no member can join the department between the count and the delete.
    QSqlQuery query;
    // The query form of ExecSQL is used so the affected-row count can be read afterwards.
    if (!ExecSQL(query,
                 QStringLiteral("Update Department Set IsDelete = 1 Where ID = ? And Not Exists "
                                "(Select 1 From Staff Where IsDelete = 0 And DepartmentID = ?)"),
                 {id, id})) {
        return false;
    }
    // The change is noted only when a row actually flipped. A department that still has members
    // updates 0 rows and notes nothing.
    if (query.numRowsAffected() == 1) {
        NoteChange(TChangeType::Removed, TRecordKind::Department, id);
    }
    // The result comes from re-reading the table: true when no undeleted row remains. An unknown
    // or already deleted ID therefore returns true, while a department kept by its members returns
    // false.
    const bool remains = ControlRowFound(
        QStringLiteral("Select ID From Department Where IsDelete = 0 And ID = ?"), {id});
    LoadDepartments();
    return !remains;
}

int TFrameManager::CountStaffInDepartment(const QString& id) const {
    int count = 0;
    // Counts the cached m_staff as of the last LoadStaff, not the database.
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
        // An empty departmentID copies every cached member.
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
    if (const TRecordProblem problem = CheckStaff(staff); !problem.IsOk()) {
        return RefuseRecord(problem);
    }
    TStaff saved = staff;
    if (saved.ID.isEmpty()) {
        saved.ID = NewGuid();
    }
    const bool ok = Transaction([&] {
        QSqlQuery query;
        // The stored password is read inside the same transaction that writes the row.
        if (!OpenQuery(query, QStringLiteral("Select Password From Staff Where ID = ?"),
                       {saved.ID})) {
            return false;
        }
        const bool exists = query.next();
        if (exists) {
            // The record may have been copied before a reset or a change of the password; the
            // stored one stays.
            saved.Password = query.value(0).toString();
        }
        // The read is freed before the write statements run.
        query.finish();
        NoteChange(exists ? TChangeType::Changed : TChangeType::Added, TRecordKind::Staff,
                   saved.ID);
        // Both statements share these fields in this order. The update appends ID for its Where
        // clause, and the insert appends ID then Password, matching its column list. A new
        // member's password is the one the record was passed with.
        const SqlParams fields = {saved.Name,         saved.Code,       saved.Department,
                                  saved.DepartmentID, saved.Occupation, saved.OccupationID,
                                  saved.Phone1,       saved.Phone2,     saved.Email,
                                  saved.Role,         saved.RoleID,     saved.Status};
        if (exists) {
            return ExecSQL(
                QStringLiteral("Update Staff Set Name = ?, Code = ?, Department = ?, "
                               "DepartmentID = ?, Occupation = ?, OccupationID = ?, Phone1 = ?, "
                               "Phone2 = ?, Email = ?, Role = ?, RoleID = ?, Status = ?, "
                               "IsDelete = 0 Where ID = ?"),
                fields + SqlParams{saved.ID});
        }
        return ExecSQL(
            QStringLiteral("Insert Into Staff(Name, Code, Department, DepartmentID, Occupation, "
                           "OccupationID, Phone1, Phone2, Email, Role, RoleID, Status, ID, "
                           "Password, IsDelete) Values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, 0)"),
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
    // Refuses an empty ID, the built-in admin, and the staff member currently signed in, with no
    // message.
    if (id.isEmpty() || id == BuiltIn::AdminStaffID || id == m_currentStaff.ID) {
        return false;
    }
    const bool deleted = Transaction([&] {
        NoteChange(TChangeType::Removed, TRecordKind::Staff, id);
        return ExecSQL(QStringLiteral("Update Staff Set IsDelete = 1 Where ID = ?"), {id});
    });
    if (!deleted) {
        return false;
    }
    LoadStaff();
    return true;
}

QString TFrameManager::GetStaffDescription(const QString& id) {
    return ReadDescription(QStringLiteral("StaffDescription"), QStringLiteral("StaffID"), id);
}

bool TFrameManager::SaveStaffDescription(const QString& id, const QString& text) {
    // An empty ID is refused before WriteDescription is reached.
    if (id.isEmpty()) {
        return false;
    }
    return WriteDescription(TRecordKind::Staff, QStringLiteral("StaffDescription"),
                            QStringLiteral("StaffID"), id, text);
}
