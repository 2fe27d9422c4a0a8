/*
 * Checks PeriodRange for every named entry of the Past, Future and Bookings period lists. Each
 * range is compared with one computed independently with std::chrono calendar types, for every day
 * from 2019 to 2028. Each list ends with "Custom", which, like an out-of-range index, yields no
 * range, and month steps land on the last day of shorter months. Expected maps an entry's display
 * name to its range, so the test also ties each index to its name.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "reports/Period.h"

namespace {

using namespace std::chrono;

// chrono's year converts straight to int, but month and day have to go through unsigned first.
QDate ToQDate(const year_month_day& d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

TPeriodRange Days(sys_days from, sys_days to) {
    return {ToQDate(from), ToQDate(to)};
}

// The same ranges computed independently with the standard calendar.
TPeriodRange Expected(const QString& name, const year_month_day& ymd) {
    const sys_days today{ymd};
    const sys_days monday = today - (weekday{today} - Monday);
    const auto month = [](year_month ym) { return Days(sys_days{ym / 1}, sys_days{ym / last}); };
    const year_month thisMonth{ymd.year(), ymd.month()};
    const auto wholeYear = [](year y) {
        return Days(sys_days{y / January / 1}, sys_days{y / December / 31});
    };
    if (name == QStringLiteral("Today"))
        return Days(today, today);
    if (name == QStringLiteral("Yesterday"))
        return Days(today - days{1}, today - days{1});
    if (name == QStringLiteral("Last week"))
        return Days(monday - days{7}, monday - days{1});
    if (name == QStringLiteral("This week"))
        return Days(monday, monday + days{6});
    if (name == QStringLiteral("Next week"))
        return Days(monday + days{7}, monday + days{13});
    if (name == QStringLiteral("Last month"))
        return month(thisMonth - months{1});
    if (name == QStringLiteral("This month"))
        return month(thisMonth);
    if (name == QStringLiteral("Next month"))
        return month(thisMonth + months{1});
    if (name == QStringLiteral("Last year"))
        return wholeYear(ymd.year() - years{1});
    if (name == QStringLiteral("This year"))
        return wholeYear(ymd.year());
    if (name == QStringLiteral("Next year"))
        return wholeYear(ymd.year() + years{1});
    if (name == QStringLiteral("In 30 Days"))
        return Days(today, today + days{30});
    if (name == QStringLiteral("Tomorrow"))
        return Days(today + days{1}, today + days{1});
    if (name == QStringLiteral("Next 7 days"))
        return Days(today, today + days{6});
    if (name == QStringLiteral("Next 14 days"))
        return Days(today, today + days{13});
    // An unknown name records a failure but returns an empty range, so the caller's comparisons
    // still run and report it.
    ADD_FAILURE() << "unknown entry " << qPrintable(name);
    return {};
}

}  // namespace

TEST(Period, EveryEntryMatchesTheCalendarOnEveryDayOfSeveralYears) {
    for (const auto& [list, count] :
         {std::pair{TPeriodList::Past, 9}, std::pair{TPeriodList::Future, 11},
          std::pair{TPeriodList::Bookings, 13}}) {
        const QStringList names = PeriodNames(list);
        ASSERT_EQ(names.size(), count);
        ASSERT_EQ(names.last(), QStringLiteral("Custom"));
        // About 3,650 days for each list, which covers leap years and every weekday on which a
        // month can begin.
        for (sys_days day = sys_days{2019y / January / 1}; day <= sys_days{2028y / December / 31};
             day += days{1}) {
            const year_month_day ymd{day};
            const QDate today = ToQDate(ymd);
            // Stops before the last index because "Custom" has no range.
            for (int i = 0; i < names.size() - 1; ++i) {
                const auto range = PeriodRange(list, i, today);
                ASSERT_TRUE(range.has_value());
                const TPeriodRange expected = Expected(names[i], ymd);
                ASSERT_EQ(range->From, expected.From)
                    << qPrintable(names[i] + today.toString(Qt::ISODate));
                ASSERT_EQ(range->To, expected.To)
                    << qPrintable(names[i] + today.toString(Qt::ISODate));
            }
        }
    }
}

TEST(Period, CustomAndUnknownEntriesChangeNoDate) {
    const QDate today(2026, 3, 31);
    // Index 8, 10 and 12 are the "Custom" entry at the end of each list. -1 and 9 fall outside the
    // Past list.
    EXPECT_FALSE(PeriodRange(TPeriodList::Past, 8, today).has_value());
    EXPECT_FALSE(PeriodRange(TPeriodList::Future, 10, today).has_value());
    EXPECT_FALSE(PeriodRange(TPeriodList::Bookings, 12, today).has_value());
    EXPECT_EQ(PeriodIndex(TPeriodList::Future, QStringLiteral("Next 14 days")), 2);
    // A name from another list gives -1.
    EXPECT_EQ(PeriodIndex(TPeriodList::Past, QStringLiteral("Tomorrow")), -1);
    EXPECT_FALSE(PeriodRange(TPeriodList::Past, -1, today).has_value());
    EXPECT_FALSE(PeriodRange(TPeriodList::Past, 9, today).has_value());
}

TEST(Period, MonthStepsClampToTheLastDay) {
    // Stepping back one month from 31 March 2024 gives February ending on the 29th, a leap year.
    // Stepping forward from 31 January 2025 gives February ending on the 28th.
    const auto lastMonth = PeriodRange(TPeriodList::Past, 4, QDate(2024, 3, 31));
    ASSERT_TRUE(lastMonth);
    EXPECT_EQ(lastMonth->From, QDate(2024, 2, 1));
    EXPECT_EQ(lastMonth->To, QDate(2024, 2, 29));
    const auto nextMonth = PeriodRange(TPeriodList::Future, 7, QDate(2025, 1, 31));
    ASSERT_TRUE(nextMonth);
    EXPECT_EQ(nextMonth->From, QDate(2025, 2, 1));
    EXPECT_EQ(nextMonth->To, QDate(2025, 2, 28));
}
