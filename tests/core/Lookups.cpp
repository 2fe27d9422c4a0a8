/*
 * Tests the settings service's lookup entries against a fresh database in each test. LoadLookups
 * fills a TLookupList with one type's entries sorted by name, and LookupNameExists checks names
 * within a type while ignoring case and the entry itself. DeleteLookup marks a row deleted rather
 * than removing it, and a stale SaveLookup on a deleted entry is refused and reported through the
 * database's stale-refusal record. SaveLookup writes the new ID back into the object it was given,
 * which later steps rely on.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "settings/Lookup.h"

namespace {

// Leaves ID empty, so SaveLookup treats the entry as new and fills in its ID.
TLookup NewLookup(int type, const QString& name, const QString& code = QString()) {
    TLookup lookup;
    lookup.LookupTypeID = type;
    lookup.LookupName = name;
    lookup.LookupCode = code;
    return lookup;
}

QStringList Names(const TLookupList& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        names << list.Items(i).LookupName;
    }
    return names;
}

TEST(Lookups, LoadsOneTypeSortedAndTypeZeroLoadsNothing) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TLookupList list;
    ASSERT_TRUE(fm.Settings().LoadLookups(list, ltBedType));
    // The seeded bed types come back sorted by name, and every item carries the requested type.
    EXPECT_EQ(Names(list), QStringList({"Double", "King", "Queen", "Single", "Twin"}));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.Items(i).LookupTypeID, ltBedType);
    }
    // A braced GUID string is 38 characters long: 36 plus the two braces.
    EXPECT_EQ(list.IDByName(QStringLiteral("King")).size(), 38);
    EXPECT_EQ(list.NameByID(list.IDByName(QStringLiteral("King"))), QStringLiteral("King"));
    // An unknown ID gives an empty name rather than failing.
    EXPECT_EQ(list.NameByID(QStringLiteral("{none}")), QString());

    // Reloading into the same list with ltNone leaves it empty, so loading replaces earlier
    // contents instead of adding to them.
    ASSERT_TRUE(fm.Settings().LoadLookups(list, ltNone));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(Lookups, NamesAreUniquePerTypeWithoutRegardToCase) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TLookup platinum =
        NewLookup(ltCreditCardType, QStringLiteral("Platinum"), QStringLiteral("PT"));
    ASSERT_TRUE(fm.Settings().SaveLookup(platinum));
    const struct {
        const char* id;
        int type;
        const char* name;
        bool exists;
    } cases[] = {
        {"", ltCreditCardType, "Platinum", true}, {"", ltCreditCardType, "PLATINUM", true},
        {"", ltPayType, "Platinum", false},       {"", ltCreditCardType, "Platinum Plus", false},
        {"", ltCreditCardType, "Platin%", false}, {"{OTHER}", ltCreditCardType, "platinum", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fm.Settings().LookupNameExists(QString::fromLatin1(c.id), c.type,
                                                 QString::fromLatin1(c.name)),
                  c.exists)
            << c.name << " in " << c.type;
    }
    // Passing the entry's own ID excludes its row, so renaming an entry to its current name is not
    // a collision.
    EXPECT_FALSE(
        fm.Settings().LookupNameExists(platinum.ID, ltCreditCardType, QStringLiteral("Platinum")))
        << "an entry does not collide with itself";
    TLookup payPlatinum = NewLookup(ltPayType, QStringLiteral("Platinum"));
    // The same name is allowed under a different type.
    EXPECT_TRUE(fm.Settings().SaveLookup(payPlatinum));
}

TEST(Lookups, DeleteHidesAndAnOpenCopyNeverBringsTheEntryBack) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TLookup spa = NewLookup(ltServiceType, QStringLiteral("Sauna"), QStringLiteral("SAU"));
    ASSERT_TRUE(fm.Settings().SaveLookup(spa));
    const QString id = spa.ID;
    ASSERT_EQ(id.size(), 38);

    // A deleted entry is left out of loads and frees its name, yet its row stays in the table with
    // IsDelete set.
    ASSERT_TRUE(fm.Settings().DeleteLookup(id));
    TLookupList list;
    fm.Settings().LoadLookups(list, ltServiceType);
    EXPECT_EQ(list.IndexOfID(id), -1);
    EXPECT_FALSE(fm.Settings().LookupNameExists(QString(), ltServiceType, QStringLiteral("Sauna")))
        << "a deleted name may be used again";
    EXPECT_EQ(db.Scalar(QStringLiteral("Select LookupName From Lookup Where ID = ?"), {id}),
              QStringLiteral("Sauna"))
        << "soft delete keeps the row";

    // A dialog opened before the delete saves its copy: refused, the entry stays deleted.
    spa.LookupName = QStringLiteral("Sauna & Steam");
    EXPECT_FALSE(fm.Settings().SaveLookup(spa));
    const std::optional<TStoredChange> stale = fm.Database().TakeStaleRefusal();
    ASSERT_TRUE(stale.has_value());
    EXPECT_TRUE(stale->Deleted);
    // Concatenates the name and the IsDelete flag, so "Sauna1" shows both the old name and the
    // delete mark are unchanged.
    EXPECT_EQ(
        db.Scalar(QStringLiteral("Select LookupName || IsDelete From Lookup Where ID = ?"), {id}),
        QStringLiteral("Sauna1"));
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(Lookups, TextIsStoredIntact) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    // The text mixes quotes, a percent sign, an underscore, a newline and a non-ASCII letter to
    // check they round-trip unaltered.
    TLookup entry = NewLookup(ltSource, QStringLiteral("O'Hara's 50% deal"), QStringLiteral("a_b"));
    entry.Description = QStringLiteral("line 1\nline \"2\"; ñ");
    ASSERT_TRUE(fm.Settings().SaveLookup(entry));
    TLookupList list;
    fm.Settings().LoadLookups(list, ltSource);
    const int index = list.IndexOfID(entry.ID);
    ASSERT_NE(index, -1);
    EXPECT_EQ(list.Items(index).LookupName, entry.LookupName);
    EXPECT_EQ(list.Items(index).LookupCode, entry.LookupCode);
    EXPECT_EQ(list.Items(index).Description, entry.Description);
    // The case-insensitive name check still works with an apostrophe and a percent sign in the
    // name.
    EXPECT_TRUE(
        fm.Settings().LookupNameExists(QString(), ltSource, QStringLiteral("o'hara's 50% DEAL")));
}

}  // namespace
