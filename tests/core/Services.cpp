/*
 * Tests the service catalogue behind fm.Services() against a test database: saving, deleting,
 * searching, name checks and per-service descriptions. Each test builds unsaved services with
 * NewService and saves them through SaveService, which fills in the ID. Results are then checked
 * through the API and also by raw SQL through the fixture's Count helper. Foreign currencies are
 * saved first through Rates().SaveCurrencies, because a new service gets one ServiceRate row per
 * cached currency. A refusal installed on a table makes one write fail, which shows that a failed
 * save keeps nothing.
 */
#include <gtest/gtest.h>

#include "MoneyPrinter.h"
#include "Refusals.h"
#include "TestDatabase.h"
#include "rooms/Service.h"

namespace {

// Builds an unsaved service whose code is the first three letters of the name in upper case. A
// non-empty type also gets a type ID with the type in braces after a prefix, so "Cleaning" gives
// "{TYPE-Cleaning}". An empty type leaves both type fields empty.
TService NewService(const QString& name, double rate, const QString& type = QString()) {
    TService service;
    service.Name = name;
    service.Code = name.left(3).toUpper();
    service.ServiceType = type;
    service.ServiceTypeID = type.isEmpty() ? QString() : QStringLiteral("{TYPE-") + type + u'}';
    service.Rate = Money(rate);
    return service;
}

// Keeps the list order, so comparing against an expected list also checks the order SearchServices
// returns.
QStringList Names(const TServiceList& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        names << list.Items(i).Name;
    }
    return names;
}

class ServicesTest : public ::testing::Test {
protected:
    // Two foreign currencies in the manager's cache, as the options page would save them.
    void AddCurrencies() {
        TSysCurrencyList edited;
        for (const char* name : {"Euro", "Pound"}) {
            TSysCurrency currency;
            currency.ID = NewGuid();
            currency.Name = QString::fromLatin1(name);
            currency.Symbol = currency.Name.left(1);
            currency.ExchangeRate = 1.5;
            edited.Add(currency);
        }
        // The count of 2 afterwards confirms that the manager's cache now holds both currencies,
        // which later saves read from.
        ASSERT_TRUE(fm.Rates().SaveCurrencies(edited));
        ASSERT_EQ(fm.Rates().Currencies().Count(), 2);
    }
    // Takes the service by value and returns the ID that SaveService wrote into the copy. A failed
    // save is flagged by EXPECT_TRUE, but the test carries on with whatever ID the copy has.
    QString Save(TService service) {
        EXPECT_TRUE(fm.Services().SaveService(service));
        return service.ID;
    }
    // Binds params to the ? placeholders in order and reads the single result as an int; it is
    // used for Count(*) checks.
    int Count(const QString& sql, const QVariantList& params = {}) {
        return db.Scalar(sql, params).toInt();
    }

    TTestDatabase db;
    // Refers into db, so it must be declared after db, and it is valid only while db lives.
    TFrameManager& fm = db.Manager();
};

