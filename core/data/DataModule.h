#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

#include "data/DatabaseSettings.h"
#include "data/SqlDialect.h"

// Owns the database connection every statement runs on: the embedded file, or a PostgreSQL server
// when the "[Database]" section of "Config.ini" names one. Only the very first start of an
// installation creates a file by itself, and an empty server database gets the schema on its
// first open; every open checks what costs little (header, application id, version, schema),
// and an older database is migrated to the current schema. Reading the whole file for damage is
// left to a check of its own (TIntegrityCheck), so that a start never waits for it.
class TMainDataModule {
public:
    enum class OpenResult {
        Opened,
        CannotOpen,
        NotOrvane,
        TooNew,
        // The file named in "Config.ini" does not exist.
        Missing,
        // The file holds nothing: zero bytes, or a database without any table.
        Empty,
        // The file fails the integrity check, lacks part of the schema, or holds objects the
        // program never makes.
        Damaged,
        // The folder does not let the engine write the journal beside the file.
        FolderNotWritable,
        // The server named in "Config.ini" refused or could not be reached.
        ServerUnavailable,
    };

    // Writes the rows a new database starts with, inside the transaction that made its schema;
    // false abandons the new database.
    using TSeedStep = std::function<bool(QSqlDatabase& db)>;

    // A new database gets the rows seedNewDatabase writes (the program's own are those of
    // Seed::SeedNewDatabase, in the stores); none without it.
    explicit TMainDataModule(TSeedStep seedNewDatabase);
    ~TMainDataModule();
    TMainDataModule(const TMainDataModule&) = delete;
    TMainDataModule& operator=(const TMainDataModule&) = delete;

    // Opens the server that "[Database]" names, or else the database named in the configured
    // folder. On the very first start (no "Config.ini" and no database in the folder) it creates
    // the folder (owner-only), the database and "Config.ini". Nothing local is written for a
    // server.
    OpenResult ConnectDatabase();
    // Opens a database on a server; an empty one gets the schema and the seed rows first.
    OpenResult ConnectServer(const TDatabaseSettings& settings);
    // Opens an existing database file.
    OpenResult ConnectDatabase(const QString& fileName);
    // Makes a new database with the seed rows as fileName and opens it; only where the file is
    // missing or empty, otherwise the file's state is returned and nothing is changed.
    OpenResult CreateDatabase(const QString& fileName);
    void DisconnectDatabase();
    bool IsConnected() const;
    // The open database (or the one last tried) is on a server.
    bool IsServer() const { return m_engine == SqlDialect::TEngine::Server; }
    SqlDialect::TEngine Engine() const { return m_engine; }
    // The server settings of the last ConnectServer.
    const TDatabaseSettings& ServerSettings() const { return m_serverSettings; }
    // The open file cannot be written: changes cannot be saved.
    bool IsReadOnly() const { return m_readOnly; }
    // The configured folder lets other users in, and it is not the program's own folder (that
    // one is closed to them at open).
    bool FolderOpenToOthers() const { return m_folderOpenToOthers; }

    QSqlDatabase Database() const { return m_database; }
    QString FileName() const { return m_fileName; }
    // What went wrong at the last open, in words.
    QString LastError() const { return m_lastError; }

    // Adds the connection connectionName to the server database that settings name and opens
    // it, reading and writing nothing in it; error receives why it cannot be opened.
    static OpenResult OpenServer(QSqlDatabase& db, const QString& connectionName,
                                 const TDatabaseSettings& settings, QString* error);
    // Checks, without keeping it open or changing it, that a file is an intact Orvane database
    // holding exactly the program's schema of its version. version receives that version.
    static OpenResult CheckDatabaseFile(const QString& fileName, QString* error = nullptr,
                                        int* version = nullptr);
    // The message a person reads for a file that could not be opened; detail says what was
    // found wrong.
    static QString OpenResultMessage(OpenResult result, const QString& fileName,
                                     const QString& detail = {});
    // The same for a database on a server, naming host, port and database.
    static QString ServerResultMessage(OpenResult result, const TDatabaseSettings& settings,
                                       const QString& detail = {});
    // The message for the last failed open, file or server.
    QString LastOpenMessage(OpenResult result) const;
    // The message for damage that the check of the whole file found after it was opened.
    static QString DamageFoundMessage(const QString& fileName, const QString& problem);
    // The open file was found damaged after it was opened: its close leaves it as it is.
    void MarkDamaged() { m_prepared = false; }

private:
    bool PrepareFolder(const QString& folder);
    OpenResult Prepare();
    bool Migrate(int version);
    // A start step that failed: Damaged when the file proves damaged, else CannotOpen with what.
    OpenResult FailedStep(const QString& what);
    OpenResult PrepareServer();
    OpenResult CreateServerSchema();

    // Runs the seeding step, if any, on a new database.
    bool WriteSeedRows(QSqlDatabase& db) const;

    QString m_connectionName;
    TSeedStep m_seedNewDatabase;
    QSqlDatabase m_database;
    QString m_fileName;
    QString m_lastError;
    SqlDialect::TEngine m_engine = SqlDialect::TEngine::File;
    TDatabaseSettings m_serverSettings;
    bool m_prepared = false;
    bool m_readOnly = false;
    bool m_folderOpenToOthers = false;
};
