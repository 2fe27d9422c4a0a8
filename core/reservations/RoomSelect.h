#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <optional>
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

// A stay and the party it is for, as the free-room search takes it.
struct TStayRequest {
    QDate CheckIn;
    QDate CheckOut;
    int Adults = 1;
    int Children = 0;
    int Infants = 0;
    // The reservation being edited: its own nights do not make its room taken.
    QString ReservationID;
};

// Why one room has no offer for a stay and party.
enum class TRoomQuoteBlock { None, NoRoom, TooSmall, Taken, NoRate };

// The offer of one room for a stay and party, or why there is none.
struct TRoomQuote {
    std::optional<TRoomSelect> Offer;
    TRoomQuoteBlock Block = TRoomQuoteBlock::None;
};

// The offer a room keeps among its offers for a new stay or party: the one of the rate chosen
// before; when that rate is not known, the one whose prices agree with the nights as priced now
// on the nights both hold; else the first. None when there is no offer.
const TRoomSelect* KeptOffer(const std::vector<const TRoomSelect*>& offers,
                             const QString& roomRateID, const std::map<QDate, TMoney>& priced);
