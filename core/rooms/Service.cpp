/*
 * Maps services and their per-currency prices to table columns through static tables, each built
 * once on first use. The Service column list includes Rate, and SearchServices' foreign-currency
 * query puts ServiceRate.Rate in its place.
 */
#include "rooms/Service.h"

const TColumnTable<TService>& TService::ColumnTable() {
    using C = TColumnsOf<TService>;
    static const TColumnTable<TService> table = {
        C::Field<&TService::ID>("ID"),
        C::Field<&TService::Name>("Name"),
        C::Field<&TService::Code>("Code"),
        C::Field<&TService::ServiceTypeID>("ServiceTypeID"),
        C::Field<&TService::ServiceType>("ServiceType"),
        C::Field<&TService::Rate>("Rate"),
        C::Field<&TService::Status>("Status"),
        C::Field<&TService::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TService::RowVersion>("RowVersion", TColumnUse::ReadOnly),
    };
    return table;
}

// Only four columns are mapped. ServiceRate's IsDelete, which SearchServices filters on, is not
// loaded into the record.
const TColumnTable<TServiceRate>& TServiceRate::ColumnTable() {
    using C = TColumnsOf<TServiceRate>;
    static const TColumnTable<TServiceRate> table = {
        C::Field<&TServiceRate::ID>("ID"),
        C::Field<&TServiceRate::ServiceID>("ServiceID"),
        C::Field<&TServiceRate::CurrencyID>("CurrencyID"),
        C::Field<&TServiceRate::Rate>("Rate"),
    };
    return table;
}
