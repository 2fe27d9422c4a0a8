/*
 * Produces a reservation's invoice or receipt, either as a PDF file or as a ticket on a thermal
 * printer. PrintReservationDocument gathers the stay's nights, payments and company tax number
 * into one TDocumentContent, then picks the output from the hotel settings. SavePDFDocument asks
 * for a file, generates the PDF and shows TPDFConfirmForm. The thermal path builds ticket lines,
 * and SendToThermalPrinter writes them, turning each failure into a message. Each path returns
 * true only when the document was produced.
 */
#include "documents/PrintDocuments.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/CaptionText.h"
#include "common/DialogBase.h"
#include "common/MessageDialogs.h"
#include "common/UiSeams.h"
#include "documents/PDFConfirmForm.h"
#include "documents/ThermalTicket.h"
#include "guests/Company.h"
#include "reservations/Reservation.h"
#include "stores/FrameManager.h"

namespace {

// A local shorthand that keeps CaptionText's order of section, key and default text.
QString Caption(const QString& section, const QString& key, const QString& defaultText) {
    return CaptionText(section, key, defaultText);
}

// All PDF texts come from the "PDF" section. Keys are read as Latin-1, default texts as UTF-8.
QString PdfCaption(const char* key, const char* defaultText) {
    return Caption(QStringLiteral("PDF"), QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

}  // namespace

bool PrintReservationDocument(TFrameManager& stores, QWidget* parent, TDocumentKind kind,
                              const TReservation& reservation,
                              const TReservationServiceList& services) {
    TRoomOccupationList nights;
    TReservationPaymentList payments;
    TCompany company;
    // A document without them still prints: the stay as one line, no payment lines.
    if (!reservation.ID.isEmpty()) {
        stores.Reservations().LoadRoomOccupations(nights, reservation.ID);
        stores.Reservations().LoadReservationPayments(payments, reservation.ID);
        stores.Guests().LoadCompany(company, reservation.CompanyID);
    }
    const TDocumentContent content{reservation, services, nights, payments,
                                   reservation.Company.isEmpty() ? QString() : company.TaxNumber};
    const TSettingsStore& settings = stores.Settings();
    // The hotel settings decide between a PDF file and the thermal printer.
    if (settings.Hotel().PrintsPDF()) {
        return SavePDFDocument(parent, kind, content, TDocumentTexts::FromSettings(settings));
    }
    const QString hotel = settings.GetHotelName();
    const QString taxName = settings.Hotel().TaxName;
    const QString taxNumber = settings.Hotel().TaxNumber;
    // Any kind other than Invoice prints a receipt.
    return kind == TDocumentKind::Invoice ? PrintThermalInvoice(hotel, taxName, taxNumber, content)
                                          : PrintThermalReceipt(hotel, taxName, taxNumber, content);
}

bool SavePDFDocument(QWidget* parent, TDocumentKind kind, const TDocumentContent& content,
                     const TDocumentTexts& texts) {
    const TReservation& reservation = content.Reservation;
    const bool invoice = kind == TDocumentKind::Invoice;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // For reservation code R1001, an invoice proposes "INVR1001.pdf" and a receipt "RECR1001.pdf",
    // both in the documents folder.
    const QString proposed = (invoice ? QStringLiteral("INV") : QStringLiteral("REC")) +
                             reservation.Code + QStringLiteral(".pdf");
    QString fileName =
        GetSaveFileName(parent,
                        invoice ? PdfCaption("SaveInvoice", "Save Invoice")
                                : PdfCaption("SaveReceipt", "Save Receipt"),
                        QDir(folder).filePath(proposed), PdfCaption("Filter", "PDF Files (*.pdf)"));
    if (fileName.isEmpty()) {
        return false;
    }
    // A name typed without a suffix gets ".pdf"; a name with another suffix, such as "stay.txt",
    // is kept as typed.
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".pdf");
    }
    // Generate's result decides between the failure message and the confirmation.
    const bool written = invoice ? TPDFInvoice(fileName, content, texts).Generate()
                                 : TPDFReceipt(fileName, content, texts).Generate();
    if (!written) {
        // The path is shown with the platform's own separators.
        ShowInfo(FillPlaceholder(
                     PdfCaption("WriteFailed",
                                "The document could not be written to %s. Check that the folder "
                                "can be written to and that the disk is not full, then try again."),
                     QDir::toNativeSeparators(fileName)),
                 parent);
        return false;
    }
    TPDFConfirmForm confirm(parent);
    confirm.Prepare(
        invoice ? PdfCaption("InvoiceWord", "invoice") : PdfCaption("ReceiptWord", "receipt"),
        fileName);
    // The confirmation's result is not needed: the document is already written, so true is
    // returned whatever the user clicks.
    ExecDialog(confirm);
    return true;
}

bool PrintThermalInvoice(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content) {
    return SendToThermalPrinter(
        ThermalTicket::InvoiceLines(companyName, taxName, taxNumber, content));
}

bool PrintThermalReceipt(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content) {
    return SendToThermalPrinter(
        ThermalTicket::ReceiptLines(companyName, taxName, taxNumber, content));
}

bool SendToThermalPrinter(const QStringList& lines) {
    // The device, code page and time limit come from ThermalTicket. Each outcome other than
    // Written is shown as a message without a parent window.
    switch (ThermalTicket::Write(lines, ThermalTicket::DeviceName(), ThermalTicket::CodePageName(),
                                 nullptr, ThermalTicket::TimeLimitMs())) {
        case ThermalTicket::TWriteResult::Written:
            return true;
        case ThermalTicket::TWriteResult::NotFound:
            ShowInfo(Caption(QStringLiteral("Thermal"), QStringLiteral("PrinterNotFound"),
                             QStringLiteral("Thermal Printer Not Found, Please Inspect Your "
                                            "Printer, And then, Print Again")));
            return false;
        case ThermalTicket::TWriteResult::NotResponding:
            ShowInfo(Caption(QStringLiteral("Thermal"), QStringLiteral("PrinterNotResponding"),
                             QStringLiteral("Thermal printer not responding. Check that it is "
                                            "switched on and has paper, then print again.")));
            return false;
    }
    // Reached only for a result outside the listed ones, which counts as not printed.
    return false;
}
