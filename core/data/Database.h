#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/ChangeNotifier.h"
#include "data/SqlDialect.h"
#include "data/WriteStamp.h"

class QSqlDriver;
class QTimer;
class TMainDataModule;
class TTransaction;

using SqlParams = QVariantList;

// The one object through which every statement of the program runs, whatever its subsystem: the
// connection, the statements, the transaction and its retry, and the change notices. The stores
// of the subsystems write and read through it.
class TDatabase {
public:
    explicit TDatabase(TMainDataModule& dataModule);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    TMainDataModule& DataModule() const { return m_dataModule; }
    SqlDialect::TEngine Engine() const;
    // Whether the database holds the index of the program's schema named so; a file may lack one
    // (a missing index costs speed only, so the file check lets it pass).
    bool HasIndex(const QString& index) const;
    // " Indexed By index", to follow a table of a statement on the file that holds the index:
    // pins the plan to the index the statement was written for, whatever the sampled statistics
    // the close leaves say. Nothing on the server, which plans on statistics of its own, and on a
    // file without the index.
    QString IndexedBy(const QString& index) const;

    // ---- Statement runners. Every operation runs its statements on query objects of its own:
    //     QSqlQuery query;
    //     if (!OpenQuery(query, sql, params)) return false;
    //     while (query.next()) ...
    // Values are bound in order to the "?" of the statement. A failing statement leaves its
    // query inactive and returns false; outside a transaction the error report is shown at once,
    // inside one it is shown after the rollback (see TTransaction in data/Transaction.h, the
    // object every operation that writes more than one row runs in).
    bool OpenQuery(QSqlQuery& query, const QString& sql, const SqlParams& params = {});
    // A statement without rows on a query of its own; query.numRowsAffected() tells how many
    // rows it changed.
    bool ExecSQL(QSqlQuery& query, const QString& sql, const SqlParams& params = {});
    bool ExecSQL(const QString& sql, const SqlParams& params = {});
    // Inserts rows of values for columns with as few statements as the engine allows.
    bool InsertRows(const QString& table, const QStringList& columns,
                    const std::vector<QVariantList>& rows);

    // Runs body in one TTransaction: everything or nothing. A failing statement inside rolls it
    // all back, and so does a body that returns false or throws; nested calls join the outer
    // transaction. When the transaction failed because another desk wrote the same rows at the
    // same time, the body runs again on the fresh data a bounded number of times before the
    // failure is reported; a body must therefore only change the database and its own locals
    // (or state it sets afresh on each run).
    bool Transaction(const std::function<bool()>& body);
    // The same, for a save that can tell afterwards whether it is stored: when the connection
    // broke during the commit, so that its outcome is unknown, saved is asked on a new connection
    // (true: stored, false: not stored, nothing: the question failed). A stored save counts as
    // done; one whose outcome stays unknown fails with TFailure::Unconfirmed, never as "not
    // saved".
    using TSavedCheck = std::function<std::optional<bool>()>;
    bool Transaction(const std::function<bool()>& body, const TSavedCheck& saved);
    bool InTransaction() const { return m_transactionDepth > 0; }

    // Added, changed and removed records, announced after their commit.
    TChangeNotifier& Notifier() { return m_notifier; }
    // Announces a change, after the commit when a transaction is open. On the server the other
    // desks are told too, by the same commit.
    void NoteChange(TChangeType type, TRecordKind kind, const QString& id);
    // From now on what other desks commit is announced through Notifier().RemoteChanged, while
    // the event loop runs: on the server as they tell it (listening again after a reconnect), on
    // the file by a change counter read every PollInterval milliseconds.
    void WatchOtherDesks();
    static constexpr int PollInterval = 250;
    // Whether the statement finds a row; true when it fails, so a check that could not run
    // refuses what it guards.
    bool ControlRowFound(const QString& sql, const SqlParams& params);
    // A store whose cache holds rows a rolled-back transaction had written reads them again; it
    // is told the kinds of record the transaction had touched.
    void OnRollback(std::function<void(const std::vector<TRecordKind>&)> reload) {
        m_rollbackHandlers.push_back(std::move(reload));
    }

    // Fills list with one record per row of the statement; empty when it fails.
    template <typename List>
    bool LoadList(List& list, const QString& sql, const SqlParams& params = {}) {
        QSqlQuery query;
        if (!OpenQuery(query, sql, params)) {
            list.Clear();
            return false;
        }
        std::vector<typename List::value_type> rows;
        while (query.next()) {
            typename List::value_type record;
            record.LoadFromRow(query.record());
            rows.push_back(std::move(record));
        }
        list.Assign(std::move(rows));
        return true;
    }

    // The stored row of table under id, deleted or not; false when there is none or the read
    // failed.
    template <typename Record>
    bool LoadByID(Record& record, const QString& table, const QString& id) {
        QSqlQuery query;
        if (!OpenQuery(query, QStringLiteral("Select * From %1 Where ID = ?").arg(table), {id}) ||
            !query.next()) {
            return false;
        }
        record.LoadFromRow(query.record());
        return true;
    }

