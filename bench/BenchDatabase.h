#pragma once

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "data/DataModule.h"
#include "reservations/Reservation.h"
#include "reservations/RoomSearch.h"
#include "reservations/RoomSelect.h"
#include "stores/FrameManager.h"
#include "stores/Seed.h"

// A database in a private folder, opened through the program's own start path. The rows a
// benchmark needs in bulk are written by fill straight into the file, in one transaction, before
// the data manager loads its caches.
class TBenchDatabase {
public:
    using TFill = std::function<void(QSqlDatabase& db)>;

    explicit TBenchDatabase(const TFill& fill = {});
    // A copy of the database folder source (its file and "Config.ini"), so that what the
    // benchmarks write never reaches the kept original.
    explicit TBenchDatabase(const QString& source);

    TFrameManager& Manager() { return *m_manager; }
    TMainDataModule& DataModule() { return m_dataModule; }

private:
    void Open();

    QTemporaryDir m_dir;
    TMainDataModule m_dataModule{Seed::SeedNewDatabase};
    std::unique_ptr<TFrameManager> m_manager;
};

// Puts the rooms of a room search grid and its taken nights beside a benchmark's time, so runs
// that differ in what they read show it.
void CountRoomSearch(benchmark::State& state, const TRoomSearchList& list);

struct TDemoHotelCounts;
struct TDemoHotelSize;

// The hotel the benchmarks run on: the demo hotel (300 rooms, 40,000 guests, five years), or with
// ORVANE_BENCH_HOTEL=4 one four times larger (1,200 rooms, 160,000 guests, the same years).
TDemoHotelSize BenchHotelSize();
// That hotel as the program leaves it: written by the demo generator, then opened and closed once
// by the program, whose close gathers its statistics. It is kept in ORVANE_BENCH_CACHE (by default
// the user's cache folder, "orvane-bench") for the other benchmark programs of the same day and
// schema, and each program works on a copy of it.
TBenchDatabase& DemoHotelDatabase();
// What the generator wrote into it.
const TDemoHotelCounts& DemoHotelCounts();

// Runs sql straight through QSqlQuery and reads every value of every row: the engine's own speed
// for a desk action's rows. The row count, or -1 after telling state the statement failed.
int RunStatement(benchmark::State& state, const QString& sql, const QVariantList& params = {});

// " Indexed By index" when the demo hotel's file holds the index, else nothing: the engine-alone
// statements take the plan the program's own statements are pinned to.
QString IndexedBy(const char* index);

// Stops the benchmark with an error when its work failed: a figure of failing work measures
// nothing. Returns ok.
bool CheckWork(benchmark::State& state, bool ok, const char* what);

// A stay on an offered room as the reservation dialog fills it: a night at each of the offer's
// rates, three breakfasts and two payments.
struct TBenchStay {
    TReservation Reservation;
    TRoomOccupationList Nights;
    TReservationServiceList Services;
    TReservationPaymentList Payments;

    explicit TBenchStay(const TRoomSelect& offer);
    // The data manager's save, as the dialog's OK runs it.
    bool Save(TFrameManager& fm);
};

// The main of every benchmark program: the Qt application object the database (and, for
// widgets, the user interface) needs, then the benchmarks named on the command line.
template <typename TApplication>
int RunBenchmarksWith(int argc, char** argv) {
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
int RunBenchmarks(int argc, char** argv);
