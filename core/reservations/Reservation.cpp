/*
 * Holds the rules that sit on top of the reservation records. Status codes drive four things:
 * which stored status a check-in or check-out may start from, why the desk is refused, the fixed
 * display names, and the choices the status box offers. The column tables give each record type
 * its stored columns. ReservationTotals and ApplyTotals turn nights, service lines and payments
 * into the stored amounts. OfferNights builds the nights for a chosen room offer, and KeptOffer
 * picks which offer an existing reservation was priced from. The remaining helpers build the texts
 * the desk shows: payment details, reservation codes and stay dates.
 */
#include "reservations/Reservation.h"

#include <QLocale>

#include "common/Values.h"
#include "reservations/RoomSelect.h"

namespace {

// The index is the status code, so the eight names cover codes 0 to 7 and no other code.
// StatusName and StatusCode both rely on that order, so a new status must be appended at its own
// code's index.
const QStringList& StatusNames() {
    // By code; code 0 (never saved) shows as "New" too.
    static const QStringList names = {QStringLiteral("New"),      QStringLiteral("New"),
                                      QStringLiteral("Modify"),   QStringLiteral("CheckIn"),
                                      QStringLiteral("CheckOut"), QStringLiteral("Cancel"),
                                      QStringLiteral("NoShow"),   QStringLiteral("Confirmed")};
    return names;
}

}  // namespace

// Only CheckIn and CheckOut are restricted; any other new status, Cancel included, is allowed
// whatever is stored.
bool StoredStatusAllows(int storedStatus, int newStatus) {
    using namespace ReservationStatus;
    switch (newStatus) {
        case CheckIn:
            return storedStatus == New || storedStatus == Modify || storedStatus == Confirmed;
        case CheckOut:
            return storedStatus == CheckIn;
        default:
            return true;
    }
}

// The checks run in a fixed order: status, then room, then day. A cancelled reservation with a
// dirty room therefore reports Cancelled, not RoomDirty. Unsaved (0) and unknown codes give
// NotBooked. For example, a Confirmed reservation with a clean room due two days from now gives
// NotArrivalDay when mustBeAtCheckInDate is set, and None when it is not.
TCheckInBlock CheckInBlock(int status, bool roomClean, const QDate& checkIn, const QDate& today,
                           bool mustBeAtCheckInDate) {
    using namespace ReservationStatus;
    switch (status) {
        case CheckIn:
            return TCheckInBlock::InHouse;
        case CheckOut:
            return TCheckInBlock::Departed;
        case Cancel:
        case NoShow:
            return TCheckInBlock::Cancelled;
        case New:
        case Modify:
        case Confirmed:
            break;
        default:
            return TCheckInBlock::NotBooked;
    }
    if (!roomClean) {
        return TCheckInBlock::RoomDirty;
    }
    if (mustBeAtCheckInDate && checkIn != today) {
        return TCheckInBlock::NotArrivalDay;
    }
    return TCheckInBlock::None;
}

// True only when CheckInBlock finds nothing; callers that must tell the desk why use CheckInBlock
// itself.
bool CanCheckIn(int status, bool roomClean, const QDate& checkIn, const QDate& today,
                bool mustBeAtCheckInDate) {
    return CheckInBlock(status, roomClean, checkIn, today, mustBeAtCheckInDate) ==
           TCheckInBlock::None;
}

// Every status other than the four named cases gives NotArrived: Unsaved, New, Modify, Confirmed
// and any unknown code.
TCheckOutBlock CheckOutBlock(int status) {
    using namespace ReservationStatus;
    switch (status) {
        case CheckIn:
            return TCheckOutBlock::None;
        case CheckOut:
            return TCheckOutBlock::Departed;
        case Cancel:
        case NoShow:
            return TCheckOutBlock::Cancelled;
        default:
            return TCheckOutBlock::NotArrived;
    }
}

bool CanCheckOut(int status) {
    return CheckOutBlock(status) == TCheckOutBlock::None;
}

QString StatusName(int code) {
    // A negative code or one of 8 and above gives an empty text rather than reading out of range.
    if (code < 0 || code >= StatusNames().size()) {
        return {};
    }
    return StatusNames().at(code);
}

