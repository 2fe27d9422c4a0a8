/*
 * Maps each TStaff of the shared list to the staff grid's five columns: name, first phone,
 * department, role name and the login permission.
 */
#include "security/StaffDataSource.h"

TStaffDataSource::TStaffDataSource(TStaffList& list, QObject* parent)
    : TListDataSource(list,
                      {{Name, QStringLiteral("colName"), QStringLiteral("Name")},
                       {Phone, QStringLiteral("colPhone"), QStringLiteral("Phone")},
                       {Department, QStringLiteral("colDepartment"), QStringLiteral("Department")},
                       {Role, QStringLiteral("colRole"), QStringLiteral("Permission")},
                       {Status, QStringLiteral("colStatus"), QStringLiteral("Allow system login")}},
                      parent) {}

QVariant TStaffDataSource::Value(const TStaff& record, int column, int role) const {
    // Status shows no text, only a check box: Checked when Status is 1, Unchecked for any other
    // value, including 0.
    if (column == Status) {
        if (role == Qt::CheckStateRole) {
            return record.Status == 1 ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Phone:
            // Only Phone1 appears in the grid; Phone2 is not shown.
            return record.Phone1;
        case Department:
            return record.Department;
        case Role:
            return record.Role;
        default:
            return {};
    }
}
