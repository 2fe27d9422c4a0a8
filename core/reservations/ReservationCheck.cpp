/*
 * Checks a reservation with its nights, services and payments before it is stored, and yields the
 * first problem met, or an empty problem when all pass. CheckReservation tests the status and the
 * stay dates itself. It then builds the room ID check, CheckNights, CheckLines and
 * CheckBillFields, all four evaluated before RecordCheck::First picks among them. CheckBill runs
 * only CheckBillFields and maps the result to a TBillProblem through BillProblemOf.
 * TReservationSaveResult::Refusal uses the same mapping and keeps the whole record problem beside
 * it.
 */
#include "reservations/ReservationCheck.h"

#include <set>
#include <utility>
#include <vector>

#include "rooms/Currency.h"

namespace {

// Field names put on night problems; every night problem except a wrong room is reported on the
// date field.
const QString NightDate = QStringLiteral("RoomOccupation.OccupationDate");
const QString NightRoom = QStringLiteral("RoomOccupation.RoomID");

// Dates go into problem arguments in ISO 8601 form, yyyy-MM-dd.
QString DateText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// The nights are those of the stay: each date of it once, nothing else, all in the room.
TRecordProblem CheckNights(const TReservation& reservation,
                           const TRoomOccupationList& occupations) {
    // Julian day numbers of the nights met so far. A repeated date is caught in one lookup, and
    // the second loop can test each date of the stay against the set.
    std::set<qint64> seen;
    for (const auto& night : occupations) {
        const QDate& date = night->OccupationDate;
        // An invalid date counts as outside the stay. The stay runs from check-in up to but not
        // including check-out: with check-in on day 10 and check-out on day 13, a night on day 13
        // is refused here.
        if (!date.isValid() || date < reservation.CheckInDate || date >= reservation.CheckOutDate) {
            return {NightDate, RecordReason::NightOutsideStay, {DateText(date)}};
        }
        // Tested after the range, so a night that is both outside the stay and repeated is
        // reported as outside.
        if (!seen.insert(date.toJulianDay()).second) {
            return {NightDate, RecordReason::NightTwice, {DateText(date)}};
        }
        if (night->RoomID != reservation.RoomID) {
            return {NightRoom, RecordReason::NightOtherRoom, {DateText(date)}};
        }
    }
    // Every night already lies in the stay and none repeats, so this walk only has to find a hole.
    // For days 10 to 13 it needs 10, 11 and 12. An empty list fails on the check-in date itself.
    for (QDate date = reservation.CheckInDate; date < reservation.CheckOutDate;
         date = date.addDays(1)) {
        if (!seen.contains(date.toJulianDay())) {
            return {NightDate, RecordReason::NightMissing, {DateText(date)}};
        }
    }
    return {};
}

// Amounts below 0, quantities out of range and numbers that are no finite value; amounts beyond
// the money limit are the bill's to tell.
TRecordProblem CheckLines(const TReservation& reservation, const TRoomOccupationList& occupations,
                          const TReservationServiceList& services,
                          const TReservationPaymentList& payments) {
    // An amount is negative when it compares below a default-constructed TMoney;
    // RecordCheck::Amount builds the problem for it.
    const auto negative = [](const QString& field, TMoney amount) -> TRecordProblem {
        if (amount < TMoney()) {
            return RecordCheck::Amount(field, amount);
        }
        return {};
    };
    if (auto problem = negative(QStringLiteral("Discount"), reservation.Discount);
        !problem.IsOk()) {
        return problem;
    }
    // The tax ratio is bounded by 0 and TMoney::Limit through RecordCheck::NumberInRange.
    if (auto problem = RecordCheck::NumberInRange(QStringLiteral("TaxRatio"), reservation.TaxRatio,
                                                  0.0, TMoney::Limit);
        !problem.IsOk()) {
        return problem;
    }
    for (const auto& night : occupations) {
        if (auto problem = negative(QStringLiteral("RoomOccupation.Rate"), night->Rate);
            !problem.IsOk()) {
            return problem;
        }
    }
    for (const auto& line : services) {
        // All three checks of a line are built before RecordCheck::First sees them, and they are
        // weighed in the order rate, quantity, subtotal.
        if (auto problem = RecordCheck::First(
                {negative(QStringLiteral("ReservationService.Rate"), line->Rate),
                 RecordCheck::IntInRange(QStringLiteral("ReservationService.Quantity"),
                                         line->Quantity, 0, MaxServiceQuantity),
                 negative(QStringLiteral("ReservationService.Subtotal"), line->Subtotal)});
            !problem.IsOk()) {
            return problem;
        }
    }
    for (const auto& payment : payments) {
        const QString rateField = QStringLiteral("ReservationPayment.ForeignExchangeRate");
        // A payment in the reservation's own currency has no rate (0); a foreign one has the
        // currency's, as a currency is allowed to have.
        TRecordProblem rate =
            RecordCheck::NumberInRange(rateField, payment->ForeignExchangeRate, 0.0, TMoney::Limit);
        // For a payment with a currency type, a rate the currency rule rejects replaces the plain
        // range result, and the refusal carries the two bound texts shown. A rate that passes the
        // rule keeps the range result computed above.
        if (!payment->CurrencyTypeID.isEmpty() &&
            !TSysCurrency::IsValidExchangeRate(payment->ForeignExchangeRate)) {
            rate = {rateField,
                    RecordReason::OutOfRange,
                    {QStringLiteral("0.000001"), QStringLiteral("1000000000000")}};
        }
        // For one payment the order of report is total, foreign total, then exchange rate.
        if (auto problem = RecordCheck::First(
                {negative(QStringLiteral("ReservationPayment.Total"), payment->Total),
                 negative(QStringLiteral("ReservationPayment.ForeignTotal"), payment->ForeignTotal),
                 std::move(rate)});
            !problem.IsOk()) {
            return problem;
        }
    }
    return {};
}

// What makes a bill one a hotel cannot hand over: a party out of range, an amount or a sum of
// them beyond the money limit, a discount larger than the rooms and services.
TRecordProblem CheckBillFields(const TReservation& reservation,
                               const TRoomOccupationList& occupations,
                               const TReservationServiceList& services,
                               const TReservationPaymentList& payments) {
    // Each party count must lie from 0 to MaxPersons. The problem names the field and carries the
    // maximum as its one argument.
    const std::pair<const char*, int> party[] = {{"AdultNum", reservation.AdultNum},
                                                 {"ChildNum", reservation.ChildNum},
                                                 {"InfantNum", reservation.InfantNum}};
    for (const auto& [field, count] : party) {
        if (count < 0 || count > MaxPersons) {
            return {
                QLatin1String(field), RecordReason::PartyOutOfRange, {QString::number(MaxPersons)}};
        }
    }
    // Every stored amount and every derived sum is gathered with the field it is reported on. One
    // pass below can then name the first that TMoney marks invalid, single amounts before sums.
    std::vector<std::pair<QString, TMoney>> amounts{
        {QStringLiteral("Discount"), reservation.Discount},
        {QStringLiteral("Tax"), reservation.Tax}};
    TMoney rooms;
    for (const auto& night : occupations) {
        amounts.emplace_back(QStringLiteral("RoomOccupation.Rate"), night->Rate);
        rooms += night->Rate;
    }
    TMoney lines;
    for (const auto& line : services) {
        amounts.emplace_back(QStringLiteral("ReservationService.Rate"), line->Rate);
        amounts.emplace_back(QStringLiteral("ReservationService.Subtotal"), line->Subtotal);
        lines += line->Subtotal;
    }
    TMoney paid;
    for (const auto& payment : payments) {
        amounts.emplace_back(QStringLiteral("ReservationPayment.Total"), payment->Total);
        amounts.emplace_back(QStringLiteral("ReservationPayment.ForeignTotal"),
                             payment->ForeignTotal);
        paid += payment->Total;
    }
    // Sums are exact, so a sum beyond the limit is seen even when each amount is within it.
    const TMoney net = rooms + lines;
    // Total is rooms and services, less the discount, plus tax; the net and this total are both
    // reported under the Total field. Example: rooms 300, services 50, discount 20 and tax 35 give
    // net 350 and total 365; with 100 paid the balance is 265.
    const TMoney total = net - reservation.Discount + reservation.Tax;
    amounts.emplace_back(QStringLiteral("RoomTotal"), rooms);
    amounts.emplace_back(QStringLiteral("ServiceTotal"), lines);
    amounts.emplace_back(QStringLiteral("Total"), net);
    amounts.emplace_back(QStringLiteral("Total"), total);
    amounts.emplace_back(QStringLiteral("Paid"), paid);
    amounts.emplace_back(QStringLiteral("Balance"), total - paid);
    for (const auto& [field, amount] : amounts) {
        if (!amount.IsValid()) {
            return {field, RecordReason::AmountTooLarge, {}};
        }
    }
    // Equal is allowed: with net 350, a discount of 350 passes and 351 is refused. This is reached
    // only when every amount and sum is valid.
    if (reservation.Discount > net) {
        return {QStringLiteral("Discount"), RecordReason::DiscountTooLarge, {}};
    }
    return {};
}

}  // namespace

