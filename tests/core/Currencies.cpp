/*
 * Tests the currency and tax ratio stores reached through TFrameManager::Rates(), along with the
 * comparison, lookup and display helpers of their lists. The database tests seed three currencies
 * with SaveABC, copy the cached list with AssignList, edit the copy and save it with
 * SaveCurrencies. They then check both the rows, read back through db.Scalar, and the cached list
 * from Rates().Currencies(), sometimes after Restart reloads from the file. The remaining tests
 * run on lists alone: what counts as a change, and how tax ratios round and are matched for
 * display.
 */
#include <gtest/gtest.h>

#include "Refusals.h"
#include "TestDatabase.h"
#include "rooms/Currency.h"
#include "rooms/Tax.h"

namespace {

// Builds a currency with the given fields. The display order and the deletion flag stay at their
// defaults.
TSysCurrency Currency(const QString& id, const QString& name, const QString& symbol, double rate) {
    TSysCurrency currency;
    currency.ID = id;
    currency.Name = name;
    currency.Symbol = symbol;
    currency.ExchangeRate = rate;
    return currency;
}

// Collects the IDs in the cached order, so a single list comparison checks both which currencies
// are present and their order.
QStringList CachedIDs(TFrameManager& fm) {
    QStringList ids;
    for (const auto& currency : fm.Rates().Currencies()) {
        ids << currency->ID;
    }
    return ids;
}

// Saves A, B and C in that order, with a price of a service in B.
void SaveABC(TTestDatabase& db) {
    TSysCurrencyList list;
    list.Add(Currency(QStringLiteral("A"), QStringLiteral("Euro"), QStringLiteral("€"), 1.1));
    list.Add(Currency(QStringLiteral("B"), QStringLiteral("Pound"), QStringLiteral("£"), 1.3));
    list.Add(Currency(QStringLiteral("C"), QStringLiteral("Yen"), QStringLiteral("¥"), 0.01));
    ASSERT_TRUE(db.Manager().Rates().SaveCurrencies(list));
    // Ties a service price to currency B so that deleting B can be checked for also deleting its
    // prices.
    db.Scalar(
        QStringLiteral("Insert Into ServiceRate(ID, ServiceID, CurrencyID, Rate, IsDelete) "
                       "Values('R1', 'S1', 'B', 5, 0)"));
}

TEST(Currencies, SavingKeepsFormerOrderWithGapsAndNewOnesLast) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    SaveABC(db);
    ASSERT_EQ(CachedIDs(fm), QStringList({"A", "B", "C"}));

    TSysCurrencyList working;
    // The test works on a copy, so the cache changes only through SaveCurrencies.
    working.AssignList(fm.Rates().Currencies());
    // Index 1 is B, so the copy holds A and C, and then a new currency with an empty ID is added
    // at the end.
    working.DeleteAt(1);
    working.Add(Currency(QString(), QStringLiteral("Dollar"), QStringLiteral("US$"), 1.2345));
    ASSERT_TRUE(fm.Rates().SaveCurrencies(working));

    const auto order = [&](const QString& id) {
        return db.Scalar(QStringLiteral("Select DisplayOrder From SysCurrency Where ID = ?"), {id})
            .toInt();
    };
    // A and C keep their former orders of 0 and 2, leaving a gap where B was. The new currency
    // gets 3, after the highest order.
    EXPECT_EQ(order(QStringLiteral("A")), 0);
    EXPECT_EQ(order(QStringLiteral("C")), 2);
    const QString newId =
        db.Scalar(QStringLiteral("Select ID From SysCurrency Where Name = 'Dollar'")).toString();
    // The save assigns an ID to a currency that has none; the test expects that ID to be 38
    // characters long.
    EXPECT_EQ(newId.size(), 38) << "a currency saved without ID receives one";
    EXPECT_EQ(order(newId), 3);
    EXPECT_DOUBLE_EQ(
        db.Scalar(QStringLiteral("Select ExchangeRate From SysCurrency Where ID = ?"), {newId})
            .toDouble(),
        1.2345);
    // Deletion is soft: B's row stays in the table with IsDelete set to 1.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From SysCurrency Where ID = 'B'")).toInt(),
              1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From ServiceRate Where ID = 'R1'")).toInt(),
              1)
        << "the prices in a deleted currency go with it";

    EXPECT_EQ(CachedIDs(fm), QStringList({"A", "C", newId}));
    // Restart reloads the list from the file, so this checks that the order comes from the stored
    // DisplayOrder and not from the list in memory.
    db.Restart();
    EXPECT_EQ(CachedIDs(db.Manager()), QStringList({"A", "C", newId}));
    EXPECT_EQ(db.Manager().Rates().Currencies().Items(2).Name, QStringLiteral("Dollar"));
}