// With two currencies cached, the first save inserts one Service row plus one zero-rate, undeleted
// ServiceRate row per currency. The service's own rate is rounded to cents, so 12.345 reads back
// as 12.35.
TEST_F(ServicesTest, NewServiceGetsZeroPriceRowPerCurrencyAndEditingAddsNone) {
    AddCurrencies();
    TService laundry = NewService(QStringLiteral("Laundry"), 12.345, QStringLiteral("Cleaning"));
    ASSERT_TRUE(fm.Services().SaveService(laundry));
    // 38 characters is the length of a GUID written in braces.
    EXPECT_EQ(laundry.ID.size(), 38);
    EXPECT_EQ(Count("Select Count(*) From Service"), 1);
    EXPECT_EQ(Count("Select Count(*) From ServiceRate Where ServiceID = ? And Rate = 0 "
                    "And IsDelete = 0",
                    {laundry.ID}),
              2);
    // One row per currency means no currency was skipped and none was priced twice.
    for (int i = 0; i < fm.Rates().Currencies().Count(); ++i) {
        EXPECT_EQ(Count("Select Count(*) From ServiceRate Where CurrencyID = ?",
                        {fm.Rates().Currencies().Items(i).ID}),
                  1);
    }
    EXPECT_DOUBLE_EQ(db.Scalar("Select Rate From Service").toDouble(), 12.35);

    // A changed price of an existing service is stored; the per-currency rows stay as they are.
    laundry.Name = QStringLiteral("Laundry Express");
    laundry.Rate = Money(20);
    ASSERT_TRUE(fm.Services().SaveService(laundry));
    EXPECT_EQ(db.Scalar("Select Name || '|' || ServiceType From Service").toString(),
              QStringLiteral("Laundry Express|Cleaning"));
    EXPECT_DOUBLE_EQ(db.Scalar("Select Rate From Service").toDouble(), 20.0);
    // Still two rows after the edit, so updating an existing service adds no price rows.
    EXPECT_EQ(Count("Select Count(*) From ServiceRate"), 2);
    EXPECT_EQ(db.ErrorReports(), 0);
}

// Refusing the ServiceRate insert makes the whole save fail: it returns false, reports exactly one
// error, and no Service row is left behind.
TEST_F(ServicesTest, FailingPriceRowLeavesNoService) {
    AddCurrencies();
    ASSERT_TRUE(AddRefusal(db.DataModule().Database(), QStringLiteral("NoRate"),
                           QStringLiteral("Insert"), QStringLiteral("ServiceRate")));
    TService service = NewService(QStringLiteral("Minibar"), 5);
    EXPECT_FALSE(fm.Services().SaveService(service));
    EXPECT_EQ(db.ErrorReports(), 1);
    EXPECT_EQ(Count("Select Count(*) From Service"), 0);
}

// Without a currency, search returns undeleted services with their own rate, sorted by name. The
// filter matches anywhere in the name and ignores case. An empty or blank filter lists every
// service.
TEST_F(ServicesTest, SearchWithoutCurrencyListsLocalPricesByName) {
    Save(NewService(QStringLiteral("Transfer"), 30));
    Save(NewService(QStringLiteral("Breakfast"), 8.5));
    Save(NewService(QStringLiteral("Fast laundry"), 9));
    Save(NewService(QStringLiteral("Wifi 100%"), 2));
    // The deleted service must be absent from every search, even one on its exact name.
    const QString gone = Save(NewService(QStringLiteral("Fax"), 1));
    ASSERT_TRUE(fm.Services().DeleteService(gone));

    // "FAST" also finds "Breakfast", because the match is a case-insensitive substring. "0%" finds
    // only "Wifi 100%", so a percent sign in the filter is matched as itself.
    const struct {
        const char* filter;
        QStringList names;
    } cases[] = {
        {"", {"Breakfast", "Fast laundry", "Transfer", "Wifi 100%"}},
        {"  ", {"Breakfast", "Fast laundry", "Transfer", "Wifi 100%"}},
        {"FAST", {"Breakfast", "Fast laundry"}},
        {"fer", {"Transfer"}},
        {"0%", {"Wifi 100%"}},
        {"Fax", {}},
    };
    TServiceList list;
    for (const auto& c : cases) {
        ASSERT_TRUE(fm.Services().SearchServices(list, QString::fromLatin1(c.filter)));
        EXPECT_EQ(Names(list), c.names) << c.filter;
    }
    ASSERT_TRUE(fm.Services().SearchServices(list, QStringLiteral("Break")));
    // 8.5 is the local rate given at save time.
    EXPECT_EQ(list.Items(0).Rate, Money(8.5));
}

