/*
 * Loads, saves and deletes reservations with their nights, services and payments, moves them into
 * check-in and check-out, and searches free rooms with nightly prices. SaveReservation validates
 * with CheckReservation, copies the records under fresh IDs and then, inside one transaction,
 * checks references, stored status, row version, room cleanliness and clashing nights. Only after
 * those checks does it rewrite the reservation and replace its child rows, and only on success are
 * the copies handed back to the caller. With housekeeping on, entering check-in needs a room whose
 * status is 0, and check-out marks the room dirty through MakeRoomDirty. SearchFreeRooms crosses
 * capacity, full rate coverage and free nights; QuoteRoom reuses it and, when a room gets no
 * offer, tells why.
 */
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <memory>
#include <optional>

#include "common/Config.h"
#include "common/Values.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/ReferenceCheck.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"
#include "reservations/Reservation.h"
#include "reservations/ReservationCheck.h"
#include "reservations/ReservationStore.h"
#include "reservations/RoomSearch.h"
#include "reservations/RoomSelect.h"
#include "rooms/RatePlan.h"
#include "rooms/RateStore.h"
#include "rooms/RoomStore.h"
#include "rooms/RoomType.h"
#include "security/SecurityStore.h"
#include "settings/SettingsStore.h"

namespace {

// The records of the statement's rows, columns found by name once; each is made where the list
// keeps it.
template <typename Record>
std::vector<std::unique_ptr<Record>> ReadRecords(QSqlQuery& query) {
    // Columns are matched against the result once, not on every row, and SetRow is given the query
    // before the first next.
    TRowReader reader(query.record(), Record::Columns());
    reader.SetRow(query);
    std::vector<std::unique_ptr<Record>> rows;
    while (query.next()) {
        rows.push_back(std::make_unique<Record>());
        rows.back()->Read(reader);
    }
    // finish releases the result after the last row, so the caller's query object can run another
    // statement.
    query.finish();
    return rows;
}

// One record per row of the query's open result, read by column position.
template <typename List>
void ReadRows(QSqlQuery& query, List& list) {
    list.Assign(ReadRecords<typename List::value_type>(query));
}

// Fills list from the statement's rows; empty when it fails.
template <typename List>
bool LoadRecords(TDatabase& fm, List& list, const QString& sql, const SqlParams& params) {
    QSqlQuery query;
    // A failed statement empties the list, so a caller never keeps rows from an earlier load.
    if (!fm.OpenQuery(query, sql, params)) {
        list.Clear();
        return false;
    }
    ReadRows(query, list);
    return true;
}

// The period setting picks the date column that the Period view filters on and that every view
// orders by. 1 means check-in, 2 means check-out, and any other value means the booking's
// BuildTime.
QString PeriodColumn() {
    switch (Config::GetPeriod()) {
        case 1:
            return QStringLiteral("CheckInDate");
        case 2:
            return QStringLiteral("CheckOutDate");
        default:
            return QStringLiteral("BuildTime");
    }
}

// The first night of nights held by a live night of another reservation in the same room; the
// room is the night's room ID. None when every night is free.
std::optional<std::pair<QString, QDate>> FirstClash(TDatabase& fm,
                                                    const std::vector<TRoomOccupation>& nights,
                                                    const QString& reservationID, bool* ok) {
    *ok = true;
    // Only live nights count, grouped by room. A set keeps one entry per date, and a room gets an
    // entry only with at least one date, so minmax_element below never meets an empty set.
    std::map<QString, QSet<QDate>> byRoom;
    for (const TRoomOccupation& night : nights) {
        if (night.IsDelete == 0) {
            byRoom[night.RoomID].insert(night.OccupationDate);
        }
    }
    std::optional<std::pair<QString, QDate>> first;
    for (const auto& [roomID, dates] : byRoom) {
        // One query per room covers the span from its earliest to its latest night; dates in the
        // span that this reservation does not hold are skipped below. Example: nights on days 10
        // and 14 ask for days 10 to 14, and another booking on day 12 does not count.
        const auto [low, high] = std::minmax_element(dates.begin(), dates.end());
        QSqlQuery query;
        if (!fm.OpenQuery(query,
                          QStringLiteral("Select OccupationDate From RoomOccupation Where "
                                         "IsDelete = 0 And RoomID = ? And ReservationID <> ? And "
                                         "OccupationDate >= ? And OccupationDate <= ? "
                                         "Order By OccupationDate"),
                          {roomID, reservationID, DateToSQL(*low), DateToSQL(*high)})) {
            *ok = false;
            // A failed query sets ok to false and returns no clash, so the caller can tell a
            // failure from free nights.
            return std::nullopt;
        }
        // Rows come in date order, so the first one this reservation also holds is that room's
        // earliest clash, and the scan stops there.
        while (query.next()) {
            const QDate taken = SQLToDate(query.value(0).toString());
            if (dates.contains(taken)) {
                // Across rooms the earliest date wins. On a tie the room met first keeps it, since
                // std::map yields rooms in ascending ID order.
                if (!first || taken < first->second) {
                    first = std::make_pair(roomID, taken);
                }
                break;
            }
        }
    }
    return first;
}

// What is stored of a reservation whose status change was refused; the last change is the
// update, or the insert for one never updated.
bool ReadStoredStatus(TDatabase& db, const QString& id, TStoredStatus& stored) {
    // stored is reset first. A missing row leaves Found false while the function still returns
    // true; false means only that the query failed.
    stored = TStoredStatus();
    QSqlQuery query;
    if (!db.OpenQuery(query,
                      QStringLiteral("Select Status, IsDelete, UpdateTime, Updator, InsertTime, "
                                     "Insertor, RowVersion From Reservation Where ID = ?"),
                      {id})) {
        return false;
    }
    if (!query.next()) {
        return true;
    }
    stored.Found = true;
    stored.Status = query.value(0).toInt();
    stored.Deleted = query.value(1).toInt() != 0;
    // An empty UpdateTime marks a row never updated, so time and author come from the insert
    // columns 4 and 5 instead of 2 and 3.
    const bool updated = !query.value(2).toString().isEmpty();
    stored.ChangedAt = SQLToDateTime(query.value(updated ? 2 : 4).toString());
    stored.ChangedBy = query.value(updated ? 3 : 5).toString();
    // RowVersion lets SaveReservation compare the stored row with the copy the caller edited.
    stored.RowVersion = query.value(6).toInt();
    return true;
}

}  // namespace

