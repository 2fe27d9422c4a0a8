#include "common/Values.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "settings/SettingsStore.h"

bool TSettingsStore::LoadLookups(TLookupList& list, int typeId) {
    if (typeId == ltNone) {
        list.Clear();
        return true;
    }
    return m_db.LoadList(
        list,
        QStringLiteral("Select * From Lookup Where IsDelete = 0 And LookupTypeID = ? "
                       "Order By LookupName"),
        {typeId});
}

bool TSettingsStore::LookupNameExists(const QString& id, int typeId, const QString& name) {
    return m_db.ControlRowFound(
        QStringLiteral("Select ID From Lookup Where IsDelete = 0 And ID <> ? And ") +
            TextFolding::SameNameClause(QStringLiteral("LookupName")) +
            QStringLiteral(" And LookupTypeID = ?"),
        {id, name, typeId});
}

bool TSettingsStore::SaveLookup(TLookup& lookup) {
    if (lookup.ID.isEmpty()) {
        lookup.ID = NewGuid();
    }
    lookup.IsDelete = 0;
    // The type of an existing entry never changes.
    static const QString upsert = SqlDialect::Upsert(
        QStringLiteral("Lookup"),
        {QStringLiteral("ID"), QStringLiteral("LookupName"), QStringLiteral("LookupCode"),
         QStringLiteral("Description"), QStringLiteral("LookupTypeID"), QStringLiteral("IsDelete")},
        {QStringLiteral("ID")},
        {QStringLiteral("LookupName"), QStringLiteral("LookupCode"), QStringLiteral("Description"),
         QStringLiteral("IsDelete")});
    return m_db.Transaction([&] {
        m_db.NoteChange(m_db.StoredChange(QStringLiteral("Lookup"), lookup.ID), TRecordKind::Lookup,
                        lookup.ID);
        return m_db.ExecSQL(upsert, {lookup.ID, lookup.LookupName, lookup.LookupCode,
                                     lookup.Description, lookup.LookupTypeID, 0});
    });
}

bool TSettingsStore::DeleteLookup(const QString& id) {
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Lookup, id);
        return m_db.ExecSQL(QStringLiteral("Update Lookup Set IsDelete = 1 Where ID = ?"), {id});
    });
}
