/*
 * Gives the day cells of a rate plan their column mapping, their price for one night and their
 * grid text. It also maps dates to the Sunday-first weekday index that grid columns and weekday
 * flags use. Both price checks gather the eight prices through one helper, so they walk the same
 * set.
 */
#include "rooms/RatePlan.h"

#include <QSqlRecord>

#include <algorithm>

namespace {

// Any price added to TRatePrices must be added here too, or IsZero and AreValid will ignore it.
std::array<TMoney, 8> AllPrices(const TRatePrices& prices) {
    return {prices.SingleFirstRate,    prices.SingleExtensionRate, prices.MultiFirstRate,
            prices.MultiExtensionRate, prices.ChildFirstRate,      prices.ChildExtensionRate,
            prices.InfantFirstRate,    prices.InfantExtensionRate};
}

}  // namespace

bool TRatePrices::IsZero() const {
    const auto prices = AllPrices(*this);
    return std::all_of(prices.begin(), prices.end(), [](TMoney price) { return price.IsZero(); });
}

bool TRatePrices::AreValid() const {
    // A price fails when it is invalid or below TMoney(), so one bad price refuses the whole set.
    const auto prices = AllPrices(*this);
    return std::all_of(prices.begin(), prices.end(),
                       [](TMoney price) { return price.IsValid() && price >= TMoney(); });
}

const TColumnTable<TRatePlanCell>& TRatePlanCell::ColumnTable() {
    using C = TColumnsOf<TRatePlanCell>;
    static const TColumnTable<TRatePlanCell> table = {
        C::Field<&TRatePlanCell::RoomRateID>("RoomRateID"),
        // New prices for a day that has a row keep the rate name and room type the row has.
        C::Field<&TRatePlanCell::RoomRate>("RoomRate", TColumnUse::WrittenOnce),
        C::Field<&TRatePlanCell::RoomTypeID>("RoomTypeID", TColumnUse::WrittenOnce),
        C::Field<&TRatePlanCell::RateDate>("RateDate"),
        C::Field<&TRatePlanCell::CurrencyID>("CurrencyID"),
        C::Field<&TRatePlanCell::SingleFirstRate>("SingleFirstRate"),
        C::Field<&TRatePlanCell::SingleExtensionRate>("SingleExtensionRate"),
        C::Field<&TRatePlanCell::MultiFirstRate>("MultiFirstRate"),
        C::Field<&TRatePlanCell::MultiExtensionRate>("MultiExtensionRate"),
        C::Field<&TRatePlanCell::ChildFirstRate>("ChildFirstRate"),
        C::Field<&TRatePlanCell::ChildExtensionRate>("ChildExtensionRate"),
        C::Field<&TRatePlanCell::InfantFirstRate>("InfantFirstRate"),
        C::Field<&TRatePlanCell::InfantExtensionRate>("InfantExtensionRate"),
    };
    return table;
}

TMoney TRatePlanCell::NightlyRate(int adults, int children, int infants,
                                  const QDate& checkIn) const {
    // Only a cell dated on the check-in day uses the First prices; every other night uses the
    // Extension prices.
    const bool first = RateDate == checkIn;
    TMoney perAdult;
    // Zero or one adult takes the Single price, so adults = 0 adds nothing for adults. Example: 2
    // adults, 1 child and 0 infants on the check-in day give 2 × MultiFirstRate + 1 ×
    // ChildFirstRate.
    if (adults > 1) {
        perAdult = first ? MultiFirstRate : MultiExtensionRate;
    } else {
        perAdult = first ? SingleFirstRate : SingleExtensionRate;
    }
    const TMoney perChild = first ? ChildFirstRate : ChildExtensionRate;
    const TMoney perInfant = first ? InfantFirstRate : InfantExtensionRate;
    return adults * perAdult + children * perChild + infants * perInfant;
}

QString TRatePlanCell::CellText() const {
    const QString cr = QStringLiteral("\r");
    // Empty and zero cells keep the date line and the blank line that full cells have, so the
    // price lines start on the same line in every cell.
    if (!HasDay()) {
        return cr + cr;
    }
    const QString date = RateDate.toString(QStringLiteral("dd/MM/yyyy"));
    if (IsZero()) {
        return date + cr + cr;
    }
    auto pair = [this](TMoney first, TMoney extension) {
        return FormatMoney(first, DisplaySymbol) + QStringLiteral("; ") +
               FormatMoney(extension, DisplaySymbol);
    };
    // Example: a full cell reads the date, an empty line, then four lines of "first; extension"
    // pairs in the order Single, Multi, Child, Infant.
    return date + cr + cr + pair(SingleFirstRate, SingleExtensionRate) + cr +
           pair(MultiFirstRate, MultiExtensionRate) + cr +
           pair(ChildFirstRate, ChildExtensionRate) + cr +
           pair(InfantFirstRate, InfantExtensionRate);
}

// Example: Monday gives 1 % 7 = 1, Saturday gives 6, and Sunday gives 7 % 7 = 0.
int WeekdayIndex(const QDate& date) {
    // Qt numbers Monday 1 ... Sunday 7.
    return date.dayOfWeek() % DaysPerWeek;
}
