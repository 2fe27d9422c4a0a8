/*
 * Stores and looks up companies for TFrameManager: searching by text in name or notes, saving by
 * upsert with a change note, loading by ID and deleting softly. A delete only sets IsDelete, so
 * the row stays. Searches leave deleted companies out, while a load by ID reads the row whatever
 * its IsDelete. Each write runs in a transaction together with its change note.
 */
#include "common/Values.h"
#include "data/FrameManager.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "guests/Company.h"
#include "guests/GuestCheck.h"

bool TFrameManager::SearchCompanies(TCompanyList& list, const QString& filter) {
    // Ordered by name, so the same companies come back within the row limit every time.
    QString sql = QStringLiteral("Select * From Company Where IsDelete = 0 ");
    SqlParams params;
    const QString trimmed = filter.trimmed();
    if (!trimmed.isEmpty()) {
        sql += QStringLiteral("And (%1 Or %2) ")
                   .arg(TextFolding::ContainsClause(QStringLiteral("Name")),
                        TextFolding::ContainsClause(QStringLiteral("Notes")));
        // The same search text is bound once for each of the two clauses.
        params << TextFolding::SearchParam(trimmed) << TextFolding::SearchParam(trimmed);
    }
    sql += QStringLiteral("Order By Name, ID") + SqlDialect::Limit(CompanySearchLimit);
    return LoadList(list, sql, params);
}

bool TFrameManager::SaveCompany(TCompany& company) {
    if (const TRecordProblem problem = CheckCompany(company); !problem.IsOk()) {
        return RefuseRecord(problem);
    }
    // The copy gets the new ID, and the caller's record changes only once the write has succeeded.
    TCompany saved = company;
    if (saved.ID.isEmpty()) {
        saved.ID = NewGuid();
    }
    // Built once; ID is the conflict key, and the other four columns are overwritten on an
    // existing row.
    static const QString upsert = SqlDialect::Upsert(
        QStringLiteral("Company"),
        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("TaxNumber"),
         QStringLiteral("Notes"), QStringLiteral("IsDelete")},
        {QStringLiteral("ID")},
        {QStringLiteral("Name"), QStringLiteral("TaxNumber"), QStringLiteral("Notes"),
         QStringLiteral("IsDelete")});
    const bool written = Transaction([&] {
        NoteChange(StoredChange(QStringLiteral("Company"), saved.ID), TRecordKind::Company,
                   saved.ID);
        // IsDelete is written as 0, so saving a deleted company brings it back.
        return ExecSQL(upsert, {saved.ID, saved.Name, saved.TaxNumber, saved.Notes, 0});
    });
    if (!written) {
        return false;
    }
    saved.IsDelete = 0;
    company = saved;
    return true;
}

bool TFrameManager::LoadCompany(TCompany& company, const QString& id) {
    TCompanyList list;
    // An empty ID is refused without a query.
    if (id.isEmpty() ||
        !LoadList(list, QStringLiteral("Select * From Company Where ID = ? "), {id}) ||
        list.Count() == 0) {
        return false;
    }
    company = list.Items(0);
    return true;
}

bool TFrameManager::DeleteCompany(const QString& id) {
    return Transaction([&] {
        // Only the flag is set; the row and its ID stay for any guest that copied them.
        NoteChange(TChangeType::Removed, TRecordKind::Company, id);
        return ExecSQL(QStringLiteral("Update Company Set IsDelete = 1 Where ID = ?"), {id});
    });
}
