#pragma once

// Told when room types were added, changed or deleted, so a view of room rates can reload the
// types and rates it shows.
class TRoomRateListener {
public:
    virtual ~TRoomRateListener() = default;
    virtual void RefreshRoomRates() = 0;
};
