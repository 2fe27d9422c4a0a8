#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "documents/PDFDocument.h"
#include "documents/ThermalTicket.h"
#include "reservations/Reservation.h"

namespace {

// A long stay with 200 service lines: four pages of items.
struct TLongStay {
    TReservation reservation;
    TReservationServiceList services;

    TLongStay() {
        reservation.Code = QStringLiteral("261212001");
        reservation.BuildTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        reservation.CheckInDate = QDate(2026, 12, 1);
        reservation.CheckOutDate = QDate(2026, 12, 29);
        reservation.RoomID = QStringLiteral("{ROOM}");
        reservation.Room = QStringLiteral("204");
        reservation.GuestName = QStringLiteral("María José Peña Güell");
        reservation.Company = QStringLiteral("Viajes Ñandú");
        reservation.CurrencyMark = QStringLiteral("€");
        reservation.RoomTotal = TMoney::FromCents(336000);
        for (int i = 0; i < 200; ++i) {
            TReservationService service;
            service.ServiceTime = QDateTime(QDate(2026, 12, 1).addDays(i % 28), QTime(12, 0));
            service.ServiceType = QStringLiteral("Restaurante");
            service.ServiceName = QStringLiteral("Menú del día %1").arg(i + 1);
            service.Rate = TMoney::FromCents(1850);
            service.Quantity = 1 + i % 3;
            service.Subtotal = service.Rate * service.Quantity;
            reservation.ServiceTotal += service.Subtotal;
            services.Add(service);
        }
        reservation.Total = reservation.RoomTotal + reservation.ServiceTotal;
        reservation.Balance = reservation.Total;
    }
};

void BM_InvoiceOf200Services(benchmark::State& state) {
    QTemporaryDir dir;
    const TLongStay stay;
    const QString file = dir.filePath(QStringLiteral("INV261212001.pdf"));
    for (auto _ : state) {
        if (!TPDFInvoice(file, stay.services, stay.reservation).Generate()) {
            state.SkipWithError("the invoice was not written");
            break;
        }
    }
}
BENCHMARK(BM_InvoiceOf200Services)->Unit(benchmark::kMillisecond);

void BM_ThermalTicketOf200Services(benchmark::State& state) {
    const TLongStay stay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ThermalTicket::TicketBytes(
            ThermalTicket::InvoiceLines(QStringLiteral("Hotel Luna"), QStringLiteral("IVA"),
                                        QStringLiteral("B-1"), stay.services, stay.reservation),
            QStringLiteral("windows-1252")));
    }
}
BENCHMARK(BM_ThermalTicketOf200Services)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Documents are drawn with fonts, which need the GUI application object.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
