/*
 * Checks the built HTML manual in the folder the build names, one subfolder per language. Both
 * languages must have the same page files, each declaring its language and a title. Every local
 * href and src must resolve, with any #fragment matched to an id on the target page. When the
 * build takes screenshots, each must load as PNG, have a plausible size and not be nearly blank.
 * Both languages must show the same set of pictures, and the section screenshots must differ
 * between languages. Helpers read files and pull attributes out with regular expressions instead
 * of parsing the HTML.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <map>

// The user manual as the build leaves it beside the program: pages in both languages and the
// program's own pictures.
namespace {

// The build supplies this path as a macro, and language subfolders are appended to it with '/'.
const QString ManualDir = QStringLiteral(ORVANE_MANUAL_DIR);
const QStringList Languages = {QStringLiteral("en"), QStringLiteral("es")};
// Section screenshots must be exactly this size; dialogs (names ending "Form.png") must fit within
// it.
constexpr QSize WindowSize(1280, 800);

// An unreadable file gives an empty string, so later "contains" checks fail instead of the test
// stopping.
QString ReadText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Pages(const QString& language) {
    return QDir(ManualDir + u'/' + language).entryList({QStringLiteral("*.html")}, QDir::Files);
}

// Every href and src of a page, in order.
QStringList References(const QString& html) {
    // Only double-quoted values are matched; single-quoted or unquoted attributes are not seen.
    // The static object compiles the pattern once.
    static const QRegularExpression attribute(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QRegularExpressionMatch& match : attribute.globalMatch(html)) {
        found << match.captured(1);
    }
    return found;
}

QSet<QString> Anchors(const QString& html) {
    // \b stops attribute names that merely end in "id" from matching. An empty id="" is not
    // collected.
    static const QRegularExpression id(QStringLiteral(R"re(\bid\s*=\s*"([^"]+)")re"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : id.globalMatch(html)) {
        found << match.captured(1);
    }
    return found;
}

// A reference with no scheme, such as "page.html", "images/a.png" or "#top", counts as local;
// "https:" and "mailto:" links are skipped.
bool IsLocal(const QString& reference) {
    const QUrl url(reference);
    return url.scheme().isEmpty();
}

// The pictures a language's pages show, as files.
QSet<QString> Pictures(const QString& language) {
    QSet<QString> pictures;
    const QDir folder(ManualDir + u'/' + language);
    for (const QString& page : Pages(language)) {
        for (const QString& reference : References(ReadText(folder.filePath(page)))) {
            if (IsLocal(reference) && reference.endsWith(QStringLiteral(".png"))) {
                // canonicalFilePath returns an empty string for a file that does not exist.
                // Missing pictures therefore collapse into one empty entry, which then fails to
                // load below.
                pictures << QFileInfo(folder.filePath(reference)).canonicalFilePath();
            }
        }
    }
    return pictures;
}

TEST(Manual, BothLanguagesHaveTheSamePagesInTheirOwnLanguage) {
    const QStringList english = Pages(QStringLiteral("en"));
    // Prints the manual folder on failure, since a wrong folder is the likely cause of an empty
    // list.
    ASSERT_TRUE(english.contains(QStringLiteral("index.html"))) << qPrintable(ManualDir);
    EXPECT_GT(english.size(), 5);
    EXPECT_EQ(Pages(QStringLiteral("es")), english);
    for (const QString& language : Languages) {
        for (const QString& page : Pages(language)) {
            SCOPED_TRACE(qPrintable(language + u'/' + page));
            const QString html = ReadText(ManualDir + u'/' + language + u'/' + page);
            EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"%1\">").arg(language)));
            EXPECT_TRUE(html.contains(QStringLiteral("<title>")));
        }
    }
}

// Links between pages (with the section they point at), the stylesheet and the pictures: each
// must be there, in both languages.
TEST(Manual, EveryLocalLinkAndPictureResolves) {
    for (const QString& language : Languages) {
        const QDir folder(ManualDir + u'/' + language);
        std::map<QString, QSet<QString>> anchors;
        for (const QString& page : Pages(language)) {
            anchors[page] = Anchors(ReadText(folder.filePath(page)));
        }
        for (const QString& page : Pages(language)) {
            const QStringList references = References(ReadText(folder.filePath(page)));
            EXPECT_FALSE(references.isEmpty()) << qPrintable(page);
            for (const QString& reference : references) {
                SCOPED_TRACE(qPrintable(language + u'/' + page + QStringLiteral(": ") + reference));
                if (!IsLocal(reference)) {
                    continue;
                }
                // For "page.html#s", file is "page.html" and fragment is "s". For "#s", file is
                // empty and the current page is the target.
                const QString file = reference.section(u'#', 0, 0);
                const QString fragment = reference.section(u'#', 1);
                // Without screenshots in this build the images folder is not produced, so picture
                // links are not checked.
                if (!ORVANE_MANUAL_SCREENSHOTS && file.startsWith(QStringLiteral("images/"))) {
                    continue;
                }
                const QString target = file.isEmpty() ? page : file;
                EXPECT_TRUE(QFileInfo(folder.filePath(target)).isFile());
                if (!fragment.isEmpty()) {
                    // Anchors are keyed by bare file name, and operator[] adds an empty set for an
                    // unknown page, so a fragment on such a page fails.
                    EXPECT_TRUE(anchors[QFileInfo(target).fileName()].contains(fragment));
                }
            }
        }
    }
}

TEST(Manual, PicturesAreTheProgramsOwnWindowsInBothLanguages) {
    if (!ORVANE_MANUAL_SCREENSHOTS) {
        GTEST_SKIP() << "this build takes no pictures for the manual";
    }
    const QSet<QString> english = Pictures(QStringLiteral("en"));
    EXPECT_GT(english.size(), 10);
    QSet<QString> names;
    for (const QString& language : Languages) {
        QSet<QString> languageNames;
        for (const QString& fileName : Pictures(language)) {
            SCOPED_TRACE(qPrintable(fileName));
            languageNames << QFileInfo(fileName).fileName();
            QImage image;
            ASSERT_TRUE(image.load(fileName, "PNG"));
            // The main window with a section, a dialog, or a printed document.
            if (fileName.endsWith(QStringLiteral("SectionForm.png"))) {
                EXPECT_EQ(image.size(), WindowSize);
            } else {
                EXPECT_GE(image.width(), 200);
                EXPECT_GE(image.height(), 100);
                if (fileName.endsWith(QStringLiteral("Form.png"))) {
                    EXPECT_LE(image.width(), WindowSize.width());
                    EXPECT_LE(image.height(), WindowSize.height());
                }
            }
            // A window drawn with its controls and text, not an empty or black picture.
            QSet<QRgb> colours;
            // Samples every seventh pixel in both directions. A blank or black image gives one or
            // two colours, far below the threshold of more than eight.
            for (int y = 0; y < image.height(); y += 7) {
                for (int x = 0; x < image.width(); x += 7) {
                    colours << image.pixel(x, y);
                }
            }
            EXPECT_GT(colours.size(), 8);
        }
        // The first language's names become the reference set, and every later language must match
        // it exactly.
        if (language == Languages.first()) {
            names = languageNames;
        } else {
            EXPECT_EQ(languageNames, names);
        }
    }
    // The Spanish pictures show the Spanish captions.
    for (const QString& name : names) {
        if (name.endsWith(QStringLiteral("SectionForm.png"))) {
            SCOPED_TRACE(qPrintable(name));
            // Identical bytes would mean the Spanish picture still shows English captions.
            EXPECT_NE(ReadBytes(ManualDir + QStringLiteral("/en/images/") + name),
                      ReadBytes(ManualDir + QStringLiteral("/es/images/") + name));
        }
    }
}

}  // namespace
