/*
 * Turns the named period lists into date ranges. Each list is a table of entry and name pairs in
 * display order, and EntriesOf picks the table. PeriodNames reads the names from that table, and
 * PeriodIndex finds a name's position in it. PeriodRange takes the entry at the same position and
 * computes its range from today. A position means the same entry to every function, so reordering
 * a table changes what a stored index selects.
 */
#include "reports/Period.h"

#include <span>

namespace {

enum class TEntry {
    Today,
    Tomorrow,
    Yesterday,
    LastWeek,
    ThisWeek,
    LastMonth,
    ThisMonth,
    LastYear,
    ThisYear,
    In30Days,
    Next7Days,
    Next14Days,
    NextWeek,
    NextMonth,
    NextYear,
    Custom
};

// Pairs an entry with its English name; callers see the array position, not the enum value.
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

// A desk looks ahead from today: the next days come first.
constexpr TEntryName FutureEntries[] = {{TEntry::Today, "Today"},
                                        {TEntry::Next7Days, "Next 7 days"},
                                        {TEntry::Next14Days, "Next 14 days"},
                                        {TEntry::In30Days, "In 30 Days"},
                                        {TEntry::ThisWeek, "This week"},
                                        {TEntry::NextWeek, "Next week"},
                                        {TEntry::ThisMonth, "This month"},
                                        {TEntry::NextMonth, "Next month"},
                                        {TEntry::ThisYear, "This year"},
                                        {TEntry::NextYear, "Next year"},
                                        {TEntry::Custom, "Custom"}};

// Reservations are looked up both back and ahead.
constexpr TEntryName BookingEntries[] = {
    {TEntry::Today, "Today"},           {TEntry::Tomorrow, "Tomorrow"},
    {TEntry::Next7Days, "Next 7 days"}, {TEntry::Yesterday, "Yesterday"},
    {TEntry::LastWeek, "Last week"},    {TEntry::ThisWeek, "This week"},
    {TEntry::NextWeek, "Next week"},    {TEntry::LastMonth, "Last month"},
    {TEntry::ThisMonth, "This month"},  {TEntry::NextMonth, "Next month"},
    {TEntry::LastYear, "Last year"},    {TEntry::ThisYear, "This year"},
    {TEntry::Custom, "Custom"}};

// Any list value other than Past or Future, Bookings included, gets BookingEntries.
std::span<const TEntryName> EntriesOf(TPeriodList list) {
    switch (list) {
        case TPeriodList::Past:
            return PastEntries;
        case TPeriodList::Future:
            return FutureEntries;
        case TPeriodList::Bookings:
            break;
    }
    return BookingEntries;
}

TPeriodRange WeekOf(const QDate& day) {
    // Qt numbers Monday 1 to Sunday 7, so a Wednesday (3) steps back 2 days and a Sunday (7) steps
    // back 6; the week runs Monday to Sunday.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

TPeriodRange MonthOf(const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    // The first of the next month minus one day is this month's last day, so 28-, 29-, 30- and
    // 31-day months need no table.
    return {first, first.addMonths(1).addDays(-1)};
}

TPeriodRange YearOf(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

std::optional<TPeriodRange> RangeOf(TEntry entry, const QDate& today) {
    switch (entry) {
        case TEntry::Today:
            return TPeriodRange{today, today};
        case TEntry::Tomorrow:
            return TPeriodRange{today.addDays(1), today.addDays(1)};
        case TEntry::Yesterday:
            return TPeriodRange{today.addDays(-1), today.addDays(-1)};
        case TEntry::LastWeek:
            // Going seven days back always lands in the previous Monday-to-Sunday week, whatever
            // weekday today is.
            return WeekOf(today.addDays(-7));
        case TEntry::ThisWeek:
            return WeekOf(today);
        case TEntry::NextWeek:
            return WeekOf(today.addDays(7));
        case TEntry::LastMonth:
            // addMonths may clamp the day, for example a 31st going back to a 30-day month; that
            // is harmless because MonthOf keeps only the year and month.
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
        case TEntry::Next7Days:
            // Both ends count, so adding 6 gives seven days and adding 13 below gives fourteen.
            return TPeriodRange{today, today.addDays(6)};
        case TEntry::Next14Days:
            return TPeriodRange{today, today.addDays(13)};
        case TEntry::Custom:
            break;
    }
    // Custom falls through to no range.
    return std::nullopt;
}

}  // namespace

QStringList PeriodNames(TPeriodList list) {
    QStringList names;
    for (const TEntryName& e : EntriesOf(list)) {
        names << QString::fromLatin1(e.name);
    }
    return names;
}

std::optional<TPeriodRange> PeriodRange(TPeriodList list, int index, const QDate& today) {
    const std::span<const TEntryName> entries = EntriesOf(list);
    // The index is checked against the chosen table's size, and today must be valid, before any
    // date arithmetic; either failure gives no range.
    if (index < 0 || index >= static_cast<int>(entries.size()) || !today.isValid()) {
        return std::nullopt;
    }
    return RangeOf(entries[static_cast<std::size_t>(index)].entry, today);
}

int PeriodIndex(TPeriodList list, const QString& name) {
    // Builds the name list afresh and compares names exactly, case included; an unknown name gives
    // -1, which PeriodRange rejects.
    return static_cast<int>(PeriodNames(list).indexOf(name));
}
