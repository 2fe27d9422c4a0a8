/*
 * Maps TGuest fields to the Guest table's columns for the shared column machinery, and reads a
 * guest from a query row through column positions resolved beforehand. The column table is built
 * on first use. The audit columns, IsDelete and RowVersion are marked read-only, and the passport
 * expiry is written through its own converter so a missing date is stored as the "no date" day.
 */
#include "guests/Guest.h"

#include <QSqlQuery>

const TColumnTable<TGuest>& TGuest::ColumnTable() {
    using C = TColumnsOf<TGuest>;
    // Built once; the order of entries here is the order of the columns.
    static const TColumnTable<TGuest> table = {
        C::Field<&TGuest::ID>("ID"),
        C::Field<&TGuest::Name>("Name"),
        C::Field<&TGuest::Gender>("Gender"),
        C::Field<&TGuest::Code>("Code"),
        C::Field<&TGuest::Email>("Email"),
        C::Field<&TGuest::Dear>("Dear"),
        C::Field<&TGuest::Phone1>("Phone1"),
        C::Field<&TGuest::Phone2>("Phone2"),
        C::Field<&TGuest::Identifier>("Identifier"),
        C::Field<&TGuest::PassportNo>("PassportNo"),
        C::Field<&TGuest::PassportCountry>("PassportCountry"),
        // A guest without an expiry keeps the "no date" day, which reads back as none.
        C::Field<&TGuest::ExpirationDate>(
            "ExpirationDate",
            [](const TGuest& guest) -> QVariant {
                return DateToSQL(guest.HasExpirationDate() ? guest.ExpirationDate : NoDate());
            }),
        C::Field<&TGuest::GuestTypeID>("GuestTypeID"),
        C::Field<&TGuest::GuestType>("GuestType"),
        C::Field<&TGuest::CompanyID>("CompanyID"),
        C::Field<&TGuest::Company>("Company"),
        C::Field<&TGuest::CompanyNotes>("CompanyNotes"),
        C::Field<&TGuest::CreditCardTypeID>("CreditCardTypeID"),
        C::Field<&TGuest::CreditCardType>("CreditCardType"),
        C::Field<&TGuest::CreditCardNo>("CreditCardNo"),
        C::Field<&TGuest::ExpireMonth>("ExpireMonth"),
        C::Field<&TGuest::ExpireYear>("ExpireYear"),
        C::Field<&TGuest::NameOnCard>("NameOnCard"),
        C::Field<&TGuest::Address>("Address"),
        C::Field<&TGuest::City>("City"),
        C::Field<&TGuest::State>("State"),
        C::Field<&TGuest::CountryID>("CountryID"),
        C::Field<&TGuest::Country>("Country"),
        C::Field<&TGuest::PostCode>("PostCode"),
        C::Field<&TGuest::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TGuest::RowVersion>("RowVersion", TColumnUse::ReadOnly),
        C::Field<&TGuest::InsertTime>("InsertTime", TColumnUse::ReadOnly),
        C::Field<&TGuest::InsertorID>("InsertorID", TColumnUse::ReadOnly),
        C::Field<&TGuest::Insertor>("Insertor", TColumnUse::ReadOnly),
        C::Field<&TGuest::UpdateTime>("UpdateTime", TColumnUse::ReadOnly),
        C::Field<&TGuest::UpdatorID>("UpdatorID", TColumnUse::ReadOnly),
        C::Field<&TGuest::Updator>("Updator", TColumnUse::ReadOnly),
    };
    return table;
}

bool TGuest::HasExpirationDate() const {
    // An invalid date and the "no date" day both count as no expiry, and so does any date before
    // it.
    return ExpirationDate.isValid() && ExpirationDate > NoDate();
}

void TGuest::LoadFromQuery(const QSqlQuery& query, const TGuestColumns& columns) {
    // Each field is read by its index i through the positions in columns, not by looking up column
    // names row by row.
    ReadColumns(*this, [&](int i) { return columns.Value(query, i); });
}
