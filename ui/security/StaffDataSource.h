#pragma once

#include "common/ListDataSource.h"
#include "security/Staff.h"

// The staff of the staff section's grid; the login permission shows as a check box.
class TStaffDataSource : public TListDataSource<TStaff> {
public:
    enum Column { Name, Phone, Department, Role, Status };

    explicit TStaffDataSource(TStaffList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TStaff& record, int column, int role) const override;
};
