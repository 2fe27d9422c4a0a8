#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "documents/PDFConfirmForm.h"
#include "documents/PrintDocuments.h"
#include "reservations/Reservation.h"
#include "shell/UiSeams.h"

namespace {

class PDFConfirm : public ::testing::Test {
protected:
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
        UiSeams().getSaveFileName = [this, answer](QWidget*, const QString&, const QString& folder,
                                                   const QString& filter) {
            proposed = folder;
            proposedFilter = filter;
            return answer;
        };
        UiSeams().openUrl = [this](const QUrl& url) {
            opened << url;
            return true;
        };
    }

    QString File(const char* name) const {
        return QDir(db.Folder()).filePath(QString::fromLatin1(name));
    }

    TTestDatabase db;
    TReservation reservation;
    TReservationServiceList services;
    QString proposed;
    QString proposedFilter;
    QList<QUrl> opened;
};

TEST_F(PDFConfirm, InvoiceIsSavedUnderTheChosenNameAndOffersFileAndFolder) {
    TDialogScript script([](QDialog& dialog) {
        TDialogScript::Click(dialog, QStringLiteral("btnOpenFile"));
        TDialogScript::Click(dialog, QStringLiteral("btnOpenFolder"));
        return TDialogScript::Click(dialog, QStringLiteral("btnClose"));
    });
    const QString chosen = File("invoice");
    AnswerSaveDialog(chosen);
    EXPECT_TRUE(PrintReservationDocument(nullptr, TDocumentKind::Invoice, reservation, services));

    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("INV261212007.pdf"));
    EXPECT_TRUE(proposedFilter.contains(QStringLiteral("*.pdf")));
    // A name without extension gets ".pdf".
    EXPECT_TRUE(QFileInfo(chosen + QStringLiteral(".pdf")).size() > 0);
    ASSERT_EQ(script.Opened(), QStringList{QStringLiteral("PDFConfirmForm")});
    const QString message = script.Messages().value(0);
    EXPECT_TRUE(message.contains(QStringLiteral("The invoice has been generated")));
    EXPECT_FALSE(message.contains(QStringLiteral("DPF")));
    EXPECT_FALSE(message.contains(QStringLiteral("http")));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toLocalFile(), chosen + QStringLiteral(".pdf"));
    EXPECT_EQ(QFileInfo(opened[1].toLocalFile()), QFileInfo(db.Folder()));
}

TEST_F(PDFConfirm, ReceiptProposesItsOwnName) {
    TDialogScript script;
    AnswerSaveDialog(File("r.pdf"));
    EXPECT_TRUE(PrintReservationDocument(nullptr, TDocumentKind::Receipt, reservation, services));
    EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("REC261212007.pdf"));
    EXPECT_TRUE(script.Messages().value(0).contains(QStringLiteral("The receipt has been")));
}

TEST_F(PDFConfirm, CancellingTheSaveDialogWritesAndShowsNothing) {
    TDialogScript script;
    AnswerSaveDialog(QString());
    EXPECT_FALSE(PrintReservationDocument(nullptr, TDocumentKind::Invoice, reservation, services));
    EXPECT_TRUE(script.Opened().isEmpty());
    EXPECT_EQ(QDir(db.Folder()).entryList({QStringLiteral("*.pdf")}).size(), 0);
}

TEST_F(PDFConfirm, DocumentThatCannotBeWrittenIsReportedInsteadOfConfirmed) {
    TDialogScript script;
    AnswerSaveDialog(File("missing/folder/inv.pdf"));
    EXPECT_FALSE(PrintReservationDocument(nullptr, TDocumentKind::Invoice, reservation, services));
    ASSERT_EQ(script.Opened(), QStringList{QStringLiteral("InfoDialogForm")});
    EXPECT_TRUE(script.Messages().value(0).contains(QStringLiteral("could not be written")));
}

TEST_F(PDFConfirm, ThermalPrinterSettingSendsATicketToTheConfiguredDevice) {
    db.Manager().SetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"), 1);
    const QString device = File("lp0");
    ASSERT_TRUE(
        Config::WriteConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalPrinter"), device));
    QFile(device).open(QIODevice::WriteOnly);
    TDialogScript script;
    AnswerSaveDialog(File("never.pdf"));
    EXPECT_TRUE(PrintReservationDocument(nullptr, TDocumentKind::Receipt, reservation, services));
    EXPECT_TRUE(proposed.isEmpty()) << "no save dialog on the thermal path";
    EXPECT_TRUE(script.Opened().isEmpty());
    QFile ticket(device);
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    const QByteArray bytes = ticket.readAll();
    EXPECT_TRUE(bytes.contains("RECEIPT NO: 261212007\r\n"));
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x1b\x4a\x8c\r\n", 5)));
}

TEST_F(PDFConfirm, MissingThermalPrinterIsReportedOnce) {
    db.Manager().SetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"), 1);
    ASSERT_TRUE(Config::WriteConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalPrinter"),
                                       File("no-printer")));
    TDialogScript script;
    EXPECT_FALSE(PrintReservationDocument(nullptr, TDocumentKind::Invoice, reservation, services));
    EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("InfoDialogForm")});
    EXPECT_EQ(script.Messages(),
              QStringList{QStringLiteral("Thermal Printer Not Found, Please Inspect Your Printer, "
                                         "And then, Print Again")});
}

// Every caption of the documents, their dialogs and their messages has a Spanish row, and the
// Spanish texts are what shows.
TEST_F(PDFConfirm, EveryDocumentCaptionHasASpanishRow) {
    db.Manager().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    db.Manager().ReloadCaptions();
    db.Manager().ClearMissingCaptionKeys();
    reservation.Company = QStringLiteral("Acme");
    {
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
        UiSeams().openUrl = [](const QUrl&) { return false; };
        EXPECT_TRUE(
            PrintReservationDocument(nullptr, TDocumentKind::Invoice, reservation, services));
        EXPECT_TRUE(
            PrintReservationDocument(nullptr, TDocumentKind::Receipt, reservation, services));
        EXPECT_TRUE(script.Messages().contains(QStringLiteral("Ninguna aplicación pudo abrir ") +
                                               File("factura.pdf") + u'.'));
        EXPECT_TRUE(script.Messages().value(0).contains(QStringLiteral("(factura)")));
        AnswerSaveDialog(File("none/factura.pdf"));
        EXPECT_FALSE(
            PrintReservationDocument(nullptr, TDocumentKind::Invoice, reservation, services));
        EXPECT_TRUE(script.Messages().last().startsWith(QStringLiteral("No se pudo escribir")));
        db.Manager().SetSettingInt(QStringLiteral("Config"), QStringLiteral("Printer"), 1);
        ASSERT_TRUE(Config::WriteConfigStr(QStringLiteral("Config"),
                                           QStringLiteral("ThermalPrinter"), File("none")));
        EXPECT_FALSE(
            PrintReservationDocument(nullptr, TDocumentKind::Invoice, reservation, services));
        EXPECT_TRUE(script.Messages().last().startsWith(QStringLiteral("No se encuentra")));
    }
    EXPECT_TRUE(db.Manager().MissingCaptionKeys().isEmpty())
        << qPrintable(QStringList(db.Manager().MissingCaptionKeys().values()).join(u' '));
}

}  // namespace
