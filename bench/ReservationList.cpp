#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>

#include "BenchDatabase.h"
#include "common/Config.h"
#include "data/FrameManager.h"
#include "reservations/DemoHotel.h"
#include "reservations/ReservationSectionForm.h"

namespace {

// The reservation list of one month of arrivals in the third generated year, refreshed as F5
// does: the reservations, the grid and its footer, and the focused reservation's services,
// payments and note.
void BM_RefreshReservationListMonth(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    if (fm.Login(QStringLiteral("Admin"), QString()).isEmpty()) {
        qFatal("No Admin login in the demo hotel");
    }
    Config::SetPeriod(1);
    const QDate from = DemoHotelCounts().First.addYears(2).addDays(130);
    TReservationSectionForm section;
    section.InitSection();
    section.resize(1366, 768);
    section.show();
    section.findChild<QDateEdit*>(QStringLiteral("edtFrom"))->setDate(from);
    section.findChild<QDateEdit*>(QStringLiteral("edtTo"))->setDate(from.addMonths(1).addDays(-1));
    for (auto _ : state) {
        section.RefreshSection();
        QApplication::processEvents();
        benchmark::DoNotOptimize(section.List().Count());
    }
    state.counters["reservations"] = section.List().Count();
}
BENCHMARK(BM_RefreshReservationListMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return RunBenchmarksWith<QApplication>(argc, argv);
}