int StatusCode(const QString& name) {
    // From the end, so "New" gives 1, never the unsaved 0.
    for (qsizetype code = StatusNames().size() - 1; code > 0; --code) {
        if (StatusNames().at(code) == name) {
            return static_cast<int>(code);
        }
    }
    // No match gives 0, the same code as Unsaved, so an unknown name cannot be told apart from an
    // unsaved status.
    return 0;
}

// The list is cleared first, so an unknown code leaves it empty. Each list starts with the current
// status, except that Unsaved starts with New and Modify shares Confirmed's list. A stored Cancel
// offers nothing else, while CheckOut and NoShow can still be cancelled.
void FillStatusChoices(QStringList& strings, int code) {
    using namespace ReservationStatus;
    strings.clear();
    QList<int> codes;
    switch (code) {
        case Unsaved:
            codes = {New, Confirmed, CheckIn};
            break;
        case New:
            // Shown as stored first: opening a reservation does not confirm it.
            codes = {New, Confirmed, Modify, CheckIn, Cancel, NoShow};
            break;
        case Modify:
        case Confirmed:
            codes = {Confirmed, Modify, CheckIn, Cancel, NoShow};
            break;
        case CheckIn:
            codes = {CheckIn, CheckOut, Cancel};
            break;
        case CheckOut:
            codes = {CheckOut, Cancel};
            break;
        case Cancel:
            codes = {Cancel};
            break;
        case NoShow:
            codes = {NoShow, Cancel};
            break;
        default:
            break;
    }
    for (int choice : codes) {
        strings << StatusName(choice);
    }
}

// ---- TReservation

const TColumnTable<TReservation>& TReservation::ColumnTable() {
    using C = TColumnsOf<TReservation>;
    // Built once on first call and shared after that. TaxRatio is marked as a Ratio column, and
    // the eight fields from IsDelete to Updator are ReadOnly. CurrencyMark and RoomState have no
    // entry, which keeps them out of storage.
    static const TColumnTable<TReservation> table = {
        C::Field<&TReservation::ID>("ID"),
        C::Field<&TReservation::Code>("Code"),
        C::Field<&TReservation::Status>("Status"),
        C::Field<&TReservation::BuildTime>("BuildTime"),
        C::Field<&TReservation::BuilderID>("BuilderID"),
        C::Field<&TReservation::Builder>("Builder"),
        C::Field<&TReservation::SourceID>("SourceID"),
        C::Field<&TReservation::Source>("Source"),
        C::Field<&TReservation::GuaranteeID>("GuaranteeID"),
        C::Field<&TReservation::Guarantee>("Guarantee"),
        C::Field<&TReservation::CheckInDate>("CheckInDate"),
        C::Field<&TReservation::CheckOutDate>("CheckOutDate"),
        C::Field<&TReservation::AdultNum>("AdultNum"),
        C::Field<&TReservation::ChildNum>("ChildNum"),
        C::Field<&TReservation::InfantNum>("InfantNum"),
        C::Field<&TReservation::RoomID>("RoomID"),
        C::Field<&TReservation::Room>("Room"),
        C::Field<&TReservation::RoomTypeID>("RoomTypeID"),
        C::Field<&TReservation::RoomType>("RoomType"),
        C::Field<&TReservation::GuestID>("GuestID"),
        C::Field<&TReservation::GuestName>("GuestName"),
        C::Field<&TReservation::GuestEmail>("GuestEmail"),
        C::Field<&TReservation::GuestPhone>("GuestPhone"),
        C::Field<&TReservation::SpecialRequest>("SpecialRequest"),
        C::Field<&TReservation::CompanyID>("CompanyID"),
        C::Field<&TReservation::Company>("Company"),
        C::Field<&TReservation::CompanyNotes>("CompanyNotes"),
        C::Field<&TReservation::Address>("Address"),
        C::Field<&TReservation::City>("City"),
        C::Field<&TReservation::State>("State"),
        C::Field<&TReservation::CountryID>("CountryID"),
        C::Field<&TReservation::Country>("Country"),
        C::Field<&TReservation::PostCode>("PostCode"),
        C::Field<&TReservation::CurrencyID>("CurrencyID"),
        C::Field<&TReservation::RoomTotal>("RoomTotal"),
        C::Field<&TReservation::ServiceTotal>("ServiceTotal"),
        C::Field<&TReservation::TaxRatio, TColumnType::Ratio>("TaxRatio"),
        C::Field<&TReservation::Tax>("Tax"),
        C::Field<&TReservation::TaxTotal>("TaxTotal"),
        C::Field<&TReservation::Discount>("Discount"),
        C::Field<&TReservation::Total>("Total"),
        C::Field<&TReservation::Paid>("Paid"),
        C::Field<&TReservation::Balance>("Balance"),
        C::Field<&TReservation::IsDelete>("IsDelete", TColumnUse::ReadOnly),
        C::Field<&TReservation::RowVersion>("RowVersion", TColumnUse::ReadOnly),
        C::Field<&TReservation::InsertTime>("InsertTime", TColumnUse::ReadOnly),
        C::Field<&TReservation::InsertorID>("InsertorID", TColumnUse::ReadOnly),
        C::Field<&TReservation::Insertor>("Insertor", TColumnUse::ReadOnly),
        C::Field<&TReservation::UpdateTime>("UpdateTime", TColumnUse::ReadOnly),
        C::Field<&TReservation::UpdatorID>("UpdatorID", TColumnUse::ReadOnly),
        C::Field<&TReservation::Updator>("Updator", TColumnUse::ReadOnly),
    };
    return table;
}