TRecordProblem CheckReservation(const TReservation& reservation,
                                const TRoomOccupationList& occupations,
                                const TReservationServiceList& services,
                                const TReservationPaymentList& payments) {
    // 0 is the state of a record never stored, not one to store.
    if (reservation.Status < ReservationStatus::New ||
        reservation.Status > ReservationStatus::Confirmed) {
        // Status is compared by its numeric value with the range from New to Confirmed, both
        // included. Any value outside it is reported with its number as text.
        return {QStringLiteral("Status"),
                RecordReason::UnknownCode,
                {QString::number(reservation.Status)}};
    }
    if (!reservation.CheckInDate.isValid()) {
        return {QStringLiteral("CheckInDate"), RecordReason::DateInvalid, {}};
    }
    if (!reservation.CheckOutDate.isValid()) {
        return {QStringLiteral("CheckOutDate"), RecordReason::DateInvalid, {}};
    }
    // A check-out on the check-in day is refused too, so every accepted stay has at least one
    // night for CheckNights to require.
    if (reservation.CheckOutDate <= reservation.CheckInDate) {
        return {QStringLiteral("CheckOutDate"), RecordReason::DateOrder, {}};
    }
    return RecordCheck::First({RecordCheck::NotEmpty(QStringLiteral("RoomID"), reservation.RoomID),
                               CheckNights(reservation, occupations),
                               CheckLines(reservation, occupations, services, payments),
                               CheckBillFields(reservation, occupations, services, payments)});
}

