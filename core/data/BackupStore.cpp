/*
 * Backup requests are routed by the connection's driver. A PostgreSQL connection is refused with a
 * message, and any other connection is handed to Backup::CopyDatabase with the data module's open
 * database.
 */
#include "data/BackupStore.h"
#include "data/Backup.h"
#include "data/DataModule.h"

bool TBackupStore::BackupDatabase(const QString& targetFile, QString* error, bool* damaged) {
    if (IsServerDatabase()) {
        if (error) {
            *error = QStringLiteral("A server database is backed up with the server's own tools");
        }
        return false;
    }
    return Backup::CopyDatabase(m_dataModule.Database(), targetFile, error, damaged);
}

bool TBackupStore::IsServerDatabase() const {
    return m_dataModule.Database().driverName() == QStringLiteral("QPSQL");
}

QString TBackupStore::ServerDatabaseName() const {
    const QSqlDatabase db = m_dataModule.Database();
    if (db.hostName().isEmpty()) {
        return db.databaseName();
    }
    // Example: database hotel on host db1 with port 5432 gives "hotel on db1:5432". A port of 0 or
    // less drops ":port", and an empty host gives the bare database name.
    return db.port() > 0
               ? QStringLiteral("%1 on %2:%3").arg(db.databaseName(), db.hostName()).arg(db.port())
               : QStringLiteral("%1 on %2").arg(db.databaseName(), db.hostName());
}
