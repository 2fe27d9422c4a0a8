/*
 * Turns a reservation's nights, services and payments into what a bill prints. NightRuns orders
 * the nights by date and groups them into runs, and RoomLineRuns keeps those runs only when they
 * add up to the stored room total. The remaining helpers format run dates, money and payment
 * methods, and order services by time for the item table.
 */
#include "documents/StayRuns.h"

#include <algorithm>

#include "documents/DocumentContent.h"
#include "reservations/Reservation.h"

std::vector<TNightRun> NightRuns(const TRoomOccupationList& nights) {
    std::vector<const TRoomOccupation*> sorted;
    sorted.reserve(static_cast<std::size_t>(nights.Count()));
    for (int i = 0; i < nights.Count(); ++i) {
        sorted.push_back(&nights.Items(i));
    }
    // A stable sort keeps the list order of nights that share a date.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return a->OccupationDate < b->OccupationDate;
    });
    std::vector<TNightRun> runs;
    for (const TRoomOccupation* night : sorted) {
        // Rates 100, 100 and 120 on consecutive days give a two-night run at 100 and a one-night
        // run at 120.
        if (!runs.empty() && runs.back().Rate == night->Rate &&
            runs.back().LastNight().addDays(1) == night->OccupationDate) {
            ++runs.back().Nights;
        } else {
            runs.push_back({night->OccupationDate, 1, night->Rate});
        }
    }
    return runs;
}

std::vector<TNightRun> RoomLineRuns(const TRoomOccupationList& nights, TMoney roomTotal) {
    std::vector<TNightRun> runs = NightRuns(nights);
    TMoney sum;
    for (const TNightRun& run : runs) {
        sum += run.Amount();
    }
    // All runs or none: a single mismatch drops every run.
    if (sum != roomTotal) {
        runs.clear();
    }
    return runs;
}

QString RunDatesText(const TNightRun& run, const QStringList& monthNames) {
    const auto month = [&](const QDate& date) {
        // value() falls back to the month number when the list has no name for it.
        return monthNames.value(date.month() - 1, QString::number(date.month()));
    };
    const auto full = [&](const QDate& date) {
        return QStringLiteral("%1 %2 %3").arg(date.day()).arg(month(date)).arg(date.year());
    };
    const QDate first = run.FirstNight;
    const QDate last = run.LastNight();
    if (first == last) {
        return full(first);
    }
    if (first.year() != last.year()) {
        return full(first) + QStringLiteral(" – ") + full(last);
    }
    if (first.month() != last.month()) {
        return QStringLiteral("%1 %2 – ").arg(first.day()).arg(month(first)) + full(last);
    }
    // Same month and year: "18–20" followed by the month and year.
    return QString::number(first.day()) + u'–' + full(last);
}

std::vector<const TReservationService*> ServicesByTime(const TReservationServiceList& services) {
    std::vector<const TReservationService*> sorted;
    sorted.reserve(static_cast<std::size_t>(services.Count()));
    for (int i = 0; i < services.Count(); ++i) {
        sorted.push_back(&services.Items(i));
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->ServiceTime < b->ServiceTime; });
    return sorted;
}

QString BillMoney(double amount, const QString& symbol) {
    const double rounded = RoundMoney(amount);
    // The sign is taken after rounding, and a true minus sign is placed before the formatted
    // amount.
    return rounded < 0 ? u'\u2212' + FormatMoney(-rounded, symbol) : FormatMoney(rounded, symbol);
}

QString PaymentMethod(const TReservationPayment& payment) {
    QStringList parts;
    for (const QString& part : {payment.PayType, payment.CreditCardType}) {
        // Trimmed parts are kept once each, so a card type equal to the pay type is not repeated.
        if (!part.trimmed().isEmpty() && !parts.contains(part.trimmed())) {
            parts << part.trimmed();
        }
    }
    return parts.join(QStringLiteral(", "));
}

bool IsForeignPayment(const TReservationPayment& payment) {
    return !payment.CurrencyTypeID.isEmpty() && payment.ForeignExchangeRate > 0;
}
