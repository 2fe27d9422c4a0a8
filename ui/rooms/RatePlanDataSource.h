#pragma once

#include "common/ListDataSource.h"
#include "rooms/RatePlan.h"

// The weeks of a rate plan in the rate section's grid: one column per weekday, Sunday first.
// Days with prices are drawn black and bold, the others grey.
class TRatePlanRecordDataSource : public TListDataSource<TRatePlanRecord> {
public:
    enum Column { colSun, colMon, colTue, colWed, colThu, colFri, colSat };

    explicit TRatePlanRecordDataSource(TRatePlanRecordList& list, QObject* parent = nullptr);

    // The day shown at row and column; none outside the grid.
    const TRatePlanCell* Cell(int row, int column) const;
    static bool IsPriced(const TRatePlanCell& cell);

protected:
    QVariant Value(const TRatePlanRecord& record, int column, int role) const override;
};
