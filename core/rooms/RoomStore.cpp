/*
 * Keeps room types and rooms in the database, reading with bound-parameter queries and writing
 * inside transactions that note each change. Saving a type cascades: a new type gets its rack rate
 * row, while an existing one rewrites the capacity, bed and smoking copies in every room that
 * points at it. Saving a room reads those values back from its stored type, so a saved room
 * carries its type's values as they stood at that save. Deletes only set IsDelete. A room delete
 * first asks RoomDeleteRefusal, inside the same transaction, whether a live reservation holds the
 * room. Both room searches go through LoadRooms and the TextFolding filter clauses.
 */
#include "rooms/RoomStore.h"
#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/TextFolding.h"
#include "reservations/Reservation.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"
#include "settings/SettingsStore.h"

namespace {

// Name given to the rate that SaveRoomType creates for every new room type.
const QString RackRateName = QStringLiteral("Rack Rate");

// A query that fails to open gives false, the same as a query with no row, so callers read both as
// "not found".
bool RowExists(TDatabase& manager, const QString& sql, const SqlParams& params) {
    QSqlQuery query;
    return manager.OpenQuery(query, sql, params) && query.next();
}

// The search over rooms shared by the room list and the dirty room list.
bool LoadRooms(TDatabase& manager, TRoomList& list, QString sql, const QString& filter) {
    // The filter is trimmed, so a filter of only spaces adds no clause and lists every undeleted
    // room.
    const QString text = filter.trimmed();
    SqlParams params;
    if (!text.isEmpty()) {
        // The filter may match either Name or RoomNo, so the same folded parameter is bound twice,
        // once for each placeholder in the clause.
        sql += QStringLiteral(" And (%1 Or %2)")
                   .arg(TextFolding::ContainsClause(QStringLiteral("Name")),
                        TextFolding::ContainsClause(QStringLiteral("RoomNo")));
        params << TextFolding::SearchParam(text) << TextFolding::SearchParam(text);
    }
    // The ordering is appended after any filter clause because it has to end the statement.
    sql += QStringLiteral(" Order By Name");
    QSqlQuery query;
    if (!manager.OpenQuery(query, sql, params)) {
        // On failure the list is emptied rather than left holding the rows of an earlier search.
        list.Clear();
        return false;
    }
    // Rows are collected first and handed over in one Assign, so the list is replaced only after
    // the whole result has been read.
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
    // The optional filter matches Name only, and soft-deleted types never appear.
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
    // ID <> ? leaves out the record being edited, so keeping a type's own name is no clash;
    // deleted types do not count. Parameters bind in placeholder order: id, then name.
    return RowExists(m_db,
                     QStringLiteral("Select ID From RoomType Where ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")) +
                         QStringLiteral(" And IsDelete = 0"),
                     {id, name});
}

bool TRoomStore::SaveRoomType(TRoomType& roomType, QString& rackRateID) {
    // Cleared first, so every early or failed return leaves rackRateID empty.
    rackRateID.clear();
    // An invalid record is refused through the settings store, and its return value is passed back
    // as this method's result.
    if (const TRecordProblem problem = CheckRoomType(roomType); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    // Written from a copy: a refused save leaves the caller's record as it was.
    TRoomType saved = roomType;
    // The ID has to be settled before the transaction, because the rack rate and the room update
    // both key on saved.ID.
    GiveNewID(saved);
    // The writers are static, so they are built once and shared by every call.
    static const TRecordWriter<TRoomType> writer(QStringLiteral("RoomType"),
                                                 TBookkeeping::Versioned);
    static const TRecordWriter<TRoomRate> rateWriter(QStringLiteral("RoomRate"),
                                                     TBookkeeping::Versioned);
    // Held outside the transaction and copied to rackRateID only after a commit, so a rolled-back
    // save never reports a rate ID.
    QString newRackRateID;
    // The type, its first rate and the copies in its rooms are one change: all or nothing.
    const bool written = m_db.Transaction(
        [&] {
            bool existed = false;
            if (!writer.Save(m_db, TRecordKind::RoomType, saved, &existed)) {
                return false;
            }
            // Only a new type gets a rate, and no room can yet point at a new ID, so the room
            // update below runs only for a type that already existed.
            if (!existed) {
                // Every new type starts with its rack rate, in the local currency, without prices.
                TRoomRate rackRate;
                rackRate.ID = NewGuid();
                rackRate.RoomTypeID = saved.ID;
                rackRate.RoomType = saved.Name;
                rackRate.Name = RackRateName;
                rackRate.Status = 1;
                newRackRateID = rackRate.ID;
                // The change is noted before the rate is written. The result of Write then decides
                // whether the whole transaction commits.
                m_db.NoteChange(TChangeType::Added, TRecordKind::RoomRate, rackRate.ID);
                return rateWriter.Write(m_db, rackRate, false);
            }
            // Deleted rooms follow too, so undeleting one never revives stale capacities.
            return m_db.ExecSQL(
                QStringLiteral("Update Room Set RoomType = ?, AdultNum = ?, ChildNum = ?, "
                               "InfantNum = ?, BedTypeID = ?, BedType = ?, CanSmoking = ? "
                               "Where RoomTypeID = ?"),
                {saved.Name, saved.AdultNum, saved.ChildNum, saved.InfantNum, saved.BedTypeID,
                 saved.BedType, saved.CanSmoking, saved.ID});
        },
        writer.Landed(m_db, saved));
    if (!written) {
        return false;
    }
    // The caller's record is replaced only after the commit.
    MarkSaved(saved);
    roomType = saved;
    rackRateID = newRackRateID;
    return true;
}

bool TRoomStore::DeleteRoomType(const QString& id) {
    // Only the type row is soft-deleted; rooms keeping its RoomTypeID are left unchanged. SaveRoom
    // then refuses them, because it reads undeleted types only.
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::RoomType, id);
        return MarkRowDeleted(m_db, QStringLiteral("RoomType"), id);
    });
}

