/*
 * Builds and opens the SQLite databases the benchmarks run on, each through the program's own
 * start path. TBenchDatabase writes an install file into its temporary folder that points at a
 * database folder. It connects the data module, optionally writes bulk rows in one transaction,
 * and only then makes the frame manager and loads its caches. The demo hotel is generated once per
 * size, day and schema under a cache root, guarded by a lock file. It is opened and closed once by
 * the program, and marked complete by a counts file written last. Function-local statics build the
 * kept hotel and its working copy once per process on first use. The remaining helpers run raw
 * statements reading every value, add an index hint when the index exists, stop a benchmark on
 * failed work, and fill a stay to save.
 */
#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include "common/Config.h"
#include "data/Schema.h"
#include "demo/DemoHotel.h"
#include "reports/Report.h"
#include "reports/ReportStore.h"

namespace {

const QString DatabaseName = QStringLiteral("KDB.db");
const QString ConfigName = QStringLiteral("Config.ini");
// Written only after the hotel has been generated, opened and closed, so its presence is what
// marks a kept hotel as finished.
const QString CountsName = QStringLiteral("Counts.ini");

// Lets the program's start path, run in this process, find the database in folder.
void InstallAt(const QString& programFolder, const QString& folder) {
    // The settings are synced before any connection, because the program's start path reads
    // DBFolder from this file in the folder SetProgramFolder names.
    QSettings install(QDir(programFolder).filePath(QStringLiteral("Install.ini")),
                      QSettings::IniFormat);
    install.setValue(QStringLiteral("Install/DBFolder"), folder);
    install.sync();
    Config::SetProgramFolder(programFolder);
}

}  // namespace

// The fill runs after ConnectDatabase and before Open, so the caches loaded by Open already hold
// the bulk rows; an empty fill leaves the database as the connection made it.
TBenchDatabase::TBenchDatabase(const TFill& fill) {
    InstallAt(m_dir.path(), m_dir.filePath(QStringLiteral("db")));
    m_dataModule.ConnectDatabase();
    if (fill) {
        QSqlDatabase db = m_dataModule.Database();
        // All rows of the fill are committed together rather than one statement at a time.
        db.transaction();
        fill(db);
        db.commit();
    }
    Open();
}

TBenchDatabase::TBenchDatabase(const QString& source) {
    const QString folder = m_dir.filePath(QStringLiteral("db"));
    // Any failure to make the folder or copy a file aborts the process, since timings on a missing
    // copy would measure nothing.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        qFatal("Cannot make %s", qPrintable(folder));
    }
    // Only the database file and its configuration are copied; the counts file stays with the kept
    // hotel.
    for (const QString& name : {DatabaseName, ConfigName}) {
        if (!QFile::copy(QDir(source).filePath(name), QDir(folder).filePath(name))) {
            qFatal("Cannot copy %s from %s", qPrintable(name), qPrintable(source));
        }
    }
    InstallAt(m_dir.path(), folder);
    // Unlike the fill constructor, a connection that does not report Opened aborts here.
    if (m_dataModule.ConnectDatabase() != TMainDataModule::OpenResult::Opened) {
        qFatal("Cannot open the copy of %s: %s", qPrintable(source),
               qPrintable(m_dataModule.LastError()));
    }
    Open();
}

void TBenchDatabase::Open() {
    // Created only after the database is connected, and its caches are loaded at once so the first
    // timed iteration does not pay for them.
    m_manager = std::make_unique<TFrameManager>(m_dataModule);
    m_manager->LoadCaches();
}

TDemoHotelSize BenchHotelSize() {
    TDemoHotelSize size;
    // The value is 0 when the variable is unset or not a number, so only values above 1 scale; for
    // example 4 multiplies rooms and guests by four and leaves Years unchanged.
    const int scale = qEnvironmentVariableIntValue("ORVANE_BENCH_HOTEL");
    if (scale > 1) {
        size.Rooms *= scale;
        size.Guests *= scale;
    }
    return size;
}

