/*
 * Times the reservation data manager's free-room search, room quote, save of an existing stay and
 * month list, each beside the engine running the same statements alone, the statement-by-statement
 * build, or both. All benchmarks share the demo database's TFrameManager and a stay date taken
 * from the third generated year. The statement-by-statement builders fill the same list types as
 * the manager, so the offers and rows counters can be compared directly. Both save benchmarks
 * rewrite the one reservation that Edit makes and saves on first use. BM_GenerateDemoHotel alone
 * builds its own database and writes the whole hotel once.
 */
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

#include "BenchDatabase.h"
#include "common/Config.h"
#include "common/Values.h"
#include "demo/DemoHotel.h"
#include "reservations/Reservation.h"
#include "reservations/RoomSelect.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomType.h"
#include "stores/FrameManager.h"

// Each measured operation beside the same work done statement by statement, the way a plain
// port would: one statement per child row outside a transaction, "Or" chains for the search,
// columns looked up by name for every field.
namespace {

// A week in the third generated year, when every room has its history around it.
QDate StayStart() {
    // For a First of 1 January, this gives 11 May of the third year, or 10 May in a leap year.
    return DemoHotelCounts().First.addYears(2).addDays(130);
}

// ---- The free-room search.

void BM_SearchFreeRooms7Nights(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    TRoomSelectList list;
    for (auto _ : state) {
        if (!CheckWork(
                state,
                fm.Reservations().SearchFreeRooms(list, 2, StayStart(), StayStart().addDays(7), 0,
                                                  0, QString(), QString()),
                "the search failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["offers"] = list.Count();
}
BENCHMARK(BM_SearchFreeRooms7Nights)->Unit(benchmark::kMillisecond);

// The engine alone: the search's statements for the rooms taken that week and the week's plan
// rows of every rate, their rows read value by value.
void BM_SearchFreeRooms7NightsEngine(benchmark::State& state) {
    // The check-out date is exclusive here because the statements compare with "<": a stay from 11
    // May has its seven nights on 11 to 17 May.
    const SqlParams week{DateToSQL(StayStart()), DateToSQL(StayStart().addDays(7))};
    for (auto _ : state) {
        if (RunStatement(state,
                         QStringLiteral("Select Distinct RoomID From RoomOccupation%1 Where "
                                        "IsDelete = 0 And OccupationDate >= ? And "
                                        "OccupationDate < ?")
                             .arg(IndexedBy("RoomOccupationLiveByDate")),
                         week) < 0 ||
            RunStatement(state,
                         QStringLiteral("Select * From RatePlan Where CurrencyID = '' And "
                                        "RateDate >= ? And RateDate < ? "
                                        "Order By RoomRateID, RateDate"),
                         week) < 0) {
            // RunStatement returns a negative count when a statement fails, and either failure
            // ends the loop.
            break;
        }
    }
}
BENCHMARK(BM_SearchFreeRooms7NightsEngine)->Unit(benchmark::kMillisecond);

// The reservation dialog prices its chosen room again on every change of the stay or party; one
// room's quote rides on the same search.
void BM_QuoteRoom7Nights(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    TRoomSelectList offers;
    // The search runs once, untimed, only to find a room that is free that week.
    fm.Reservations().SearchFreeRooms(offers, 2, StayStart(), StayStart().addDays(7), 0, 0,
                                      QString(), QString());
    // With no offer there is no room to quote, so the benchmark is skipped before its loop starts.
    if (offers.IsEmpty()) {
        state.SkipWithError("no free room that week");
        return;
    }
    // The last offer is chosen; any offer is valid input.
    const QString roomID = offers.Items(offers.Count() - 1).RoomID;
    const TStayRequest stay{StayStart(), StayStart().addDays(7), 2, 0, 0, QString()};
    for (auto _ : state) {
        const TRoomQuote quote = fm.Reservations().QuoteRoom(roomID, stay, QString(), {});
        // A quote with no Offer counts as a failed pass.
        if (!CheckWork(state, quote.Offer.has_value(), "the room was not quoted")) {
            break;
        }
    }
}
BENCHMARK(BM_QuoteRoom7Nights)->Unit(benchmark::kMillisecond);

// Repeats the clause once per value, appends each value to params and joins the copies with the
// joint. For example, values {A, B} with "RoomTypeID = ? " and "Or " give "RoomTypeID = ? Or
// RoomTypeID = ? " and add A then B. Because the values are appended, params must already hold the
// values for every placeholder that comes before the chain. No values give an empty string and
// leave params as they were.
QString OrChain(const QString& clause, const QStringList& values, const QString& joint,
                SqlParams& params) {
    QStringList parts;
    for (const QString& value : values) {
        parts << clause;
        params << value;
    }
    return parts.join(joint);
}

// Reads the first column of each row as text, then calls finish so the caller can reuse the same
// query for the next statement.
QStringList Column0(QSqlQuery& query) {
    QStringList values;
    while (query.next()) {
        values << query.value(0).toString();
    }
    query.finish();
    return values;
}

bool NaiveSearch(TFrameManager& fm, TRoomSelectList& list, int adults, const QDate& checkIn,
                 const QDate& checkOut) {
    QSqlQuery query;
    list.Clear();
    bool ok = true;
    // The steps are joined with &=, so a failed statement does not stop the later ones; the result
    // is false if any step failed.
    ok &= fm.Database().OpenQuery(
        query,
        QStringLiteral("Select ID From RoomType Where IsDelete = 0 And AdultNum >= ? "
                       "And ChildNum >= ? And InfantNum >= ?"),
        {adults, 0, 0});
    const QStringList types = Column0(query);
    // No room type takes the party, so the empty list is the answer and there is nothing more to
    // query.
    if (types.isEmpty()) {
        return ok;
    }
    const QString in = DateToSQL(checkIn);
    const QString out = DateToSQL(checkOut);
    // The two dates fill the date placeholders that come before the type chain, which keeps the
    // parameter order the same as the statement text.
    SqlParams params{in, out};
    QString typeFilter =
        OrChain(QStringLiteral("RoomTypeID = ? "), types, QStringLiteral("Or "), params);
    ok &= fm.Database().OpenQuery(
        query,
        QStringLiteral("Select Distinct RoomID From RoomOccupation Where IsDelete = 0 "
                       "And OccupationDate >= ? And OccupationDate < ? And (%1) ")
            .arg(typeFilter),
        params);
    const QStringList taken = Column0(query);
    params.clear();
    const QString roomFilter =
        OrChain(QStringLiteral("ID <> ? "), taken, QStringLiteral("And "), params);
    ok &= fm.Database().OpenQuery(
        query,
        taken.isEmpty() ? QStringLiteral("Select * From Room Where IsDelete = 0 Order By Name ")
                        : QStringLiteral("Select * From Room Where IsDelete = 0 And (%1) "
                                         "Order By Name ")
                              .arg(roomFilter),
        params);
    TRoomList rooms;
    std::vector<TRoom> roomRows;
    while (query.next()) {
        roomRows.emplace_back().LoadFromRow(query.record());
    }
    rooms.Assign(std::move(roomRows));
    // The params were cleared for the room statement, so the dates and type chain are rebuilt. The
    // empty string bound last fills the CurrencyID placeholder at the end.
    params = {in, out};
    typeFilter = OrChain(QStringLiteral("RoomTypeID = ? "), types, QStringLiteral("Or "), params);
    params << QString();
    ok &= fm.Database().OpenQuery(
        query,
        QStringLiteral("Select RoomRateID, Count(RateDate) As DateCount From RatePlan "
                       "Where RateDate >= ? And RateDate < ? And (%1) And CurrencyID = ? "
                       "Group By RoomRateID ")
            .arg(typeFilter),
        params);
    QStringList rates;
    const qint64 nights = checkIn.daysTo(checkOut);
    while (query.next()) {
        // A rate is kept only if it has a plan row for every night. For 7 nights it needs a count
        // of 7; a rate missing one night counts 6 and is dropped.
        if (query.value(1).toInt() == nights) {
            rates << query.value(0).toString();
        }
    }
    query.finish();
    // No rate covers the whole stay, so there are no offers.
    if (rates.isEmpty()) {
        return ok;
    }
    params = {in, out};
    const QString rateFilter =
        OrChain(QStringLiteral("RoomRateID = ? "), rates, QStringLiteral("Or "), params);
    params << QString();
    ok &= fm.Database().OpenQuery(
        query,
        QStringLiteral("Select * From RatePlan Where RateDate >= ? And RateDate < ? And "
                       "(%1) And CurrencyID = ? Order By RoomRateID, RateDate ")
            .arg(rateFilter),
        params);
    // Collects one rate's identity and its nightly prices, in date order.
    struct TSearch {
        QString RateID, Rate, TypeID;
        std::vector<TMoney> Rates;
    };
    std::vector<TSearch> searches;
    TRatePlanCell cell;
    while (query.next()) {
        cell.LoadFromRow(query.record());
        // The rows come ordered by RoomRateID and then RateDate, so a change of RoomRateID starts
        // the next rate's entry. Each later row adds one night's price to it.
        if (searches.empty() || searches.back().RateID != cell.RoomRateID) {
            searches.push_back({cell.RoomRateID, cell.RoomRate, cell.RoomTypeID, {}});
        }
        searches.back().Rates.push_back(cell.NightlyRate(adults, 0, 0, checkIn));
    }
    query.finish();
    // Each free room is paired with each complete rate of its type. A room whose type has two
    // complete rates gives two offers.
    for (const auto& room : rooms) {
        for (const TSearch& search : searches) {
            if (search.TypeID == room->RoomTypeID) {
                list.Add({room->ID, room->Name, room->RoomTypeID, room->RoomType, search.RateID,
                          search.Rate, checkIn, checkOut, adults, 0, 0, search.Rates});
            }
        }
    }
    return ok;
}

void BM_SearchFreeRooms7NightsNaive(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    TRoomSelectList list;
    for (auto _ : state) {
        if (!CheckWork(state, NaiveSearch(fm, list, 2, StayStart(), StayStart().addDays(7)),
                       "the search's statements failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["offers"] = list.Count();
}
BENCHMARK(BM_SearchFreeRooms7NightsNaive)->Unit(benchmark::kMillisecond);

// ---- Saving an existing reservation of 7 nights, 3 services and 2 payments.

// A reservation after the generated years (the plans run a year longer), saved once.
TBenchStay& Edit() {
    // The static lambda runs on the first call only; both save benchmarks then get the same stay.
    // Its check-in is 20 days after the generated years, and it takes the first offer found.
    static const std::unique_ptr<TBenchStay> made = [] {
        TFrameManager& fm = DemoHotelDatabase().Manager();
        TRoomSelectList offers;
        const QDate checkIn = DemoHotelCounts().End.addDays(20);
        fm.Reservations().SearchFreeRooms(offers, 2, checkIn, checkIn.addDays(7), 0, 0, QString(),
                                          QString());
        auto stay = std::make_unique<TBenchStay>(offers.Items(0));
        // The save benchmarks need a stored reservation to rewrite, so a failed first save stops
        // the run.
        if (!stay->Save(fm)) {
            qFatal("The benchmark reservation was not saved");
        }
        return stay;
    }();
    return *made;
}

void BM_SaveReservationEdit(benchmark::State& state) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    TBenchStay& edit = Edit();
    for (auto _ : state) {
        // Each pass saves the same, already stored reservation again, so this times an update and
        // not a first insert.
        if (!CheckWork(state, edit.Save(fm), "the save failed")) {
            break;
        }
    }
}
BENCHMARK(BM_SaveReservationEdit)->Unit(benchmark::kMillisecond);

// Insert of one child row after its insert-or-update test, as the plain port does it.
template <typename Record>
bool NaiveChild(TFrameManager& fm, const QString& table, const Record& record,
                const QStringList& columns, SqlParams values) {
    // The rows found by the existence test are not read; once that statement succeeds, the insert
    // follows.
    QSqlQuery query;
    if (!fm.Database().OpenQuery(
            query, QStringLiteral("Select ID From %1 Where ID = ? ").arg(table), {record.ID})) {
        return false;
    }
    query.finish();
    // Adds one placeholder per column; three columns give "?, ?, ?". The values must come in
    // column order.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    return fm.Database().ExecSQL(
        QStringLiteral("Insert Into %1(%2) Values(%3) ")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
}

void BM_SaveReservationEditNaive(benchmark::State& state) {
    QSqlQuery query;
    TFrameManager& fm = DemoHotelDatabase().Manager();
    TBenchStay& edit = Edit();
    TReservation& reservation = edit.Reservation;
    for (auto _ : state) {
        bool ok = fm.Database().OpenQuery(
            query, QStringLiteral("Select ID From Reservation Where ID = ? "), {reservation.ID});
        query.finish();
        QStringList assignments;
        // Both the column list and the value list drop their first entry, so the assignments and
        // values stay aligned. UpdateTime is bound next and the ID last, for the Where clause.
        for (const QString& column : TReservation::WrittenColumns().mid(1)) {
            assignments << column + QStringLiteral(" = ?");
        }
        ok &= fm.Database().ExecSQL(
            QStringLiteral("Update Reservation Set %1, UpdateTime = ? Where ID = ? ")
                .arg(assignments.join(QStringLiteral(", "))),
            reservation.Values().mid(1)
                << DateTimeToSQL(QDateTime::currentDateTime()) << reservation.ID);
        // All the child rows of the reservation are deleted and then inserted again.
        for (const char* table : {"RoomOccupation", "ReservationService", "ReservationPayment"}) {
            ok &= fm.Database().ExecSQL(
                QStringLiteral("Delete From %1 Where ReservationID = ? ").arg(QLatin1String(table)),
                {reservation.ID});
        }
        for (const auto& night : edit.Nights) {
            // Each reinserted row gets a new ID before its insert.
            night->ID = NewGuid();
            ok &= NaiveChild(fm, QStringLiteral("RoomOccupation"), *night,
                             TRoomOccupation::Columns(), night->Values());
        }
        for (const auto& line : edit.Services) {
            line->ID = NewGuid();
            ok &= NaiveChild(fm, QStringLiteral("ReservationService"), *line,
                             TReservationService::Columns(), line->Values());
        }
        // An index loop is used because each payment's position is written as ListOrder; the
        // second payment gets 1.
        for (int i = 0; i < edit.Payments.Count(); ++i) {
            TReservationPayment& payment = edit.Payments.Items(i);
            payment.ID = NewGuid();
            ok &= NaiveChild(
                fm, QStringLiteral("ReservationPayment"), payment,
                TReservationPayment::Columns() + QStringList{QStringLiteral("ListOrder")},
                payment.Values() << i);
        }
        if (!CheckWork(state, ok, "the save's statements failed")) {
            break;
        }
    }
}
BENCHMARK(BM_SaveReservationEditNaive)->Unit(benchmark::kMillisecond);

// ---- The reservation list of one month by check-in date.

QDate MonthStart() {
    // Goes back to the first of the month: for day 11, this adds -10 days.
    return StayStart().addDays(1 - StayStart().day());
}

void RunLoad(benchmark::State& state, const QString& guest) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    Config::SetPeriod(1);
    TReservationList list;
    for (auto _ : state) {
        if (!CheckWork(state,
                       fm.Reservations().LoadReservations(list, guest, QString(), MonthStart(),
                                                          MonthStart().addMonths(1).addDays(-1)),
                       "the list failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}

void BM_LoadReservationsMonth(benchmark::State& state) {
    RunLoad(state, QString());
}
BENCHMARK(BM_LoadReservationsMonth)->Unit(benchmark::kMillisecond);

// The engine alone: the month's bookings with every column (argument 0) or with the columns the
// list reads (1), their values read one by one and nothing made of them.
void BM_LoadReservationsMonthEngine(benchmark::State& state) {
    // Argument 0 reads every column; argument 1 reads the listed columns.
    const QString columns =
        state.range(0) == 0
            ? QStringLiteral("*")
            : QStringLiteral(
                  "ID, Code, Status, BuildTime, Builder, CheckInDate, CheckOutDate, "
                  "AdultNum, ChildNum, InfantNum, RoomID, Room, RoomTypeID, RoomType, "
                  "GuestID, GuestName, GuestEmail, GuestPhone, SpecialRequest, "
                  "CurrencyID, RoomTotal, ServiceTotal, Tax, Discount, Total, Paid, "
                  "Balance, IsDelete, RowVersion, Updator");
    int rows = 0;
    for (auto _ : state) {
        rows = RunStatement(
            state,
            QStringLiteral("Select %1 From Reservation Where IsDelete = 0 And "
                           "RoomID <> '' And CheckInDate Between ? And ? "
                           "Order By CheckInDate, Code")
                .arg(columns),
            {DateToSQL(MonthStart()), DayEndToSQL(MonthStart().addMonths(1).addDays(-1))});
        if (rows < 0) {
            break;
        }
    }
    // The row count reported is the one from the last pass.
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadReservationsMonthEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadReservationsMonthGuest(benchmark::State& state) {
    RunLoad(state, QStringLiteral("castillo"));
}
BENCHMARK(BM_LoadReservationsMonthGuest)->Unit(benchmark::kMillisecond);

// The Part's statement, rows read by column name, room states through an "Or" chain.
bool NaiveLoad(TFrameManager& fm, TReservationList& list, const QString& guest, const QDate& from,
               const QDate& to) {
    QSqlQuery query;
    QString sql = QStringLiteral(
        "Select * From Reservation Where IsDelete = 0 And RoomID <> '' "
        "And (CheckInDate Between ? And ?) ");
    SqlParams params{DateToSQL(from), DayEndToSQL(to)};
    // An empty guest adds no filter at all.
    if (!guest.isEmpty()) {
        sql += QStringLiteral("And (GuestName Like ? Or GuestEmail Like ? Or GuestPhone Like ?) ");
        // The pattern matches the text anywhere in the field, and the same pattern is bound once
        // for each of the three Like tests.
        const QString pattern = u'%' + guest + u'%';
        params << pattern << pattern << pattern;
    }
    if (!fm.Database().OpenQuery(query, sql, params)) {
        return false;
    }
    std::vector<TReservation> rows;
    while (query.next()) {
        rows.emplace_back().LoadFromRow(query.record());
    }
    query.finish();
    // The engine refuses an expression tree deeper than 1,000, so the chain names each room once
    // and asks for at most a hundred rooms at a time.
    QStringList ids;
    // Each room is named once, in the order it is first seen.
    for (const TReservation& row : rows) {
        if (!ids.contains(row.RoomID)) {
            ids << row.RoomID;
        }
    }
    QHash<QString, int> states;
    constexpr qsizetype ChainLength = 100;
    // For example, 250 rooms are asked for in chains of 100, 100 and 50, each with its own
    // parameters.
    for (qsizetype first = 0; first < ids.size(); first += ChainLength) {
        SqlParams roomParams;
        const QString chain = OrChain(QStringLiteral("ID = ? "), ids.mid(first, ChainLength),
                                      QStringLiteral("Or "), roomParams);
        QSqlQuery control;
        if (!fm.Database().OpenQuery(control,
                                     QStringLiteral("Select ID, Status From Room Where ") + chain,
                                     roomParams)) {
            return false;
        }
        while (control.next()) {
            states.insert(control.value(0).toString(), control.value(1).toInt());
        }
    }
    for (TReservation& row : rows) {
        // A room that was not found gets 0, the default value QHash returns for a missing key.
        row.RoomState = states.value(row.RoomID);
        row.CurrencyMark = fm.Rates().CurrencySymbol(row.CurrencyID);
    }
    list.Assign(std::move(rows));
    return true;
}

void RunNaiveLoad(benchmark::State& state, const QString& guest) {
    TFrameManager& fm = DemoHotelDatabase().Manager();
    TReservationList list;
    for (auto _ : state) {
        if (!CheckWork(
                state,
                NaiveLoad(fm, list, guest, MonthStart(), MonthStart().addMonths(1).addDays(-1)),
                "the list's statements failed")) {
            break;
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}

void BM_LoadReservationsMonthNaive(benchmark::State& state) {
    RunNaiveLoad(state, QString());
}
BENCHMARK(BM_LoadReservationsMonthNaive)->Unit(benchmark::kMillisecond);

void BM_LoadReservationsMonthGuestNaive(benchmark::State& state) {
    RunNaiveLoad(state, QStringLiteral("castillo"));
}
BENCHMARK(BM_LoadReservationsMonthGuestNaive)->Unit(benchmark::kMillisecond);

// Writing the whole hotel of the benchmarks' size, once.
void BM_GenerateDemoHotel(benchmark::State& state) {
    for (auto _ : state) {
        TDemoHotelCounts counts;
        bool written = false;
        // The lambda captures counts and written by reference, so the result and counts are still
        // available after the database object has run it.
        TBenchDatabase database([&counts, &written](QSqlDatabase& db) {
            written = WriteDemoHotel(db, BenchHotelSize(), QDate::currentDate(), &counts);
        });
        if (!CheckWork(state, written, "the demo hotel was not written")) {
            break;
        }
        // These counters are set inside the loop, which runs only once because of Iterations(1).
        state.counters["reservations"] = counts.Reservations;
        state.counters["nights"] = counts.Nights;
        state.counters["services"] = counts.Services;
        state.counters["payments"] = counts.Payments;
    }
}
BENCHMARK(BM_GenerateDemoHotel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
