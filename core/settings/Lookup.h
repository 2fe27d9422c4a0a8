#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

// The ten code tables share one table, told apart by their type number.
enum TLookupType {
    ltNone = 0,
    ltOccupation = 1,
    ltCreditCardType = 2,
    ltGuestType = 3,
    ltBedType = 4,
    ltPayType = 5,
    ltSource = 6,
    ltGuarantee = 7,
    ltServiceType = 8,
    ltRoomRateType = 9,
    ltCountry = 10,
};

inline constexpr int LookupTypeCount = 10;

// The English name of a lookup type, its caption key in the "Lookup" caption section.
QString LookupTypeEnglishName(int typeId);

struct TLookup {
    QString ID;
    QString LookupName;
    QString LookupCode;
    QString Description;
    int LookupTypeID = 0;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TLookup)
};

class TLookupList : public TRecordList<TLookup> {
public:
    // Both walk the whole list and keep the last exact match; empty when none.
    QString NameByID(const QString& id) const;
    QString IDByName(const QString& name) const;
};

// The dialog title and Name-column caption of one lookup type, in the current language.
struct TLookupTypeName {
    QString Title;
    QString ColumnCaption;
};
