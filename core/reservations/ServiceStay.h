#pragma once

#include <QDate>
#include <QDateTime>

#include "reservations/Reservation.h"

// The stay a service line is charged to: its day lies within it. A stay without valid dates
// sets no bounds.
struct TServiceStay {
    QDate CheckIn;
    QDate CheckOut;
    int Status = ReservationStatus::Unsaved;

    bool HasDates() const { return CheckIn.isValid() && CheckOut.isValid() && CheckIn <= CheckOut; }
};

// The day a new service line proposes: today while the guest is in the house, otherwise the
// arrival day; today when the stay has no dates.
QDate DefaultServiceDate(const TServiceStay& stay, const QDate& today);
// The day moved into the stay, arrival to departure day (the last morning's breakfast is
// charged on the departure day).
QDate ServiceDateWithinStay(const TServiceStay& stay, const QDate& date);
// The service time on another day, keeping its time of day.
QDateTime ServiceTimeOn(const QDateTime& time, const QDate& date);