TEST(Currencies, ARefusedSaveChangesNeitherDatabaseNorCache) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    SaveABC(db);
    // Makes the database refuse an insert into SysCurrency whose name is 'Bad'.
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("RefuseBad"),
                           QStringLiteral("Insert"), QStringLiteral("SysCurrency"),
                           QStringLiteral("new.Name = 'Bad'")));

    TSysCurrencyList working;
    working.AssignList(fm.Rates().Currencies());
    // One save makes three changes: it renames A, deletes C and inserts a currency that will be
    // refused. The refusal must undo the other two as well.
    working.Items(0).Name = QStringLiteral("Changed");
    working.DeleteAt(2);
    working.Add(Currency(QStringLiteral("D"), QStringLiteral("Bad"), QStringLiteral("?"), 2));
    EXPECT_FALSE(fm.Rates().SaveCurrencies(working));
    // The refused save is expected to raise exactly one error report.
    EXPECT_EQ(db.ErrorReports(), 1);

    // The cache keeps the old list, including A's old name, because the save failed.
    EXPECT_EQ(CachedIDs(fm), QStringList({"A", "B", "C"}));
    EXPECT_EQ(fm.Rates().Currencies().Items(0).Name, QStringLiteral("Euro"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Name From SysCurrency Where ID = 'A'")).toString(),
              QStringLiteral("Euro"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From SysCurrency Where ID = 'C'")).toInt(),
              0);
}

TEST(Currencies, ListDiffersOnlyBeyondTheStoredDecimalsOrOnMembership) {
    TSysCurrencyList base;
    base.Add(Currency(QStringLiteral("A"), QStringLiteral("Euro"), QStringLiteral("€"), 1.10));
    base.Add(Currency(QStringLiteral("B"), QStringLiteral("Pound"), QStringLiteral("£"), 1.30));

    // Each case edits a fresh copy of base and states whether Differs should see a change. Rates
    // are compared only to six decimals: 1.1000004 is 0.0000004 away from 1.10 and counts as
    // equal, while 1.1001 differs.
    const struct {
        const char* what;
        std::function<void(TSysCurrencyList&)> change;
        bool differs;
    } cases[] = {
        {"same", [](TSysCurrencyList&) {}, false},
        {"rate beyond six decimals",
         [](TSysCurrencyList& l) { l.Items(0).ExchangeRate = 1.1000004; }, false},
        {"rate in the fourth decimal",
         [](TSysCurrencyList& l) { l.Items(0).ExchangeRate = 1.1001; }, true},
        {"name", [](TSysCurrencyList& l) { l.Items(1).Name = QStringLiteral("pound"); }, true},
        {"symbol", [](TSysCurrencyList& l) { l.Items(1).Symbol = QStringLiteral("GBP"); }, true},
        {"added", [](TSysCurrencyList& l) { l.Add(TSysCurrency{}); }, true},
        {"removed", [](TSysCurrencyList& l) { l.DeleteAt(0); }, true},
        {"order",
         [](TSysCurrencyList& l) {
             // Moving the first currency to the end keeps the same members, but a change of order
             // still counts as a difference.
             TSysCurrency first = l.Items(0);
             l.DeleteAt(0);
             l.Add(first);
         },
         true},
    };
    for (const auto& c : cases) {
        TSysCurrencyList working;
        working.AssignList(base);
        c.change(working);
        EXPECT_EQ(working.Differs(base), c.differs) << c.what;
    }
}

TEST(Currencies, LocalCurrencyIsTheEmptyID) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    SaveABC(db);
    const TSysCurrencyList& cached = fm.Rates().Currencies();
    // An empty ID stands for the local currency. Its symbol comes from the CurrencyMask setting,
    // and the test expects "$" while that setting has never been saved.
    EXPECT_EQ(cached.NameByID(QString()), QStringLiteral("Local Currency"));
    EXPECT_EQ(fm.Rates().CurrencySymbol(QString()), QStringLiteral("$")) << "mask never saved";
    EXPECT_EQ(cached.NameByID(QStringLiteral("B")), QStringLiteral("Pound"));
    EXPECT_EQ(fm.Rates().CurrencySymbol(QStringLiteral("B")), QStringLiteral("£"));
    // The expected format for B is its symbol followed by ",0.00".
    EXPECT_EQ(fm.Rates().MoneyFormat(QStringLiteral("B")), QStringLiteral("£,0.00"));

    fm.Settings().SetSettingStr(QStringLiteral("Config"), QStringLiteral("CurrencyMask"),
                                QStringLiteral("K"));
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    // Once the Config section is saved, the local symbol follows the mask, and the local format is
    // the settings' own MoneyFormat.
    EXPECT_EQ(fm.Rates().CurrencySymbol(QString()), QStringLiteral("K"));
    EXPECT_EQ(fm.Rates().MoneyFormat(QString()), fm.Settings().MoneyFormat());

    // A reservation in a currency deleted since is shown in the local one.
    TSysCurrencyList working;
    working.AssignList(cached);
    working.DeleteAt(1);
    ASSERT_TRUE(fm.Rates().SaveCurrencies(working));
    // cached is a reference to the list inside Rates(), so it sees the list the save replaced. B
    // is no longer listed, so its lookups fall back to the local name and to the mask "K".
    EXPECT_EQ(cached.NameByID(QStringLiteral("B")), QStringLiteral("Local Currency"));
    EXPECT_EQ(fm.Rates().CurrencySymbol(QStringLiteral("B")), QStringLiteral("K"));
}

