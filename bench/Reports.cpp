/*
 * Benchmarks the demo hotel's reports over one generated year and over all of them. Report
 * benchmarks pass a loader lambda to Measure, which runs it against the shared demo-hotel frame
 * manager on the period Period derives from the benchmark argument. The Engine benchmarks pass one
 * SQL statement and its parameters to MeasureStatement, which runs them through RunStatement.
 * BM_OccupancyRatioPerRoom computes occupancy itself, with one count statement per room, beside
 * the report's own load. Each benchmark is registered for arguments 1 and 5.
 */
#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include <functional>

#include "BenchDatabase.h"
#include "common/Values.h"
#include "demo/DemoHotel.h"
#include "reports/Report.h"
#include "stores/FrameManager.h"

// Every report over one year and over the whole five years of the demo hotel; the occupancy
// ratio also the way a plain port would count it, one statement per room; and beside the reports
// that read the most, their statement run by the engine alone.
namespace {

// Both ends are treated as included: the per-room variant counts daysTo plus one days.
struct TPeriod {
    QDate From;
    QDate To;
};

// Argument 1: the third generated year; 5: every generated year.
TPeriod Period(const benchmark::State& state) {
    const TDemoHotelCounts& counts = DemoHotelCounts();
    // Argument 1 runs from First plus two years to the day before First plus three, which is a
    // whole year. If First is 1 January of year Y, the period is 1 January to 31 December of Y+2.
    // Any other argument, 5 included, gives the whole range.
    if (state.range(0) == 1) {
        const QDate from = counts.First.addYears(2);
        return {from, from.addYears(1).addDays(-1)};
    }
    // The period stops one day before End.
    return {counts.First, counts.End.addDays(-1)};
}

using TLoad = std::function<bool(TFrameManager&, TReportList&, const TPeriod&)>;

void Measure(benchmark::State& state, const TLoad& load) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    const TPeriod period = Period(state);
    // One list reused across passes: each load refills it, and the rows counter shows the last
    // pass's count.
    TReportList list;
    for (auto _ : state) {
        // A false load stops the run with an error instead of timing a failed report.
        if (!load(fm, list, period)) {
            state.SkipWithError("the report failed");
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}

void BM_OccupancyRatio(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadOccupancyRatioReport(list, QString(), p.From, p.To);
    });
}

void BM_OccupancyRatioFiltered(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadOccupancyRatioReport(list, QStringLiteral("double"), p.From, p.To);
    });
}

// One count statement per room, as the design had it.
void BM_OccupancyRatioPerRoom(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        // Days in the period with both ends included: a year whose last day is 364 days after From
        // gives 364 + 1 = 365.
        const qint64 days = p.From.daysTo(p.To) + 1;
        qint64 occupied = 0;
        qint64 vacant = 0;
        QSqlQuery rooms;
        // Only rooms with IsDelete = 0. Each one gets its own count statement, so the number of
        // statements grows with the number of rooms.
        if (!fm.Database().OpenQuery(rooms,
                                     QStringLiteral("Select * From Room Where IsDelete = 0 "))) {
            return false;
        }
        while (rooms.next()) {
            QSqlQuery count;
            if (!fm.Database().OpenQuery(
                    count,
                    QStringLiteral("Select Count(ID) As CountID From RoomOccupation "
                                   "Where IsDelete = 0 And RoomID = ? And "
                                   "OccupationDate Between ? And ? "),
                    {rooms.value(QStringLiteral("ID")), DateToSQL(p.From), DayEndToSQL(p.To)})) {
                return false;
            }
            // Each room first counts as vacant on every day; its occupied days are then moved from
            // vacant to occupied.
            vacant += days;
            // When no result row comes back, the room stays wholly vacant.
            if (count.next()) {
                // Capped at the period's days. A room with 370 occupation rows in a 365-day period
                // adds 365 occupied and 0 vacant, so vacant never drops below zero.
                const qint64 e = std::min(count.value(0).toLongLong(), days);
                vacant -= e;
                occupied += e;
            }
        }
        // Two rows keyed 1 and 2, Occupancy then Vacancy, holding counts of room-days.
        list.Assign({{1, {QStringLiteral("Occupancy"), QString::number(occupied)}},
                     {2, {QStringLiteral("Vacancy"), QString::number(vacant)}}});
        return true;
    });
}

