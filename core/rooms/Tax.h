#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

// A named tax percentage offered for a reservation's tax: 16 means 16 %. Not money: it is
// stored with its own two decimals.
inline constexpr int TaxRatioDecimals = 2;

// The "Config" setting holding the ID of the tax ratio a new reservation starts with. Kept by ID so
// an edited ratio stays the default; empty, or a ratio deleted since, means no tax.
inline constexpr char DefaultTaxRatioSetting[] = "DefaultTaxRatio";

struct TTaxRatio {
    QString ID;
    QString TaxName;
    double TaxRatio = 0.0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TTaxRatio)
};

class TTaxRatioList : public TRecordList<TTaxRatio> {
public:
    // The ratio of the entry at index; 0 outside the list.
    double RatioAt(int index) const;
    // Sets text to "Name(16.00%)" of the last entry whose ratio is within a hundredth of ratio;
    // leaves it as it was when none is.
    void TaxDisplayText(QString& text, double ratio) const;
};
