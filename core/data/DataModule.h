#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Owns the database connection and the two query objects every statement runs on. Opening a
// file that does not exist yet creates it with the schema and the seed rows; an older file is
// migrated to the current schema.
class TMainDataModule {
public:
    enum class OpenResult { Opened, CannotOpen, NotOrvane, TooNew };

    TMainDataModule();
    ~TMainDataModule();
    TMainDataModule(const TMainDataModule&) = delete;
    TMainDataModule& operator=(const TMainDataModule&) = delete;

    // Opens the database of the configured folder, creating the folder (owner-only), its
    // "Config.ini" and the database file on first start.
    OpenResult ConnectDatabase();
    OpenResult ConnectDatabase(const QString& fileName);
    void DisconnectDatabase();
    bool IsConnected() const;

    QSqlDatabase Database() const { return m_database; }
    QSqlQuery& MainQuery() { return m_mainQuery; }
    QSqlQuery& ControlQuery() { return m_controlQuery; }
    QString FileName() const { return m_fileName; }
    QString LastError() const { return m_lastError; }

    // Checks that a file is an intact Orvane database this program can open, without keeping it
    // open.
    static OpenResult CheckDatabaseFile(const QString& fileName, QString* error = nullptr);
    // The message a person reads for a file that could not be opened.
    static QString OpenResultMessage(OpenResult result, const QString& fileName);

private:
    OpenResult Prepare(bool isNew);

    QString m_connectionName;
    QSqlDatabase m_database;
    QSqlQuery m_mainQuery;
    QSqlQuery m_controlQuery;
    QString m_fileName;
    QString m_lastError;
    bool m_prepared = false;
};
