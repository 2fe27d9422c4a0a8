#include "data/FrameManager.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "rooms/RoomType.h"

namespace {

const QString RackRateName = QStringLiteral("Rack Rate");

// The one note of an owner in a description table; empty when there is none or the read failed.
QString ReadDescription(TFrameManager& manager, const QString& table, const QString& keyColumn,
                        const QString& id) {
    if (!manager.OpenQuery(
            QStringLiteral("Select Description From %1 Where %2 = ?").arg(table, keyColumn),
            {id})) {
        return {};
    }
    QSqlQuery& query = manager.MainQuery();
    const QString text = query.next() ? query.value(0).toString() : QString();
    query.finish();
    return text;
}

bool WriteDescription(TFrameManager& manager, const QString& table, const QString& keyColumn,
                      const QString& id, const QString& text) {
    return manager.ExecSQL(SqlDialect::Upsert(table, {keyColumn, QStringLiteral("Description")},
                                              {keyColumn}, {QStringLiteral("Description")}),
                           {id, text});
}

bool RowExists(TFrameManager& manager, const QString& sql, const SqlParams& params) {
    if (!manager.OpenQuery(sql, params)) {
        return false;
    }
    const bool exists = manager.MainQuery().next();
    manager.MainQuery().finish();
    return exists;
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
    if (!manager.OpenQuery(sql, params)) {
        list.Clear();
        return false;
    }
    std::vector<TRoom> rows;
    QSqlQuery& query = manager.MainQuery();
    while (query.next()) {
        TRoom room;
        room.LoadFromRow(query.record());
        rows.push_back(std::move(room));
    }
    query.finish();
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

bool TFrameManager::RoomTypeNameExists(const QString& id, const QString& name) {
    return RowExists(*this,
                     QStringLiteral("Select ID From RoomType Where ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")) +
                         QStringLiteral(" And IsDelete = 0"),
                     {id, name});
}

bool TFrameManager::SaveRoomType(TRoomType& roomType, QString& rackRateID) {
    rackRateID.clear();
    if (roomType.ID.isEmpty()) {
        roomType.ID = NewGuid();
    }
    roomType.IsDelete = 0;
    QString newRackRateID;
    // The type, its first rate and the copies in its rooms are one change: all or nothing.
    const bool saved = Transaction([&] {
        if (!OpenQuery(QStringLiteral("Select ID From RoomType Where ID = ?"), {roomType.ID})) {
            return false;
        }
        const bool exists = m_mainQuery.next();
        m_mainQuery.finish();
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
    if (saved) {
        rackRateID = newRackRateID;
    }
    return saved;
}

bool TFrameManager::DeleteRoomType(const QString& id) {
    return ExecSQL(QStringLiteral("Update RoomType Set IsDelete = 1 Where ID = ?"), {id});
}

QString TFrameManager::GetRoomTypeDescription(const QString& id) {
    return ReadDescription(*this, QStringLiteral("RoomTypeDescription"),
                           QStringLiteral("RoomTypeID"), id);
}

bool TFrameManager::SaveRoomTypeDescription(const QString& id, const QString& text) {
    return WriteDescription(*this, QStringLiteral("RoomTypeDescription"),
                            QStringLiteral("RoomTypeID"), id, text);
}

bool TFrameManager::SearchRooms(TRoomList& list, const QString& filter) {
    return LoadRooms(*this, list, QStringLiteral("Select * From Room Where IsDelete = 0"), filter);
}

bool TFrameManager::SearchDirtyRooms(TRoomList& list, const QString& filter) {
    return LoadRooms(*this, list,
                     QStringLiteral("Select * From Room Where IsDelete = 0 And Status = 1"),
                     filter);
}

bool TFrameManager::RoomNameExists(const QString& id, const QString& name) {
    return RowExists(*this,
                     QStringLiteral("Select ID From Room Where IsDelete = 0 And ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")),
                     {id, name});
}

bool TFrameManager::SaveRoom(TRoom& room) {
    if (room.ID.isEmpty()) {
        room.ID = NewGuid();
    }
    // The capacity, bed and smoking values come from the stored type, never from the record.
    if (!OpenControlQuery(QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = ?"),
                          {room.RoomTypeID})) {
        return false;
    }
    if (!m_controlQuery.next()) {
        m_controlQuery.finish();
        return false;
    }
    TRoomType type;
    type.LoadFromRow(m_controlQuery.record());
    m_controlQuery.finish();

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
    if (!ExecSQL(upsert, {room.ID, room.Name, room.Code, room.RoomNo, type.ID, type.Name,
                          type.AdultNum, type.ChildNum, type.InfantNum, type.BedTypeID,
                          type.BedType, type.CanSmoking, 0})) {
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

bool TFrameManager::DeleteRoom(const QString& id) {
    return ExecSQL(QStringLiteral("Update Room Set IsDelete = 1 Where ID = ?"), {id});
}

QString TFrameManager::GetRoomDescription(const QString& id) {
    return ReadDescription(*this, QStringLiteral("RoomDescription"), QStringLiteral("RoomID"), id);
}

bool TFrameManager::SaveRoomDescription(const QString& id, const QString& text) {
    return WriteDescription(*this, QStringLiteral("RoomDescription"), QStringLiteral("RoomID"), id,
                            text);
}

bool TFrameManager::SetRoomStatus(const QString& id, int status) {
    return ExecSQL(QStringLiteral("Update Room Set Status = ? Where ID = ?"), {status, id});
}
