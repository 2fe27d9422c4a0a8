#include "rooms/RatePlan.h"

#include <QSqlRecord>

#include "common/Money.h"

bool TRatePrices::IsZero() const {
    return SingleFirstRate == 0.0 && SingleExtensionRate == 0.0 && MultiFirstRate == 0.0 &&
           MultiExtensionRate == 0.0 && ChildFirstRate == 0.0 && ChildExtensionRate == 0.0 &&
           InfantFirstRate == 0.0 && InfantExtensionRate == 0.0;
}

void TRatePlanCell::LoadFromRow(const QSqlRecord& row) {
    RoomRateID = FieldStr(row, "RoomRateID");
    RoomRate = FieldStr(row, "RoomRate");
    RoomTypeID = FieldStr(row, "RoomTypeID");
    RateDate = FieldDate(row, "RateDate");
    CurrencyID = FieldStr(row, "CurrencyID");
    SingleFirstRate = FieldFloat(row, "SingleFirstRate");
    SingleExtensionRate = FieldFloat(row, "SingleExtensionRate");
    MultiFirstRate = FieldFloat(row, "MultiFirstRate");
    MultiExtensionRate = FieldFloat(row, "MultiExtensionRate");
    ChildFirstRate = FieldFloat(row, "ChildFirstRate");
    ChildExtensionRate = FieldFloat(row, "ChildExtensionRate");
    InfantFirstRate = FieldFloat(row, "InfantFirstRate");
    InfantExtensionRate = FieldFloat(row, "InfantExtensionRate");
}

double TRatePlanCell::NightlyRate(int adults, int children, int infants,
                                  const QDate& checkIn) const {
    const bool first = RateDate == checkIn;
    double perAdult = 0.0;
    if (adults > 1) {
        perAdult = first ? MultiFirstRate : MultiExtensionRate;
    } else {
        perAdult = first ? SingleFirstRate : SingleExtensionRate;
    }
    const double perChild = first ? ChildFirstRate : ChildExtensionRate;
    const double perInfant = first ? InfantFirstRate : InfantExtensionRate;
    return adults * perAdult + children * perChild + infants * perInfant;
}

QString TRatePlanCell::CellText() const {
    const QString cr = QStringLiteral("\r");
    if (!HasDay()) {
        return cr + cr;
    }
    const QString date = RateDate.toString(QStringLiteral("dd/MM/yyyy"));
    if (IsZero()) {
        return date + cr + cr;
    }
    auto pair = [this](double first, double extension) {
        return FormatMoney(first, DisplaySymbol) + QStringLiteral("; ") +
               FormatMoney(extension, DisplaySymbol);
    };
    return date + cr + cr + pair(SingleFirstRate, SingleExtensionRate) + cr +
           pair(MultiFirstRate, MultiExtensionRate) + cr +
           pair(ChildFirstRate, ChildExtensionRate) + cr +
           pair(InfantFirstRate, InfantExtensionRate);
}

int WeekdayIndex(const QDate& date) {
    // Qt numbers Monday 1 ... Sunday 7.
    return date.dayOfWeek() % DaysPerWeek;
}
