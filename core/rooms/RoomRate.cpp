#include "rooms/RoomRate.h"

#include <QSqlRecord>

void TRoomRate::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    RoomTypeID = FieldStr(row, "RoomTypeID");
    RoomType = FieldStr(row, "RoomType");
    Name = FieldStr(row, "Name");
    CurrencyID = FieldStr(row, "CurrencyID");
    RateTypeID = FieldStr(row, "RateTypeID");
    RateType = FieldStr(row, "RateType");
    Status = FieldInt(row, "Status");
    IsDelete = FieldInt(row, "IsDelete");
}

void TRoomRateList::CopyByRoomType(const QString& roomTypeId, TRoomRateList& target) const {
    std::vector<TRoomRate> copies;
    for (const auto& rate : *this) {
        if (rate->RoomTypeID == roomTypeId) {
            copies.push_back(*rate);
        }
    }
    target.Assign(std::move(copies));
}
