/*
 * Reads and writes per-installation settings kept in INI files through QSettings. The database
 * folder is chosen in a fixed order: first a folder set for this run with SetRunDBFolder, then
 * "Install/DBFolder" from "Install.ini" in the program folder, then a fixed subfolder of the
 * platform's generic data location. "Config.ini" in that folder holds every value under the key
 * "section/key". Each read or write opens a new QSettings on the file, so nothing is cached
 * between calls and a change made elsewhere is seen by the next call. Each write first creates the
 * file owner-only if it is missing, then syncs and reports the resulting status.
 */
#include "common/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace Config {
namespace {

// A function-local static is built on first use, so it is ready whenever it is first called. Empty
// means the application's own folder.
QString& ProgramFolderOverride() {
    static QString folder;
    return folder;
}

// Adds '/' only when neither separator already ends the folder, so "C:/db" becomes "C:/db/" and
// "C:\db\" stays as it is. An empty folder stays empty.
QString WithSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\')) {
        return folder;
    }
    return folder + u'/';
}

// QSettings addresses key "k" of INI section [s] as "s/k".
QString Key(const QString& section, const QString& key) {
    return section + u'/' + key;
}

QString& RunDBFolder() {
    static QString folder;
    return folder;
}

}  // namespace

void SetProgramFolder(const QString& folder) {
    ProgramFolderOverride() = folder;
}

void SetRunDBFolder(const QString& folder) {
    RunDBFolder() = folder;
}

QString ProgramFolder() {
    return ProgramFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                             : ProgramFolderOverride();
}

// The folder this run or "Install.ini" names; empty when neither names one.
QString InstallFolder() {
    // The run folder is checked first, so "Install.ini" is not opened at all while one is set.
    if (!RunDBFolder().isEmpty()) {
        return RunDBFolder();
    }
    // A missing "Install.ini" reads as having no keys, so the value converts to an empty string
    // and the caller falls back to the default folder.
    const QSettings install(QDir(ProgramFolder()).filePath(QStringLiteral("Install.ini")),
                            QSettings::IniFormat);
    return install.value(QStringLiteral("Install/DBFolder")).toString();
}

QString GetDBFolder() {
    const QString folder = InstallFolder();
    if (!folder.isEmpty()) {
        return WithSeparator(folder);
    }
    return WithSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
           QStringLiteral("Velmora/Orvane/");
}

// Reads "Install.ini" again rather than remembering the earlier answer, so it agrees with the
// current file.
bool IsDefaultDBFolder() {
    return InstallFolder().isEmpty();
}

QString GetConfigFileName() {
    return GetDBFolder() + QStringLiteral("Config.ini");
}

int ReadConfigInt(const QString& section, const QString& key, int defaultValue) {
    const QSettings config(GetConfigFileName(), QSettings::IniFormat);
    bool ok = false;
    // The text is trimmed before conversion, so " 42 " gives 42. A missing key, non-numeric text
    // or a number outside int range sets ok to false and gives defaultValue.
    const int value = config.value(Key(section, key)).toString().trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QString ReadConfigStr(const QString& section, const QString& key, const QString& defaultValue) {
    const QSettings config(GetConfigFileName(), QSettings::IniFormat);
    // defaultValue is used only when the key is absent; a key that is present but empty gives an
    // empty string.
    return config.value(Key(section, key), defaultValue).toString();
}

bool WriteConfigInt(const QString& section, const QString& key, int value) {
    return WriteConfigStr(section, key, QString::number(value));
}

namespace {

// Created owner-only before the settings writer fills it: the writer keeps the permissions of
// the file it replaces.
void CreateConfigFile(const QString& fileName) {
    // An existing file is left untouched, so the permissions it already has are kept.
    if (QFile::exists(fileName)) {
        return;
    }
    QFile file(fileName);
    // Owner read and write only. NewOnly fails if the file appears between the check and the open;
    // the result is not checked, and QSettings then writes to whatever file is there.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.close();
    }
}

}  // namespace

bool WriteConfigStr(const QString& section, const QString& key, const QString& value) {
    const QString fileName = GetConfigFileName();
    CreateConfigFile(fileName);
    QSettings config(fileName, QSettings::IniFormat);
    config.setValue(Key(section, key), value);
    // sync writes the change to disk now, so status() afterwards reports whether that write
    // failed.
    config.sync();
    return config.status() == QSettings::NoError;
}

QHash<QString, int> ReadConfigInts(const QString& section) {
    QSettings config(GetConfigFileName(), QSettings::IniFormat);
    // With the group open, childKeys lists only the keys of this section, without the "section/"
    // prefix.
    config.beginGroup(section);
    QHash<QString, int> values;
    for (const QString& key : config.childKeys()) {
        bool ok = false;
        const int value = config.value(key).toString().trimmed().toInt(&ok);
        if (ok) {
            values.insert(key, value);
        }
    }
    return values;
}

bool WriteConfigInts(const QString& section, const QHash<QString, int>& values) {
    // Only keys that are new or differ from the stored value are written. Stored {A:64} and values
    // {A:64, B:80} give changed {B:80}. Keys in the file that are not in values stay as they are.
    const QHash<QString, int> stored = ReadConfigInts(section);
    QHash<QString, int> changed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto old = stored.constFind(it.key());
        if (old == stored.cend() || old.value() != it.value()) {
            changed.insert(it.key(), it.value());
        }
    }
    if (changed.isEmpty()) {
        // Nothing differs, so the file is neither created nor rewritten and the call counts as a
        // success.
        return true;
    }
    const QString fileName = GetConfigFileName();
    CreateConfigFile(fileName);
    QSettings config(fileName, QSettings::IniFormat);
    // All changed keys go through one QSettings and one sync, so the file is rewritten once.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        config.setValue(Key(section, it.key()), QString::number(it.value()));
    }
    config.sync();
    return config.status() == QSettings::NoError;
}

QString GetLastUserName() {
    return ReadConfigStr(QStringLiteral("Config"), QStringLiteral("LastUserName"),
                         QStringLiteral("Admin"));
}

void SetLastUserName(const QString& name) {
    WriteConfigStr(QStringLiteral("Config"), QStringLiteral("LastUserName"), name);
}

int GetPeriod() {
    return ReadConfigInt(QStringLiteral("Config"), QStringLiteral("Period"), 0);
}

void SetPeriod(int period) {
    WriteConfigInt(QStringLiteral("Config"), QStringLiteral("Period"), period);
}

int GetLangIndex(int defaultValue) {
    return ReadConfigInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), defaultValue);
}

bool SetLangIndex(int langIndex) {
    return WriteConfigInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), langIndex);
}

QString GetDBName() {
    const QString name =
        ReadConfigStr(QStringLiteral("Config"), QStringLiteral("DBName"), QStringLiteral("KDB.db"));
    // A blank or whitespace-only name falls back to the default as an absent key does. A non-blank
    // name is returned untrimmed.
    return name.trimmed().isEmpty() ? QStringLiteral("KDB.db") : name;
}

bool SetDBName(const QString& name) {
    return WriteConfigStr(QStringLiteral("Config"), QStringLiteral("DBName"), name);
}

QString GetDBFileName() {
    return GetDBFolder() + GetDBName();
}

}  // namespace Config
