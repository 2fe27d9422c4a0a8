#include "data/Database.h"

#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "common/Values.h"
#include "data/DataModule.h"
#include "data/ServerStatement.h"
#include "data/Transaction.h"

namespace {

// Rows per multi-row insert, well under the engine's limit on bound values.
constexpr int RowsPerInsert = 200;

// A write transaction that clashed with another desk's runs again at most this often in all.
constexpr int MaxTransactionAttempts = 6;

// A lost server connection is opened again at most this often before an operation gives up, with
// waits growing by this step: a restarted server is back within a few seconds.
constexpr int MaxReconnectAttempts = 5;
constexpr unsigned long ReconnectWaitStep = 200;

// The server channel on which each desk tells the others what its commits changed, one
// "kind type id" line per record.
const QString AnnouncementChannel = QStringLiteral("orvane_changes");
// The server takes payloads of up to 8000 bytes; a longer announcement only says that something
// changed (an empty payload).
constexpr qsizetype MaxAnnouncement = 7000;

std::vector<TRemoteChange> ReadAnnouncement(const QString& payload) {
    std::vector<TRemoteChange> changes;
    for (const QString& line : payload.split(u'\n', Qt::SkipEmptyParts)) {
        bool kindRead = false;
        bool typeRead = false;
        const int kind = line.section(u' ', 0, 0).toInt(&kindRead);
        const int type = line.section(u' ', 1, 1).toInt(&typeRead);
        if (!kindRead || !typeRead || kind < 0 ||
            kind > static_cast<int>(TRecordKind::Reservation) || type < 0 ||
            type > static_cast<int>(TChangeType::Removed)) {
            return {TRemoteChange{}};
        }
        changes.push_back({static_cast<TRecordKind>(kind), static_cast<TChangeType>(type),
                           line.section(u' ', 2)});
    }
    if (changes.empty()) {
        changes.push_back({});
    }
    return changes;
}

void EmitAnnouncement(TChangeNotifier& notifier, const QString& payload) {
    for (const TRemoteChange& change : ReadAnnouncement(payload)) {
        notifier.EmitRemote(change);
    }
}

// A short, growing, random pause, so that two desks that clashed do not clash again in step.
void WaitBeforeRetry(int attempt) {
    QThread::msleep(
        static_cast<unsigned long>(QRandomGenerator::global()->bounded(5, 20) * attempt));
}

}  // namespace

TDatabase::TDatabase(TMainDataModule& dataModule) : m_dataModule(dataModule) {}

TDatabase::~TDatabase() {
    m_dataModule.DisconnectDatabase();
}

SqlDialect::TEngine TDatabase::Engine() const {
    return m_dataModule.Engine();
}

bool TDatabase::HasIndex(const QString& index) const {
    QSqlQuery query(m_dataModule.Database());
    // The server keeps unquoted names in lower case.
    query.prepare(Engine() == SqlDialect::TEngine::File
                      ? QStringLiteral("Select 1 From sqlite_master Where type = 'index' And "
                                       "name = ?")
                      : QStringLiteral("Select 1 From pg_indexes Where schemaname = "
                                       "current_schema() And indexname = Lower(?)"));
    query.addBindValue(index);
    return query.exec() && query.next();
}

QString TDatabase::IndexedBy(const QString& index) const {
    return Engine() == SqlDialect::TEngine::File && HasIndex(index)
               ? QStringLiteral(" Indexed By ") + index
               : QString();
}

