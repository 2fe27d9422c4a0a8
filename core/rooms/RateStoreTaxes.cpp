/*
 * Loads, saves and marks deleted the tax ratio rows for TRateStore. A save checks the ratio, then
 * works on a copy that gets its ID and a ratio rounded to TaxRatioDecimals. The copy is written
 * with a versioned record writer inside a transaction. Only after that does the code mark the copy
 * saved and hand it back to the caller.
 */
#include "common/Money.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "rooms/RateStore.h"
#include "rooms/RoomCheck.h"
#include "rooms/Tax.h"
#include "settings/SettingsStore.h"

bool TRateStore::LoadTaxRatios(TTaxRatioList& list) {
    return m_db.LoadList(list, QStringLiteral("Select * From TaxRatio Where IsDelete = 0"));
}

bool TRateStore::SaveTaxRatio(TTaxRatio& taxRatio) {
    if (!TMoney::IsValidAmount(taxRatio.TaxRatio) || taxRatio.TaxRatio < 0.0) {
        return m_settings.RefuseTaxRatio();
    }
    if (const TRecordProblem problem = CheckTaxRatio(taxRatio); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    // Written from a copy: a refused save leaves the caller's record without a new ID.
    TTaxRatio saved = taxRatio;
    GiveNewID(saved);
    saved.TaxRatio = RoundDecimals(saved.TaxRatio, TaxRatioDecimals);
    static const TRecordWriter<TTaxRatio> writer(QStringLiteral("TaxRatio"),
                                                 TBookkeeping::Versioned);
    const bool written =
        m_db.Transaction([&] { return writer.Save(m_db, TRecordKind::TaxRatio, saved); },
                         writer.Landed(m_db, saved));
    if (!written) {
        return false;
    }
    MarkSaved(saved);
    taxRatio = saved;
    return true;
}

bool TRateStore::DeleteTaxRatio(const QString& id) {
    // The change note and the deleted flag are written in one transaction, so neither lands
    // without the other.
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::TaxRatio, id);
        return MarkRowDeleted(m_db, QStringLiteral("TaxRatio"), id);
    });
}
