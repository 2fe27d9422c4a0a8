#pragma once

#include <QDate>
#include <QString>

#include "reservations/Reservation.h"

// The sentences that tell the desk why Check In or Check Out is not offered for a reservation,
// in the current language (caption section "ActionReason"); empty when the action is offered.
// Every place that offers these actions shows them in the action's tooltip and the status bar.
QString CheckInBlockText(TCheckInBlock block, const QString& room, const QDate& checkIn);
QString CheckOutBlockText(TCheckOutBlock block);
// The user's role does not allow the action.
QString NoRightText();
// No reservation is chosen for the action.
QString NoReservationText();
