#pragma once

#include "common/RecordCheck.h"
#include "reservations/Reservation.h"

// The most of one service a line takes.
inline constexpr int MaxServiceQuantity = 1'000'000'000;

// Whether the reservation, with its nights, services and payments, is one a hotel can keep: a
// known status; a stay whose check-out follows its check-in; a room; exactly one night per date
// of the stay, each in the reservation's room; prices, quantities, discount and payments from 0
// up to their limits; a finite tax ratio and exchange rates; and the bill rule of CheckBill.
// Whether the room, guest, currency and company exist is the store's to check.
TRecordProblem CheckReservation(const TReservation& reservation,
                                const TRoomOccupationList& occupations,
                                const TReservationServiceList& services,
                                const TReservationPaymentList& payments);

// The bill problem a record problem is; None for every other problem.
TBillProblem BillProblemOf(const TRecordProblem& problem);
