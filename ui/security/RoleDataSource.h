#pragma once

#include "common/ListDataSource.h"
#include "security/Role.h"

// The roles of the permission section's grid.
class TRoleDataSource : public TListDataSource<TRole> {
public:
    enum Column { Name, Description };

    explicit TRoleDataSource(TRoleList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TRole& record, int column, int role) const override;
};
