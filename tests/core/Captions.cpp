/*
 * Tests how the settings store loads captions. It checks the language chosen in the settings and
 * kept across restarts, exact case-sensitive keys taken only from that language, a record of every
 * key asked for and not found, and a fall back to the callers' defaults when the caption query
 * fails.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "TestDatabase.h"
#include "settings/Lookup.h"

namespace {

// The saved index alone changes nothing shown; the reload reads the captions of the new language.
void SwitchLanguage(TFrameManager& fm, int langIndex) {
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), langIndex);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().ReloadCaptions();
}

// Inserts straight into SysCaption, outside the store, so the rows count only after the next
// reload.
void AddCaption(TTestDatabase& db, int langIndex, const QString& section, const QString& name,
                const QString& value) {
    QSqlQuery query(db.DataModule().Database());
    query.prepare(
        QStringLiteral("Insert Into SysCaption(LangIndex, SectionName, CaptionName, "
                       "\"Value\") Values(?, ?, ?, ?)"));
    query.addBindValue(langIndex);
    query.addBindValue(section);
    query.addBindValue(name);
    query.addBindValue(value);
    ASSERT_TRUE(query.exec());
}

TEST(Captions, TheChosenLanguageIsLoadedAndKeptAcrossRestarts) {
    TTestDatabase db;
    const QString lookup = QStringLiteral("Lookup");
    // A fresh database starts in language 1, whose captions match the English defaults.
    EXPECT_EQ(db.Manager().Settings().LangIndex(), 1);
    EXPECT_EQ(db.Manager().Settings().GetCaption(lookup, QStringLiteral("Country"),
                                                 QStringLiteral("Country")),
              QStringLiteral("Country"));
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(ltCountry).Title, QStringLiteral("Country"));

    // Language 2 has seeded Spanish captions, which reach the lookup type titles and column
    // captions too.
    SwitchLanguage(db.Manager(), 2);
    EXPECT_EQ(db.Manager().Settings().GetCaption(lookup, QStringLiteral("Country"),
                                                 QStringLiteral("Country")),
              QStringLiteral("País"));
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(ltCountry).Title, QStringLiteral("País"));
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(ltCountry).ColumnCaption,
              QStringLiteral("País"));
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(ltPayType).Title,
              QStringLiteral("Forma de pago"));

    // The language index is read back from the database after a restart.
    db.Restart();
    EXPECT_EQ(db.Manager().Settings().LangIndex(), 2);
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(ltCountry).Title, QStringLiteral("País"));
    SwitchLanguage(db.Manager(), 1);
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(ltCountry).Title, QStringLiteral("Country"));
}

TEST(Captions, LookupIsExactAndMissesAreRecorded) {
    TTestDatabase db;
    AddCaption(db, 2, QStringLiteral("TestForm"), QStringLiteral("lblBlank"), QStringLiteral(""));
    AddCaption(db, 2, QStringLiteral("TestForm"), QStringLiteral("btnOK"),
               QStringLiteral("&Aceptar"));
    AddCaption(db, 1, QStringLiteral("TestForm"), QStringLiteral("btnCancel"),
               QStringLiteral("Nope"));
    SwitchLanguage(db.Manager(), 2);
    TFrameManager& fm = db.Manager();
    // Misses recorded during the switch are dropped, so the set below holds only those of these
    // cases.
    fm.Settings().ClearMissingCaptionKeys();

    const struct {
        const char* section;
        const char* name;
        const char* shown;
    } cases[] = {
        {"TestForm", "btnOK", "&Aceptar"},
        {"TestForm", "lblBlank", ""},      // a stored empty text blanks the caption
        {"testform", "btnOK", "default"},  // keys compare with their letter case
        {"TestForm", "BTNOK", "default"},
        {"TestForm", "btnCancel", "default"},  // another language's row is not loaded
        {"TestForm", "lblMissing", "default"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fm.Settings().GetCaption(QString::fromLatin1(c.section),
                                           QString::fromLatin1(c.name), QStringLiteral("default")),
                  QString::fromUtf8(c.shown))
            << c.section << "_" << c.name;
    }
    // Misses are kept as section_name, spelt as asked. lblBlank has a row, even an empty one, so
    // it is not a miss.
    const QSet<QString> expectedMisses = {
        QStringLiteral("testform_btnOK"), QStringLiteral("TestForm_BTNOK"),
        QStringLiteral("TestForm_btnCancel"), QStringLiteral("TestForm_lblMissing")};
    EXPECT_EQ(fm.Settings().MissingCaptionKeys(), expectedMisses);
}

TEST(Captions, AFailingCaptionQueryLeavesEveryDefault) {
    TTestDatabase db;
    SwitchLanguage(db.Manager(), 2);
    {
        QSqlQuery query(db.DataModule().Database());
        // With the table renamed, the caption query fails.
        ASSERT_TRUE(query.exec(QStringLiteral("Alter Table SysCaption Rename To OldCaption")));
    }
    const int reports = db.ErrorReports();
    db.Manager().Settings().ReloadCaptions();
    // The failure is reported exactly once, and the captions fall back to the English defaults.
    EXPECT_EQ(db.ErrorReports(), reports + 1);
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(ltCountry).Title, QStringLiteral("Country"));
}

}  // namespace
