#include "reservations/Reservation.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Values.h"
#include "reservations/RoomSelect.h"

namespace {

const QStringList& StatusNames() {
    // By code; code 0 (never saved) shows as "New" too.
    static const QStringList names = {QStringLiteral("New"),      QStringLiteral("New"),
                                      QStringLiteral("Modify"),   QStringLiteral("CheckIn"),
                                      QStringLiteral("CheckOut"), QStringLiteral("Cancel"),
                                      QStringLiteral("NoShow"),   QStringLiteral("Confirmed")};
    return names;
}

// Reads every named column of one record through a reader built for it alone.
template <typename Record>
void ReadRecord(Record& record, const QSqlRecord& row) {
    TRowReader reader(row, Record::Columns());
    reader.SetRow(row);
    record.Read(reader);
}

QVariant Stored(TMoney money) {
    return money.ToDouble();
}

}  // namespace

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

bool CanCheckIn(int status, bool roomClean, const QDate& checkIn, const QDate& today,
                bool mustBeAtCheckInDate) {
    return CheckInBlock(status, roomClean, checkIn, today, mustBeAtCheckInDate) ==
           TCheckInBlock::None;
}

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
    return 0;
}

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

TRowReader::TRowReader(const QSqlRecord& columns, const QStringList& names) {
    m_positions.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        m_positions.push_back(columns.indexOf(name));
    }
}

void TRowReader::SetRow(const QSqlQuery& query) {
    m_query = &query;
    m_record = nullptr;
}

void TRowReader::SetRow(const QSqlRecord& record) {
    m_record = &record;
    m_query = nullptr;
}

QVariant TRowReader::Value(int i) const {
    const int position = i >= 0 && i < static_cast<int>(m_positions.size())
                             ? m_positions[static_cast<std::size_t>(i)]
                             : -1;
    if (position < 0) {
        return {};
    }
    if (m_query) {
        return m_query->value(position);
    }
    return m_record ? m_record->value(position) : QVariant();
}

TMoney TRowReader::Money(int i) const {
    return TMoney::FromDouble(Float(i));
}

QDate TRowReader::Date(int i) const {
    return SQLToDate(Str(i));
}

QDateTime TRowReader::DateTime(int i) const {
    return SQLToDateTime(Str(i));
}

// ---- TReservation

const QStringList& TReservation::WrittenColumns() {
    static const QStringList columns = {
        QStringLiteral("ID"),           QStringLiteral("Code"),
        QStringLiteral("Status"),       QStringLiteral("BuildTime"),
        QStringLiteral("BuilderID"),    QStringLiteral("Builder"),
        QStringLiteral("SourceID"),     QStringLiteral("Source"),
        QStringLiteral("GuaranteeID"),  QStringLiteral("Guarantee"),
        QStringLiteral("CheckInDate"),  QStringLiteral("CheckOutDate"),
        QStringLiteral("AdultNum"),     QStringLiteral("ChildNum"),
        QStringLiteral("InfantNum"),    QStringLiteral("RoomID"),
        QStringLiteral("Room"),         QStringLiteral("RoomTypeID"),
        QStringLiteral("RoomType"),     QStringLiteral("GuestID"),
        QStringLiteral("GuestName"),    QStringLiteral("GuestEmail"),
        QStringLiteral("GuestPhone"),   QStringLiteral("SpecialRequest"),
        QStringLiteral("CompanyID"),    QStringLiteral("Company"),
        QStringLiteral("CompanyNotes"), QStringLiteral("Address"),
        QStringLiteral("City"),         QStringLiteral("State"),
        QStringLiteral("CountryID"),    QStringLiteral("Country"),
        QStringLiteral("PostCode"),     QStringLiteral("CurrencyID"),
        QStringLiteral("RoomTotal"),    QStringLiteral("ServiceTotal"),
        QStringLiteral("TaxRatio"),     QStringLiteral("Tax"),
        QStringLiteral("TaxTotal"),     QStringLiteral("Discount"),
        QStringLiteral("Total"),        QStringLiteral("Paid"),
        QStringLiteral("Balance")};
    return columns;
}

