#pragma once

#include "common/ListDataSource.h"
#include "rooms/RoomType.h"

// The room types grid.
class TRoomTypeDataSource : public TListDataSource<TRoomType> {
public:
    enum Column { Name, Code, AdultNum, ChildNum, InfantNum, BedType, CanSmoking };

    explicit TRoomTypeDataSource(TRoomTypeList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TRoomType& record, int column, int role) const override;
};

// The rooms grid; the status column shows the housekeeping state as a word.
class TRoomDataSource : public TListDataSource<TRoom> {
public:
    enum Column {
        Name,
        Code,
        RoomNo,
        RoomType,
        AdultNum,
        ChildNum,
        InfantNum,
        BedType,
        CanSmoking,
        Status
    };

    explicit TRoomDataSource(TRoomList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TRoom& record, int column, int role) const override;
};
