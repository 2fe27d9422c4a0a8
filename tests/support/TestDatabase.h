#pragma once

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

#include "data/DataModule.h"
#include "data/FrameManager.h"

// The engine the tests run on: the file, or with ORVANE_TEST_ENGINE=QPSQL the private PostgreSQL
// cluster the test command starts, reached through the socket folder ORVANE_TEST_PG_HOST, port
// ORVANE_TEST_PG_PORT, as its superuser ORVANE_TEST_PG_USER.
struct TTestServer {
    QString Host;
    int Port = 0;
    QString User;

    static bool Enabled();
    static const TTestServer& Get();
    // A new connection named connectionName to database on the cluster, not yet opened.
    QSqlDatabase Connection(const QString& connectionName, const QString& database) const;
};

// A fresh database in a private folder, opened through the program's own start path: an
// "Install.ini" names the folder, the data module opens the file, the manager loads its caches.
// New databases are copied from one made per test program, since creating one hashes a password.
class TTestDatabase {
public:
    TTestDatabase();
    ~TTestDatabase();

    QString Folder() const;
    QString FileName() const;
    TMainDataModule& DataModule() { return *m_dataModule; }
    TFrameManager& Manager() { return *m_manager; }

    // Logs in as the built-in administrator.
    void LoginAdmin();
    // Closes and reopens the database with a new manager, as a restart would.
    void Restart();
    // A statement's single value (the first column of the first row) read outside the manager.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    int ErrorReports() const { return m_errorReports; }

private:
    void Open();

    QTemporaryDir m_dir;
    std::unique_ptr<TMainDataModule> m_dataModule;
    std::unique_ptr<TFrameManager> m_manager;
    int m_errorReports = 0;
};
