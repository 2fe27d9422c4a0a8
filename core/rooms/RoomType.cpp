#include "rooms/RoomType.h"

void TRoomType::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    Code = FieldStr(row, "Code");
    AdultNum = FieldInt(row, "AdultNum");
    ChildNum = FieldInt(row, "ChildNum");
    InfantNum = FieldInt(row, "InfantNum");
    BedTypeID = FieldStr(row, "BedTypeID");
    BedType = FieldStr(row, "BedType");
    CanSmoking = FieldInt(row, "CanSmoking");
    IsDelete = FieldInt(row, "IsDelete");
}

QString TRoomTypeList::NameByID(const QString& id) const {
    const TRoomType* type = FindWhere([&](const TRoomType& t) { return t.ID == id; });
    return type ? type->Name : QString();
}

QString TRoomTypeList::IDByName(const QString& name) const {
    const TRoomType* type = FindByName(name);
    return type ? type->ID : QString();
}

const TRoomType* TRoomTypeList::FindByName(const QString& name) const {
    return FindWhere([&](const TRoomType& t) { return t.Name == name; });
}

void TRoom::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Name = FieldStr(row, "Name");
    Code = FieldStr(row, "Code");
    RoomNo = FieldStr(row, "RoomNo");
    RoomTypeID = FieldStr(row, "RoomTypeID");
    RoomType = FieldStr(row, "RoomType");
    AdultNum = FieldInt(row, "AdultNum");
    ChildNum = FieldInt(row, "ChildNum");
    InfantNum = FieldInt(row, "InfantNum");
    BedTypeID = FieldStr(row, "BedTypeID");
    BedType = FieldStr(row, "BedType");
    CanSmoking = FieldInt(row, "CanSmoking");
    Status = FieldInt(row, "Status");
    IsDelete = FieldInt(row, "IsDelete");
}
