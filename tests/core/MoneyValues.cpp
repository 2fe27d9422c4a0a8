/*
 * Tests that saving service prices, rate-plan prices, tax ratios and exchange rates rejects
 * negative, non-finite and too-large values. A rejected save must return false, report exactly one
 * notice and write no row. Stored values are rounded to six decimals for exchange rates and two
 * for money, and read back as exact cents. Each refusal case gets its own fresh database;
 * StoredRows counts rows across the five tables these saves touch to see whether anything was
 * written. RoundDecimals is tested directly with half-way and tiny values.
 */
#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <limits>

#include "MoneyPrinter.h"
#include "TestDatabase.h"
#include "rooms/Currency.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "rooms/Service.h"
#include "rooms/Tax.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Cents far beyond the stored range: what a sum or a program fault could hand a save.
const TMoney TooMuch = TMoney::FromCents(1'000'000'000'000'000);

// Every row of the tables a save can write.
int StoredRows(TTestDatabase& db) {
    int rows = 0;
    for (const char* table : {"Service", "ServiceRate", "RatePlan", "TaxRatio", "SysCurrency"}) {
        rows +=
            db.Scalar(QStringLiteral("Select Count(*) From ") + QString::fromLatin1(table)).toInt();
    }
    return rows;
}

bool SaveServicePrice(TFrameManager& fm, TMoney price) {
    TService service;
    service.Name = QStringLiteral("Minibar");
    service.Rate = price;
    return fm.Services().SaveService(service);
}

// Creates the "{RATE}" rate only when LoadByID does not find it, and gives up if it can neither
// load nor save it. SingleFirstRate is a valid 80, so the infant extension price alone decides
// whether the plan write is accepted.
bool WritePlanPrice(TFrameManager& fm, TMoney price) {
    // Prices are written only for a rate that is stored.
    TRoomRate rate;
    rate.ID = QStringLiteral("{RATE}");
    rate.RoomTypeID = QStringLiteral("{TYPE}");
    rate.Name = QStringLiteral("Rack");
    if (!fm.Database().LoadByID(rate, QStringLiteral("RoomRate"), rate.ID) &&
        !fm.Rates().SaveRoomRate(rate)) {
        return false;
    }
    TRatePrices prices;
    prices.SingleFirstRate = Money(80);
    prices.InfantExtensionRate = price;
    // Writes the three days from 1 to 3 May 2025, with all seven day flags set.
    return fm.Rates().WriteRatePlan(QStringLiteral("{RATE}"), QString(), QDate(2025, 5, 1),
                                    QDate(2025, 5, 3), {1, 1, 1, 1, 1, 1, 1}, prices);
}

bool SaveTaxRatio(TFrameManager& fm, double ratio) {
    TTaxRatio tax{QString(), QStringLiteral("VAT"), ratio};
    return fm.Rates().SaveTaxRatio(tax);
}

// Euro always has a valid rate, so only Yen's rate decides the result and the refusal notice names
// Yen.
bool SaveExchangeRate(TFrameManager& fm, double rate) {
    TSysCurrencyList list;
    TSysCurrency euro;
    euro.Name = QStringLiteral("Euro");
    euro.Symbol = QStringLiteral("€");
    euro.ExchangeRate = 1.0854;
    list.Add(euro);
    TSysCurrency yen;
    yen.Name = QStringLiteral("Yen");
    yen.Symbol = QStringLiteral("¥");
    yen.ExchangeRate = rate;
    list.Add(yen);
    return fm.Rates().SaveCurrencies(list);
}

}  // namespace