bool TDatabase::Run(QSqlQuery& query, const QString& sql, const SqlParams& params) {
    if (!m_transactionDepth && !EnsureConnected()) {
        query = QSqlQuery();
        return false;
    }
    QSqlDatabase db = m_dataModule.Database();
    QVariantList values;
    values.reserve(params.size());
    for (const QVariant& value : params) {
        values.append(SqlValue(value));
    }
    bool ok = false;
    if (m_dataModule.Engine() == SqlDialect::TEngine::Server && !values.isEmpty()) {
        // Bound apart from the text, so no value reaches the server's log, in one round trip.
        ok = ServerStatement::Exec(query, db, sql, values);
    } else {
        query = QSqlQuery(db);
        query.setForwardOnly(true);
        if (values.isEmpty() && m_dataModule.Engine() == SqlDialect::TEngine::Server) {
            ok = query.exec(sql);
        } else {
            // Also where values and placeholders do not pair up: the driver says so.
            ok = query.prepare(sql);
            if (ok) {
                for (const QVariant& value : values) {
                    query.addBindValue(value);
                }
                ok = query.exec();
            }
        }
    }
    TakeAnnouncements();
    if (ok) {
        return true;
    }
    const QSqlError error = query.lastError();
    query.finish();
    // The statement's text has "?" where the values go; the values are never written out.
    ReportFailure(ErrorText(error) + QStringLiteral(" [") + sql.simplified() + u']',
                  FailureOf(error));
    return false;
}

SqlDialect::TFailure TDatabase::FailureOf(const QSqlError& error) const {
    if (m_dataModule.Engine() == SqlDialect::TEngine::Server &&
        ServerStatement::ConnectionLost(m_dataModule.Database())) {
        return SqlDialect::TFailure::Disconnected;
    }
    return SqlDialect::FailureOf(error, m_dataModule.Engine());
}

QString TDatabase::ErrorText(const QSqlError& error) {
    // The server's details (the failing row, the clashing key) may carry values: only the first
    // line of its message is kept.
    const QString database = error.databaseText().section(u'\n', 0, 0).trimmed();
    return database.isEmpty() ? error.driverText() : database;
}

bool TDatabase::EnsureConnected() {
    if (m_dataModule.Engine() != SqlDialect::TEngine::Server) {
        return true;
    }
    QSqlDatabase db = m_dataModule.Database();
    if (!db.isValid() || (db.isOpen() && !ServerStatement::ConnectionLost(db))) {
        // Reading the connection may have taken in announcements the driver would not see.
        TakeAnnouncements();
        return true;
    }
    for (int attempt = 1; attempt <= MaxReconnectAttempts; ++attempt) {
        db.close();
        if (db.open()) {
            qWarning("The connection to the database server was opened again");
            if (m_watching) {
                ListenToOtherDesks();
                // What the others announced while the connection was down is lost.
                QMetaObject::invokeMethod(
                    &m_notifier, [this] { m_notifier.EmitRemote({}); }, Qt::QueuedConnection);
            }
            return true;
        }
        QThread::msleep(ReconnectWaitStep * static_cast<unsigned long>(attempt));
    }
    ReportFailure(QStringLiteral("The database server cannot be reached: ") +
                      db.lastError().text().simplified(),
                  SqlDialect::TFailure::Disconnected);
    return false;
}

bool TDatabase::OpenQuery(QSqlQuery& query, const QString& sql, const SqlParams& params) {
    return Run(query, sql, params);
}

bool TDatabase::ExecSQL(QSqlQuery& query, const QString& sql, const SqlParams& params) {
    return Run(query, sql, params);
}

bool TDatabase::ExecSQL(const QString& sql, const SqlParams& params) {
    QSqlQuery query;
    return Run(query, sql, params);
}

bool TDatabase::InsertRows(const QString& table, const QStringList& columns,
                           const std::vector<QVariantList>& rows) {
    for (std::size_t first = 0; first < rows.size(); first += RowsPerInsert) {
        const std::size_t last = std::min(rows.size(), first + RowsPerInsert);
        SqlParams params;
        for (std::size_t i = first; i < last; ++i) {
            params << rows[i];
        }
        if (!ExecSQL(SqlDialect::Insert(table, columns, static_cast<qsizetype>(last - first)),
                     params)) {
            return false;
        }
    }
    return true;
}

bool TDatabase::Refuse(const QString& text) {
    qWarning("Value refused: %s", qPrintable(text));
    if (m_noticeReporter) {
        m_noticeReporter(text);
    }
    return false;
}

TWriteStamp TDatabase::WriteStamp() const {
    return m_stampSource ? m_stampSource() : TWriteStamp::Now({}, {});
}

