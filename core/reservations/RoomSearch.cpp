#include "reservations/RoomSearch.h"

#include "reservations/Reservation.h"

TRoomSearchActionState RoomSearchActions(const TRoomSearchActionInput& input) {
    auto allowed = [&input](const char* action) {
        return input.HasRight && input.HasRight(QString::fromLatin1(action));
    };
    TRoomSearchActionState state;
    state.NewReservation = allowed("ReservationAction");
    const TSearchCell* cell = input.Row ? input.Cell : nullptr;
    const bool booked = cell && !cell->IsFree();
    state.EditReservation = booked && allowed("ReservationEditAction");
    state.PrintInvoice = booked && allowed("PrintInvoiceAction");
    state.PrintReceipt = booked && allowed("PrintReceiptAction");
    const bool mayChange = booked && allowed("ReservationEditAction");
    if (mayChange) {
        // A dirty flag left from days with housekeeping on does not hold a stay back now.
        const bool roomClean = !input.Housekeeping || input.Row->Status == 0;
        state.CheckIn = CanCheckIn(cell->ReservationStatus, roomClean, cell->CheckInDate,
                                   input.Today, input.CheckInAtCheckInDate);
        state.CheckOut = CanCheckOut(cell->ReservationStatus);
    }
    state.EditRoom = input.Row && allowed("RoomEditAction");
    state.RoomStatusVisible = input.Housekeeping;
    state.SetClean = input.Row && input.Row->Status != 0;
    state.SetDirty = input.Row && input.Row->Status != 1;
    return state;
}
