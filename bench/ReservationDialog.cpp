#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "BenchDatabase.h"
#include "demo/DemoHotel.h"
#include "reservations/Reservation.h"
#include "reservations/ReservationEditForm.h"
#include "stores/FrameManager.h"

namespace {

// A stored reservation of the third generated year, the one with the most services of a week.
TReservation StoredReservation() {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    const QDate from = DemoHotelCounts().First.addYears(2).addDays(130);
    TReservationList list;
    fm.Reservations().LoadReservations(list, QString(), QString(), from, from.addDays(7));
    if (list.IsEmpty()) {
        qFatal("No reservation in the demo hotel's third year");
    }
    int best = 0;
    int bestLines = -1;
    for (int i = 0; i < list.Count(); ++i) {
        TReservationServiceList services;
        fm.Reservations().LoadReservationServices(services, list.Items(i).ID);
        if (services.Count() > bestLines) {
            best = i;
            bestLines = services.Count();
        }
    }
    return list.Items(best);
}

// Opening the reservation dialog on a stored reservation: building it, filling it with the
// reservation's nights, services, payments and code tables, and showing it.
void BM_OpenReservationDialog(benchmark::State& state) {
    const TReservation stored = StoredReservation();
    for (auto _ : state) {
        TReservation reservation = stored;
        auto dialog = std::make_unique<TReservationEditForm>(DemoHotelDatabase().Manager());
        dialog->Setup(reservation);
        dialog->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog->isVisible());
        // Closing keeps the grid column widths in the configuration file: not part of opening.
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenReservationDialog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return RunBenchmarksWith<QApplication>(argc, argv);
}