    // The one note of a record in a description table; empty when there is none or the read
    // failed. Writing it announces a change of the record.
    QString ReadDescription(const QString& table, const QString& keyColumn, const QString& id);
    bool WriteDescription(TRecordKind kind, const QString& table, const QString& keyColumn,
                          const QString& id, const QString& text);

    // Shows the error report; true when the user chose to close the application, in which case
    // the close request has been made.
    bool ShowErrorReport();
    // The user interface installs the dialog and the close path; without them a failure is only
    // written to the log. The dialog reads LastFailure() to tell the user the cause.
    void SetErrorReporter(std::function<bool()> reporter) { m_errorReporter = std::move(reporter); }
    void SetCloseRequest(std::function<void()> request) { m_closeRequest = std::move(request); }
    QString LastError() const { return m_lastError; }
    SqlDialect::TFailure LastFailure() const { return m_lastFailure; }
    // A value a save will not store (a price that is no finite amount, a rate of 0) is refused
    // before anything is written, and the refusal told through this; without it, only logged.
    void SetNoticeReporter(std::function<void(const QString&)> reporter) {
        m_noticeReporter = std::move(reporter);
    }
    // Tells the refusal and returns false.
    bool Refuse(const QString& text);

    // Who the rows this desk writes are stamped with: the member of staff logged in, told by
    // the owner of the stores.
    void SetStampSource(std::function<TWriteStamp()> source) { m_stampSource = std::move(source); }
    TWriteStamp WriteStamp() const;
    // A save from a copy older than the stored record writes nothing and leaves what is stored
    // here for the dialog that made it; a new transaction forgets it. Returns false.
    bool RefuseStale(const TStoredChange& stored);
    // The stale refusal of the last save, taken once.
    std::optional<TStoredChange> TakeStaleRefusal();

private:
    friend class TTransaction;

    struct TNotice {
        TChangeType Type;
        TRecordKind Kind;
        QString ID;
    };

    bool Run(QSqlQuery& query, const QString& sql, const SqlParams& params);
    // Opens the server connection again when it broke (bounded tries, short waits); false, with
    // the failure reported, when the server stays out of reach.
    bool EnsureConnected();
    SqlDialect::TFailure FailureOf(const QSqlError& error) const;
    // What the other desks of the server are told of the changes: one "kind type id" line each,
    // or nothing but that something changed (empty) when that would be too long.
    static QString Announcement(const std::vector<TNotice>& notices);
    // Tells them of a change written outside a transaction.
    void AnnounceToOtherDesks(const TNotice& notice);
    // Listens on the server connection, again after it was opened anew.
    void ListenToOtherDesks();
    // Hands on the other desks' announcements that reading the connection took in.
    void TakeAnnouncements();
    void PollDataVersion();
    static QString ErrorText(const QSqlError& error);
    // After a commit whose answer was lost: whether it landed, told or reported.
    bool SettleUnknownCommit(const TSavedCheck& saved);
    bool RunTransaction(const std::function<bool()>& body);
    // Reports a failure now, or after the rollback when a transaction is open.
    void ReportFailure(const QString& message, SqlDialect::TFailure cause);
    bool BeginTransaction();
    // Closes one level; the outermost commits (when asked and nothing failed) or rolls back,
    // then emits the queued change notices or shows the pending error report.
    bool EndTransaction(bool commit, bool unwinding);

    TMainDataModule& m_dataModule;
    std::function<bool()> m_errorReporter;
    std::function<void()> m_closeRequest;
    std::function<void(const QString&)> m_noticeReporter;
    std::function<TWriteStamp()> m_stampSource;
    std::optional<TStoredChange> m_staleRefusal;
    std::vector<std::function<void(const std::vector<TRecordKind>&)>> m_rollbackHandlers;
    QString m_lastError;
    SqlDialect::TFailure m_lastFailure = SqlDialect::TFailure::Unexpected;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    bool m_reportPending = false;
    // Set while the outermost transaction may still run again after a clash, and when it asks to.
    bool m_retryAllowed = false;
    bool m_retryWanted = false;
    // A transaction whose connection broke before its commit runs again once.
    bool m_reconnectRetryAllowed = false;
    // Set when the connection broke during the commit, while a check can still tell the outcome;
    // the report waits for it, and the notices are kept for a save found stored.
    bool m_commitUnknown = false;
    bool m_settlePending = false;
    std::vector<TNotice> m_unsettledNotices;
    std::vector<TNotice> m_notices;
    TChangeNotifier m_notifier;
    bool m_watching = false;
    const QSqlDriver* m_listeningDriver = nullptr;
    std::unique_ptr<QTimer> m_pollTimer;
    qint64 m_dataVersion = -1;
};
