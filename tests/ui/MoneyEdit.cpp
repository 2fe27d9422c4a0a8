/*
 * Tests the money editor by typing as a user would: Type selects everything and then sends the
 * keys, and Leave presses Return. The tests check how a value is shown under a locale, a symbol, a
 * suffix and a number of decimals. They also check which keystrokes are refused, how values
 * outside the range are pulled back into it, and that valueChanged is emitted while the user
 * types.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <limits>

#include "MoneyPrinter.h"
#include "common/MoneyEdit.h"

namespace {

// Types into the editor as a user would: everything selected first, then the keys.
void Type(TMoneyEdit& edit, const QString& text) {
    // Focus comes first so the key clicks reach the editor, and selecting everything makes the
    // typed text replace the old value.
    edit.setFocus();
    edit.selectAll();
    // keyClicks with an empty string sends nothing, so Delete is what clears the selected text.
    if (text.isEmpty()) {
        QTest::keyClick(&edit, Qt::Key_Delete);
    }
    QTest::keyClicks(&edit, text);
}

// Return: the user is done with the field.
void Leave(TMoneyEdit& edit) {
    QTest::keyClick(&edit, Qt::Key_Return);
}

}  // namespace

TEST(MoneyEdit, ShowsSymbolGroupingAndTwoDecimalsAndFollowsTyping) {
    TMoneyEdit edit;
    edit.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit.setSymbol(QStringLiteral("$"));
    edit.setRange(0.0, TMoney::Limit);
    edit.show();
    edit.setValue(Money(1234.5));
    // With the US English locale, 1234.5 is shown as "$1,234.50", with a comma group separator and
    // two decimals.
    EXPECT_EQ(edit.text(), QStringLiteral("$1,234.50"));

    QSignalSpy changes(&edit, &TMoneyEdit::valueChanged);
    // Each value is checked right after typing, before Return; the text is checked only after
    // leaving the field.
    const struct {
        const char* typed;
        const char* shown;  // after the user leaves the editor
        std::int64_t cents;
    } cases[] = {
        {"80", "$80.00", 8000},
        {"1250.5", "$1,250.50", 125050},
        {"$1,000,000.07", "$1,000,000.07", 100000007},
        {"1000000000000", "$1,000,000,000,000.00", 100000000000000},
        {"", "$0.00", 0},
        // Refused keystrokes: a third decimal, a minus below a range from 0, beyond the limit,
        // letters.
        {"2.675", "$2.67", 267},
        {"-5", "$5.00", 500},
        {"10000000000000", "$1,000,000,000,000.00", 100000000000000},
        {"12abc", "$12.00", 1200},
    };
    // Each case first types, then checks the value in cents, then leaves and checks the formatted
    // text.
    for (const auto& c : cases) {
        Type(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.value(), TMoney::FromCents(c.cents)) << c.typed;
        Leave(edit);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // At least eight of the nine cases change the value, and the last signal carries the 12.00
    // from "12abc".
    EXPECT_GE(changes.count(), 8);
    EXPECT_EQ(changes.last().at(0).value<TMoney>(), TMoney::FromCents(1200));
}

TEST(MoneyEdit, UsesTheNumberFormatOfTheUsersLocale) {
    TMoneyEdit edit;
    // With the German locale, dots group the digits and a comma marks the decimals; a negative
    // amount shows its sign before the symbol.
    edit.setLocale(QLocale(QLocale::German, QLocale::Germany));
    edit.setSymbol(QStringLiteral("€"));
    edit.show();
    edit.setValue(Money(-1234567.8));
    EXPECT_EQ(edit.text(), QStringLiteral("-€1.234.567,80"));
    Type(edit, QStringLiteral("1.234,5"));
    EXPECT_EQ(edit.value(), Money(1234.5));
    Type(edit, QStringLiteral("-0,07"));
    EXPECT_EQ(edit.value(), Money(-0.07)) << "negative amounts where the range allows them";
}

TEST(MoneyEdit, PlainNumbersKeepTheirDecimalsAndStayInRange) {
    TMoneyEdit rate;
    rate.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Six decimals are shown for a plain number, so 0.0067 is shown as "0.006700".
    rate.setDecimals(6);
    rate.setRange(0.0, TMoney::Limit);
    rate.show();
    rate.setNumber(0.0067);
    EXPECT_EQ(rate.text(), QStringLiteral("0.006700"));
    EXPECT_DOUBLE_EQ(rate.number(), 0.0067);
    Type(rate, QStringLiteral("1.0854"));
    EXPECT_DOUBLE_EQ(rate.number(), 1.0854);

    // NaN, infinity and a value below the range must each end up between 0 and the limit.
    for (const double hostile : {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), -3.0}) {
        rate.setNumber(hostile);
        EXPECT_TRUE(rate.number() >= 0.0 && rate.number() <= TMoney::Limit) << hostile;
    }
    // 1e13 is pulled back to exactly the limit.
    rate.setNumber(1e13);
    EXPECT_DOUBLE_EQ(rate.number(), TMoney::Limit);

    TMoneyEdit ratio;
    ratio.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // With the default decimals, 16.004 is shown as "16.00" with the suffix added after it.
    ratio.setSuffix(QStringLiteral("%"));
    ratio.setNumber(16.004);
    EXPECT_EQ(ratio.text(), QStringLiteral("16.00%"));
}
