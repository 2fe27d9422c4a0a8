/*
 * Builds the room search center grid. Every undeleted room is read, sorted by name, and given one
 * cell per night of the period. Each live night of the period is then read once: it fills its cell
 * and answers the guest filter for its room. The guest filter, when given, keeps only the rooms
 * that matched, and LoadStayDetails then adds each stay's departure and balance. ShowsBefore
 * decides which stay a doubly held night shows, and LoadReservationByRoomNight uses the same rule,
 * so opening a cell opens the stay the grid shows.
 */
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Values.h"
#include "data/Database.h"
#include "data/TextFolding.h"
#include "reservations/Reservation.h"
#include "reservations/ReservationStore.h"
#include "reservations/RoomSearch.h"
#include "rooms/RateStore.h"
#include "rooms/RoomStore.h"
#include "rooms/RoomType.h"
#include "security/SecurityStore.h"
#include "settings/SettingsStore.h"

namespace {

// Of two live stays on one room-night (possible only in files older than the rule against it),
// the one shown is the earlier arrival, then the lower reservation ID: the same one wherever the
// night is read.
bool ShowsBefore(const QDate& checkIn, const QString& id, const QDate& otherCheckIn,
                 const QString& otherID) {
    // The earlier arrival wins: a stay arriving on the 3rd shows before one arriving on the 5th.
    if (checkIn != otherCheckIn) {
        return checkIn < otherCheckIn;
    }
    // With equal arrivals the IDs are compared as text, so "10" comes before "9".
    return id < otherID;
}

// The departure and balance of every stay of the period, each stay read once (a join would look
// a stay up again for each of its nights).
bool LoadStayDetails(TDatabase& fm, std::vector<TRoomSearch>& rooms, const QDate& from,
                     const QDate& to) {
    QSqlQuery query;
    query.setForwardOnly(true);
    // The subquery takes every reservation with a live night in from..to, so a stay that began
    // before from still gets its departure and balance.
    if (!fm.OpenQuery(
            query,
            QStringLiteral("Select ID, CheckOutDate, Balance From Reservation Where ID In "
                           "(Select ReservationID From RoomOccupation%1 Where IsDelete = 0 "
                           "And OccupationDate >= ? And OccupationDate <= ?)")
                .arg(fm.IndexedBy(QStringLiteral("RoomOccupationLiveByDate"))),
            {DateToSQL(from), DateToSQL(to)})) {
        return false;
    }
    QHash<QString, std::pair<QDate, TMoney>> stays;
    while (query.next()) {
        stays.insert(query.value(0).toString(), {SQLToDate(query.value(1).toString()),
                                                 TMoney::FromDouble(query.value(2).toDouble())});
    }
    // A stay's nights follow each other in its room: its details are looked up once a run.
    for (TRoomSearch& room : rooms) {
        // This is reset for each room, so a run of nights never carries one room's details into
        // the next room.
        const QString* shown = nullptr;
        std::pair<QDate, TMoney> details;
        for (TSearchCell& cell : room.Cells) {
            if (cell.IsFree()) {
                continue;
            }
            // The pointer marks the cell where the current run began. A reservation missing from
            // stays gives a default pair: an invalid date and a default money value.
            if (!shown || *shown != cell.ReservationID) {
                details = stays.value(cell.ReservationID);
                shown = &cell.ReservationID;
            }
            cell.CheckOutDate = details.first;
            cell.Balance = details.second;
        }
    }
    return true;
}

}  // namespace

