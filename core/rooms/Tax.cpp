#include "rooms/Tax.h"

#include <cmath>

#include "common/NumberFormat.h"

void TTaxRatio::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    TaxName = FieldStr(row, "TaxName");
    TaxRatio = FieldFloat(row, "TaxRatio");
}

double TTaxRatioList::RatioAt(int index) const {
    return index >= 0 && index < Count() ? Items(index).TaxRatio : 0.0;
}

void TTaxRatioList::TaxDisplayText(QString& text, double ratio) const {
    for (const auto& entry : *this) {
        if (std::abs(entry->TaxRatio - ratio) < 0.01) {
            text = entry->TaxName + u'(' + FormatNumber(QStringLiteral(",0.00%"), entry->TaxRatio) +
                   u')';
        }
    }
}