// Counts departure minus arrival, so arriving on the 18th and leaving on the 21st gives 3. Either
// date invalid gives 0; a departure before arrival gives a negative count.
int TReservation::Nights() const {
    return CheckInDate.isValid() && CheckOutDate.isValid()
               ? static_cast<int>(CheckInDate.daysTo(CheckOutDate))
               : 0;
}

// ---- TRoomOccupation

const TColumnTable<TRoomOccupation>& TRoomOccupation::ColumnTable() {
    using C = TColumnsOf<TRoomOccupation>;
    // Unlike the reservation table, IsDelete here is not ReadOnly, so the flag TakeReservation
    // sets is written with the night.
    static const TColumnTable<TRoomOccupation> table = {
        C::Field<&TRoomOccupation::ID>("ID"),
        C::Field<&TRoomOccupation::RoomID>("RoomID"),
        C::Field<&TRoomOccupation::RoomTypeID>("RoomTypeID"),
        C::Field<&TRoomOccupation::ReservationID>("ReservationID"),
        C::Field<&TRoomOccupation::ReservationStatus>("ReservationStatus"),
        C::Field<&TRoomOccupation::CheckInDate>("CheckInDate"),
        C::Field<&TRoomOccupation::GuestID>("GuestID"),
        C::Field<&TRoomOccupation::GuestName>("GuestName"),
        C::Field<&TRoomOccupation::OccupationDate>("OccupationDate"),
        C::Field<&TRoomOccupation::CurrencyID>("CurrencyID"),
        C::Field<&TRoomOccupation::Rate>("Rate"),
        C::Field<&TRoomOccupation::IsDelete>("IsDelete"),
    };
    return table;
}

// Leaves ID, RoomID, RoomTypeID, OccupationDate and Rate untouched. Those come from OfferNights or
// the stored night.
void TRoomOccupation::TakeReservation(const TReservation& reservation) {
    ReservationID = reservation.ID;
    ReservationStatus = reservation.Status;
    CheckInDate = reservation.CheckInDate;
    GuestID = reservation.GuestID;
    GuestName = reservation.GuestName;
    CurrencyID = reservation.CurrencyID;
    // Recomputed from the status on every call, so a night marked deleted by Cancel or NoShow is
    // stored live again once the status holds the room.
    IsDelete = ReservationStatus::HoldsRoom(reservation.Status) ? 0 : 1;
}

// ---- TReservationService

const TColumnTable<TReservationService>& TReservationService::ColumnTable() {
    using C = TColumnsOf<TReservationService>;
    static const TColumnTable<TReservationService> table = {
        C::Field<&TReservationService::ID>("ID"),
        C::Field<&TReservationService::ReservationID>("ReservationID"),
        C::Field<&TReservationService::ServiceTime>("ServiceTime"),
        C::Field<&TReservationService::ServiceID>("ServiceID"),
        C::Field<&TReservationService::ServiceName>("ServiceName"),
        C::Field<&TReservationService::ServiceCode>("ServiceCode"),
        C::Field<&TReservationService::ServiceTypeID>("ServiceTypeID"),
        C::Field<&TReservationService::ServiceType>("ServiceType"),
        C::Field<&TReservationService::CurrencyID>("CurrencyID"),
        C::Field<&TReservationService::Rate>("Rate"),
        C::Field<&TReservationService::Quantity>("Quantity"),
        C::Field<&TReservationService::Subtotal>("Subtotal"),
        C::Field<&TReservationService::IsDelete>("IsDelete"),
    };
    return table;
}

