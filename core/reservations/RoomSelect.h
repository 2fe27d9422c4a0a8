#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "common/Money.h"
#include "common/RecordList.h"

// One offer of the free-room search: a room with one of its type's room rates, priced for the
// party on every night of the stay.
struct TRoomSelect {
    QString RoomID;
    QString Room;
    QString RoomTypeID;
    QString RoomType;
    QString RoomRateID;
    QString RoomRate;
    QDate CheckInDate;
    QDate CheckOutDate;
    int AdultNum = 0;
    int ChildNum = 0;
    int InfantNum = 0;
    // The price of each night, in date order, rounded to the cent.
    std::vector<TMoney> Rates;
};

class TRoomSelectList : public TRecordList<TRoomSelect> {};