const QStringList& TReservation::Columns() {
    static const QStringList columns =
        WrittenColumns() + QStringList{QStringLiteral("IsDelete"),   QStringLiteral("InsertTime"),
                                       QStringLiteral("InsertorID"), QStringLiteral("Insertor"),
                                       QStringLiteral("UpdateTime"), QStringLiteral("UpdatorID"),
                                       QStringLiteral("Updator")};
    return columns;
}

QVariantList TReservation::Values() const {
    return {ID,
            Code,
            Status,
            DateTimeToSQL(BuildTime),
            BuilderID,
            Builder,
            SourceID,
            Source,
            GuaranteeID,
            Guarantee,
            DateToSQL(CheckInDate),
            DateToSQL(CheckOutDate),
            AdultNum,
            ChildNum,
            InfantNum,
            RoomID,
            Room,
            RoomTypeID,
            RoomType,
            GuestID,
            GuestName,
            GuestEmail,
            GuestPhone,
            SpecialRequest,
            CompanyID,
            Company,
            CompanyNotes,
            Address,
            City,
            State,
            CountryID,
            Country,
            PostCode,
            CurrencyID,
            Stored(RoomTotal),
            Stored(ServiceTotal),
            RoundMoney(TaxRatio),
            Stored(Tax),
            Stored(TaxTotal),
            Stored(Discount),
            Stored(Total),
            Stored(Paid),
            Stored(Balance)};
}

void TReservation::Read(const TRowReader& row) {
    int i = 0;
    ID = row.Str(i++);
    Code = row.Str(i++);
    Status = row.Int(i++);
    BuildTime = row.DateTime(i++);
    BuilderID = row.Str(i++);
    Builder = row.Str(i++);
    SourceID = row.Str(i++);
    Source = row.Str(i++);
    GuaranteeID = row.Str(i++);
    Guarantee = row.Str(i++);
    CheckInDate = row.Date(i++);
    CheckOutDate = row.Date(i++);
    AdultNum = row.Int(i++);
    ChildNum = row.Int(i++);
    InfantNum = row.Int(i++);
    RoomID = row.Str(i++);
    Room = row.Str(i++);
    RoomTypeID = row.Str(i++);
    RoomType = row.Str(i++);
    GuestID = row.Str(i++);
    GuestName = row.Str(i++);
    GuestEmail = row.Str(i++);
    GuestPhone = row.Str(i++);
    SpecialRequest = row.Str(i++);
    CompanyID = row.Str(i++);
    Company = row.Str(i++);
    CompanyNotes = row.Str(i++);
    Address = row.Str(i++);
    City = row.Str(i++);
    State = row.Str(i++);
    CountryID = row.Str(i++);
    Country = row.Str(i++);
    PostCode = row.Str(i++);
    CurrencyID = row.Str(i++);
    RoomTotal = row.Money(i++);
    ServiceTotal = row.Money(i++);
    TaxRatio = row.Float(i++);
    Tax = row.Money(i++);
    TaxTotal = row.Money(i++);
    Discount = row.Money(i++);
    Total = row.Money(i++);
    Paid = row.Money(i++);
    Balance = row.Money(i++);
    IsDelete = row.Int(i++);
    InsertTime = row.DateTime(i++);
    InsertorID = row.Str(i++);
    Insertor = row.Str(i++);
    UpdateTime = row.DateTime(i++);
    UpdatorID = row.Str(i++);
    Updator = row.Str(i++);
}

void TReservation::LoadFromRow(const QSqlRecord& row) {
    ReadRecord(*this, row);
}

int TReservation::Nights() const {
    return CheckInDate.isValid() && CheckOutDate.isValid()
               ? static_cast<int>(CheckInDate.daysTo(CheckOutDate))
               : 0;
}

// ---- TRoomOccupation

