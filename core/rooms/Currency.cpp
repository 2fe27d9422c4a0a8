/*
 * Maps the SysCurrency columns onto TSysCurrency, compares currencies at stored precision, and
 * formats and names them. TSysCurrencyList looks currencies up by ID and falls back to the local
 * currency when none matches.
 */
#include "rooms/Currency.h"

#include <cmath>

#include "common/NumberFormat.h"

const TColumnTable<TSysCurrency>& TSysCurrency::ColumnTable() {
    using C = TColumnsOf<TSysCurrency>;
    // Built once on the first call; IsDelete and RowVersion are marked ReadOnly.
    static const TColumnTable<TSysCurrency> table = {
        C::Field<&TSysCurrency::ID>("ID"),
        C::Field<&TSysCurrency::Name>("Name"),
        C::Field<&TSysCurrency::Symbol>("Symbol"),
        C::Field<&TSysCurrency::ExchangeRate>("ExchangeRate"),
        C::Field<&TSysCurrency::DisplayOrder>("DisplayOrder"),
        C::Field<&TSysCurrency::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TSysCurrency::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

bool TSysCurrency::Differs(const TSysCurrency& other) const {
    // Both rates are rounded to six decimals first, so 0.0067001 and 0.0067004 both become
    // 0.006700 and count as equal. RowVersion is not compared.
    const double stored = RoundDecimals(ExchangeRate, ExchangeRateDecimals);
    const double otherStored = RoundDecimals(other.ExchangeRate, ExchangeRateDecimals);
    return ID != other.ID || Name != other.Name || Symbol != other.Symbol ||
           std::abs(stored - otherStored) > 0.5e-6 || DisplayOrder != other.DisplayOrder ||
           IsDelete != other.IsDelete;
}

bool TSysCurrency::IsValidExchangeRate(double rate) {
    // A tiny rate such as 0.0000004 rounds to 0 and is refused.
    return TMoney::IsValidAmount(rate) && RoundDecimals(rate, ExchangeRateDecimals) > 0.0;
}

QString FormatExchangeRate(double rate) {
    QString text = FormatNumber(QStringLiteral(",0.000000"), rate);
    // Trailing zeros beyond the second decimal say nothing.
    for (int extra = ExchangeRateDecimals - 2; extra > 0 && text.endsWith(u'0'); --extra) {
        text.chop(1);
    }
    return text;
}

QString LocalCurrencyName() {
    return QStringLiteral("Local Currency");
}

bool TSysCurrencyList::Differs(const TSysCurrencyList& other) const {
    // The comparison goes by position, so the same currencies in another order differ.
    if (Count() != other.Count()) {
        return true;
    }
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).Differs(other.Items(i))) {
            return true;
        }
    }
    return false;
}

QString TSysCurrencyList::NameByID(const QString& id) const {
    const TSysCurrency* currency = FindByID(id);
    return currency ? currency->Name : LocalCurrencyName();
}

QString TSysCurrencyList::SymbolByID(const QString& id, const QString& localSymbol) const {
    const TSysCurrency* currency = FindByID(id);
    return currency ? currency->Symbol : localSymbol;
}
