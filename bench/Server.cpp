#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchServer.h"
#include "data/DatabaseSettings.h"
#include "data/ServerCopy.h"
#include "data/TextFolding.h"
#include "demo/DemoHotel.h"
#include "guests/Guest.h"
#include "reservations/RoomSearch.h"
#include "stores/Seed.h"

// The demo hotel on a PostgreSQL server beside the same hotel in its file, each operation
// measured on both in one run. The server is the cluster the environment names, as for the tests:
// ORVANE_TEST_PG_HOST (a socket folder or a host name), ORVANE_TEST_PG_PORT and
// ORVANE_TEST_PG_USER, a role that may create databases. Without ORVANE_TEST_PG_HOST the server
// benchmarks are skipped. The hotel is generated into its file and copied into a new database on
// the server, dropped at the end of the run.
namespace {

using SqlDialect::TEngine;

using BenchServer::AdminExec;
using BenchServer::ClusterNamed;
using BenchServer::Settings;

struct TServerHotel {
    QString Name;
    TMainDataModule DataModule{Seed::SeedNewDatabase};
    std::unique_ptr<TFrameManager> Manager;
};

struct THotels {
    TFrameManager* File = nullptr;
    QString FileName;
    std::unique_ptr<TServerHotel> Server;
    // Why there is no server hotel.
    QString ServerProblem;
};

// The file's hotel copied to a new database on the cluster, the way a hotel moves to a server.
std::unique_ptr<TServerHotel> CopyToServer(const QString& file, QString* problem) {
    auto hotel = std::make_unique<TServerHotel>();
    hotel->Name = QStringLiteral("orvane_bench_%1").arg(QCoreApplication::applicationPid());
    if (!AdminExec(QStringLiteral("Create Database %1").arg(hotel->Name), problem)) {
        *problem = QStringLiteral("the cluster refused a new database: ") + *problem;
        return {};
    }
    const TDatabaseSettings settings = Settings(hotel->Name);
    QElapsedTimer timer;
    timer.start();
    const ServerCopy::TOutcome outcome = BenchServer::CopyFile(file, hotel->Name);
    QString dropError;
    if (outcome.Result != ServerCopy::TResult::Copied) {
        *problem = ServerCopy::OutcomeMessage(outcome, file, hotel->Name);
        AdminExec(QStringLiteral("Drop Database %1").arg(hotel->Name), &dropError);
        return {};
    }
    std::cerr << "The demo hotel was copied to the server database " << qPrintable(hotel->Name)
              << " in " << timer.elapsed() / 1000.0 << " s." << std::endl;
    const auto opened = hotel->DataModule.ConnectServer(settings);
    if (opened != TMainDataModule::OpenResult::Opened) {
        *problem = hotel->DataModule.LastOpenMessage(opened);
        AdminExec(QStringLiteral("Drop Database %1 With (Force)").arg(hotel->Name), &dropError);
        return {};
    }
    hotel->Manager = std::make_unique<TFrameManager>(hotel->DataModule);
    hotel->Manager->LoadCaches();
    return hotel;
}

std::unique_ptr<THotels>& HotelsMade() {
    static std::unique_ptr<THotels> hotels;
    return hotels;
}

// Both hotels, made on first use: the server's is copied from the file before any benchmark
// writes into either.
THotels& Hotels() {
    std::unique_ptr<THotels>& hotels = HotelsMade();
    if (!hotels) {
        hotels = std::make_unique<THotels>();
        TBenchDatabase& file = DemoHotelDatabase();
        hotels->File = &file.Manager();
        hotels->FileName = file.DataModule().FileName();
        if (ClusterNamed()) {
            hotels->Server = CopyToServer(hotels->FileName, &hotels->ServerProblem);
        }
    }
    return *hotels;
}

void DropServerHotel() {
    std::unique_ptr<THotels>& hotels = HotelsMade();
    if (!hotels || !hotels->Server) {
        return;
    }
    const QString name = hotels->Server->Name;
    hotels->Server.reset();
    QString error;
    if (!AdminExec(QStringLiteral("Drop Database If Exists %1 With (Force)").arg(name), &error)) {
        std::cerr << "The server database " << qPrintable(name)
                  << " was not dropped: " << qPrintable(error) << std::endl;
    }
}

// The manager of the engine's hotel; null, with the benchmark skipped, when there is none.
TFrameManager* Hotel(benchmark::State& state, TEngine engine) {
    if (engine == TEngine::Server && !ClusterNamed()) {
        state.SkipWithError(
            "no server: set ORVANE_TEST_PG_HOST, ORVANE_TEST_PG_PORT and "
            "ORVANE_TEST_PG_USER (scripts/bench-server.sh does)");
        return nullptr;
    }
    THotels& hotels = Hotels();
    if (engine == TEngine::File) {
        return hotels.File;
    }
    if (!hotels.Server) {
        state.SkipWithError(qPrintable(hotels.ServerProblem));
        return nullptr;
    }
    return hotels.Server->Manager.get();
}

// ---- One desk.

// A week in the third generated year, when every room has its history around it.
QDate StayStart() {
    return DemoHotelCounts().First.addYears(2).addDays(130);
}

void BM_SearchFreeRooms7Nights(benchmark::State& state, TEngine engine) {
    TFrameManager* fm = Hotel(state, engine);
    if (!fm) {
        return;
    }
    TRoomSelectList list;
    for (auto _ : state) {
        if (!CheckWork(
                state,
                fm->Reservations().SearchFreeRooms(list, 2, StayStart(), StayStart().addDays(7), 0,
                                                   0, QString(), QString()),
                "the search failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["offers"] = list.Count();
}
BENCHMARK_CAPTURE(BM_SearchFreeRooms7Nights, file, TEngine::File)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFreeRooms7Nights, server, TEngine::Server)
    ->Unit(benchmark::kMillisecond);

// A guest by name, typed without accents, among the hotel's 40,000: through the store (the
// trigram index) and, beside it, by the plain scan that folds every live guest.
const QString GuestTyped = QStringLiteral("renee simic");

void BM_SearchGuestsByName(benchmark::State& state, TEngine engine) {
    TFrameManager* fm = Hotel(state, engine);
    if (!fm) {
        return;
    }
    TGuestList list;
    for (auto _ : state) {
        fm->Guests().SearchGuests(list, GuestTyped, {}, {});
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}
BENCHMARK_CAPTURE(BM_SearchGuestsByName, file, TEngine::File)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchGuestsByName, server, TEngine::Server)->Unit(benchmark::kMillisecond);

void BM_SearchGuestsByNamePlainScan(benchmark::State& state, TEngine engine) {
    TFrameManager* fm = Hotel(state, engine);
    if (!fm) {
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query;
        if (!fm->Database().OpenQuery(
                query,
                QStringLiteral("Select * From Guest Where IsDelete = 0 And ") +
                    TextFolding::ContainsClause(QStringLiteral("Name")),
                {TextFolding::SearchParam(GuestTyped)})) {
            state.SkipWithError("the plain scan failed");
            return;
        }
        const TGuestColumns columns(query.record());
        std::vector<TGuest> read;
        while (query.next()) {
            read.emplace_back().LoadFromQuery(query, columns);
        }
        rows = static_cast<int>(read.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_SearchGuestsByNamePlainScan, file, TEngine::File)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchGuestsByNamePlainScan, server, TEngine::Server)
    ->Unit(benchmark::kMillisecond);

// The room search grid of a month in the third generated year.
void BM_RoomSearchGrid31Nights(benchmark::State& state, TEngine engine) {
    TFrameManager* fm = Hotel(state, engine);
    if (!fm) {
        return;
    }
    const QDate from = DemoHotelCounts().First.addYears(2).addDays(120);
    TRoomSearchList list;
    for (auto _ : state) {
        if (!CheckWork(
                state,
                fm->Reservations().LoadRoomSearchList(list, QString(), from, from.addDays(30)),
                "the grid failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    CountRoomSearch(state, list);
}
BENCHMARK_CAPTURE(BM_RoomSearchGrid31Nights, file, TEngine::File)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoomSearchGrid31Nights, server, TEngine::Server)
    ->Unit(benchmark::kMillisecond);

// The first free room for a week after the generated years (the plans run a year longer).
TRoomSelect FirstOfferAfterTheYears(TFrameManager& fm) {
    TRoomSelectList offers;
    const QDate checkIn = DemoHotelCounts().End.addDays(20);
    fm.Reservations().SearchFreeRooms(offers, 2, checkIn, checkIn.addDays(7), 0, 0, QString(),
                                      QString());
    return offers.Items(0);
}

// Saving a stored reservation of 7 nights, 3 services and 2 payments again, as the reservation
// dialog's OK does.
void BM_SaveReservation7Nights(benchmark::State& state, TEngine engine) {
    TFrameManager* fm = Hotel(state, engine);
    if (!fm) {
        return;
    }
    TBenchStay stay(FirstOfferAfterTheYears(*fm));
    if (!stay.Save(*fm)) {
        state.SkipWithError("the reservation was not saved");
        return;
    }
    for (auto _ : state) {
        if (!CheckWork(state, stay.Save(*fm), "the reservation was not saved")) {
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_SaveReservation7Nights, file, TEngine::File)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveReservation7Nights, server, TEngine::Server)
    ->Unit(benchmark::kMillisecond);

// ---- Four desks at once: each desk is this program started again, with its own connection.

constexpr int Desks = 4;
// Stays a desk keeps saving in turn, each on a room of its own.
constexpr int StaysPerDesk = 5;
constexpr int SavesPerDesk = 150;

qint64 MicrosecondsNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A desk: opens the database, saves a stay of its own on each of its rooms once, says "ready",
// waits for a line on its input, saves the stays SavesPerDesk times in turn and tells how many were
// saved, how many errors it met and when it finished. Arguments: desk number, check-in date, the
// desk's room IDs joined by commas, "file" and the file's name or "server" and the database's name.
int RunDesk(const QStringList& arguments) {
    if (arguments.size() != 5) {
        std::cerr << "usage: bench_server --desk NUMBER CHECK_IN ROOM_IDS file|server "
                     "FILE|DATABASE\n";
        return 2;
    }
    const QString desk = QStringLiteral("desk ") + arguments[0] + QStringLiteral(": ");
    const QDate checkIn = QDate::fromString(arguments[1], Qt::ISODate);
    const QStringList rooms = arguments[2].split(u',');
    TMainDataModule module(Seed::SeedNewDatabase);
    const auto opened = arguments[3] == QStringLiteral("server")
                            ? module.ConnectServer(Settings(arguments[4]))
                            : module.ConnectDatabase(arguments[4]);
    if (opened != TMainDataModule::OpenResult::Opened) {
        std::cerr << qPrintable(desk + module.LastOpenMessage(opened)) << std::endl;
        return 1;
    }
    TFrameManager fm(module);
    fm.LoadCaches();
    int errors = 0;
    fm.Database().SetErrorReporter([&errors] {
        ++errors;
        return false;
    });
    TRoomSelectList offers;
    fm.Reservations().SearchFreeRooms(offers, 2, checkIn, checkIn.addDays(7), 0, 0, QString(),
                                      QString());
    std::vector<std::unique_ptr<TBenchStay>> stays;
    for (const QString& room : rooms) {
        const auto offer = std::find_if(offers.begin(), offers.end(),
                                        [&room](const auto& o) { return o->RoomID == room; });
        if (offer == offers.end()) {
            std::cerr << qPrintable(desk + QStringLiteral("room %1 is not free").arg(room))
                      << std::endl;
            return 1;
        }
        stays.push_back(std::make_unique<TBenchStay>(**offer));
        if (!stays.back()->Save(fm)) {
            std::cerr << qPrintable(desk + fm.Database().LastError()) << std::endl;
            return 1;
        }
    }
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    int saved = 0;
    for (int i = 0; i < SavesPerDesk; ++i) {
        saved += stays[static_cast<std::size_t>(i) % stays.size()]->Save(fm) ? 1 : 0;
    }
    if (errors > 0) {
        std::cerr << qPrintable(desk + fm.Database().LastError()) << std::endl;
    }
    std::cout << "done " << saved << ' ' << errors << ' ' << MicrosecondsNow() << std::endl;
    return 0;
}

// Reads the next line of the desk's output, waiting for it.
QByteArray DeskLine(QProcess& desk) {
    while (!desk.canReadLine()) {
        if (!desk.waitForReadyRead(300000)) {
            return {};
        }
    }
    return desk.readLine().trimmed();
}

// Four desks start together and each saves its reservations over and over; the time is from the
// start to the last desk's last save, the desks' own start-up left out.
void BM_FourDesksSaving(benchmark::State& state, TEngine engine) {
    TFrameManager* fm = Hotel(state, engine);
    if (!fm) {
        return;
    }
    const THotels& hotels = Hotels();
    const QString target = engine == TEngine::File ? hotels.FileName : hotels.Server->Name;
    // Each run books a week of its own, so that the desks never meet earlier runs' stays.
    static int week = 0;
    double seconds = 0;
    long long saves = 0;
    for (auto _ : state) {
        const QDate checkIn = DemoHotelCounts().End.addDays(40 + 7 * week++);
        // Rooms of their own, chosen before any desk books one.
        TRoomSelectList offers;
        fm->Reservations().SearchFreeRooms(offers, 2, checkIn, checkIn.addDays(7), 0, 0, QString(),
                                           QString());
        QStringList rooms;
        for (const auto& offer : offers) {
            if (!rooms.contains(offer->RoomID)) {
                rooms << offer->RoomID;
            }
        }
        if (rooms.size() < Desks * StaysPerDesk) {
            state.SkipWithError("too few free rooms");
            break;
        }
        std::vector<std::unique_ptr<QProcess>> desks;
        QString failure;
        for (int desk = 0; desk < Desks; ++desk) {
            auto& process = desks.emplace_back(std::make_unique<QProcess>());
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--desk"), QString::number(desk), checkIn.toString(Qt::ISODate),
                 rooms.mid(desk * StaysPerDesk, StaysPerDesk).join(u','),
                 engine == TEngine::File ? QStringLiteral("file") : QStringLiteral("server"),
                 target});
        }
        for (auto& desk : desks) {
            if (failure.isEmpty() && DeskLine(*desk) != "ready") {
                failure = QStringLiteral("a desk did not get ready");
            }
        }
        const qint64 start = MicrosecondsNow();
        qint64 end = start;
        for (auto& desk : desks) {
            desk->write("go\n");
            desk->closeWriteChannel();
        }
        for (auto& desk : desks) {
            const QList<QByteArray> words = DeskLine(*desk).split(' ');
            desk->waitForFinished(60000);
            if (words.size() != 4 || words[0] != "done") {
                failure = QStringLiteral("a desk ended early");
                continue;
            }
            if (words[1].toInt() != SavesPerDesk || words[2].toInt() != 0) {
                failure = QStringLiteral("a desk saved %1 of %2 times, with %3 errors")
                              .arg(QString::fromLatin1(words[1]))
                              .arg(SavesPerDesk)
                              .arg(QString::fromLatin1(words[2]));
            }
            end = std::max(end, words[3].toLongLong());
        }
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        const double elapsed = static_cast<double>(end - start) / 1e6;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        saves += Desks * SavesPerDesk;
    }
    if (seconds > 0) {
        state.counters["saves/s"] = static_cast<double>(saves) / seconds;
    }
}
BENCHMARK_CAPTURE(BM_FourDesksSaving, file, TEngine::File)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FourDesksSaving, server, TEngine::Server)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--desk") == 0) {
        return RunDesk(QCoreApplication::arguments().mid(2));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!ClusterNamed()) {
        std::cerr << "ORVANE_TEST_PG_HOST is not set: the server benchmarks are skipped "
                     "(scripts/bench-server.sh runs them on a private cluster)."
                  << std::endl;
    }
    benchmark::RunSpecifiedBenchmarks();
    DropServerHotel();
    benchmark::Shutdown();
    return 0;
}