const QStringList& TRoomOccupation::Columns() {
    static const QStringList columns = {QStringLiteral("ID"),
                                        QStringLiteral("RoomID"),
                                        QStringLiteral("RoomTypeID"),
                                        QStringLiteral("ReservationID"),
                                        QStringLiteral("ReservationStatus"),
                                        QStringLiteral("CheckInDate"),
                                        QStringLiteral("GuestID"),
                                        QStringLiteral("GuestName"),
                                        QStringLiteral("OccupationDate"),
                                        QStringLiteral("CurrencyID"),
                                        QStringLiteral("Rate"),
                                        QStringLiteral("IsDelete")};
    return columns;
}

QVariantList TRoomOccupation::Values() const {
    return {ID,
            RoomID,
            RoomTypeID,
            ReservationID,
            ReservationStatus,
            DateToSQL(CheckInDate),
            GuestID,
            GuestName,
            DateToSQL(OccupationDate),
            CurrencyID,
            Stored(Rate),
            IsDelete};
}

void TRoomOccupation::Read(const TRowReader& row) {
    int i = 0;
    ID = row.Str(i++);
    RoomID = row.Str(i++);
    RoomTypeID = row.Str(i++);
    ReservationID = row.Str(i++);
    ReservationStatus = row.Int(i++);
    CheckInDate = row.Date(i++);
    GuestID = row.Str(i++);
    GuestName = row.Str(i++);
    OccupationDate = row.Date(i++);
    CurrencyID = row.Str(i++);
    Rate = row.Money(i++);
    IsDelete = row.Int(i++);
}

void TRoomOccupation::LoadFromRow(const QSqlRecord& row) {
    ReadRecord(*this, row);
}

void TRoomOccupation::TakeReservation(const TReservation& reservation) {
    ReservationID = reservation.ID;
    ReservationStatus = reservation.Status;
    CheckInDate = reservation.CheckInDate;
    GuestID = reservation.GuestID;
    GuestName = reservation.GuestName;
    CurrencyID = reservation.CurrencyID;
    IsDelete = ReservationStatus::HoldsRoom(reservation.Status) ? 0 : 1;
}

// ---- TReservationService

const QStringList& TReservationService::Columns() {
    static const QStringList columns = {QStringLiteral("ID"),
                                        QStringLiteral("ReservationID"),
                                        QStringLiteral("ServiceTime"),
                                        QStringLiteral("ServiceID"),
                                        QStringLiteral("ServiceName"),
                                        QStringLiteral("ServiceCode"),
                                        QStringLiteral("ServiceTypeID"),
                                        QStringLiteral("ServiceType"),
                                        QStringLiteral("CurrencyID"),
                                        QStringLiteral("Rate"),
                                        QStringLiteral("Quantity"),
                                        QStringLiteral("Subtotal"),
                                        QStringLiteral("IsDelete")};
    return columns;
}

QVariantList TReservationService::Values() const {
    return {ID,
            ReservationID,
            DateTimeToSQL(ServiceTime),
            ServiceID,
            ServiceName,
            ServiceCode,
            ServiceTypeID,
            ServiceType,
            CurrencyID,
            Stored(Rate),
            Quantity,
            Stored(Subtotal),
            IsDelete};
}

void TReservationService::Read(const TRowReader& row) {
    int i = 0;
    ID = row.Str(i++);
    ReservationID = row.Str(i++);
    ServiceTime = row.DateTime(i++);
    ServiceID = row.Str(i++);
    ServiceName = row.Str(i++);
    ServiceCode = row.Str(i++);
    ServiceTypeID = row.Str(i++);
    ServiceType = row.Str(i++);
    CurrencyID = row.Str(i++);
    Rate = row.Money(i++);
    Quantity = row.Int(i++);
    Subtotal = row.Money(i++);
    IsDelete = row.Int(i++);
}

void TReservationService::LoadFromRow(const QSqlRecord& row) {
    ReadRecord(*this, row);
}

