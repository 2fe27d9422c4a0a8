/*
 * Describes the Company table's columns for the column machinery that reads and writes TCompany
 * records.
 */
#include "guests/Company.h"

const TColumnTable<TCompany>& TCompany::ColumnTable() {
    using C = TColumnsOf<TCompany>;
    // Built on first call; IsDelete and RowVersion are read but never written.
    static const TColumnTable<TCompany> table = {
        C::Field<&TCompany::ID>("ID"),
        C::Field<&TCompany::Name>("Name"),
        C::Field<&TCompany::TaxNumber>("TaxNumber"),
        C::Field<&TCompany::Notes>("Notes"),
        C::Field<&TCompany::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TCompany::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}
