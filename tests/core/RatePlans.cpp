/*
 * Tests rate plans, the per-day prices of a room rate. TRatePlanCell is checked on its own for the
 * nightly price of a party and for its display text. The other tests go through the Rates() store
 * of a fresh TTestDatabase: they write plan rows with WriteRatePlan, read them back with SQL or
 * LoadRatePlan, and change the owning rate with SaveRoomRate and DeleteRoomRate. Prices, SaveRate
 * and PlanDates build the inputs and read the stored days back, and ErrorReports shows which
 * writes counted as errors.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "MoneyPrinter.h"
#include "Refusals.h"
#include "TestDatabase.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"

namespace {

// Flags run Sunday first: Weekends ticks indexes 0 and 6, and the loaded weeks put Sunday in cell
// 0.
const TWeekdayFlags AllDays = {1, 1, 1, 1, 1, 1, 1};
const TWeekdayFlags Weekends = {1, 0, 0, 0, 0, 0, 1};
const TWeekdayFlags WorkingDays = {0, 1, 1, 1, 1, 1, 0};
const TWeekdayFlags NoDays = {0, 0, 0, 0, 0, 0, 0};

// Each of the eight prices is the base plus its own offset from 1 to 8, so a stored value shows
// both its column and the write it came from: Prices(100) stores 101 as SingleFirstRate, 104 as
// MultiExtensionRate and 108 as InfantExtensionRate.
TRatePrices Prices(double base) {
    TRatePrices prices;
    prices.SingleFirstRate = Money(base + 1);
    prices.SingleExtensionRate = Money(base + 2);
    prices.MultiFirstRate = Money(base + 3);
    prices.MultiExtensionRate = Money(base + 4);
    prices.ChildFirstRate = Money(base + 5);
    prices.ChildExtensionRate = Money(base + 6);
    prices.InfantFirstRate = Money(base + 7);
    prices.InfantExtensionRate = Money(base + 8);
    return prices;
}

// Saves a room rate for the given type and returns the ID the save gave it; RoomType is filled
// with a label built from the type ID.
QString SaveRate(TFrameManager& fm, const QString& typeId, const QString& name) {
    TRoomRate rate;
    rate.RoomTypeID = typeId;
    rate.RoomType = QStringLiteral("Type ") + typeId;
    rate.Name = name;
    EXPECT_TRUE(fm.Rates().SaveRoomRate(rate));
    return rate.ID;
}

// Reads one row at a time with Limit 1 Offset i, in date order, until Scalar returns an invalid
// QVariant for a missing row. A rate without a plan therefore gives an empty list, and dates come
// back as their stored text.
QStringList PlanDates(TTestDatabase& db, const QString& rateId) {
    QStringList dates;
    for (int i = 0;; ++i) {
        const QVariant date = db.Scalar(QStringLiteral("Select RateDate From RatePlan Where "
                                                       "RoomRateID = ? Order By RateDate Limit 1 "
                                                       "Offset ?"),
                                        {rateId, i});
        if (!date.isValid()) {
            return dates;
        }
        dates << date.toString();
    }
}

// NightlyRate takes the First prices when check-in falls on the cell's date and the Extension
// prices on any other night. One adult pays the Single price, two or more each pay the Multi
// price, and each child and infant adds its own price. Three adults on arrival day thus cost 3 x
// 100 = 300, not 50 plus two Multi prices.
TEST(RatePlans, NightlyRateForEveryKindOfPartyAndNight) {
    TRatePlanCell cell;
    cell.RateDate = QDate(2025, 3, 10);
    cell.SingleFirstRate = Money(50);
    cell.SingleExtensionRate = Money(40);
    cell.MultiFirstRate = Money(100);
    cell.MultiExtensionRate = Money(80);
    cell.ChildFirstRate = Money(20);
    cell.ChildExtensionRate = Money(10);
    cell.InfantFirstRate = Money(5);
    cell.InfantExtensionRate = Money(2.5);
    const QDate arrivalToday(2025, 3, 10);
    const QDate arrivalBefore(2025, 3, 8);
    const struct {
        int adults, children, infants;
        QDate checkIn;
        double expected;
    } cases[] = {
        {1, 0, 0, arrivalToday, 50.0},    // single, first night
        {1, 0, 0, arrivalBefore, 40.0},   // single, later night
        {2, 1, 0, arrivalToday, 220.0},   // 2 x 100 + 20
        {2, 1, 0, arrivalBefore, 170.0},  // 2 x 80 + 10
        {3, 0, 0, arrivalToday, 300.0},   // every adult of a multiple stay pays the Multi price
        {1, 2, 1, arrivalBefore, 62.5},   // 40 + 2 x 10 + 2.5
        {2, 0, 2, arrivalToday, 210.0},   // 2 x 100 + 2 x 5
        {0, 1, 0, arrivalToday, 20.0},    // no adult pays no adult price
        {0, 0, 1, arrivalBefore, 2.5},   {0, 0, 0, arrivalToday, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell.NightlyRate(c.adults, c.children, c.infants, c.checkIn), Money(c.expected))
            << c.adults << " adults, " << c.children << " children, " << c.infants
            << " infants, check-in " << qPrintable(c.checkIn.toString(Qt::ISODate));
    }
}

TEST(RatePlans, CellTextShowsDateAndPricesOnlyForDaysWithPrices) {
    TRatePlanCell cell;
    // A cell with neither date nor prices is just two carriage returns, so empty cells keep the
    // same line layout as filled ones.
    EXPECT_EQ(cell.CellText(), QStringLiteral("\r\r"));
    cell.RateDate = QDate(2025, 3, 9);
    cell.DisplaySymbol = QStringLiteral("$");
    // The date is written day/month/year; with every price zero no price lines follow, even though
    // a symbol is set.
    EXPECT_EQ(cell.CellText(), QStringLiteral("09/03/2025\r\r"));
    cell.MultiExtensionRate = Money(1234.5);
    // Once any price is set, four lines follow in the order Single, Multi, Child, Infant. Each
    // shows the first and the extension price with the symbol, two decimals and thousands
    // separators.
    EXPECT_EQ(cell.CellText(), QStringLiteral("09/03/2025\r\r$0.00; $0.00\r$0.00; $1,234.50\r"
                                              "$0.00; $0.00\r$0.00; $0.00"));
}

TEST(RatePlans, WritesOnlyTheTickedWeekdaysOfTheRange) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const QString rate = SaveRate(fm, QStringLiteral("{TYPE}"), QStringLiteral("Weekend"));

    // Only the Saturdays and Sundays of the month are written: eight rows, each carrying the
    // rate's type ID and name and the prices 101 to 108.
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate, QString(), QDate(2024, 1, 1), QDate(2024, 1, 31),
                                         Weekends, Prices(100)));
    EXPECT_EQ(PlanDates(db, rate),
              QStringList({"2024-01-06", "2024-01-07", "2024-01-13", "2024-01-14", "2024-01-20",
                           "2024-01-21", "2024-01-27", "2024-01-28"}));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From RatePlan Where RoomRateID = ? And "
                                       "RoomTypeID = '{TYPE}' And RoomRate = 'Weekend' And "
                                       "MultiExtensionRate = 104 And InfantExtensionRate = 108"),
                        {rate})
                  .toInt(),
              8);

    // The working days join the weekend days; the weekend rows stay as they were.
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate, QString(), QDate(2024, 1, 1), QDate(2024, 1, 31),
                                         WorkingDays, Prices(200)));
    // 8 weekend rows plus 23 working days fill all 31 days, and only the 8 weekend rows still hold
    // 101 rather than the 201 of Prices(200).
    EXPECT_EQ(PlanDates(db, rate).size(), 31);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From RatePlan Where RoomRateID = ? And "
                                       "SingleFirstRate = 101"),
                        {rate})
                  .toInt(),
              8);

    // No weekday ticked, a reversed range, or a single day.
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate, QString(), QDate(2024, 2, 1), QDate(2024, 2, 29),
                                         NoDays, Prices(1)));
    // A start after the end is not swapped: this write and the one with no weekday ticked both
    // return true yet write nothing, as the unchanged 31 rows show.
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate, QString(), QDate(2024, 2, 29), QDate(2024, 2, 1),
                                         AllDays, Prices(1)));
    EXPECT_EQ(PlanDates(db, rate).size(), 31);
    // A range whose start and end are the same day writes that one day, the leap day, bringing the
    // rows to 32.
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate, QString(), QDate(2024, 2, 29), QDate(2024, 2, 29),
                                         AllDays, Prices(1)));
    EXPECT_EQ(PlanDates(db, rate).size(), 32);
    // None of the writes above, including the empty ones, was reported as an error.
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(RatePlans, RewritingADayChangesOnlyItsCurrencyAndPrices) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const QString rate = SaveRate(fm, QStringLiteral("{TYPE}"), QStringLiteral("Summer"));
    // A row for the first day is put in directly with a different type ID and name and a
    // SingleFirstRate of 9, so the rewrite below shows which columns it replaces.
    db.Scalar(
        QStringLiteral("Insert Into RatePlan(RoomRateID, RateDate, RoomTypeID, RoomRate, "
                       "SingleFirstRate) Values(?, '2024-06-01', '{OLD TYPE}', 'Old Name', 9)"),
        {rate});

    TRatePrices prices = Prices(0);
    prices.ChildFirstRate = Money(12.345);  // two decimals, rounded where it is entered
    // The existing day keeps its own type ID and name while its currency and prices are replaced;
    // the second day is new and takes the rate's type and name.
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate, QStringLiteral("{EUR}"), QDate(2024, 6, 1),
                                         QDate(2024, 6, 2), AllDays, prices));
    const auto column = [&](const char* name, const char* day) {
        return db.Scalar(QStringLiteral("Select %1 From RatePlan Where RoomRateID = ? And "
                                        "RateDate = ?")
                             .arg(QString::fromLatin1(name)),
                         {rate, QString::fromLatin1(day)});
    };
    EXPECT_EQ(column("RoomTypeID", "2024-06-01").toString(), QStringLiteral("{OLD TYPE}"));
    EXPECT_EQ(column("RoomRate", "2024-06-01").toString(), QStringLiteral("Old Name"));
    EXPECT_EQ(column("CurrencyID", "2024-06-01").toString(), QStringLiteral("{EUR}"));
    // Prices(0) gives SingleFirstRate 1, which replaces the 9 put in above.
    EXPECT_DOUBLE_EQ(column("SingleFirstRate", "2024-06-01").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(column("ChildFirstRate", "2024-06-01").toDouble(), 12.35);
    EXPECT_EQ(column("RoomTypeID", "2024-06-02").toString(), QStringLiteral("{TYPE}"));
    EXPECT_EQ(column("RoomRate", "2024-06-02").toString(), QStringLiteral("Summer"));
}

TEST(RatePlans, ARefusedDayLeavesTheWholeRangeUnwritten) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const QString rate = SaveRate(fm, QStringLiteral("{TYPE}"), QStringLiteral("Rack Rate"));
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate, QString(), QDate(2024, 3, 1), QDate(2024, 3, 1),
                                         AllDays, Prices(10)));
    // Refuses inserts into RatePlan for one day inside the month, so the write below fails part
    // way through.
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("RefuseDay"),
                           QStringLiteral("Insert"), QStringLiteral("RatePlan"),
                           QStringLiteral("new.RateDate = '2024-03-20'")));

    // The month's write fails and is reported once. The first day, written earlier with
    // Prices(10), still holds SingleFirstRate 11 rather than the 51 of Prices(50), so its update
    // was undone along with the rest.
    EXPECT_FALSE(fm.Rates().WriteRatePlan(rate, QString(), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                          AllDays, Prices(50)));
    EXPECT_EQ(db.ErrorReports(), 1);
    EXPECT_EQ(PlanDates(db, rate), QStringList({"2024-03-01"}));
    EXPECT_DOUBLE_EQ(db.Scalar(QStringLiteral("Select SingleFirstRate From RatePlan")).toDouble(),
                     11.0);
}

TEST(RatePlans, LoadsWeeksFromAMidWeekToday) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const QString rate = SaveRate(fm, QStringLiteral("{TYPE}"), QStringLiteral("Rack Rate"));
    const QString other = SaveRate(fm, QStringLiteral("{TYPE}"), QStringLiteral("Other"));
    const QDate today(2025, 1, 15);  // a Wednesday
    const QDate last = today.addDays(1000);
    // Prices(day.day()) makes SingleFirstRate the day of the month plus one. The day before today
    // and the day after last lie outside what is loaded, which leaves three priced days.
    for (const QDate& day : {today.addDays(-1), today, today.addDays(2), last, last.addDays(1)}) {
        ASSERT_TRUE(
            fm.Rates().WriteRatePlan(rate, QString(), day, day, AllDays, Prices(day.day())));
    }
    // A price for the other rate on the next day must not show in this rate's weeks.
    ASSERT_TRUE(fm.Rates().WriteRatePlan(other, QString(), today.addDays(1), today.addDays(1),
                                         AllDays, Prices(1)));

    TRatePlanRecordList weeks;
    // Weeks start on the Sunday on or before today and run to the end of the week holding today
    // plus 1000 days.
    ASSERT_TRUE(fm.Rates().LoadRatePlan(weeks, rate, QStringLiteral("€"), today));
    // Today is a Wednesday, in cell 3, so 3 blank cells plus 1001 days make 1004 cells. 1004 / 7
    // is 143 weeks and 3 days, giving 144 rows, with the last day in cell 1003 - 143 x 7 = 2.
    ASSERT_EQ(weeks.Count(), 144);
    for (int row = 0; row < weeks.Count(); ++row) {
        // RowNo counts from 1, not from 0.
        EXPECT_EQ(weeks.Items(row).RowNo, row + 1);
    }
    const TRatePlanRecord& first = weeks.Items(0);
    for (int day = 0; day < 3; ++day) {  // Sunday to Tuesday lie before today
        EXPECT_FALSE(first.Cells[day].HasDay());
        EXPECT_EQ(first.Cells[day].CellText(), QStringLiteral("\r\r"));
    }
    EXPECT_EQ(first.Cells[3].RateDate, today);
    EXPECT_EQ(first.Cells[3].DisplaySymbol, QStringLiteral("€"));
    // The 15th was written with Prices(15), so its SingleFirstRate is 15 + 1 = 16.
    EXPECT_EQ(first.Cells[3].SingleFirstRate, Money(16));
    EXPECT_TRUE(
        first.Cells[3].CellText().startsWith(QStringLiteral("15/01/2025\r\r€16.00; €17.00")));
    EXPECT_EQ(first.Cells[4].RateDate, today.addDays(1));
    EXPECT_TRUE(first.Cells[4].IsZero());  // priced for the other rate only
    EXPECT_EQ(first.Cells[4].CellText(), QStringLiteral("16/01/2025\r\r"));
    EXPECT_EQ(first.Cells[5].SingleFirstRate, Money(18));
    // The second row starts on the Sunday four days after today.
    EXPECT_EQ(weeks.Items(1).Cells[0].RateDate, QDate(2025, 1, 19));

    // The last week ends on the 1001st day, which is a Tuesday and has its price.
    const TRatePlanRecord& lastWeek = weeks.Items(143);
    EXPECT_EQ(lastWeek.Cells[2].RateDate, last);
    EXPECT_EQ(lastWeek.Cells[2].SingleFirstRate, Money(last.day() + 1.0));
    // Cells after the last day have no date, like those before today.
    EXPECT_FALSE(lastWeek.Cells[3].HasDay());
    int priced = 0;
    for (const auto& week : weeks) {
        for (const TRatePlanCell& cell : week->Cells) {
            priced += cell.IsZero() ? 0 : 1;
        }
    }
    // Only today, the day after next and the last day are priced.
    EXPECT_EQ(priced, 3);
}

TEST(RatePlans, RenamingARateRenamesItsPlanAndDeletingItRemovesThePlan) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TRoomRate rate;
    rate.RoomTypeID = QStringLiteral("{DOUBLE}");
    rate.Name = QStringLiteral("Winter");
    // The first save creates the rate and fills in its ID.
    ASSERT_TRUE(fm.Rates().SaveRoomRate(rate));
    ASSERT_EQ(rate.ID.size(), 38);
    const QString keep = SaveRate(fm, QStringLiteral("{SINGLE}"), QStringLiteral("Rack Rate"));
    const QString third = SaveRate(fm, QStringLiteral("{DOUBLE}"), QStringLiteral("Rack Rate"));
    ASSERT_TRUE(fm.Rates().WriteRatePlan(rate.ID, QString(), QDate(2024, 1, 1), QDate(2024, 1, 10),
                                         AllDays, Prices(1)));
    ASSERT_TRUE(fm.Rates().WriteRatePlan(keep, QString(), QDate(2024, 1, 1), QDate(2024, 1, 10),
                                         AllDays, Prices(1)));

    rate.Name = QStringLiteral("Winter Special");
    // Saving again with the same ID renames the rate: all 10 plan rows take the new name, and the
    // RoomRate table still holds 3 rows, so nothing was inserted.
    ASSERT_TRUE(fm.Rates().SaveRoomRate(rate));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From RatePlan Where RoomRate = ?"),
                        {QStringLiteral("Winter Special")})
                  .toInt(),
              10);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From RoomRate")).toInt(), 3);

    TRoomRateList rates;
    ASSERT_TRUE(fm.Rates().LoadRoomRates(rates));
    TRoomRateList doubles;
    // CopyByRoomType keeps the two rates of the double type; the Rack Rate saved later comes
    // first, so the list is not in save order.
    rates.CopyByRoomType(QStringLiteral("{DOUBLE}"), doubles);
    ASSERT_EQ(doubles.Count(), 2);
    EXPECT_EQ(doubles.Items(0).ID, third);
    EXPECT_EQ(doubles.Items(1).Name, QStringLiteral("Winter Special"));

    // Deleting removes only this rate's 10 plan rows, keeps the other rate's 10, and marks the
    // RoomRate row IsDelete = 1 instead of removing it.
    ASSERT_TRUE(fm.Rates().DeleteRoomRate(rate.ID));
    EXPECT_EQ(PlanDates(db, rate.ID).size(), 0);
    EXPECT_EQ(PlanDates(db, keep).size(), 10);
    EXPECT_EQ(
        db.Scalar(QStringLiteral("Select IsDelete From RoomRate Where ID = ?"), {rate.ID}).toInt(),
        1);
    // Reloading leaves the marked rate out: 2 of the 3 rows remain and FindByID finds nothing for
    // it.
    ASSERT_TRUE(fm.Rates().LoadRoomRates(rates));
    EXPECT_EQ(rates.Count(), 2);
    EXPECT_EQ(rates.FindByID(rate.ID), nullptr);
    EXPECT_EQ(db.ErrorReports(), 0);
}

}  // namespace
