#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>

#include "common/RecordList.h"

class QSqlQuery;
class QSqlRecord;

// Where each guest column sits in one result. Resolved once per query, so a long result is
// read by position instead of by a name lookup for every field of every row.
class TGuestColumns {
public:
    enum TField {
        fID,
        fName,
        fGender,
        fCode,
        fEmail,
        fDear,
        fPhone1,
        fPhone2,
        fIdentifier,
        fPassportNo,
        fPassportCountry,
        fExpirationDate,
        fGuestTypeID,
        fGuestType,
        fCompanyID,
        fCompany,
        fCompanyNotes,
        fCreditCardTypeID,
        fCreditCardType,
        fCreditCardNo,
        fExpireMonth,
        fExpireYear,
        fNameOnCard,
        fAddress,
        fCity,
        fState,
        fCountryID,
        fCountry,
        fPostCode,
        fIsDelete,
        fInsertTime,
        fInsertorID,
        fInsertor,
        fUpdateTime,
        fUpdatorID,
        fUpdator,
        FieldCount
    };

    explicit TGuestColumns(const QSqlRecord& columns);
    // The position of the field in the result, -1 when the result lacks it.
    int Position(TField field) const { return m_positions[static_cast<std::size_t>(field)]; }

private:
    std::array<int, FieldCount> m_positions{};
};

// A person who stays or books. Code-table references keep both the entry's ID and its name;
// the company fields are the guest's own copies, taken when the company was chosen.
struct TGuest {
    QString ID;
    QString Name;
    int Gender = 0;  // 0 male, 1 female
    QString Code;
    QString Email;
    QString Dear;
    QString Phone1;
    QString Phone2;
    QString Identifier;
    QString PassportNo;
    QString PassportCountry;
    QDate ExpirationDate;  // passport expiry; the "no date" day or invalid when there is none
    QString GuestTypeID;
    QString GuestType;
    QString CompanyID;
    QString Company;
    QString CompanyNotes;
    QString CreditCardTypeID;
    QString CreditCardType;
    QString CreditCardNo;
    int ExpireMonth = 0;
    int ExpireYear = 0;
    QString NameOnCard;
    QString Address;
    QString City;
    QString State;
    QString CountryID;
    QString Country;
    QString PostCode;
    int IsDelete = 0;
    QDateTime InsertTime;
    QString InsertorID;
    QString Insertor;
    QDateTime UpdateTime;
    QString UpdatorID;
    QString Updator;

    bool HasExpirationDate() const;
    void LoadFromRow(const QSqlRecord& row);
    // The current row of query, whose columns were resolved beforehand.
    void LoadFromQuery(const QSqlQuery& query, const TGuestColumns& columns);
};

class TGuestList : public TRecordList<TGuest> {};