bool TReservationStore::LoadReservations(TReservationList& list, const QString& guestText,
                                         const QString& roomText, const QDate& from,
                                         const QDate& to, TReservationView view) {
    using namespace ReservationStatus;
    const QString column = PeriodColumn();
    // The columns the list shows and its actions use, not the whole booking (its address,
    // company and the rest): read for a month of bookings, each column costs. The dialog and the
    // documents read the whole booking by its ID.
    QString sql = QStringLiteral(
        "Select ID, Code, Status, BuildTime, Builder, CheckInDate, CheckOutDate, AdultNum, "
        "ChildNum, InfantNum, RoomID, Room, RoomTypeID, RoomType, GuestID, GuestName, GuestEmail, "
        "GuestPhone, SpecialRequest, CurrencyID, RoomTotal, ServiceTotal, Tax, Discount, Total, "
        "Paid, Balance, IsDelete, RowVersion, Updator From Reservation Where IsDelete = 0 And "
        "RoomID <> '' ");
    // Parameters are appended in the same order as their placeholders are added to sql.
    SqlParams params;
    const QDate today = QDate::currentDate();
    // Each view goes through an index: a date of today, or the live status for the house. The
    // day holds a few bookings where a status may hold years of them, so a status beside a date
    // is kept off its index ("+Status").
    switch (view) {
        // The upper bound for to is built with DayEndToSQL, the same form the two today views use.
        case TReservationView::Period:
            sql += QStringLiteral("And %1 Between ? And ? ").arg(column);
            params << DateToSQL(from) << DayEndToSQL(to);
            break;
        // Arrivals are bookings due in today that still wait at New, Modify or Confirmed.
        // Departures are guests checked in and due out today. The house view takes every
        // checked-in booking whatever its dates.
        case TReservationView::ArrivalsToday:
            sql += QStringLiteral("And CheckInDate Between ? And ? And +Status In (%1, %2, %3) ")
                       .arg(New)
                       .arg(Modify)
                       .arg(Confirmed);
            params << DateToSQL(today) << DayEndToSQL(today);
            break;
        case TReservationView::DeparturesToday:
            sql +=
                QStringLiteral("And CheckOutDate Between ? And ? And +Status = %1 ").arg(CheckIn);
            params << DateToSQL(today) << DayEndToSQL(today);
            break;
        case TReservationView::InHouse:
            sql += QStringLiteral("And Status = %1 ").arg(CheckIn);
            break;
    }
    const QString guest = guestText.trimmed();
    // Blank search text adds no filter. Otherwise one folded pattern is bound three times, and a
    // match in name, email or phone is enough.
    if (!guest.isEmpty()) {
        sql += QStringLiteral("And (%1 Or %2 Or %3) ")
                   .arg(TextFolding::ContainsClause(QStringLiteral("GuestName")),
                        TextFolding::ContainsClause(QStringLiteral("GuestEmail")),
                        TextFolding::ContainsClause(QStringLiteral("GuestPhone")));
        const QVariant pattern = TextFolding::SearchParam(guest);
        params << pattern << pattern << pattern;
    }
    const QString room = roomText.trimmed();
    if (!room.isEmpty()) {
        sql += QStringLiteral("And ") + TextFolding::ContainsClause(QStringLiteral("Room")) + u' ';
        params << TextFolding::SearchParam(room);
    }
    // Rows follow the chosen period column, with Code ordering rows that share a date.
    sql += QStringLiteral("Order By %1, Code").arg(column);
    QSqlQuery query;
    if (!m_db.OpenQuery(query, sql, params)) {
        list.Clear();
        return false;
    }
    // Rows are held aside and assigned only at the end, so a failure while reading room states
    // leaves the list cleared rather than half filled.
    std::vector<std::unique_ptr<TReservation>> rows = ReadRecords<TReservation>(query);

    QHash<QString, int> roomStates;
    // Room states are read only when housekeeping is on and there is at least one booking to mark.
    // One query reads all rooms, not one query per booking.
    if (m_settings.Hotel().Housekeeping && !rows.empty()) {
        QSqlQuery rooms;
        if (!m_db.OpenQuery(rooms, QStringLiteral("Select ID, Status From Room"))) {
            list.Clear();
            return false;
        }
        while (rooms.next()) {
            roomStates.insert(rooms.value(0).toString(), rooms.value(1).toInt());
        }
    }
    for (const auto& reservation : rows) {
        reservation->CurrencyMark = m_rates.CurrencySymbol(reservation->CurrencyID);
        // A room absent from the read, or any room when housekeeping is off, gets state 0.
        reservation->RoomState = roomStates.value(reservation->RoomID, 0);
    }
    list.Assign(std::move(rows));
    return true;
}

