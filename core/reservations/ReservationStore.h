#pragma once

#include <QString>

#include <map>
#include <vector>

class QDate;
class TDatabase;
class TMoney;
class TRateStore;
class TRoomStore;
class TSecurityStore;
class TSettingsStore;
class TReservationList;
class TReservationPaymentList;
class TReservationServiceList;
class TRoomOccupationList;
class TRoomSearchList;
class TRoomSelectList;
struct TNightClash;
struct TReservation;
struct TReservationSaveResult;
struct TStatusChangeResult;
struct TStoredStatus;
struct TRoomQuote;
struct TStayRequest;

// What the reservation list shows: the reservations of its period, or one of the desk's views
// of today, whatever the period: the booked guests who arrive today (New, Modify, Confirmed),
// the checked-in guests who leave today, and every checked-in guest.
enum class TReservationView { Period, ArrivalsToday, DeparturesToday, InHouse };

// Reservations with their nights, services and payments; checking in and out; the search for
// free rooms and the loads of the room search center.
class TReservationStore {
public:
    TReservationStore(TDatabase& db, const TSettingsStore& settings, const TSecurityStore& security,
                      const TRateStore& rates, TRoomStore& rooms)
        : m_db(db), m_settings(settings), m_security(security), m_rates(rates), m_rooms(rooms) {}
    TReservationStore(const TReservationStore&) = delete;
    TReservationStore& operator=(const TReservationStore&) = delete;

    // The list holds the reservations with a room whose period date (the column chosen by the
    // period type in "Config.ini") lies in from..to, to day included; guest text matches name,
    // e-mail or phone, room text the room name, both as contains-filters. A view of today other
    // than Period ignores from..to. Each reservation holds what the list shows and its actions
    // use; TDatabase::LoadByID reads a whole one.
    bool LoadReservations(TReservationList& list, const QString& guestText, const QString& roomText,
                          const QDate& from, const QDate& to,
                          TReservationView view = TReservationView::Period);
    // Every night, cancelled ones included, in date order.
    bool LoadRoomOccupations(TRoomOccupationList& list, const QString& reservationID);
    bool LoadReservationServices(TReservationServiceList& list, const QString& reservationID);
    bool LoadReservationPayments(TReservationPaymentList& list, const QString& reservationID);
    QString GetReservationDescription(const QString& reservationID);
    bool SaveReservationDescription(const QString& reservationID, const QString& text);
    // Writes the reservation and replaces all its nights, services and payments, in one
    // transaction. Refused before anything is written when a checked-in reservation's room is
    // dirty (housekeeping on) or a night is held by another live reservation. A save that checks
    // the guest out makes the room dirty (housekeeping on) in the same transaction. On success
    // the records carry their stored IDs and copies; on any failure they are as they were.
    TReservationSaveResult SaveReservation(TReservation& reservation,
                                           TRoomOccupationList& occupations,
                                           TReservationPaymentList& payments,
                                           TReservationServiceList& services);
    // The message a person reads for a refused save; empty for a saved one.
    QString ReservationSaveMessage(const TReservationSaveResult& result) const;
    // Marks the reservation and all its rows deleted, in one transaction.
    bool DeleteReservation(const QString& id);
    // Only a reservation stored as New, Modify or Confirmed and not deleted is checked in, and
    // only while its room is clean when housekeeping is on; otherwise nothing is written and the
    // result tells why.
    TStatusChangeResult CheckInReservation(const QString& reservationID, const QString& roomID);
    // Only a reservation stored as CheckIn and not deleted is checked out; with housekeeping on
    // its room becomes dirty.
    TStatusChangeResult CheckOutReservation(const QString& reservationID, const QString& roomID);
    // Why a status change was refused, naming who changed the reservation last and when.
    QString StoredStatusMessage(const TStoredStatus& stored) const;
    // A reservation number of the code type in the settings, for a number drawn from the
    // "Reservation" counter.
    QString MakeReservationCode(int number) const;
    // Every free room whose type holds the party, once per room rate of its type priced on
    // every night in the currency; the nights of reservationID (the one being edited) do not
    // count as taken. A fixed handful of statements whatever the rooms and nights.
    bool SearchFreeRooms(TRoomSelectList& list, int adults, const QDate& checkIn,
                         const QDate& checkOut, int children, int infants,
                         const QString& reservationID, const QString& currencyID);
    // The local-currency offer of one room for a stay and party (see KeptOffer for which of its
    // rates), or why it has none: gone, too small for the party, taken on a night of the stay,
    // or no rate priced on every night.
    TRoomQuote QuoteRoom(const QString& roomID, const TStayRequest& stay, const QString& roomRateID,
                         const std::map<QDate, TMoney>& priced);

    // ---- Room search center. The rooms (by name, numbers by value) with one cell per night
    // from..to, each the live stay of that night with its reservation's departure and balance,
    // read in three statements whatever the length of the period. A guest filter keeps the
    // rooms where a matching guest stays on some night of the period, with all their nights. To
    // before from gives no rooms. A night an old file holds twice shows the first stay; each such
    // clash is added to clashes.
    bool LoadRoomSearchList(TRoomSearchList& list, const QString& guestName, const QDate& from,
                            const QDate& to, std::vector<TNightClash>* clashes = nullptr);
    // The reservation of the live stay of the room on that night (the one the grid shows), with
    // its currency symbol and the room's state, as the reservation list loads them; untouched
    // when the night is free.
    bool LoadReservationByRoomNight(TReservation& reservation, const QString& roomID,
                                    const QDate& night);

private:
    TStatusChangeResult ChangeStatus(const QString& reservationID, const QString& roomID,
                                     int status);
    // The room of a guest who left goes dirty when housekeeping is on.
    bool MakeRoomDirty(const QString& roomID);

    TDatabase& m_db;
    const TSettingsStore& m_settings;
    const TSecurityStore& m_security;
    const TRateStore& m_rates;
    TRoomStore& m_rooms;
};
