#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

#include <array>

#include "BenchDatabase.h"
#include "common/Values.h"
#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "guests/Guest.h"
#include "stores/FrameManager.h"

namespace {

constexpr int GuestCount = 50000;

using TNames = std::array<const char*, 16>;

constexpr TNames LatinFirst = {"Anna",  "Bruno", "Carla", "Dmitri", "Elena", "Farah",
                               "Goran", "Hana",  "Ivan",  "Julia",  "Kofi",  "Lena",
                               "Marco", "Nadia", "Oscar", "Priya"};
constexpr TNames LatinLast = {
    "Abbott", "Brennan", "Castillo", "Delacroix", "Eriksen", "Fontaine", "Gallardo", "Harlow",
    "Ibarra", "Jansen",  "Kowalski", "Lindqvist", "Moreau",  "Novak",    "Okafor",   "Petrov"};
// A hotel with guests from many countries: most names carry accents or another alphabet, so the
// search folds them letter by letter.
constexpr TNames WorldFirst = {"Иван",  "Zoë",   "José",   "Σοφία",  "Łucja",  "Ørjan",
                               "Ana",   "Björn", "Мария",  "Élodie", "Jürgen", "Αλέξης",
                               "Nadia", "Søren", "Dmitri", "Inès"};
constexpr TNames WorldLast = {"Петров", "Müller", "Muñoz",    "Παππάς",  "Kowalski", "Ødegård",
                              "Novak",  "Åström", "Смирнова", "Lefèvre", "Schäfer",  "Γεωργίου",
                              "Okafor", "Jensen", "Ibarra",   "Çelik"};

// A guest file of 50,000 people with varied names, e-mail addresses and phone numbers.
void FillGuests(QSqlDatabase& db, const TNames& first, const TNames& last) {
    QRandomGenerator random(20261212);
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("Insert Into Guest(ID, Name, Email, Dear, Phone1, Phone2, IsDelete, "
                       "ExpirationDate, InsertTime, UpdateTime) Values(?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?)"));
    for (int i = 0; i < GuestCount; ++i) {
        const QString given = QString::fromUtf8(first[random.bounded(16)]);
        const QString family = QString::fromUtf8(last[random.bounded(16)]);
        const QString name = given + u' ' + family + u' ' + QString::number(i);
        insert.addBindValue(NewGuid());
        insert.addBindValue(name);
        insert.addBindValue(given.toLower() + u'.' + family.toLower() + QString::number(i) +
                            QStringLiteral("@mail.example"));
        insert.addBindValue(given);
        insert.addBindValue(QStringLiteral("+44 %1").arg(random.bounded(1000000000)));
        insert.addBindValue(i % 3 == 0 ? QStringLiteral("+49 %1").arg(random.bounded(100000000))
                                       : QString(QLatin1String("")));
        insert.addBindValue(i % 50 == 0 ? 1 : 0);
        const QDateTime inserted =
            QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(qint64(random.bounded(150000000)));
        insert.addBindValue(i % 4 == 0 ? DateToSQL(inserted.date().addYears(8))
                                       : DateToSQL(NoDate()));
        insert.addBindValue(DateTimeToSQL(inserted));
        insert.addBindValue(i % 2 == 0 ? DateTimeToSQL(inserted.addDays(30)) : QVariant());
        insert.exec();
    }
    // Written past the guest store, so the search index is made afterwards, as a restore does.
    for (const QString& statement : Schema::RebuildDerived(SqlDialect::EngineOf(db))) {
        QSqlQuery(db).exec(statement);
    }
}

TBenchDatabase& Database() {
    static TBenchDatabase database([](QSqlDatabase& db) { FillGuests(db, LatinFirst, LatinLast); });
    return database;
}

TBenchDatabase& WorldDatabase() {
    static TBenchDatabase database([](QSqlDatabase& db) { FillGuests(db, WorldFirst, WorldLast); });
    return database;
}