bool TDatabase::RefuseStale(const TStoredChange& stored) {
    m_staleRefusal = stored;
    return false;
}

std::optional<TStoredChange> TDatabase::TakeStaleRefusal() {
    return std::exchange(m_staleRefusal, std::nullopt);
}

bool TDatabase::ControlRowFound(const QString& sql, const SqlParams& params) {
    QSqlQuery query;
    return !OpenQuery(query, sql, params) || query.next();
}

void TDatabase::ReportFailure(const QString& message, SqlDialect::TFailure cause) {
    // The first failure of a transaction is the cause; what fails after it follows from it.
    if (!m_reportPending) {
        m_lastError = message;
        m_lastFailure = cause;
    }
    if (m_transactionDepth > 0) {
        m_transactionFailed = true;
        m_reportPending = true;
        return;
    }
    m_reportPending = false;
    ShowErrorReport();
}

bool TDatabase::BeginTransaction() {
    if (m_transactionDepth == 0) {
        m_commitUnknown = false;
        if (!EnsureConnected()) {
            return false;
        }
        QSqlQuery begin(m_dataModule.Database());
        if (!begin.exec(SqlDialect::BeginWrite(m_dataModule.Engine()))) {
            const QSqlError error = begin.lastError();
            ReportFailure(ErrorText(error), FailureOf(error));
            return false;
        }
        m_transactionFailed = false;
        m_reportPending = false;
        m_notices.clear();
        m_staleRefusal.reset();
    }
    ++m_transactionDepth;
    return true;
}

bool TDatabase::EndTransaction(bool commit, bool unwinding) {
    --m_transactionDepth;
    if (m_transactionDepth > 0) {
        if (!commit) {
            m_transactionFailed = true;
        }
        return commit && !m_transactionFailed;
    }
    bool ok = commit && !m_transactionFailed;
    QSqlDatabase db = m_dataModule.Database();
    if (ok) {
        QSqlQuery end(db);
        // On the server the other desks are told in the commit's own round trip; they hear of it
        // only when it lands.
        QString sql = SqlDialect::Commit();
        if (m_dataModule.Engine() == SqlDialect::TEngine::Server && !m_notices.empty()) {
            sql = QStringLiteral("Notify %1, '%2'; ")
                      .arg(AnnouncementChannel,
                           Announcement(m_notices).replace(u'\'', QStringLiteral("''"))) +
                  sql;
        }
        if (!end.exec(sql)) {
            const QSqlError error = end.lastError();
            m_lastError = ErrorText(error);
            m_lastFailure = FailureOf(error);
            // The server may have committed before the connection broke.
            m_commitUnknown = m_lastFailure == SqlDialect::TFailure::Disconnected;
            m_reportPending = true;
            ok = false;
        }
    }
    if (!ok) {
        // The engine may have rolled back already (a full disk does); that is no second error.
        QSqlQuery(db).exec(SqlDialect::Rollback());
    }
    m_transactionFailed = false;
    TakeAnnouncements();
    const std::vector<TNotice> notices = std::move(m_notices);
    m_notices.clear();
    if (m_commitUnknown) {
        m_unsettledNotices = notices;
    }
    if (ok) {
        for (const TNotice& notice : notices) {
            m_notifier.Emit(notice.Type, notice.Kind, notice.ID);
        }
    } else {
        std::vector<TRecordKind> kinds;
        for (const TNotice& notice : notices) {
            if (std::find(kinds.begin(), kinds.end(), notice.Kind) == kinds.end()) {
                kinds.push_back(notice.Kind);
            }
        }
        for (const auto& reload : m_rollbackHandlers) {
            reload(kinds);
        }
    }
    // A clash with another desk is told only when running the transaction again is no more
    // allowed.
    if (m_reportPending && m_retryAllowed && SqlDialect::IsRetryable(m_lastFailure)) {
        m_reportPending = false;
        m_retryWanted = true;
    }
    // A connection that broke before the commit took nothing with it: the transaction runs once
    // more on a new connection.
    if (m_reportPending && m_retryAllowed && m_reconnectRetryAllowed && !m_commitUnknown &&
        m_lastFailure == SqlDialect::TFailure::Disconnected) {
        m_reconnectRetryAllowed = false;
        m_reportPending = false;
        m_retryWanted = true;
    }
    // A commit of unknown outcome is told by Transaction once it knows more.
    if (m_commitUnknown && m_settlePending) {
        m_reportPending = false;
    }
    if (m_reportPending && !unwinding) {
        m_reportPending = false;
        ShowErrorReport();
    }
    return ok;
}

