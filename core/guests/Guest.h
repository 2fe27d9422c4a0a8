#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

struct TGuest;
// Where each guest column sits in one result, so that a search returning most of the guest file
// reads by position.
using TGuestColumns = TRecordPositions<TGuest>;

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
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;
    QDateTime InsertTime;
    QString InsertorID;
    QString Insertor;
    QDateTime UpdateTime;
    QString UpdatorID;
    QString Updator;

    // The audit columns are read, never written: the save sets them itself.
    COLUMN_RECORD(TGuest)
    bool HasExpirationDate() const;
    // The current row of query, whose columns were resolved beforehand.
    void LoadFromQuery(const QSqlQuery& query, const TGuestColumns& columns);
};

class TGuestList : public TRecordList<TGuest> {};
