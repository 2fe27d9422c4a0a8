#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include "manual/ManualScreenshots.h"
#include "shell/Startup.h"

// Writes the manual's demo hotel (--demo FOLDER), or takes the manual's pictures of the program
// in one language from that hotel (--screenshots FOLDER --hotel FOLDER --language en|es). The
// build runs it on the offscreen platform.
int main(int argc, char** argv) {
    // The windows are titled and the settings kept as the program's own.
    SetApplicationIdentity();
    QApplication app(argc, argv);
    SetApplicationIcon();
    QTextStream err(stderr);

    QCommandLineParser parser;
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Writes the manual's demo hotel into FOLDER."),
                                  QStringLiteral("FOLDER"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                         QStringLiteral("Saves the pictures into FOLDER."),
                                         QStringLiteral("FOLDER"));
    const QCommandLineOption hotel(QStringLiteral("hotel"),
                                   QStringLiteral("The demo hotel the pictures show."),
                                   QStringLiteral("FOLDER"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("The language of the pictures."),
                                      QStringLiteral("en|es"));
    parser.addOptions({demo, screenshots, hotel, language});
    parser.addHelpOption();
    parser.process(app);

    QString error;
    if (parser.isSet(demo)) {
        if (!WriteManualDemoHotel(QDir(parser.value(demo)).absolutePath(), &error)) {
            err << "Cannot write the manual's demo hotel: " << error << Qt::endl;
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    }
    if (parser.isSet(screenshots) && parser.isSet(hotel)) {
        if (!MakeManualScreenshots(parser.value(hotel), parser.value(screenshots),
                                   parser.value(language), &error)) {
            err << "Cannot make the manual's screenshots: " << error << Qt::endl;
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    }
    err << parser.helpText() << Qt::flush;
    return 2;
}
