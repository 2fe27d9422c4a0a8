#pragma once

#include <QDate>
#include <QStringList>

#include <optional>

// The named periods offered beside From and To date fields: a backward-looking list for lists
// and reports of the past, a forward-looking one for what is coming. An entry is identified by
// its position; the last entry of both lists is "Custom", which changes no date.
enum class TPeriodList { Past, Future };

struct TPeriodRange {
    QDate From;
    QDate To;
};

// The English entry names in list order (also their caption keys in the "Period" section).
QStringList PeriodNames(TPeriodList list);

// The range of the entry at index on the given day; none for "Custom" or an index outside.
std::optional<TPeriodRange> PeriodRange(TPeriodList list, int index, const QDate& today);
