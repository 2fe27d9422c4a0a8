/*
 * Reads and writes the database choice in the "Database" section of the configuration and spells
 * out the defaults of host and port for display.
 */
#include "data/DatabaseSettings.h"

#include "common/Config.h"

namespace {

const QString Section = QStringLiteral("Database");

}  // namespace

QString TDatabaseSettings::HostText() const {
    // An empty host means the client library connects over its local socket.
    return Host.isEmpty() ? QStringLiteral("localhost (local socket)") : Host;
}

QString TDatabaseSettings::PortText() const {
    // Any port of 0 or below shows as 5432, the default the text gives.
    return Port > 0 ? QString::number(Port) : QStringLiteral("5432");
}

TDatabaseSettings TDatabaseSettings::Read() {
    TDatabaseSettings settings;
    // Upper-casing lets "qsqlite" match; an empty entry keeps the file driver.
    const QString driver =
        Config::ReadConfigStr(Section, QStringLiteral("Driver"), QString()).trimmed().toUpper();
    if (!driver.isEmpty()) {
        settings.Driver = driver;
    }
    settings.Host = Config::ReadConfigStr(Section, QStringLiteral("Host"), QString()).trimmed();
    settings.Port = Config::ReadConfigInt(Section, QStringLiteral("Port"), 0);
    settings.Name = Config::ReadConfigStr(Section, QStringLiteral("Name"), QString()).trimmed();
    settings.User = Config::ReadConfigStr(Section, QStringLiteral("User"), QString()).trimmed();
    return settings;
}

// The writes stop at the first failure, leaving later keys as they were; a port of 0 is written as
// an empty value.
bool TDatabaseSettings::Write() const {
    return Config::WriteConfigStr(Section, QStringLiteral("Driver"), Driver) &&
           Config::WriteConfigStr(Section, QStringLiteral("Host"), Host) &&
           Config::WriteConfigStr(Section, QStringLiteral("Port"),
                                  Port > 0 ? QString::number(Port) : QString()) &&
           Config::WriteConfigStr(Section, QStringLiteral("Name"), Name) &&
           Config::WriteConfigStr(Section, QStringLiteral("User"), User);
}
