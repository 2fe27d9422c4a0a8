#pragma once

#include <QDate>
#include <QString>

#include "common/Money.h"
#include "reservations/Reservation.h"

class QWidget;
class TSettingsStore;

// The sentences that tell the desk why Check In or Check Out is not offered for a reservation,
// in the current language (caption section "ActionReason"); empty when the action is offered.
// Every place that offers these actions shows them in the action's tooltip and the status bar.
QString CheckInBlockText(TCheckInBlock block, const QString& room, const QDate& checkIn);
QString CheckOutBlockText(TCheckOutBlock block);
// The user's role does not allow the action.
QString NoRightText();
// No reservation is chosen for the action.
QString NoReservationText();

// The questions asked before a check-in or check-out that may be a mistake, the same from every
// place that offers them; true to go on. A check-out with money still due or to be refunded
// names the amount; a check-in before the arrival day (where the hotel allows it) names the day.
bool ConfirmCheckOut(const TSettingsStore& settings, TMoney balance, QWidget* parent);
bool ConfirmEarlyCheckIn(const QDate& arrival, const QDate& today, QWidget* parent);
