#include "security/Role.h"

void TRole::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    RightStr = FieldStr(row, "RightStr");
    Description = FieldStr(row, "Description");
    IsDelete = FieldInt(row, "IsDelete");
}

const TRole* TRoleList::FindByName(const QString& name) const {
    return FindWhere([&](const TRole& r) { return r.Name == name; });
}

void TRight::LoadFromRow(const QSqlRecord& row) {
    ID = FieldInt(row, "ID");
    Name = FieldStr(row, "Name");
    SectionID = FieldInt(row, "SectionID");
    ListOrder = FieldInt(row, "ListOrder");
    Description = FieldStr(row, "Description");
}

void TSection::LoadFromRow(const QSqlRecord& row) {
    ID = FieldInt(row, "ID");
    Name = FieldStr(row, "Name");
    Description = FieldStr(row, "Description");
}
