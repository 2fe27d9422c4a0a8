/*
 * Benchmarks writing a year of daily prices for one room rate and reading that plan back.
 * Database() builds one TRateDatabase on first use and keeps it for the run, so every benchmark
 * shares its frame manager and rate ID, and days stored by one benchmark are still there when the
 * next starts. Writes go through WriteYear; the New and Autocommit variants delete the rate
 * untimed before each pass, while Over and Load write the year once before timing.
 */
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "stores/FrameManager.h"

namespace {

// Days per written plan. SetItemsProcessed multiplies iterations by it, so 10 passes report 3,650
// days.
constexpr int YearDays = 365;
const TWeekdayFlags AllDays = {1, 1, 1, 1, 1, 1, 1};

// One room rate whose plan the benchmarks write and read.
class TRateDatabase {
public:
    TRateDatabase() {
        TRoomRate rate;
        rate.RoomTypeID = NewGuid();
        rate.RoomType = QStringLiteral("Double");
        rate.Name = QStringLiteral("Rack Rate");
        // The rate ID is read from the rate after SaveRoomRate returns, and every benchmark
        // addresses the plan through it.
        m_database.Manager().Rates().SaveRoomRate(rate);
        m_rateId = rate.ID;
    }

    TFrameManager& Manager() { return m_database.Manager(); }
    const QString& RateID() const { return m_rateId; }

private:
    TBenchDatabase m_database;
    QString m_rateId;
};

TRateDatabase& Database() {
    // A function-local static, built by the first benchmark that calls it and shared by the rest.
    static TRateDatabase database;
    return database;
}

// Prices derived from base: base 100 gives single 100 and 90, and multi 140 and 130. The child and
// infant prices stay at 2000, 1500 and 500 cents whatever the base.
TRatePrices YearPrices(double base) {
    TRatePrices prices;
    prices.SingleFirstRate = TMoney::FromDouble(base);
    prices.SingleExtensionRate = TMoney::FromDouble(base - 10);
    prices.MultiFirstRate = TMoney::FromDouble(base + 40);
    prices.MultiExtensionRate = TMoney::FromDouble(base + 30);
    prices.ChildFirstRate = TMoney::FromCents(2000);
    prices.ChildExtensionRate = TMoney::FromCents(1500);
    prices.InfantFirstRate = TMoney::FromCents(500);
    prices.InfantExtensionRate = TMoney::FromCents(500);
    return prices;
}

bool WriteYear(TRateDatabase& db, double base) {
    const QDate today = QDate::currentDate();
    // The range ends at today plus 364, so the span covers 365 dates counting today.
    return db.Manager().Rates().WriteRatePlan(
        db.RateID(), QString(), today, today.addDays(YearDays - 1), AllDays, YearPrices(base));
}

// A year of daily prices for a rate that has none yet: every day is an insert.
void BM_WriteRatePlanYearNew(benchmark::State& state) {
    TRateDatabase& db = Database();
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, so only WriteYear is measured, and each pass starts after the same delete.
        db.Manager().Rates().DeleteRoomRate(db.RateID());
        state.ResumeTiming();
        if (!WriteYear(db, 100)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    // Counts days, not passes. After a failed write, the passes run so far are still counted.
    state.SetItemsProcessed(state.iterations() * YearDays);
}
BENCHMARK(BM_WriteRatePlanYearNew)->Unit(benchmark::kMillisecond);

// The same year written over existing days: every day is an update.
void BM_WriteRatePlanYearOver(benchmark::State& state) {
    TRateDatabase& db = Database();
    // Untimed first write, its result unchecked, so the timed writes find the days already stored.
    WriteYear(db, 100);
    double base = 100;
    for (auto _ : state) {
        // ++base makes each pass write prices 1 higher than the last (101, 102, ...), so every
        // update carries new values.
        if (!WriteYear(db, ++base)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * YearDays);
}
BENCHMARK(BM_WriteRatePlanYearOver)->Unit(benchmark::kMillisecond);

// For comparison: the same year written one statement per day with every statement committed
// on its own, a select and then an insert for each day.
void BM_WriteRatePlanYearAutocommit(benchmark::State& state) {
    TRateDatabase& db = Database();
    TFrameManager& fm = db.Manager();
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        state.PauseTiming();
        fm.Rates().DeleteRoomRate(db.RateID());
        state.ResumeTiming();
        bool ok = true;
        // The ok check stops at the first failing day; the && below skips the insert when the
        // select failed.
        for (int i = 0; ok && i < YearDays; ++i) {
            const QString day = DateToSQL(today.addDays(i));
            QSqlQuery query;
            ok = fm.Database().OpenQuery(
                     query,
                     QStringLiteral("Select SingleFirstRate From RatePlan Where RateDate = ? "
                                    "And RoomRateID = ?"),
                     {day, db.RateID()}) &&
                 fm.Database().ExecSQL(
                     QStringLiteral("Insert Into RatePlan(RoomRateID, RateDate, SingleFirstRate) "
                                    "Values(?, ?, 100)"),
                     {db.RateID(), day});
        }
        if (!CheckWork(state, ok, "the statements failed")) {
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * YearDays);
}
BENCHMARK(BM_WriteRatePlanYearAutocommit)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the plan back as the section shows it: 1001 days from today, a year of them priced.
void BM_LoadRatePlan(benchmark::State& state) {
    TRateDatabase& db = Database();
    // Written before timing so the load has a priced year; the result is not checked.
    WriteYear(db, 100);
    TRatePlanRecordList weeks;
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        // weeks is reused, and each load refills it.
        if (!db.Manager().Rates().LoadRatePlan(weeks, db.RateID(), QStringLiteral("$"), today)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(weeks.Count());
    }
}
BENCHMARK(BM_LoadRatePlan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