bool TReservationStore::LoadRoomOccupations(TRoomOccupationList& list,
                                            const QString& reservationID) {
    // Every night row of the reservation is read, deleted ones included, in date order; the
    // services and payments below read only live rows.
    return LoadRecords(m_db, list,
                       QStringLiteral("Select * From RoomOccupation Where ReservationID = ? "
                                      "Order By OccupationDate"),
                       {reservationID});
}

bool TReservationStore::LoadReservationServices(TReservationServiceList& list,
                                                const QString& reservationID) {
    return LoadRecords(m_db, list,
                       QStringLiteral("Select * From ReservationService Where IsDelete = 0 And "
                                      "ReservationID = ? Order By ServiceTime"),
                       {reservationID});
}

bool TReservationStore::LoadReservationPayments(TReservationPaymentList& list,
                                                const QString& reservationID) {
    // ListOrder is the position SaveReservation gives each payment, so payments come back in the
    // order they were saved.
    return LoadRecords(m_db, list,
                       QStringLiteral("Select * From ReservationPayment Where IsDelete = 0 And "
                                      "ReservationID = ? Order By ListOrder"),
                       {reservationID});
}

QString TReservationStore::GetReservationDescription(const QString& reservationID) {
    return m_db.ReadDescription(QStringLiteral("ReservationDescription"),
                                QStringLiteral("ReservationID"), reservationID);
}

bool TReservationStore::SaveReservationDescription(const QString& reservationID,
                                                   const QString& text) {
    // The text is written to its own table keyed by ReservationID and recorded as a reservation
    // change.
    return m_db.WriteDescription(TRecordKind::Reservation, QStringLiteral("ReservationDescription"),
                                 QStringLiteral("ReservationID"), reservationID, text);
}

