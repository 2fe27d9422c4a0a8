/*
 * Lets the server benchmarks reach a PostgreSQL cluster named by the environment. Settings turns
 * the environment into connection settings, and WithConnection opens a named connection for one
 * piece of work and removes it afterwards. AdminExec runs its statement on the maintenance
 * database, and CopyFile copies a hotel file into a given database.
 */
#include "BenchServer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace BenchServer {
namespace {

const char* const ClusterVariable = "ORVANE_TEST_PG_HOST";

// Runs work on a connection of its own to database, closed and removed afterwards.
template <typename Work>
void WithConnection(const QString& database, const QString& name, const Work& work) {
    {
        const TDatabaseSettings settings = Settings(database);
        QSqlDatabase db = QSqlDatabase::addDatabase(settings.Driver, name);
        db.setHostName(settings.Host);
        // An unset or non-numeric port reads as 0 and becomes -1, which leaves the driver's
        // default port.
        db.setPort(settings.Port > 0 ? settings.Port : -1);
        db.setUserName(settings.User);
        db.setDatabaseName(settings.Name);
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

bool ClusterNamed() {
    return qEnvironmentVariableIsSet(ClusterVariable);
}

TDatabaseSettings Settings(const QString& database) {
    TDatabaseSettings settings;
    settings.Driver = TDatabaseSettings::ServerDriver;
    settings.Host = qEnvironmentVariable(ClusterVariable);
    settings.Port = qEnvironmentVariableIntValue("ORVANE_TEST_PG_PORT");
    settings.User = qEnvironmentVariable("ORVANE_TEST_PG_USER");
    settings.Name = database;
    return settings;
}

bool AdminExec(const QString& sql, QString* error) {
    bool done = false;
    WithConnection(QStringLiteral("postgres"), QStringLiteral("orvane-bench-admin"),
                   [&](QSqlDatabase& db) {
                       QSqlQuery query(db);
                       // When open fails the reason is the connection's error, otherwise the
                       // query's.
                       done = db.open() && query.exec(sql);
                       if (!done && error) {
                           *error = (db.isOpen() ? query.lastError() : db.lastError()).text();
                       }
                   });
    return done;
}

ServerCopy::TOutcome CopyFile(const QString& file, const QString& database) {
    ServerCopy::TOutcome outcome;
    WithConnection(database, QStringLiteral("orvane-bench-copy"), [&](QSqlDatabase& db) {
        db.open();
        outcome = ServerCopy::CopyDatabase(file, db);
    });
    return outcome;
}

}  // namespace BenchServer