namespace {

// A session of the program on the hotel in folder: its start, a day's look at the list, the grid,
// the free rooms and every report, and its close, which gathers statistics on the tables those
// read, on a sample as it does at every desk.
void OpenAndClose(const QString& folder, const TDemoHotelCounts& counts) {
    // A program folder of its own for this session, so the install file points at the kept hotel
    // without touching any benchmark database's folder.
    QTemporaryDir program;
    InstallAt(program.path(), folder);
    TMainDataModule module(Seed::SeedNewDatabase);
    if (module.ConnectDatabase() != TMainDataModule::OpenResult::Opened) {
        qFatal("Cannot open the demo hotel in %s: %s", qPrintable(folder),
               qPrintable(module.LastError()));
    }
    {
        // The manager lives in this block so it is destroyed before DisconnectDatabase runs.
        TFrameManager fm(module);
        fm.LoadCaches();
        // If First is the first of January of some year, from is that date two years later and to
        // is the last day of that later year.
        const QDate from = counts.First.addYears(2);
        const QDate to = from.addYears(1).addDays(-1);
        TReservationList reservations;
        fm.Reservations().LoadReservations(reservations, QString(), QString(), from,
                                           from.addMonths(1));
        TRoomSearchList grid;
        fm.Reservations().LoadRoomSearchList(grid, QString(), from, from.addDays(30));
        TRoomSelectList offers;
        fm.Reservations().SearchFreeRooms(offers, 2, from, from.addDays(7), 0, 0, QString(),
                                          QString());
        TReportList list;
        TReportStore& reports = fm.Reports();
        reports.LoadOccupancyRatioReport(list, QString(), from, to);
        reports.LoadDailyOccupancyReport(list, from);
        reports.LoadReservationReport(list, 1, false, from, to);
        reports.LoadRoomReport(list, QString(), from, to);
        reports.LoadServiceReport(list, QString(), from, to);
        reports.LoadServiceTypeReport(list, from, to);
        reports.LoadGuestReport(list, from, to);
        reports.LoadCountryReport(list, from, to);
        reports.LoadDailySaleReport(list, from, to);
        reports.LoadMonthlySaleReport(list, from, to);
    }
    // This disconnect is the close whose statistics the kept hotel is meant to carry.
    module.DisconnectDatabase();
}

void WriteCounts(const QString& fileName, const TDemoHotelCounts& counts) {
    QSettings file(fileName, QSettings::IniFormat);
    file.setValue(QStringLiteral("Reservations"), counts.Reservations);
    file.setValue(QStringLiteral("Nights"), counts.Nights);
    file.setValue(QStringLiteral("Services"), counts.Services);
    file.setValue(QStringLiteral("Payments"), counts.Payments);
    // ISO dates so that ReadCounts parses them back; a missing key reads as 0 or an invalid date.
    file.setValue(QStringLiteral("First"), counts.First.toString(Qt::ISODate));
    file.setValue(QStringLiteral("End"), counts.End.toString(Qt::ISODate));
    file.sync();
}

TDemoHotelCounts ReadCounts(const QString& fileName) {
    const QSettings file(fileName, QSettings::IniFormat);
    TDemoHotelCounts counts;
    counts.Reservations = file.value(QStringLiteral("Reservations")).toInt();
    counts.Nights = file.value(QStringLiteral("Nights")).toInt();
    counts.Services = file.value(QStringLiteral("Services")).toInt();
    counts.Payments = file.value(QStringLiteral("Payments")).toInt();
    counts.First = QDate::fromString(file.value(QStringLiteral("First")).toString(), Qt::ISODate);
    counts.End = QDate::fromString(file.value(QStringLiteral("End")).toString(), Qt::ISODate);
    return counts;
}

// The schema's version and a digest of its statements: a migration changed on a branch makes a
// new hotel too.
QString SchemaKey() {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // Every migration from 1 to the current version goes into the digest, so editing any of them
    // changes the key and not only adding one.
    for (int version = 1; version <= Schema::CurrentVersion(); ++version) {
        digest.addData(Schema::Migration(version).join(u'\n').toUtf8());
    }
    // The key is the version, a dash, and the first eight hex digits of the SHA-1.
    return QString::number(Schema::CurrentVersion()) + u'-' +
           QString::fromLatin1(digest.result().toHex().left(8));
}

// The folder of the kept hotel of today's size, date and schema, written when missing. A hotel
// of an earlier day or schema of the same size is removed: only one is kept per size.
QString KeptHotel() {
    QString root = qEnvironmentVariable("ORVANE_BENCH_CACHE");
    if (root.isEmpty()) {
        root = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                   .filePath(QStringLiteral("orvane-bench"));
    }
    if (!QDir().mkpath(root)) {
        qFatal("Cannot make %s", qPrintable(root));
    }
    const TDemoHotelSize size = BenchHotelSize();
    const QString prefix = QStringLiteral("hotel-%1-rooms-%2-guests-%3-years")
                               .arg(size.Rooms)
                               .arg(size.Guests)
                               .arg(size.Years);
    // Benchmark programs started together write the hotel once.
    QLockFile lock(QDir(root).filePath(prefix + QStringLiteral(".lock")));
    // A stale time of 0 turns off stale-lock takeover, so a second process waits in lock() until
    // the writer's QLockFile is destroyed on return, then finds the counts file.
    lock.setStaleLockTime(0);
    lock.lock();
    const QString name = prefix + QStringLiteral("-%1-schema-%2")
                                      .arg(QDate::currentDate().toString(Qt::ISODate), SchemaKey());
    const QString folder = QDir(root).filePath(name);
    // The check runs under the lock; a folder without the counts file is an unfinished write and
    // is removed by the loop below along with every other day or schema of this size.
    if (QFileInfo::exists(QDir(folder).filePath(CountsName))) {
        return folder;
    }
    for (const QString& old :
         QDir(root).entryList({prefix + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(QDir(root).filePath(old)).removeRecursively();
    }
    TDemoHotelCounts counts;
    QString error;
    if (!CreateDemoHotel(folder, size, &counts, &error)) {
        qFatal("Demo hotel: %s", qPrintable(error));
    }
    // Opened and closed before the counts are written, so every folder with a counts file has been
    // through the program's close.
    OpenAndClose(folder, counts);
    WriteCounts(QDir(folder).filePath(CountsName), counts);
    return folder;
}

// Folder is initialized before Counts because of declaration order, and Counts reads the file that
// KeptHotel made.
struct TKeptHotel {
    QString Folder = KeptHotel();
    TDemoHotelCounts Counts = ReadCounts(QDir(Folder).filePath(CountsName));
};

const TKeptHotel& Kept() {
    // A function-local static, so the lock, the generation and the reading happen once, on the
    // first call.
    static const TKeptHotel hotel;
    return hotel;
}

}  // namespace

TBenchDatabase& DemoHotelDatabase() {
    // A copy of the kept folder made on first use; every benchmark of the process then shares it
    // and its writes.
    static TBenchDatabase database(Kept().Folder);
    return database;
}

const TDemoHotelCounts& DemoHotelCounts() {
    return Kept().Counts;
}

int RunStatement(benchmark::State& state, const QString& sql, const QVariantList& params) {
    QSqlQuery query(DemoHotelDatabase().DataModule().Database());
    // Forward-only, so the driver does not keep rows for moving back.
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    for (const QVariant& value : params) {
        query.addBindValue(value);
    }
    // A failed prepare keeps ok false, so exec is never reached; bound values are positional in
    // the order of params.
    ok = ok && query.exec();
    if (!CheckWork(state, ok, "the statement failed")) {
        return -1;
    }
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i) {
            // Each value goes through DoNotOptimize so that reading it is not skipped.
            benchmark::DoNotOptimize(query.value(i));
        }
        ++rows;
    }
    return rows;
}

