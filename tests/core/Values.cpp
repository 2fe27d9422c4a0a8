/*
 * Tests for money rounding, exact cent arithmetic in TMoney, the money and value text conversions,
 * date handling, string splitting, THashTable lookup and the form of NewGuid. Most tests are
 * tables of inputs and expected outputs run in a loop. Each case streams its input into the
 * failure message, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <limits>

#include "common/HashTable.h"
#include "common/Money.h"
#include "common/Values.h"

// Halves round away from zero on the decimal as written. So 1.005 gives 1.01 and -1.005 gives
// -1.01, 99.995 carries up to 100.0, and -0.004 becomes 0.0. The value 1e15 + 0.5 is expected back
// unchanged.
TEST(RoundMoney, RoundsHalvesAwayFromZeroOnTheReadDecimal) {
    const struct {
        double in;
        double out;
    } cases[] = {{1.005, 1.01}, {2.675, 2.68},           {-1.005, -1.01}, {0.125, 0.13},
                 {1.004, 1.0},  {-0.004, 0.0},           {99.995, 100.0}, {1234.5, 1234.5},
                 {0.0, 0.0},    {1e15 + 0.5, 1e15 + 0.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundMoney(c.in), c.out) << c.in;
    }
}

// A thousand additions of 0.10 must give exactly 10000 cents, and 0.1 + 0.2 must equal 0.3, so
// sums keep no float error.
TEST(Money, SumsAreExactAndRoundingHappensOnlyWhereARateMultiplies) {
    TMoney nights;
    for (int i = 0; i < 1000; ++i) {
        nights += TMoney::FromDouble(0.10);
    }
    EXPECT_EQ(nights, TMoney::FromCents(10000));
    EXPECT_EQ(TMoney::FromDouble(0.1) + TMoney::FromDouble(0.2), TMoney::FromDouble(0.3));

    // A product rounds half away from zero to a cent. For example, 10.05 × 0.1 = 1.005 gives 101,
    // 100 × 0.0067 = 0.67 gives 67, 12.25 × 0.1 = 1.225 gives 123 (and -123 for the negative), and
    // 0.01 × 0.5 gives 1 cent.
    const struct {
        double amount;
        double factor;
        std::int64_t cents;
    } products[] = {{1.005, 1.0, 101}, {2.675, 1.0, 268},   {-1.005, 1.0, -101},
                    {10.05, 0.1, 101}, {3.35, 3.0, 1005},   {100.0, 0.0067, 67},
                    {12.25, 0.1, 123}, {-12.25, 0.1, -123}, {0.01, 0.5, 1}};
    for (const auto& p : products) {
        EXPECT_EQ(TMoney::FromDouble(p.amount).Multiply(p.factor).Cents(), p.cents)
            << p.amount << " x " << p.factor;
    }
    // Percent(10.0) is expected to give the same 123 cents as Multiply(0.1).
    EXPECT_EQ(TMoney::FromDouble(12.25).Percent(10.0), TMoney::FromCents(123));
    EXPECT_EQ(TMoney::FromDouble(-5.0).Percent(10.0), TMoney::FromCents(-50));
}

// Text with at most two decimals and an optional minus is accepted. Three decimals, thousands
// separators, empty text, "nan" and exponents are refused. Every accepted amount must read back to
// the same cents after ToText.
TEST(Money, ConvertsAtTheRowBoundaryInBothDirections) {
    const struct {
        const char* text;
        bool ok;
        std::int64_t cents;
    } texts[] = {{"1234.5", true, 123450}, {"-0.07", true, -7},    {"12", true, 1200},
                 {"1.005", false, 0},      {"1,000.00", false, 0}, {"", false, 0},
                 {"nan", false, 0},        {"1e3", false, 0}};
    for (const auto& t : texts) {
        TMoney money;
        EXPECT_EQ(TMoney::FromText(QString::fromLatin1(t.text), money), t.ok) << t.text;
        if (t.ok) {
            EXPECT_EQ(money.Cents(), t.cents) << t.text;
            EXPECT_EQ(TMoney::FromText(money.ToText(), money), true);
            EXPECT_EQ(money.Cents(), t.cents) << t.text;
        }
    }
    // ToText keeps the sign and always writes two decimals, so 5 cents reads "0.05".
    EXPECT_EQ(TMoney::FromCents(-123456).ToText(), QStringLiteral("-1234.56"));
    EXPECT_EQ(TMoney::FromCents(5).ToText(), QStringLiteral("0.05"));
    EXPECT_DOUBLE_EQ(TMoney::FromDouble(19.99).ToDouble(), 19.99);
    EXPECT_EQ(TMoney::FromDouble(1e12).Cents(), 100000000000000);

    // NaN, the infinities, 1.5e12 and -1e13 are invalid and FromDouble turns them into zero. ±1e12
    // itself is still accepted.
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1.5e12, -1e13}) {
        EXPECT_FALSE(TMoney::IsValidAmount(bad)) << bad;
        EXPECT_TRUE(TMoney::FromDouble(bad).IsZero()) << bad;
    }
    EXPECT_TRUE(TMoney::IsValidAmount(-1e12));
}

TEST(Values, FloatToSQLWritesTwoDecimalsWithDot) {
    EXPECT_EQ(FloatToSQL(1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(FloatToSQL(-3.1), QStringLiteral("-3.10"));
    EXPECT_EQ(FloatToSQL(1.2345), QStringLiteral("1.23"));
    // A result that rounds to zero is written without a minus sign.
    EXPECT_EQ(FloatToSQL(-0.001), QStringLiteral("0.00"));
}

// ToInt reads only a signed run of digits that fits an int, so "99999999999" gives 0 while ToFloat
// reads it. ToFloat also takes "12.5" but refuses a comma, "inf", "nan" and trailing letters.
// Refused text gives 0.
TEST(Values, ToIntAndToFloatReadOnlyWholeNumbers) {
    const struct {
        const char* text;
        int asInt;
        double asFloat;
    } cases[] = {{"12", 12, 12.0},
                 {"-7", -7, -7.0},
                 {"12.5", 0, 12.5},
                 {"12,5", 0, 0.0},
                 {"1,234.5", 0, 0.0},
                 {"abc", 0, 0.0},
                 {"", 0, 0.0},
                 {"9x", 0, 0.0},
                 {"inf", 0, 0.0},
                 {"nan", 0, 0.0},
                 {"99999999999", 0, 99999999999.0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt(QString::fromLatin1(c.text)), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(ToFloat(QString::fromLatin1(c.text)), c.asFloat) << c.text;
    }
}

TEST(Values, DatesAreIsoTextAndNoDateIsDayZero) {
    EXPECT_EQ(DateToSQL(QDate(2013, 5, 1)), QStringLiteral("2013-05-01"));
    // An invalid QDate is written as 1899-12-30, and empty text reads back as NoDate().
    EXPECT_EQ(DateToSQL(QDate()), QStringLiteral("1899-12-30"));
    EXPECT_EQ(DayEndToSQL(QDate(2013, 5, 1)), QStringLiteral("2013-05-01 23:59:59"));
    EXPECT_EQ(DateTimeToSQL(QDateTime(QDate(2013, 5, 1), QTime(8, 5, 9))),
              QStringLiteral("2013-05-01 08:05:09"));
    // SQLToDate drops the time of day, and SQLToDateTime of date-only text gives midnight.
    EXPECT_EQ(SQLToDate(QStringLiteral("2013-05-01 08:05:09")), QDate(2013, 5, 1));
    EXPECT_EQ(SQLToDate(QString()), NoDate());
    EXPECT_EQ(SQLToDateTime(QStringLiteral("2013-05-01")),
              QDateTime(QDate(2013, 5, 1), QTime(0, 0)));
}

TEST(Values, SplitStringPieces) {
    const struct {
        const char* text;
        QStringList pieces;
    } cases[] = {{"1|2", {"1", "2"}}, {"1|", {"1", ""}},       {"|1", {"", "1"}}, {"", {}},
                 {"|", {"", ""}},     {"a||b", {"a", "", "b"}}};
    for (const auto& c : cases) {
        EXPECT_EQ(SplitString(QString::fromLatin1(c.text), QStringLiteral("|")), c.pieces)
            << c.text;
    }
}

// A second Add under the same key keeps both entries (Count is 2) while Find returns the later
// one. Keys compare case-sensitively.
TEST(HashTable, LaterAddShadowsEarlierUntilClear) {
    THashTable<QString> table;
    table.Add(QStringLiteral("k"), QStringLiteral("first"));
    table.Add(QStringLiteral("k"), QStringLiteral("second"));
    ASSERT_NE(table.Find(QStringLiteral("k")), nullptr);
    EXPECT_EQ(*table.Find(QStringLiteral("k")), QStringLiteral("second"));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Find(QStringLiteral("K")), nullptr);
    table.Clear();
    EXPECT_EQ(table.Find(QStringLiteral("k")), nullptr);
    EXPECT_EQ(table.Count(), 0);
}

TEST(Values, NewGuidIsBracedUpperCase) {
    // Expects 8-4-4-4-12 uppercase hex digits inside braces. Two calls must differ.
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString id = NewGuid();
    EXPECT_TRUE(form.match(id).hasMatch()) << qPrintable(id);
    EXPECT_NE(id, NewGuid());
}
