/*
 * Tests the static Config functions that find the database folder and read and write the per-user
 * Config.ini. Every test points Config at a fresh temporary program folder in SetUp and clears it
 * in TearDown, so no test sees another's folder. WriteInstall writes an Install.ini whose
 * Install/DBFolder key moves the database folder to a second temporary directory. The tests cover
 * the fallback folder, trailing separators, defaults when Config.ini is missing, and round trips
 * of single values and of whole sets of column widths.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/Config.h"

namespace {

// A program folder of its own, optionally with an "Install.ini" naming the database folder.
class ConfigTest : public ::testing::Test {
protected:
    // This must run before any Config call, because every path Config returns in these tests is
    // derived from the program folder.
    void SetUp() override { Config::SetProgramFolder(m_program.path()); }
    // The temporary folders are deleted with the fixture, so the program folder is reset to empty
    // to keep later code from reading a folder that no longer exists.
    void TearDown() override { Config::SetProgramFolder(QString()); }

    void WriteInstall(const QString& dbFolder) {
        // QSettings writes when it is destroyed, so the file is on disk once this method returns.
        // An empty dbFolder still writes the key, with an empty value.
        QSettings install(m_program.filePath(QStringLiteral("Install.ini")), QSettings::IniFormat);
        install.setValue(QStringLiteral("Install/DBFolder"), dbFolder);
    }

    QString DataFolder() const { return m_data.path(); }

    QTemporaryDir m_program;
    QTemporaryDir m_data;
};

TEST_F(ConfigTest, WithoutInstallIniTheFolderIsTheUsersDataFolder) {
    // The fallback is the platform's generic data location followed by a fixed subfolder, and it
    // ends with a separator.
    const QString expected =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).path() +
        QStringLiteral("/Velmora/Orvane/");
    EXPECT_EQ(Config::GetDBFolder(), expected);
    WriteInstall(QString());
    EXPECT_EQ(Config::GetDBFolder(), expected) << "an empty DBFolder falls back too";
}

TEST_F(ConfigTest, InstallIniFolderAlwaysEndsWithASeparator) {
    // The folder is tried with and without a trailing slash, and both must give exactly one slash.
    // For example "/tmp/x/" and "/tmp/x" both give "/tmp/x/", and the file names are built on
    // that.
    for (const QString& value : {DataFolder() + u'/', DataFolder()}) {
        WriteInstall(value);
        EXPECT_EQ(Config::GetDBFolder(), DataFolder() + u'/') << qPrintable(value);
        EXPECT_EQ(Config::GetConfigFileName(), DataFolder() + QStringLiteral("/Config.ini"));
        EXPECT_EQ(Config::GetDBFileName(), DataFolder() + QStringLiteral("/KDB.db"));
    }
}

TEST_F(ConfigTest, MissingConfigIniGivesEveryDefault) {
    WriteInstall(DataFolder());
    ASSERT_FALSE(QFile::exists(Config::GetConfigFileName()));
    EXPECT_EQ(Config::GetLastUserName(), QStringLiteral("Admin"));
    EXPECT_EQ(Config::GetPeriod(), 0);
    EXPECT_EQ(Config::GetDBName(), QStringLiteral("KDB.db"));
    // The default passed here is Config::DefaultColumnWidth, so the expected 64 pins its value.
    EXPECT_EQ(Config::ReadConfigInt(QStringLiteral("StaffSectionForm"), QStringLiteral("colName"),
                                    Config::DefaultColumnWidth),
              64);
    EXPECT_FALSE(QFile::exists(Config::GetConfigFileName())) << "reading creates nothing";
}

TEST_F(ConfigTest, WrittenValuesAreReadBackAndBadOnesGiveTheDefault) {
    WriteInstall(DataFolder());
    Config::SetLastUserName(QStringLiteral("maria"));
    Config::SetPeriod(3);
    Config::WriteConfigInt(QStringLiteral("StaffSectionForm"), QStringLiteral("colName"), 120);
    Config::WriteConfigStr(QStringLiteral("StaffSectionForm"), QStringLiteral("colPhone"),
                           QStringLiteral("wide"));
    EXPECT_EQ(Config::GetLastUserName(), QStringLiteral("maria"));
    EXPECT_EQ(Config::GetPeriod(), 3);
    EXPECT_EQ(
        Config::ReadConfigInt(QStringLiteral("StaffSectionForm"), QStringLiteral("colName"), 64),
        120);
    // colPhone holds the text "wide", which does not parse as a number, so the caller's default of
    // 64 comes back instead.
    EXPECT_EQ(
        Config::ReadConfigInt(QStringLiteral("StaffSectionForm"), QStringLiteral("colPhone"), 64),
        64);

    // Both an empty name and a blank name fall back to the default file name.
    for (const QString& name : {QString(), QStringLiteral("  ")}) {
        Config::SetDBName(name);
        EXPECT_EQ(Config::GetDBName(), QStringLiteral("KDB.db")) << qPrintable(name);
    }
    Config::SetDBName(QStringLiteral("KDB20240101120000.db"));
    EXPECT_EQ(Config::GetDBFileName(), DataFolder() + QStringLiteral("/KDB20240101120000.db"));
}

TEST_F(ConfigTest, ColumnWidthsAreWrittenAndReadAsOneSetBesideOtherKeys) {
    WriteInstall(DataFolder());
    const QString section = QStringLiteral("ReservationEditForm");
    ASSERT_TRUE(Config::WriteConfigInts(section, {{QStringLiteral("colRate"), 70}}));
    // The mask 0x0077 keeps the group and other bits of QFile::Permissions, so a result of zero
    // means only the owner has access.
    EXPECT_EQ(QFile::permissions(Config::GetConfigFileName()).toInt() & 0x0077, 0)
        << "created owner-only";
    Config::WriteConfigStr(section, QStringLiteral("colNote"), QStringLiteral("wide"));
    ASSERT_TRUE(Config::WriteConfigInts(
        section, {{QStringLiteral("colName"), 120}, {QStringLiteral("colRate"), 90}}));
    // A second write with values already stored must still report success.
    EXPECT_TRUE(Config::WriteConfigInts(section, {{QStringLiteral("colName"), 120}}))
        << "nothing changed, nothing to write";

    const QHash<QString, int> expected{{QStringLiteral("colName"), 120},
                                       {QStringLiteral("colRate"), 90}};
    // The section also holds a text value; ReadConfigInts is expected to return only the keys
    // whose values are integers.
    EXPECT_EQ(Config::ReadConfigInts(section), expected) << "the text value is left out";
    EXPECT_EQ(Config::ReadConfigStr(section, QStringLiteral("colNote"), QString()),
              QStringLiteral("wide"));
    // An unknown section gives an empty hash, not an error.
    EXPECT_TRUE(Config::ReadConfigInts(QStringLiteral("GuestSectionForm")).isEmpty());
}

}  // namespace