QString IndexedBy(const char* index) {
    QSqlQuery query(DemoHotelDatabase().DataModule().Database());
    query.prepare(QStringLiteral("Select 1 From sqlite_master Where type = 'index' And name = ?"));
    query.addBindValue(QString::fromLatin1(index));
    // Empty when the lookup fails or finds no row, so the statement runs without a hint.
    return query.exec() && query.next() ? QStringLiteral(" Indexed By ") + QLatin1String(index)
                                        : QString();
}

bool CheckWork(benchmark::State& state, bool ok, const char* what) {
    // Only the first failure is reported, since a state already in error keeps its message.
    if (!ok && !state.error_occurred()) {
        state.SkipWithError(what);
    }
    return ok;
}

TBenchStay::TBenchStay(const TRoomSelect& offer) {
    TReservation& reservation = Reservation;
    reservation.Status = ReservationStatus::New;
    reservation.Code = QStringLiteral("BENCH");
    reservation.BuildTime = QDateTime::currentDateTime();
    reservation.CheckInDate = offer.CheckInDate;
    reservation.CheckOutDate = offer.CheckOutDate;
    reservation.AdultNum = offer.AdultNum;
    reservation.RoomID = offer.RoomID;
    reservation.Room = offer.Room;
    reservation.RoomTypeID = offer.RoomTypeID;
    reservation.RoomType = offer.RoomType;
    reservation.GuestName = QStringLiteral("Bench Guest");
    // With the three breakfasts of 2 × 12.50 = 25.00 on the three days after check-in and two
    // payments of 200.00, the stay has 75.00 of services and 400.00 paid.
    Nights.Assign(OfferNights(offer, QString(), QString()));
    for (int i = 0; i < 3; ++i) {
        TReservationService& line = Services.Add({});
        line.ServiceName = QStringLiteral("Breakfast");
        line.ServiceTime = QDateTime(offer.CheckInDate.addDays(i + 1), QTime(8, 0));
        line.Rate = TMoney::FromCents(1250);
        line.Quantity = 2;
        line.Subtotal = TMoney::FromCents(2500);
    }
    for (int i = 0; i < 2; ++i) {
        Payments.Add({}).Total = TMoney::FromCents(20000);
    }
    // Totals are computed from the nights, services and payments and applied to the reservation
    // before any save.
    ApplyTotals(reservation, ReservationTotals(Nights, Services, Payments, {}, 10.0), {});
}

bool TBenchStay::Save(TFrameManager& fm) {
    // True only when the result reports the reservation saved.
    return fm.Reservations().SaveReservation(Reservation, Nights, Payments, Services).IsSaved();
}

int RunBenchmarks(int argc, char** argv) {
    return RunBenchmarksWith<QCoreApplication>(argc, argv);
}

void CountRoomSearch(benchmark::State& state, const TRoomSearchList& list) {
    int taken = 0;
    for (const auto& room : list) {
        for (const TSearchCell& cell : room->Cells) {
            // A cell counts as taken whenever it is not free; two rooms of 30 cells with 5 booked
            // give rooms 2 and taken 5.
            taken += cell.IsFree() ? 0 : 1;
        }
    }
    state.counters["rooms"] = list.Count();
    state.counters["taken"] = taken;
}
