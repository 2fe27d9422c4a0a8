#include "guests/Guest.h"

#include <QSqlQuery>
#include <QTimeZone>

namespace {

// The digits of text[from, from + count) as a number; -1 when one of them is not a digit.
int Digits(QStringView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stored forms "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" read without the general date parser,
// which dominates reading a long result; anything else takes the general path.
QDate IsoDate(const QString& text) {
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') {
        return SQLToDate(text);
    }
    const QDate date(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
    return date.isValid() ? date : SQLToDate(text);
}

// A local time built through the system zone's rules held in memory: a plain local time asks
// the C library, which reads the zone file again for every value.
QDateTime LocalDateTime(const QDate& date, const QTime& time) {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time);
}

QDateTime IsoDateTime(const QString& text) {
    if (text.isEmpty()) {
        // NULL audit times (a guest never updated) all read as the same "no date" value.
        static const QDateTime none = SQLToDateTime(QString());
        return none;
    }
    if (text.size() != 19 || text[10] != u' ' || text[13] != u':' || text[16] != u':') {
        return SQLToDateTime(text);
    }
    const QTime time(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2));
    const QDate date = IsoDate(text);
    return time.isValid() ? LocalDateTime(date, time) : SQLToDateTime(text);
}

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
    QDate Date(TGuestColumns::TField field) const { return IsoDate(Str(field)); }
    QDateTime DateTime(TGuestColumns::TField field) const { return IsoDateTime(Str(field)); }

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
