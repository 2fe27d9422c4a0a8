#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

// A firm guests travel for: a name, the tax number its invoices carry and free notes (billing
// arrangements, contact, discounts).
struct TCompany {
    QString ID;
    QString Name;
    QString TaxNumber;
    QString Notes;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TCompany)
};

// The company picker lists at most this many companies at a time.
inline constexpr int CompanySearchLimit = 30;

class TCompanyList : public TRecordList<TCompany> {
public:
    void DeleteAt(int index) { Delete(index); }
};
