#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include "demo/DemoHotel.h"

// Writes a demo hotel (300 rooms, 40,000 guests, five years of reservations) into a new folder
// that the program can open.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "Usage: orvane-demo FOLDER\n"
               "Writes a demo hotel database and its Config.ini into FOLDER. To open it, run\n"
               "  orvane-frontdesk --database FOLDER\n"
               "and log in as Admin with an empty password.\n";
        return 2;
    }
    const QString folder = QDir(arguments.at(1)).absolutePath();
    QElapsedTimer timer;
    timer.start();
    TDemoHotelCounts counts;
    QString error;
    if (!CreateDemoHotel(folder, TDemoHotelSize(), &counts, &error)) {
        err << "Cannot write the demo hotel: " << error << '\n';
        return 1;
    }
    out << "Demo hotel written to " << folder << " in "
        << static_cast<double>(timer.elapsed()) / 1000.0 << " s: " << counts.Reservations
        << " reservations, " << counts.Nights << " room-nights, " << counts.Services
        << " service lines, " << counts.Payments << " payments ("
        << counts.First.toString(Qt::ISODate) << " to "
        << counts.End.addDays(-1).toString(Qt::ISODate) << ").\n";
    return 0;
}
