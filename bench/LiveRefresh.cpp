#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>
#include <iostream>
#include <memory>

#include "BenchDatabase.h"
#include "BenchServer.h"
#include "data/DatabaseSettings.h"
#include "data/ServerCopy.h"
#include "demo/DemoHotel.h"
#include "reservations/ReservationSectionForm.h"

// From a save committed at another desk to this desk's reservation list showing it without F5,
// on the demo hotel's file and on a copy of it on a PostgreSQL server: the cluster the
// environment names as for bench_server (ORVANE_TEST_PG_HOST, ORVANE_TEST_PG_PORT,
// ORVANE_TEST_PG_USER); without it the server run is skipped. The copy is dropped at the end.
namespace {

using BenchServer::AdminExec;

QString ServerHotelName() {
    return QStringLiteral("orvane_live_%1").arg(QCoreApplication::applicationPid());
}

// The demo hotel's file copied into a new database on the cluster; false when it failed.
bool CopyDemoHotelToServer() {
    static int copied = -1;
    if (copied < 0) {
        const QString file = DemoHotelDatabase().DataModule().FileName();
        copied =
            AdminExec(QStringLiteral("Create Database %1").arg(ServerHotelName())) &&
            BenchServer::CopyFile(file, ServerHotelName()).Result == ServerCopy::TResult::Copied;
    }
    return copied > 0;
}

// A desk of its own on the file or the server database.
struct TDesk {
    TMainDataModule Module{Seed::SeedNewDatabase};
    std::unique_ptr<TFrameManager> Manager;

    bool Open(bool server) {
        const auto opened =
            server ? Module.ConnectServer(BenchServer::Settings(ServerHotelName()))
                   : Module.ConnectDatabase(DemoHotelDatabase().DataModule().FileName());
        if (opened != TMainDataModule::OpenResult::Opened) {
            return false;
        }
        Manager = std::make_unique<TFrameManager>(Module);
        Manager->LoadCaches();
        return !Manager->Security().Login(QStringLiteral("Admin"), QString()).isEmpty();
    }
};

// Desk B saves a 7-night stay booked today again and again; desk A shows today's bookings in its
// reservation list. The time runs from B's save returning (its commit done) to A's list read
// anew, the events of A's program running meanwhile as they do at a desk.
void BM_OtherDesksSaveInTheReservationList(benchmark::State& state, bool server) {
    if (server && !BenchServer::ClusterNamed()) {
        state.SkipWithError(
            "no server: set ORVANE_TEST_PG_HOST, ORVANE_TEST_PG_PORT and "
            "ORVANE_TEST_PG_USER");
        return;
    }
    if (server && !CopyDemoHotelToServer()) {
        state.SkipWithError("the demo hotel could not be copied to the server");
        return;
    }
    TDesk mine;
    TDesk other;
    if (!mine.Open(server) || !other.Open(server)) {
        state.SkipWithError("a desk could not open the hotel");
        return;
    }
    mine.Manager->Database().WatchOtherDesks();
    TReservationSectionForm section(*mine.Manager);
    section.InitSection();
    section.resize(1366, 768);
    section.show();
    int reloads = 0;
    QObject::connect(section.Grid()->model(), &QAbstractItemModel::modelReset,
                     [&reloads] { ++reloads; });

    TRoomSelectList offers;
    const QDate checkIn = DemoHotelCounts().End.addDays(10);
    other.Manager->Reservations().SearchFreeRooms(offers, 2, checkIn, checkIn.addDays(7), 0, 0,
                                                  QString(), QString());
    if (offers.Count() == 0) {
        state.SkipWithError("no free room");
        return;
    }
    TBenchStay stay(offers.Items(0));
    if (!stay.Save(*other.Manager)) {
        state.SkipWithError("the stay was not saved");
        return;
    }
    // The first save's refresh is not measured.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    int rows = 0;
    qint64 slowest = 0;
    for (auto _ : state) {
        const int before = reloads;
        if (!stay.Save(*other.Manager)) {
            state.SkipWithError("the stay was not saved");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        while (reloads == before && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        const qint64 elapsed = timer.nsecsElapsed();
        if (reloads == before) {
            state.SkipWithError("the list was not refreshed within 10 s");
            break;
        }
        rows = section.List().Count();
        slowest = std::max(slowest, elapsed);
        state.SetIterationTime(static_cast<double>(elapsed) / 1e9);
    }
    state.counters["rows"] = rows;
    state.counters["slowest_ms"] = static_cast<double>(slowest) / 1e6;
}
BENCHMARK_CAPTURE(BM_OtherDesksSaveInTheReservationList, file, false)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OtherDesksSaveInTheReservationList, server, true)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    if (BenchServer::ClusterNamed()) {
        AdminExec(QStringLiteral("Drop Database If Exists %1 With (Force)").arg(ServerHotelName()));
    }
    benchmark::Shutdown();
    return 0;
}
