/*
 * Tests the period selector, which ties a combo of named periods to two date fields. The tests
 * cover the entries each kind lists, the range each entry gives on every day over several years
 * (checked against a calendar worked out separately), how choosing an entry and typing a date
 * update each other, what leaving an empty or unfinished date does, and the Spanish captions.
 * Every test calls Build first, because Build creates the panel, the combo, both fields and the
 * selector that the rest of the fixture points to. Expected gives the reference range for an
 * entry's name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "reports/PeriodSelector.h"

namespace {

using namespace std::chrono;

// Each list is in the order its combo must show it. Tests pick entries by position, so
// SelectPeriod(7) means "This year" in PastNames. "Custom" is last in all three lists, which is
// why count() - 1 stands for it.
const QStringList PastNames = {"Today",      "Yesterday", "Last week", "This week", "Last month",
                               "This month", "Last year", "This year", "Custom"};
const QStringList FutureNames = {"Today",     "Next 7 days", "Next 14 days", "In 30 Days",
                                 "This week", "Next week",   "This month",   "Next month",
                                 "This year", "Next year",   "Custom"};
const QStringList BookingNames = {
    "Today",      "Tomorrow",   "Next 7 days", "Yesterday", "Last week", "This week", "Next week",
    "Last month", "This month", "Next month",  "Last year", "This year", "Custom"};

// year_month_day splits the day into parts. Month and day convert only to unsigned, so each goes
// through unsigned before becoming int.
QDate ToQDate(sys_days day) {
    const year_month_day d{day};
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

// The reverse of ToQDate. The unsigned casts are needed because month and day in chrono are built
// from unsigned.
sys_days ToSysDays(const QDate& date) {
    return sys_days{year{date.year()} / month{static_cast<unsigned>(date.month())} /
                    day{static_cast<unsigned>(date.day())}};
}

// The range of an entry worked out with the standard calendar; invalid dates for "Custom".
std::pair<QDate, QDate> Expected(const QString& name, const QDate& todayDate) {
    // Today is converted once here, and all the lambdas below capture it by reference.
    const sys_days today = ToSysDays(todayDate);
    const year_month_day ymd{today};
    // Subtracting weekdays wraps modulo 7, so the result is always 0..6 days and weeks start on
    // Monday. For Sunday 2024-03-10, Sunday - Monday is 6, so monday is 2024-03-04.
    const sys_days monday = today - (weekday{today} - Monday);
    const year_month thisMonth{ymd.year(), ymd.month()};
    const auto days = [](sys_days from, sys_days to) {
        return std::pair{ToQDate(from), ToQDate(to)};
    };
    // ym / last picks the real last day of the month. For February 2024 this gives
    // 2024-02-01..2024-02-29.
    const auto wholeMonth = [&](year_month ym) {
        return days(sys_days{ym / 1}, sys_days{ym / last});
    };
    const auto wholeYear = [&](year y) {
        return days(sys_days{y / January / 1}, sys_days{y / December / 31});
    };
    // The table maps each entry name to a lambda, and only the looked-up lambda runs. The ranges
    // are inclusive: "Next 7 days" is today..today+6, which is seven days, while "In 30 Days" is
    // today..today+30, which is 31 days.
    const QHash<QString, std::function<std::pair<QDate, QDate>()>> table = {
        {"Today", [&] { return days(today, today); }},
        {"Yesterday",
         [&] { return days(today - std::chrono::days{1}, today - std::chrono::days{1}); }},
        {"Last week",
         [&] { return days(monday - std::chrono::days{7}, monday - std::chrono::days{1}); }},
        {"This week", [&] { return days(monday, monday + std::chrono::days{6}); }},
        {"Next week",
         [&] { return days(monday + std::chrono::days{7}, monday + std::chrono::days{13}); }},
        {"Last month", [&] { return wholeMonth(thisMonth - months{1}); }},
        {"This month", [&] { return wholeMonth(thisMonth); }},
        {"Next month", [&] { return wholeMonth(thisMonth + months{1}); }},
        {"Last year", [&] { return wholeYear(ymd.year() - years{1}); }},
        {"This year", [&] { return wholeYear(ymd.year()); }},
        {"Next year", [&] { return wholeYear(ymd.year() + years{1}); }},
        {"In 30 Days", [&] { return days(today, today + std::chrono::days{30}); }},
        {"Tomorrow",
         [&] { return days(today + std::chrono::days{1}, today + std::chrono::days{1}); }},
        {"Next 7 days", [&] { return days(today, today + std::chrono::days{6}); }},
        {"Next 14 days", [&] { return days(today, today + std::chrono::days{13}); }},
        {"Custom",
         [] {
             // Invalid dates tell the caller that the entry leaves the fields as they were.
             return std::pair{QDate(), QDate()};
         }},
    };
    // Every name in the three lists has a key here. For any other name, value() returns an empty
    // std::function, and calling it throws std::bad_function_call.
    return table.value(name)();
}

// A combo and two date fields wired together, as a section lays them out.
class PeriodSelectorTest : public ::testing::Test {
protected:
    // Each call replaces m_panel, which destroys the previous panel together with the combo and
    // fields parented to it. This lets one test build once for each kind.
    void Build(TPeriodKind kind) {
        m_panel = std::make_unique<QWidget>();
        m_combo = new QComboBox(m_panel.get());
        m_combo->setObjectName(QStringLiteral("cbbPeriod"));
        m_from = new QDateEdit(m_panel.get());
        m_from->setObjectName(QStringLiteral("edtFrom"));
        m_to = new QDateEdit(m_panel.get());
        m_to->setObjectName(QStringLiteral("edtTo"));
        for (QDateEdit* field : {m_from, m_to}) {
            // A fixed yyyy-MM-dd format makes the digits typed in TypeDate fill the year, then the
            // month, then the day.
            field->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        }
        auto* layout = new QVBoxLayout(m_panel.get());
        layout->addWidget(m_combo);
        layout->addWidget(m_from);
        layout->addWidget(m_to);
        m_selector = new TPeriodSelector(kind, m_combo, m_from, m_to);
        m_panel->show();
        // Focus moves, and fields are left, only in the active window.
        QApplication::setActiveWindow(m_panel.get());
        // An ASSERT in a void helper returns only from Build, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_panel.get()));
    }

    // Returns the line edit inside the date edit, so tests can check whether its text is
    // acceptable or clear it directly.
    static QLineEdit* Text(QDateEdit* field) { return field->findChild<QLineEdit*>(); }

    // Types digits from the year on, as a user who clicked into the year does; the field moves
    // on to the next part of the date by itself.
    static void TypeDate(QDateEdit* field, const QString& digits) {
        field->setFocus();
        field->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(field, digits);
    }

    // Removes every digit the field lets a user remove from its end ("2024-05-").
    static void EraseFromEnd(QDateEdit* field) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        // Twelve backspaces is more than the ten characters of "yyyy-MM-dd", so the count is
        // enough wherever the separators stop the cursor.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
    }

    // Members are destroyed in reverse order, so the test database outlives the panel and the
    // selector.
    TTestDatabase m_db;
    std::unique_ptr<QWidget> m_panel;
    QComboBox* m_combo = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    TPeriodSelector* m_selector = nullptr;
};

TEST_F(PeriodSelectorTest, ListsHoldTheEntriesInOrder) {
    for (const auto& [kind, names] :
         {std::pair{TPeriodKind::Past, PastNames}, std::pair{TPeriodKind::Future, FutureNames},
          std::pair{TPeriodKind::Bookings, BookingNames}}) {
        Build(kind);
        QStringList shown;
        for (int i = 0; i < m_combo->count(); ++i) {
            shown << m_combo->itemText(i);
        }
        EXPECT_EQ(shown, names);
        // After every list check, choosing "Custom" through SelectCustomPeriod must land on the
        // entry of that name.
        SelectCustomPeriod(m_combo);
        EXPECT_EQ(m_combo->currentText(), QStringLiteral("Custom"));
    }
}

// Every entry on every day of 2023 to 2029 (leap years 2024 and 2028, months of every length,
// weeks across year ends), applied to wired fields.
TEST_F(PeriodSelectorTest, EveryEntryOnEveryDayMatchesTheCalendar) {
    // These sentinels lie outside the tested years. Resetting both fields to them before each
    // entry shows whether an entry left the fields untouched, and keeps a previous entry's dates
    // from passing by chance.
    const QDate sentinelFrom(2001, 2, 3);
    const QDate sentinelTo(2001, 4, 5);
    for (const auto& [kind, names] :
         {std::pair{TPeriodKind::Past, PastNames}, std::pair{TPeriodKind::Future, FutureNames},
          std::pair{TPeriodKind::Bookings, BookingNames}}) {
        Build(kind);
        int failures = 0;
        // Each kind stops after five failing days, which keeps the output readable. The loop still
        // covers 2023-01-01..2029-12-31, a span that includes the leap days of 2024 and 2028.
        for (QDate today(2023, 1, 1); today <= QDate(2029, 12, 31) && failures < 5;
             today = today.addDays(1)) {
            for (int index = 0; index < names.size(); ++index) {
                m_from->setDate(sentinelFrom);
                m_to->setDate(sentinelTo);
                m_combo->setCurrentIndex(index);
                // Passing today explicitly makes the result independent of the system clock.
                ApplyPeriod(kind, m_from, m_to, m_combo, today);
                auto [from, to] = Expected(names[index], today);
                // For "Custom", the expected range is whatever the fields held, so the sentinels
                // are expected.
                if (!from.isValid()) {
                    from = sentinelFrom;
                    to = sentinelTo;
                }
                // The combo index is checked too, because writing the dates must not switch the
                // combo to "Custom".
                if (m_from->date() != from || m_to->date() != to ||
                    m_combo->currentIndex() != index) {
                    ++failures;
                    ADD_FAILURE() << qPrintable(names[index]) << " on "
                                  << qPrintable(today.toString(Qt::ISODate)) << ": got "
                                  << qPrintable(m_from->date().toString(Qt::ISODate)) << ".."
                                  << qPrintable(m_to->date().toString(Qt::ISODate))
                                  << " shown entry " << m_combo->currentIndex();
                }
            }
        }
    }
}

TEST_F(PeriodSelectorTest, ChoosingAndTypingFollowEachOther) {
    Build(TPeriodKind::Past);
    const QDate today = QDate::currentDate();
    int changes = 0;
    QObject::connect(m_selector, &TPeriodSelector::PeriodChanged, [&] { ++changes; });

    // Choosing "Yesterday" with the keyboard sets both dates and keeps the entry shown.
    m_combo->setFocus();
    // Home then Down lands on index 1, which is "Yesterday" in PastNames.
    QTest::keyClick(m_combo, Qt::Key_Home);
    QTest::keyClick(m_combo, Qt::Key_Down);
    EXPECT_EQ(m_combo->currentIndex(), 1);
    EXPECT_EQ(m_from->date(), today.addDays(-1));
    EXPECT_EQ(m_to->date(), today.addDays(-1));
    EXPECT_GT(changes, 0);

    // Typing a date switches the combo to "Custom"; choosing "Custom" keeps the typed dates.
    TypeDate(m_from, QStringLiteral("20240229"));
    EXPECT_EQ(m_from->date(), QDate(2024, 2, 29));
    // Typing a complete date moves the combo to the last entry, "Custom".
    EXPECT_EQ(m_combo->currentIndex(), m_combo->count() - 1);
    // Emitting activated directly stands for choosing the entry already shown, without changing
    // the current index.
    emit m_combo->activated(m_combo->count() - 1);  // "Custom" chosen from the list again
    EXPECT_EQ(m_combo->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(m_from->date(), QDate(2024, 2, 29));
    // Only From was typed, so To may now be earlier than From. The check accepts either the
    // selector reporting a reversed range or To not being earlier.
    EXPECT_TRUE(m_selector->IsReversed() || m_to->date() >= m_from->date());

    m_selector->SelectPeriod(7);  // "This year"
    EXPECT_EQ(m_selector->From(), QDate(today.year(), 1, 1));
    EXPECT_EQ(m_selector->To(), QDate(today.year(), 12, 31));
    EXPECT_FALSE(m_selector->IsReversed());
    // A date in the previous year is before From, which is January 1 of this year, so the range
    // becomes reversed.
    m_to->setDate(QDate(today.year() - 1, 6, 1));
    EXPECT_TRUE(m_selector->IsReversed());
}

TEST_F(PeriodSelectorTest, LeavingAnEmptyOrUnfinishedDateGivesToday) {
    Build(TPeriodKind::Future);
    const QDate today = QDate::currentDate();
    // In FutureNames, index 9 is "Next year", so To cannot be today. The assert keeps the later
    // checks against today meaningful.
    m_selector->SelectPeriod(9);  // "Next year"
    ASSERT_NE(m_to->date(), today);

    EraseFromEnd(m_to);
    // After erasing, the text is an unfinished date that the field does not accept.
    EXPECT_FALSE(Text(m_to)->hasAcceptableInput());
    // Moving the focus to the combo is how the field is left.
    m_combo->setFocus();
    EXPECT_EQ(m_to->date(), today) << "an unfinished date left gives today";

    m_from->setDate(QDate(2020, 5, 5));
    EraseFromEnd(m_from);
    // Return confirms the unfinished date without the field losing focus.
    QTest::keyClick(m_from, Qt::Key_Return);
    EXPECT_EQ(m_from->date(), today) << "confirmed with Enter";

    m_to->setDate(QDate(2020, 5, 5));
    // Clearing the inner text directly gives an empty field, without going through the date.
    Text(m_to)->setText(QString());
    DefaultEmptyDate(m_to);
    EXPECT_EQ(m_to->date(), today) << "an empty field";
    m_to->setDate(QDate(2020, 5, 5));
    DefaultEmptyDate(m_to);
    EXPECT_EQ(m_to->date(), QDate(2020, 5, 5)) << "a filled field is left alone";

    // The calendar's Today button.
    auto* todayButton = Find<QPushButton>(m_to, QStringLiteral("btnToday"));
    ASSERT_NE(todayButton, nullptr);
    todayButton->click();
    EXPECT_EQ(m_to->date(), today);
}

TEST_F(PeriodSelectorTest, EntriesInSpanish) {
    // Language index 2 is saved to the Config section. The captions are then reloaded and the
    // record of missing keys is cleared, so only lookups made by Build and FillPeriods are
    // counted.
    m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"),
                                            2);
    ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    m_db.Manager().Settings().ReloadCaptions();
    m_db.Manager().Settings().ClearMissingCaptionKeys();
    Build(TPeriodKind::Past);
    m_selector->SelectPeriod(2);
    // Refilling the same combo with the Future list shows that FillPeriods also uses the reloaded
    // captions.
    FillPeriods(m_combo, TPeriodList::Future);
    EXPECT_EQ(m_combo->itemText(0), QStringLiteral("Hoy"));
    // If any caption key was missing, the failure message lists the keys joined by commas.
    EXPECT_TRUE(m_db.Manager().Settings().MissingCaptionKeys().isEmpty())
        << qPrintable(m_db.Manager().Settings().MissingCaptionKeys().values().join(u','));
}

}  // namespace
