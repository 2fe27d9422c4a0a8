#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <vector>

#include "common/ColumnTable.h"
#include "common/Money.h"
#include "common/RecordCheck.h"
#include "common/RecordList.h"
#include "data/WriteStamp.h"

struct TRoomSelect;

// The life of a reservation from booking to departure. Unsaved is the state of a record that
// was never stored; Cancel and NoShow keep their nights, which then no longer hold the room.
namespace ReservationStatus {
inline constexpr int Unsaved = 0;
inline constexpr int New = 1;
inline constexpr int Modify = 2;
inline constexpr int CheckIn = 3;
inline constexpr int CheckOut = 4;
inline constexpr int Cancel = 5;
inline constexpr int NoShow = 6;
inline constexpr int Confirmed = 7;

// Whether a reservation of that status still holds its room on its nights.
inline bool HoldsRoom(int status) {
    return status != Cancel && status != NoShow;
}
}  // namespace ReservationStatus

// Why a reservation cannot be checked in now, so the desk can be told; None when it can.
enum class TCheckInBlock {
    None,
    NotBooked,
    InHouse,
    Departed,
    Cancelled,
    RoomDirty,
    NotArrivalDay
};
// Why a reservation cannot be checked out now; None when it can.
enum class TCheckOutBlock { None, NotArrived, Departed, Cancelled };

// A reservation may be checked in when it is booked but not yet in the house, its room is clean
// (pass true while housekeeping is off), and, when the hotel requires it, today is its check-in
// day. Rights are the caller's concern.
TCheckInBlock CheckInBlock(int status, bool roomClean, const QDate& checkIn, const QDate& today,
                           bool mustBeAtCheckInDate);
bool CanCheckIn(int status, bool roomClean, const QDate& checkIn, const QDate& today,
                bool mustBeAtCheckInDate);
// Only a guest in the house can leave.
TCheckOutBlock CheckOutBlock(int status);
bool CanCheckOut(int status);

// The fixed names of the codes (never translated: the status box and the grids show them);
// codes 0 and 1 are both "New", unknown codes an empty text.
QString StatusName(int code);
// Exact, case-sensitive; 0 for any other text.
int StatusCode(const QString& name);
// The names a reservation of that status may be given, in the order the status box offers them.
void FillStatusChoices(QStringList& strings, int code);

// One reservation: a room for a run of nights for one guest, with its own copies of the guest's
// contact and billing data and the totals computed by ReservationTotals.
struct TReservation {
    QString ID;
    QString Code;
    int Status = ReservationStatus::Unsaved;
    QDateTime BuildTime;
    QString BuilderID;
    QString Builder;
    QString SourceID;
    QString Source;
    QString GuaranteeID;
    QString Guarantee;
    QDate CheckInDate;
    // The departure day; the last night is the day before.
    QDate CheckOutDate;
    int AdultNum = 0;
    int ChildNum = 0;
    int InfantNum = 0;
    QString RoomID;
    QString Room;
    QString RoomTypeID;
    QString RoomType;
    QString GuestID;
    QString GuestName;
    QString GuestEmail;
    QString GuestPhone;
    QString SpecialRequest;
    QString CompanyID;
    QString Company;
    QString CompanyNotes;
    QString Address;
    QString City;
    QString State;
    QString CountryID;
    QString Country;
    QString PostCode;
    // Empty for the local currency.
    QString CurrencyID;
    // Not stored: the symbol of the currency, set by the list loader.
    QString CurrencyMark;
    TMoney RoomTotal;
    TMoney ServiceTotal;
    double TaxRatio = 0.0;
    TMoney Tax;
    // Kept as stored; nothing here computes it.
    TMoney TaxTotal;
    TMoney Discount;
    TMoney Total;
    TMoney Paid;
    TMoney Balance;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;
    QDateTime InsertTime;
    QString InsertorID;
    QString Insertor;
    QDateTime UpdateTime;
    QString UpdatorID;
    QString Updator;
    // Not stored: the housekeeping state of the room when the list was loaded.
    int RoomState = 0;

