/*
 * Exercises PrintReservationDocument, which turns a reservation into an invoice or receipt by one
 * of two routes. With the Printer setting at 0 it writes a PDF to a path chosen in a save dialog
 * and confirms it with PDFConfirmForm. With Printer at 1 it sends a text ticket to the device path
 * stored under ThermalPrinter in the config file, with no save dialog. The fixture builds one
 * reservation with 200.00 in room charges and no services. AnswerSaveDialog replaces the save-file
 * and open-url seams so that each test fixes the chosen path and records what was proposed and
 * opened. Written PDFs are read back with Poppler.
 */
#include <gtest/gtest.h>

#include <poppler-qt6.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <memory>

#include <sys/stat.h>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/UiSeams.h"
#include "documents/PDFConfirmForm.h"
#include "documents/PrintDocuments.h"
#include "guests/Company.h"
#include "reservations/Reservation.h"
#include "stores/FrameManager.h"

namespace {

// Each test gets a fresh database folder, reservation and set of recorded answers.
class PDFConfirm : public ::testing::Test {
protected:
    // Room total, total and balance are all 20000 cents, i.e. 200.00, because nothing has been
    // paid. The reservation code is what the proposed file names are built from.
    PDFConfirm() {
        reservation.Code = QStringLiteral("261212007");
        reservation.BuildTime = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
        reservation.CheckInDate = QDate(2026, 12, 20);
        reservation.CheckOutDate = QDate(2026, 12, 22);
        reservation.RoomID = QStringLiteral("{ROOM}");
        reservation.Room = QStringLiteral("101");
        reservation.GuestName = QStringLiteral("Ana Pérez");
        reservation.RoomTotal = TMoney::FromCents(20000);
        reservation.Total = reservation.RoomTotal;
        reservation.Balance = reservation.RoomTotal;
    }

    // The save dialog answers with answer and records what it proposed.
    void AnswerSaveDialog(const QString& answer) {
        // The third argument is the proposed path including the file name, which the tests check
        // with QFileInfo::fileName.
        UiSeams().getSaveFileName = [this, answer](QWidget*, const QString&, const QString& folder,
                                                   const QString& filter) {
            proposed = folder;
            proposedFilter = filter;
            return answer;
        };
        // Opening always reports success here, and each URL is kept in the order it was asked for.
        UiSeams().openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
    }

    // Builds a path inside the database folder, so every file the tests create is removed with it.
    QString File(const char* name) const {
        return QDir(db.Folder()).filePath(QString::fromLatin1(name));
    }

    TTestDatabase db;
    TReservation reservation;
    // An empty service list, so the documents list only the room charges and payments.
    TReservationServiceList services;
    QString proposed;
    QString proposedFilter;
    QList<QUrl> opened;
};

TEST_F(PDFConfirm, InvoiceIsSavedUnderTheChosenNameAndOffersFileAndFolder) {
    // The confirmation is driven through all three buttons: open the file, open its folder, then
    // close.
    TDialogScript script([](QDialog& dialog) {
        TDialogScript::Click(dialog, QStringLiteral("btnOpenFile"));
        TDialogScript::Click(dialog, QStringLiteral("btnOpenFolder"));
        return TDialogScript::Click(dialog, QStringLiteral("btnClose"));
    });
    const QString chosen = File("invoice");
    AnswerSaveDialog(chosen);
    EXPECT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice, reservation,
                                         services));

    // The proposed name is "INV" plus the reservation code plus ".pdf".
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("INV261212007.pdf"));
    EXPECT_TRUE(proposedFilter.contains(QStringLiteral("*.pdf")));
    // A name without extension gets ".pdf".
    EXPECT_TRUE(QFileInfo(chosen + QStringLiteral(".pdf")).size() > 0);
    ASSERT_EQ(script.Opened(), QStringList{QStringLiteral("PDFConfirmForm")});
    const QString message = script.Messages().value(0);
    EXPECT_TRUE(message.contains(QStringLiteral("The invoice has been generated")));
    EXPECT_FALSE(message.contains(QStringLiteral("DPF")));
    EXPECT_FALSE(message.contains(QStringLiteral("http")));
    // Open file and open folder each reach the URL seam once, first the PDF itself and then its
    // folder.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), chosen + QStringLiteral(".pdf"));
    // Comparing as QFileInfo matches the folder even if the URL spells the path differently, for
    // example with a trailing separator.
    EXPECT_EQ(QFileInfo(opened[1].toLocalFile()), QFileInfo(db.Folder()));
}

