/*
 * Runs a database-file integrity check on a worker thread and reports the result through Finished.
 * Start stops any earlier run, clears m_stopping and starts a low-priority thread that calls Run.
 * Run opens its own read-only connection and publishes its engine handle under m_lock while the
 * check reads. Stop sets m_stopping, interrupts that handle, waits for the thread, and suppresses
 * Finished for that run.
 */
#include "data/IntegrityCheck.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>

#include "data/DatabaseFile.h"

TIntegrityCheck::TIntegrityCheck(QObject* parent) : QObject(parent) {}

TIntegrityCheck::~TIntegrityCheck() {
    Stop();
}

void TIntegrityCheck::Start(const QString& fileName) {
    Stop();
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Reset after Stop, which set it, so the new run is not treated as stopped.
        m_stopping = false;
    }
    m_thread.reset(QThread::create([this, fileName] {
        const QString problem = Run(fileName);
        const std::lock_guard<std::mutex> lock(m_lock);
        if (!m_stopping) {
            // Queued so that Finished is emitted on the object's own thread rather than on the
            // worker.
            QMetaObject::invokeMethod(
                this, [this, problem] { emit Finished(problem); }, Qt::QueuedConnection);
        }
    }));
    m_thread->start(QThread::LowPriority);
}

bool TIntegrityCheck::IsRunning() const {
    return m_thread && m_thread->isRunning();
}

void TIntegrityCheck::Stop() {
    if (!m_thread) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
        if (m_engine) {
            sqlite3_interrupt(m_engine);
        }
    }
    m_thread->wait();
    m_thread.reset();
}

QString TIntegrityCheck::Run(const QString& fileName) {
    QSqlDatabase db;
    QString problem;
    // The connection name is unique per run, so no two runs share a connection.
    if (DatabaseFile::Open(db, QStringLiteral("OrvaneIntegrity-") + QUuid::createUuid().toString(),
                           fileName,
                           QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"))) {
        bool stopping = false;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            // Reading the flag and publishing the handle in one locked step means either this run
            // sees an earlier Stop and skips the check, or a later Stop finds the handle and
            // interrupts it.
            stopping = m_stopping;
            m_engine = DatabaseFile::EngineHandle(db);
        }
        if (!stopping) {
            problem = DatabaseFile::IntegrityProblem(db, true);
        }
        const std::lock_guard<std::mutex> lock(m_lock);
        // Cleared before the connection closes, so Stop never interrupts a closed handle.
        m_engine = nullptr;
    } else {
        // When the file cannot be opened, the open error becomes the reported problem.
        problem = db.lastError().text();
    }
    DatabaseFile::Close(db);
    return problem;
}