TEST(TaxRatios, SaveLoadAndDelete) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    // The ID is empty, so the save assigns one and writes it back into vat. The ratio 16.004 is
    // stored with two decimals and reads back as 16.0.
    TTaxRatio vat{QString(), QStringLiteral("VAT"), 16.004};
    ASSERT_TRUE(fm.Rates().SaveTaxRatio(vat));
    EXPECT_EQ(vat.ID.size(), 38);
    TTaxRatio unnamed{QString(), QString(), 0};
    // An empty name and a zero ratio are both accepted.
    ASSERT_TRUE(fm.Rates().SaveTaxRatio(unnamed));

    TTaxRatioList list;
    ASSERT_TRUE(fm.Rates().LoadTaxRatios(list));
    ASSERT_EQ(list.Count(), 2);
    const TTaxRatio* stored = list.FindByID(vat.ID);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->TaxRatio, 16.0) << "two decimals";
    ASSERT_NE(list.FindByID(unnamed.ID), nullptr);
    EXPECT_EQ(list.FindByID(unnamed.ID)->TaxName, QString()) << "an empty name is accepted";

    vat.TaxName = QStringLiteral("Sales tax");
    ASSERT_TRUE(fm.Rates().SaveTaxRatio(vat));
    // Deleting is soft, so LoadTaxRatios leaves the row out while the table still counts two rows.
    ASSERT_TRUE(fm.Rates().DeleteTaxRatio(unnamed.ID));
    // Loading into the same list is expected to give a count of 1, so the load replaces what the
    // list held instead of adding to it.
    ASSERT_TRUE(fm.Rates().LoadTaxRatios(list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).TaxName, QStringLiteral("Sales tax"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From TaxRatio")).toInt(), 2)
        << "deleting is soft";
}

TEST(TaxRatios, RatioAtAndDisplayText) {
    TTaxRatioList list;
    list.Add(TTaxRatio{QStringLiteral("1"), QStringLiteral("VAT"), 16});
    list.Add(TTaxRatio{QStringLiteral("2"), QStringLiteral("Low"), 5});
    list.Add(TTaxRatio{QStringLiteral("3"), QStringLiteral("Tourist"), 16.005});
    // RatioAt works by index. Indexes outside the list, here 3 and -1, give 0.
    EXPECT_DOUBLE_EQ(list.RatioAt(1), 5);
    EXPECT_DOUBLE_EQ(list.RatioAt(3), 0);
    EXPECT_DOUBLE_EQ(list.RatioAt(-1), 0);

    // TaxDisplayText rewrites text only when an entry's ratio is close to the one given, and it
    // prints the entry's own ratio. A gap of 0.004 or 0.007 matches and a gap of 0.012 does not:
    // 16.012 is 0.012 from 16 but 0.007 from 16.005. When no entry is close, as for 7, the text
    // stays as it was.
    const struct {
        double ratio;
        const char* expected;
    } cases[] = {{5.004, "Low(5.00%)"},
                 {16.012, "Tourist(16.01%)"},  // only the later entry is that close
                 {16.004, "Tourist(16.01%)"},  // both match: the last one wins
                 {7, "unchanged"}};
    for (const auto& c : cases) {
        QString text = QStringLiteral("unchanged");
        list.TaxDisplayText(text, c.ratio);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.ratio;
    }
    TTaxRatioList vatOnly;
    vatOnly.Add(TTaxRatio{QStringLiteral("1"), QStringLiteral("VAT"), 16});
    QString text;
    // 16.004 matches the single entry, and the text shows that entry's stored 16 as "16.00", not
    // the ratio that was looked up.
    vatOnly.TaxDisplayText(text, 16.004);
    EXPECT_EQ(text, QStringLiteral("VAT(16.00%)"));
}

}  // namespace
