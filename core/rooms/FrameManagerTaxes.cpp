/*
 * Loads, saves and soft-deletes tax ratio rows through TFrameManager. A save checks the ratio,
 * then works on a copy that gets an ID and a rounded ratio. The copy is written with one upsert
 * keyed by ID, inside a transaction that also notes the change. The caller's record is replaced
 * only after that write succeeds.
 */
#include "common/Money.h"
#include "data/FrameManager.h"
#include "data/SqlDialect.h"
#include "rooms/RoomCheck.h"
#include "rooms/Tax.h"

bool TFrameManager::LoadTaxRatios(TTaxRatioList& list) {
    return LoadList(list, QStringLiteral("Select * From TaxRatio Where IsDelete = 0"));
}

bool TFrameManager::SaveTaxRatio(TTaxRatio& taxRatio) {
    if (!TMoney::IsValidAmount(taxRatio.TaxRatio) || taxRatio.TaxRatio < 0.0) {
        return RefuseTaxRatio();
    }
    if (const TRecordProblem problem = CheckTaxRatio(taxRatio); !problem.IsOk()) {
        return RefuseRecord(problem);
    }
    // Written from a copy: a refused save leaves the caller's record without a new ID.
    TTaxRatio saved = taxRatio;
    if (saved.ID.isEmpty()) {
        saved.ID = NewGuid();
    }
    saved.TaxRatio = RoundDecimals(saved.TaxRatio, TaxRatioDecimals);
    // Built once, on the first call. Rows match by ID, so an existing ID updates its name, ratio
    // and flag in place.
    static const QString upsert = SqlDialect::Upsert(
        QStringLiteral("TaxRatio"),
        {QStringLiteral("ID"), QStringLiteral("TaxName"), QStringLiteral("TaxRatio"),
         QStringLiteral("IsDelete")},
        {QStringLiteral("ID")},
        {QStringLiteral("TaxName"), QStringLiteral("TaxRatio"), QStringLiteral("IsDelete")});
    const bool written = Transaction([&] {
        NoteChange(StoredChange(QStringLiteral("TaxRatio"), saved.ID), TRecordKind::TaxRatio,
                   saved.ID);
        // IsDelete is written as 0 on both paths, so saving the ID of a deleted ratio brings it
        // back into the list.
        return ExecSQL(upsert, {saved.ID, saved.TaxName, saved.TaxRatio, 0});
    });
    if (!written) {
        return false;
    }
    taxRatio = saved;
    return true;
}

bool TFrameManager::DeleteTaxRatio(const QString& id) {
    return Transaction([&] {
        NoteChange(TChangeType::Removed, TRecordKind::TaxRatio, id);
        return ExecSQL(QStringLiteral("Update TaxRatio Set IsDelete = 1 Where ID = ?"), {id});
    });
}
