#include "security/Staff.h"

void TDepartment::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    IsDelete = FieldInt(row, "IsDelete");
}

const TDepartment* TDepartmentList::FindByName(const QString& name) const {
    return FindWhere([&](const TDepartment& d) { return d.Name == name; });
}

void TStaff::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    Code = FieldStr(row, "Code");
    Password = FieldStr(row, "Password");
    Department = FieldStr(row, "Department");
    DepartmentID = FieldStr(row, "DepartmentID");
    Occupation = FieldStr(row, "Occupation");
    OccupationID = FieldStr(row, "OccupationID");
    Phone1 = FieldStr(row, "Phone1");
    Phone2 = FieldStr(row, "Phone2");
    Email = FieldStr(row, "Email");
    Role = FieldStr(row, "Role");
    RoleID = FieldStr(row, "RoleID");
    Status = FieldInt(row, "Status");
    IsDelete = FieldInt(row, "IsDelete");
}

const TStaff* TStaffList::FindByName(const QString& name) const {
    return FindWhere([&](const TStaff& s) { return s.Name == name; });
}
