#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

// A kind of room: how many guests it holds, its bed and whether smoking is allowed. Rooms carry
// copies of these values, rewritten whenever the type is saved.
struct TRoomType {
    QString ID;
    QString Name;
    QString Code;
    int AdultNum = 0;
    int ChildNum = 0;
    int InfantNum = 0;
    QString BedTypeID;
    QString BedType;
    int CanSmoking = 0;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TRoomType)
};

class TRoomTypeList : public TRecordList<TRoomType> {
public:
    // Exact, case-sensitive scans in list order; the first match wins.
    QString NameByID(const QString& id) const;
    QString IDByName(const QString& name) const;
    const TRoomType* FindByName(const QString& name) const;
};

// Housekeeping state of a room.
enum TRoomStatus { rsClean = 0, rsDirty = 1 };

// One room. The capacity, bed and smoking fields are copies of its room type's values; a room
// has no capacity of its own.
struct TRoom {
    QString ID;
    QString Name;
    QString Code;
    QString RoomNo;
    QString RoomTypeID;
    QString RoomType;
    int AdultNum = 0;
    int ChildNum = 0;
    int InfantNum = 0;
    QString BedTypeID;
    QString BedType;
    int CanSmoking = 0;
    int Status = rsClean;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TRoom)
};

class TRoomList : public TRecordList<TRoom> {};
