/*
 * Runs every statement through Run on one of two shared queries from the data module: the main one
 * or the control one. A failure stores its text in m_lastError, marks any open transaction as
 * failed, and shows the error report. Transaction counts nesting depth, so only the outermost call
 * begins the database transaction and then commits or rolls back. The global FrameManager points
 * to the instance while it exists.
 */
#include "data/FrameManager.h"

#include <QSqlError>

#include "common/Money.h"
#include "common/Values.h"
#include "data/DataModule.h"

TFrameManager* FrameManager = nullptr;

TFrameManager::TFrameManager(TMainDataModule& dataModule)
    : m_dataModule(dataModule),
      m_mainQuery(dataModule.MainQuery()),
      m_controlQuery(dataModule.ControlQuery()) {
    FrameManager = this;
}

TFrameManager::~TFrameManager() {
    m_currencies.Clear();
    m_captions.Clear();
    m_settings.Clear();
    m_roles.Clear();
    m_staff.Clear();
    m_departments.Clear();
    m_dataModule.DisconnectDatabase();
    // Clears the global only when it still points to this instance, so a manager that replaced it
    // keeps its place.
    if (FrameManager == this) {
        FrameManager = nullptr;
    }
}

bool TFrameManager::Run(QSqlQuery& query, const QString& sql, const SqlParams& params) {
    // Releases any earlier result set, so the shared query can be prepared again.
    query.finish();
    bool ok = query.prepare(sql);
    if (ok) {
        for (const QVariant& value : params) {
            query.addBindValue(SqlValue(value));
        }
        ok = query.exec();
    }
    if (ok) {
        return true;
    }
    // The statement is flattened onto one line after the driver's text, e.g. "no such table
    // [SELECT * FROM X]".
    m_lastError = query.lastError().text() + QStringLiteral(" [") + sql.simplified() + u']';
    query.finish();
    // A failed statement rolls back the outermost level later, even when the body still returns
    // true.
    if (m_transactionDepth > 0) {
        m_transactionFailed = true;
    }
    ShowErrorReport();
    return false;
}

bool TFrameManager::OpenQuery(const QString& sql, const SqlParams& params) {
    return Run(m_mainQuery, sql, params);
}

bool TFrameManager::ExecSQL(const QString& sql, const SqlParams& params) {
    return Run(m_mainQuery, sql, params);
}

bool TFrameManager::OpenControlQuery(const QString& sql, const SqlParams& params) {
    return Run(m_controlQuery, sql, params);
}

bool TFrameManager::ExecControlSQL(const QString& sql, const SqlParams& params) {
    return Run(m_controlQuery, sql, params);
}

bool TFrameManager::ControlRowFound(const QString& sql, const SqlParams& params) {
    if (!OpenControlQuery(sql, params)) {
        // A check that cannot run counts as a found row, so whatever it guards is refused.
        return true;
    }
    const bool found = m_controlQuery.next();
    m_controlQuery.finish();
    return found;
}

bool TFrameManager::Transaction(const std::function<bool()>& body) {
    QSqlDatabase db = m_dataModule.Database();
    // Only the outermost level opens the database transaction and clears the failure flag.
    if (m_transactionDepth == 0) {
        if (!db.transaction()) {
            m_lastError = db.lastError().text();
            ShowErrorReport();
            return false;
        }
        m_transactionFailed = false;
    }
    ++m_transactionDepth;
    bool ok = body();
    --m_transactionDepth;
    // Inner levels only pass their result up; a false one dooms the whole transaction.
    if (m_transactionDepth > 0) {
        if (!ok) {
            m_transactionFailed = true;
        }
        return ok;
    }
    ok = ok && !m_transactionFailed;
    // Closes both shared queries' result sets before the commit or rollback.
    m_mainQuery.finish();
    m_controlQuery.finish();
    if (ok && !db.commit()) {
        m_lastError = db.lastError().text();
        ShowErrorReport();
        ok = false;
    }
    if (!ok) {
        db.rollback();
    }
    m_transactionFailed = false;
    return ok;
}

bool TFrameManager::ShowErrorReport() {
    qWarning("Statement failed: %s", qPrintable(m_lastError));
    // With no reporter installed, close stays false and the failure is only logged.
    const bool close = m_errorReporter && m_errorReporter();
    if (close && m_closeRequest) {
        m_closeRequest();
    }
    return close;
}

void TFrameManager::LoadCaches() {
    LoadDepartments();
    LoadStaff();
    LoadRoles();
    LoadSettings();
    LoadCurrencies();
    LoadCaptions();
    LoadDisplaySettings();
}

QString TFrameManager::FormatMoney(double value) const {
    return ::FormatMoney(value, m_currencySymbol);
}
