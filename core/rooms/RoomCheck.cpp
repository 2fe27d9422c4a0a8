/*
 * Holds the field checks run before rooms, room types, rates, services, tax ratios and currencies
 * are saved. Each check returns a TRecordProblem naming the field, and callers refuse the save
 * when it is not ok.
 */
#include "rooms/RoomCheck.h"

#include "reservations/Reservation.h"
#include "rooms/Currency.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"
#include "rooms/Service.h"
#include "rooms/Tax.h"

TRecordProblem CheckRoomType(const TRoomType& roomType) {
    return RecordCheck::First(
        {RecordCheck::NotEmpty(QStringLiteral("Name"), roomType.Name),
         RecordCheck::IntInRange(QStringLiteral("AdultNum"), roomType.AdultNum, 0, MaxPersons),
         RecordCheck::IntInRange(QStringLiteral("ChildNum"), roomType.ChildNum, 0, MaxPersons),
         RecordCheck::IntInRange(QStringLiteral("InfantNum"), roomType.InfantNum, 0, MaxPersons),
         RecordCheck::IntInRange(QStringLiteral("CanSmoking"), roomType.CanSmoking, 0, 1)});
}

TRecordProblem CheckRoom(const TRoom& room) {
    return RecordCheck::NotEmpty(QStringLiteral("RoomTypeID"), room.RoomTypeID);
}

TRecordProblem CheckRoomRate(const TRoomRate& rate) {
    return RecordCheck::NotEmpty(QStringLiteral("RoomTypeID"), rate.RoomTypeID);
}

TRecordProblem CheckService(const TService& service) {
    return RecordCheck::First({RecordCheck::NotEmpty(QStringLiteral("Name"), service.Name),
                               RecordCheck::Amount(QStringLiteral("Rate"), service.Rate)});
}

TRecordProblem CheckTaxRatio(const TTaxRatio& taxRatio) {
    return RecordCheck::NumberInRange(QStringLiteral("TaxRatio"), taxRatio.TaxRatio, 0.0,
                                      TMoney::Limit);
}

TRecordProblem CheckCurrency(const TSysCurrency& currency) {
    // The rate is checked before the name, so a currency with both faults reports its exchange
    // rate.
    if (!TSysCurrency::IsValidExchangeRate(currency.ExchangeRate)) {
        // These bounds are fixed text shown with the problem and are not read from
        // IsValidExchangeRate, so a change to that range must be made here as well.
        return {QStringLiteral("ExchangeRate"),
                RecordReason::OutOfRange,
                {QStringLiteral("0.000001"), QStringLiteral("1000000000000")}};
    }
    return RecordCheck::NotEmpty(QStringLiteral("Name"), currency.Name);
}
