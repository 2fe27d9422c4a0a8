#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

// A foreign currency the hotel accepts. The local currency has no row: an empty currency ID
// means it everywhere. Its exchange rate (local units for one unit of it) is not money: it keeps
// six decimals, as a yen at 0.0067 needs.
inline constexpr int ExchangeRateDecimals = 6;

struct TSysCurrency {
    QString ID;
    QString Name;
    QString Symbol;
    double ExchangeRate = 0.0;
    int DisplayOrder = 0;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TSysCurrency)
    void Assign(const TSysCurrency& other) { *this = other; }
    // Rates that are stored alike (to six decimals) count as equal.
    bool Differs(const TSysCurrency& other) const;
    // A rate above 0 that is still above 0 when stored, and within the stored range.
    static bool IsValidExchangeRate(double rate);
};

// The rate as shown: grouping, two decimals and as many more of the stored six as it has.
QString FormatExchangeRate(double rate);

// The name every list shows for the local currency.
QString LocalCurrencyName();

class TSysCurrencyList : public TRecordList<TSysCurrency> {
public:
    void DeleteAt(int index) { Delete(index); }
    // True when the counts differ or any pair at the same position differs.
    bool Differs(const TSysCurrencyList& other) const;
    // The local currency's name when no currency has the ID (so for the empty ID).
    QString NameByID(const QString& id) const;
    // The given local symbol when no currency has the ID.
    QString SymbolByID(const QString& id, const QString& localSymbol) const;
};