// ---- TReservationPayment

const TColumnTable<TReservationPayment>& TReservationPayment::ColumnTable() {
    using C = TColumnsOf<TReservationPayment>;
    static const TColumnTable<TReservationPayment> table = {
        C::Field<&TReservationPayment::ID>("ID"),
        C::Field<&TReservationPayment::ReservationID>("ReservationID"),
        C::Field<&TReservationPayment::PayTypeID>("PayTypeID"),
        C::Field<&TReservationPayment::PayType>("PayType"),
        C::Field<&TReservationPayment::CreditCardTypeID>("CreditCardTypeID"),
        C::Field<&TReservationPayment::CreditCardType>("CreditCardType"),
        C::Field<&TReservationPayment::CreditCardNo>("CreditCardNo"),
        C::Field<&TReservationPayment::ExpireMonth>("ExpireMonth"),
        C::Field<&TReservationPayment::ExpireYear>("ExpireYear"),
        C::Field<&TReservationPayment::NameOnCard>("NameOnCard"),
        C::Field<&TReservationPayment::RefNo>("RefNo"),
        C::Field<&TReservationPayment::CurrencyTypeID>("CurrencyTypeID"),
        C::Field<&TReservationPayment::CurrencyType>("CurrencyType"),
        C::Field<&TReservationPayment::ForeignSymbol>("ForeignSymbol"),
        C::Field<&TReservationPayment::ForeignExchangeRate>("ForeignExchangeRate"),
        C::Field<&TReservationPayment::ForeignTotal>("ForeignTotal"),
        C::Field<&TReservationPayment::Total>("Total"),
        C::Field<&TReservationPayment::PayTime>("PayTime"),
        C::Field<&TReservationPayment::IsDelete>("IsDelete"),
    };
    return table;
}

// ---- Money

TReservationTotals ReservationTotals(const TRoomOccupationList& occupations,
                                     const TReservationServiceList& services,
                                     const TReservationPaymentList& payments, TMoney discount,
                                     std::optional<double> taxRatio) {
    // Every entry of each list is summed. For example: two nights at 100 plus services of 50 give
    // a net 250. A discount of 30 leaves 220 taxable, a ratio of 10 adds 22 tax for a total of
    // 242, and paid 100 leaves a balance of 142.
    TReservationTotals totals;
    for (const auto& night : occupations) {
        totals.RoomTotal += night->Rate;
    }
    for (const auto& line : services) {
        totals.ServiceTotal += line->Subtotal;
    }
    totals.NetTotal = totals.RoomTotal + totals.ServiceTotal;
    const TMoney taxable = totals.NetTotal - discount;
    // Without a ratio, Tax and TaxRatio keep their defaults and Total is the taxable amount alone.
    if (taxRatio) {
        totals.TaxRatio = *taxRatio;
        totals.Tax = taxable.Percent(*taxRatio);
    }
    totals.Total = totals.Tax + taxable;
    for (const auto& payment : payments) {
        totals.Paid += payment->Total;
    }
    totals.Balance = totals.Total - totals.Paid;
    return totals;
}

// TaxTotal is not set here and keeps whatever the reservation held. The discount should be the one
// given to ReservationTotals, or the stored amounts will not add up.
void ApplyTotals(TReservation& reservation, const TReservationTotals& totals, TMoney discount) {
    reservation.RoomTotal = totals.RoomTotal;
    reservation.ServiceTotal = totals.ServiceTotal;
    reservation.TaxRatio = totals.TaxRatio;
    reservation.Tax = totals.Tax;
    reservation.Discount = discount;
    reservation.Total = totals.Total;
    reservation.Paid = totals.Paid;
    reservation.Balance = totals.Balance;
}

