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

    TFrameManager& Manager() { return *m_manager; }
    TMainDataModule& DataModule() { return m_dataModule; }

private:
    QTemporaryDir m_dir;
    TMainDataModule m_dataModule{Seed::SeedNewDatabase};
    std::unique_ptr<TFrameManager> m_manager;
};

// Puts the rooms of a room search grid and its taken nights beside a benchmark's time, so runs
// that differ in what they read show it.
void CountRoomSearch(benchmark::State& state, const TRoomSearchList& list);

struct TDemoHotelCounts;

// The generated demo hotel (300 rooms, five years of bookings up to today), made once per program
// on first use.
TBenchDatabase& DemoHotelDatabase();
// What the generator wrote into it.
const TDemoHotelCounts& DemoHotelCounts();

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
