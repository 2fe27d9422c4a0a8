#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QSqlQuery>
#include <QTableView>

#include <functional>

#include "BenchDatabase.h"
#include "common/Values.h"
#include "demo/DemoHotel.h"
#include "reservations/RoomSearch.h"
#include "roomsearch/RoomSearchDataSource.h"
#include "stores/FrameManager.h"

// The room search grid of the benchmarks' hotel (BenchHotelSize) for the two weeks it opens
// on, a month and a quarter, beside the night-by-night build: one statement per
// night over an "Or" chain of every room, each row matched to its room by
// walking the room list. The two-week grid is also timed whole, as the desk
// sees it: the load, the grid's model and its stays painted as bars on a 1366 x
// 768 screen.
namespace {

// A period in the third generated year, when the hotel is as full as it gets.
QDate PeriodStart() {
    return DemoHotelCounts().First.addYears(2).addDays(120);
}

bool NaiveBuild(TFrameManager& fm, TRoomSearchList& list, const QDate& from, const QDate& to) {
    std::vector<TRoomSearch> rooms;
    QSqlQuery query;
    if (!fm.Database().OpenQuery(
            query, QStringLiteral("Select * From Room Where IsDelete = 0 Order By Name"))) {
        return false;
    }
    QStringList roomCondition;
    SqlParams roomIDs;
    while (query.next()) {
        TRoomSearch& room = rooms.emplace_back();
        room.ID = query.value(QStringLiteral("ID")).toString();
        room.Name = query.value(QStringLiteral("Name")).toString();
        room.Status = query.value(QStringLiteral("Status")).toInt();
        room.Code = query.value(QStringLiteral("Code")).toString();
        room.RoomNo = query.value(QStringLiteral("RoomNo")).toString();
        room.AdultNum = query.value(QStringLiteral("AdultNum")).toInt();
        room.ChildNum = query.value(QStringLiteral("ChildNum")).toInt();
        roomCondition << QStringLiteral("RoomID = ?");
        roomIDs << room.ID;
    }
    query.finish();
    const QString sql = QStringLiteral(
                            "Select * From RoomOccupation Where IsDelete = 0 And "
                            "OccupationDate = ? And (") +
                        roomCondition.join(QStringLiteral(" Or ")) + u')';
    const qint64 days = from.daysTo(to) + 1;
    for (qint64 n = 0; n < days; ++n) {
        QSqlQuery nights;
        if (!fm.Database().OpenQuery(nights, sql,
                                     SqlParams{DateToSQL(from.addDays(n))} + roomIDs)) {
            return false;
        }
        while (nights.next()) {
            const QString roomID = nights.value(QStringLiteral("RoomID")).toString();
            for (TRoomSearch& room : rooms) {
                if (room.ID == roomID) {
                    TSearchCell& cell = room.Cells.emplace_back();
                    cell.GuestName = nights.value(QStringLiteral("GuestName")).toString();
                    cell.ReservationID = nights.value(QStringLiteral("ReservationID")).toString();
                    cell.ReservationStatus =
                        nights.value(QStringLiteral("ReservationStatus")).toInt();
                    cell.CheckInDate =
                        SQLToDate(nights.value(QStringLiteral("CheckInDate")).toString());
                    break;
                }
            }
        }
        for (TRoomSearch& room : rooms) {
            room.Cells.resize(static_cast<std::size_t>(n + 1));
        }
    }
    list.Assign(std::move(rooms));
    return true;
}

void BM_RoomSearchGrid(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    const QDate to = PeriodStart().addDays(state.range(0) - 1);
    TRoomSearchList list;
    for (auto _ : state) {
        if (!CheckWork(state,
                       fm.Reservations().LoadRoomSearchList(list, QString(), PeriodStart(), to),
                       "the grid failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    CountRoomSearch(state, list);
}
BENCHMARK(BM_RoomSearchGrid)->Arg(14)->Arg(31)->Arg(92)->Unit(benchmark::kMillisecond);

// The engine alone: the grid's two statements, the rooms' nights of the period and the stays
// they belong to, their rows read value by value and nothing made of them.
void BM_RoomSearchGridEngine(benchmark::State& state) {
    const QString byDate = IndexedBy("RoomOccupationLiveByDate");
    const SqlParams period{DateToSQL(PeriodStart()),
                           DateToSQL(PeriodStart().addDays(state.range(0) - 1))};
    int nights = 0;
    for (auto _ : state) {
        nights = RunStatement(state,
                              QStringLiteral("Select RoomID, OccupationDate, GuestName, "
                                             "ReservationID, ReservationStatus, CheckInDate From "
                                             "RoomOccupation%1 Where IsDelete = 0 And "
                                             "OccupationDate >= ? And OccupationDate <= ?")
                                  .arg(byDate),
                              period);
        if (nights < 0 ||
            RunStatement(state,
                         QStringLiteral("Select ID, CheckOutDate, Balance From Reservation Where "
                                        "ID In (Select ReservationID From RoomOccupation%1 Where "
                                        "IsDelete = 0 And OccupationDate >= ? And "
                                        "OccupationDate <= ?)")
                             .arg(byDate),
                         period) < 0) {
            break;
        }
    }
    state.counters["taken"] = nights;
}
BENCHMARK(BM_RoomSearchGridEngine)->Arg(14)->Arg(31)->Arg(92)->Unit(benchmark::kMillisecond);

void BM_RoomSearchGridNightByNight(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    const QDate to = PeriodStart().addDays(state.range(0) - 1);
    TRoomSearchList list;
    for (auto _ : state) {
        if (!CheckWork(state, NaiveBuild(fm, list, PeriodStart(), to), "the statements failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    CountRoomSearch(state, list);
}
BENCHMARK(BM_RoomSearchGridNightByNight)->Arg(14)->Arg(31)->Arg(92)->Unit(benchmark::kMillisecond);

using TLoad = std::function<bool(TFrameManager&, TRoomSearchList&, const QDate&, const QDate&)>;

// Loads the two weeks into the grid's model and paints what a 1366 x 768 screen shows of it (the
// view asks the model only for the cells it paints).
void GridWithBars(benchmark::State& state, const TLoad& load) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    const QDate from = PeriodStart();
    const QDate to = from.addDays(13);
    TRoomSearchList list;
    TRoomSearchDataSource model(fm.Settings(), list);
    QTableView view;
    view.setItemDelegate(new TRoomSearchBarDelegate(&view));
    view.setShowGrid(false);
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(50);
    view.horizontalHeader()->setDefaultSectionSize(100);
    view.resize(1366, 768);
    view.show();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        model.SetPeriod(from, to);
        if (!CheckWork(state, load(fm, list, from, to), "the grid failed")) {
            break;
        }
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Every stay's bar, with the name on its first night shown.
    int bars = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 1; column < model.columnCount(); ++column) {
            bars += model.index(row, column)
                            .data(TRoomSearchDataSource::BarTextRole)
                            .toString()
                            .isEmpty()
                        ? 0
                        : 1;
        }
    }
    state.counters["bars"] = bars;
    CountRoomSearch(state, list);
}

void BM_RoomGridTwoWeeksWithBars(benchmark::State& state) {
    GridWithBars(state,
                 [](TFrameManager& fm, TRoomSearchList& list, const QDate& from, const QDate& to) {
                     return fm.Reservations().LoadRoomSearchList(list, QString(), from, to);
                 });
}
BENCHMARK(BM_RoomGridTwoWeeksWithBars)->Unit(benchmark::kMillisecond);

void BM_RoomGridTwoWeeksWithBarsNightByNight(benchmark::State& state) {
    GridWithBars(state, NaiveBuild);
}
BENCHMARK(BM_RoomGridTwoWeeksWithBarsNightByNight)->Unit(benchmark::kMillisecond);

// A guest filter adds a per-night test to the one statement.
void BM_RoomSearchGridGuestFilter(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    TRoomSearchList list;
    for (auto _ : state) {
        if (!CheckWork(state,
                       fm.Reservations().LoadRoomSearchList(
                           list, QStringLiteral("an"), PeriodStart(), PeriodStart().addDays(30)),
                       "the grid failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    CountRoomSearch(state, list);
}
BENCHMARK(BM_RoomSearchGridGuestFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return RunBenchmarksWith<QApplication>(argc, argv);
}
