/*
 * Orders room names as a desk reads them, filters the room search grid, turns a grid selection
 * into a stay to book, and decides what the grid's context menu offers. CompareRoomNames walks
 * both names in alternating runs of digits and other characters, and SortRoomsByName uses it for a
 * stable sort. FilterRoomSearch asks RoomSearchShows about each room and replaces the list only
 * when some room drops out. SelectedStay checks the selected cells against the list's nights and
 * reports a TStayBlock. RoomSearchActions takes a value of that same kind as input.Selection when
 * it decides whether a new reservation is offered.
 */
#include "reservations/RoomSearch.h"

#include <algorithm>

namespace {

// Only ASCII digits start a number run, so any other digit character is compared as text.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The run of digits or of other characters that starts at from.
QStringView Run(const QString& text, qsizetype from) {
    // The first character sets the run's kind, so the run is never empty. Callers pass from <
    // text.size(), which the front() calls in CompareRoomNames rely on.
    const bool digits = IsDigit(text[from]);
    qsizetype end = from;
    while (end < text.size() && IsDigit(text[end]) == digits) {
        ++end;
    }
    return QStringView(text).mid(from, end - from);
}

}  // namespace

// The collator's numeric mode is not offered by every Qt build, so the rule is kept here.
int CompareRoomNames(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView left = Run(a, i);
        const QStringView right = Run(b, j);
        int order = 0;
        // Example: "A10" against "A2" gives runs "A" and "A", which are equal, then "10" and "2",
        // where the longer run wins, so "A2" comes first.
        if (IsDigit(left.front()) && IsDigit(right.front())) {
            QStringView x = left;
            QStringView y = right;
            // Leading zeros go, but one digit always stays, so "000" becomes "0" and not an empty
            // view; "007" and "7" then tie here.
            while (x.size() > 1 && x.front() == u'0') {
                x = x.mid(1);
            }
            while (y.size() > 1 && y.front() == u'0') {
                y = y.mid(1);
            }
            // Once zeros are stripped, a longer run is the larger number, and equal lengths
            // compare digit by digit; nothing is converted, so runs of any length never overflow.
            order = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : x.compare(y);
        } else {
            // Only the sign of the result counts; it need not be -1 or 1.
            order = left.compare(right, Qt::CaseInsensitive);
        }
        if (order != 0) {
            return order;
        }
        // Each index moves by its own run's length, and these differ when digit runs differ only
        // in leading zeros, such as "07" and "7".
        i += left.size();
        j += right.size();
    }
    // Every run so far matched and one name ran out first, so the shorter name comes first: "A1"
    // before "A1b".
    if (i < a.size() || j < b.size()) {
        return i < a.size() ? 1 : -1;
    }
    // Names that differ in case or leading zeros only keep one order.
    return a.compare(b);
}

// Rooms whose names compare equal keep their input order.
void SortRoomsByName(std::vector<TRoomSearch>& rooms) {
    std::stable_sort(rooms.begin(), rooms.end(), [](const TRoomSearch& a, const TRoomSearch& b) {
        return CompareRoomNames(a.Name, b.Name) < 0;
    });
}

// Checks the room type, then capacity, then, only with FreeOnly, that every night in the window is
// free.
bool RoomSearchShows(const TRoomSearch& room, const TRoomSearchFilter& filter,
                     const QDate& periodStart) {
    if (!filter.RoomTypeID.isEmpty() && room.RoomTypeID != filter.RoomTypeID) {
        return false;
    }
    // An Adults value of 0 or below means any capacity.
    if (filter.Adults > 0 && room.AdultNum < filter.Adults) {
        return false;
    }
    if (!filter.FreeOnly) {
        return true;
    }
    qint64 first = 0;
    // The window starts as every cell; with no cells, last is -1, the loop does not run and the
    // room shows.
    auto last = static_cast<qint64>(room.Cells.size()) - 1;
    // Example: periodStart is 1 May, FreeFrom 3 May and FreeTo 5 May, so first = 2 and last =
    // min(size - 1, 4). Without FreeTo only the FreeFrom night is checked. Nights outside the
    // grid's period are clamped away, so a window wholly outside it checks nothing.
    if (filter.FreeFrom.isValid() && periodStart.isValid()) {
        first = std::max<qint64>(first, periodStart.daysTo(filter.FreeFrom));
        last = std::min(
            last, periodStart.daysTo(filter.FreeTo.isValid() ? filter.FreeTo : filter.FreeFrom));
    }
    for (qint64 day = first; day <= last; ++day) {
        if (!room.Cells[static_cast<std::size_t>(day)].IsFree()) {
            return false;
        }
    }
    return true;
}

void FilterRoomSearch(TRoomSearchList& list, const TRoomSearchFilter& filter,
                      const QDate& periodStart) {
    // An empty filter leaves the list as it is.
    if (filter.IsEmpty()) {
        return;
    }
    std::vector<TRoomSearch> shown;
    for (const auto& room : list) {
        if (RoomSearchShows(*room, filter, periodStart)) {
            shown.push_back(*room);
        }
    }
    // The shown rooms are a subset of the list in the same order, so an equal count means none
    // dropped out and the list is left untouched.
    if (static_cast<int>(shown.size()) != list.Count()) {
        list.Assign(std::move(shown));
    }
}

