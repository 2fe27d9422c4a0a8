#pragma once

#include <QDate>
#include <QString>

#include <array>

#include "common/ColumnTable.h"
#include "common/Money.h"
#include "common/RecordList.h"

// The eight prices of one day of a rate plan. "First" prices apply to the night a stay begins,
// "Extension" prices to every later night; Single prices to a stay of at most one adult, Multi
// prices to two or more adults; Child and Infant prices are per head.
struct TRatePrices {
    TMoney SingleFirstRate;
    TMoney SingleExtensionRate;
    TMoney MultiFirstRate;
    TMoney MultiExtensionRate;
    TMoney ChildFirstRate;
    TMoney ChildExtensionRate;
    TMoney InfantFirstRate;
    TMoney InfantExtensionRate;

    bool IsZero() const;
    // All eight within the stored range and none below zero.
    bool AreValid() const;
};

// One day of one room rate as read from its plan row. A cell without a day (the days of the first
// shown week before today) has the "no date" day.
struct TRatePlanCell : TRatePrices {
    QString RoomRateID;
    QDate RateDate = NoDate();
    QString CurrencyID;
    // Shown before every price; set by the reader, never stored.
    QString DisplaySymbol;
    QString RoomTypeID;
    QString RoomRate;

    COLUMN_RECORD(TRatePlanCell)
    bool HasDay() const { return RateDate != NoDate(); }
    // The price of this night for one stay: prices per head times heads, exact. The night is the
    // stay's first when its day is the check-in day.
    TMoney NightlyRate(int adults, int children, int infants, const QDate& checkIn) const;
    // The grid text: the date, then the eight prices in pairs, lines separated by CR.
    QString CellText() const;
};

// The week days Sunday (0) to Saturday (6), as grid columns and weekday flags are numbered.
inline constexpr int DaysPerWeek = 7;
using TWeekdayFlags = std::array<int, DaysPerWeek>;
// Sunday 0 ... Saturday 6 of a date.
int WeekdayIndex(const QDate& date);

// One grid row of a shown plan: a week from Sunday to Saturday.
struct TRatePlanRecord {
    int RowNo = 1;
    std::array<TRatePlanCell, DaysPerWeek> Cells;
};

class TRatePlanRecordList : public TRecordList<TRatePlanRecord> {};

// How many days a shown plan covers, today included.
inline constexpr int RatePlanShownDays = 1001;
