#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <future>
#include <stdexcept>
#include <thread>

#include "TestDatabase.h"
#include "common/Values.h"
#include "data/Transaction.h"
#include "rooms/RoomType.h"

namespace {

const QString InsertLookup = QStringLiteral(
    "Insert Into Lookup(ID, LookupName, LookupCode, Description, LookupTypeID, IsDelete) "
    "Values(?, 'T', '', '', 1, 0)");
const QString FailingStatement = QStringLiteral("Delete From NoSuchTable");

int LookupsWritten(TTestDatabase& db) {
    return db.Scalar(QStringLiteral("Select Count(*) From Lookup Where LookupName = 'T'")).toInt();
}

void Raw(TTestDatabase& db, const QString& sql) {
    QSqlQuery query(db.DataModule().Database());
    ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
}

// A second connection to the same file, as another program holding the database would have.
// Created, used and closed on one thread.
class TOtherConnection {
public:
    explicit TOtherConnection(const QString& fileName) : m_name(NewGuid()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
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
        const bool free = Exec(QStringLiteral("Begin Immediate"));
        Exec(QStringLiteral("Rollback"));
        return free;
    }

private:
    QString m_name;
};

struct TReportWatch {
    int Reports = 0;
    bool HeldWhileShown = false;
};

// Counts error reports and notes whether the database was still held by a write transaction
// while the report was on screen.
void WatchReports(TTestDatabase& db, TOtherConnection& other, TReportWatch& watch) {
    db.Manager().SetErrorReporter([&] {
        ++watch.Reports;
        if (db.Manager().InTransaction() || !other.CanWrite()) {
            watch.HeldWhileShown = true;
        }
        return false;
    });
}

TEST(TransactionObject, WhateverLeavesTheScopeUncommittedRollsBackAndReportsAfterwards) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TOtherConnection other(db.FileName());
    const struct {
        const char* name;
        std::function<void()> operation;
        int reports;
    } cases[] = {
        {"returns early after a failing statement",
         [&] {
             TTransaction transaction(fm);
             fm.ExecSQL(InsertLookup, {NewGuid()});
             if (!fm.ExecSQL(FailingStatement)) {
                 return;
             }
             transaction.Commit();
         },
         1},
        {"returns early without a failure",
         [&] {
             TTransaction transaction(fm);
             fm.ExecSQL(InsertLookup, {NewGuid()});
         },
         0},
        {"commits although a statement failed",
         [&] {
             TTransaction transaction(fm);
             fm.ExecSQL(InsertLookup, {NewGuid()});
             fm.ExecSQL(FailingStatement);
             fm.ExecSQL(FailingStatement);
             EXPECT_FALSE(transaction.Commit());
         },
         1},
        {"throws after a write",
         [&] {
             try {
                 TTransaction transaction(fm);
                 fm.ExecSQL(InsertLookup, {NewGuid()});
                 throw std::runtime_error("lost");
             } catch (const std::runtime_error&) {
                 EXPECT_FALSE(fm.InTransaction());
             }
         },
         0},
        {"the body of Transaction throws",
         [&] {
             EXPECT_FALSE(fm.Transaction([&]() -> bool {
                 fm.ExecSQL(InsertLookup, {NewGuid()});
                 throw std::runtime_error("lost");
             }));
         },
         1},
        {"the body of Transaction throws after a failing statement",
         [&] {
             EXPECT_FALSE(fm.Transaction([&]() -> bool {
                 fm.ExecSQL(InsertLookup, {NewGuid()});
                 fm.ExecSQL(FailingStatement);
                 throw std::runtime_error("lost");
             }));
         },
         1},
        {"a nested transaction is left uncommitted",
         [&] {
             TTransaction outer(fm);
             fm.ExecSQL(InsertLookup, {NewGuid()});
             {
                 TTransaction inner(fm);
                 fm.ExecSQL(InsertLookup, {NewGuid()});
             }
             EXPECT_TRUE(fm.InTransaction());
             fm.ExecSQL(InsertLookup, {NewGuid()});
             EXPECT_FALSE(outer.Commit());
         },
         0},
        {"a statement fails in a nested transaction",
         [&] {
             TTransaction outer(fm);
             fm.ExecSQL(InsertLookup, {NewGuid()});
             EXPECT_FALSE(fm.Transaction([&] { return fm.ExecSQL(FailingStatement); }));
             EXPECT_FALSE(outer.Commit());
         },
         1},
    };
    for (const auto& c : cases) {
        TReportWatch watch;
        WatchReports(db, other, watch);
        c.operation();
        EXPECT_FALSE(fm.InTransaction()) << c.name;
        EXPECT_TRUE(other.CanWrite()) << c.name;
        EXPECT_EQ(LookupsWritten(db), 0) << c.name;
        EXPECT_EQ(watch.Reports, c.reports) << c.name;
        EXPECT_FALSE(watch.HeldWhileShown) << c.name;
    }
    // Committed work stays, nested parts included.
    {
        TTransaction outer(fm);
        fm.ExecSQL(InsertLookup, {NewGuid()});
        TTransaction inner(fm);
        fm.ExecSQL(InsertLookup, {NewGuid()});
        EXPECT_TRUE(inner.Commit());
        EXPECT_TRUE(outer.Commit());
    }
    db.Restart();
    EXPECT_EQ(LookupsWritten(db), 2);
}

TEST(TransactionObject, ASaveWaitsForAnotherProgramsWriteLock) {
    TTestDatabase db;
    std::promise<void> locked;
    std::thread holder([&db, &locked] {
        TOtherConnection other(db.FileName());
        const bool held = other.Exec(QStringLiteral("Begin Immediate")) &&
                          other.Exec(QStringLiteral("Update Staff Set Phone1 = 'held'"));
        locked.set_value();
        QThread::msleep(1500);
        EXPECT_TRUE(held && other.Exec(QStringLiteral("Commit")));
    });
    locked.get_future().wait();
    TRoomType type;
    type.Name = QStringLiteral("Waited");
    QString rackRateID;
    const bool saved = db.Manager().SaveRoomType(type, rackRateID);
    holder.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(db.ErrorReports(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From RoomRate Where RoomTypeID = ?"),
                        {type.ID})
                  .toInt(),
              1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Phone1 From Staff")).toString(),
              QStringLiteral("held"));
}

TEST(TransactionObject, AFailedSaveNamesItsCause) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    TOtherConnection other(db.FileName());
    const auto save = [&] {
        return fm.Transaction([&] {
            return fm.ExecSQL(QStringLiteral("Insert Into GuestDescription(GuestID, "
                                             "Description) Values(?, ?)"),
                              {NewGuid(), QString(200000, u'x')});
        });
    };
    const struct {
        const char* name;
        QString setUp;
        QString tearDown;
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
        const bool lock = c.cause == SqlDialect::TFailure::Locked;
        if (lock) {
            ASSERT_TRUE(other.Exec(QStringLiteral("Begin Immediate")));
        }
        Raw(db, c.setUp);
        const int reports = db.ErrorReports();
        EXPECT_FALSE(save()) << c.name;
        EXPECT_EQ(db.ErrorReports(), reports + 1) << c.name;
        EXPECT_EQ(fm.LastFailure(), c.cause) << c.name << ": " << qPrintable(fm.LastError());
        if (lock) {
            other.Exec(QStringLiteral("Rollback"));
        }
        if (!c.tearDown.isEmpty()) {
            Raw(db, c.tearDown);
        }
        EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From GuestDescription")).toInt(), 0);
    }
}

}  // namespace
