#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

// A named price list of one room type ("Rack Rate" and whatever the hotel adds). Its prices live
// in its rate plan, one row per day.
struct TRoomRate {
    QString ID;
    QString RoomTypeID;
    QString RoomType;
    QString Name;
    QString CurrencyID;
    QString RateTypeID;
    QString RateType;
    int Status = 1;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TRoomRate)
};

class TRoomRateList : public TRecordList<TRoomRate> {
public:
    // Fills target with copies of the rates of one room type, in list order.
    void CopyByRoomType(const QString& roomTypeId, TRoomRateList& target) const;
};