TEST_F(PDFConfirm, ReceiptProposesItsOwnName) {
    TDialogScript script;
    AnswerSaveDialog(File("r.pdf"));
    EXPECT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Receipt, reservation,
                                         services));
    // A receipt proposes "REC" plus the code instead of "INV".
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("REC261212007.pdf"));
    EXPECT_TRUE(script.Messages().value(0).contains(QStringLiteral("The receipt has been")));
}

TEST_F(PDFConfirm, CancellingTheSaveDialogWritesAndShowsNothing) {
    TDialogScript script;
    // An empty answer is how a cancelled save dialog is seen. Printing then returns false with no
    // dialog and no file.
    AnswerSaveDialog(QString());
    EXPECT_FALSE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                          reservation, services));
    EXPECT_TRUE(script.Opened().isEmpty());
    EXPECT_EQ(QDir(db.Folder()).entryList({QStringLiteral("*.pdf")}).size(), 0);
}

TEST_F(PDFConfirm, DocumentThatCannotBeWrittenIsReportedInsteadOfConfirmed) {
    TDialogScript script;
    // The parent folders do not exist, so writing fails. An InfoDialogForm reports it instead of
    // the confirmation, and the call returns false.
    AnswerSaveDialog(File("missing/folder/inv.pdf"));
    EXPECT_FALSE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                          reservation, services));
    ASSERT_EQ(script.Opened(), QStringList{QStringLiteral("InfoDialogForm")});
    EXPECT_TRUE(script.Messages().value(0).contains(QStringLiteral("could not be written")));
}

TEST_F(PDFConfirm, ThermalPrinterSettingSendsATicketToTheConfiguredDevice) {
    // The Printer choice lives in the database settings, while the device path lives in the config
    // file.
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"), 1);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    const QString device = File("lp0");
    ASSERT_TRUE(
        Config::WriteConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalPrinter"), device));
    // The device file is created beforehand. Without it, printing takes the not-found path checked
    // in the next test.
    QFile(device).open(QIODevice::WriteOnly);
    TDialogScript script;
    AnswerSaveDialog(File("never.pdf"));
    EXPECT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Receipt, reservation,
                                         services));
    // The save seam is set but never called, so the thermal route asks for no file name and shows
    // no dialog.
    EXPECT_TRUE(proposed.isEmpty()) << "no save dialog on the thermal path";
    EXPECT_TRUE(script.Opened().isEmpty());
    QFile ticket(device);
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    const QByteArray bytes = ticket.readAll();
    // The ticket is plain text with CR LF line ends, written into the device file.
    EXPECT_TRUE(bytes.contains("RECEIPT NO: 261212007\r\n"));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x1b\x4a\x8c\r\n", 5)));
}

TEST_F(PDFConfirm, MissingThermalPrinterIsReportedOnce) {
    // The same thermal setup, but the device path points at a file that was never created.
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"), 1);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    ASSERT_TRUE(Config::WriteConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalPrinter"),
                                       File("no-printer")));
    TDialogScript script;
    EXPECT_FALSE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                          reservation, services));
    // Exactly one dialog, with the fixed not-found text, and the call returns false.
    EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("InfoDialogForm")});
    EXPECT_EQ(script.Messages(),
              QStringList{QStringLiteral("Thermal Printer Not Found, Please Inspect Your Printer, "
                                         "And then, Print Again")});
}

