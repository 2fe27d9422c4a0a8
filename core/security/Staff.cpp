/*
 * Builds the column tables for TDepartment and TStaff as function-local statics, built on the
 * first call. Password is marked WrittenOnce, which matches SaveStaff keeping the stored password
 * when it updates a member. IsDelete and RowVersion are marked ReadOnly in both tables.
 */
#include "security/Staff.h"

const TColumnTable<TDepartment>& TDepartment::ColumnTable() {
    using C = TColumnsOf<TDepartment>;
    static const TColumnTable<TDepartment> table = {
        C::Field<&TDepartment::ID>("ID"),
        C::Field<&TDepartment::Name>("Name"),
        C::Field<&TDepartment::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TDepartment::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

const TDepartment* TDepartmentList::FindByName(const QString& name) const {
    return FindWhere([&](const TDepartment& d) { return d.Name == name; });
}

const TColumnTable<TStaff>& TStaff::ColumnTable() {
    using C = TColumnsOf<TStaff>;
    static const TColumnTable<TStaff> table = {
        C::Field<&TStaff::ID>("ID"),
        C::Field<&TStaff::Name>("Name"),
        C::Field<&TStaff::Code>("Code"),
        // Changed only by the password operations.
        C::Field<&TStaff::Password>("Password", TColumnUse::WrittenOnce),
        C::Field<&TStaff::Department>("Department"),
        C::Field<&TStaff::DepartmentID>("DepartmentID"),
        C::Field<&TStaff::Occupation>("Occupation"),
        C::Field<&TStaff::OccupationID>("OccupationID"),
        C::Field<&TStaff::Phone1>("Phone1"),
        C::Field<&TStaff::Phone2>("Phone2"),
        C::Field<&TStaff::Email>("Email"),
        C::Field<&TStaff::Role>("Role"),
        C::Field<&TStaff::RoleID>("RoleID"),
        C::Field<&TStaff::Status>("Status"),
        C::Field<&TStaff::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TStaff::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

const TStaff* TStaffList::FindByName(const QString& name) const {
    // Plain QString equality, so letter case counts here, unlike the login, which compares names
    // without letter case.
    return FindWhere([&](const TStaff& s) { return s.Name == name; });
}
