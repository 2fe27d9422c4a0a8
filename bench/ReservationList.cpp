/*
 * Times the reservation section's F5 refresh and the in-house load behind it. The form benchmarks
 * build the same setup each time. They log in as Admin on the shared demo database, initialise the
 * section, size and show it, and then pick the view once through the date fields or a named
 * button, so only the refresh is timed. The two load benchmarks compare the data manager's
 * in-house list with a hand-written statement whose Not Indexed clause keeps the engine from using
 * an index. Both fill a TReservationList so their row counts can be set side by side.
 */
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "BenchDatabase.h"
#include "common/Config.h"
#include "demo/DemoHotel.h"
#include "reservations/Reservation.h"
#include "reservations/ReservationSectionForm.h"
#include "stores/FrameManager.h"

namespace {

// The reservation list of one month of arrivals in the third generated year, refreshed as F5
// does: the reservations, the grid and its footer, and the focused reservation's services,
// payments and note.
void BM_RefreshReservationListMonth(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    // An empty result from Login is treated as a failed login, and qFatal stops the run rather
    // than timing a form with no user.
    if (fm.Security().Login(QStringLiteral("Admin"), QString()).isEmpty()) {
        qFatal("No Admin login in the demo hotel");
    }
    Config::SetPeriod(1);
    // For a First of 1 January, this lands on 11 May of the third year, or 10 May if that year is
    // a leap year.
    const QDate from = DemoHotelCounts().First.addYears(2).addDays(130);
    TReservationSectionForm section(fm);
    section.InitSection();
    section.resize(1366, 768);
    section.show();
    section.findChild<QDateEdit*>(QStringLiteral("edtFrom"))->setDate(from);
    // The range is inclusive at both ends: from 11 May, the end date is 10 June, one day short of
    // a month later.
    section.findChild<QDateEdit*>(QStringLiteral("edtTo"))->setDate(from.addMonths(1).addDays(-1));
    for (auto _ : state) {
        section.RefreshSection();
        // Processing events inside the loop puts the layout and painting queued by the refresh
        // into the timed work, not just the data load.
        QApplication::processEvents();
        benchmark::DoNotOptimize(section.List().Count());
    }
    // Reports the count from the last pass; every pass shows the same period.
    state.counters["reservations"] = section.List().Count();
}
BENCHMARK(BM_RefreshReservationListMonth)->Unit(benchmark::kMillisecond);

// One of today's views of the demo hotel, refreshed as F5 does after its button was clicked.
void RunTodaysView(benchmark::State& state, const char* button) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    if (fm.Security().Login(QStringLiteral("Admin"), QString()).isEmpty()) {
        qFatal("No Admin login in the demo hotel");
    }
    TReservationSectionForm section(fm);
    section.InitSection();
    section.resize(1366, 768);
    section.show();
    // The click happens once, before timing, so every timed refresh reloads the view that button
    // chose.
    section.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    for (auto _ : state) {
        section.RefreshSection();
        QApplication::processEvents();
        benchmark::DoNotOptimize(section.List().Count());
    }
    state.counters["reservations"] = section.List().Count();
}

void BM_RefreshArrivalsToday(benchmark::State& state) {
    RunTodaysView(state, "btnArrivalsToday");
}
BENCHMARK(BM_RefreshArrivalsToday)->Unit(benchmark::kMillisecond);

void BM_RefreshDeparturesToday(benchmark::State& state) {
    RunTodaysView(state, "btnDeparturesToday");
}
BENCHMARK(BM_RefreshDeparturesToday)->Unit(benchmark::kMillisecond);

void BM_RefreshInHouse(benchmark::State& state) {
    RunTodaysView(state, "btnInHouse");
}
BENCHMARK(BM_RefreshInHouse)->Unit(benchmark::kMillisecond);

// The guests in the house as the data manager loads them, beside the same statement on a file
// without the status index, which reads every booking of the years.
void BM_LoadInHouse(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    Config::SetPeriod(1);
    TReservationList list;
    for (auto _ : state) {
        if (!CheckWork(state,
                       fm.Reservations().LoadReservations(list, QString(), QString(), QDate(),
                                                          QDate(), TReservationView::InHouse),
                       "the list failed")) {
            // CheckWork has already reported a false load as the benchmark's error, so the loop
            // just stops.
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}
BENCHMARK(BM_LoadInHouse)->Unit(benchmark::kMillisecond);

void BM_LoadInHouseWithoutIndex(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    Config::SetPeriod(1);
    TReservationList list;
    for (auto _ : state) {
        QSqlQuery query;
        if (!CheckWork(state,
                       fm.Database().OpenQuery(
                           query, QStringLiteral("Select * From Reservation Not Indexed Where "
                                                 "IsDelete = 0 And RoomID <> '' And Status = 3 "
                                                 "Order By CheckInDate, Code")),
                       "the statement failed")) {
            break;
        }
        // The rows are made into reservation objects and handed to the list, so this side also
        // pays for building the list and not just for reading the statement.
        std::vector<TReservation> rows;
        while (query.next()) {
            rows.emplace_back().LoadFromRow(query.record());
        }
        list.Assign(std::move(rows));
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}
BENCHMARK(BM_LoadInHouseWithoutIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen in the environment is kept; otherwise the offscreen one lets the forms be
    // shown and painted without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return RunBenchmarksWith<QApplication>(argc, argv);
}
