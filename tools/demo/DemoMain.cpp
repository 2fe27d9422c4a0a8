/*
 * Parses one FOLDER argument and optional --rooms and --years counts, scales a hotel size from
 * them and has CreateDemoHotel write the database there, timing the run. Exits with 2 on a wrong
 * argument count or a bad count, 1 when writing fails, and 0 after printing what was written and
 * the dates it spans.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include "demo/DemoHotel.h"

namespace {

// A whole number of at least low given to option, or the default; false with a message when
// the text is no such number.
bool ReadCount(const QCommandLineParser& parser, const QString& option, int low, int* value,
               QTextStream& err) {
    // An absent option leaves *value untouched, so the caller must preset it to the default.
    if (!parser.isSet(option)) {
        return true;
    }
    bool ok = false;
    const int given = parser.value(option).toInt(&ok);
    // toInt fails on text that is not a whole number or does not fit an int; "--rooms 5" fails
    // here too, since rooms need at least 6.
    if (!ok || given < low) {
        err << "--" << option << " takes a whole number of at least " << low << ", not \""
            << parser.value(option) << "\".\n";
        return false;
    }
    *value = given;
    return true;
}

}  // namespace

// Writes a demo hotel (by default 300 rooms, 40,000 guests, five years of reservations) into a
// new folder that the program can open.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const TDemoHotelSize standard;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a demo hotel database and its Config.ini into FOLDER. To open it, "
                       "run\n  orvane-frontdesk --database FOLDER\nand log in as Admin with an "
                       "empty password."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("rooms"),
                      QStringLiteral("Rooms of the hotel (%1); the guest file grows with them.")
                          .arg(standard.Rooms),
                      QStringLiteral("count")});
    parser.addOption(
        {QStringLiteral("years"),
         QStringLiteral("Years of reservations up to the current one (%1).").arg(standard.Years),
         QStringLiteral("count")});
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 QStringLiteral("A new or empty folder."));
    parser.process(app);
    int rooms = standard.Rooms;
    int years = standard.Years;
    // Checked before the counts, so a missing or extra folder shows the whole help text rather
    // than an option error.
    if (parser.positionalArguments().size() != 1) {
        err << parser.helpText();
        return 2;
    }
    if (!ReadCount(parser, QStringLiteral("rooms"), 6, &rooms, err) ||
        !ReadCount(parser, QStringLiteral("years"), 1, &years, err)) {
        return 2;
    }
    const QString folder = QDir(parser.positionalArguments().constFirst()).absolutePath();
    QElapsedTimer timer;
    timer.start();
    TDemoHotelCounts counts;
    QString error;
    // Of grows the guest file with the rooms, so --rooms alone also changes the guest count.
    if (!CreateDemoHotel(folder, TDemoHotelSize::Of(rooms, years), &counts, &error)) {
        err << "Cannot write the demo hotel: " << error << '\n';
        return 1;
    }
    // counts.End is the day after the last night, hence the day taken off; elapsed milliseconds
    // over 1000 give seconds, 2500 printing as 2.5.
    out << "Demo hotel written to " << folder << " in "
        << static_cast<double>(timer.elapsed()) / 1000.0 << " s: " << rooms << " rooms, "
        << counts.Reservations << " reservations, " << counts.Nights << " room-nights, "
        << counts.Services << " service lines, " << counts.Payments << " payments ("
        << counts.First.toString(Qt::ISODate) << " to "
        << counts.End.addDays(-1).toString(Qt::ISODate) << ").\n";
    return 0;
}
