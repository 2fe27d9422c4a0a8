/*
 * Installs the built project once into a temporary prefix with cmake --install and checks what
 * lands there. The checks cover the exact set of installed files, that the installed binary runs
 * and reports ProductVersion, and that the launcher, icon and AppStream file are well formed and
 * refer to each other through DesktopId. The install runs in SetUpTestSuite, and each test's SetUp
 * asserts its exit code. A failed install therefore shows its output in every test instead of a
 * pile of missing-file errors.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>

#include "common/Product.h"

namespace {

// The launcher, icon and metainfo file names are all built from this build-time id, so the tests
// compare against it and not against a fixed string.
const QString DesktopId = QStringLiteral(ORVANE_DESKTOP_ID);

struct TToolRun {
    int ExitCode = -1;
    QString Output;
};

// ExitCode stays -1 if the process fails to start, runs past 120 seconds or crashes, so a single
// comparison with 0 catches all of these. The merged stdout and stderr are read in every case, to
// explain a failure.
TToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TToolRun run;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit) {
        run.ExitCode = process.exitCode();
    }
    run.Output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// One installation into a private prefix, shared by the checks of what it holds.
class InstallTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. gtest creates a new fixture for each test, so the
    // prefix and the install result are heap-allocated statics that outlive every fixture.
    static void SetUpTestSuite() {
        s_prefix = new QTemporaryDir;
        s_install =
            new TToolRun(RunTool(QStringLiteral(ORVANE_CMAKE),
                                 {QStringLiteral("--install"), QStringLiteral(ORVANE_BUILD_DIR),
                                  QStringLiteral("--prefix"), s_prefix->path()}));
    }
    // Deleting the QTemporaryDir removes the prefix and everything installed into it.
    static void TearDownTestSuite() {
        delete s_install;
        delete s_prefix;
    }
    void SetUp() override { ASSERT_EQ(s_install->ExitCode, 0) << qPrintable(s_install->Output); }

    static QString Installed(const QString& relative) { return s_prefix->filePath(relative); }

    static QString Launcher() {
        return Installed(QStringLiteral("share/applications/%1.desktop").arg(DesktopId));
    }
    static QString Metainfo() {
        return Installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(DesktopId));
    }

    static QTemporaryDir* s_prefix;
    static TToolRun* s_install;
};

QTemporaryDir* InstallTest::s_prefix = nullptr;
TToolRun* InstallTest::s_install = nullptr;

TEST_F(InstallTest, EveryFileLandsInItsStandardPlace) {
    const QString manual = QStringLiteral("share/orvane-frontdesk/manual/");
    std::set<QString> found;
    std::set<QString> manualFound;
    // QDir::Hidden is included, so a stray dot file also breaks the exact comparison below. Manual
    // files are kept apart because their list follows the source tree rather than a fixed set.
    for (QDirIterator it(s_prefix->path(), QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString relative = QDir(s_prefix->path()).relativeFilePath(it.next());
        (relative.startsWith(manual) ? manualFound : found).insert(relative);
    }
    const std::set<QString> expected = {
        QStringLiteral("bin/orvane-frontdesk"),
        QStringLiteral("share/applications/%1.desktop").arg(DesktopId),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(DesktopId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(DesktopId),
        QStringLiteral("share/doc/orvane-frontdesk/copyright"),
        QStringLiteral("share/doc/orvane-frontdesk/changelog.gz"),
        QStringLiteral("share/man/man1/orvane-frontdesk.1.gz"),
    };
    // An extra installed file fails this check just as a missing one does.
    EXPECT_EQ(found, expected);

    // Every page of the manual, in both languages, with its style sheet.
    const QDir pages(QStringLiteral(ORVANE_SOURCE_DIR "/resources/manual"));
    // Each file under the source manual directory must appear once at the same relative path.
    // Extra installed manual files are not caught by this loop.
    for (QDirIterator it(pages.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString page = manual + pages.relativeFilePath(it.next());
        EXPECT_EQ(manualFound.count(page), 1U) << qPrintable(page);
    }
    // The two index pages are checked by name, so an empty source manual directory still fails.
    EXPECT_EQ(manualFound.count(manual + QStringLiteral("en/index.html")), 1U);
    EXPECT_EQ(manualFound.count(manual + QStringLiteral("es/index.html")), 1U);
}

TEST_F(InstallTest, InstalledProgramRunsFromThePrefix) {
    const QString program = Installed(QStringLiteral("bin/orvane-frontdesk"));
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    const TToolRun version = RunTool(program, {QStringLiteral("--version")});
    EXPECT_EQ(version.ExitCode, 0) << qPrintable(version.Output);
    // The output only has to contain ProductVersion, so other text around it is allowed.
    EXPECT_TRUE(version.Output.contains(ProductVersion)) << qPrintable(version.Output);
}

TEST_F(InstallTest, LauncherIsValidAndNamesWhatIsInstalled) {
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is not installed";
    const TToolRun validated = RunTool(validator, {Launcher()});
    EXPECT_EQ(validated.ExitCode, 0) << qPrintable(validated.Output);
    // The validator can exit with 0 while still printing hints, so any output at all also counts
    // as a failure.
    EXPECT_TRUE(validated.Output.trimmed().isEmpty()) << qPrintable(validated.Output);

    // A .desktop file reads as INI, so QSettings sees the [Desktop Entry] group. Exec is taken as
    // a bare program name under bin/, so a path or arguments in it would fail the check.
    const QSettings launcher(Launcher(), QSettings::IniFormat);
    EXPECT_TRUE(
        QFileInfo(Installed(QStringLiteral("bin/") +
                            launcher.value(QStringLiteral("Desktop Entry/Exec")).toString()))
            .isExecutable());
    EXPECT_EQ(launcher.value(QStringLiteral("Desktop Entry/Icon")).toString(), DesktopId);
}

TEST_F(InstallTest, IconIsAScalableSvg) {
    QFile icon(
        Installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(DesktopId)));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&icon);
    // Only the root element is checked for svg and a viewBox. The loop then reads to the end, so
    // an XML error later in the file still shows up in hasError.
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
    EXPECT_FALSE(xml.attributes().value(QStringLiteral("viewBox")).isEmpty());
    while (!xml.atEnd()) {
        xml.readNext();
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
}

TEST_F(InstallTest, AppStreamDescriptionIsValidAndCarriesTheVersion) {
    QFile file(Metainfo());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // These text checks run before the validator lookup, so they still apply where appstreamcli is
    // missing and the rest of the test is skipped.
    EXPECT_TRUE(text.contains(QStringLiteral("<release version=\"%1\"").arg(ProductVersion)));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1.desktop<").arg(DesktopId)));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty()) {
        GTEST_SKIP() << "appstreamcli is not installed";
    }
    const TToolRun validated =
        RunTool(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"), Metainfo()});
    EXPECT_EQ(validated.ExitCode, 0) << qPrintable(validated.Output);
}

}  // namespace