void TDatabase::NoteChange(TChangeType type, TRecordKind kind, const QString& id) {
    if (m_transactionDepth == 0) {
        // Written already; the other desks are told as well as can be.
        AnnounceToOtherDesks({type, kind, id});
        m_notifier.Emit(type, kind, id);
        return;
    }
    // One notice per record and commit; a record added in this transaction is only added.
    for (const TNotice& notice : m_notices) {
        if (notice.Kind == kind && notice.ID == id &&
            (notice.Type == type ||
             (notice.Type == TChangeType::Added && type == TChangeType::Changed))) {
            return;
        }
    }
    m_notices.push_back({type, kind, id});
}

QString TDatabase::Announcement(const std::vector<TNotice>& notices) {
    QString payload;
    for (const TNotice& notice : notices) {
        if (notice.ID.contains(u'\n')) {
            return {};
        }
        payload += QStringLiteral("%1 %2 %3\n")
                       .arg(static_cast<int>(notice.Kind))
                       .arg(static_cast<int>(notice.Type))
                       .arg(notice.ID);
    }
    return payload.toUtf8().size() > MaxAnnouncement ? QString() : payload;
}

void TDatabase::AnnounceToOtherDesks(const TNotice& notice) {
    if (m_dataModule.Engine() != SqlDialect::TEngine::Server) {
        return;
    }
    QSqlQuery query;
    if (!ServerStatement::Exec(query, m_dataModule.Database(),
                               QStringLiteral("Select pg_notify(?, ?)"),
                               {AnnouncementChannel, Announcement({notice})})) {
        qWarning("The other desks could not be told of a change: %s",
                 qPrintable(ErrorText(query.lastError())));
    }
}

void TDatabase::WatchOtherDesks() {
    if (m_watching) {
        return;
    }
    m_watching = true;
    if (m_dataModule.Engine() == SqlDialect::TEngine::Server) {
        ListenToOtherDesks();
        return;
    }
    m_pollTimer = std::make_unique<QTimer>();
    m_pollTimer->setInterval(PollInterval);
    QObject::connect(m_pollTimer.get(), &QTimer::timeout, &m_notifier,
                     [this] { PollDataVersion(); });
    PollDataVersion();
    m_pollTimer->start();
}

void TDatabase::ListenToOtherDesks() {
    QSqlDatabase db = m_dataModule.Database();
    QSqlDriver* driver = db.driver();
    if (!driver || !db.isOpen()) {
        return;
    }
    if (driver != m_listeningDriver) {
        m_listeningDriver = driver;
        QObject::connect(driver, &QSqlDriver::notification, &m_notifier,
                         [this](const QString& name, QSqlDriver::NotificationSource source,
                                const QVariant& payload) {
                             if (name == AnnouncementChannel && source == QSqlDriver::OtherSource) {
                                 EmitAnnouncement(m_notifier, payload.toString());
                             }
                         });
    }
    // A connection opened anew listens to nothing.
    if (!driver->subscribedToNotifications().contains(AnnouncementChannel) &&
        !driver->subscribeToNotification(AnnouncementChannel)) {
        qWarning("Changes made at other desks will show only on refresh: %s",
                 qPrintable(driver->lastError().text()));
    }
}

void TDatabase::TakeAnnouncements() {
    if (!m_watching || m_dataModule.Engine() != SqlDialect::TEngine::Server) {
        return;
    }
    for (const QString& payload :
         ServerStatement::TakeNotifications(m_dataModule.Database(), AnnouncementChannel)) {
        // Told once the operation under way has ended, as the driver would.
        QMetaObject::invokeMethod(
            &m_notifier, [this, payload] { EmitAnnouncement(m_notifier, payload); },
            Qt::QueuedConnection);
    }
}

