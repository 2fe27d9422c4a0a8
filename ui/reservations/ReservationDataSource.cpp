/*
 * Item-model sources for the reservation grids: the reservation list, a reservation's nights, its
 * services and its payments. Each class hands its column table (column id, caption object name,
 * English caption) to TListDataSource and answers Value for a record, column and role. Every Value
 * answers the alignment role first, right-aligning numbers and money. It then answers only the
 * display and edit roles, returning an empty QVariant for any other role or an unknown column.
 * Money goes through MoneyValue, which gives formatted text for display and a plain double for
 * editing, so sums and exports see numbers.
 */
#include "reservations/ReservationDataSource.h"

#include "settings/SettingsStore.h"

namespace {

// Built once, as the int of the alignment flags, and returned for every right-aligned cell.
const QVariant RightAligned = int(Qt::AlignRight | Qt::AlignVCenter);

// The amount for display with symbol (or the hotel's), as a number otherwise.
QVariant MoneyValue(const TSettingsStore& settings, TMoney amount, int role,
                    const QString& symbol = QString()) {
    // Callers pass only the display or edit role here, so this branch is the edit role: the amount
    // as a double, e.g. 12.50 comes back as 12.5 rather than text.
    if (role != Qt::DisplayRole) {
        return amount.ToDouble();
    }
    // A record's own currency mark wins over the hotel's format. An empty symbol falls through to
    // the settings' FormatMoney.
    if (!symbol.isEmpty()) {
        return FormatMoney(amount, symbol);
    }
    return settings.FormatMoney(amount.ToDouble());
}

// The roles for which Value returns content. Alignment is answered before this test.
bool Shown(int role) {
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

}  // namespace

// The entries follow the order of the Column enum. Each entry gives the caption's object name and
// the English header used when no caption is found.
TReservationDataSource::TReservationDataSource(const TSettingsStore& settings,
                                               TReservationList& list, QObject* parent)
    : TListDataSource(
          list,
          {{Code, QStringLiteral("colCode"), QStringLiteral("Code")},
           {Status, QStringLiteral("colStatus"), QStringLiteral("Status")},
           {GuestName, QStringLiteral("colGuestName"), QStringLiteral("Guest Name")},
           {GuestEmail, QStringLiteral("colGuestEmail"), QStringLiteral("Guest Email")},
           {GuestPhone, QStringLiteral("colGuestPhone"), QStringLiteral("Guest Phone")},
           {CheckInDate, QStringLiteral("colCheckInDate"), QStringLiteral("Check In")},
           {CheckOutDate, QStringLiteral("colCheckOutDate"), QStringLiteral("Check Out")},
           {AdultNum, QStringLiteral("colAdultNum"), QStringLiteral("Adult No.")},
           {ChildNum, QStringLiteral("colChildNum"), QStringLiteral("Child No.")},
           {InfantNum, QStringLiteral("colInfantNum"), QStringLiteral("Infant No.")},
           {NetTotal, QStringLiteral("colNetTotal"), QStringLiteral("Net Total")},
           {Discount, QStringLiteral("colDiscount"), QStringLiteral("Discount")},
           {Tax, QStringLiteral("colTax"), QStringLiteral("Tax")},
           {Total, QStringLiteral("colTotal"), QStringLiteral("Total")},
           {Paid, QStringLiteral("colPaid"), QStringLiteral("Paid")},
           {Balance, QStringLiteral("colBalance"), QStringLiteral("Balance")},
           {SpecialRequest, QStringLiteral("colSpecialRequest"),
            QStringLiteral("Special Requirement")},
           {BuildTime, QStringLiteral("colBuildTime"), QStringLiteral("Booking Time")},
           {Builder, QStringLiteral("colBuilder"), QStringLiteral("User")}},
          parent),
      m_settings(settings) {}

QVariant TReservationDataSource::Value(const TReservation& record, int column, int role) const {
    // Relies on the enum order: NetTotal through Balance are the six money columns, and AdultNum
    // through InfantNum are the three counts. A column inserted inside either range would be
    // aligned, and for money formatted, like its neighbours.
    const bool money = column >= NetTotal && column <= Balance;
    if (role == Qt::TextAlignmentRole) {
        return money || (column >= AdultNum && column <= InfantNum) ? RightAligned : QVariant();
    }
    if (!Shown(role)) {
        return {};
    }
    switch (column) {
        case Code:
            return record.Code;
        case Status:
            // The status code is shown by its name rather than its number.
            return StatusName(record.Status);
        case GuestName:
            return record.GuestName;
        case GuestEmail:
            return record.GuestEmail;
        case GuestPhone:
            return record.GuestPhone;
        case CheckInDate:
            return record.CheckInDate;
        case CheckOutDate:
            return record.CheckOutDate;
        case AdultNum:
            return record.AdultNum;
        case ChildNum:
            return record.ChildNum;
        case InfantNum:
            return record.InfantNum;
        case NetTotal:
            // Net total is not a field of the record: it is room total plus service total, e.g.
            // 300 + 45 = 345, before discount and tax.
            return MoneyValue(m_settings, record.RoomTotal + record.ServiceTotal, role,
                              record.CurrencyMark);
        case Discount:
            return MoneyValue(m_settings, record.Discount, role, record.CurrencyMark);
        case Tax:
            return MoneyValue(m_settings, record.Tax, role, record.CurrencyMark);
        case Total:
            return MoneyValue(m_settings, record.Total, role, record.CurrencyMark);
        case Paid:
            return MoneyValue(m_settings, record.Paid, role, record.CurrencyMark);
        case Balance:
            return MoneyValue(m_settings, record.Balance, role, record.CurrencyMark);
        case SpecialRequest:
            return record.SpecialRequest;
        case BuildTime:
            return record.BuildTime;
        case Builder:
            return record.Builder;
        default:
            return {};
    }
}

// Two columns, the night's date and its rate. No currency mark is passed, so the rate takes the
// hotel's format.
TRoomOccupationDataSource::TRoomOccupationDataSource(const TSettingsStore& settings,
                                                     TRoomOccupationList& list, QObject* parent)
    : TListDataSource(list,
                      {{OccupationDate, QStringLiteral("colDate"), QStringLiteral("Date")},
                       {Rate, QStringLiteral("colRate"), QStringLiteral("Rate")}},
                      parent),
      m_settings(settings) {}

QVariant TRoomOccupationDataSource::Value(const TRoomOccupation& record, int column,
                                          int role) const {
    // Only the rate is right-aligned; the date keeps the default alignment.
    if (role == Qt::TextAlignmentRole) {
        return column == Rate ? RightAligned : QVariant();
    }
    if (!Shown(role)) {
        return {};
    }
    switch (column) {
        case OccupationDate:
            return record.OccupationDate;
        case Rate:
            return MoneyValue(m_settings, record.Rate, role);
        default:
            return {};
    }
}

// Delegates to the second constructor with the reservation dialog's column captions. A section
// wanting other caption names passes its own table instead.
TReservationServiceDataSource::TReservationServiceDataSource(const TSettingsStore& settings,
                                                             TReservationServiceList& list,
                                                             QObject* parent)
    : TReservationServiceDataSource(
          settings, list,
          {{ServiceTime, QStringLiteral("colServiceTime"), QStringLiteral("Date")},
           {ServiceName, QStringLiteral("colName"), QStringLiteral("Name")},
           {Rate, QStringLiteral("colUnitPrice"), QStringLiteral("Rate")},
           {Quantity, QStringLiteral("colQuantity"), QStringLiteral("Qty")},
           {Subtotal, QStringLiteral("colSubtotal"), QStringLiteral("Subtotal")}},
          parent) {}

// The column table is moved into the base. Its ids must still be Column values, since Value
// switches on them.
TReservationServiceDataSource::TReservationServiceDataSource(const TSettingsStore& settings,
                                                             TReservationServiceList& list,
                                                             std::vector<TDataColumn> columns,
                                                             QObject* parent)
    : TListDataSource(list, std::move(columns), parent), m_settings(settings) {}

QVariant TReservationServiceDataSource::Value(const TReservationService& record, int column,
                                              int role) const {
    if (role == Qt::TextAlignmentRole) {
        // Everything but time and name is a number (rate, quantity, subtotal) and is
        // right-aligned.
        return column == ServiceTime || column == ServiceName ? QVariant() : RightAligned;
    }
    if (!Shown(role)) {
        return {};
    }
    switch (column) {
        case ServiceTime:
            return record.ServiceTime;
        case ServiceName:
            return record.ServiceName;
        case Rate:
            // Service and payment amounts carry no currency mark here and use the hotel's format.
            return MoneyValue(m_settings, record.Rate, role);
        case Quantity:
            return record.Quantity;
        case Subtotal:
            return MoneyValue(m_settings, record.Subtotal, role);
        default:
            return {};
    }
}

TReservationPaymentDataSource::TReservationPaymentDataSource(const TSettingsStore& settings,
                                                             TReservationPaymentList& list,
                                                             QObject* parent)
    : TListDataSource(list,
                      {{PayTime, QStringLiteral("colPaymentTime"), QStringLiteral("Time")},
                       {PayType, QStringLiteral("colPaymentType"), QStringLiteral("Pay Type")},
                       {Total, QStringLiteral("colPaymentTotal"), QStringLiteral("Total")},
                       {Details, QStringLiteral("colPaymentDetails"), QStringLiteral("Details")}},
                      parent),
      m_settings(settings) {}

QVariant TReservationPaymentDataSource::Value(const TReservationPayment& record, int column,
                                              int role) const {
    if (role == Qt::TextAlignmentRole) {
        // Only the payment's total is right-aligned.
        return column == Total ? RightAligned : QVariant();
    }
    if (!Shown(role)) {
        return {};
    }
    switch (column) {
        case PayTime:
            return record.PayTime;
        case PayType:
            return record.PayType;
        case Total:
            return MoneyValue(m_settings, record.Total, role);
        case Details:
            // Details are composed by PaymentDetails from the whole payment record, not read from
            // one field.
            return PaymentDetails(record);
        default:
            return {};
    }
}