// ---- TReservationPayment

const QStringList& TReservationPayment::Columns() {
    static const QStringList columns = {QStringLiteral("ID"),
                                        QStringLiteral("ReservationID"),
                                        QStringLiteral("PayTypeID"),
                                        QStringLiteral("PayType"),
                                        QStringLiteral("CreditCardTypeID"),
                                        QStringLiteral("CreditCardType"),
                                        QStringLiteral("CreditCardNo"),
                                        QStringLiteral("ExpireMonth"),
                                        QStringLiteral("ExpireYear"),
                                        QStringLiteral("NameOnCard"),
                                        QStringLiteral("RefNo"),
                                        QStringLiteral("CurrencyTypeID"),
                                        QStringLiteral("CurrencyType"),
                                        QStringLiteral("ForeignSymbol"),
                                        QStringLiteral("ForeignExchangeRate"),
                                        QStringLiteral("ForeignTotal"),
                                        QStringLiteral("Total"),
                                        QStringLiteral("PayTime"),
                                        QStringLiteral("IsDelete")};
    return columns;
}

QVariantList TReservationPayment::Values() const {
    return {ID,
            ReservationID,
            PayTypeID,
            PayType,
            CreditCardTypeID,
            CreditCardType,
            CreditCardNo,
            ExpireMonth,
            ExpireYear,
            NameOnCard,
            RefNo,
            CurrencyTypeID,
            CurrencyType,
            ForeignSymbol,
            ForeignExchangeRate,
            Stored(ForeignTotal),
            Stored(Total),
            DateTimeToSQL(PayTime),
            IsDelete};
}

void TReservationPayment::Read(const TRowReader& row) {
    int i = 0;
    ID = row.Str(i++);
    ReservationID = row.Str(i++);
    PayTypeID = row.Str(i++);
    PayType = row.Str(i++);
    CreditCardTypeID = row.Str(i++);
    CreditCardType = row.Str(i++);
    CreditCardNo = row.Str(i++);
    ExpireMonth = row.Int(i++);
    ExpireYear = row.Int(i++);
    NameOnCard = row.Str(i++);
    RefNo = row.Str(i++);
    CurrencyTypeID = row.Str(i++);
    CurrencyType = row.Str(i++);
    ForeignSymbol = row.Str(i++);
    ForeignExchangeRate = row.Float(i++);
    ForeignTotal = row.Money(i++);
    Total = row.Money(i++);
    PayTime = row.DateTime(i++);
    IsDelete = row.Int(i++);
}

void TReservationPayment::LoadFromRow(const QSqlRecord& row) {
    ReadRecord(*this, row);
}

// ---- Money

TReservationTotals ReservationTotals(const TRoomOccupationList& occupations,
                                     const TReservationServiceList& services,
                                     const TReservationPaymentList& payments, TMoney discount,
                                     std::optional<double> taxRatio) {
    TReservationTotals totals;
    for (const auto& night : occupations) {
        totals.RoomTotal += night->Rate;
    }
    for (const auto& line : services) {
        totals.ServiceTotal += line->Subtotal;
    }
    totals.NetTotal = totals.RoomTotal + totals.ServiceTotal;
    const TMoney taxable = totals.NetTotal - discount;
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

QString StayDatesText(const QDate& checkIn, const QDate& checkOut, const QDate& today) {
    const QLocale locale;
    const QString dayMonth = QStringLiteral("d MMM");
    const QString withYear = QStringLiteral("d MMM yyyy");
    const QString last =
        locale.toString(checkOut, checkOut.year() == today.year() ? dayMonth : withYear);
    if (checkIn.year() == checkOut.year() && checkIn.month() == checkOut.month()) {
        return QString::number(checkIn.day()) + QChar(0x2013) + last;
    }
    const QString first =
        locale.toString(checkIn, checkIn.year() == checkOut.year() ? dayMonth : withYear);
    return first + QStringLiteral(" \u2013 ") + last;
}