QString PaymentDetails(const TReservationPayment& payment) {
    QStringList lines;
    // The foreign amount is shown only when a paying currency is set and its amount is above zero.
    if (!payment.CurrencyTypeID.isEmpty() && payment.ForeignTotal > TMoney()) {
        lines << FormatMoney(payment.ForeignTotal, payment.ForeignSymbol);
    }
    for (const QString* text :
         {&payment.RefNo, &payment.CreditCardType, &payment.CreditCardNo, &payment.NameOnCard}) {
        if (!text->isEmpty()) {
            lines << *text;
        }
    }
    return lines.join(u'\r');
}

// The number is padded to a minimum width, not cut. With type 0, number 7 ends in "007" and number
// 1234 in "1234"; with type 2, number 7 ends in "-0007".
QString ReservationCode(int codeType, int number, const QDate& today) {
    switch (codeType) {
        case 0:
            return today.toString(QStringLiteral("yyMMdd")) +
                   QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
        case 1:
            return today.toString(QStringLiteral("yyyyMMdd")) +
                   QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
        case 2:
            return today.toString(QStringLiteral("yyyy")) + u'-' +
                   QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
        default:
            return {};
    }
}

// One night per entry in Rates, on consecutive days from the offer's check-in. Three rates give
// that day and the next two. Status, guest and check-in fields stay at their defaults until
// TakeReservation fills them.
std::vector<TRoomOccupation> OfferNights(const TRoomSelect& offer, const QString& reservationID,
                                         const QString& currencyID) {
    std::vector<TRoomOccupation> nights;
    nights.reserve(offer.Rates.size());
    for (std::size_t i = 0; i < offer.Rates.size(); ++i) {
        TRoomOccupation& night = nights.emplace_back();
        night.RoomID = offer.RoomID;
        night.RoomTypeID = offer.RoomTypeID;
        night.ReservationID = reservationID;
        night.CurrencyID = currencyID;
        night.OccupationDate = offer.CheckInDate.addDays(static_cast<qint64>(i));
        night.Rate = offer.Rates[i];
    }
    return nights;
}

// An offer with the given rate ID wins outright. If none matches, or the ID is empty, each offer
// is scored by the nights whose priced amount equals its rate on that date. For example, with
// priced nights 90 and 100, offer A at 100 and 100 scores 1 and offer B at 90 and 100 scores 2, so
// B is kept. A strict greater-than keeps the earlier offer on a tie, and the first offer when none
// agrees.
const TRoomSelect* KeptOffer(const std::vector<const TRoomSelect*>& offers,
                             const QString& roomRateID, const std::map<QDate, TMoney>& priced) {
    if (offers.empty()) {
        return nullptr;
    }
    if (!roomRateID.isEmpty()) {
        for (const TRoomSelect* offer : offers) {
            if (offer->RoomRateID == roomRateID) {
                return offer;
            }
        }
    }
    // The rate is not stored with a reservation: the one that priced its nights so is kept.
    const TRoomSelect* best = offers.front();
    int bestAgreeing = 0;
    for (const TRoomSelect* offer : offers) {
        int agreeing = 0;
        for (std::size_t i = 0; i < offer->Rates.size(); ++i) {
            const auto night = priced.find(offer->CheckInDate.addDays(static_cast<qint64>(i)));
            if (night != priced.end() && night->second == offer->Rates[i]) {
                ++agreeing;
            }
        }
        if (agreeing > bestAgreeing) {
            best = offer;
            bestAgreeing = agreeing;
        }
    }
    return best;
}

// Month names come from the default QLocale, so they follow the system language. The check-out
// part carries its year only when that differs from today's year. The check-in part carries its
// year only when the stay crosses a year.
QString StayDatesText(const QDate& checkIn, const QDate& checkOut, const QDate& today) {
    const QLocale locale;
    const QString dayMonth = QStringLiteral("d MMM");
    const QString withYear = QStringLiteral("d MMM yyyy");
    const QString last =
        locale.toString(checkOut, checkOut.year() == today.year() ? dayMonth : withYear);
    if (checkIn.year() == checkOut.year() && checkIn.month() == checkOut.month()) {
        // A stay within one month shows only the check-in day number, joined to the check-out text
        // by an unspaced en dash. Other stays use a spaced one.
        return QString::number(checkIn.day()) + QChar(0x2013) + last;
    }
    const QString first =
        locale.toString(checkIn, checkIn.year() == checkOut.year() ? dayMonth : withYear);
    return first + QStringLiteral(" \u2013 ") + last;
}
