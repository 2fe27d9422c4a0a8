#pragma once

#include <QString>

#include "common/RecordList.h"

// A foreign currency the hotel accepts. The local currency has no row: an empty currency ID
// means it everywhere.
struct TSysCurrency {
    QString ID;
    QString Name;
    QString Symbol;
    double ExchangeRate = 0.0;
    int DisplayOrder = 0;
    int IsDelete = 0;

    void LoadFromRow(const QSqlRecord& row);
};

class TSysCurrencyList : public TRecordList<TSysCurrency> {};
