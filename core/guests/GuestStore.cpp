#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "guests/Guest.h"
#include "guests/GuestCheck.h"
#include "guests/GuestStore.h"
#include "security/SecurityStore.h"
#include "settings/SettingsStore.h"

namespace {

// Brings the guest's entry in the file's search index up to its stored row, in the transaction of
// the write: none for a deleted guest. The server's indexes follow the rows by themselves.
bool IndexGuest(TDatabase& db, const QString& id) {
    for (const QString& statement : Schema::ReindexGuest(db.Engine())) {
        if (!db.ExecSQL(statement, {id})) {
            return false;
        }
    }
    return true;
}

// The conditions of a guest search: each text, trimmed, must be contained (case and accents
// ignored) in one of its columns. Texts of three and more characters, as folded, go through the
// trigram index; shorter ones hold no trigram and are matched by folding every live guest.
class TGuestFilter {
public:
    explicit TGuestFilter(SqlDialect::TEngine engine) : m_engine(engine) {}

    void Add(const QString& text, const QString& table, const QStringList& columns) {
        const QString trimmed = text.trimmed();
        if (!trimmed.isEmpty()) {
            const QVariant needle = TextFolding::SearchParam(trimmed);
            const QString folded =
                TextFolding::FoldText(needle.toString(), TextFolding::Fold::CaseAccents);
            m_conditions.push_back({table, columns, needle, folded, folded.toUcs4().size() >= 3});
        }
    }

    // The live guests that meet every condition, "Select * From Guest Where ..." or its like.
    QString Statement() const {
        const std::vector<const TCondition*> indexed = IndexedOnFile();
        QString sql;
        if (indexed.empty()) {
            sql = QStringLiteral("Select * From Guest Where IsDelete = 0");
        } else {
            // The full-text table of the first indexed text leads, so a limited read stops at the
            // first rows found; the others' tables name the rows that may stay.
            const QString lead = indexed.front()->Table;
            sql = QStringLiteral(
                      "Select g.* From %1 Cross Join GuestSearchRow r On r.SearchID = "
                      "%1.rowid Cross Join Guest g On g.ID = r.GuestID Where %1 Match "
                      "? And g.IsDelete = 0")
                      .arg(lead);
            for (std::size_t i = 1; i < indexed.size(); ++i) {
                sql += QStringLiteral(" And r.SearchID In (Select rowid From %1 Where %1 Match ?)")
                           .arg(indexed[i]->Table);
            }
        }
        const QString prefix = indexed.empty() ? QString() : QStringLiteral("g.");
        for (const TCondition& condition : m_conditions) {
            QStringList any;
            for (const QString& column : condition.Columns) {
                if (condition.Indexed && m_engine == SqlDialect::TEngine::Server) {
                    // The expression of the column's trigram index; a Like pattern of the
                    // searched text with its own '%', '_' and backslash taken literally.
                    any << QStringLiteral(
                               "FoldSearch(%1) Collate \"C\" Like '%' || "
                               "replace(replace(replace(FoldSearch(?), '\\', "
                               "'\\\\'), '%', '\\%'), '_', '\\_') || '%'")
                               .arg(column);
                } else {
                    // On the file the index only narrows the rows: the folding decides.
                    any << TextFolding::ContainsClause(prefix + column);
                }
            }
            sql += QStringLiteral(" And ") +
                   (any.size() == 1 ? any.front() : u'(' + any.join(QStringLiteral(" Or ")) + u')');
        }
        return sql + u' ';
    }

    SqlParams Params() const {
        SqlParams params;
        for (const TCondition* condition : IndexedOnFile()) {
            // A phrase of the full-text query: the folded text, its quotes doubled.
            QString phrase = condition->Folded;
            phrase.replace(u'"', QStringLiteral("\"\""));
            params << u'"' + phrase + u'"';
        }
        for (const TCondition& condition : m_conditions) {
            for (qsizetype i = 0; i < condition.Columns.size(); ++i) {
                params << condition.Needle;
            }
        }
        return params;
    }

private:
    struct TCondition {
        QString Table;  // the file's full-text table of the columns
        QStringList Columns;
        QVariant Needle;  // as bound to the folding's clause
        QString Folded;
        bool Indexed;
    };

    std::vector<const TCondition*> IndexedOnFile() const {
        std::vector<const TCondition*> indexed;
        if (m_engine == SqlDialect::TEngine::File) {
            for (const TCondition& condition : m_conditions) {
                if (condition.Indexed) {
                    indexed.push_back(&condition);
                }
            }
        }
        return indexed;
    }

    SqlDialect::TEngine m_engine;
    std::vector<TCondition> m_conditions;
};

}  // namespace

bool TGuestStore::SaveGuest(TGuest& guest) {
    if (const TRecordProblem problem = CheckGuest(guest); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    TGuest saved = guest;
    GiveNewID(saved);
    static const TRecordWriter<TGuest> writer(QStringLiteral("Guest"), TBookkeeping::Audited);
    const bool ok = m_db.Transaction(
        [&] { return writer.Save(m_db, TRecordKind::Guest, saved) && IndexGuest(m_db, saved.ID); },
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
    TGuestFilter filter(m_db.Engine());
    filter.Add(name, QStringLiteral("GuestSearchName"), {QStringLiteral("Name")});
    filter.Add(email, QStringLiteral("GuestSearchEmail"), {QStringLiteral("Email")});
    filter.Add(phone, QStringLiteral("GuestSearchPhone"),
               {QStringLiteral("Phone1"), QStringLiteral("Phone2")});
    QSqlQuery query;
    if (!m_db.OpenQuery(query, filter.Statement(), filter.Params())) {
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
    TGuestFilter filter(m_db.Engine());
    filter.Add(typed, QStringLiteral("GuestSearchName"), {QStringLiteral("Name")});
    QSqlQuery query;
    if (!m_db.OpenQuery(query, filter.Statement() + SqlDialect::Limit(window), filter.Params()) ||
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
        return MarkRowDeleted(m_db, QStringLiteral("Guest"), id) && IndexGuest(m_db, id);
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
