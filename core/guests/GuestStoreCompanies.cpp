/*
 * Searches, saves, loads and deletes rows of the Company table for TGuestStore. Saves validate and
 * write a copy, which is handed back to the caller only after the transaction reports success.
 * Deletes go through MarkRowDeleted together with a change note.
 */
#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "guests/Company.h"
#include "guests/GuestCheck.h"
#include "guests/GuestStore.h"
#include "settings/SettingsStore.h"

bool TGuestStore::SearchCompanies(TCompanyList& list, const QString& filter) {
    // Ordered by name, so the same companies come back within the row limit every time.
    QString sql = QStringLiteral("Select * From Company Where IsDelete = 0 ");
    SqlParams params;
    const QString trimmed = filter.trimmed();
    // Both contains-clauses take the same trimmed text, one parameter per clause in the
    // statement's order; a blank filter adds no clause, so every live company is listed up to the
    // limit.
    if (!trimmed.isEmpty()) {
        sql += QStringLiteral("And (%1 Or %2) ")
                   .arg(TextFolding::ContainsClause(QStringLiteral("Name")),
                        TextFolding::ContainsClause(QStringLiteral("Notes")));
        params << TextFolding::SearchParam(trimmed) << TextFolding::SearchParam(trimmed);
    }
    sql += QStringLiteral("Order By Name, ID") + SqlDialect::Limit(CompanySearchLimit);
    return m_db.LoadList(list, sql, params);
}

bool TGuestStore::SaveCompany(TCompany& company) {
    if (const TRecordProblem problem = CheckCompany(company); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    // Validation and the write use this copy, so a refused or failed save leaves the caller's
    // company, ID included, exactly as it was.
    TCompany saved = company;
    GiveNewID(saved);
    static const TRecordWriter<TCompany> writer(QStringLiteral("Company"), TBookkeeping::Versioned);
    const bool written = m_db.Transaction(
        [&] { return writer.Save(m_db, TRecordKind::Company, saved); }, writer.Landed(m_db, saved));
    if (!written) {
        return false;
    }
    MarkSaved(saved);
    company = saved;
    return true;
}

bool TGuestStore::LoadCompany(TCompany& company, const QString& id) {
    TCompanyList list;
    // There is no IsDelete condition, so deleted companies load too; an empty ID returns false
    // without running a query.
    if (id.isEmpty() ||
        !m_db.LoadList(list, QStringLiteral("Select * From Company Where ID = ? "), {id}) ||
        list.Count() == 0) {
        return false;
    }
    company = list.Items(0);
    return true;
}

bool TGuestStore::DeleteCompany(const QString& id) {
    // The change note and the delete mark are made inside one m_db.Transaction call, and the
    // result is whatever MarkRowDeleted returns.
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Company, id);
        return MarkRowDeleted(m_db, QStringLiteral("Company"), id);
    });
}
