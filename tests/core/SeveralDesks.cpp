/*
 * Runs two front desks on one database: the fixture's own manager, and a second TMainDataModule
 * with its own TFrameManager opened through ConnectDatabase. Tests write through one desk and
 * check what the other sees. Cached settings, currencies, captions, staff and departments change
 * only on RefreshOptions or RefreshStaff. A settings save writes only the values the desk changed
 * since it last read them. The language a desk picked is kept in that desk's own config file,
 * chosen with Config::SetRunDBFolder. The last test watches the other desk's commits arrive as
 * RemoteChanged signals.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

#include "TestDatabase.h"
#include "common/Config.h"
#include "data/Database.h"
#include "guests/Guest.h"
#include "stores/Seed.h"

namespace {

const QString Config = QStringLiteral("Config");

// A second front desk working on the same database as the test's own.
class SeveralDesksTest : public ::testing::Test {
protected:
    // The module must be connected before a manager is built on it, and LoadCaches must run before
    // the desk's caches are used. A failed connect stops the test and prints the module's last
    // error.
    void SetUp() override {
        m_otherModule = std::make_unique<TMainDataModule>(Seed::SeedNewDatabase);
        // Through the start path, as another desk of the same installation.
        ASSERT_EQ(m_otherModule->ConnectDatabase(), TMainDataModule::OpenResult::Opened)
            << qPrintable(m_otherModule->LastError());
        m_other = std::make_unique<TFrameManager>(*m_otherModule);
        m_other->LoadCaches();
    }

    // The manager is released before the module it was built on. The test desk must have reported
    // no errors.
    void TearDown() override {
        m_other.reset();
        m_otherModule.reset();
        EXPECT_EQ(m_db.ErrorReports(), 0);
    }

    // A caption only the Spanish rows have, to tell which language a desk reads.
    void AddSpanishHello() {
        // Inserts a caption with raw SQL for language index 2 only.
        QSqlQuery query(m_db.DataModule().Database());
        ASSERT_TRUE(query.exec(
            QStringLiteral("Insert Into SysCaption(LangIndex, SectionName, CaptionName, \"Value\") "
                           "Values(2, 'Desk', 'Hello', 'Hola')")));
    }

    // Reads the stored Config value straight from SysConfig, bypassing both desks' caches.
    QString Stored(const QString& ident) {
        return m_db
            .Scalar(QStringLiteral(
                        "Select \"Value\" From SysConfig Where \"Section\" = ? And Ident = ?"),
                    {Config, ident})
            .toString();
    }

    TTestDatabase m_db;
    std::unique_ptr<TMainDataModule> m_otherModule;
    std::unique_ptr<TFrameManager> m_other;
};

// This desk's later save of Printer must not overwrite the other desk's RoomStatus and
// CurrencyMask, even though this desk's cache still holds the older values, because only keys
// changed since reading are written.
TEST_F(SeveralDesksTest, ASettingsSaveKeepsWhatAnotherDeskSavedMeanwhile) {
    TFrameManager& mine = m_db.Manager();
    // Both desks read the section before either saves.
    mine.Settings().SetSettingInt(Config, QStringLiteral("Printer"), 0);
    ASSERT_TRUE(mine.Settings().SaveSettingSection(Config));
    // The other desk reads the section after this save, so both desks start from the same values.
    m_other->RefreshOptions();

    m_other->Settings().SetSettingInt(Config, QStringLiteral("RoomStatus"), 1);
    m_other->Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QStringLiteral("€"));
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(Config));

    mine.Settings().SetSettingInt(Config, QStringLiteral("Printer"), 1);
    ASSERT_TRUE(mine.Settings().SaveSettingSection(Config));
    EXPECT_EQ(Stored(QStringLiteral("Printer")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("RoomStatus")), QStringLiteral("1"))
        << "a stale cached value was written over the other desk's";
    EXPECT_EQ(Stored(QStringLiteral("CurrencyMask")), QStringLiteral("€"));

    // Setting a value back to what was read writes nothing either.
    mine.RefreshOptions();
    m_other->Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QStringLiteral("£"));
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(Config));
    // Changing the value to "x" and back to "€" ends equal to what was read, so the key is not
    // written and the other desk's "£" stays.
    mine.Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QStringLiteral("x"));
    mine.Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QStringLiteral("€"));
    ASSERT_TRUE(mine.Settings().SaveSettingSection(Config));
    EXPECT_EQ(Stored(QStringLiteral("CurrencyMask")), QStringLiteral("£"));
}

// RefreshOptions reloads currencies, settings and captions from the database. It returns true only
// when the language changed, and only then are the new language's captions read.
TEST_F(SeveralDesksTest, RefreshReadsTheOtherDesksSettingsCurrenciesAndCaptions) {
    TFrameManager& mine = m_db.Manager();
    AddSpanishHello();
    TSysCurrencyList currencies;
    currencies.Add(TSysCurrency{QString(), QStringLiteral("Euro"), QStringLiteral("EUR"), 1.1});
    ASSERT_TRUE(m_other->Rates().SaveCurrencies(currencies));
    m_other->Settings().SetSettingInt(Config, QStringLiteral("RoomStatus"), 1);
    m_other->Settings().SetSettingStr(Config, QStringLiteral("CurrencyMask"), QStringLiteral("€"));
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(Config));

    EXPECT_EQ(mine.Rates().Currencies().Count(), 0) << "cached until refreshed";
    EXPECT_FALSE(mine.Settings().Hotel().Housekeeping);
    EXPECT_FALSE(mine.RefreshOptions()) << "the language did not change";
    ASSERT_EQ(mine.Rates().Currencies().Count(), 1);
    EXPECT_EQ(mine.Rates().Currencies().Items(0).Name, QStringLiteral("Euro"));
    EXPECT_TRUE(mine.Settings().Hotel().Housekeeping);
    EXPECT_EQ(mine.Settings().CurrencySymbol(), QStringLiteral("€"));
    // The language is still the first one, so the caption added for index 2 is not found and the
    // default "-" is returned.
    EXPECT_EQ(mine.Settings().GetCaption(QStringLiteral("Desk"), QStringLiteral("Hello"),
                                         QStringLiteral("-")),
              QStringLiteral("-"));

    m_other->Settings().SetSettingInt(Config, QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(Config));
    EXPECT_TRUE(mine.RefreshOptions());
    EXPECT_EQ(mine.Settings().GetCaption(QStringLiteral("Desk"), QStringLiteral("Hello"),
                                         QStringLiteral("-")),
              QStringLiteral("Hola"));
}

// Each desk keeps the language it chose in its own "Config.ini"; a desk that chose none follows the
// hotel's stored language, as every desk did before the choice was the desk's.
TEST_F(SeveralDesksTest, EachDeskKeepsTheLanguageItChose) {
    TFrameManager& mine = m_db.Manager();
    AddSpanishHello();
    QTemporaryDir otherFolder;
    ASSERT_TRUE(otherFolder.isValid());
    // The other desk runs with its own "Config.ini".
    const auto atOtherDesk = [&](const std::function<void()>& step) {
        // Points config at the other desk's folder for one step and then back to the default. An
        // ASSERT failing inside the step returns only from the lambda, so the folder is still
        // reset.
        Config::SetRunDBFolder(otherFolder.path());
        step();
        Config::SetRunDBFolder(QString());
    };
    // Returns the default "Hello" unless captions for language 2 are loaded.
    const auto hello = [](TFrameManager& desk) {
        return desk.Settings().GetCaption(QStringLiteral("Desk"), QStringLiteral("Hello"),
                                          QStringLiteral("Hello"));
    };

    m_other->Settings().SetSettingInt(Config, QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(Config));
    // This desk has no choice of its own yet, so it takes the stored language 2 and reports a
    // change.
    EXPECT_TRUE(mine.RefreshOptions()) << "no choice yet: the hotel's language";
    EXPECT_EQ(mine.Settings().LangIndex(), 2);
    EXPECT_EQ(hello(mine), QStringLiteral("Hola"));

    // SetLangIndex records the choice for this desk only. Its captions switch once ReloadCaptions
    // runs.
    ASSERT_TRUE(mine.Settings().SetLangIndex(1));
    mine.Settings().ReloadCaptions();
    EXPECT_EQ(hello(mine), QStringLiteral("Hello"));
    EXPECT_EQ(Stored(QStringLiteral("LangIndex")), QStringLiteral("2"))
        << "a desk's choice is not the hotel's";
    atOtherDesk([&] {
        // This desk saved 2 itself, so refreshing finds no change. SetLangIndex(2) then makes 2
        // its own choice in its folder.
        EXPECT_FALSE(m_other->RefreshOptions());
        EXPECT_EQ(m_other->Settings().LangIndex(), 2);
        EXPECT_EQ(hello(*m_other), QStringLiteral("Hola"));
        ASSERT_TRUE(m_other->Settings().SetLangIndex(2));
    });

    // The hotel's language changes; both desks keep what they chose.
    m_other->Settings().SetSettingInt(Config, QStringLiteral("LangIndex"), 1);
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(Config));
    // This desk already chose 1, so the hotel's change to 1 does not count as a language change.
    EXPECT_FALSE(mine.RefreshOptions());
    EXPECT_EQ(mine.Settings().LangIndex(), 1);
    atOtherDesk([&] {
        EXPECT_FALSE(m_other->RefreshOptions());
        EXPECT_EQ(m_other->Settings().LangIndex(), 2);
        EXPECT_EQ(hello(*m_other), QStringLiteral("Hola"));
    });
    // Reads the default folder's config, which holds this desk's choice of 1.
    EXPECT_EQ(Config::ReadConfigInt(Config, QStringLiteral("LangIndex"), 0), 1);
}

// Departments and staff saved by the other desk appear here only after RefreshStaff, which reloads
// both lists.
TEST_F(SeveralDesksTest, RefreshReadsTheOtherDesksStaffAndDepartments) {
    TFrameManager& mine = m_db.Manager();
    const int staff = mine.Security().Staff().Count();
    const int departments = mine.Security().Departments().Count();
    TDepartment kitchen{QString(), QStringLiteral("Kitchen")};
    ASSERT_TRUE(m_other->Security().SaveDepartment(kitchen));
    TStaff cook;
    cook.Name = QStringLiteral("Marta");
    cook.DepartmentID = kitchen.ID;
    ASSERT_TRUE(m_other->Security().SaveStaff(cook));

    EXPECT_EQ(mine.Security().Departments().Count(), departments);
    mine.Security().RefreshStaff();
    EXPECT_EQ(mine.Security().Departments().Count(), departments + 1);
    EXPECT_EQ(mine.Security().Staff().Count(), staff + 1);
    // The department ID that the other desk's save filled in is found in this desk's reloaded
    // staff.
    EXPECT_EQ(mine.Security().CountStaffInDepartment(kitchen.ID), 1);
}

// Once a desk watches, what another desk commits reaches it without a refresh: on the server with
// the record, on the file as "something changed". Neither a rolled-back write nor the desk's own
// is told.
TEST_F(SeveralDesksTest, AnotherDesksCommitsReachThisDeskAsTheyHappen) {
    TDatabase& mine = m_db.Manager().Database();
    mine.WatchOtherDesks();
    QSignalSpy spy(&mine.Notifier(), &TChangeNotifier::RemoteChanged);
    // Converts each recorded signal's first argument into a TRemoteChange.
    const auto received = [&spy] {
        std::vector<TRemoteChange> changes;
        for (const QList<QVariant>& arguments : spy) {
            changes.push_back(arguments.first().value<TRemoteChange>());
        }
        return changes;
    };
    const auto saveGuest = [](TFrameManager& desk, const char* name) {
        TGuest guest;
        guest.Name = QString::fromLatin1(name);
        EXPECT_TRUE(desk.Guests().SaveGuest(guest));
        return guest.ID;
    };

    // The transaction body returns false, so the guest save inside it is rolled back and must
    // never be announced.
    EXPECT_FALSE(m_other->Database().Transaction([&] {
        saveGuest(*m_other, "Ghost");
        return false;
    }));
    // This desk's own save must not be announced to itself.
    saveGuest(m_db.Manager(), "Own");
    const QString ana = saveGuest(*m_other, "Ana");
    // Waits up to ten seconds for the first signal, then checks every change received so far.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spy.isEmpty(); }, 10000));
    for (const TRemoteChange& change : received()) {
        // With the test server each change names the record; on a file database it carries no
        // kind.
        if (TTestServer::Enabled()) {
            EXPECT_EQ(change.Kind, TRecordKind::Guest);
            EXPECT_EQ(change.Type, TChangeType::Added);
            EXPECT_EQ(change.ID, ana) << "only the committed save of the other desk is told";
        } else {
            EXPECT_FALSE(change.Kind.has_value());
        }
    }

    // An announcement that a statement of this desk read off the connection, before the event
    // loop looked at it, still arrives.
    spy.clear();
    const QString bruno = saveGuest(*m_other, "Bruno");
    // Gives the announcement time to reach this desk's connection before the search statement runs
    // on it.
    QThread::msleep(300);
    TGuestList guests;
    // With a value, which the server is sent apart from the statement, past the driver.
    ASSERT_TRUE(m_db.Manager().Guests().SearchGuests(guests, QStringLiteral("Bruno"), QString(),
                                                     QString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spy.isEmpty(); }, 10000));
    // Only the server path carries an ID to compare.
    if (TTestServer::Enabled()) {
        EXPECT_EQ(received().front().ID, bruno);
    }
}

}  // namespace
