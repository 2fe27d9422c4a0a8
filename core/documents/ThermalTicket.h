#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TReservation;
class TReservationServiceList;

// Fixed-width text tickets for an 80 mm thermal printer: about 42 characters a line, amounts
// without a currency symbol. The ticket texts are the printer's own and are not translated.
namespace ThermalTicket {

// The device the tickets go to: "Config.ini" [Config] ThermalPrinter, a printer device or any
// other path (a file or a named pipe serves too).
QString DeviceName();
// The code page the printer prints with: "Config.ini" [Config] ThermalCodePage.
QString CodePageName();

// The lines of an invoice ticket: header, items, totals with deposit and balance due.
QStringList InvoiceLines(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TReservationServiceList& services,
                         const TReservation& reservation);
// The same without the deposit and balance due lines, titled as a receipt.
QStringList ReceiptLines(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TReservationServiceList& services,
                         const TReservation& reservation);

// Text in the printer's code page ("windows-1252", "cp437", "cp850", "iso-8859-1" or "utf-8",
// any case; another name falls back to windows-1252); characters the page lacks become "?".
QByteArray Encode(const QString& text, const QString& codePage);
// What reaches the printer: each line ended by CR LF, then the paper feed ESC J 140 and CR LF.
QByteArray TicketBytes(const QStringList& lines, const QString& codePage);
// Writes the ticket to the device. The device must exist: a printer that is not attached has no
// device to open, and a new file in its place would swallow the ticket. False with the reason
// in error when it could not be opened or written; what was written stays sent.
bool Write(const QStringList& lines, const QString& device, const QString& codePage,
           QString* error = nullptr);

}  // namespace ThermalTicket
