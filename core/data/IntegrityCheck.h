#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

class QThread;
struct sqlite3;

// Reads every page of a database file for damage on a connection and a thread of its own, so
// that the desk works meanwhile; Finished reports what it found (empty: the file is whole).
// Destroying it stops a check still running.
class TIntegrityCheck : public QObject {
    Q_OBJECT
public:
    explicit TIntegrityCheck(QObject* parent = nullptr);
    ~TIntegrityCheck() override;
    TIntegrityCheck(const TIntegrityCheck&) = delete;
    TIntegrityCheck& operator=(const TIntegrityCheck&) = delete;

    // Starts the check of fileName; a check already running is stopped first.
    void Start(const QString& fileName);
    bool IsRunning() const;

signals:
    void Finished(const QString& problem);

private:
    void Stop();
    QString Run(const QString& fileName);

    std::unique_ptr<QThread> m_thread;
    // Guards the engine handle the running check reads with, which Stop interrupts.
    std::mutex m_lock;
    sqlite3* m_engine = nullptr;
    bool m_stopping = false;
};