// The stored nights, payments and company of the reservation reach the document, in Spanish as in
// English; a thermal printer that never reads is given up within the installation's limit.
TEST_F(PDFConfirm, DocumentsPrintTheStoredNightsPaymentsAndCompanyTaxNumber) {
    // SaveCompany assigns the company's ID, which the reservation then references. The company's
    // tax number must appear on the invoice.
    TCompany company;
    company.Name = QStringLiteral("Acme Viajes");
    company.TaxNumber = QStringLiteral("ESB-99887766");
    ASSERT_TRUE(db.Manager().Guests().SaveCompany(company));
    reservation.ID = QStringLiteral("{RES-PRINT}");
    reservation.CompanyID = company.ID;
    reservation.Company = company.Name;
    reservation.CurrencyMark = QStringLiteral("$");
    // Rows as the data manager stores them: texts never NULL.
    const auto insert = [this](const QString& table, const QStringList& columns,
                               QVariantList values) {
        for (QVariant& value : values) {
            if (value.typeId() == QMetaType::QString && value.toString().isNull()) {
                value = QStringLiteral("");
            }
        }
        ASSERT_TRUE(db.Scalar(QStringLiteral("Insert Into %1 (%2) Values (%3) Returning ID")
                                  .arg(table, columns.join(QStringLiteral(", ")),
                                       QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                              values)
                        .isValid())
            << qPrintable(table);
    };
    // Two nights of 9000 and 11000 cents, 90.00 and 110.00, which add up to the 200.00 room total.
    // Each one must print as its own line.
    for (const auto& [day, cents] : {std::pair{20, 9000}, std::pair{21, 11000}}) {
        TRoomOccupation night;
        night.ID = QStringLiteral("{NIGHT-%1}").arg(day);
        night.ReservationID = reservation.ID;
        night.RoomID = reservation.RoomID;
        night.OccupationDate = QDate(2026, 12, day);
        night.Rate = TMoney::FromCents(cents);
        insert(QStringLiteral("RoomOccupation"), TRoomOccupation::Columns(), night.Values());
    }
    // A cash payment of 200.00 in a foreign currency at 1.08 comes to 21600 cents, 216.00 in local
    // money.
    TReservationPayment euros;
    euros.ID = QStringLiteral("{PAY-1}");
    euros.ReservationID = reservation.ID;
    euros.PayType = QStringLiteral("Cash");
    euros.CurrencyTypeID = QStringLiteral("{EUR}");
    euros.ForeignSymbol = QStringLiteral("€");
    euros.ForeignExchangeRate = 1.08;
    euros.ForeignTotal = TMoney::FromCents(20000);
    euros.Total = TMoney::FromCents(21600);
    euros.PayTime = QDateTime(QDate(2026, 12, 20), QTime(15, 0));
    // ListOrder is not among TReservationPayment's columns, so it is appended with the value 0.
    insert(QStringLiteral("ReservationPayment"),
           TReservationPayment::Columns() + QStringList{QStringLiteral("ListOrder")},
           euros.Values() << 0);
    // Paid becomes 216.00, so the balance is 200.00 − 216.00 = −16.00.
    reservation.Paid = euros.Total;
    reservation.Balance = reservation.Total - reservation.Paid;

    // Only the first page's text is read, and simplified collapses line breaks and runs of spaces
    // so the phrases below can match. A PDF that fails to load records a failure and yields empty
    // text.
    const auto text = [](const QString& file) {
        const std::unique_ptr<Poppler::Document> pdf(Poppler::Document::load(file));
        EXPECT_TRUE(pdf);
        return pdf ? pdf->page(0)->text(QRectF()).simplified() : QString();
    };
    {
        TDialogScript script;
        AnswerSaveDialog(File("invoice.pdf"));
        ASSERT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                             reservation, services));
        const QString invoice = text(File("invoice.pdf"));
        for (const char* expected :
             {"Tax number: ESB-99887766", "Room: 101, 20 Dec 2026 1 Night $90.00 $90.00",
              "Room: 101, 21 Dec 2026 1 Night $110.00 $110.00",
              "Cash · €200.00 at 1.080000 = $216.00"}) {
            EXPECT_TRUE(invoice.contains(QString::fromUtf8(expected))) << expected;
        }
        // The same script and seams serve the receipt, which must show the 216.00 paid.
        AnswerSaveDialog(File("receipt.pdf"));
        ASSERT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Receipt,
                                             reservation, services));
        EXPECT_TRUE(text(File("receipt.pdf")).contains(QStringLiteral("$216.00")));
    }

    // Setting the language index to 2 and reloading the captions makes the following prints use
    // the Spanish texts checked below. Clearing the missing-key record makes the final check count
    // only keys missed from here on.
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    db.Manager().Settings().ReloadCaptions();
    db.Manager().Settings().ClearMissingCaptionKeys();
    TDialogScript script;
    AnswerSaveDialog(File("factura.pdf"));
    ASSERT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice, reservation,
                                         services));
    const QString factura = text(File("factura.pdf"));
    for (const char* expected :
         {"Llegada: 20/12/2026", "NIF: ESB-99887766", "Habitación: 101, 21 dic 2026", "Pagos",
          "€200.00 a 1.080000 = $216.00", "Total pagado $216.00"}) {
        EXPECT_TRUE(factura.contains(QString::fromUtf8(expected))) << expected;
    }

    const QString fifo = File("lp0");
    // A FIFO at the device path has no reader, so opening or writing it never completes. Printing
    // must give up on its own.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"), 1);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    ASSERT_TRUE(
        Config::WriteConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalPrinter"), fifo));
    // The installation's limit of 300 ms is read from the config file. The test allows up to 3000
    // ms for the call to return false.
    ASSERT_TRUE(Config::WriteConfigStr(
        QStringLiteral("Config"), QStringLiteral("ThermalTimeLimitMs"), QStringLiteral("300")));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                          reservation, services));
    EXPECT_LT(clock.elapsed(), 3000);
    // The timeout is reported with the Spanish caption for a thermal printer that does not
    // respond.
    EXPECT_TRUE(
        script.Messages().last().startsWith(QStringLiteral("La impresora térmica no "
                                                           "responde")));
    // Any caption key looked up without a Spanish row during these prints would be listed here.
    EXPECT_TRUE(db.Manager().Settings().MissingCaptionKeys().isEmpty()) << qPrintable(
        QStringList(db.Manager().Settings().MissingCaptionKeys().values()).join(u' '));
}

