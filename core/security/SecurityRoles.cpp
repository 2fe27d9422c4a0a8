/*
 * Holds the role side of TSecurityStore: searching roles, checking role names, saving and deleting
 * roles, and reading the fixed rights and permission sections. Saving and deleting both reload the
 * cached role list afterwards, so Roles() reflects the database. Saving first validates with
 * CheckRole, then works on a copy that is handed back only when the transaction succeeds.
 */
#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/TextFolding.h"
#include "security/Rights.h"
#include "security/SecurityStore.h"
#include "security/StaffCheck.h"
#include "settings/SettingsStore.h"

// The name filter is added only for a non-empty name and binds its one parameter. With no name,
// every role that is not deleted is listed.
bool TSecurityStore::SearchRoles(TRoleList& list, const QString& name) {
    QString sql = QStringLiteral("Select * From Role Where IsDelete = 0");
    SqlParams params;
    if (!name.isEmpty()) {
        sql += QStringLiteral(" And ") + TextFolding::ContainsClause(QStringLiteral("Name"));
        params << TextFolding::SearchParam(name);
    }
    return m_db.LoadList(list, sql, params);
}

bool TSecurityStore::RoleNameExists(const QString& id, const QString& name) {
    return m_db.ControlRowFound(
        QStringLiteral("Select ID From Role Where IsDelete = 0 And ID <> ? And ") +
            TextFolding::SameNameClause(QStringLiteral("Name")),
        {id, name});
}

bool TSecurityStore::SaveRole(TRole& role) {
    if (const TRecordProblem problem = CheckRole(role); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    // Working on a copy leaves the caller's role unchanged, without even a new ID, when the
    // transaction fails.
    TRole saved = role;
    GiveNewID(saved);
    static const TRecordWriter<TRole> writer(QStringLiteral("Role"), TBookkeeping::Versioned);
    const bool ok = m_db.Transaction([&] { return writer.Save(m_db, TRecordKind::Role, saved); },
                                     writer.Landed(m_db, saved));
    if (!ok) {
        return false;
    }
    MarkSaved(saved);
    role = saved;
    LoadRoles();
    return true;
}

bool TSecurityStore::DeleteRole(const QString& id) {
    if (id.isEmpty() || id == BuiltIn::AdminRoleID) {
        return false;
    }
    // One statement, so no member can be given the role between the check and the delete.
    QSqlQuery query;
    if (!MarkRowDeleted(m_db, query, QStringLiteral("Role"), id,
                        QStringLiteral("IsDelete = 0 And Not Exists (Select 1 From Staff Where "
                                       "IsDelete = 0 And RoleID = ?)"),
                        {id})) {
        return false;
    }
    // Zero rows affected means the role is still held by a live member, is already deleted, or
    // does not exist. The method then returns false and notes no change, but the cache is still
    // reloaded.
    const bool deleted = query.numRowsAffected() == 1;
    if (deleted) {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Role, id);
    }
    LoadRoles();
    return deleted;
}

bool TSecurityStore::LoadRights(TRightList& list) {
    if (!m_db.LoadList(
            list, QStringLiteral("Select * From \"Right\" Order By SectionID, ListOrder, ID"))) {
        return false;
    }
    for (int i = 0; i < list.Count(); ++i) {
        TRight& right = list.Items(i);
        // Each stored name is passed through GetCaption under the "Right" group, so the list
        // carries display names rather than the stored ones.
        right.Name = m_settings.GetCaption(QStringLiteral("Right"), right.Name, right.Name);
    }
    return true;
}

bool TSecurityStore::LoadSections(TSectionList& list) {
    if (!m_db.LoadList(list, QStringLiteral("Select * From \"Section\" Order By ID"))) {
        return false;
    }
    for (int i = 0; i < list.Count(); ++i) {
        TSection& section = list.Items(i);
        section.Name = m_settings.GetCaption(QStringLiteral("Section"), section.Name, section.Name);
    }
    return true;
}
