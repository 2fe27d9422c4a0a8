#include "rooms/RoomStore.h"
#include "common/Values.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "reservations/Reservation.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomType.h"
#include "settings/SettingsStore.h"

namespace {

const QString RackRateName = QStringLiteral("Rack Rate");

bool RowExists(TDatabase& manager, const QString& sql, const SqlParams& params) {
    QSqlQuery query;
    return manager.OpenQuery(query, sql, params) && query.next();
}

// The search over rooms shared by the room list and the dirty room list.
bool LoadRooms(TDatabase& manager, TRoomList& list, QString sql, const QString& filter) {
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

bool TRoomStore::SearchRoomTypes(TRoomTypeList& list, const QString& filter) {
    const QString text = filter.trimmed();
    QString sql = QStringLiteral("Select * From RoomType Where IsDelete = 0");
    SqlParams params;
    if (!text.isEmpty()) {
        sql += QStringLiteral(" And ") + TextFolding::ContainsClause(QStringLiteral("Name"));
        params << TextFolding::SearchParam(text);
    }
    sql += QStringLiteral(" Order By Name");
    return m_db.LoadList(list, sql, params);
}

bool TRoomStore::RoomTypeNameExists(const QString& id, const QString& name) {
    return RowExists(m_db,
                     QStringLiteral("Select ID From RoomType Where ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")) +
                         QStringLiteral(" And IsDelete = 0"),
                     {id, name});
}

bool TRoomStore::SaveRoomType(TRoomType& roomType, QString& rackRateID) {
    rackRateID.clear();
    if (const TRecordProblem problem = CheckRoomType(roomType); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    if (roomType.ID.isEmpty()) {
        roomType.ID = NewGuid();
    }
    roomType.IsDelete = 0;
    QString newRackRateID;
    // The type, its first rate and the copies in its rooms are one change: all or nothing.
    const bool saved = m_db.Transaction([&] {
        QSqlQuery query;
        if (!m_db.OpenQuery(query, QStringLiteral("Select ID From RoomType Where ID = ?"),
                            {roomType.ID})) {
            return false;
        }
        const bool exists = query.next();
        m_db.NoteChange(exists ? TChangeType::Changed : TChangeType::Added, TRecordKind::RoomType,
                        roomType.ID);
        if (!exists) {
            if (!m_db.ExecSQL(
                    QStringLiteral("Insert Into RoomType(ID, Name, Code, AdultNum, ChildNum, "
                                   "InfantNum, BedTypeID, BedType, CanSmoking, IsDelete) "
                                   "Values(?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                    {roomType.ID, roomType.Name, roomType.Code, roomType.AdultNum,
                     roomType.ChildNum, roomType.InfantNum, roomType.BedTypeID, roomType.BedType,
                     roomType.CanSmoking})) {
                return false;
            }
            // Every new type starts with its rack rate, in the local currency, without prices.
            newRackRateID = NewGuid();
            m_db.NoteChange(TChangeType::Added, TRecordKind::RoomRate, newRackRateID);
            return m_db.ExecSQL(
                QStringLiteral("Insert Into RoomRate(ID, RoomTypeID, RoomType, Name, "
                               "CurrencyID, RateTypeID, RateType, Status, IsDelete) "
                               "Values(?, ?, ?, ?, '', '', '', 1, 0)"),
                {newRackRateID, roomType.ID, roomType.Name, RackRateName});
        }
        if (!m_db.ExecSQL(QStringLiteral("Update RoomType Set Name = ?, Code = ?, AdultNum = ?, "
                                         "ChildNum = ?, InfantNum = ?, BedTypeID = ?, BedType = ?, "
                                         "CanSmoking = ?, IsDelete = 0 Where ID = ?"),
                          {roomType.Name, roomType.Code, roomType.AdultNum, roomType.ChildNum,
                           roomType.InfantNum, roomType.BedTypeID, roomType.BedType,
                           roomType.CanSmoking, roomType.ID})) {
            return false;
        }
        // Deleted rooms follow too, so undeleting one never revives stale capacities.
        return m_db.ExecSQL(
            QStringLiteral("Update Room Set RoomType = ?, AdultNum = ?, ChildNum = ?, "
                           "InfantNum = ?, BedTypeID = ?, BedType = ?, CanSmoking = ? "
                           "Where RoomTypeID = ?"),
            {roomType.Name, roomType.AdultNum, roomType.ChildNum, roomType.InfantNum,
             roomType.BedTypeID, roomType.BedType, roomType.CanSmoking, roomType.ID});
    });
    if (saved) {
        rackRateID = newRackRateID;
    }
    return saved;
}

bool TRoomStore::DeleteRoomType(const QString& id) {
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::RoomType, id);
        return m_db.ExecSQL(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = ?"), {id});
    });
}

