/*
 * Handles login, passwords and rights, and loads the cached departments, staff and roles. Login
 * finds active, undeleted members by name and verifies each stored hash in code. It also upgrades
 * older digests, then sets m_currentStaff and m_rightsText, which HasRight and WriteStamp then
 * use. ChangePassword goes through Login again before it writes.
 */
#include "security/SecurityStore.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/TextFolding.h"
#include "security/Password.h"
#include "security/Rights.h"

TWriteStamp TSecurityStore::WriteStamp() const {
    return TWriteStamp::Now(m_currentStaff.ID, m_currentStaff.Name);
}

// Returns the name as typed on success and an empty string on failure. A failed login leaves the
// previous member and rights in place. Exactly one match is required, so two members whose names
// fold alike and who share the password both fail.
QString TSecurityStore::Login(const QString& userName, const QString& password) {
    // The name compares without letter case; the password is verified here, not in SQL, because
    // an Argon2id string cannot be matched by the database.
    QSqlQuery query;
    if (!m_db.OpenQuery(
            query,
            QStringLiteral("Select * From Staff Where IsDelete = 0 And Status = 1 And ") +
                TextFolding::SameNameClause(QStringLiteral("Name")),
            {userName})) {
        return {};
    }
    std::vector<TStaff> matches;
    while (query.next()) {
        TStaff staff;
        staff.LoadFromRow(query.record());
        if (Password::Verify(password, staff.Password)) {
            matches.push_back(std::move(staff));
        }
    }
    query.finish();
    if (matches.size() != 1) {
        return {};
    }
    TStaff& staff = matches.front();
    // Older digests, and an empty password under a salt of its own, are written anew as today's.
    if (Password::IsLegacyDigest(staff.Password) ||
        (password.isEmpty() && !Password::IsEmptyPassword(staff.Password))) {
        const QString upgraded = Password::Hash(password);
        if (!upgraded.isEmpty() &&
            m_db.ExecSQL(
                QStringLiteral("Update Staff Set Password = ? Where ID = ? And Password = ?"),
                {upgraded, staff.ID, staff.Password})) {
            staff.Password = upgraded;
        }
    }
    m_currentStaff = staff;
    QString rightStr;
    // The role is read by ID alone. If no row or several rows come back, rightStr stays empty and
    // the member gets no actions.
    if (m_db.OpenQuery(query, QStringLiteral("Select RightStr From Role Where ID = ?"),
                       {staff.RoleID})) {
        QStringList found;
        while (query.next()) {
            found << query.value(0).toString();
        }
        if (found.size() == 1) {
            rightStr = found.front();
        }
    }
    m_rightsText = Rights::RightsToActions(rightStr);
    return userName;
}

// Going through Login re-verifies the old password and also refreshes m_currentStaff and the
// rights. After a legacy upgrade, m_currentStaff.Password already holds the new string, which the
// Update then matches on.
QString TSecurityStore::ChangePassword(const QString& oldPassword, const QString& newPassword) {
    const QString name = Login(m_currentStaff.Name, oldPassword);
    if (name.isEmpty()) {
        return {};
    }
    // Only over the password just verified, so a change made meanwhile is not overwritten.
    const QString hash = Password::Hash(newPassword);
    QSqlQuery query;
    if (hash.isEmpty() ||
        !m_db.ExecSQL(query,
                      QStringLiteral("Update Staff Set Password = ? Where ID = ? And Password = ?"),
                      {hash, m_currentStaff.ID, m_currentStaff.Password}) ||
        query.numRowsAffected() != 1) {
        return {};
    }
    m_currentStaff.Password = hash;
    return name;
}

bool TSecurityStore::ResetPassword(const QString& staffId) {
    // Sets the shared empty-password string. The result says only that the statement ran, not that
    // a row changed.
    const QString hash = Password::Hash(QString());
    return !hash.isEmpty() &&
           m_db.ExecSQL(QStringLiteral("Update Staff Set Password = ? Where ID = ?"),
                        {hash, staffId});
}

bool TSecurityStore::AdminPasswordIsEmpty() {
    QSqlQuery query;
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select Password From Staff Where ID = ? And IsDelete = 0 "
                                       "And Status = 1"),
                        {BuiltIn::AdminStaffID})) {
        return false;
    }
    // With no active Admin row the digest is empty, which is neither the shared string nor a
    // legacy digest, so the answer is false.
    const QString digest = query.next() ? query.value(0).toString() : QString();
    return Password::IsEmptyPassword(digest);
}

bool TSecurityStore::HasRight(const QString& formName, const QString& actionName) const {
    return Rights::HasRight(m_rightsText, formName, actionName);
}

bool TSecurityStore::LoadDepartments() {
    return m_db.LoadList(m_departments,
                         QStringLiteral("Select * From Department Where IsDelete = 0"));
}

// The load result is dropped, and the cache is returned as it stands.
const TDepartmentList& TSecurityStore::ReloadDepartments() {
    LoadDepartments();
    return m_departments;
}

bool TSecurityStore::LoadStaff() {
    return m_db.LoadList(m_staff, QStringLiteral("Select * From Staff Where IsDelete = 0"));
}

bool TSecurityStore::LoadRoles() {
    return m_db.LoadList(m_roles, QStringLiteral("Select * From Role Where IsDelete = 0"));
}

// Only the three caches are reloaded; the logged-in member and their rights stay as they were at
// login.
void TSecurityStore::RefreshStaff() {
    LoadDepartments();
    LoadStaff();
    LoadRoles();
}
