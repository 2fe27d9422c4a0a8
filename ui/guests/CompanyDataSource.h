/*
 * Declares the two-column data source for companies; the enum values are the column numbers that
 * Value switches on, Name first.
 */
#pragma once

#include "common/ListDataSource.h"
#include "guests/Company.h"

// Companies in the company picker's grid.
class TCompanyDataSource : public TListDataSource<TCompany> {
public:
    enum Column { Name, Notes };

    explicit TCompanyDataSource(TCompanyList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TCompany& record, int column, int role) const override;
};