bool TReservationStore::LoadRoomSearchList(TRoomSearchList& list, const QString& guestName,
                                           const QDate& from, const QDate& to,
                                           std::vector<TNightClash>* clashes) {
    // An invalid or reversed period is not a failure: the list is emptied and true is returned.
    if (!from.isValid() || !to.isValid() || to < from) {
        list.Clear();
        return true;
    }
    // Both ends count, so the 1st to the 3rd gives three cells.
    const auto days = static_cast<std::size_t>(from.daysTo(to) + 1);

    std::vector<TRoomSearch> rooms;
    {
        QSqlQuery query;
        query.setForwardOnly(true);
        if (!m_db.OpenQuery(query,
                            QStringLiteral("Select ID, Name, Status, Code, RoomNo, AdultNum, "
                                           "ChildNum, RoomTypeID From Room Where IsDelete = 0"))) {
            list.Clear();
            return false;
        }
        while (query.next()) {
            TRoomSearch& room = rooms.emplace_back();
            room.ID = query.value(0).toString();
            room.Name = query.value(1).toString();
            room.Status = query.value(2).toInt();
            room.Code = query.value(3).toString();
            room.RoomNo = query.value(4).toString();
            room.AdultNum = query.value(5).toInt();
            room.ChildNum = query.value(6).toInt();
            room.RoomTypeID = query.value(7).toString();
            room.Cells.resize(days);
        }
    }
    // Sorting happens before the index is built, so each index points at the room's final
    // position.
    SortRoomsByName(rooms);
    QHash<QString, std::size_t> roomIndex;
    roomIndex.reserve(static_cast<qsizetype>(rooms.size()));
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        roomIndex.insert(rooms[i].ID, i);
    }

    // Every live night of the period in one statement; a guest filter is answered per night in
    // the same pass and chooses rooms afterwards.
    const QString guest = guestName.trimmed();
    QString sql = QStringLiteral(
        "Select RoomID, OccupationDate, GuestName, ReservationID, ReservationStatus, CheckInDate");
    SqlParams params;
    if (!guest.isEmpty()) {
        // The contains clause becomes a seventh column, read as value(6). It is nonzero when that
        // night's guest matches.
        sql += QStringLiteral(", ") + TextFolding::ContainsClause(QStringLiteral("GuestName"));
        params << TextFolding::SearchParam(guest);
    }
    // The index of the live nights by date holds every column read, a date's nights side by side.
    sql += QStringLiteral(" From RoomOccupation") +
           m_db.IndexedBy(QStringLiteral("RoomOccupationLiveByDate")) +
           QStringLiteral(" Where IsDelete = 0 And OccupationDate >= ? And OccupationDate <= ?");
    params << DateToSQL(from) << DateToSQL(to);
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!m_db.OpenQuery(query, sql, params)) {
        list.Clear();
        return false;
    }
    // These flags exist only under a guest filter and are indexed by position in the sorted rooms.
    std::vector<bool> matching(guest.isEmpty() ? 0 : rooms.size(), false);
    while (query.next()) {
        const auto found = roomIndex.constFind(query.value(0).toString());
        if (found == roomIndex.cend()) {
            continue;  // a night of a deleted room
        }
        // A night outside from..to is skipped rather than written past the cells, for example a
        // date the conversion could not read.
        const qint64 day = from.daysTo(SQLToDate(query.value(1).toString()));
        if (day < 0 || day >= static_cast<qint64>(days)) {
            continue;
        }
        TRoomSearch& room = rooms[*found];
        TSearchCell night;
        night.GuestName = query.value(2).toString();
        night.ReservationID = query.value(3).toString();
        night.ReservationStatus = query.value(4).toInt();
        night.CheckInDate = SQLToDate(query.value(5).toString());
        if (!guest.isEmpty() && query.value(6).toInt() != 0) {
            matching[*found] = true;
        }
        TSearchCell& cell = room.Cells[static_cast<std::size_t>(day)];
        // The first stay read for a night takes the free cell.
        if (cell.IsFree()) {
            cell = std::move(night);
            continue;
        }
        // After the possible swap, cell holds the stay that is shown and night holds the hidden
        // one. The clash records them in that order.
        const bool replaces = ShowsBefore(night.CheckInDate, night.ReservationID, cell.CheckInDate,
                                          cell.ReservationID);
        if (replaces) {
            std::swap(cell, night);
        }
        if (clashes) {
            clashes->push_back(
                {room.ID, room.Name, from.addDays(day), cell.ReservationID, night.ReservationID});
        }
    }
    // The result is released before LoadStayDetails opens its own statement.
    query.finish();

    if (!guest.isEmpty()) {
        // Kept rooms stay in name order. Moving them out of rooms is safe because rooms is
        // replaced right after.
        std::vector<TRoomSearch> chosen;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            if (matching[i]) {
                chosen.push_back(std::move(rooms[i]));
            }
        }
        rooms = std::move(chosen);
    }
    // This runs after filtering, so only the kept rooms get their details. The stays map still
    // covers every reservation of the period.
    if (!LoadStayDetails(m_db, rooms, from, to)) {
        list.Clear();
        return false;
    }
    // On any failure above, the list was cleared rather than left half filled.
    list.Assign(std::move(rooms));
    return true;
}

bool TReservationStore::LoadReservationByRoomNight(TReservation& reservation, const QString& roomID,
                                                   const QDate& night) {
    QSqlQuery nights;
    if (!m_db.OpenQuery(
            nights,
            QStringLiteral("Select ReservationID, CheckInDate From RoomOccupation Where "
                           "IsDelete = 0 And RoomID = ? And OccupationDate = ?"),
            {roomID, DateToSQL(night)})) {
        return false;
    }
    // An empty ID means no stay has been seen yet, so the first row always becomes the candidate.
    QString shownID;
    QDate shownCheckIn;
    while (nights.next()) {
        const QString id = nights.value(0).toString();
        const QDate checkIn = SQLToDate(nights.value(1).toString());
        // The same order as the grid picks the stay when an old file holds the night twice.
        if (shownID.isEmpty() || ShowsBefore(checkIn, id, shownCheckIn, shownID)) {
            shownID = id;
            shownCheckIn = checkIn;
        }
    }
    // A free night returns true and leaves reservation untouched.
    if (shownID.isEmpty()) {
        return true;
    }
    QSqlQuery query;
    // The left join keeps the reservation even when its room row is missing. RoomState is then
    // null and reads as 0.
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select Reservation.*, Room.Status As RoomState From "
                                       "Reservation Left Join Room On Room.ID = Reservation.RoomID "
                                       "Where Reservation.ID = ?"),
                        {shownID})) {
        return false;
    }
    // A reservation row that is gone also leaves the caller's record untouched.
    if (!query.next()) {
        return true;
    }
    TRowReader reader(query.record(), TReservation::Columns());
    reader.SetRow(query);
    TReservation loaded;
    loaded.Read(reader);
    loaded.CurrencyMark = m_rates.CurrencySymbol(loaded.CurrencyID);
    // RoomState is set only with housekeeping on; otherwise it keeps the default of a fresh
    // TReservation.
    if (m_settings.Hotel().Housekeeping) {
        loaded.RoomState = query.record().value(QStringLiteral("RoomState")).toInt();
    }
    // The caller's record is replaced only once everything has been read.
    reservation = std::move(loaded);
    return true;
}
