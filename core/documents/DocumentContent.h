#pragma once

#include <QString>

#include <vector>

struct TReservation;
struct TReservationService;
struct TReservationPayment;
class TReservationServiceList;
class TRoomOccupationList;
class TReservationPaymentList;

// What an invoice or receipt prints of one reservation: the reservation with its nights,
// services and payments, all borrowed, and the tax number of the guest's company.
struct TDocumentContent {
    const TReservation& Reservation;
    const TReservationServiceList& Services;
    const TRoomOccupationList& Nights;
    const TReservationPaymentList& Payments;
    QString CompanyTaxNumber;
};

// An amount as a bill prints it: the symbol after the sign, and a true minus sign
// ("−$10.00").
QString BillMoney(double amount, const QString& symbol);

// How a payment was made: its pay type, then the card type when there is one.
QString PaymentMethod(const TReservationPayment& payment);
// Paid in a currency other than the reservation's own.
bool IsForeignPayment(const TReservationPayment& payment);

// The services in the order they were used; lines of the same time keep their list order.
std::vector<const TReservationService*> ServicesByTime(const TReservationServiceList& services);
