#pragma once

#include <QString>
#include <QStringList>

#include "common/Money.h"
#include "common/RecordList.h"

// One row of a statistical report. Its values are texts in the report's column order: money
// with two decimals and '.' as decimal point, counts as integers, dates as the report states. A
// grid data source turns them into typed values for display.
struct TReport {
    // The 1-based position of the row in its list; the service type report shows it as the rank.
    int No = 0;
    QStringList Values;
};

class TReportList : public TRecordList<TReport> {};

// The figures a hotel manager reads first, for a period and the rooms of the chosen types. Rooms
// available counts each live room once per day of the period; a room-night is sold when at
// least one live night of a reservation holds the room on that day; the revenue is the price of
// every live night in the period.
struct TKeyFigures {
    int RoomsAvailable = 0;
    int RoomNightsSold = 0;
    TMoney RoomRevenue;

    double Occupancy() const;
    TMoney ADR() const;
    TMoney RevPAR() const;
};

// Room-nights sold per 100 rooms available; 0 when none is available.
double OccupancyPercent(int roomNightsSold, int roomsAvailable);
// Average daily rate: room revenue per room-night sold, rounded to the cent; 0 when none sold.
TMoney AverageDailyRate(TMoney roomRevenue, int roomNightsSold);
// Revenue per available room: room revenue per room available, rounded to the cent; 0 when no
// room is available.
TMoney RevenuePerAvailableRoom(TMoney roomRevenue, int roomsAvailable);

// The texts a report shows as its own values (occupancy ratio row names, the daily movement);
// grids look them up as captions with these as keys.
namespace ReportText {
inline const QString Occupancy = QStringLiteral("Occupancy");
inline const QString Vacancy = QStringLiteral("Vacancy");
inline const QString CheckIn = QStringLiteral("Check In");
inline const QString CheckOut = QStringLiteral("Check Out");
}  // namespace ReportText

// The kinds of date the reservation report selects its period on.
namespace ReportDateKind {
inline constexpr int BookingTime = 0;
inline constexpr int CheckIn = 1;
inline constexpr int CheckOut = 2;
}  // namespace ReportDateKind
