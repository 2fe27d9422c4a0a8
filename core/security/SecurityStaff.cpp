/*
 * Holds the department and staff side of TSecurityStore: name checks, saving and deleting, filters
 * over the cache, and staff descriptions. Every save validates first, then works on a copy that
 * gets an ID if it has none, writes it in one transaction and reloads the matching cache. The
 * counting and filtering methods read the cached m_staff, so they reflect the last LoadStaff call,
 * not the database.
 */
#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/TextFolding.h"
#include "security/Rights.h"
#include "security/SecurityStore.h"
#include "security/StaffCheck.h"
#include "settings/SettingsStore.h"

bool TSecurityStore::DepartmentNameExists(const QString& id, const QString& name) {
    return m_db.ControlRowFound(
        QStringLiteral("Select ID From Department Where IsDelete = 0 And ID <> ? And ") +
            TextFolding::SameNameClause(QStringLiteral("Name")),
        {id, name});
}

bool TSecurityStore::SaveDepartment(TDepartment& department) {
    if (const TRecordProblem problem = CheckDepartment(department); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    TDepartment saved = department;
    GiveNewID(saved);
    static const TRecordWriter<TDepartment> writer(QStringLiteral("Department"),
                                                   TBookkeeping::Versioned);
    const bool ok =
        m_db.Transaction([&] { return writer.Save(m_db, TRecordKind::Department, saved); },
                         writer.Landed(m_db, saved));
    if (!ok) {
        return false;
    }
    MarkSaved(saved);
    department = saved;
    LoadDepartments();
    return true;
}

// Success means no live department with this ID remains afterwards. Because of that, an ID that
// was already deleted also returns true. A change is noted only when this statement marked the row
// itself.
bool TSecurityStore::DeleteDepartment(const QString& id) {
    if (id.isEmpty() || id == BuiltIn::DepartmentID) {
        return false;
    }
    // One statement, so no member can join the department between the count and the delete.
    QSqlQuery query;
    if (!MarkRowDeleted(m_db, query, QStringLiteral("Department"), id,
                        QStringLiteral("Not Exists (Select 1 From Staff Where IsDelete = 0 And "
                                       "DepartmentID = ?)"),
                        {id})) {
        return false;
    }
    if (query.numRowsAffected() == 1) {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Department, id);
    }
    const bool remains = m_db.ControlRowFound(
        QStringLiteral("Select ID From Department Where IsDelete = 0 And ID = ?"), {id});
    LoadDepartments();
    return !remains;
}

// Counts from the cache, so a member added by another session shows only after a reload.
int TSecurityStore::CountStaffInDepartment(const QString& id) const {
    int count = 0;
    for (const auto& staff : m_staff) {
        if (staff->DepartmentID == id) {
            ++count;
        }
    }
    return count;
}

// An empty department ID keeps every member. The copies make the caller's list independent of the
// cache, which later loads replace.
void TSecurityStore::FilterStaffByDepartment(TStaffList& list, const QString& departmentID) const {
    std::vector<TStaff> copies;
    for (const auto& staff : m_staff) {
        if (departmentID.isEmpty() || staff->DepartmentID == departmentID) {
            copies.push_back(*staff);
        }
    }
    list.Assign(std::move(copies));
}

bool TSecurityStore::StaffNameExists(const QString& id, const QString& name) {
    return m_db.ControlRowFound(
        QStringLiteral("Select ID From Staff Where ID <> ? And IsDelete = 0 And ") +
            TextFolding::SameNameClause(QStringLiteral("Name")),
        {id, name});
}

// The stored password is read inside the transaction, and whether the row exists decides three
// things: insert or update, the change type noted, and whether the record's password is replaced.
// A new member is therefore stored with whatever Password the record carries.
bool TSecurityStore::SaveStaff(TStaff& staff) {
    if (const TRecordProblem problem = CheckStaff(staff); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    TStaff saved = staff;
    GiveNewID(saved);
    static const TRecordWriter<TStaff> writer(QStringLiteral("Staff"), TBookkeeping::Versioned);
    const bool ok = m_db.Transaction(
        [&] {
            QSqlQuery query;
            if (!m_db.OpenQuery(query, QStringLiteral("Select Password From Staff Where ID = ?"),
                                {saved.ID})) {
                return false;
            }
            const bool exists = query.next();
            if (exists) {
                // The record may have been copied before a reset or a change of the password; the
                // stored one stays.
                saved.Password = query.value(0).toString();
            }
            // Finishing the query releases the read before the same transaction writes the row.
            query.finish();
            m_db.NoteChange(exists ? TChangeType::Changed : TChangeType::Added, TRecordKind::Staff,
                            saved.ID);
            return writer.Write(m_db, saved, exists);
        },
        writer.Landed(m_db, saved));
    if (!ok) {
        return false;
    }
    MarkSaved(saved);
    staff = saved;
    LoadStaff();
    return true;
}

// The logged-in member is refused, so nobody can delete their own account. Unlike departments and
// roles, no dependent rows are checked here. The change is noted in the same transaction as the
// mark.
bool TSecurityStore::DeleteStaff(const QString& id) {
    if (id.isEmpty() || id == BuiltIn::AdminStaffID || id == m_currentStaff.ID) {
        return false;
    }
    const bool deleted = m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Staff, id);
        return MarkRowDeleted(m_db, QStringLiteral("Staff"), id);
    });
    if (!deleted) {
        return false;
    }
    LoadStaff();
    return true;
}

QString TSecurityStore::GetStaffDescription(const QString& id) {
    return m_db.ReadDescription(QStringLiteral("StaffDescription"), QStringLiteral("StaffID"), id);
}

bool TSecurityStore::SaveStaffDescription(const QString& id, const QString& text) {
    // Without an ID no description is written, since it would have no owning staff row.
    if (id.isEmpty()) {
        return false;
    }
    return m_db.WriteDescription(TRecordKind::Staff, QStringLiteral("StaffDescription"),
                                 QStringLiteral("StaffID"), id, text);
}
