#pragma once

#include <QString>

// Which database the installation works on, from the "[Database]" section of "Config.ini":
// the embedded file (the default) or a PostgreSQL server shared by several desks. No password
// is kept here: the server's own conventions apply (peer authentication on a local socket,
// ~/.pgpass, PGPASSFILE or PGSERVICE).
struct TDatabaseSettings {
    static inline const QString SqliteDriver = QStringLiteral("QSQLITE");
    static inline const QString ServerDriver = QStringLiteral("QPSQL");

    QString Driver = SqliteDriver;
    // Empty: the client library's default (a local socket); a path names a socket folder.
    QString Host;
    // 0: the client library's default port.
    int Port = 0;
    QString Name;
    QString User;

    bool IsServer() const { return Driver == ServerDriver; }
    // The host and port as a person reads them, defaults spelled out.
    QString HostText() const;
    QString PortText() const;

    // An unknown driver name is kept, so that the open refuses it instead of silently using the
    // file.
    static TDatabaseSettings Read();
    bool Write() const;
};
