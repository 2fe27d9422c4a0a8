/*
 * Reads, checks, saves and soft-deletes lookup entries, each entry kept under a numeric lookup
 * type. Entries are never removed. A delete sets IsDelete, and the list and name queries skip such
 * rows. Saves and deletes run inside Transaction, with a change notice before the write, so the
 * notice and the row go together.
 */
#include "common/Values.h"
#include "data/FrameManager.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"

bool TFrameManager::LoadLookups(TLookupList& list, int typeId) {
    // ltNone stands for no type, so the list is emptied without a query and the call still counts
    // as successful.
    if (typeId == ltNone) {
        list.Clear();
        return true;
    }
    // Deleted entries are left out and the rest come back sorted by name.
    return LoadList(list,
                    QStringLiteral("Select * From Lookup Where IsDelete = 0 And LookupTypeID = ? "
                                   "Order By LookupName"),
                    {typeId});
}

bool TFrameManager::LookupNameExists(const QString& id, int typeId, const QString& name) {
    // Excluding the entry's own ID lets a saved entry keep its name without clashing with itself.
    // The parameters bind in placeholder order: id, then name in the same-name clause, then
    // typeId.
    return ControlRowFound(
        QStringLiteral("Select ID From Lookup Where IsDelete = 0 And ID <> ? And ") +
            TextFolding::SameNameClause(QStringLiteral("LookupName")) +
            QStringLiteral(" And LookupTypeID = ?"),
        {id, name, typeId});
}

bool TFrameManager::SaveLookup(TLookup& lookup) {
    // An entry without ID is new and gets a fresh GUID here, which the caller's object keeps.
    if (lookup.ID.isEmpty()) {
        lookup.ID = NewGuid();
    }
    // A save always leaves the entry live, so saving a deleted entry brings it back.
    lookup.IsDelete = 0;
    // The type of an existing entry never changes.
    static const QString upsert = SqlDialect::Upsert(
        QStringLiteral("Lookup"),
        {QStringLiteral("ID"), QStringLiteral("LookupName"), QStringLiteral("LookupCode"),
         QStringLiteral("Description"), QStringLiteral("LookupTypeID"), QStringLiteral("IsDelete")},
        {QStringLiteral("ID")},
        {QStringLiteral("LookupName"), QStringLiteral("LookupCode"), QStringLiteral("Description"),
         QStringLiteral("IsDelete")});
    return Transaction([&] {
        // The change kind comes from StoredChange, which is consulted before the upsert writes the
        // row.
        NoteChange(StoredChange(QStringLiteral("Lookup"), lookup.ID), TRecordKind::Lookup,
                   lookup.ID);
        return ExecSQL(upsert, {lookup.ID, lookup.LookupName, lookup.LookupCode, lookup.Description,
                                lookup.LookupTypeID, 0});
    });
}

bool TFrameManager::DeleteLookup(const QString& id) {
    // Soft delete: the row stays, and LoadLookups and LookupNameExists no longer see it.
    return Transaction([&] {
        NoteChange(TChangeType::Removed, TRecordKind::Lookup, id);
        return ExecSQL(QStringLiteral("Update Lookup Set IsDelete = 1 Where ID = ?"), {id});
    });
}
