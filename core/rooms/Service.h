#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

// An extra the hotel charges besides the room. Rate is the price in the local currency; read
// through a foreign currency it holds the price in that currency.
struct TService {
    QString ID;
    QString Name;
    QString Code;
    QString ServiceTypeID;
    QString ServiceType;
    TMoney Rate;
    int Status = 0;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TService)
};

class TServiceList : public TRecordList<TService> {};

// The price of a service in one foreign currency.
struct TServiceRate {
    QString ID;
    QString ServiceID;
    QString CurrencyID;
    TMoney Rate;

    COLUMN_RECORD(TServiceRate)
};