// With a currency, search lists only undeleted services whose price row in that currency is not
// zero. Rate then carries that currency's price instead of the local one.
TEST_F(ServicesTest, SearchWithCurrencyListsOnlyServicesPricedInIt) {
    AddCurrencies();
    const QString euro = fm.Rates().Currencies().Items(0).ID;
    const QString pound = fm.Rates().Currencies().Items(1).ID;
    const QString breakfast = Save(NewService(QStringLiteral("Breakfast"), 8));
    const QString dinner = Save(NewService(QStringLiteral("Dinner"), 20));
    const QString spa = Save(NewService(QStringLiteral("Spa"), 50));
    // Each price row already exists at zero from SaveService, so a plain update sets it.
    auto price = [&](const QString& service, const QString& currency, double rate) {
        db.Scalar("Update ServiceRate Set Rate = ? Where ServiceID = ? And CurrencyID = ?",
                  {rate, service, currency});
    };
    price(breakfast, euro, 7);
    price(dinner, euro, 18);
    price(spa, pound, 40);
    ASSERT_TRUE(fm.Services().DeleteService(dinner));

    TServiceList list;
    ASSERT_TRUE(fm.Services().SearchServices(list, QString(), euro));
    // Spa's euro row is still 0 and Dinner is deleted, so Breakfast is the only result.
    ASSERT_EQ(Names(list), QStringList({"Breakfast"}));
    // 7 is the euro price, not the local 8.
    EXPECT_EQ(list.Items(0).Rate, Money(7));
    EXPECT_EQ(list.Items(0).ID, breakfast);
    ASSERT_TRUE(fm.Services().SearchServices(list, QStringLiteral("sp"), pound));
    EXPECT_EQ(Names(list), QStringList({"Spa"}));
    ASSERT_TRUE(fm.Services().SearchServices(list, QStringLiteral("break"), pound));
    // Breakfast has no pound price, so the filter finds nothing in pounds.
    EXPECT_EQ(list.Count(), 0);

    // A deleted currency takes its price rows with it.
    TSysCurrencyList edited;
    // Copies the cached currencies; dropping Items(0) and saving the list deletes the euro
    // currency.
    edited.AssignList(fm.Rates().Currencies());
    edited.DeleteAt(0);
    ASSERT_TRUE(fm.Rates().SaveCurrencies(edited));
    ASSERT_TRUE(fm.Services().SearchServices(list, QString(), euro));
    EXPECT_EQ(list.Count(), 0);
}

// The name check ignores case and skips the service with the given ID, so a service never clashes
// with itself. Deleted services are ignored, so their names can be reused.
TEST_F(ServicesTest, NameTestIgnoresCaseAndDeletedServices) {
    const QString spa = Save(NewService(QStringLiteral("Spa"), 50));
    const QString old = Save(NewService(QStringLiteral("Sauna"), 10));
    ASSERT_TRUE(fm.Services().DeleteService(old));
    EXPECT_TRUE(fm.Services().ServiceNameExists(QString(), QStringLiteral("SPA")));
    EXPECT_FALSE(fm.Services().ServiceNameExists(spa, QStringLiteral("Spa")));
    EXPECT_FALSE(fm.Services().ServiceNameExists(QString(), QStringLiteral("Sauna")));
}

TEST_F(ServicesTest, DescriptionIsOneRowPerService) {
    // The ID need not belong to a saved service. With no row, the description reads as an empty
    // string, and a second save replaces the first.
    EXPECT_EQ(fm.Services().GetServiceDescription(QStringLiteral("{S}")), QString());
    ASSERT_TRUE(fm.Services().SaveServiceDescription(QStringLiteral("{S}"), QStringLiteral("one")));
    ASSERT_TRUE(fm.Services().SaveServiceDescription(QStringLiteral("{S}"), QStringLiteral("two")));
    EXPECT_EQ(fm.Services().GetServiceDescription(QStringLiteral("{S}")), QStringLiteral("two"));
    EXPECT_EQ(Count("Select Count(*) From ServiceDescription"), 1);
}

}  // namespace