QString TRoomStore::GetRoomTypeDescription(const QString& id) {
    // Descriptions live in their own table, keyed by RoomTypeID.
    return m_db.ReadDescription(QStringLiteral("RoomTypeDescription"), QStringLiteral("RoomTypeID"),
                                id);
}

bool TRoomStore::SaveRoomTypeDescription(const QString& id, const QString& text) {
    return m_db.WriteDescription(TRecordKind::RoomType, QStringLiteral("RoomTypeDescription"),
                                 QStringLiteral("RoomTypeID"), id, text);
}

bool TRoomStore::SearchRooms(TRoomList& list, const QString& filter) {
    // The base statement already has a Where clause, so LoadRooms can append " And …" filter
    // clauses to it.
    return LoadRooms(m_db, list, QStringLiteral("Select * From Room Where IsDelete = 0"), filter);
}

bool TRoomStore::SearchDirtyRooms(TRoomList& list, const QString& filter) {
    // Status = 1 is rsDirty, so this lists the rooms housekeeping still has to clean.
    return LoadRooms(
        m_db, list, QStringLiteral("Select * From Room Where IsDelete = 0 And Status = 1"), filter);
}

bool TRoomStore::RoomNameExists(const QString& id, const QString& name) {
    // Excludes the room's own ID and any deleted room. Parameters bind in order: id, then name.
    return RowExists(m_db,
                     QStringLiteral("Select ID From Room Where IsDelete = 0 And ID <> ? And ") +
                         TextFolding::SameNameClause(QStringLiteral("Name")),
                     {id, name});
}

bool TRoomStore::SaveRoom(TRoom& room) {
    if (const TRecordProblem problem = CheckRoom(room); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    GiveNewID(room);
    // The capacity, bed and smoking values come from the stored type, never from the record.
    QSqlQuery query;
    // Deleted types are excluded, so a room whose type is missing or deleted returns false with no
    // refusal message.
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select * From RoomType Where IsDelete = 0 And ID = ?"),
                        {room.RoomTypeID}) ||
        !query.next()) {
        return false;
    }
    TRoomType type;
    type.LoadFromRow(query.record());
    // Frees the read before the write transaction begins.
    query.finish();

    TRoom saved = room;
    // These assignments overwrite whatever capacity, bed and smoking values the caller set on the
    // room.
    saved.RoomTypeID = type.ID;
    saved.RoomType = type.Name;
    saved.AdultNum = type.AdultNum;
    saved.ChildNum = type.ChildNum;
    saved.InfantNum = type.InfantNum;
    saved.BedTypeID = type.BedTypeID;
    saved.BedType = type.BedType;
    saved.CanSmoking = type.CanSmoking;
    // Status is left alone: a new room starts clean through the column default.
    static const TRecordWriter<TRoom> writer(QStringLiteral("Room"), TBookkeeping::Versioned);
    // Only the room row is written, so the transaction holds just this one save.
    if (!m_db.Transaction([&] { return writer.Save(m_db, TRecordKind::Room, saved); },
                          writer.Landed(m_db, saved))) {
        return false;
    }
    MarkSaved(saved);
    room = saved;
    return true;
}

bool TRoomStore::DeleteRoom(const QString& id) {
    QString refusal;
    // The refusal check runs inside the transaction, so the check and the soft delete happen as
    // one step. Returning false rolls back, so a refused delete writes nothing.
    const bool deleted = m_db.Transaction([&] {
        refusal = RoomDeleteRefusal(id);
        if (!refusal.isEmpty()) {
            return false;
        }
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Room, id);
        return MarkRowDeleted(m_db, QStringLiteral("Room"), id);
    });
    // Example: a room with one CheckIn reservation gets a non-empty refusal, so the lambda returns
    // false and the result comes from m_db.Refuse. Otherwise the result is that of the
    // transaction.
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
    // Runs outside any transaction. The change is noted only after the update succeeds.
    if (!m_db.ExecSQL(QStringLiteral("Update Room Set Status = ? Where ID = ?"), {status, id})) {
        return false;
    }
    m_db.NoteChange(TChangeType::Changed, TRecordKind::Room, id);
    return true;
}

bool TRoomStore::LoadRoomByID(TRoom& room, const QString& id) {
    QSqlQuery query;
    // There is no IsDelete filter, so a deleted room can be loaded by its ID.
    if (!m_db.OpenQuery(query, QStringLiteral("Select * From Room Where ID = ?"), {id})) {
        return false;
    }
    if (!query.next()) {
        // No row: true is returned with room untouched, so callers must check room itself to learn
        // whether anything was found.
        return true;
    }
    // The record is copied before the next() call below moves the query off this row.
    const QSqlRecord row = query.record();
    // A second row with the same ID also returns true without filling room.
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
    // The ordering puts the earliest check-in first, with Code breaking ties, and only that first
    // row is named in the message. A query that cannot open also gives an empty string.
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
    // The two %s fill in order: the reservation code, then the guest name.
    return FillInOrder(
        m_settings.GetCaption(QStringLiteral("ValueCheck"), QStringLiteral("RoomBooked"),
                              QStringLiteral("This room can't be deleted: reservation %s of "
                                             "%s still holds it. Check it out, cancel it or "
                                             "move it to another room first.")),
        {query.value(0).toString(), query.value(1).toString()});
}
