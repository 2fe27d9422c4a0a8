/*
 * Picks the day a service line proposes and keeps days and times within its stay; while the guest
 * is checked in, DefaultServiceDate clamps today through ServiceDateWithinStay.
 */
#include "reservations/ServiceStay.h"

#include <algorithm>

QDate DefaultServiceDate(const TServiceStay& stay, const QDate& today) {
    if (!stay.HasDates()) {
        return today;
    }
    if (stay.Status == ReservationStatus::CheckIn) {
        return ServiceDateWithinStay(stay, today);
    }
    return stay.CheckIn;
}

QDate ServiceDateWithinStay(const TServiceStay& stay, const QDate& date) {
    if (!stay.HasDates() || !date.isValid()) {
        return date;
    }
    return std::clamp(date, stay.CheckIn, stay.CheckOut);
}

QDateTime ServiceTimeOn(const QDateTime& time, const QDate& date) {
    // An invalid time becomes midnight on the new day.
    return QDateTime(date, time.isValid() ? time.time() : QTime(0, 0));
}