void BM_KeyFigures(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    const TPeriod period = Period(state);
    TKeyFigures figures;
    for (auto _ : state) {
        if (!CheckWork(state,
                       fm.Reports().LoadKeyFigures(figures, QString(), period.From, period.To),
                       "the key figures failed")) {
            break;
        }
        benchmark::DoNotOptimize(figures.RoomNightsSold);
    }
    // figures is reused, so the occupancy counter comes from the last load.
    state.counters["occupancy"] = figures.Occupancy();
}

// ---- The engine alone: the statement a report runs, its rows read value by value and nothing
// made of them.

void MeasureStatement(benchmark::State& state, const QString& sql, const SqlParams& params) {
    int rows = 0;
    for (auto _ : state) {
        // RunStatement gives the row count, and a negative value when the statement failed; a
        // negative value ends the run.
        rows = RunStatement(state, sql, params);
        if (rows < 0) {
            break;
        }
    }
    state.counters["rows"] = rows;
}

// The nights of the period and their price, room by room, as the occupancy ratio, the key
// figures and the room report ask for them.
QString RoomNights() {
    // QString::arg fills both %1 markers in the outer string with the same From clause. This gives
    // two correlated subqueries, each with its own pair of date placeholders. The inner %1 takes
    // IndexedBy's text for the named room-occupation index.
    return QStringLiteral("(Select Count(*) %1) As Nights, (Select Sum(Rate) %1) As Revenue")
        .arg(QStringLiteral("From RoomOccupation%1 Where RoomID = R.ID And IsDelete = 0 And "
                            "OccupationDate Between ? And ?")
                 .arg(IndexedBy("RoomOccupationLiveByRoom")));
}

SqlParams RoomNightParams(const TPeriod& p) {
    // Four values in placeholder order: From and To for the Count subquery, then From and To again
    // for the Sum subquery.
    return {DateToSQL(p.From), DayEndToSQL(p.To), DateToSQL(p.From), DayEndToSQL(p.To)};
}

// The nights and their price per live room: the occupancy ratio and the key figures.
void BM_RoomNightsEngine(benchmark::State& state) {
    MeasureStatement(
        state,
        QStringLiteral("Select R.ID, %1 From Room As R Where R.IsDelete = 0").arg(RoomNights()),
        RoomNightParams(Period(state)));
}

void BM_DailyOccupancyEngine(benchmark::State& state) {
    const TPeriod p = Period(state);
    // The middle day is From plus half of daysTo, rounded down: for a 365-day period, daysTo is
    // 364 and the day is 182 days after From.
    const QDate day = p.From.addDays(p.From.daysTo(p.To) / 2);
    const QString date = DateToSQL(day);
    const QString dayEnd = DayEndToSQL(day);
    // Seven values in placeholder order: the occupation date; the check-out range from date to
    // dayEnd; the check-in range likewise; then CheckInDate <= date and CheckOutDate >= date.
    MeasureStatement(
        state,
        QStringLiteral("Select Room, RoomType, GuestName, Total, Paid, Balance, CheckInDate, "
                       "CheckOutDate From Reservation Where ID In (Select ReservationID From "
                       "RoomOccupation Where IsDelete = 0 And OccupationDate = ? Union All "
                       "Select ID From Reservation Where CheckOutDate Between ? And ? Union All "
                       "Select ID From Reservation Where CheckInDate Between ? And ?) "
                       "And CheckInDate <= ? And CheckOutDate >= ? And IsDelete = 0 "
                       "And Status <> 5 And Status <> 6 Order By Room, CheckInDate"),
        {date, date, dayEnd, date, dayEnd, date, date});
}

void BM_RoomReportEngine(benchmark::State& state) {
    // Nights > 0 drops rooms with no nights in the period; rooms with equal revenue are ordered by
    // name.
    MeasureStatement(state,
                     QStringLiteral("Select Name, RoomType, Nights, Revenue From (Select R.Name, "
                                    "R.RoomType, %1 From Room As R) As N Where Nights > 0 "
                                    "Order By Revenue Desc, Name")
                         .arg(RoomNights()),
                     RoomNightParams(Period(state)));
}