    // The audit columns are read, never written: the save sets them itself.
    COLUMN_RECORD(TReservation)
    void Assign(const TReservation& other) { *this = other; }
    int Nights() const;
};

// One reserved night of a room.
struct TRoomOccupation {
    QString ID;
    QString RoomID;
    QString RoomTypeID;
    QString ReservationID;
    int ReservationStatus = ReservationStatus::Unsaved;
    QDate CheckInDate;
    QString GuestID;
    QString GuestName;
    QDate OccupationDate;
    QString CurrencyID;
    TMoney Rate;
    int IsDelete = 0;

    COLUMN_RECORD(TRoomOccupation)
    void Assign(const TRoomOccupation& other) { *this = other; }
    // Takes the reservation's copies (ID, status, check-in, guest, currency); the night is
    // stored deleted when the status no longer holds the room.
    void TakeReservation(const TReservation& reservation);
};

// A stay as the desk says it: "18–21 Dec", "30 Dec – 2 Jan", with the year where the stay ends in
// another year than today ("28 Dec 2026 – 2 Jan 2027").
QString StayDatesText(const QDate& checkIn, const QDate& checkOut,
                      const QDate& today = QDate::currentDate());

// The nights an offer books: one per night of its stay, at the offer's price, for the
// reservation and currency given.
std::vector<TRoomOccupation> OfferNights(const TRoomSelect& offer, const QString& reservationID,
                                         const QString& currencyID);

// One service line charged to a reservation.
struct TReservationService {
    QString ID;
    QString ReservationID;
    QDateTime ServiceTime;
    QString ServiceID;
    QString ServiceName;
    QString ServiceCode;
    QString ServiceTypeID;
    QString ServiceType;
    QString CurrencyID;
    TMoney Rate;
    int Quantity = 0;
    TMoney Subtotal;
    int IsDelete = 0;

    COLUMN_RECORD(TReservationService)
    void Assign(const TReservationService& other) { *this = other; }
};

// One payment. Its position in the reservation's list is its order, stored as ListOrder.
struct TReservationPayment {
    QString ID;
    QString ReservationID;
    QString PayTypeID;
    QString PayType;
    QString CreditCardTypeID;
    QString CreditCardType;
    QString CreditCardNo;
    int ExpireMonth = 0;
    int ExpireYear = 0;
    QString NameOnCard;
    QString RefNo;
    // The paying currency; empty when the guest paid in the reservation's own.
    QString CurrencyTypeID;
    QString CurrencyType;
    QString ForeignSymbol;
    double ForeignExchangeRate = 0.0;
    // In the paying currency.
    TMoney ForeignTotal;
    // In the reservation's currency.
    TMoney Total;
    QDateTime PayTime;
    int IsDelete = 0;

    // Without ListOrder, which the save binds from the position.
    COLUMN_RECORD(TReservationPayment)
    void Assign(const TReservationPayment& other) { *this = other; }
};

class TReservationList : public TRecordList<TReservation> {};
class TRoomOccupationList : public TRecordList<TRoomOccupation> {};
class TReservationServiceList : public TRecordList<TReservationService> {};
class TReservationPaymentList : public TRecordList<TReservationPayment> {};

// The amounts of a reservation. Sums are exact; the tax is the one rounded amount.
struct TReservationTotals {
    TMoney RoomTotal;
    TMoney ServiceTotal;
    // Rooms and services, before discount and tax; shown, not stored.
    TMoney NetTotal;
    TMoney Tax;
    TMoney Total;
    TMoney Paid;
    // Negative when the guest paid more than the total.
    TMoney Balance;
    // The per-cent ratio applied, 0 when no tax was selected.
    double TaxRatio = 0.0;
};

