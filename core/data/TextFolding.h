#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Text comparison that ignores letter case in every alphabet, not only A-Z. Name checks compare
// case-folded texts; searches also drop accents, since staff type names without them. The same
// folding runs inside the database as SQL functions, so every statement agrees with it.
namespace TextFolding {

enum class Fold {
    Case,         // "Étage" and "étage" are equal; "Etage" is another name
    CaseAccents,  // "munoz" finds "Muñoz", "MULLER" finds "Müller"
};

// The one folding function behind the SQL functions.
QString FoldText(const QString& text, Fold fold);

// Registers the SQL functions FoldCase, FoldSearch (the search form) and FoldContains on an open
// SQLite connection, as deterministic and innocuous so they also run with trusted_schema off.
bool Register(const QSqlDatabase& db);

// "column contains the search text", case and accents ignored; '%', '_' and quotes are plain
// characters. Bind SearchParam(text) for its one placeholder.
QString ContainsClause(const QString& column);
// "column equals the name", case ignored, accents kept. Bind the name as typed.
QString SameNameClause(const QString& column);

// Longer than any stored text a field may hold.
inline constexpr int MaxSearchLength = 255;
// The search text as bound to ContainsClause: cut to what a field can hold, so a pasted page of
// text is a search that finds nothing rather than an error.
QVariant SearchParam(const QString& text);

}  // namespace TextFolding
