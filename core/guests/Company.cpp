#include "guests/Company.h"

void TCompany::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    TaxNumber = FieldStr(row, "TaxNumber");
    Notes = FieldStr(row, "Notes");
    IsDelete = FieldInt(row, "IsDelete");
}
