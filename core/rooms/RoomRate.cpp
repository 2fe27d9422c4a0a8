/*
 * Maps room rate fields to RoomRate columns and picks the rates of one room type out of a list.
 */
#include "rooms/RoomRate.h"

#include <QSqlRecord>

const TColumnTable<TRoomRate>& TRoomRate::ColumnTable() {
    using C = TColumnsOf<TRoomRate>;
    // IsDelete and RowVersion are read only, so saves through this table never write them
    // directly.
    static const TColumnTable<TRoomRate> table = {
        C::Field<&TRoomRate::ID>("ID"),
        C::Field<&TRoomRate::RoomTypeID>("RoomTypeID"),
        C::Field<&TRoomRate::RoomType>("RoomType"),
        C::Field<&TRoomRate::Name>("Name"),
        C::Field<&TRoomRate::CurrencyID>("CurrencyID"),
        C::Field<&TRoomRate::RateTypeID>("RateTypeID"),
        C::Field<&TRoomRate::RateType>("RateType"),
        C::Field<&TRoomRate::Status>("Status"),
        C::Field<&TRoomRate::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TRoomRate::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

void TRoomRateList::CopyByRoomType(const QString& roomTypeId, TRoomRateList& target) const {
    std::vector<TRoomRate> copies;
    for (const auto& rate : *this) {
        if (rate->RoomTypeID == roomTypeId) {
            copies.push_back(*rate);
        }
    }
    // The target is replaced whole; when no rate matches, it ends up empty.
    target.Assign(std::move(copies));
}
