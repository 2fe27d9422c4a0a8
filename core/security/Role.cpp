/*
 * Builds the column tables that map TRole, TRight and TSection fields to their database columns.
 * Each table is a function-local static, so it is built on the first call and then shared. In
 * TRole, IsDelete and RowVersion are marked ReadOnly, unlike the other columns.
 */
#include "security/Role.h"

const TColumnTable<TRole>& TRole::ColumnTable() {
    using C = TColumnsOf<TRole>;
    static const TColumnTable<TRole> table = {
        C::Field<&TRole::ID>("ID"),
        C::Field<&TRole::Name>("Name"),
        C::Field<&TRole::RightStr>("RightStr"),
        C::Field<&TRole::Description>("Description"),
        C::Field<&TRole::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TRole::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

// Plain QString equality, so letter case counts here. The database name checks use TextFolding
// instead.
const TRole* TRoleList::FindByName(const QString& name) const {
    return FindWhere([&](const TRole& r) { return r.Name == name; });
}

const TColumnTable<TRight>& TRight::ColumnTable() {
    using C = TColumnsOf<TRight>;
    static const TColumnTable<TRight> table = {
        C::Field<&TRight::ID>("ID"),
        C::Field<&TRight::Name>("Name"),
        C::Field<&TRight::SectionID>("SectionID"),
        C::Field<&TRight::ListOrder>("ListOrder"),
        C::Field<&TRight::Description>("Description"),
    };
    return table;
}

const TColumnTable<TSection>& TSection::ColumnTable() {
    using C = TColumnsOf<TSection>;
    static const TColumnTable<TSection> table = {
        C::Field<&TSection::ID>("ID"),
        C::Field<&TSection::Name>("Name"),
        C::Field<&TSection::Description>("Description"),
    };
    return table;
}
