#pragma once

#include "common/ListDataSource.h"
#include "reservations/Reservation.h"

class TSettingsStore;

// Read-only grids over a reservation and its parts. Money columns show the amount with the
// currency symbol and give the number as their edit value (sums, exports); dates are dates.

class TReservationDataSource : public TListDataSource<TReservation> {
public:
    enum Column {
        Code,
        Status,
        GuestName,
        GuestEmail,
        GuestPhone,
        CheckInDate,
        CheckOutDate,
        AdultNum,
        ChildNum,
        InfantNum,
        NetTotal,
        Discount,
        Tax,
        Total,
        Paid,
        Balance,
        SpecialRequest,
        BuildTime,
        Builder
    };

    explicit TReservationDataSource(const TSettingsStore& settings, TReservationList& list,
                                    QObject* parent = nullptr);

protected:
    QVariant Value(const TReservation& record, int column, int role) const override;

private:
    const TSettingsStore& m_settings;
};

// The nights of a reservation with their prices.
class TRoomOccupationDataSource : public TListDataSource<TRoomOccupation> {
public:
    enum Column { OccupationDate, Rate };

    explicit TRoomOccupationDataSource(const TSettingsStore& settings, TRoomOccupationList& list,
                                       QObject* parent = nullptr);

protected:
    QVariant Value(const TRoomOccupation& record, int column, int role) const override;

private:
    const TSettingsStore& m_settings;
};

class TReservationServiceDataSource : public TListDataSource<TReservationService> {
public:
    enum Column { ServiceTime, ServiceName, Rate, Quantity, Subtotal };

    // Column names are those of the reservation dialog unless a section names them its way.
    explicit TReservationServiceDataSource(const TSettingsStore& settings,
                                           TReservationServiceList& list,
                                           QObject* parent = nullptr);
    TReservationServiceDataSource(const TSettingsStore& settings, TReservationServiceList& list,
                                  std::vector<TDataColumn> columns, QObject* parent = nullptr);

protected:
    QVariant Value(const TReservationService& record, int column, int role) const override;

private:
    const TSettingsStore& m_settings;
};

class TReservationPaymentDataSource : public TListDataSource<TReservationPayment> {
public:
    enum Column { PayTime, PayType, Total, Details };

    explicit TReservationPaymentDataSource(const TSettingsStore& settings,
                                           TReservationPaymentList& list,
                                           QObject* parent = nullptr);

protected:
    QVariant Value(const TReservationPayment& record, int column, int role) const override;

private:
    const TSettingsStore& m_settings;
};
