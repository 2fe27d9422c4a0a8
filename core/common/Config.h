#pragma once

#include <QHash>
#include <QString>

// Per-installation files: "Install.ini" beside the program names the database folder, and
// "Config.ini" in that folder keeps the last user, list period, language, database name and
// grid column widths. Every call opens the file, reads or writes one value and closes it again.
namespace Config {

inline constexpr int DefaultColumnWidth = 64;

// Where "Install.ini" is looked for; the program's own folder unless set (tests point it
// elsewhere).
void SetProgramFolder(const QString& folder);
QString ProgramFolder();

// A database folder for this run only, chosen on the command line: it wins over "Install.ini",
// which is left as it is. Empty returns to "Install.ini".
void SetRunDBFolder(const QString& folder);
// The database folder, always ending with a separator.
QString GetDBFolder();
// True when neither this run nor "Install.ini" names the database folder: the folder is the
// program's own.
bool IsDefaultDBFolder();
QString GetConfigFileName();

int ReadConfigInt(const QString& section, const QString& key, int defaultValue);
QString ReadConfigStr(const QString& section, const QString& key, const QString& defaultValue);
// "Config.ini" is created readable by its owner only. False when the file could not be written.
bool WriteConfigInt(const QString& section, const QString& key, int value);
bool WriteConfigStr(const QString& section, const QString& key, const QString& value);
// A whole set of keys of one section (a grid's column widths) in one pass over the file: the
// file is rewritten only when a value changed. Keys whose value is not a number are left out.
QHash<QString, int> ReadConfigInts(const QString& section);
bool WriteConfigInts(const QString& section, const QHash<QString, int>& values);

QString GetLastUserName();
void SetLastUserName(const QString& name);
int GetPeriod();
void SetPeriod(int period);
// The desk's language; defaultValue while the desk has chosen none.
int GetLangIndex(int defaultValue);
bool SetLangIndex(int langIndex);
QString GetDBName();
bool SetDBName(const QString& name);
QString GetDBFileName();

}  // namespace Config
