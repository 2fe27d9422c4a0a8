#pragma once

#include <QString>

class TDatabase;
class TSettingsStore;
class TRoomList;
class TRoomTypeList;
struct TRoom;
struct TRoomType;

// Room types and rooms, with their housekeeping status.
class TRoomStore {
public:
    TRoomStore(TDatabase& db, const TSettingsStore& settings) : m_db(db), m_settings(settings) {}
    TRoomStore(const TRoomStore&) = delete;
    TRoomStore& operator=(const TRoomStore&) = delete;

    bool SearchRoomTypes(TRoomTypeList& list, const QString& filter);
    bool RoomTypeNameExists(const QString& id, const QString& name);
    // Inserts or updates the type; a new type also gets its "Rack Rate" room rate, whose ID
    // comes back in rackRateID (empty on update). The copies of the type in its rooms, deleted
    // ones included, are rewritten in the same transaction.
    bool SaveRoomType(TRoomType& roomType, QString& rackRateID);
    bool DeleteRoomType(const QString& id);
    QString GetRoomTypeDescription(const QString& id);
    bool SaveRoomTypeDescription(const QString& id, const QString& text);
    bool SearchRooms(TRoomList& list, const QString& filter);
    bool SearchDirtyRooms(TRoomList& list, const QString& filter);
    bool RoomNameExists(const QString& id, const QString& name);
    // Copies capacity, bed and smoking from the stored type; false without saving when that
    // type is missing or deleted. Never changes the housekeeping status.
    bool SaveRoom(TRoom& room);
    // Refused, writing nothing, while a booking holds the room (RoomDeleteRefusal).
    bool DeleteRoom(const QString& id);
    // Why the room cannot be deleted now, naming the booking that holds it: a live reservation
    // of the room that is not over (neither checked out, cancelled nor a no-show). Empty when it
    // can be deleted.
    QString RoomDeleteRefusal(const QString& id);
    QString GetRoomDescription(const QString& id);
    bool SaveRoomDescription(const QString& id, const QString& text);
    bool SetRoomStatus(const QString& id, int status);
    // Fills room only when exactly one room has that ID.
    bool LoadRoomByID(TRoom& room, const QString& id);

private:
    TDatabase& m_db;
    const TSettingsStore& m_settings;
};
