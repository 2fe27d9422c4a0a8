/*
 * Gives each lookup type number its English name and maps TLookup to the columns of the Lookup
 * table. It also finds names and IDs in a loaded list by a linear walk.
 */
#include "settings/Lookup.h"

#include <array>

QString LookupTypeEnglishName(int typeId) {
    static constexpr std::array<const char*, LookupTypeCount> names = {
        "Occupation", "Credit Card Type", "Guest Type",   "Bed Type",       "Pay Type",
        "Source",     "Guarantee",        "Service Type", "Room Rate Type", "Country"};
    // Type numbers are 1-based, so 4 reads names[3], "Bed Type"; 0, or any number above
    // LookupTypeCount, gives an empty string.
    if (typeId < 1 || typeId > LookupTypeCount) {
        return {};
    }
    return QString::fromLatin1(names[static_cast<std::size_t>(typeId - 1)]);
}

const TColumnTable<TLookup>& TLookup::ColumnTable() {
    using C = TColumnsOf<TLookup>;
    static const TColumnTable<TLookup> table = {
        C::Field<&TLookup::ID>("ID"),
        C::Field<&TLookup::LookupName>("LookupName"),
        C::Field<&TLookup::LookupCode>("LookupCode"),
        C::Field<&TLookup::Description>("Description"),
        // The type of an existing entry never changes.
        C::Field<&TLookup::LookupTypeID>("LookupTypeID", TColumnUse::WrittenOnce),
        C::Field<&TLookup::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TLookup::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

// QString's == compares exactly and case-sensitively, so "bed" does not find "Bed".
QString TLookupList::NameByID(const QString& id) const {
    QString name;
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).ID == id) {
            name = Items(i).LookupName;
        }
    }
    return name;
}

QString TLookupList::IDByName(const QString& name) const {
    QString id;
    for (int i = 0; i < Count(); ++i) {
        if (Items(i).LookupName == name) {
            id = Items(i).ID;
        }
    }
    return id;
}
