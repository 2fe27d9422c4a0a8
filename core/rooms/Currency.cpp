#include "rooms/Currency.h"

void TSysCurrency::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    Symbol = FieldStr(row, "Symbol");
    ExchangeRate = FieldFloat(row, "ExchangeRate");
    DisplayOrder = FieldInt(row, "DisplayOrder");
    IsDelete = FieldInt(row, "IsDelete");
}