// Every caption of the documents, their dialogs and their messages has a Spanish row, and the
// Spanish texts are what shows.
TEST_F(PDFConfirm, EveryDocumentCaptionHasASpanishRow) {
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    db.Manager().Settings().ReloadCaptions();
    db.Manager().Settings().ClearMissingCaptionKeys();
    reservation.Company = QStringLiteral("Acme");
    {
        // Dialogs other than the confirmation are accepted. The confirmation is checked for a
        // Spanish button, a title that stays "Invoice/Receipt" and no lblDownload label, and then
        // its open-file button is clicked.
        TDialogScript script([](QDialog& dialog) {
            if (dialog.objectName() != QStringLiteral("PDFConfirmForm")) {
                return TDialogScript::Accept(dialog);
            }
            EXPECT_EQ(Find<QPushButton>(&dialog, QStringLiteral("btnOpenFile"))->text(),
                      QStringLiteral("&Abrir archivo"));
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Invoice/Receipt"));
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblDownload")), nullptr);
            return TDialogScript::Click(dialog, QStringLiteral("btnOpenFile"));
        });
        AnswerSaveDialog(File("factura.pdf"));
        // Opening now fails, so the confirmation reports, in Spanish, that no application could
        // open the file, naming the full path.
        UiSeams().openUrl = [](const QUrl&) { return false; };
        EXPECT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                             reservation, services));
        // The receipt gets the same answer and is written over factura.pdf.
        EXPECT_TRUE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Receipt,
                                             reservation, services));
        EXPECT_TRUE(script.Messages().contains(QStringLiteral("Ninguna aplicación pudo abrir ") +
                                               File("factura.pdf") + u'.'));
        EXPECT_TRUE(script.Messages().value(0).contains(QStringLiteral("(factura)")));
        // A path under a missing folder makes the write fail, and the failure message is in
        // Spanish.
        AnswerSaveDialog(File("none/factura.pdf"));
        EXPECT_FALSE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                              reservation, services));
        EXPECT_TRUE(script.Messages().last().startsWith(QStringLiteral("No se pudo escribir")));
        // Switching to the thermal route with a device that does not exist yields the Spanish
        // not-found message.
        db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"),
                                              1);
        ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
        ASSERT_TRUE(Config::WriteConfigStr(QStringLiteral("Config"),
                                           QStringLiteral("ThermalPrinter"), File("none")));
        EXPECT_FALSE(PrintReservationDocument(db.Manager(), nullptr, TDocumentKind::Invoice,
                                              reservation, services));
        EXPECT_TRUE(script.Messages().last().startsWith(QStringLiteral("No se encuentra")));
    }
    // The whole Spanish round, covering both documents, their dialogs and every failure message,
    // must not have missed a single caption key.
    EXPECT_TRUE(db.Manager().Settings().MissingCaptionKeys().isEmpty()) << qPrintable(
        QStringList(db.Manager().Settings().MissingCaptionKeys().values()).join(u' '));
}

}  // namespace