QString TRoomStore::GetRoomTypeDescription(const QString& id) {
    return m_db.ReadDescription(QStringLiteral("RoomTypeDescription"), QStringLiteral("RoomTypeID"),
                                id);
}

bool TRoomStore::SaveRoomTypeDescription(const QString& id, const QString& text) {
    return m_db.WriteDescription(TRecordKind::RoomType, QStringLiteral("RoomTypeDescription"),
                                 QStringLiteral("RoomTypeID"), id, text);
}

bool TRoomStore::SearchRooms(TRoomList& list, const QString& filter) {
    return LoadRooms(m_db, list, QStringLiteral("Select * From Room Where IsDelete = 0"), filter);
}

bool TRoomStore::SearchDirtyRooms(TRoomList& list, const QString& filter) {
    return LoadRooms(
        m_db, list, QStringLiteral("Select * From Room Where IsDelete = 0 And Status = 1"), filter);
}

bool TRoomStore::RoomNameExists(const QString& id, const QString& name) {
    return RowExists(m_db,
                     QStringLiteral("Select ID From Room Where IsDelete = 0 And ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")),
                     {id, name});
}

bool TRoomStore::SaveRoom(TRoom& room) {
    if (const TRecordProblem problem = CheckRoom(room); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    if (room.ID.isEmpty()) {
        room.ID = NewGuid();
    }
    // The capacity, bed and smoking values come from the stored type, never from the record.
    QSqlQuery query;
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = ?"),
                        {room.RoomTypeID}) ||
        !query.next()) {
        return false;
    }
    TRoomType type;
    type.LoadFromRow(query.record());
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
    const bool written = m_db.Transaction([&] {
        m_db.NoteChange(m_db.StoredChange(QStringLiteral("Room"), room.ID), TRecordKind::Room,
                        room.ID);
        return m_db.ExecSQL(upsert, {room.ID, room.Name, room.Code, room.RoomNo, type.ID, type.Name,
                                     type.AdultNum, type.ChildNum, type.InfantNum, type.BedTypeID,
                                     type.BedType, type.CanSmoking, 0});
    });
    if (!written) {
        return false;
    }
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

bool TRoomStore::DeleteRoom(const QString& id) {
    QString refusal;
    const bool deleted = m_db.Transaction([&] {
        refusal = RoomDeleteRefusal(id);
        if (!refusal.isEmpty()) {
            return false;
        }
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Room, id);
        return m_db.ExecSQL(QStringLiteral("Update Room Set IsDelete = 1 Where ID = ?"), {id});
    });
    return refusal.isEmpty() ? deleted : m_db.Refuse(refusal);
}

QString TRoomStore::GetRoomDescription(const QString& id) {
    return m_db.ReadDescription(QStringLiteral("RoomDescription"), QStringLiteral("RoomID"), id);
}

bool TRoomStore::SaveRoomDescription(const QString& id, const QString& text) {
    return m_db.WriteDescription(TRecordKind::Room, QStringLiteral("RoomDescription"),
                                 QStringLiteral("RoomID"), id, text);
}

bool TRoomStore::SetRoomStatus(const QString& id, int status) {
    if (!m_db.ExecSQL(QStringLiteral("Update Room Set Status = ? Where ID = ?"), {status, id})) {
        return false;
    }
    m_db.NoteChange(TChangeType::Changed, TRecordKind::Room, id);
    return true;
}

bool TRoomStore::LoadRoomByID(TRoom& room, const QString& id) {
    QSqlQuery query;
    if (!m_db.OpenQuery(query, QStringLiteral("Select * From Room Where ID = ?"), {id})) {
        return false;
    }
    if (!query.next()) {
        return true;
    }
    const QSqlRecord row = query.record();
    if (query.next()) {
        return true;
    }
    room.LoadFromRow(row);
    return true;
}

QString TRoomStore::RoomDeleteRefusal(const QString& id) {
    // A guest in the house, or one still to come, keeps the room; a stay that is over, cancelled
    // or a no-show lets it go, and its bill keeps the room's name.
    QSqlQuery query;
    if (!m_db.OpenQuery(
            query,
            QStringLiteral("Select Code, GuestName From Reservation Where RoomID = ? And "
                           "IsDelete = 0 And Status In (?, ?, ?, ?) "
                           "Order By CheckInDate, Code"),
            {id, ReservationStatus::New, ReservationStatus::Modify, ReservationStatus::CheckIn,
             ReservationStatus::Confirmed}) ||
        !query.next()) {
        return {};
    }
    return FillInOrder(
        m_settings.GetCaption(QStringLiteral("ValueCheck"), QStringLiteral("RoomBooked"),
                              QStringLiteral("This room can't be deleted: reservation %s of "
                                             "%s still holds it. Check it out, cancel it or "
                                             "move it to another room first.")),
        {query.value(0).toString(), query.value(1).toString()});
}