// The discount is taken off the rooms and services before the tax, which applies to both; no
// amount is clamped. taxRatio is empty when no tax is selected.
TReservationTotals ReservationTotals(const TRoomOccupationList& occupations,
                                     const TReservationServiceList& services,
                                     const TReservationPaymentList& payments, TMoney discount,
                                     std::optional<double> taxRatio);
// Copies the totals and the discount into the stored fields of the reservation.
void ApplyTotals(TReservation& reservation, const TReservationTotals& totals, TMoney discount);

// The Details text of a payment: the foreign amount, then reference, card type, card number and
// name on card, each present one on its own line; lines end with a carriage return only.
QString PaymentDetails(const TReservationPayment& payment);

// How a reservation save ended. A refused save wrote nothing.
// The most guests of each kind a reservation and the room search take.
inline constexpr int MaxPersons = 999;

// What makes a bill one a hotel cannot hand over; None when it is sound.
enum class TBillProblem {
    None,
    // A count of guests below 0 or above MaxPersons.
    PartyOutOfRange,
    // An amount, or a sum of them, beyond the money limit.
    AmountTooLarge,
    // A discount larger than the rooms and services, which would make the bill negative.
    DiscountTooLarge
};
// The bill part of CheckReservation (reservations/ReservationCheck.h), which the dialog's OK and
// the save both apply.
TBillProblem CheckBill(const TReservation& reservation, const TRoomOccupationList& occupations,
                       const TReservationServiceList& services,
                       const TReservationPaymentList& payments);

// What a refused status change found stored: the reservation's status, whether it is deleted,
// and who changed it last and when. Found is false when no such reservation is stored.
struct TStoredStatus : TStoredChange {
    int Status = ReservationStatus::Unsaved;
    int RowVersion = 0;
};

// Check In applies to a reservation stored as New, Modify or Confirmed, Check Out to one stored
// as CheckIn; never to a deleted one.
bool StoredStatusAllows(int storedStatus, int newStatus);

// The outcome of a check-in or check-out.
struct TStatusChangeResult {
    enum TOutcome {
        Done,
        // Checking in while housekeeping is on, but the room is not clean; nothing was written.
        RoomDirty,
        // The stored reservation is not one the change applies to (see Stored); nothing was
        // written.
        WrongStatus,
        // A statement failed; the error report was shown and everything rolled back.
        Failed
    };
    TOutcome Outcome = Failed;
    TStoredStatus Stored;

    bool IsDone() const { return Outcome == Done; }
};

struct TReservationSaveResult {
    enum TOutcome {
        Saved,
        // The bill is not one to store (see Problem); nothing was written.
        Refused,
        // Checked in while housekeeping is on, but the room is not clean.
        RoomDirty,
        // A night is held by another live reservation of the same room.
        RoomTaken,
        // The save checks the guest in or out, but the stored reservation is not one that move
        // applies to (see Stored).
        WrongStatus,
        // Another desk changed or deleted the reservation since this copy was read (see
        // Stored); nothing was written.
        Stale,
        // A statement failed; the error report was shown and everything rolled back.
        Failed
    };
    TOutcome Outcome = Failed;
    TBillProblem Problem = TBillProblem::None;
    // For Refused: the field at fault and why (Problem tells the bill's problems apart too).
    TRecordProblem Record;
    // For RoomTaken: the room and the first night that clashes.
    QString Room;
    QDate Night;
    // For WrongStatus and Stale: what is stored.
    TStoredStatus Stored;

    bool IsSaved() const { return Outcome == Saved; }
    // A save refused for that problem.
    static TReservationSaveResult Refusal(const TRecordProblem& problem);
};

// The reservation number for a code type: 0 "yymmdd" + at least three digits, 1 "yyyymmdd" +
// at least three digits, 2 "yyyy-" + at least four digits; empty for any other type.
QString ReservationCode(int codeType, int number, const QDate& today);
