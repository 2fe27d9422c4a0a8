#include <benchmark/benchmark.h>

#include <QSqlQuery>

#include "BenchDatabase.h"
#include "data/DataModule.h"
#include "stores/Seed.h"

namespace {

constexpr int GuestCount = 50000;

// A hotel of 50,000 guests and as many reservations, written in bulk by the engine itself.
void FillHotel(QSqlDatabase& db) {
    QSqlQuery query(db);
    query.exec(
        QStringLiteral(
            "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < %1) "
            "Insert Into Guest(ID, Name, Email, Phone1, InsertTime) Select printf('{G%08d}', i), "
            "'Guest ' || i, 'guest' || i || '@mail.example', '+44 ' || (i * 7919 % 1000000), "
            "'2024-01-01 08:00:00' From n")
            .arg(GuestCount));
    query.exec(
        QStringLiteral(
            "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < %1) "
            "Insert Into Reservation(ID, Code, GuestID, GuestName, CheckInDate, CheckOutDate, "
            "BuildTime) Select printf('{R%08d}', i), 'R' || i, printf('{G%08d}', i), 'Guest ' || "
            "i, "
            "date('2024-01-01', '+' || (i % 700) || ' days'), "
            "date('2024-01-02', '+' || (i % 700) || ' days'), '2024-01-01 08:00:00' From n")
            .arg(GuestCount));
}

TBenchDatabase& Hotel() {
    static TBenchDatabase hotel(FillHotel);
    return hotel;
}

// A session that reads through the indexes the front desk uses, on a file whose statistics
// were never gathered: the close then has the most to do.
void Session(TMainDataModule& module) {
    module.ConnectDatabase();
    QSqlQuery query(module.Database());
    query.exec(QStringLiteral("Drop Table If Exists sqlite_stat1"));
    query.exec(QStringLiteral("Select ID From Guest Where Name = 'Guest 4711'"));
    query.exec(QStringLiteral("Select ID From Reservation Where GuestID = '{G00004711}'"));
    query.exec(QStringLiteral(
        "Select Count(*) From Reservation Where CheckInDate Between '2024-03-01' And "
        "'2024-03-31'"));
}

// Closing the program: what remains after the window is gone is the database's close.
void BM_CloseDatabase(benchmark::State& state) {
    Hotel();
    for (auto _ : state) {
        state.PauseTiming();
        TMainDataModule module(Seed::SeedNewDatabase);
        Session(module);
        state.ResumeTiming();
        module.DisconnectDatabase();
    }
}
BENCHMARK(BM_CloseDatabase)->Unit(benchmark::kMillisecond);

// Every start checks the whole file before it is used.
void BM_OpenDatabase(benchmark::State& state) {
    Hotel();
    for (auto _ : state) {
        TMainDataModule module(Seed::SeedNewDatabase);
        if (!CheckWork(state, module.ConnectDatabase() == TMainDataModule::OpenResult::Opened,
                       "the file was not opened")) {
            break;
        }
        state.PauseTiming();
        module.DisconnectDatabase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
