/*
 * Stores room types and rooms for TFrameManager: searches, name-clash checks, saves, soft deletes,
 * descriptions and the clean/dirty status. Writes run inside Transaction calls, and each change is
 * logged through NoteChange. A new room type gets a rack rate inserted with it. Saving an existing
 * type copies its capacity, bed and smoking values into every room of that type. A room save
 * always takes those values from the stored type. Deletes only set IsDelete; a room delete first
 * asks RoomDeleteRefusal whether a stay still holds the room.
 */
#include "data/FrameManager.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomType.h"

namespace {

// The name of the first rate that each new room type gets.
const QString RackRateName = QStringLiteral("Rack Rate");

// A query that fails to open counts as no row.
bool RowExists(TFrameManager& manager, const QString& sql, const SqlParams& params) {
    QSqlQuery query;
    return manager.OpenQuery(query, sql, params) && query.next();
}

// The search over rooms shared by the room list and the dirty room list.
bool LoadRooms(TFrameManager& manager, TRoomList& list, QString sql, const QString& filter) {
    const QString text = filter.trimmed();
    SqlParams params;
    if (!text.isEmpty()) {
        sql += QStringLiteral(" And (%1 Or %2)")
                   .arg(TextFolding::ContainsClause(QStringLiteral("Name")),
                        TextFolding::ContainsClause(QStringLiteral("RoomNo")));
        params << TextFolding::SearchParam(text) << TextFolding::SearchParam(text);
    }
    sql += QStringLiteral(" Order By Name");
    QSqlQuery query;
    if (!manager.OpenQuery(query, sql, params)) {
        list.Clear();
        return false;
    }
    std::vector<TRoom> rows;
    while (query.next()) {
        TRoom room;
        room.LoadFromRow(query.record());
        rows.push_back(std::move(room));
    }
    list.Assign(std::move(rows));
    return true;
}

}  // namespace

bool TFrameManager::SearchRoomTypes(TRoomTypeList& list, const QString& filter) {
    const QString text = filter.trimmed();
    QString sql = QStringLiteral("Select * From RoomType Where IsDelete = 0");
    SqlParams params;
    if (!text.isEmpty()) {
        sql += QStringLiteral(" And ") + TextFolding::ContainsClause(QStringLiteral("Name"));
        params << TextFolding::SearchParam(text);
    }
    sql += QStringLiteral(" Order By Name");
    return LoadList(list, sql, params);
}

// The type's own ID is excluded, so keeping its name is not a clash; names are matched through
// TextFolding::SameNameClause.
bool TFrameManager::RoomTypeNameExists(const QString& id, const QString& name) {
    return RowExists(*this,
                     QStringLiteral("Select ID From RoomType Where ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")) +
                         QStringLiteral(" And IsDelete = 0"),
                     {id, name});
}

