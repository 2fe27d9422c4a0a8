#include "rooms/Service.h"

void TService::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    Code = FieldStr(row, "Code");
    ServiceTypeID = FieldStr(row, "ServiceTypeID");
    ServiceType = FieldStr(row, "ServiceType");
    Rate = FieldMoney(row, "Rate");
    Status = FieldInt(row, "Status");
    IsDelete = FieldInt(row, "IsDelete");
}