TEST(MoneyValues, HostileAmountsRatiosAndRatesAreRefusedWithAMessageAndNothingStored) {
    const struct {
        const char* what;
        std::function<bool(TFrameManager&)> save;
        bool stored;
        const char* message;
    } cases[] = {
        {"service price at the limit",
         [](TFrameManager& fm) { return SaveServicePrice(fm, Money(1e12)); }, true, ""},
        {"service price beyond the limit",
         [](TFrameManager& fm) { return SaveServicePrice(fm, TooMuch); }, false, "A price"},
        {"negative service price",
         [](TFrameManager& fm) { return SaveServicePrice(fm, Money(-0.01)); }, false, "A price"},
        {"rate plan price beyond the limit",
         [](TFrameManager& fm) { return WritePlanPrice(fm, TooMuch); }, false, "A price"},
        {"negative rate plan price",
         [](TFrameManager& fm) { return WritePlanPrice(fm, -Money(5)); }, false, "A price"},
        {"zero rate plan price", [](TFrameManager& fm) { return WritePlanPrice(fm, TMoney()); },
         true, ""},
        {"tax ratio NaN", [](TFrameManager& fm) { return SaveTaxRatio(fm, NaN); }, false,
         "A tax ratio"},
        {"tax ratio +inf", [](TFrameManager& fm) { return SaveTaxRatio(fm, Inf); }, false,
         "A tax ratio"},
        {"tax ratio 1e13", [](TFrameManager& fm) { return SaveTaxRatio(fm, 1e13); }, false,
         "A tax ratio"},
        {"negative tax ratio", [](TFrameManager& fm) { return SaveTaxRatio(fm, -16); }, false,
         "A tax ratio"},
        {"tax ratio 0", [](TFrameManager& fm) { return SaveTaxRatio(fm, 0); }, true, ""},
        {"exchange rate NaN", [](TFrameManager& fm) { return SaveExchangeRate(fm, NaN); }, false,
         "The exchange rate of Yen"},
        {"exchange rate -inf", [](TFrameManager& fm) { return SaveExchangeRate(fm, -Inf); }, false,
         "The exchange rate of Yen"},
        {"exchange rate 1e13", [](TFrameManager& fm) { return SaveExchangeRate(fm, 1e13); }, false,
         "The exchange rate of Yen"},
        {"exchange rate 0", [](TFrameManager& fm) { return SaveExchangeRate(fm, 0); }, false,
         "The exchange rate of Yen"},
        {"exchange rate that stores as 0",
         [](TFrameManager& fm) { return SaveExchangeRate(fm, 0.0000004); }, false,
         "The exchange rate of Yen"},
        {"negative exchange rate", [](TFrameManager& fm) { return SaveExchangeRate(fm, -1.5); },
         false, "The exchange rate of Yen"},
        {"exchange rate of a yen", [](TFrameManager& fm) { return SaveExchangeRate(fm, 0.0067); },
         true, ""},
    };
    for (const auto& c : cases) {
        TTestDatabase db;
        TFrameManager& fm = db.Manager();
        QStringList messages;
        fm.Database().SetNoticeReporter([&](const QString& text) { messages << text; });
        const int before = StoredRows(db);
        EXPECT_EQ(c.save(fm), c.stored) << c.what;
        EXPECT_EQ(StoredRows(db) > before, c.stored) << c.what;
        EXPECT_EQ(db.ErrorReports(), 0) << c.what << ": a refusal is no unexpected error";
        if (c.stored) {
            EXPECT_TRUE(messages.isEmpty()) << c.what;
        } else {
            // Exactly one notice per refusal. Only its start is compared, since the rest of the
            // text carries details.
            ASSERT_EQ(messages.size(), 1) << c.what;
            EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message)))
                << c.what << ": " << qPrintable(messages[0]);
        }
    }
}

TEST(MoneyValues, ExchangeRatesKeepSixDecimalsAndMoneyTwo) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    ASSERT_TRUE(SaveExchangeRate(fm, 0.0067));
    // 2.675 is stored as 2.68 because rounding follows the decimal as written, not its slightly
    // lower binary value.
    ASSERT_TRUE(SaveServicePrice(fm, Money(2.675)));
    const auto stored = [&](const char* sql) {
        return db.Scalar(QString::fromLatin1(sql)).toDouble();
    };
    EXPECT_DOUBLE_EQ(stored("Select ExchangeRate From SysCurrency Where Name = 'Yen'"), 0.0067);
    EXPECT_DOUBLE_EQ(stored("Select ExchangeRate From SysCurrency Where Name = 'Euro'"), 1.0854);
    EXPECT_DOUBLE_EQ(stored("Select Rate From Service"), 2.68);

    // Restart loads the currency cache again from the database, so the cached rate shows what was
    // actually stored.
    db.Restart();
    const TSysCurrencyList& cached = db.Manager().Rates().Currencies();
    ASSERT_EQ(cached.Count(), 2);
    EXPECT_DOUBLE_EQ(cached.Items(1).ExchangeRate, 0.0067);
    // Read back: the stored REAL becomes exact cents again.
    TServiceList services;
    ASSERT_TRUE(db.Manager().Services().SearchServices(services, QString()));
    ASSERT_EQ(services.Count(), 1);
    EXPECT_EQ(services.Items(0).Rate, TMoney::FromCents(268));
    // 10000 cents times 0.0067 is 67 cents, or 0.67.
    EXPECT_EQ(TMoney::FromCents(10000).Multiply(cached.Items(1).ExchangeRate), Money(0.67));
}

// Halves round away from zero: 1.2345675 gives 1.234568, -0.0000005 gives -0.000001, while
// 1.23456749 drops to 1.234567.
TEST(MoneyValues, RoundDecimalsKeepsTheReadDecimal) {
    const struct {
        double in;
        int decimals;
        double out;
    } cases[] = {{0.0067, 6, 0.0067},        {1.0854, 6, 1.0854},
                 {1.23456749, 6, 1.234567},  {1.2345675, 6, 1.234568},
                 {-0.0000005, 6, -0.000001}, {0.0000004, 6, 0.0},
                 {16.004, 2, 16.0},          {2.675, 2, 2.68}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundDecimals(c.in, c.decimals), c.out) << c.in;
    }
    // -0.0000004 rounds to zero, and the result must be +0 so it does not print as "-0".
    EXPECT_FALSE(std::signbit(RoundDecimals(-0.0000004, 6))) << "no negative zero";
}