// CheckBillFields only returns a party, amount or discount problem, or an empty one, so the result
// is None exactly when the bill passes. Negative amounts and night coverage are left to
// CheckReservation.
TBillProblem CheckBill(const TReservation& reservation, const TRoomOccupationList& occupations,
                       const TReservationServiceList& services,
                       const TReservationPaymentList& payments) {
    return BillProblemOf(CheckBillFields(reservation, occupations, services, payments));
}

TBillProblem BillProblemOf(const TRecordProblem& problem) {
    // Reasons are compared one by one; those of CheckNights and CheckLines fall through to None.
    if (problem.Reason == RecordReason::PartyOutOfRange) {
        return TBillProblem::PartyOutOfRange;
    }
    if (problem.Reason == RecordReason::AmountTooLarge) {
        return TBillProblem::AmountTooLarge;
    }
    if (problem.Reason == RecordReason::DiscountTooLarge) {
        return TBillProblem::DiscountTooLarge;
    }
    return TBillProblem::None;
}

// Problem drives the bill messages. Record keeps the full problem for the general message used
// when Problem is None.
TReservationSaveResult TReservationSaveResult::Refusal(const TRecordProblem& problem) {
    TReservationSaveResult result;
    result.Outcome = Refused;
    result.Problem = BillProblemOf(problem);
    result.Record = problem;
    return result;
}
