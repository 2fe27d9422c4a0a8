#include "BenchDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>

#include "common/Config.h"
#include "demo/DemoHotel.h"

TBenchDatabase::TBenchDatabase(const TFill& fill) {
    QSettings install(m_dir.filePath(QStringLiteral("Install.ini")), QSettings::IniFormat);
    install.setValue(QStringLiteral("Install/DBFolder"), m_dir.filePath(QStringLiteral("db")));
    install.sync();
    Config::SetProgramFolder(m_dir.path());
    m_dataModule.ConnectDatabase();
    if (fill) {
        QSqlDatabase db = m_dataModule.Database();
        db.transaction();
        fill(db);
        db.commit();
    }
    m_manager = std::make_unique<TFrameManager>(m_dataModule);
    m_manager->LoadCaches();
}

namespace {

TDemoHotelCounts& WrittenCounts() {
    static TDemoHotelCounts counts;
    return counts;
}

}  // namespace

TBenchDatabase& DemoHotelDatabase() {
    static TBenchDatabase database([](QSqlDatabase& db) {
        QString error;
        if (!WriteDemoHotel(db, TDemoHotelSize(), QDate::currentDate(), &WrittenCounts(), &error)) {
            qFatal("Demo hotel: %s", qPrintable(error));
        }
    });
    return database;
}

const TDemoHotelCounts& DemoHotelCounts() {
    DemoHotelDatabase();
    return WrittenCounts();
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
    ApplyTotals(reservation, ReservationTotals(Nights, Services, Payments, {}, 10.0), {});
}

bool TBenchStay::Save(TFrameManager& fm) {
    return fm.Reservations().SaveReservation(Reservation, Nights, Payments, Services).IsSaved();
}

int RunBenchmarks(int argc, char** argv) {
    return RunBenchmarksWith<QCoreApplication>(argc, argv);
}

void CountRoomSearch(benchmark::State& state, const TRoomSearchList& list) {
    int taken = 0;
    for (const auto& room : list) {
        for (const TSearchCell& cell : room->Cells) {
            taken += cell.IsFree() ? 0 : 1;
        }
    }
    state.counters["rooms"] = list.Count();
    state.counters["taken"] = taken;
}
