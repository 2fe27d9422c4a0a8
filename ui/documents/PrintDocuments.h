#pragma once

#include <QString>
#include <QStringList>

#include "documents/PDFDocument.h"

class QWidget;
class TFrameManager;
struct TReservation;
class TReservationServiceList;

// Prints the invoice or receipt of a reservation the way the hotel prints: with the setting
// "Config"/"Printer" 0 a PDF file the user names and may then open, otherwise a ticket on the
// thermal printer. services are the reservation's live services; its nights, payments and the
// tax number of its company are read here. False when nothing was printed: cancelled, or failed
// with the failure shown.
bool PrintReservationDocument(TFrameManager& stores, QWidget* parent, TDocumentKind kind,
                              const TReservation& reservation,
                              const TReservationServiceList& services);

// Asks for the file ("INV" or "REC" and the reservation code proposed), writes it and offers to
// open it; a file that could not be written is reported instead.
bool SavePDFDocument(QWidget* parent, TDocumentKind kind, const TDocumentContent& content,
                     const TDocumentTexts& texts);

// Thermal tickets; a printer that cannot be reached or does not take the ticket in time is
// reported once.
bool PrintThermalInvoice(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content);
bool PrintThermalReceipt(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content);
bool SendToThermalPrinter(const QStringList& lines);
