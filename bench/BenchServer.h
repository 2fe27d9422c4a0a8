#pragma once

#include <QString>

#include "data/DatabaseSettings.h"
#include "data/ServerCopy.h"

// The PostgreSQL cluster the environment names for the server benchmarks, as for the tests:
// ORVANE_TEST_PG_HOST (a socket folder or a host name), ORVANE_TEST_PG_PORT and
// ORVANE_TEST_PG_USER, a role that may create databases.
namespace BenchServer {

// Whether a cluster is named; without one the server benchmarks are skipped.
bool ClusterNamed();
// The settings of a desk working on database of the cluster.
TDatabaseSettings Settings(const QString& database);
// Runs sql on the cluster's maintenance database, where databases are made and dropped; error,
// when given, receives why it failed.
bool AdminExec(const QString& sql, QString* error = nullptr);
// Copies the hotel in file into database, which must exist and be empty, the way a hotel moves
// to a server.
ServerCopy::TOutcome CopyFile(const QString& file, const QString& database);

}  // namespace BenchServer