bool TFrameManager::SaveRoomType(TRoomType& roomType, QString& rackRateID) {
    // rackRateID stays empty unless a new type is inserted and the transaction succeeds.
    rackRateID.clear();
    if (const TRecordProblem problem = CheckRoomType(roomType); !problem.IsOk()) {
        return RefuseRecord(problem);
    }
    // The new ID is set before the transaction, and it stays on the record even if the save fails.
    if (roomType.ID.isEmpty()) {
        roomType.ID = NewGuid();
    }
    roomType.IsDelete = 0;
    QString newRackRateID;
    // The type, its first rate and the copies in its rooms are one change: all or nothing.
    const bool saved = Transaction([&] {
        QSqlQuery query;
        // The lookup ignores IsDelete, so a deleted type with this ID is updated and undeleted
        // rather than inserted again.
        if (!OpenQuery(query, QStringLiteral("Select ID From RoomType Where ID = ?"),
                       {roomType.ID})) {
            return false;
        }
        const bool exists = query.next();
        NoteChange(exists ? TChangeType::Changed : TChangeType::Added, TRecordKind::RoomType,
                   roomType.ID);
        if (!exists) {
            if (!ExecSQL(QStringLiteral("Insert Into RoomType(ID, Name, Code, AdultNum, ChildNum, "
                                        "InfantNum, BedTypeID, BedType, CanSmoking, IsDelete) "
                                        "Values(?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         {roomType.ID, roomType.Name, roomType.Code, roomType.AdultNum,
                          roomType.ChildNum, roomType.InfantNum, roomType.BedTypeID,
                          roomType.BedType, roomType.CanSmoking})) {
                return false;
            }
            // Every new type starts with its rack rate, in the local currency, without prices.
            newRackRateID = NewGuid();
            NoteChange(TChangeType::Added, TRecordKind::RoomRate, newRackRateID);
            // The empty CurrencyID means the local currency. This insert ends the new-type path,
            // which skips the room update below.
            return ExecSQL(QStringLiteral("Insert Into RoomRate(ID, RoomTypeID, RoomType, Name, "
                                          "CurrencyID, RateTypeID, RateType, Status, IsDelete) "
                                          "Values(?, ?, ?, ?, '', '', '', 1, 0)"),
                           {newRackRateID, roomType.ID, roomType.Name, RackRateName});
        }
        if (!ExecSQL(QStringLiteral("Update RoomType Set Name = ?, Code = ?, AdultNum = ?, "
                                    "ChildNum = ?, InfantNum = ?, BedTypeID = ?, BedType = ?, "
                                    "CanSmoking = ?, IsDelete = 0 Where ID = ?"),
                     {roomType.Name, roomType.Code, roomType.AdultNum, roomType.ChildNum,
                      roomType.InfantNum, roomType.BedTypeID, roomType.BedType, roomType.CanSmoking,
                      roomType.ID})) {
            return false;
        }
        // Deleted rooms follow too, so undeleting one never revives stale capacities.
        return ExecSQL(QStringLiteral("Update Room Set RoomType = ?, AdultNum = ?, ChildNum = ?, "
                                      "InfantNum = ?, BedTypeID = ?, BedType = ?, CanSmoking = ? "
                                      "Where RoomTypeID = ?"),
                       {roomType.Name, roomType.AdultNum, roomType.ChildNum, roomType.InfantNum,
                        roomType.BedTypeID, roomType.BedType, roomType.CanSmoking, roomType.ID});
    });
    // The new rate's ID is handed out only after the whole transaction succeeded.
    if (saved) {
        rackRateID = newRackRateID;
    }
    return saved;
}

// Only sets the flag; rooms and rates of the type are not touched here.
bool TFrameManager::DeleteRoomType(const QString& id) {
    return Transaction([&] {
        NoteChange(TChangeType::Removed, TRecordKind::RoomType, id);
        return ExecSQL(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = ?"), {id});
    });
}

QString TFrameManager::GetRoomTypeDescription(const QString& id) {
    return ReadDescription(QStringLiteral("RoomTypeDescription"), QStringLiteral("RoomTypeID"), id);
}

bool TFrameManager::SaveRoomTypeDescription(const QString& id, const QString& text) {
    return WriteDescription(TRecordKind::RoomType, QStringLiteral("RoomTypeDescription"),
                            QStringLiteral("RoomTypeID"), id, text);
}

bool TFrameManager::SearchRooms(TRoomList& list, const QString& filter) {
    return LoadRooms(*this, list, QStringLiteral("Select * From Room Where IsDelete = 0"), filter);
}

// Status 1 is a dirty room.
bool TFrameManager::SearchDirtyRooms(TRoomList& list, const QString& filter) {
    return LoadRooms(*this, list,
                     QStringLiteral("Select * From Room Where IsDelete = 0 And Status = 1"),
                     filter);
}

// Deleted rooms do not clash, and the room's own ID is excluded.
bool TFrameManager::RoomNameExists(const QString& id, const QString& name) {
    return RowExists(*this,
                     QStringLiteral("Select ID From Room Where IsDelete = 0 And ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")),
                     {id, name});
}

