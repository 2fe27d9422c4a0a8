#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "documents/DocumentContent.h"

// Fixed-width text tickets for an 80 mm thermal printer: about 42 characters a line, amounts
// without a currency symbol. The ticket texts are the printer's own and are not translated.
namespace ThermalTicket {

// The device the tickets go to: "Config.ini" [Config] ThermalPrinter, a printer device or any
// other path (a file or a named pipe serves too).
QString DeviceName();
// The code page the printer prints with: "Config.ini" [Config] ThermalCodePage.
QString CodePageName();

// The lines of an invoice ticket: header with the stay, the room nights a line per run of equal
// price, the services on their days, totals, the payments as paid and the balance due.
QStringList InvoiceLines(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content);
// The same without the balance due, titled as a receipt; the payments only when there are any.
QStringList ReceiptLines(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content);

// Text in the printer's code page ("windows-1252", "cp437", "cp850", "iso-8859-1" or "utf-8",
// any case; another name falls back to windows-1252); characters the page lacks become "?".
QByteArray Encode(const QString& text, const QString& codePage);
// What reaches the printer: each line ended by CR LF, then the paper feed ESC J 140 and CR LF.
QByteArray TicketBytes(const QStringList& lines, const QString& codePage);
enum class TWriteResult {
    Written,
    // No device to open: a printer that is not attached, a wrong path.
    NotFound,
    // The device did not take the whole ticket within the time limit: a printer out of paper or
    // switched off, a queue nobody reads.
    NotResponding
};

// How long a printer may take the ticket before it counts as not responding.
inline constexpr int DefaultTimeLimitMs = 5000;
// The limit of this installation: "Config.ini" [Config] ThermalTimeLimitMs, at least 100.
int TimeLimitMs();

// Writes the ticket to the device without ever blocking longer than timeLimitMs. The device must
// exist: a new file in its place would swallow the ticket. The reason of a failure goes to error;
// what was written stays sent.
TWriteResult Write(const QStringList& lines, const QString& device, const QString& codePage,
                   QString* error = nullptr, int timeLimitMs = DefaultTimeLimitMs);

}  // namespace ThermalTicket
