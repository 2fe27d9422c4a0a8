#include "documents/PrintDocuments.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/FrameManager.h"
#include "documents/PDFConfirmForm.h"
#include "documents/ThermalTicket.h"
#include "reservations/Reservation.h"
#include "shell/DialogBase.h"
#include "shell/MessageDialogs.h"
#include "shell/UiSeams.h"

namespace {

QString Caption(const QString& section, const QString& key, const QString& defaultText) {
    return FrameManager ? FrameManager->GetCaption(section, key, defaultText) : defaultText;
}

QString PdfCaption(const char* key, const char* defaultText) {
    return Caption(QStringLiteral("PDF"), QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

}  // namespace

bool PrintReservationDocument(QWidget* parent, TDocumentKind kind, const TReservation& reservation,
                              const TReservationServiceList& services) {
    const bool pdf =
        !FrameManager ||
        FrameManager->GetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"), 0) == 0;
    if (pdf) {
        return SavePDFDocument(parent, kind, reservation, services);
    }
    const QString company = FrameManager->GetHotelName();
    const QString taxName = FrameManager->GetSettingStr(
        QStringLiteral("Company"), QStringLiteral("TaxName"), QStringLiteral("VAT"));
    const QString taxNumber =
        FrameManager->GetSettingStr(QStringLiteral("Company"), QStringLiteral("TaxNum"), {});
    return kind == TDocumentKind::Invoice
               ? PrintThermalInvoice(company, taxName, taxNumber, services, reservation)
               : PrintThermalReceipt(company, taxName, taxNumber, services, reservation);
}

bool SavePDFDocument(QWidget* parent, TDocumentKind kind, const TReservation& reservation,
                     const TReservationServiceList& services) {
    const bool invoice = kind == TDocumentKind::Invoice;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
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
    if (QFileInfo(fileName).suffix().isEmpty()) {
        fileName += QStringLiteral(".pdf");
    }
    const bool written = invoice ? TPDFInvoice(fileName, services, reservation).Generate()
                                 : TPDFReceipt(fileName, services, reservation).Generate();
    if (!written) {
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
    ExecDialog(confirm);
    return true;
}

bool PrintThermalInvoice(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TReservationServiceList& services,
                         const TReservation& reservation) {
    return SendToThermalPrinter(
        ThermalTicket::InvoiceLines(companyName, taxName, taxNumber, services, reservation));
}

bool PrintThermalReceipt(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TReservationServiceList& services,
                         const TReservation& reservation) {
    return SendToThermalPrinter(
        ThermalTicket::ReceiptLines(companyName, taxName, taxNumber, services, reservation));
}

bool SendToThermalPrinter(const QStringList& lines) {
    if (ThermalTicket::Write(lines, ThermalTicket::DeviceName(), ThermalTicket::CodePageName())) {
        return true;
    }
    ShowInfo(Caption(QStringLiteral("Thermal"), QStringLiteral("PrinterNotFound"),
                     QStringLiteral("Thermal Printer Not Found, Please Inspect Your Printer, And "
                                    "then, Print Again")));
    return false;
}
