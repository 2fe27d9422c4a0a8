#pragma once

#include <QString>

class TMainDataModule;

// Copies of the open database. A file database is copied by the program; a server database is
// backed up with the server's own tools, never by the program into a file.
class TBackupStore {
public:
    explicit TBackupStore(TMainDataModule& dataModule) : m_dataModule(dataModule) {}

    // A consistent copy of the open database into a file that does not exist yet; none of a
    // damaged one (damaged is then set). Not reported through the error dialog: the caller tells
    // the user the backup failed.
    bool BackupDatabase(const QString& targetFile, QString* error = nullptr,
                        bool* damaged = nullptr);
    bool IsServerDatabase() const;
    // Where the server database is, as "name on host:port", for messages.
    QString ServerDatabaseName() const;

private:
    TMainDataModule& m_dataModule;
};