void BM_GuestReportEngine(benchmark::State& state) {
    const TPeriod p = Period(state);
    // Reservations are summed per guest before the join, so each guest appears once. Guests with
    // no reservation built in the period get no row, because the join is an inner join.
    MeasureStatement(
        state,
        QStringLiteral("Select G.Name, G.GuestType, G.Email, G.Phone1, G.Phone2, RS.SumQty, "
                       "RS.SumTotal, RS.SumPaid, RS.SumBalance From (Select GuestID, Count(*) As "
                       "SumQty, Sum(Total) As SumTotal, Sum(Paid) As SumPaid, Sum(Balance) As "
                       "SumBalance From Reservation%1 Where IsDelete = 0 And BuildTime Between ? "
                       "And ? Group By GuestID) As RS Join Guest As G On G.ID = RS.GuestID "
                       "Order By RS.SumTotal Desc, G.Name")
            .arg(IndexedBy("ReservationLiveByBuildTime")),
        {DateToSQL(p.From), DayEndToSQL(p.To)});
}

void BM_DailySaleReportEngine(benchmark::State& state) {
    const TPeriod p = Period(state);
    // Groups by the first ten characters of BuildTime. When the value is stored as year-month-day
    // followed by the time, that is its date part, so rows group per day and BuildDate sorts them
    // in date order.
    MeasureStatement(state,
                     QStringLiteral("Select Substr(BuildTime, 1, 10) As BuildDate, Count(*), "
                                    "Sum(Total) From Reservation%1 Where IsDelete = 0 And "
                                    "BuildTime Between ? And ? Group By Substr(BuildTime, 1, 10) "
                                    "Order By BuildDate")
                         .arg(IndexedBy("ReservationLiveByBuildTime")),
                     {DateToSQL(p.From), DayEndToSQL(p.To)});
}

// The day in the middle of the period.
void BM_DailyOccupancy(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        // The same middle day as BM_DailyOccupancyEngine, so the report and its statement are
        // timed on one day.
        return fm.Reports().LoadDailyOccupancyReport(list, p.From.addDays(p.From.daysTo(p.To) / 2));
    });
}

void BM_ReservationReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadReservationReport(list, 1, false, p.From, p.To);
    });
}

void BM_RoomReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadRoomReport(list, QString(), p.From, p.To);
    });
}

void BM_ServiceReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadServiceReport(list, QString(), p.From, p.To);
    });
}

void BM_ServiceReportFiltered(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadServiceReport(list, QStringLiteral("a"), p.From, p.To);
    });
}

void BM_ServiceTypeReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadServiceTypeReport(list, p.From, p.To);
    });
}

void BM_GuestReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadGuestReport(list, p.From, p.To);
    });
}

void BM_CountryReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadCountryReport(list, p.From, p.To);
    });
}

void BM_DailySaleReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadDailySaleReport(list, p.From, p.To);
    });
}

void BM_MonthlySaleReport(benchmark::State& state) {
    Measure(state, [](TFrameManager& fm, TReportList& list, const TPeriod& p) {
        return fm.Reports().LoadMonthlySaleReport(list, p.From, p.To);
    });
}

// Argument: years in the period.
#define REPORT_BENCHMARK(name) BENCHMARK(name)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)

// Each engine benchmark is registered right after the report whose statement it runs, so the two
// results appear side by side.
REPORT_BENCHMARK(BM_OccupancyRatio);
REPORT_BENCHMARK(BM_OccupancyRatioFiltered);
REPORT_BENCHMARK(BM_OccupancyRatioPerRoom);
REPORT_BENCHMARK(BM_KeyFigures);
REPORT_BENCHMARK(BM_RoomNightsEngine);
REPORT_BENCHMARK(BM_DailyOccupancy);
REPORT_BENCHMARK(BM_DailyOccupancyEngine);
REPORT_BENCHMARK(BM_ReservationReport);
REPORT_BENCHMARK(BM_RoomReport);
REPORT_BENCHMARK(BM_RoomReportEngine);
REPORT_BENCHMARK(BM_ServiceReport);
REPORT_BENCHMARK(BM_ServiceReportFiltered);
REPORT_BENCHMARK(BM_ServiceTypeReport);
REPORT_BENCHMARK(BM_GuestReport);
REPORT_BENCHMARK(BM_GuestReportEngine);
REPORT_BENCHMARK(BM_CountryReport);
REPORT_BENCHMARK(BM_DailySaleReport);
REPORT_BENCHMARK(BM_DailySaleReportEngine);
REPORT_BENCHMARK(BM_MonthlySaleReport);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
