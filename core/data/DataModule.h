#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Owns the database connection every statement runs on. Only the very first start of an
// installation creates a database by itself; every open checks the file, and an older file is
// migrated to the current schema.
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
    };

    TMainDataModule();
    ~TMainDataModule();
    TMainDataModule(const TMainDataModule&) = delete;
    TMainDataModule& operator=(const TMainDataModule&) = delete;

    // Opens the database named in the configured folder. On the very first start (no
    // "Config.ini" and no database in the folder) it creates the folder (owner-only), the
    // database and "Config.ini".
    OpenResult ConnectDatabase();
    // Opens an existing database file.
    OpenResult ConnectDatabase(const QString& fileName);
    // Makes a new database with the seed rows as fileName and opens it; only where the file is
    // missing or empty, otherwise the file's state is returned and nothing is changed.
    OpenResult CreateDatabase(const QString& fileName);
    void DisconnectDatabase();
    bool IsConnected() const;
    // The open file cannot be written: changes cannot be saved.
    bool IsReadOnly() const { return m_readOnly; }
    // The configured folder lets other users in, and it is not the program's own folder (that
    // one is closed to them at open).
    bool FolderOpenToOthers() const { return m_folderOpenToOthers; }

    QSqlDatabase Database() const { return m_database; }
    QString FileName() const { return m_fileName; }
    // What went wrong at the last open, in words.
    QString LastError() const { return m_lastError; }

    // Checks, without keeping it open or changing it, that a file is an intact Orvane database
    // holding exactly the program's schema of its version. version receives that version.
    static OpenResult CheckDatabaseFile(const QString& fileName, QString* error = nullptr,
                                        int* version = nullptr);
    // The message a person reads for a file that could not be opened; detail says what was
    // found wrong.
    static QString OpenResultMessage(OpenResult result, const QString& fileName,
                                     const QString& detail = {});

private:
    bool PrepareFolder(const QString& folder);
    OpenResult Prepare();
    bool Migrate(int version);

    QString m_connectionName;
    QSqlDatabase m_database;
    QString m_fileName;
    QString m_lastError;
    bool m_prepared = false;
    bool m_readOnly = false;
    bool m_folderOpenToOthers = false;
};
