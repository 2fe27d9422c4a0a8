/*
 * Loads, checks, saves and deletes the rows of the shared Lookup table for one lookup type at a
 * time. Saves and deletes each run in a database transaction, and a delete only marks the row as
 * deleted.
 */
#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/TextFolding.h"
#include "settings/SettingsStore.h"

bool TSettingsStore::LoadLookups(TLookupList& list, int typeId) {
    // ltNone has no rows, so the list is emptied and true is returned without running a query.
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
    // The record's own ID is excluded, so keeping its own name is not a clash. The arguments
    // follow the placeholders: the id, then the name for SameNameClause, then the type.
    return m_db.ControlRowFound(
        QStringLiteral("Select ID From Lookup Where IsDelete = 0 And ID <> ? And ") +
            TextFolding::SameNameClause(QStringLiteral("LookupName")) +
            QStringLiteral(" And LookupTypeID = ?"),
        {id, name, typeId});
}

bool TSettingsStore::SaveLookup(TLookup& lookup) {
    // Written from a copy: a refused save leaves the caller's record as it was.
    TLookup saved = lookup;
    GiveNewID(saved);
    static const TRecordWriter<TLookup> writer(QStringLiteral("Lookup"), TBookkeeping::Versioned);
    if (!m_db.Transaction([&] { return writer.Save(m_db, TRecordKind::Lookup, saved); })) {
        return false;
    }
    MarkSaved(saved);
    lookup = saved;
    return true;
}

bool TSettingsStore::DeleteLookup(const QString& id) {
    return m_db.Transaction([&] {
        // The change is noted inside the same transaction that marks the row.
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Lookup, id);
        return MarkRowDeleted(m_db, QStringLiteral("Lookup"), id);
    });
}
