/*
 * Maps room type and room fields to their table columns through static tables, each built once on
 * first use, and gives room type lists exact lookups by ID and by name. The strings are the column
 * names that LoadFromRow reads in RoomStore's searches and in SaveRoom. IsDelete, RowVersion and
 * Status are marked ReadOnly, so a record save leaves them to soft deletes, version counting and
 * SetRoomStatus.
 */
#include "rooms/RoomType.h"

const TColumnTable<TRoomType>& TRoomType::ColumnTable() {
    using C = TColumnsOf<TRoomType>;
    static const TColumnTable<TRoomType> table = {
        C::Field<&TRoomType::ID>("ID"),
        C::Field<&TRoomType::Name>("Name"),
        C::Field<&TRoomType::Code>("Code"),
        C::Field<&TRoomType::AdultNum>("AdultNum"),
        C::Field<&TRoomType::ChildNum>("ChildNum"),
        C::Field<&TRoomType::InfantNum>("InfantNum"),
        C::Field<&TRoomType::BedTypeID>("BedTypeID"),
        C::Field<&TRoomType::BedType>("BedType"),
        C::Field<&TRoomType::CanSmoking>("CanSmoking"),
        C::Field<&TRoomType::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TRoomType::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

QString TRoomTypeList::NameByID(const QString& id) const {
    // Returns an empty QString when no type in the list has that ID.
    const TRoomType* type = FindWhere([&](const TRoomType& t) { return t.ID == id; });
    return type ? type->Name : QString();
}

// Goes through FindByName, so name lookups share one matching rule.
QString TRoomTypeList::IDByName(const QString& name) const {
    const TRoomType* type = FindByName(name);
    return type ? type->ID : QString();
}

const TRoomType* TRoomTypeList::FindByName(const QString& name) const {
    return FindWhere([&](const TRoomType& t) { return t.Name == name; });
}

const TColumnTable<TRoom>& TRoom::ColumnTable() {
    using C = TColumnsOf<TRoom>;
    // The type columns (capacity, bed, smoking) are filled by SaveRoom from the stored type, not
    // from the caller's record.
    static const TColumnTable<TRoom> table = {
        C::Field<&TRoom::ID>("ID"),
        C::Field<&TRoom::Name>("Name"),
        C::Field<&TRoom::Code>("Code"),
        C::Field<&TRoom::RoomNo>("RoomNo"),
        C::Field<&TRoom::RoomTypeID>("RoomTypeID"),
        C::Field<&TRoom::RoomType>("RoomType"),
        C::Field<&TRoom::AdultNum>("AdultNum"),
        C::Field<&TRoom::ChildNum>("ChildNum"),
        C::Field<&TRoom::InfantNum>("InfantNum"),
        C::Field<&TRoom::BedTypeID>("BedTypeID"),
        C::Field<&TRoom::BedType>("BedType"),
        C::Field<&TRoom::CanSmoking>("CanSmoking"),
        // Housekeeping sets it; a room save leaves it alone, a new room starting clean.
        C::Field<&TRoom::Status>("Status", TColumnUse::ReadOnly),
        C::Field<&TRoom::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TRoom::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}
