/*
 * Times the document work done for one long stay. It measures splitting the nights into runs of
 * equal rate against a quadratic search, writing a PDF invoice, and building the bytes of a
 * thermal ticket. TLongStay fills the reservation and keeps its totals in step as each night,
 * service and payment is added. main keeps a caller's platform or selects offscreen, then creates
 * the GUI application object before any benchmark draws.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "documents/PDFDocument.h"
#include "documents/StayRuns.h"
#include "documents/ThermalTicket.h"
#include "reservations/Reservation.h"

namespace {

// A stay of 30 nights at three prices (weekdays, a weekend, a holiday week), 200 service lines
// and two payments, one of them in euros: four pages of items.
struct TLongStay {
    TReservation reservation;
    TReservationServiceList services;
    TRoomOccupationList nights;
    TReservationPaymentList payments;

    TDocumentContent Content() const { return {reservation, services, nights, payments, {}}; }

    TLongStay() {
        reservation.Code = QStringLiteral("261212001");
        reservation.BuildTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        reservation.CheckInDate = QDate(2026, 12, 1);
        reservation.CheckOutDate = QDate(2026, 12, 31);
        reservation.RoomID = QStringLiteral("{ROOM}");
        reservation.Room = QStringLiteral("204");
        reservation.GuestName = QStringLiteral("María José Peña Güell");
        reservation.Company = QStringLiteral("Viajes Ñandú");
        reservation.CurrencyMark = QStringLiteral("€");
        for (int i = 0; i < 30; ++i) {
            TRoomOccupation night;
            night.OccupationDate = reservation.CheckInDate.addDays(i);
            // Nights 0–11 at 120.00, 12–19 at 145.00 and 20–29 at 190.00 make three runs of 12, 8
            // and 10 nights, a room total of 1440 + 1160 + 1900 = 4500.00.
            night.Rate = TMoney::FromCents(i < 12 ? 12000 : i < 20 ? 14500 : 19000);
            reservation.RoomTotal += night.Rate;
            nights.Add(night);
        }
        for (int i = 0; i < 200; ++i) {
            TReservationService service;
            // Services fall on 28 days, and quantities cycle 1, 2, 3, giving 67 + 134 + 198 = 399
            // portions at 18.50 = 7381.50 and a total of 11881.50.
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
        TReservationPayment euros;
        euros.PayType = QStringLiteral("Cash");
        euros.CurrencyTypeID = QStringLiteral("{EUR}");
        euros.ForeignSymbol = QStringLiteral("€");
        // 200.00 euros at 1.08 is the 216.00 booked as Total; with the card's 1000.00, 1216.00 is
        // paid and the balance is 10665.50.
        euros.ForeignExchangeRate = 1.08;
        euros.ForeignTotal = TMoney::FromCents(20000);
        euros.Total = TMoney::FromCents(21600);
        euros.PayTime = QDateTime(QDate(2026, 12, 1), QTime(15, 0));
        payments.Add(euros);
        // The card payment starts as a copy of the euro payment, then gets its own type and total
        // and loses the currency id.
        TReservationPayment card = euros;
        card.PayType = QStringLiteral("Credit card");
        card.CurrencyTypeID.clear();
        card.Total = TMoney::FromCents(100000);
        payments.Add(card);
        reservation.Paid = euros.Total + card.Total;
        reservation.Balance = reservation.Total - reservation.Paid;
    }
};

// The runs as a first attempt finds them: for every night, all nights are searched for the one
// before it to decide whether it starts a run, then for the ones after it to count the run.
int NaiveRunCount(const TRoomOccupationList& nights) {
    // Each night scans all nights for a predecessor at the same rate, so the work grows with the
    // square of the night count; for this stay it returns 3, the same runs NightRuns finds.
    int runs = 0;
    for (int i = 0; i < nights.Count(); ++i) {
        const TRoomOccupation& night = nights.Items(i);
        bool continues = false;
        for (int j = 0; j < nights.Count(); ++j) {
            const TRoomOccupation& other = nights.Items(j);
            continues = continues || (other.OccupationDate.addDays(1) == night.OccupationDate &&
                                      other.Rate == night.Rate);
        }
        if (!continues) {
            int length = 1;
            for (bool found = true; found; ++length) {
                found = false;
                for (int j = 0; j < nights.Count(); ++j) {
                    found = found || (nights.Items(j).OccupationDate ==
                                          night.OccupationDate.addDays(length) &&
                                      nights.Items(j).Rate == night.Rate);
                }
            }
            ++runs;
        }
    }
    return runs;
}

void BM_NightRuns(benchmark::State& state) {
    const TLongStay stay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NightRuns(stay.nights).size());
    }
}
BENCHMARK(BM_NightRuns)->Unit(benchmark::kMicrosecond);

void BM_NightRunsNaive(benchmark::State& state) {
    const TLongStay stay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NaiveRunCount(stay.nights));
    }
}
BENCHMARK(BM_NightRunsNaive)->Unit(benchmark::kMicrosecond);

void BM_InvoiceOf30NightsIn3RunsAnd200Services(benchmark::State& state) {
    QTemporaryDir dir;
    const TLongStay stay;
    // The same file is rewritten on every iteration.
    const QString file = dir.filePath(QStringLiteral("INV261212001.pdf"));
    for (auto _ : state) {
        if (!TPDFInvoice(file, stay.Content(), TDocumentTexts()).Generate()) {
            state.SkipWithError("the invoice was not written");
            // The loop is left after SkipWithError so that no more iterations are timed.
            break;
        }
    }
}
BENCHMARK(BM_InvoiceOf30NightsIn3RunsAnd200Services)->Unit(benchmark::kMillisecond);

void BM_ThermalTicketOf200Services(benchmark::State& state) {
    const TLongStay stay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ThermalTicket::TicketBytes(
            ThermalTicket::InvoiceLines(QStringLiteral("Hotel Luna"), QStringLiteral("IVA"),
                                        QStringLiteral("B-1"), stay.Content()),
            QStringLiteral("windows-1252")));
    }
}
BENCHMARK(BM_ThermalTicketOf200Services)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Only an unset or empty variable is replaced, so a platform chosen by the caller is kept and
    // the program runs without a display.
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
