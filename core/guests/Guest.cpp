#include "guests/Guest.h"

#include <QSqlQuery>

namespace {

constexpr std::array<const char*, TGuestColumns::FieldCount> ColumnNames = {
    "ID",
    "Name",
    "Gender",
    "Code",
    "Email",
    "Dear",
    "Phone1",
    "Phone2",
    "Identifier",
    "PassportNo",
    "PassportCountry",
    "ExpirationDate",
    "GuestTypeID",
    "GuestType",
    "CompanyID",
    "Company",
    "CompanyNotes",
    "CreditCardTypeID",
    "CreditCardType",
    "CreditCardNo",
    "ExpireMonth",
    "ExpireYear",
    "NameOnCard",
    "Address",
    "City",
    "State",
    "CountryID",
    "Country",
    "PostCode",
    "IsDelete",
    "InsertTime",
    "InsertorID",
    "Insertor",
    "UpdateTime",
    "UpdatorID",
    "Updator",
};

// Reads the fields of a guest from anything that gives values by position (a query positioned
// on a row, or a record).
template <typename Row>
class TGuestReader {
public:
    TGuestReader(const Row& row, const TGuestColumns& columns) : m_row(row), m_columns(columns) {}

    QVariant Value(TGuestColumns::TField field) const {
        const int position = m_columns.Position(field);
        return position < 0 ? QVariant() : m_row.value(position);
    }
    QString Str(TGuestColumns::TField field) const { return Value(field).toString(); }
    int Int(TGuestColumns::TField field) const { return Value(field).toInt(); }
    QDate Date(TGuestColumns::TField field) const { return SQLToDate(Str(field)); }
    QDateTime DateTime(TGuestColumns::TField field) const { return SQLToDateTime(Str(field)); }

    void Read(TGuest& guest) const {
        using C = TGuestColumns;
        guest.ID = Str(C::fID);
        guest.Name = Str(C::fName);
        guest.Gender = Int(C::fGender);
        guest.Code = Str(C::fCode);
        guest.Email = Str(C::fEmail);
        guest.Dear = Str(C::fDear);
        guest.Phone1 = Str(C::fPhone1);
        guest.Phone2 = Str(C::fPhone2);
        guest.Identifier = Str(C::fIdentifier);
        guest.PassportNo = Str(C::fPassportNo);
        guest.PassportCountry = Str(C::fPassportCountry);
        guest.ExpirationDate = Date(C::fExpirationDate);
        guest.GuestTypeID = Str(C::fGuestTypeID);
        guest.GuestType = Str(C::fGuestType);
        guest.CompanyID = Str(C::fCompanyID);
        guest.Company = Str(C::fCompany);
        guest.CompanyNotes = Str(C::fCompanyNotes);
        guest.CreditCardTypeID = Str(C::fCreditCardTypeID);
        guest.CreditCardType = Str(C::fCreditCardType);
        guest.CreditCardNo = Str(C::fCreditCardNo);
        guest.ExpireMonth = Int(C::fExpireMonth);
        guest.ExpireYear = Int(C::fExpireYear);
        guest.NameOnCard = Str(C::fNameOnCard);
        guest.Address = Str(C::fAddress);
        guest.City = Str(C::fCity);
        guest.State = Str(C::fState);
        guest.CountryID = Str(C::fCountryID);
        guest.Country = Str(C::fCountry);
        guest.PostCode = Str(C::fPostCode);
        guest.IsDelete = Int(C::fIsDelete);
        guest.InsertTime = DateTime(C::fInsertTime);
        guest.InsertorID = Str(C::fInsertorID);
        guest.Insertor = Str(C::fInsertor);
        guest.UpdateTime = DateTime(C::fUpdateTime);
        guest.UpdatorID = Str(C::fUpdatorID);
        guest.Updator = Str(C::fUpdator);
    }

private:
    const Row& m_row;
    const TGuestColumns& m_columns;
};

}  // namespace

TGuestColumns::TGuestColumns(const QSqlRecord& columns) {
    for (int field = 0; field < FieldCount; ++field) {
        m_positions[static_cast<std::size_t>(field)] =
            columns.indexOf(QString::fromLatin1(ColumnNames[static_cast<std::size_t>(field)]));
    }
}

bool TGuest::HasExpirationDate() const {
    return ExpirationDate.isValid() && ExpirationDate > NoDate();
}

void TGuest::LoadFromRow(const QSqlRecord& row) {
    TGuestReader<QSqlRecord>(row, TGuestColumns(row)).Read(*this);
}

void TGuest::LoadFromQuery(const QSqlQuery& query, const TGuestColumns& columns) {
    TGuestReader<QSqlQuery>(query, columns).Read(*this);
}