void RunSearch(benchmark::State& state, const QString& name, const QString& phone,
               const QString& email, TBenchDatabase& database = Database()) {
    TFrameManager& fm = database.Manager();
    TGuestList list;
    for (auto _ : state) {
        fm.Guests().SearchGuests(list, name, phone, email);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}

// The search without its index: every live guest's name folded and tested, read as the store
// reads its rows.
void RunPlainScan(benchmark::State& state, const QString& name,
                  TBenchDatabase& database = Database()) {
    TFrameManager& fm = database.Manager();
    TGuestList list;
    for (auto _ : state) {
        QSqlQuery query;
        if (!fm.Database().OpenQuery(query,
                                     QStringLiteral("Select * From Guest Where IsDelete = 0 And ") +
                                         TextFolding::ContainsClause(QStringLiteral("Name")),
                                     {TextFolding::SearchParam(name)})) {
            state.SkipWithError("the plain scan failed");
            return;
        }
        const TGuestColumns columns(query.record());
        std::vector<TGuest> rows;
        while (query.next()) {
            rows.emplace_back().LoadFromQuery(query, columns);
        }
        list.Assign(std::move(rows));
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}

// One guest by a distinctive part of the name, as a receptionist types it; beside it the same
// search by the plain scan.
void BM_SearchGuestsByName(benchmark::State& state) {
    RunSearch(state, QStringLiteral("Moreau 4711"), {}, {});
}
BENCHMARK(BM_SearchGuestsByName)->Unit(benchmark::kMillisecond);

void BM_SearchGuestsByNamePlainScan(benchmark::State& state) {
    RunPlainScan(state, QStringLiteral("Moreau 4711"));
}
BENCHMARK(BM_SearchGuestsByNamePlainScan)->Unit(benchmark::kMillisecond);

// A common name: a few thousand guests.
void BM_SearchGuestsCommonName(benchmark::State& state) {
    RunSearch(state, QStringLiteral("Novak"), {}, {});
}
BENCHMARK(BM_SearchGuestsCommonName)->Unit(benchmark::kMillisecond);

void BM_SearchGuestsCommonNamePlainScan(benchmark::State& state) {
    RunPlainScan(state, QStringLiteral("Novak"));
}
BENCHMARK(BM_SearchGuestsCommonNamePlainScan)->Unit(benchmark::kMillisecond);

void BM_SearchGuestsByEmail(benchmark::State& state) {
    RunSearch(state, {}, {}, QStringLiteral("elena.novak"));
}
BENCHMARK(BM_SearchGuestsByEmail)->Unit(benchmark::kMillisecond);

void BM_SearchGuestsByPhone(benchmark::State& state) {
    RunSearch(state, {}, QStringLiteral("12345"), {});
}
BENCHMARK(BM_SearchGuestsByPhone)->Unit(benchmark::kMillisecond);

// A loose name filter that matches a large share of the file.
void BM_SearchGuestsBroadName(benchmark::State& state) {
    RunSearch(state, QStringLiteral("an"), {}, {});
}
BENCHMARK(BM_SearchGuestsBroadName)->Unit(benchmark::kMillisecond);

// Names typed without accents or in capitals over a file where most names have them.
void BM_SearchWorldGuestsByName(benchmark::State& state) {
    RunSearch(state, QStringLiteral("MULLER 4711"), {}, {}, WorldDatabase());
}
BENCHMARK(BM_SearchWorldGuestsByName)->Unit(benchmark::kMillisecond);

void BM_SearchWorldGuestsByNamePlainScan(benchmark::State& state) {
    RunPlainScan(state, QStringLiteral("MULLER 4711"), WorldDatabase());
}
BENCHMARK(BM_SearchWorldGuestsByNamePlainScan)->Unit(benchmark::kMillisecond);

void BM_SearchWorldGuestsCyrillic(benchmark::State& state) {
    RunSearch(state, QStringLiteral("ПЕТРОВ 4711"), {}, {}, WorldDatabase());
}
BENCHMARK(BM_SearchWorldGuestsCyrillic)->Unit(benchmark::kMillisecond);

// No filter: every guest that is not deleted, as the section shows on opening.
void BM_SearchGuestsAll(benchmark::State& state) {
    RunSearch(state, {}, {}, {});
}
BENCHMARK(BM_SearchGuestsAll)->Unit(benchmark::kMillisecond);

// The guest field of the reservation dialog answers every keystroke of a name with at most eight
// completions; Arg(n) is the number of letters typed so far of "Oscar Kowalski 4711", and the
// world file's "zoe muller 4711" (no accents typed). Beside it, the picker's full search for the
// same text, the naive way to complete.
const QString LatinTyped = QStringLiteral("Oscar Kowalski 4711");
const QString WorldTyped = QStringLiteral("zoe muller 4711");

void RunCompletion(benchmark::State& state, const QString& typed, TBenchDatabase& database,
                   bool naive) {
    TFrameManager& fm = database.Manager();
    const QString text = typed.left(static_cast<qsizetype>(state.range(0)));
    TGuestList list;
    for (auto _ : state) {
        if (naive) {
            fm.Guests().SearchGuests(list, text, {}, {});
        } else {
            fm.Guests().CompleteGuests(list, text, 8);
        }
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["rows"] = list.Count();
}

void BM_CompleteGuestKeystroke(benchmark::State& state) {
    RunCompletion(state, LatinTyped, Database(), false);
}
BENCHMARK(BM_CompleteGuestKeystroke)
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(14)
    ->Arg(19)
    ->Unit(benchmark::kMillisecond);

void BM_CompleteGuestKeystrokeNaive(benchmark::State& state) {
    RunCompletion(state, LatinTyped, Database(), true);
}
BENCHMARK(BM_CompleteGuestKeystrokeNaive)
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(14)
    ->Arg(19)
    ->Unit(benchmark::kMillisecond);

void BM_CompleteWorldGuestKeystroke(benchmark::State& state) {
    RunCompletion(state, WorldTyped, WorldDatabase(), false);
}
BENCHMARK(BM_CompleteWorldGuestKeystroke)
    ->Arg(1)
    ->Arg(3)
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond);

// The floor under the search: the same rows stepped through by the driver without being read
// into records.
void BM_StepAllGuestRows(benchmark::State& state) {
    TFrameManager& fm = Database().Manager();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query;
        fm.Database().OpenQuery(query, QStringLiteral("Select * From Guest Where IsDelete = 0"));
        rows = 0;
        while (query.next()) {
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StepAllGuestRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
