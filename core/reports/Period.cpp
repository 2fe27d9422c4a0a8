#include "reports/Period.h"

namespace {

enum class TEntry {
    Today,
    Yesterday,
    LastWeek,
    ThisWeek,
    LastMonth,
    ThisMonth,
    LastYear,
    ThisYear,
    In30Days,
    NextWeek,
    NextMonth,
    NextYear,
    Custom
};

struct TEntryName {
    TEntry entry;
    const char* name;
};

constexpr TEntryName PastEntries[] = {
    {TEntry::Today, "Today"},          {TEntry::Yesterday, "Yesterday"},
    {TEntry::LastWeek, "Last week"},   {TEntry::ThisWeek, "This week"},
    {TEntry::LastMonth, "Last month"}, {TEntry::ThisMonth, "This month"},
    {TEntry::LastYear, "Last year"},   {TEntry::ThisYear, "This year"},
    {TEntry::Custom, "Custom"}};

constexpr TEntryName FutureEntries[] = {
    {TEntry::Today, "Today"},          {TEntry::In30Days, "In 30 Days"},
    {TEntry::ThisWeek, "This week"},   {TEntry::NextWeek, "Next week"},
    {TEntry::ThisMonth, "This month"}, {TEntry::NextMonth, "Next month"},
    {TEntry::ThisYear, "This year"},   {TEntry::NextYear, "Next year"},
    {TEntry::Custom, "Custom"}};

template <std::size_t N>
QStringList Names(const TEntryName (&entries)[N]) {
    QStringList names;
    for (const TEntryName& e : entries) {
        names << QString::fromLatin1(e.name);
    }
    return names;
}

TPeriodRange WeekOf(const QDate& day) {
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

TPeriodRange MonthOf(const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

TPeriodRange YearOf(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

std::optional<TPeriodRange> RangeOf(TEntry entry, const QDate& today) {
    switch (entry) {
        case TEntry::Today:
            return TPeriodRange{today, today};
        case TEntry::Yesterday:
            return TPeriodRange{today.addDays(-1), today.addDays(-1)};
        case TEntry::LastWeek:
            return WeekOf(today.addDays(-7));
        case TEntry::ThisWeek:
            return WeekOf(today);
        case TEntry::NextWeek:
            return WeekOf(today.addDays(7));
        case TEntry::LastMonth:
            return MonthOf(today.addMonths(-1));
        case TEntry::ThisMonth:
            return MonthOf(today);
        case TEntry::NextMonth:
            return MonthOf(today.addMonths(1));
        case TEntry::LastYear:
            return YearOf(today.year() - 1);
        case TEntry::ThisYear:
            return YearOf(today.year());
        case TEntry::NextYear:
            return YearOf(today.year() + 1);
        case TEntry::In30Days:
            return TPeriodRange{today, today.addDays(30)};
        case TEntry::Custom:
            break;
    }
    return std::nullopt;
}

}  // namespace

QStringList PeriodNames(TPeriodList list) {
    return list == TPeriodList::Past ? Names(PastEntries) : Names(FutureEntries);
}

std::optional<TPeriodRange> PeriodRange(TPeriodList list, int index, const QDate& today) {
    const auto count = static_cast<int>(list == TPeriodList::Past ? std::size(PastEntries)
                                                                  : std::size(FutureEntries));
    if (index < 0 || index >= count || !today.isValid()) {
        return std::nullopt;
    }
    const TEntry entry =
        list == TPeriodList::Past ? PastEntries[index].entry : FutureEntries[index].entry;
    return RangeOf(entry, today);
}