void TDatabase::PollDataVersion() {
    QSqlDatabase db = m_dataModule.Database();
    if (m_transactionDepth > 0 || !db.isOpen()) {
        return;
    }
    // The counter moves when another connection commits to the file, never for this one's own.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next()) {
        return;
    }
    const qint64 version = query.value(0).toLongLong();
    // A statement left open would hold a read snapshot of the file.
    query.finish();
    const bool changed = m_dataVersion >= 0 && version != m_dataVersion;
    m_dataVersion = version;
    if (changed) {
        m_notifier.EmitRemote({});
    }
}

QString TDatabase::ReadDescription(const QString& table, const QString& keyColumn,
                                   const QString& id) {
    QSqlQuery query;
    if (!OpenQuery(query,
                   QStringLiteral("Select Description From %1 Where %2 = ?").arg(table, keyColumn),
                   {id})) {
        return {};
    }
    return query.next() ? query.value(0).toString() : QString();
}

bool TDatabase::WriteDescription(TRecordKind kind, const QString& table, const QString& keyColumn,
                                 const QString& id, const QString& text) {
    if (!ExecSQL(SqlDialect::Upsert(table, {keyColumn, QStringLiteral("Description")}, {keyColumn},
                                    {QStringLiteral("Description")}),
                 {id, text})) {
        return false;
    }
    NoteChange(TChangeType::Changed, kind, id);
    return true;
}

bool TDatabase::Transaction(const std::function<bool()>& body) {
    return Transaction(body, TSavedCheck());
}

bool TDatabase::Transaction(const std::function<bool()>& body, const TSavedCheck& saved) {
    if (m_transactionDepth > 0) {
        return RunTransaction(body);
    }
    m_reconnectRetryAllowed = true;
    for (int attempt = 1;; ++attempt) {
        m_retryAllowed = attempt < MaxTransactionAttempts;
        m_retryWanted = false;
        m_settlePending = m_dataModule.Engine() == SqlDialect::TEngine::Server;
        const bool ok = RunTransaction(body);
        m_retryAllowed = false;
        m_settlePending = false;
        if (!ok && m_commitUnknown) {
            m_commitUnknown = false;
            return SettleUnknownCommit(saved);
        }
        if (ok || !m_retryWanted) {
            return ok;
        }
        WaitBeforeRetry(attempt);
    }
}

bool TDatabase::SettleUnknownCommit(const TSavedCheck& saved) {
    const std::vector<TNotice> notices = std::move(m_unsettledNotices);
    m_unsettledNotices.clear();
    const QString cause = m_lastError;
    std::optional<bool> stored;
    if (saved && EnsureConnected()) {
        stored = saved();
    }
    if (stored == true) {
        qWarning("The answer to a commit was lost with the connection; the change is stored");
        for (const TNotice& notice : notices) {
            m_notifier.Emit(notice.Type, notice.Kind, notice.ID);
        }
        return true;
    }
    m_lastError = cause;
    m_lastFailure =
        stored == false ? SqlDialect::TFailure::Disconnected : SqlDialect::TFailure::Unconfirmed;
    ShowErrorReport();
    return false;
}

bool TDatabase::RunTransaction(const std::function<bool()>& body) {
    try {
        TTransaction transaction(*this);
        return transaction.IsOpen() && body() && transaction.Commit();
    } catch (const std::exception& error) {
        ReportFailure(QString::fromLocal8Bit(error.what()), SqlDialect::TFailure::Unexpected);
    } catch (...) {
        ReportFailure(QStringLiteral("Unknown exception"), SqlDialect::TFailure::Unexpected);
    }
    return false;
}

bool TDatabase::ShowErrorReport() {
    qWarning("Statement failed: %s", qPrintable(m_lastError));
    const bool close = m_errorReporter && m_errorReporter();
    if (close && m_closeRequest) {
        m_closeRequest();
    }
    return close;
}
