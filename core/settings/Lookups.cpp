#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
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
    static const TRecordWriter<TLookup> writer(QStringLiteral("Lookup"), TBookkeeping::SoftDelete);
    return m_db.Transaction([&] { return writer.Save(m_db, TRecordKind::Lookup, lookup); });
}

bool TSettingsStore::DeleteLookup(const QString& id) {
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Lookup, id);
        return m_db.ExecSQL(QStringLiteral("Update Lookup Set IsDelete = 1 Where ID = ?"), {id});
    });
}