TSelectedStay SelectedStay(const TRoomSearchList& list, const std::vector<TGridCell>& cells) {
    TSelectedStay stay;
    // Day < 0 marks the room column; an empty selection, or one that touches that column, returns
    // the default stay, NoNight with Row -1.
    const auto roomColumn = [](const TGridCell& cell) { return cell.Day < 0; };
    if (cells.empty() || std::any_of(cells.begin(), cells.end(), roomColumn)) {
        return stay;  // the room column is no night
    }
    // A taken night is told first: it is what the desk must see before anything else.
    for (const TGridCell& cell : cells) {
        const TSearchCell* found = nullptr;
        // A row or day outside the list leaves found null, and that counts as a taken night. Day
        // is not negative here, because the room column returned earlier.
        if (cell.Row >= 0 && cell.Row < list.Count()) {
            const auto& nights = list.Items(cell.Row).Cells;
            if (static_cast<std::size_t>(cell.Day) < nights.size()) {
                found = &nights[static_cast<std::size_t>(cell.Day)];
            }
        }
        if (!found || !found->IsFree()) {
            stay.Block = TStayBlock::TakenNight;
            return stay;
        }
    }
    // Every night is free; the cells must now all lie in the first cell's row, and first and last
    // track the span of their days.
    const int row = cells.front().Row;
    int first = cells.front().Day;
    int last = first;
    for (const TGridCell& cell : cells) {
        if (cell.Row != row) {
            stay.Block = TStayBlock::SeveralRooms;
            return stay;
        }
        first = std::min(first, cell.Day);
        last = std::max(last, cell.Day);
    }
    // One slot for each night from first to last. Example: days 3, 4 and 6 give four slots, slot 5
    // stays false, and the result is Gap. A duplicate cell only sets its slot twice.
    std::vector<bool> chosen(static_cast<std::size_t>(last - first + 1), false);
    for (const TGridCell& cell : cells) {
        chosen[static_cast<std::size_t>(cell.Day - first)] = true;
    }
    if (std::find(chosen.begin(), chosen.end(), false) != chosen.end()) {
        stay.Block = TStayBlock::Gap;
        return stay;
    }
    // FirstDay and LastDay are both included, as cell indices of the row.
    stay = {TStayBlock::None, row, first, last};
    return stay;
}

TRoomSearchActionState RoomSearchActions(const TRoomSearchActionInput& input) {
    // An empty HasRight function counts as no right for every action.
    auto allowed = [&input](const char* action) {
        return input.HasRight && input.HasRight(QString::fromLatin1(action));
    };
    TRoomSearchActionState state;
    // The right is checked before the selection, so a user without it is told NoRight even for a
    // bad selection.
    if (!allowed("ReservationAction")) {
        state.NewReservationWhy = TGridReason::NoRight;
    } else if (input.Selection != TStayBlock::None) {
        state.NewReservationWhy = TGridReason::Selection;
        state.StayBlock = input.Selection;
    } else {
        state.NewReservation = true;
    }
    // Cell is ignored unless a row is focused.
    const TSearchCell* cell = input.Row ? input.Cell : nullptr;
    const bool booked = cell && !cell->IsFree();
    state.EditReservation = booked && allowed("ReservationEditAction");
    state.PrintInvoice = booked && allowed("PrintInvoiceAction");
    state.PrintReceipt = booked && allowed("PrintReceiptAction");
    // Check-in and check-out give their reasons in this order: no booked cell, then no
    // ReservationEditAction right, then the reservation's own state.
    if (!booked) {
        state.CheckInWhy = TGridReason::NoReservation;
        state.CheckOutWhy = TGridReason::NoReservation;
    } else if (!allowed("ReservationEditAction")) {
        state.CheckInWhy = TGridReason::NoRight;
        state.CheckOutWhy = TGridReason::NoRight;
    } else {
        // A dirty flag left from days with housekeeping on does not hold a stay back now.
        const bool roomClean = !input.Housekeeping || input.Row->Status == 0;
        // CheckInBlock gets the reservation status, whether the room counts as clean, the check-in
        // date, today and the check-in-day setting; only a None result offers check-in.
        state.CheckInBlock = CheckInBlock(cell->ReservationStatus, roomClean, cell->CheckInDate,
                                          input.Today, input.CheckInAtCheckInDate);
        state.CheckIn = state.CheckInBlock == TCheckInBlock::None;
        state.CheckInWhy = state.CheckIn ? TGridReason::None : TGridReason::Reservation;
        state.CheckOutBlock = CheckOutBlock(cell->ReservationStatus);
        state.CheckOut = state.CheckOutBlock == TCheckOutBlock::None;
        state.CheckOutWhy = state.CheckOut ? TGridReason::None : TGridReason::Reservation;
    }
    state.EditRoom = input.Row && allowed("RoomEditAction");
    state.RoomStatusVisible = input.Housekeeping;
    // Status 0 is clean and 1 is dirty, so each action is offered only when it would change the
    // status. Both are computed whether or not housekeeping is on, which drives only
    // RoomStatusVisible.
    state.SetClean = input.Row && input.Row->Status != 0;
    state.SetDirty = input.Row && input.Row->Status != 1;
    return state;
}
