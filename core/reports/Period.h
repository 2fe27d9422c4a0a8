#pragma once

#include <QDate>
#include <QStringList>

#include <optional>

// The named periods offered beside From and To date fields: a backward-looking list for lists
// and reports of the past, a forward-looking one for what is coming, and one of both for the
// reservation list. An entry is identified by its position; the last entry of every list is
// "Custom", which changes no date.
enum class TPeriodList { Past, Future, Bookings };

struct TPeriodRange {
    QDate From;
    QDate To;
};

// The English entry names in list order (also their caption keys in the "Period" section).
QStringList PeriodNames(TPeriodList list);

// The range of the entry at index on the given day; none for "Custom" or an index outside.
std::optional<TPeriodRange> PeriodRange(TPeriodList list, int index, const QDate& today);

// The position of the entry with that English name; -1 when the list has none.
int PeriodIndex(TPeriodList list, const QString& name);
