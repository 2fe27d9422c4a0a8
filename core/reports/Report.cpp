/*
 * Derives occupancy, ADR and RevPAR from a TKeyFigures' counts and revenue, with each division
 * guarded against an empty divisor.
 */
#include "reports/Report.h"

double TKeyFigures::Occupancy() const {
    return OccupancyPercent(RoomNightsSold, RoomsAvailable);
}

TMoney TKeyFigures::ADR() const {
    return AverageDailyRate(RoomRevenue, RoomNightsSold);
}

TMoney TKeyFigures::RevPAR() const {
    return RevenuePerAvailableRoom(RoomRevenue, RoomsAvailable);
}

double OccupancyPercent(int roomNightsSold, int roomsAvailable) {
    // For example, 45 room-nights sold out of 60 available gives 75.0.
    if (roomsAvailable <= 0) {
        return 0.0;
    }
    return static_cast<double>(roomNightsSold) * 100.0 / static_cast<double>(roomsAvailable);
}

namespace {

TMoney Per(TMoney amount, int count) {
    // A zero or negative count returns a default TMoney instead of dividing; otherwise 1000.00
    // over 3 gives 333.33... before FromDouble.
    if (count <= 0) {
        return {};
    }
    return TMoney::FromDouble(amount.ToDouble() / static_cast<double>(count));
}

}  // namespace

TMoney AverageDailyRate(TMoney roomRevenue, int roomNightsSold) {
    return Per(roomRevenue, roomNightsSold);
}

TMoney RevenuePerAvailableRoom(TMoney roomRevenue, int roomsAvailable) {
    return Per(roomRevenue, roomsAvailable);
}
