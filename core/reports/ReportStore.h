#pragma once

#include <QString>

class QDate;
class TDatabase;
class TReportList;
struct TKeyFigures;

// The reports. Each fills list with one row per result (numbered from 1), replacing what it
// held; on a failed statement the list is empty and the error report has been shown. A period
// runs from the first moment of from to the last of to; a period whose to lies before its from
// gives no rows. Text filters are trimmed contains-filters ignoring case and accents; an empty
// one does not filter. Amounts are summed as stored, whatever currency.
class TReportStore {
public:
    explicit TReportStore(TDatabase& db) : m_db(db) {}
    TReportStore(const TReportStore&) = delete;
    TReportStore& operator=(const TReportStore&) = delete;

    // Two rows, "Occupancy" and "Vacancy", each with its room-night count and its share of all
    // room-nights of the live rooms whose type name contains roomTypeFilter ("0" when there is
    // no room). A room held by two live nights on one day counts once.
    bool LoadOccupancyRatioReport(TReportList& list, const QString& roomTypeFilter,
                                  const QDate& from, const QDate& to);
    // Reservations that hold a room on day (neither cancelled nor no-show), by room: room, room
    // type, guest, total, paid, balance and the movement ("Check In" on the arrival day, "Check
    // Out" on the departure day, empty for a stay-over). An invalid day leaves the list as it was.
    bool LoadDailyOccupancyReport(TReportList& list, const QDate& day);
    // Reservations other than cancelled ones whose date of dateKind (ReportDateKind) lies in the
    // period, in that date's order; onlyCheckOut keeps the checked-out ones. Values: code, check
    // in and out ("dd/MM/yyyy"), nights, room, room type, guest, room total, service total,
    // total, tax and the status code.
    bool LoadReservationReport(TReportList& list, int dateKind, bool onlyCheckOut,
                               const QDate& from, const QDate& to);
    // Per room with live nights in the period and a name containing roomFilter, by revenue:
    // name, room type, nights, revenue.
    bool LoadRoomReport(TReportList& list, const QString& roomFilter, const QDate& from,
                        const QDate& to);
    // Per service with live lines in the period whose service name contains serviceFilter, by
    // revenue: name, service type, quantity, revenue.
    bool LoadServiceReport(TReportList& list, const QString& serviceFilter, const QDate& from,
                           const QDate& to);
    // Per service type with live lines in the period, by revenue (No is the rank): the type's
    // name (empty when it is no live service type), quantity, revenue.
    bool LoadServiceTypeReport(TReportList& list, const QDate& from, const QDate& to);
    // Per guest with reservations booked in the period (every status), by total: name, guest
    // type, e-mail, phone 1 and 2, reservations, total, paid, balance.
    bool LoadGuestReport(TReportList& list, const QDate& from, const QDate& to);
    // The guest report summed per guest country, by total: country, reservations, total, paid,
    // balance.
    bool LoadCountryReport(TReportList& list, const QDate& from, const QDate& to);
    // Reservations booked in the period (every status) per booking day ("yyyy-MM-dd") or month
    // ("yyyy-MM"), in date order: the day or month, reservations, total.
    bool LoadDailySaleReport(TReportList& list, const QDate& from, const QDate& to);
    bool LoadMonthlySaleReport(TReportList& list, const QDate& from, const QDate& to);
    // The key figures of the live rooms whose type name contains roomTypeFilter over the
    // period; all zero for a reversed period.
    bool LoadKeyFigures(TKeyFigures& figures, const QString& roomTypeFilter, const QDate& from,
                        const QDate& to);

private:
    TDatabase& m_db;
};
