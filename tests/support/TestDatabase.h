#pragma once

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "data/DataModule.h"
#include "data/DatabaseSettings.h"
#include "stores/FrameManager.h"

// The engine the tests run on: the file, or with ORVANE_TEST_ENGINE=QPSQL the
// private PostgreSQL cluster the test command starts, reached through the
// socket folder ORVANE_TEST_PG_HOST, port ORVANE_TEST_PG_PORT, as its superuser
// ORVANE_TEST_PG_USER.
struct TTestServer {
    QString Host;
    int Port = 0;
    QString User;

    static bool Enabled();
    static const TTestServer& Get();
    // A new connection named connectionName to database on the cluster, not yet
    // opened.
    QSqlDatabase Connection(const QString& connectionName, const QString& database) const;
    // The [Database] settings of a desk working on database on the cluster.
    TDatabaseSettings Settings(const QString& database) const;
};

// Ends a test about the database file itself (damaged files, journals,
// permissions, copies of the file) as skipped when the tests run on the server.
#define SKIP_ON_SERVER()           \
    if (!TTestServer::Enabled()) { \
    } else                         \
        GTEST_SKIP() << "about the database file"

// A fresh database, opened through the program's own start path: an
// "Install.ini" names a private folder, the data module opens the database its
// "Config.ini" names, the manager loads its caches. On the file each database
// is a copy of one made per test program; on the server each is a new database
// on the cluster made from such a template (creating one hashes a password),
// and dropped afterwards.
class TTestDatabase {
public:
    TTestDatabase();
    ~TTestDatabase();

    QString Folder() const;
    // The database file; empty on the server.
    QString FileName() const;
    // The database's name on the server; empty on the file.
    QString ServerName() const { return m_serverName; }
    TMainDataModule& DataModule() { return *m_dataModule; }
    TFrameManager& Manager() { return *m_manager; }

    // Logs in as the built-in administrator.
    void LoginAdmin();
    // Closes and reopens the database with a new manager, as a restart would.
    void Restart();
    // Takes the file back to before its records carried versions: those columns go, and so does
    // what later versions added.
    void DropRecordVersions();
    // A statement's single value (the first column of the first row) read outside
    // the manager.
    QVariant Scalar(const QString& sql, const QVariantList& params = {});
    // Every row a statement gives, its values joined by spaces, a real number written with the
    // decimals it needs ("70", "39.98"), as alike on both engines.
    QStringList Rows(const QString& sql, const QVariantList& params = {});
    int ErrorReports() const { return m_errorReports; }
    // A second connection named connectionName to the same database, as another
    // program holding it would have; not yet opened. The caller removes it.
    QSqlDatabase OtherConnection(const QString& connectionName) const;

private:
    void Open();

    QTemporaryDir m_dir;
    QString m_serverName;
    std::unique_ptr<TMainDataModule> m_dataModule;
    std::unique_ptr<TFrameManager> m_manager;
    int m_errorReports = 0;
};
