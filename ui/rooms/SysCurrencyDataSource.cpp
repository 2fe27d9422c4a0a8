/*
 * Maps foreign currencies onto a three-column grid. Every column answers display only. The
 * exchange-rate column also answers alignment, so edit and other roles get nothing.
 */
#include "rooms/SysCurrencyDataSource.h"

TSysCurrencyDataSource::TSysCurrencyDataSource(TSysCurrencyList& list, QObject* parent)
    : TListDataSource(
          list,
          {{Name, QStringLiteral("colName"), QStringLiteral("Name")},
           {Symbol, QStringLiteral("colSymbol"), QStringLiteral("Symbol")},
           {ExchangeRate, QStringLiteral("colExchangeRate"), QStringLiteral("Exchange Rate")}},
          parent) {}

QVariant TSysCurrencyDataSource::Value(const TSysCurrency& record, int column, int role) const {
    if (column == ExchangeRate && role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Symbol:
            return record.Symbol;
        case ExchangeRate:
            // The rate goes through FormatExchangeRate rather than the money formatting, keeping
            // its own precision.
            return FormatExchangeRate(record.ExchangeRate);
        default:
            return {};
    }
}
