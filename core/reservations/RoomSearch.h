#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

#include "common/RecordList.h"

// One night of one room in the room search grid; a free night has no reservation.
struct TSearchCell {
    QString GuestName;
    QString ReservationID;
    int ReservationStatus = 0;
    QDate CheckInDate;

    bool IsFree() const { return ReservationID.isEmpty(); }
};

// One row of the room search grid: a room and its nights of the period, one cell per night in
// date order (cell k is the night From + k).
struct TRoomSearch {
    QString ID;
    QString Name;
    QString Code;
    QString RoomNo;
    // 0 clean, 1 dirty.
    int Status = 0;
    int AdultNum = 0;
    int ChildNum = 0;
    std::vector<TSearchCell> Cells;
};

class TRoomSearchList : public TRecordList<TRoomSearch> {};

// A room and night that an old file holds two live stays for; the grid shows the first.
struct TNightClash {
    QString RoomID;
    QString Room;
    QDate Night;
    QString ShownReservationID;
    QString OtherReservationID;

    bool operator==(const TNightClash&) const = default;
};

// What the grid's context menu offers for the current cell and row.
struct TRoomSearchActionState {
    bool NewReservation = false;
    bool EditReservation = false;
    bool PrintInvoice = false;
    bool PrintReceipt = false;
    bool CheckIn = false;
    bool CheckOut = false;
    bool EditRoom = false;
    // Set clean / set dirty are offered only while the hotel keeps the housekeeping state.
    bool RoomStatusVisible = false;
    bool SetClean = false;
    bool SetDirty = false;
};

struct TRoomSearchActionInput {
    // The user's right for an action of the section, by action name.
    std::function<bool(const QString& action)> HasRight;
    // The focused row and the cell under the focused day column; none on the room column.
    const TRoomSearch* Row = nullptr;
    const TSearchCell* Cell = nullptr;
    bool Housekeeping = false;
    // Check-in only on the stay's check-in day.
    bool CheckInAtCheckInDate = false;
    QDate Today;
};

TRoomSearchActionState RoomSearchActions(const TRoomSearchActionInput& input);
