/*
 * Tests the database layer's transactions against a real database file: the TTransaction scope
 * object, the Transaction call that wraps a body, how nested scopes join the outer one, when
 * errors are reported and how failures are classified. A second connection to the same file,
 * TOtherConnection, stands in for another program and shows whether the write lock is still held.
 * A reporter hook installed by WatchReports counts error reports and notes whether any was shown
 * while the lock was held. TNoticeLog collects the notifier's Added, Changed and Removed signals
 * for one record kind. With it the tests check that notices come only after the outermost commit
 * and never for rolled-back work.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <functional>
#include <future>
#include <map>
#include <stdexcept>
#include <thread>

#include "TestDatabase.h"
#include "common/Values.h"
#include "data/Transaction.h"
#include "guests/Company.h"
#include "guests/Guest.h"
#include "rooms/Currency.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"
#include "rooms/Service.h"
#include "rooms/Tax.h"
#include "security/Role.h"
#include "security/Staff.h"
#include "settings/Lookup.h"

namespace {

// Inserts a lookup named T under the bound ID; the tests count these rows to see whether a write
// survived.
const QString InsertLookup = QStringLiteral(
    "Insert Into Lookup(ID, LookupName, LookupCode, Description, LookupTypeID, IsDelete) "
    "Values(?, 'T', '', '', 1, 0)");
// A statement the tests use wherever they need one to fail.
const QString FailingStatement = QStringLiteral("Delete From NoSuchTable");

// Counts the rows InsertLookup wrote; every case expects 0 after it ends, and the final check
// expects the two committed rows.
int LookupsWritten(TTestDatabase& db) {
    return db.Scalar(QStringLiteral("Select Count(*) From Lookup Where LookupName = 'T'")).toInt();
}

// Runs SQL directly on the connection the data module uses, bypassing the frame manager's ExecSQL.
void Raw(TTestDatabase& db, const QString& sql) {
    QSqlQuery query(db.DataModule().Database());
    ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
}

// A second connection to the same file, as another program holding the database would have.
// Created, used and closed on one thread.
class TOtherConnection {
public:
    // Each instance registers a Qt connection under a fresh GUID name, so it can exist alongside
    // the test database's own connection.
    explicit TOtherConnection(const QString& fileName) : m_name(NewGuid()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(fileName);
        // With a busy timeout of zero, a locked file makes statements fail at once instead of
        // waiting, which CanWrite relies on to answer immediately.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
    // Qt needs the connection closed before removeDatabase; no QSqlDatabase handle is kept as a
    // member, so none remains in use.
    ~TOtherConnection() {
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool Exec(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(sql);
    }
    // Whether the write lock can be had at once: nobody else holds a write transaction.
    bool CanWrite() {
        // Begin Immediate takes SQLite's write lock straight away, so it fails while any other
        // connection holds a write transaction.
        const bool free = Exec(QStringLiteral("Begin Immediate"));
        // Rolled back at once, so the probe itself never keeps the lock.
        Exec(QStringLiteral("Rollback"));
        return free;
    }

private:
    QString m_name;
};

struct TReportWatch {
    // Reports counts reporter calls; HeldWhileShown is set if any call came while this connection
    // was in a transaction or the file was locked.
    int Reports = 0;
    bool HeldWhileShown = false;
};

// Counts error reports and notes whether the database was still held by a write transaction
// while the report was on screen.
void WatchReports(TTestDatabase& db, TOtherConnection& other, TReportWatch& watch) {
    // The hook captures the watch and the other connection by reference, so both must outlive its
    // use; each case installs a new hook with its own watch.
    db.Manager().Database().SetErrorReporter([&] {
        ++watch.Reports;
        if (db.Manager().Database().InTransaction() || !other.CanWrite()) {
            watch.HeldWhileShown = true;
        }
        return false;
    });
}

TEST(TransactionObject, WhateverLeavesTheScopeUncommittedRollsBackAndReportsAfterwards) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TOtherConnection other(db.FileName());
    // Each case has a name, the operation to run, and the number of error reports it must cause.
    const struct {
        const char* name;
        std::function<void()> operation;
        int reports;
    } cases[] = {
        {"returns early after a failing statement",
         [&] {
             // Returning without Commit leaves the destructor to roll back; the failed statement
             // accounts for the one report.
             TTransaction transaction(fm.Database());
             fm.Database().ExecSQL(InsertLookup, {NewGuid()});
             if (!fm.Database().ExecSQL(FailingStatement)) {
                 return;
             }
             transaction.Commit();
         },
         1},
        {"returns early without a failure",
         [&] {
             // Nothing failed, so the rollback at scope end is not reported.
             TTransaction transaction(fm.Database());
             fm.Database().ExecSQL(InsertLookup, {NewGuid()});
         },
         0},
        {"commits although a statement failed",
         [&] {
             // Two failing statements yet one expected report, so failures within one transaction
             // are reported once; Commit refuses after a failure.
             TTransaction transaction(fm.Database());
             fm.Database().ExecSQL(InsertLookup, {NewGuid()});
             fm.Database().ExecSQL(FailingStatement);
             fm.Database().ExecSQL(FailingStatement);
             EXPECT_FALSE(transaction.Commit());
         },
         1},
        {"throws after a write",
         [&] {
             // The exception unwinds the scope, and InTransaction is already false in the catch
             // block, so the destructor rolled back; a throw through the scope object is not
             // reported.
             try {
                 TTransaction transaction(fm.Database());
                 fm.Database().ExecSQL(InsertLookup, {NewGuid()});
                 throw std::runtime_error("lost");
             } catch (const std::runtime_error&) {
                 EXPECT_FALSE(fm.Database().InTransaction());
             }
         },
         0},
        {"the body of Transaction throws",
         [&] {
             // Transaction catches the body's exception and returns false, and unlike the throwing
             // scope above, this counts as one report.
             EXPECT_FALSE(fm.Database().Transaction([&]() -> bool {
                 fm.Database().ExecSQL(InsertLookup, {NewGuid()});
                 throw std::runtime_error("lost");
             }));
         },
         1},
        {"the body of Transaction throws after a failing statement",
         [&] {
             // A failing statement followed by a throw still gives one report, not two.
             EXPECT_FALSE(fm.Database().Transaction([&]() -> bool {
                 fm.Database().ExecSQL(InsertLookup, {NewGuid()});
                 fm.Database().ExecSQL(FailingStatement);
                 throw std::runtime_error("lost");
             }));
         },
         1},
        {"a nested transaction is left uncommitted",
         [&] {
             // Leaving the inner scope uncommitted keeps the outer transaction open, as
             // InTransaction shows, but the outer Commit then fails and every insert, including
             // the later one, is rolled back with no report.
             TTransaction outer(fm.Database());
             fm.Database().ExecSQL(InsertLookup, {NewGuid()});
             {
                 TTransaction inner(fm.Database());
                 fm.Database().ExecSQL(InsertLookup, {NewGuid()});
             }
             EXPECT_TRUE(fm.Database().InTransaction());
             fm.Database().ExecSQL(InsertLookup, {NewGuid()});
             EXPECT_FALSE(outer.Commit());
         },
         0},
        {"a statement fails in a nested transaction",
         [&] {
             // The nested Transaction call fails because its body's statement fails, and the outer
             // scope then cannot commit either.
             TTransaction outer(fm.Database());
             fm.Database().ExecSQL(InsertLookup, {NewGuid()});
             EXPECT_FALSE(fm.Database().Transaction(
                 [&] { return fm.Database().ExecSQL(FailingStatement); }));
             EXPECT_FALSE(outer.Commit());
         },
         1},
    };
    for (const auto& c : cases) {
        TReportWatch watch;
        WatchReports(db, other, watch);
        c.operation();
        // After every case: no transaction open, the file's write lock free, no lookup left, the
        // expected report count, and no report shown while the lock was held.
        EXPECT_FALSE(fm.Database().InTransaction()) << c.name;
        EXPECT_TRUE(other.CanWrite()) << c.name;
        EXPECT_EQ(LookupsWritten(db), 0) << c.name;
        EXPECT_EQ(watch.Reports, c.reports) << c.name;
        EXPECT_FALSE(watch.HeldWhileShown) << c.name;
    }
    // Committed work stays, nested parts included.
    {
        // The inner scope commits first, then the outer; both inserts persist.
        TTransaction outer(fm.Database());
        fm.Database().ExecSQL(InsertLookup, {NewGuid()});
        TTransaction inner(fm.Database());
        fm.Database().ExecSQL(InsertLookup, {NewGuid()});
        EXPECT_TRUE(inner.Commit());
        EXPECT_TRUE(outer.Commit());
    }
    // Counted after Restart, so the two committed rows must still be there once the database is
    // reopened.
    db.Restart();
    EXPECT_EQ(LookupsWritten(db), 2);
}

TEST(TransactionObject, ASaveWaitsForAnotherProgramsWriteLock) {
    SKIP_ON_SERVER();
    TTestDatabase db;
    std::promise<void> locked;
    // The holder thread opens its own connection, because TOtherConnection must live on one
    // thread; it takes the write lock with an update, signals, holds the lock for about 1.5
    // seconds, then commits.
    std::thread holder([&db, &locked] {
        TOtherConnection other(db.FileName());
        const bool held = other.Exec(QStringLiteral("Begin Immediate")) &&
                          other.Exec(QStringLiteral("Update Staff Set Phone1 = 'held'"));
        locked.set_value();
        QThread::msleep(1500);
        EXPECT_TRUE(held && other.Exec(QStringLiteral("Commit")));
    });
    // Waits until the lock is held, so the save below starts while it is taken.
    locked.get_future().wait();
    TRoomType type;
    type.Name = QStringLiteral("Waited");
    QString rackRateID;
    // Must succeed with no error report, so the save waits for the other connection's commit
    // instead of failing on the lock.
    const bool saved = db.Manager().Rooms().SaveRoomType(type, rackRateID);
    holder.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(db.ErrorReports(), 0);
    // Saving the room type also stores exactly one room rate for it.
    EXPECT_EQ(
        db.Scalar(QStringLiteral("Select Count(*) From RoomRate Where RoomTypeID = ?"), {type.ID})
            .toInt(),
        1);
    // The holder's update was committed too, so both programs' writes are stored.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Phone1 From Staff")).toString(),
              QStringLiteral("held"));
}

TEST(TransactionObject, AFailedSaveNamesItsCause) {
    SKIP_ON_SERVER();
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TOtherConnection other(db.FileName());
    // Inserts a 200000-character description in a transaction; the text is large enough to need
    // new pages, which the disk-full case forbids.
    const auto save = [&] {
        return fm.Database().Transaction([&] {
            return fm.Database().ExecSQL(QStringLiteral("Insert Into GuestDescription(GuestID, "
                                                        "Description) Values(?, ?)"),
                                         {NewGuid(), QString(200000, u'x')});
        });
    };
    const struct {
        const char* name;
        QString setUp;
        QString tearDown;
        // The class LastFailure must give for this case.
        SqlDialect::TFailure cause;
    } cases[] = {
        {"read-only", QStringLiteral("Pragma query_only = 1"),
         QStringLiteral("Pragma query_only = 0"), SqlDialect::TFailure::ReadOnly},
        {"locked past the wait", QStringLiteral("Pragma busy_timeout = 50"),
         QStringLiteral("Pragma busy_timeout = 5000"), SqlDialect::TFailure::Locked},
        {"disk full", QStringLiteral("Pragma max_page_count = 1"),
         QStringLiteral("Pragma max_page_count = 1073741823"), SqlDialect::TFailure::DiskFull},
        {"a fault of the program", QStringLiteral("Drop Table GuestDescription"), QString(),
         SqlDialect::TFailure::Unexpected},
    };
    for (const auto& c : cases) {
        // Only the locked case holds the other connection's write lock, and it is rolled back
        // after the save.
        const bool lock = c.cause == SqlDialect::TFailure::Locked;
        if (lock) {
            ASSERT_TRUE(other.Exec(QStringLiteral("Begin Immediate")));
        }
        Raw(db, c.setUp);
        const int reports = db.ErrorReports();
        EXPECT_FALSE(save()) << c.name;
        // Each failure produces exactly one error report.
        EXPECT_EQ(db.ErrorReports(), reports + 1) << c.name;
        EXPECT_EQ(fm.Database().LastFailure(), c.cause)
            << c.name << ": " << qPrintable(fm.Database().LastError());
        if (lock) {
            other.Exec(QStringLiteral("Rollback"));
        }
        if (!c.tearDown.isEmpty()) {
            Raw(db, c.tearDown);
        }
        EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From GuestDescription")).toInt(), 0);
    }
}

// A record with one text field set.
template <typename Record>
Record Named(QString Record::*field, const QString& text) {
    Record record;
    record.*field = text;
    return record;
}

// Every change notice, in order, as "Added", "Changed" or "Removed" with the record ID.
class TNoticeLog : public QObject {
public:
    // Connects the three notifier signals and appends an entry only for notices of the given kind;
    // with this as the context object, the connections end when the log is destroyed.
    TNoticeLog(TFrameManager& manager, TRecordKind kind) {
        const auto log = [this, kind](const char* type) {
            return [this, kind, type](TRecordKind noticed, const QString& id) {
                if (noticed == kind) {
                    Entries << QString::fromLatin1(type) + u' ' + id;
                }
            };
        };
        connect(&manager.Database().Notifier(), &TChangeNotifier::Added, this, log("Added"));
        connect(&manager.Database().Notifier(), &TChangeNotifier::Changed, this, log("Changed"));
        connect(&manager.Database().Notifier(), &TChangeNotifier::Removed, this, log("Removed"));
    }
    // The entries so far, forgotten.
    QStringList Take() { return std::exchange(Entries, {}); }

    QStringList Entries;
};

TEST(ChangeNotices, OncePerCommittedSaveAndNoneForARolledBackOne) {
    TTestDatabase db;
    db.LoginAdmin();
    TFrameManager& fm = db.Manager();
    TRoomType double_;
    double_.Name = QStringLiteral("Double");
    QString rack;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(double_, rack));

    // Each save stores the record with the given ID, or a new one for an empty ID, and hands
    // the ID back. It saves from the version last stored under the ID, as a dialog opened then
    // would.
    using TSave = std::function<bool(QString&)>;
    // Last stored RowVersion for each ID; it is the version the next save starts from, so each
    // save looks like one from a dialog opened after the previous save.
    std::map<QString, int> versions;
    const auto save = [&versions](auto record, auto store) {
        // mutable, so fields the store filled in stay in the captured record between calls, while
        // ID and RowVersion are set afresh each time.
        return [record, store, &versions](QString& id) mutable {
            record.ID = id;
            // An empty ID means a new record, which starts at version 0.
            record.RowVersion = id.isEmpty() ? 0 : versions[id];
            const bool saved = store(record);
            id = record.ID;
            versions[id] = record.RowVersion;
            return saved;
        };
    };
    const struct {
        const char* name;
        TRecordKind kind;
        TSave save;
        std::function<bool(const QString&)> remove;
    } cases[] = {
        {"room type", TRecordKind::RoomType,
         save(double_,
              [&](TRoomType& r) {
                  QString rackRateID;
                  return fm.Rooms().SaveRoomType(r, rackRateID);
              }),
         [&](const QString& id) { return fm.Rooms().DeleteRoomType(id); }},
        {"room", TRecordKind::Room,
         save(Named<TRoom>(&TRoom::RoomTypeID, double_.ID),
              [&](TRoom& r) { return fm.Rooms().SaveRoom(r); }),
         [&](const QString& id) { return fm.Rooms().DeleteRoom(id); }},
        {"room rate", TRecordKind::RoomRate,
         save(Named<TRoomRate>(&TRoomRate::RoomTypeID, double_.ID),
              [&](TRoomRate& r) { return fm.Rates().SaveRoomRate(r); }),
         [&](const QString& id) { return fm.Rates().DeleteRoomRate(id); }},
        {"service", TRecordKind::Service,
         save(Named<TService>(&TService::Name, QStringLiteral("Breakfast")),
              [&](TService& r) { return fm.Services().SaveService(r); }),
         [&](const QString& id) { return fm.Services().DeleteService(id); }},
        {"guest", TRecordKind::Guest,
         save(Named<TGuest>(&TGuest::Name, QStringLiteral("Ана Петрова")),
              [&](TGuest& r) { return fm.Guests().SaveGuest(r); }),
         [&](const QString& id) { return fm.Guests().DeleteGuest(id); }},
        {"company", TRecordKind::Company,
         save(Named<TCompany>(&TCompany::Name, QStringLiteral("Velmora")),
              [&](TCompany& r) { return fm.Guests().SaveCompany(r); }),
         [&](const QString& id) { return fm.Guests().DeleteCompany(id); }},
        {"tax", TRecordKind::TaxRatio,
         save(Named<TTaxRatio>(&TTaxRatio::TaxName, QStringLiteral("VAT")),
              [&](TTaxRatio& r) { return fm.Rates().SaveTaxRatio(r); }),
         [&](const QString& id) { return fm.Rates().DeleteTaxRatio(id); }},
        {"lookup", TRecordKind::Lookup,
         save(Named<TLookup>(&TLookup::LookupName, QStringLiteral("Pilot")),
              [&](TLookup& r) {
                  r.LookupTypeID = 1;
                  return fm.Settings().SaveLookup(r);
              }),
         [&](const QString& id) { return fm.Settings().DeleteLookup(id); }},
        {"department", TRecordKind::Department,
         save(Named<TDepartment>(&TDepartment::Name, QStringLiteral("Kitchen")),
              [&](TDepartment& r) { return fm.Security().SaveDepartment(r); }),
         [&](const QString& id) { return fm.Security().DeleteDepartment(id); }},
        {"staff", TRecordKind::Staff,
         save(Named<TStaff>(&TStaff::Name, QStringLiteral("Marta")),
              [&](TStaff& r) { return fm.Security().SaveStaff(r); }),
         [&](const QString& id) { return fm.Security().DeleteStaff(id); }},
        {"role", TRecordKind::Role,
         save(Named<TRole>(&TRole::Name, QStringLiteral("Night")),
              [&](TRole& r) { return fm.Security().SaveRole(r); }),
         [&](const QString& id) { return fm.Security().DeleteRole(id); }},
        {"currency", TRecordKind::Currency,
         [&](QString& id) {
             // The cached currencies as the options page edits them, this one's rate changed
             // each time; a new one is added.
             TSysCurrencyList list;
             list.AssignList(fm.Rates().Currencies());
             TSysCurrency* euro =
                 list.FindWhere([&id](const TSysCurrency& c) { return c.ID == id; });
             if (euro == nullptr) {
                 euro = &list.Add(Named<TSysCurrency>(&TSysCurrency::Name, QStringLiteral("Euro")));
             }
             // Changing the rate makes every save a real change.
             euro->ExchangeRate += 0.5;
             const bool saved = fm.Rates().SaveCurrencies(list);
             const TSysCurrencyList& cached = fm.Rates().Currencies();
             // For a new currency the ID is read back from the cache, taking its last item as the
             // one just added.
             if (id.isEmpty() && !cached.IsEmpty()) {
                 id = cached.Items(cached.Count() - 1).ID;
             }
             return saved;
         },
         [&](const QString&) { return fm.Rates().SaveCurrencies(TSysCurrencyList()); }},
    };
    for (const auto& c : cases) {
        TNoticeLog log(fm, c.kind);
        QString id;
        // The first save adds the record, and the second changes the same ID.
        ASSERT_TRUE(c.save(id)) << c.name;
        EXPECT_EQ(log.Take(), QStringList{"Added " + id}) << c.name;
        ASSERT_TRUE(c.save(id)) << c.name;
        EXPECT_EQ(log.Take(), QStringList{"Changed " + id}) << c.name;
        {
            // Nothing is announced before the commit, nor for what was rolled back.
            const std::map<QString, int> stored = versions;
            TTransaction rolledBack(fm.Database());
            QString other;
            // A new record and a change, both inside a transaction that is never committed.
            EXPECT_TRUE(c.save(other)) << c.name;
            EXPECT_TRUE(c.save(id)) << c.name;
            EXPECT_EQ(log.Entries, QStringList()) << c.name;
            versions = stored;
        }
        EXPECT_EQ(log.Take(), QStringList()) << c.name;
        {
            // Two saves in one committed transaction give a single Changed notice, not two.
            TTransaction outer(fm.Database());
            EXPECT_TRUE(c.save(id) && c.save(id)) << c.name;
            EXPECT_EQ(log.Entries, QStringList()) << c.name;
            EXPECT_TRUE(outer.Commit());
        }
        EXPECT_EQ(log.Take(), QStringList{"Changed " + id}) << c.name;
        ASSERT_TRUE(c.remove(id)) << c.name;
        EXPECT_EQ(log.Take(), QStringList{"Removed " + id}) << c.name;
    }
    {
        // Settings send a Changed notice with the section name in place of a record ID.
        TNoticeLog log(fm, TRecordKind::Setting);
        fm.Settings().SetSettingStr(QStringLiteral("Company"), QStringLiteral("Name"),
                                    QStringLiteral("Ü"));
        ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Company")));
        EXPECT_EQ(log.Take(), QStringList{"Changed Company"});
    }
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(ChangeNotices, ARolledBackSaveLeavesNoTraceInTheCaches) {
    TTestDatabase db;
    db.LoginAdmin();
    TFrameManager& fm = db.Manager();
    // Sizes of four cached lists, compared before, inside and after the transaction.
    const auto sizes = [&] {
        return QList<int>{fm.Security().Staff().Count(), fm.Security().Roles().Count(),
                          fm.Security().Departments().Count(), fm.Rates().Currencies().Count()};
    };
    const QList<int> before = sizes();
    const QString symbol = fm.Settings().CurrencySymbol();
    {
        TTransaction transaction(fm.Database());
        auto staff = Named<TStaff>(&TStaff::Name, QStringLiteral("Marta"));
        auto role = Named<TRole>(&TRole::Name, QStringLiteral("Night"));
        auto department = Named<TDepartment>(&TDepartment::Name, QStringLiteral("Kitchen"));
        TSysCurrencyList currencies;
        currencies.Add(Named<TSysCurrency>(&TSysCurrency::Name, QStringLiteral("Euro")))
            .ExchangeRate = 1.5;
        fm.Settings().SetSettingStr(QStringLiteral("Config"), QStringLiteral("CurrencyMask"),
                                    QStringLiteral("€"));
        ASSERT_TRUE(fm.Security().SaveStaff(staff) && fm.Security().SaveRole(role) &&
                    fm.Security().SaveDepartment(department) &&
                    fm.Rates().SaveCurrencies(currencies) &&
                    fm.Settings().SaveSettingSection(QStringLiteral("Config")));
        // Inside the transaction the caches show what was saved.
        EXPECT_NE(sizes(), before);
        // The currency mask set in the Config section is what CurrencySymbol returns here.
        EXPECT_EQ(fm.Settings().CurrencySymbol(), QStringLiteral("€"));
    }
    // After the uncommitted scope ends, the lists are back to their earlier sizes and the symbol
    // to its earlier value, so the caches follow the rollback.
    EXPECT_EQ(sizes(), before);
    EXPECT_EQ(fm.Settings().CurrencySymbol(), symbol);
    EXPECT_EQ(db.ErrorReports(), 0);
}

}  // namespace
