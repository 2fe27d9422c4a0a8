/*
 * Tests the settings store behind fm.Settings(). Values set with SetSettingStr or SetSettingInt
 * stay in the manager's cache until SaveSettingSection writes one section to SysConfig, and only
 * saved values survive db.Restart, which opens a fresh manager on the same data. Getters return
 * the given default when a key is absent. The currency symbol, money format and housekeeping flag
 * follow the saved Config section. The file also covers the per-name bill number counters in
 * BillNo, and uses refusals to show that a failing write leaves stored rows unchanged and reports
 * one error.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "Refusals.h"
#include "TestDatabase.h"

namespace {

// Section names are matched exactly, so "config" counts as a different section.
const QString Config = QStringLiteral("Config");
const QString Company = QStringLiteral("Company");

// Counts the stored rows of one section. "Section" is quoted in the SQL.
int SysConfigRows(TTestDatabase& db, const QString& section) {
    return db
        .Scalar(QStringLiteral("Select Count(*) From SysConfig Where \"Section\" = ?"), {section})
        .toInt();
}

// GetSettingInt returns the default only when the key is missing. A stored value that is not a
// whole number reads as 0: "abc", "" and "2.5" all give 0, while the string itself stays "2.5".
TEST(Settings, IntegerSettingsAndDefaults) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    EXPECT_EQ(fm.Settings().GetSettingInt(Config, QStringLiteral("Printer"), 7), 7)
        << "missing: default";
    EXPECT_EQ(fm.Settings().GetSettingStr(Config, QStringLiteral("Printer"), QStringLiteral("d")),
              QStringLiteral("d"));
    const struct {
        const char* stored;
        int read;
    } cases[] = {{"1", 1}, {"-3", -3}, {"abc", 0}, {"", 0}, {"2.5", 0}};
    for (const auto& c : cases) {
        fm.Settings().SetSettingStr(Config, QStringLiteral("Printer"),
                                    QString::fromLatin1(c.stored));
        EXPECT_EQ(fm.Settings().GetSettingInt(Config, QStringLiteral("Printer"), 7), c.read)
            << c.stored;
    }
    EXPECT_EQ(fm.Settings().GetSettingStr(Config, QStringLiteral("Printer"), QStringLiteral("d")),
              QStringLiteral("2.5"));
    EXPECT_EQ(fm.Settings().GetSettingInt(QStringLiteral("config"), QStringLiteral("Printer"), 7),
              7)
        << "section and key compare exactly";
}

// Each key is one row in its section: the first save inserts it and later saves update that same
// row.
TEST(Settings, SavingASectionInsertsOnceThenUpdates) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    fm.Settings().SetSettingStr(Company, QStringLiteral("TaxNum"), QStringLiteral("B-123"));
    fm.Settings().SetSettingStr(Config, QStringLiteral("Printer"), QStringLiteral("1"));
    ASSERT_TRUE(fm.Settings().SaveSettingSection(Company));
    EXPECT_EQ(SysConfigRows(db, Company), 1);
    // Printer was set in Config, but only Company was saved.
    EXPECT_EQ(SysConfigRows(db, Config), 0) << "only the saved section is written";

    fm.Settings().SetSettingStr(Company, QStringLiteral("TaxNum"), QStringLiteral("B-456"));
    ASSERT_TRUE(fm.Settings().SaveSettingSection(Company));
    EXPECT_EQ(SysConfigRows(db, Company), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select \"Value\" From SysConfig Where Ident = 'TaxNum'"))
                  .toString(),
              QStringLiteral("B-456"));

    // Restart drops the cache, so the unsaved Printer value falls back to the default while the
    // saved TaxNum remains.
    db.Restart();
    EXPECT_EQ(db.Manager().Settings().GetSettingStr(Company, QStringLiteral("TaxNum"), QString()),
              QStringLiteral("B-456"));
    EXPECT_EQ(db.Manager().Settings().GetSettingStr(Config, QStringLiteral("Printer"),
                                                    QStringLiteral("-")),
              QStringLiteral("-"));
}

// A section save is all or nothing. Refusing the insert of City fails the save, so the Phone
// update and the Address insert made in the same save are undone too. That leaves the single
// earlier row, still holding "old".
TEST(Settings, AFailingSaveWritesNothingOfTheSection) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    fm.Settings().SetSettingStr(Company, QStringLiteral("Phone"), QStringLiteral("old"));
    ASSERT_TRUE(fm.Settings().SaveSettingSection(Company));
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("RefuseCity"),
                           QStringLiteral("Insert"), QStringLiteral("SysConfig"),
                           QStringLiteral("new.Ident = 'City'")));
    fm.Settings().SetSettingStr(Company, QStringLiteral("Phone"), QStringLiteral("new"));
    fm.Settings().SetSettingStr(Company, QStringLiteral("Address"), QStringLiteral("1 Main St"));
    fm.Settings().SetSettingStr(Company, QStringLiteral("City"), QStringLiteral("Springfield"));
    // Baseline taken so that only errors from the failing save are counted.
    const int reports = db.ErrorReports();
    EXPECT_FALSE(fm.Settings().SaveSettingSection(Company));
    EXPECT_EQ(db.ErrorReports(), reports + 1);
    EXPECT_EQ(SysConfigRows(db, Company), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select \"Value\" From SysConfig Where Ident = 'Phone'"))
                  .toString(),
              QStringLiteral("old"));
}

// GetHotelName reads the Name key of the Company section. When nothing is stored, or the stored
// name is empty, it falls back to a built-in name.
TEST(Settings, HotelNameFallsBackWhenEmpty) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    EXPECT_EQ(fm.Settings().GetHotelName(), QStringLiteral("Velmora Software Ltd"));
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"", "Velmora Software Ltd"}, {"Hotel Miramar", "Hotel Miramar"}};
    for (const auto& c : cases) {
        fm.Settings().SetSettingStr(Company, QStringLiteral("Name"), QString::fromUtf8(c.stored));
        ASSERT_TRUE(fm.Settings().SaveSettingSection(Company));
        EXPECT_EQ(fm.Settings().GetHotelName(), QString::fromUtf8(c.shown)) << c.stored;
    }
}

// Before any save the symbol is "$", the format is the symbol followed by ",0.00", and
// housekeeping is off. An empty CurrencyMask gives ",0.00". RoomStatus 1 turns on
// Hotel().Housekeeping, but only once the section is saved.
TEST(Settings, DisplaySettingsFollowTheSavedConfigSection) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    EXPECT_EQ(fm.Settings().CurrencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(fm.Settings().MoneyFormat(), QStringLiteral("$,0.00"));
    EXPECT_FALSE(fm.Settings().Hotel().Housekeeping);

    fm.Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QString());
    fm.Settings().SetSettingInt(Config, QStringLiteral("RoomStatus"), 1);
    EXPECT_FALSE(fm.Settings().Hotel().Housekeeping) << "unsaved changes are not shown yet";
    ASSERT_TRUE(fm.Settings().SaveSettingSection(Config));
    EXPECT_EQ(fm.Settings().CurrencySymbol(), QString());
    EXPECT_EQ(fm.Settings().MoneyFormat(), QStringLiteral(",0.00"));
    EXPECT_TRUE(fm.Settings().Hotel().Housekeeping);
    // With no symbol, 1234.5 gets a thousands separator and two decimals.
    EXPECT_EQ(fm.Settings().FormatMoney(1234.5), QStringLiteral("1,234.50"));

    fm.Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QStringLiteral("€"));
    ASSERT_TRUE(fm.Settings().SaveSettingSection(Config));
    // -0.004 rounds to zero and is shown without a minus sign.
    EXPECT_EQ(fm.Settings().FormatMoney(-0.004), QStringLiteral("€0.00"));
    // Set but never saved before Restart, so this value is lost.
    fm.Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QStringLiteral("£"));
    db.Restart();
    EXPECT_EQ(db.Manager().Settings().CurrencySymbol(), QStringLiteral("€"))
        << "the last saved value";
    EXPECT_TRUE(db.Manager().Settings().Hotel().Housekeeping);
}

// NextBillNo raises the stored counter for the given name and returns the new value, creating the
// row at 1 on first use. Each name has its own row, and the counters persist across restarts.
TEST(BillNo, CountersStartAtOneAndNeverRepeat) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    EXPECT_EQ(fm.Settings().NextBillNo(QStringLiteral("Reservation")), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select BillSN From BillNo Where BillName = 'Reservation'"))
                  .toInt(),
              1);
    EXPECT_EQ(fm.Settings().NextBillNo(QStringLiteral("Reservation")), 2);
    EXPECT_EQ(fm.Settings().NextBillNo(QStringLiteral("Invoice")), 1) << "counters are independent";
    db.Restart();
    EXPECT_EQ(db.Manager().Settings().NextBillNo(QStringLiteral("Reservation")), 3);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From BillNo")).toInt(), 2);
}

// The refusal blocks the update that would write 2. NextBillNo then returns 0, reports one error
// and leaves the stored counter at 1.
TEST(BillNo, AFailureGivesZeroAndConsumesNoNumber) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    ASSERT_EQ(fm.Settings().NextBillNo(QStringLiteral("Reservation")), 1);
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("RefuseRead"),
                           QStringLiteral("Update"), QStringLiteral("BillNo"),
                           QStringLiteral("new.BillSN = 2")));
    const int reports = db.ErrorReports();
    EXPECT_EQ(fm.Settings().NextBillNo(QStringLiteral("Reservation")), 0);
    EXPECT_EQ(db.ErrorReports(), reports + 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select BillSN From BillNo")).toInt(), 1);
}

}  // namespace
