#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>

#include "common/Config.h"
#include "reservations/DemoHotel.h"

TBenchDatabase::TBenchDatabase(const TFill& fill) {
    QSettings install(m_dir.filePath(QStringLiteral("Install.ini")), QSettings::IniFormat);
    install.setValue(QStringLiteral("Install/DBFolder"), m_dir.filePath(QStringLiteral("db")));
    install.sync();
    Config::SetProgramFolder(m_dir.path());
    m_dataModule.ConnectDatabase();
    if (fill) {
        QSqlDatabase db = m_dataModule.Database();
        db.transaction();
        fill(db);
        db.commit();
    }
    m_manager = std::make_unique<TFrameManager>(m_dataModule);
    m_manager->LoadCaches();
}

namespace {

TDemoHotelCounts& WrittenCounts() {
    static TDemoHotelCounts counts;
    return counts;
}

}  // namespace

TBenchDatabase& DemoHotelDatabase() {
    static TBenchDatabase database([](QSqlDatabase& db) {
        QString error;
        if (!WriteDemoHotel(db, TDemoHotelSize(), QDate::currentDate(), &WrittenCounts(), &error)) {
            qFatal("Demo hotel: %s", qPrintable(error));
        }
    });
    return database;
}

const TDemoHotelCounts& DemoHotelCounts() {
    DemoHotelDatabase();
    return WrittenCounts();
}

int RunBenchmarks(int argc, char** argv) {
    return RunBenchmarksWith<QCoreApplication>(argc, argv);
}
