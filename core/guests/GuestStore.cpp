#include <algorithm>
#include <tuple>
#include <utility>

#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "guests/Guest.h"
#include "guests/GuestCheck.h"
#include "guests/GuestStore.h"
#include "security/SecurityStore.h"
#include "settings/SettingsStore.h"

bool TGuestStore::SaveGuest(TGuest& guest) {
    if (const TRecordProblem problem = CheckGuest(guest); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    TGuest saved = guest;
    GiveNewID(saved);
    static const TRecordWriter<TGuest> writer(QStringLiteral("Guest"), TBookkeeping::Audited);
    const bool ok = m_db.Transaction([&] { return writer.Save(m_db, TRecordKind::Guest, saved); },
                                     writer.Landed(m_db, saved));
    if (ok) {
        MarkSaved(saved);
        guest = saved;
    }
    return ok;
}

namespace {

// Read by position: a search may return most of a large guest file.
bool ReadGuests(QSqlQuery& query, TGuestList& list) {
    const TGuestColumns columns(query.record());
    std::vector<TGuest> rows;
    while (query.next()) {
        rows.emplace_back().LoadFromQuery(query, columns);
    }
    list.Assign(std::move(rows));
    return true;
}

}  // namespace

bool TGuestStore::SearchGuests(TGuestList& list, const QString& name, const QString& phone,
                               const QString& email) {
    QString sql = QStringLiteral("Select * From Guest Where IsDelete = 0 ");
    SqlParams params;
    const QString trimmedName = name.trimmed();
    const QString trimmedEmail = email.trimmed();
    const QString trimmedPhone = phone.trimmed();
    if (!trimmedName.isEmpty()) {
        sql += QStringLiteral("And ") + TextFolding::ContainsClause(QStringLiteral("Name")) + u' ';
        params << TextFolding::SearchParam(trimmedName);
    }
    if (!trimmedEmail.isEmpty()) {
        sql += QStringLiteral("And ") + TextFolding::ContainsClause(QStringLiteral("Email")) + u' ';
        params << TextFolding::SearchParam(trimmedEmail);
    }
    if (!trimmedPhone.isEmpty()) {
        sql += QStringLiteral("And (%1 Or %2) ")
                   .arg(TextFolding::ContainsClause(QStringLiteral("Phone1")),
                        TextFolding::ContainsClause(QStringLiteral("Phone2")));
        params << TextFolding::SearchParam(trimmedPhone) << TextFolding::SearchParam(trimmedPhone);
    }
    QSqlQuery query;
    if (!m_db.OpenQuery(query, sql, params)) {
        list.Clear();
        return false;
    }
    return ReadGuests(query, list);
}

bool TGuestStore::CompleteGuests(TGuestList& list, const QString& text, int limit) {
    list.Clear();
    const QString typed = text.trimmed();
    if (typed.isEmpty() || limit <= 0) {
        return true;
    }
    // Unordered, so the scan ends at the first few matches of a short text; a wider window than
    // shown lets the names that start with the text come first among them.
    const int window = limit * 8;
    QSqlQuery query;
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select * From Guest Where IsDelete = 0 And ") +
                            TextFolding::ContainsClause(QStringLiteral("Name")) +
                            SqlDialect::Limit(window),
                        {TextFolding::SearchParam(typed)}) ||
        !ReadGuests(query, list)) {
        return false;
    }
    const QString folded = TextFolding::FoldText(typed, TextFolding::Fold::CaseAccents);
    struct TRanked {
        bool Inside;  // the text is inside the name, not at its start
        QString Key;
        const TGuest* Guest;
    };
    std::vector<TRanked> ranked;
    ranked.reserve(static_cast<std::size_t>(list.Count()));
    for (const auto& guest : list) {
        QString key = TextFolding::FoldText(guest->Name, TextFolding::Fold::CaseAccents);
        const bool inside = !key.startsWith(folded);
        ranked.push_back({inside, std::move(key), guest.get()});
    }
    std::sort(ranked.begin(), ranked.end(), [](const TRanked& a, const TRanked& b) {
        return std::tie(a.Inside, a.Key) < std::tie(b.Inside, b.Key);
    });
    std::vector<TGuest> shown;
    for (const TRanked& r : ranked) {
        if (std::cmp_greater_equal(shown.size(), limit)) {
            break;
        }
        shown.push_back(*r.Guest);
    }
    list.Assign(std::move(shown));
    return true;
}

bool TGuestStore::FindSameGuests(TGuestList& list, const QString& name, const QString& email,
                                 const QString& phone) {
    list.Clear();
    QString sql = QStringLiteral("Select * From Guest Where IsDelete = 0 And ") +
                  TextFolding::SameNameClause(QStringLiteral("Name")) + u' ';
    SqlParams params{name.trimmed()};
    QStringList sameContact;
    if (const QString mail = email.trimmed(); !mail.isEmpty()) {
        sameContact << TextFolding::SameNameClause(QStringLiteral("Email"));
        params << mail;
    }
    if (const QString tel = phone.trimmed(); !tel.isEmpty()) {
        sameContact << QStringLiteral("Phone1 = ?") << QStringLiteral("Phone2 = ?");
        params << tel << tel;
    }
    if (!sameContact.isEmpty()) {
        sql += QStringLiteral("And (") + sameContact.join(QStringLiteral(" Or ")) +
               QStringLiteral(") ");
    }
    QSqlQuery query;
    return m_db.OpenQuery(query, sql + QStringLiteral("Order By Name"), params) &&
           ReadGuests(query, list);
}

bool TGuestStore::DeleteGuest(const QString& id) {
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Guest, id);
        return MarkRowDeleted(m_db, QStringLiteral("Guest"), id);
    });
}

QString TGuestStore::GetGuestDescription(const QString& id) {
    return m_db.ReadDescription(QStringLiteral("GuestDescription"), QStringLiteral("GuestID"), id);
}

bool TGuestStore::SaveGuestDescription(const QString& id, const QString& text) {
    return m_db.WriteDescription(TRecordKind::Guest, QStringLiteral("GuestDescription"),
                                 QStringLiteral("GuestID"), id, text);
}

bool TGuestStore::LoadGuestByID(TGuest& guest, const QString& id) {
    QSqlQuery query;
    if (!m_db.OpenQuery(query, QStringLiteral("Select * From Guest Where IsDelete = 0 And ID = ?"),
                        {id})) {
        return false;
    }
    const TGuestColumns columns(query.record());
    std::vector<TGuest> rows;
    while (query.next()) {
        rows.emplace_back().LoadFromQuery(query, columns);
    }
    if (rows.size() != 1) {
        return false;
    }
    guest = rows.front();
    return true;
}