TReservationSaveResult TReservationStore::SaveReservation(TReservation& reservation,
                                                          TRoomOccupationList& occupations,
                                                          TReservationPaymentList& payments,
                                                          TReservationServiceList& services) {
    // Validation runs before the database is touched, and a refused record returns at once with
    // Refused and its problem.
    const TRecordProblem problem = CheckReservation(reservation, occupations, services, payments);
    if (!problem.IsOk()) {
        return TReservationSaveResult::Refusal(problem);
    }
    TReservationSaveResult result;
    // The save works on copies. The caller's reservation and lists change only after a successful
    // transaction, when the copies with their new IDs are written back.
    TReservation saved = reservation;
    GiveNewID(saved);
    std::vector<TRoomOccupation> nights;
    nights.reserve(static_cast<std::size_t>(occupations.Count()));
    for (const auto& item : occupations) {
        TRoomOccupation& night = nights.emplace_back(*item);
        // Every save gives each night a new ID, because the stored child rows are deleted and
        // inserted again rather than updated.
        night.ID = NewGuid();
        night.TakeReservation(saved);
    }
    std::vector<TReservationService> lines;
    for (const auto& item : services) {
        TReservationService& line = lines.emplace_back(*item);
        line.ID = NewGuid();
        // Every service and payment is written under this reservation and as live, whatever its
        // flag in the caller's list.
        line.ReservationID = saved.ID;
        line.IsDelete = 0;
    }
    std::vector<TReservationPayment> paid;
    for (const auto& item : payments) {
        TReservationPayment& payment = paid.emplace_back(*item);
        payment.ID = NewGuid();
        payment.ReservationID = saved.ID;
        payment.IsDelete = 0;
    }

    // Set inside the transaction once the stored row is read. landed uses it to know whether the
    // reservation row existed before this save.
    bool existed = false;
    // Rows this save alone writes, under the IDs it just made: finding one tells that it landed.
    const auto landed = [&]() -> std::optional<bool> {
        QString table;
        QString id;
        // A child row is preferred because it is new to this save whatever the reservation's past.
        // The reservation row can only show a save that created it. An existing reservation with
        // no child rows, or a failed lookup, leaves the outcome unknown.
        if (!nights.empty()) {
            table = QStringLiteral("RoomOccupation");
            id = nights.front().ID;
        } else if (!lines.empty()) {
            table = QStringLiteral("ReservationService");
            id = lines.front().ID;
        } else if (!paid.empty()) {
            table = QStringLiteral("ReservationPayment");
            id = paid.front().ID;
        } else if (!existed) {
            table = QStringLiteral("Reservation");
            id = saved.ID;
        } else {
            return std::nullopt;
        }
        QSqlQuery query;
        if (!m_db.OpenQuery(query, QStringLiteral("Select ID From %1 Where ID = ?").arg(table),
                            {id})) {
            return std::nullopt;
        }
        return query.next();
    };
    // The body returns false on every refusal or failure, leaving in result the outcome set before
    // that return; landed is handed to Transaction beside it.
    const bool ok = m_db.Transaction(
        [&] {
            // result starts clean on each run of the body, so no outcome from an earlier run stays
            // behind.
            result = TReservationSaveResult();
            // Read in the transaction, so nothing is deleted between the check and the write.
            bool referenced = false;
            const TRecordProblem reference = CheckReferences(
                m_db,
                {{QStringLiteral("RoomID"), QStringLiteral("Room"), saved.RoomID},
                 {QStringLiteral("GuestID"), QStringLiteral("Guest"), saved.GuestID},
                 {QStringLiteral("CurrencyID"), QStringLiteral("SysCurrency"), saved.CurrencyID},
                 {QStringLiteral("CompanyID"), QStringLiteral("Company"), saved.CompanyID}},
                QStringLiteral("Reservation"), saved.ID, referenced);
            // referenced false means the reference check could not be made, which is a failure
            // rather than a refusal. A check that was made and finds a missing room, guest,
            // currency or company is a refusal.
            if (!referenced) {
                return false;
            }
            if (!reference.IsOk()) {
                result = TReservationSaveResult::Refusal(reference);
                return false;
            }
            // Another desk may have cancelled, deleted or moved the reservation since this one was
            // read: checking in or out goes only from a stored status that allows it.
            TStoredStatus stored;
            if (!ReadStoredStatus(m_db, saved.ID, stored)) {
                return false;
            }
            const bool exists = stored.Found;
            existed = exists;
            // moves is true when the save changes the stored status or touches a deleted row. Only
            // a move into CheckIn or CheckOut is tested against the stored status here, and a
            // reservation not yet stored is never tested.
            const bool moves = exists && (stored.Deleted || stored.Status != saved.Status);
            if (moves &&
                (saved.Status == ReservationStatus::CheckIn ||
                 saved.Status == ReservationStatus::CheckOut) &&
                (stored.Deleted || !StoredStatusAllows(stored.Status, saved.Status))) {
                result.Outcome = TReservationSaveResult::WrongStatus;
                result.Stored = stored;
                return false;
            }
            // Any other change another desk made since this copy was read is refused, never
            // undone; a deleted reservation is never brought back.
            if (exists && (stored.Deleted || stored.RowVersion != saved.RowVersion)) {
                // RefuseStale's record is taken after the transaction through TakeStaleRefusal and
                // becomes the Stale outcome. Example: the copy was read at RowVersion 3 and the
                // stored row now holds another version, so the save is refused.
                return m_db.RefuseStale(stored);
            }
            // A room that is not clean, or no longer exists, cannot take a guest in; a guest
            // already in the house keeps the room whatever became of it, so charges can still be
            // added.
            if (saved.Status == ReservationStatus::CheckIn && m_settings.Hotel().Housekeeping &&
                !(exists && stored.Status == ReservationStatus::CheckIn) &&
                !m_db.ControlRowFound(
                    QStringLiteral("Select ID From Room Where ID = ? And Status = 0"),
                    {saved.RoomID})) {
                result.Outcome = TReservationSaveResult::RoomDirty;
                return false;
            }
            bool checked = false;
            // The clash test runs on every save, with the reservation's own nights left out by its
            // ID, so re-saving unchanged dates finds no clash.
            const auto clash = FirstClash(m_db, nights, saved.ID, &checked);
            if (!checked) {
                return false;
            }
            if (clash) {
                result.Outcome = TReservationSaveResult::RoomTaken;
                result.Night = clash->second;
                // When the clashing room is the reservation's own, its name is used. Otherwise the
                // name is read, falling back to the room ID when no row holds it, and it stays
                // empty when the read fails.
                result.Room = clash->first == saved.RoomID ? saved.Room : QString();
                QSqlQuery name;
                if (result.Room.isEmpty() &&
                    m_db.OpenQuery(name, QStringLiteral("Select Name From Room Where ID = ?"),
                                   {clash->first})) {
                    result.Room = name.next() ? name.value(0).toString() : clash->first;
                }
                return false;
            }
            // Decided before the write: the room turns dirty only on the save that first moves the
            // reservation into CheckOut, not on later saves of a checked-out stay.
            const bool checksOut = saved.Status == ReservationStatus::CheckOut &&
                                   (!exists || stored.Status != ReservationStatus::CheckOut);
            // The change is noted inside the transaction: Changed for a stored row, Added for a
            // new one.
            m_db.NoteChange(exists ? TChangeType::Changed : TChangeType::Added,
                            TRecordKind::Reservation, saved.ID);
            // The writer is built once on first use and shared by later saves. exists picks
            // between updating the stored row and inserting a new one.
            static const TRecordWriter<TReservation> writer(QStringLiteral("Reservation"),
                                                            TBookkeeping::Audited);
            if (!writer.Write(m_db, saved, exists)) {
                return false;
            }
            // Child rows are replaced wholesale: every row of the three tables under this ID is
            // removed, deleted-marked ones too, before the copies are inserted.
            for (const char* table :
                 {"RoomOccupation", "ReservationService", "ReservationPayment"}) {
                if (!m_db.ExecSQL(QStringLiteral("Delete From %1 Where ReservationID = ?")
                                      .arg(QLatin1String(table)),
                                  {saved.ID})) {
                    return false;
                }
            }
            std::vector<QVariantList> rows;
            for (const TRoomOccupation& night : nights) {
                rows.push_back(night.Values());
            }
            if (!m_db.InsertRows(QStringLiteral("RoomOccupation"), TRoomOccupation::Columns(),
                                 rows)) {
                return false;
            }
            rows.clear();
            for (const TReservationService& line : lines) {
                rows.push_back(line.Values());
            }
            if (!m_db.InsertRows(QStringLiteral("ReservationService"),
                                 TReservationService::Columns(), rows)) {
                return false;
            }
            rows.clear();
            for (std::size_t i = 0; i < paid.size(); ++i) {
                // Each payment carries its list position as ListOrder, appended after its own
                // values to match the column list below.
                rows.push_back(paid[i].Values() << static_cast<int>(i));
            }
            if (!m_db.InsertRows(
                    QStringLiteral("ReservationPayment"),
                    TReservationPayment::Columns() + QStringList{QStringLiteral("ListOrder")},
                    rows)) {
                return false;
            }
            // The body's last step: a check-out marks the room dirty in the same transaction, and
            // a failure there fails the whole save.
            return !checksOut || MakeRoomDirty(saved.RoomID);
        },
        landed);
    if (!ok) {
        // A stale refusal recorded by RefuseStale sets the outcome to Stale. Any other failure
        // returns result as the body left it.
        if (const std::optional<TStoredChange> stale = m_db.TakeStaleRefusal()) {
            result.Outcome = TReservationSaveResult::Stale;
            static_cast<TStoredChange&>(result.Stored) = *stale;
        }
        return result;
    }
    result.Outcome = TReservationSaveResult::Saved;
    // Only now are the caller's records replaced. Each list has as many items as the copy built
    // from it, so index i matches.
    MarkSaved(saved);
    reservation = saved;
    for (int i = 0; i < occupations.Count(); ++i) {
        occupations.Items(i) = nights[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < services.Count(); ++i) {
        services.Items(i) = lines[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < payments.Count(); ++i) {
        payments.Items(i) = paid[static_cast<std::size_t>(i)];
    }
    return result;
}

QString TReservationStore::ReservationSaveMessage(const TReservationSaveResult& result) const {
    const QString section = QStringLiteral("ReservationEditForm");
    // Captions are read from settings under ReservationEditForm, and the literal text is what the
    // setting falls back to. FillInOrder puts the values into the %s marks in order.
    switch (result.Outcome) {
        case TReservationSaveResult::Saved:
            return {};
        case TReservationSaveResult::RoomDirty:
            return m_settings.GetCaption(
                section, QStringLiteral("CheckIn"),
                QStringLiteral("This reservation can't be set as CheckIn, because its "
                               "room is Dirty, please clean it."));
        case TReservationSaveResult::WrongStatus:
            return StoredStatusMessage(result.Stored);
        case TReservationSaveResult::Stale:
            return m_settings.StaleRecordMessage(result.Stored);
        case TReservationSaveResult::RoomTaken:
            // The room name fills the first mark and the clashing night, in SQL date form, fills
            // the second.
            return FillInOrder(
                m_settings.GetCaption(section, QStringLiteral("RoomTaken"),
                                      QStringLiteral("Room %s is already booked for the night "
                                                     "of %s. Choose another room or other "
                                                     "dates.")),
                {result.Room, DateToSQL(result.Night)});
        case TReservationSaveResult::Refused:
            // A bill problem gets its own message; any other refusal is worded from the record
            // problem kept in Record.
            switch (result.Problem) {
                case TBillProblem::PartyOutOfRange:
                    return FillInOrder(
                        m_settings.GetCaption(section, QStringLiteral("PartyOutOfRange"),
                                              QStringLiteral("A reservation takes from 0 to "
                                                             "%s guests of each kind.")),
                        {QString::number(MaxPersons)});
                case TBillProblem::AmountTooLarge:
                    return m_settings.GetCaption(
                        section, QStringLiteral("AmountTooLarge"),
                        QStringLiteral("An amount of this bill, or its total, is "
                                       "beyond what the program can keep. Please "
                                       "check the prices, services and payments."));
                case TBillProblem::DiscountTooLarge:
                    return m_settings.GetCaption(
                        section, QStringLiteral("DiscountTooLarge"),
                        QStringLiteral("The discount is larger than the rooms and "
                                       "services together: the bill would be "
                                       "negative. Please lower the discount."));
                case TBillProblem::None:
                    return m_settings.RecordProblemMessage(result.Record);
            }
            // Reached only for a Problem value outside those listed, which then gets the general
            // failure text.
            break;
        case TReservationSaveResult::Failed:
            // An unconfirmed failure means the connection broke during the save, so the desk is
            // told the reservation may be stored. Other failures get the general text below.
            if (m_db.LastFailure() == SqlDialect::TFailure::Unconfirmed) {
                return m_settings.GetCaption(
                    section, QStringLiteral("SaveUnconfirmed"),
                    QStringLiteral("The connection to the server broke while the reservation "
                                   "was being saved: it may have been saved. Please look it up "
                                   "before entering it again."));
            }
            break;
    }
    return m_settings.GetCaption(
        section, QStringLiteral("SaveFailed"),
        QStringLiteral("The reservation could not be saved. Nothing was changed."));
}

bool TReservationStore::DeleteReservation(const QString& id) {
    // Deletion only marks rows: the reservation through MarkRowDeleted, then every row of its
    // nights, services and payments. Any failed step makes the body return false, and the change
    // is noted only after all steps succeed.
    return m_db.Transaction([&] {
        if (!MarkRowDeleted(m_db, QStringLiteral("Reservation"), id)) {
            return false;
        }
        for (const char* table : {"RoomOccupation", "ReservationService", "ReservationPayment"}) {
            if (!m_db.ExecSQL(QStringLiteral("Update %1 Set IsDelete = 1 Where ReservationID = ?")
                                  .arg(QLatin1String(table)),
                              {id})) {
                return false;
            }
        }
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Reservation, id);
        return true;
    });
}

TStatusChangeResult TReservationStore::CheckInReservation(const QString& reservationID,
                                                          const QString& roomID) {
    return ChangeStatus(reservationID, roomID, ReservationStatus::CheckIn);
}

TStatusChangeResult TReservationStore::CheckOutReservation(const QString& reservationID,
                                                           const QString& roomID) {
    return ChangeStatus(reservationID, roomID, ReservationStatus::CheckOut);
}

TStatusChangeResult TReservationStore::ChangeStatus(const QString& reservationID,
                                                    const QString& roomID, int status) {
    // Check-in is allowed only from New, Modify or Confirmed, and any other target only from
    // CheckIn. The list goes into the statement's In clause as text built from the named
    // constants.
    const QString allowed = status == ReservationStatus::CheckIn
                                ? QStringLiteral("%1, %2, %3")
                                      .arg(ReservationStatus::New)
                                      .arg(ReservationStatus::Modify)
                                      .arg(ReservationStatus::Confirmed)
                                : QString::number(ReservationStatus::CheckIn);
    // One stamp, taken before the transaction, gives the time and staff written with the change.
    const TWriteStamp stamp = m_security.WriteStamp();
    TStatusChangeResult result;
    const bool ok = m_db.Transaction([&] {
        result = TStatusChangeResult();
        // One conditional statement: a desk whose list is stale cannot move a reservation
        // another desk has cancelled, deleted or already moved.
        QSqlQuery update;
        // RowVersion is raised, so a copy another desk still holds becomes stale for
        // SaveReservation.
        if (!m_db.ExecSQL(
                update,
                QStringLiteral("Update Reservation Set Status = ?, RowVersion = RowVersion "
                               "+ 1, UpdateTime = ?, UpdatorID = ?, Updator = ? Where "
                               "ID = ? And "
                               "IsDelete = 0 And Status In (%1)")
                    .arg(allowed),
                {status, stamp.Time, stamp.StaffID, stamp.Staff, reservationID})) {
            return false;
        }
        // No changed row means the reservation is missing, deleted or in a status that forbids the
        // move. The stored row is read to tell which, and WrongStatus is set only when that read
        // succeeds.
        if (update.numRowsAffected() != 1) {
            if (ReadStoredStatus(m_db, reservationID, result.Stored)) {
                result.Outcome = TStatusChangeResult::WrongStatus;
            }
            return false;
        }
        // The room test runs after the update, in the same transaction, and returning false makes
        // the change fail with RoomDirty.
        if (status == ReservationStatus::CheckIn && m_settings.Hotel().Housekeeping &&
            !m_db.ControlRowFound(QStringLiteral("Select ID From Room Where ID = ? And Status = 0"),
                                  {roomID})) {
            result.Outcome = TStatusChangeResult::RoomDirty;
            return false;
        }
        // Every night row of the reservation takes the new status, deleted ones included, because
        // the statement has no IsDelete filter.
        if (!m_db.ExecSQL(QStringLiteral("Update RoomOccupation Set ReservationStatus = ? Where "
                                         "ReservationID = ?"),
                          {status, reservationID})) {
            return false;
        }
        m_db.NoteChange(TChangeType::Changed, TRecordKind::Reservation, reservationID);
        // Check-out ends by marking the room dirty. Done is set only once the whole transaction
        // succeeds.
        return status != ReservationStatus::CheckOut || MakeRoomDirty(roomID);
    });
    if (ok) {
        result.Outcome = TStatusChangeResult::Done;
    }
    return result;
}

QString TReservationStore::StoredStatusMessage(const TStoredStatus& stored) const {
    const QString section = QStringLiteral("ReservationEditForm");
    // A missing row has no time or author to show, so it gets its own caption.
    if (!stored.Found) {
        return m_settings.GetCaption(section, QStringLiteral("StatusGone"),
                                     QStringLiteral("This reservation no longer exists."));
    }
    QString name;
    QString text;
    // A deleted row is reported as deleted whatever its status. Otherwise the status picks the
    // caption, and any status not listed falls to the not-checked-in text.
    if (stored.Deleted) {
        name = QStringLiteral("StatusDeleted");
        text = QStringLiteral("This reservation was deleted at %s by %s.");
    } else {
        switch (stored.Status) {
            case ReservationStatus::Cancel:
                name = QStringLiteral("StatusCancelled");
                text = QStringLiteral("This reservation was cancelled at %s by %s.");
                break;
            case ReservationStatus::NoShow:
                name = QStringLiteral("StatusNoShow");
                text = QStringLiteral("This reservation was marked as a no-show at %s by %s.");
                break;
            case ReservationStatus::CheckIn:
                name = QStringLiteral("StatusCheckedIn");
                text = QStringLiteral("This reservation was checked in at %s by %s.");
                break;
            case ReservationStatus::CheckOut:
                name = QStringLiteral("StatusCheckedOut");
                text = QStringLiteral("This reservation was checked out at %s by %s.");
                break;
            default:
                name = QStringLiteral("StatusNotCheckedIn");
                text = QStringLiteral(
                    "This reservation is not checked in; it was last changed "
                    "at %s by %s.");
                break;
        }
    }
    // Every caption here fills its two %s marks with the change time and author from
    // ReadStoredStatus: the update's, or else the insert's.
    return FillInOrder(m_settings.GetCaption(section, name, text),
                       {ChangeTimeText(stored.ChangedAt), stored.ChangedBy});
}

bool TReservationStore::MakeRoomDirty(const QString& roomID) {
    // With housekeeping off, rooms keep no state, so there is nothing to mark and the caller's
    // transaction goes on.
    if (!m_settings.Hotel().Housekeeping) {
        return true;
    }
    if (!m_db.ExecSQL(QStringLiteral("Update Room Set Status = ? Where ID = ?"),
                      {int(rsDirty), roomID})) {
        return false;
    }
    // The room is noted as changed, beside any note the caller makes for the reservation.
    m_db.NoteChange(TChangeType::Changed, TRecordKind::Room, roomID);
    return true;
}

QString TReservationStore::MakeReservationCode(int number) const {
    // The code comes from the hotel's code type setting, the number and today's date.
    return ReservationCode(m_settings.Hotel().ReservationCodeType, number, QDate::currentDate());
}

namespace {

// The prices of one room rate over the stay, read from its plan rows in date order.
struct TRatePlanSearch {
    QString RoomRateID;
    QString RoomRate;
    QString RoomTypeID;
    // One price per plan row kept, in date order, so the length is the number of nights the rate
    // is priced.
    std::vector<TMoney> Rates;
};

}  // namespace

bool TReservationStore::SearchFreeRooms(TRoomSelectList& list, int adults, const QDate& checkIn,
                                        const QDate& checkOut, int children, int infants,
                                        const QString& reservationID, const QString& currencyID) {
    // The list is cleared first, so every early return leaves it empty. A stay of no nights, or a
    // check-out before check-in, is no error, only no offers.
    list.Clear();
    QSqlQuery query;
    const qint64 nights = checkIn.daysTo(checkOut);
    if (nights <= 0) {
        return true;
    }
    // A type qualifies when its capacity for each kind of guest is at least the party's.
    if (!m_db.OpenQuery(
            query,
            QStringLiteral("Select ID From RoomType Where IsDelete = 0 And AdultNum >= ? "
                           "And ChildNum >= ? And InfantNum >= ?"),
            {adults, children, infants})) {
        return false;
    }
    QSet<QString> types;
    while (query.next()) {
        types.insert(query.value(0).toString());
    }
    if (types.isEmpty()) {
        return true;
    }

    // Rate plan rows of the qualifying types; a rate is offered only when priced every night.
    if (!m_db.OpenQuery(
            query,
            QStringLiteral("Select * From RatePlan Where CurrencyID = ? And RateDate >= ? "
                           "And RateDate < ? Order By RoomRateID, RateDate"),
            {currencyID, DateToSQL(checkIn), DateToSQL(checkOut)})) {
        return false;
    }
    std::vector<TRatePlanSearch> searches;
    TRatePlanCell cell;
    // The columns are found once for the whole result, not by name on every row.
    TRowReader cells(query.record(), TRatePlanCell::Columns());
    while (query.next()) {
        cells.SetRow(query);
        cell.Read(cells);
        if (!types.contains(cell.RoomTypeID)) {
            continue;
        }
        // Rows come grouped by rate and ordered by date, so a new search starts whenever the rate
        // ID differs from the last kept row.
        if (searches.empty() || searches.back().RoomRateID != cell.RoomRateID) {
            searches.push_back({cell.RoomRateID, cell.RoomRate, cell.RoomTypeID, {}});
        }
        searches.back().Rates.push_back(cell.NightlyRate(adults, children, infants, checkIn));
    }
    // A rate is kept only when its row count equals the nights. For a 3-night stay, a rate with
    // rows for only 2 dates is dropped.
    std::erase_if(searches, [nights](const TRatePlanSearch& search) {
        return static_cast<qint64>(search.Rates.size()) != nights;
    });
    if (searches.empty()) {
        return true;
    }

    // The free rooms of the qualifying types, the engine leaving out the others. Every live
    // night counts, whatever room type it was stored under: a room moved to another type is
    // still sold for the nights it was booked under the old one.
    QStringList typeMarks;
    SqlParams roomParams;
    // One placeholder per type, bound in the same order as the marks, ahead of the two dates and
    // the optional reservation ID.
    for (const QString& type : std::as_const(types)) {
        typeMarks << QStringLiteral("?");
        roomParams << type;
    }
    QString roomSql =
        QStringLiteral(
            "Select * From Room Where IsDelete = 0 And RoomTypeID In (%1) And ID Not In (Select "
            "RoomID From RoomOccupation%2 Where IsDelete = 0 And OccupationDate >= ? And "
            "OccupationDate < ? ")
            .arg(typeMarks.join(QStringLiteral(", ")),
                 m_db.IndexedBy(QStringLiteral("RoomOccupationLiveByDate")));
    roomParams << DateToSQL(checkIn) << DateToSQL(checkOut);
    // When a booking is being edited, its own nights are left out, so its current room shows as
    // free.
    if (!reservationID.isEmpty()) {
        roomSql += QStringLiteral("And ReservationID <> ? ");
        roomParams << reservationID;
    }
    roomSql += QStringLiteral(") Order By Name, ID");
    if (!m_db.OpenQuery(query, roomSql, roomParams)) {
        return false;
    }
    std::vector<TRoomSelect> offers;
    TRowReader rooms(query.record(), TRoom::Columns());
    while (query.next()) {
        TRoom room;
        rooms.SetRow(query);
        room.Read(rooms);
        // One offer per room and per rate of the room's type, each carrying that rate's nightly
        // prices.
        for (const TRatePlanSearch& search : searches) {
            if (search.RoomTypeID != room.RoomTypeID) {
                continue;
            }
            offers.push_back({room.ID, room.Name, room.RoomTypeID, room.RoomType, search.RoomRateID,
                              search.RoomRate, checkIn, checkOut, adults, children, infants,
                              search.Rates});
        }
    }
    // Rooms as the desk reads their names (101 before 1001); a room's rates keep their order.
    std::stable_sort(offers.begin(), offers.end(), [](const TRoomSelect& a, const TRoomSelect& b) {
        return CompareRoomNames(a.Room, b.Room) < 0;
    });
    list.Assign(std::move(offers));
    return true;
}

TRoomQuote TReservationStore::QuoteRoom(const QString& roomID, const TStayRequest& stay,
                                        const QString& roomRateID,
                                        const std::map<QDate, TMoney>& priced) {
    TRoomQuote quote;
    TRoomSelectList offers;
    // The search runs with an empty currency ID, and a failed search is reported as NoRate.
    if (!SearchFreeRooms(offers, stay.Adults, stay.CheckIn, stay.CheckOut, stay.Children,
                         stay.Infants, stay.ReservationID, QString())) {
        quote.Block = TRoomQuoteBlock::NoRate;
        return quote;
    }
    std::vector<const TRoomSelect*> ofRoom;
    for (const auto& offer : offers) {
        if (offer->RoomID == roomID) {
            ofRoom.push_back(offer.get());
        }
    }
    // KeptOffer picks among this room's offers using the asked rate ID and the priced nights. A
    // picked offer becomes the quote with no block.
    if (const TRoomSelect* kept = KeptOffer(ofRoom, roomRateID, priced)) {
        quote.Offer = *kept;
        return quote;
    }
    // No offer: find which of the search's conditions the room fails, for the desk to read.
    TRoom room;
    // The checks below report the first failing condition: a missing or deleted room, then a room
    // too small by its own capacity, then a taken room, and NoRate for the rest.
    if (!m_rooms.LoadRoomByID(room, roomID) || room.ID.isEmpty() || room.IsDelete != 0) {
        quote.Block = TRoomQuoteBlock::NoRoom;
        return quote;
    }
    if (room.AdultNum < stay.Adults || room.ChildNum < stay.Children ||
        room.InfantNum < stay.Infants) {
        quote.Block = TRoomQuoteBlock::TooSmall;
        return quote;
    }
    QSqlQuery query;
    // Another reservation's live night in the stay makes the room taken; a failed query falls
    // through to NoRate.
    if (m_db.OpenQuery(
            query,
            QStringLiteral("Select 1 From RoomOccupation Where IsDelete = 0 And RoomID = ? "
                           "And OccupationDate >= ? And OccupationDate < ? And "
                           "ReservationID <> ? Limit 1"),
            {roomID, DateToSQL(stay.CheckIn), DateToSQL(stay.CheckOut), stay.ReservationID}) &&
        query.next()) {
        quote.Block = TRoomQuoteBlock::Taken;
        return quote;
    }
    quote.Block = TRoomQuoteBlock::NoRate;
    return quote;
}
