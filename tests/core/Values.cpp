#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/HashTable.h"
#include "common/Money.h"
#include "common/Values.h"

TEST(RoundMoney, RoundsHalvesAwayFromZeroOnTheReadDecimal) {
    const struct {
        double in;
        double out;
    } cases[] = {{1.005, 1.01}, {2.675, 2.68},   {-1.005, -1.01}, {0.125, 0.13},
                 {1.004, 1.0},  {-0.004, 0.0},   {99.995, 100.0}, {1234.5, 1234.5},
                 {0.0, 0.0},    {1e15 + 0.5, 1e15 + 0.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundMoney(c.in), c.out) << c.in;
    }
}

TEST(Values, FloatToSQLWritesTwoDecimalsWithDot) {
    EXPECT_EQ(FloatToSQL(1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(FloatToSQL(-3.1), QStringLiteral("-3.10"));
    EXPECT_EQ(FloatToSQL(1.2345), QStringLiteral("1.23"));
    EXPECT_EQ(FloatToSQL(-0.001), QStringLiteral("0.00"));
}

TEST(Values, SplitStringPieces) {
    const struct {
        const char* text;
        QStringList pieces;
    } cases[] = {{"1|2", {"1", "2"}},
                 {"1|", {"1", ""}},
                 {"|1", {"", "1"}},
                 {"", {}},
                 {"|", {"", ""}},
                 {"a||b", {"a", "", "b"}}};
    for (const auto& c : cases) {
        EXPECT_EQ(SplitString(QString::fromLatin1(c.text), QStringLiteral("|")), c.pieces)
            << c.text;
    }
}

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
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString id = NewGuid();
    EXPECT_TRUE(form.match(id).hasMatch()) << qPrintable(id);
    EXPECT_NE(id, NewGuid());
}
