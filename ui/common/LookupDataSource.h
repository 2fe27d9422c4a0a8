#pragma once

#include "common/ListDataSource.h"
#include "settings/Lookup.h"

// The entries of one code table in the lookup dialog's grid.
class TLookupDataSource : public TListDataSource<TLookup> {
public:
    enum Column { LookupName, LookupCode, Description };

    explicit TLookupDataSource(TLookupList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TLookup& record, int column, int role) const override;
};
