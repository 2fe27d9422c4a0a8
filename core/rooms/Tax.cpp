/*
 * Maps tax ratios to columns, storing TaxRatio through the Ratio column type. TTaxRatioList adds a
 * bounds-checked read by index and the lookup that builds a tax label from a stored ratio.
 */
#include "rooms/Tax.h"

#include <cmath>

#include "common/NumberFormat.h"

const TColumnTable<TTaxRatio>& TTaxRatio::ColumnTable() {
    using C = TColumnsOf<TTaxRatio>;
    static const TColumnTable<TTaxRatio> table = {
        C::Field<&TTaxRatio::ID>("ID"),
        C::Field<&TTaxRatio::TaxName>("TaxName"),
        C::Field<&TTaxRatio::TaxRatio, TColumnType::Ratio>("TaxRatio"),
        C::Field<&TTaxRatio::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

double TTaxRatioList::RatioAt(int index) const {
    return index >= 0 && index < Count() ? Items(index).TaxRatio : 0.0;
}

void TTaxRatioList::TaxDisplayText(QString& text, double ratio) const {
    for (const auto& entry : *this) {
        // Example: a ratio of 16.004 matches an entry of 16.00. The loop keeps going, so a later
        // match overwrites text.
        if (std::abs(entry->TaxRatio - ratio) < 0.01) {
            text = entry->TaxName + u'(' + FormatNumber(QStringLiteral(",0.00%"), entry->TaxRatio) +
                   u')';
        }
    }
}
