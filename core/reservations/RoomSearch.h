#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

#include "common/Money.h"
#include "common/RecordList.h"
#include "reservations/Reservation.h"

// One night of one room in the room search grid; a free night has no reservation.
struct TSearchCell {
    QString GuestName;
    QString ReservationID;
    int ReservationStatus = 0;
    QDate CheckInDate;
    // Of the reservation, read with the night for the stay's tooltip.
    QDate CheckOutDate;
    TMoney Balance;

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
    QString RoomTypeID;
    int AdultNum = 0;
    int ChildNum = 0;
    std::vector<TSearchCell> Cells;
};

class TRoomSearchList : public TRecordList<TRoomSearch> {};

// Compares room names as a desk reads them, run by run: digits by their value, other text without
// regard to case; negative, 0 or positive.
int CompareRoomNames(const QString& a, const QString& b);
// Orders rooms as a desk reads their names: numbers by value ("101" before "1001", "A2" before
// "A10"), letters without regard to case.
void SortRoomsByName(std::vector<TRoomSearch>& rooms);

// Which rooms of a built grid the desk wants to see.
struct TRoomSearchFilter {
    // Empty: every room type.
    QString RoomTypeID;
    // Rooms that hold at least this many adults; 0 for any.
    int Adults = 0;
    // Only rooms with every night free from FreeFrom to FreeTo (both nights included); an
    // invalid FreeFrom means the whole period.
    bool FreeOnly = false;
    QDate FreeFrom;
    QDate FreeTo;

    bool IsEmpty() const { return RoomTypeID.isEmpty() && Adults <= 0 && !FreeOnly; }
};

// Whether the room passes the filter; cell k of the room is the night periodStart + k.
bool RoomSearchShows(const TRoomSearch& room, const TRoomSearchFilter& filter,
                     const QDate& periodStart);
// Keeps the rooms of the list that pass the filter, in their order.
void FilterRoomSearch(TRoomSearchList& list, const TRoomSearchFilter& filter,
                      const QDate& periodStart);

// A cell of the grid's selection: the row and the night (cell index); Day -1 is the room column.
struct TGridCell {
    int Row = 0;
    int Day = 0;
};

// Why the selection does not make a stay to book.
enum class TStayBlock {
    None,
    // Nothing or only the room column is selected.
    NoNight,
    TakenNight,
    SeveralRooms,
    Gap,
};

// The stay a selection of the grid books: free nights of one room without a gap.
struct TSelectedStay {
    TStayBlock Block = TStayBlock::NoNight;
    int Row = -1;
    int FirstDay = 0;
    int LastDay = 0;
};
TSelectedStay SelectedStay(const TRoomSearchList& list, const std::vector<TGridCell>& cells);

// A room and night that an old file holds two live stays for; the grid shows the first.
struct TNightClash {
    QString RoomID;
    QString Room;
    QDate Night;
    QString ShownReservationID;
    QString OtherReservationID;

    bool operator==(const TNightClash&) const = default;
};

// Why an action of the grid is not offered.
enum class TGridReason {
    None,
    NoRight,
    // The focused cell holds no stay.
    NoReservation,
    // The selection makes no stay to book: see StayBlock.
    Selection,
    // The reservation's state: see CheckInBlock or CheckOutBlock.
    Reservation,
};

// What the grid's context menu offers for the current cell and row, and why not.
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

    TGridReason NewReservationWhy = TGridReason::None;
    TStayBlock StayBlock = TStayBlock::None;
    TGridReason CheckInWhy = TGridReason::None;
    TCheckInBlock CheckInBlock = TCheckInBlock::None;
    TGridReason CheckOutWhy = TGridReason::None;
    TCheckOutBlock CheckOutBlock = TCheckOutBlock::None;
};

struct TRoomSearchActionInput {
    // The user's right for an action of the section, by action name.
    std::function<bool(const QString& action)> HasRight;
    // The focused row and the cell under the focused day column; none on the room column.
    const TRoomSearch* Row = nullptr;
    const TSearchCell* Cell = nullptr;
    // What the selected cells make of a booking.
    TStayBlock Selection = TStayBlock::None;
    bool Housekeeping = false;
    // Check-in only on the stay's check-in day.
    bool CheckInAtCheckInDate = false;
    QDate Today;
};

TRoomSearchActionState RoomSearchActions(const TRoomSearchActionInput& input);