bool TFrameManager::SaveRoom(TRoom& room) {
    if (const TRecordProblem problem = CheckRoom(room); !problem.IsOk()) {
        return RefuseRecord(problem);
    }
    if (room.ID.isEmpty()) {
        room.ID = NewGuid();
    }
    // The capacity, bed and smoking values come from the stored type, never from the record.
    QSqlQuery query;
    // A missing or deleted type fails the save without a message through RefuseRecord.
    if (!OpenQuery(query, QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = ?"),
                   {room.RoomTypeID}) ||
        !query.next()) {
        return false;
    }
    TRoomType type;
    type.LoadFromRow(query.record());
    // Frees the read query before the write starts.
    query.finish();

    // Status is left alone: a new room starts clean through the column default.
    static const QString upsert = SqlDialect::Upsert(
        QStringLiteral("Room"),
        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Code"),
         QStringLiteral("RoomNo"), QStringLiteral("RoomTypeID"), QStringLiteral("RoomType"),
         QStringLiteral("AdultNum"), QStringLiteral("ChildNum"), QStringLiteral("InfantNum"),
         QStringLiteral("BedTypeID"), QStringLiteral("BedType"), QStringLiteral("CanSmoking"),
         QStringLiteral("IsDelete")},
        {QStringLiteral("ID")},
        {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("RoomNo"),
         QStringLiteral("RoomTypeID"), QStringLiteral("RoomType"), QStringLiteral("AdultNum"),
         QStringLiteral("ChildNum"), QStringLiteral("InfantNum"), QStringLiteral("BedTypeID"),
         QStringLiteral("BedType"), QStringLiteral("CanSmoking"), QStringLiteral("IsDelete")});
    const bool written = Transaction([&] {
        NoteChange(StoredChange(QStringLiteral("Room"), room.ID), TRecordKind::Room, room.ID);
        // IsDelete is written as 0, so saving a deleted room brings it back.
        return ExecSQL(upsert, {room.ID, room.Name, room.Code, room.RoomNo, type.ID, type.Name,
                                type.AdultNum, type.ChildNum, type.InfantNum, type.BedTypeID,
                                type.BedType, type.CanSmoking, 0});
    });
    if (!written) {
        return false;
    }
    // The record takes the type's values only after the write, so it matches what was stored.
    room.RoomType = type.Name;
    room.AdultNum = type.AdultNum;
    room.ChildNum = type.ChildNum;
    room.InfantNum = type.InfantNum;
    room.BedTypeID = type.BedTypeID;
    room.BedType = type.BedType;
    room.CanSmoking = type.CanSmoking;
    room.IsDelete = 0;
    return true;
}

bool TFrameManager::DeleteRoom(const QString& id) {
    QString refusal;
    // The refusal check runs inside the same transaction as the delete. A refusal makes the lambda
    // return false, and the caller then gets TellRefusal's result instead of the transaction's.
    const bool deleted = Transaction([&] {
        refusal = RoomDeleteRefusal(id);
        if (!refusal.isEmpty()) {
            return false;
        }
        NoteChange(TChangeType::Removed, TRecordKind::Room, id);
        return ExecSQL(QStringLiteral("Update Room Set IsDelete = 1 Where ID = ?"), {id});
    });
    return refusal.isEmpty() ? deleted : TellRefusal(refusal);
}

QString TFrameManager::GetRoomDescription(const QString& id) {
    return ReadDescription(QStringLiteral("RoomDescription"), QStringLiteral("RoomID"), id);
}

bool TFrameManager::SaveRoomDescription(const QString& id, const QString& text) {
    return WriteDescription(TRecordKind::Room, QStringLiteral("RoomDescription"),
                            QStringLiteral("RoomID"), id, text);
}

// Runs without a transaction, and the change is noted only after the update succeeds.
bool TFrameManager::SetRoomStatus(const QString& id, int status) {
    if (!ExecSQL(QStringLiteral("Update Room Set Status = ? Where ID = ?"), {status, id})) {
        return false;
    }
    NoteChange(TChangeType::Changed, TRecordKind::Room, id);
    return true;
}
