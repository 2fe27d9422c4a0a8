#pragma once

#include <QString>

// Per-installation files: "Install.ini" beside the program names the database folder, and
// "Config.ini" in that folder keeps the last user, list period, database name and grid column
// widths. Every call opens the file, reads or writes one value and closes it again.
namespace Config {

inline constexpr int DefaultColumnWidth = 64;

// Where "Install.ini" is looked for; the program's own folder unless set (tests point it
// elsewhere).
void SetProgramFolder(const QString& folder);
QString ProgramFolder();

// The database folder, always ending with a separator.
QString GetDBFolder();
QString GetConfigFileName();

int ReadConfigInt(const QString& section, const QString& key, int defaultValue);
QString ReadConfigStr(const QString& section, const QString& key, const QString& defaultValue);
void WriteConfigInt(const QString& section, const QString& key, int value);
void WriteConfigStr(const QString& section, const QString& key, const QString& value);

QString GetLastUserName();
void SetLastUserName(const QString& name);
int GetPeriod();
void SetPeriod(int period);
QString GetDBName();
void SetDBName(const QString& name);
QString GetDBFileName();

}  // namespace Config
