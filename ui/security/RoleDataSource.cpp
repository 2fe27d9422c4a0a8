/*
 * Maps each TRole of the shared list to the Name and Description columns of the role grid, as
 * display text only.
 */
#include "security/RoleDataSource.h"

TRoleDataSource::TRoleDataSource(TRoleList& list, QObject* parent)
    : TListDataSource(
          list,
          {{Name, QStringLiteral("colName"), QStringLiteral("Name")},
           {Description, QStringLiteral("colDescription"), QStringLiteral("Description")}},
          parent) {}

QVariant TRoleDataSource::Value(const TRole& record, int column, int role) const {
    // Every other item role, such as alignment or check state, gets an empty value, so the view
    // uses its defaults.
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Description:
            return record.Description;
        default:
            return {};
    }
}
