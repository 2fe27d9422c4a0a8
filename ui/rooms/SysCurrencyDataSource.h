#pragma once

#include "common/ListDataSource.h"
#include "rooms/Currency.h"

// Foreign currencies in a grid: name, symbol and the exchange rate as stored.
class TSysCurrencyDataSource : public TListDataSource<TSysCurrency> {
public:
    enum Column { Name, Symbol, ExchangeRate };

    explicit TSysCurrencyDataSource(TSysCurrencyList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TSysCurrency& record, int column, int role) const override;
};
