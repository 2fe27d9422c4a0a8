#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "TestDatabase.h"
#include "common/Config.h"
#include "documents/ThermalTicket.h"
#include "reservations/Reservation.h"

namespace {

TMoney Cents(std::int64_t cents) {
    return TMoney::FromCents(cents);
}

void AddService(TReservationServiceList& services, const QString& name, int quantity,
                std::int64_t rate) {
    TReservationService service;
    service.ServiceName = name;
    service.ServiceType = QStringLiteral("Any");
    service.Quantity = quantity;
    service.Rate = Cents(rate);
    service.Subtotal = service.Rate * quantity;
    services.Add(service);
}

struct TTicketCase {
    const char* title = "";
    bool invoice = true;
    QString company;
    QString taxName;
    QString taxNumber;
    TReservation reservation;
    TReservationServiceList services;
    std::vector<QByteArray> lines;
};

// A 10-character hotel with a three-night stay, a 17-character service and an accented one.
void ShortNameInvoice(TTicketCase& c) {
    c.title = "10 characters, tax line, long service";
    c.invoice = true;
    c.company = QStringLiteral("Hotel Luna");
    c.taxName = QStringLiteral("IVA");
    c.taxNumber = QStringLiteral("B-12345678");
    TReservation& r = c.reservation;
    r.Code = QStringLiteral("261212007");
    r.BuildTime = QDateTime(QDate(2026, 12, 12), QTime(10, 30, 5));
    r.CheckInDate = QDate(2026, 12, 20);
    r.CheckOutDate = QDate(2026, 12, 23);
    r.RoomID = QStringLiteral("{ROOM}");
    r.Room = QStringLiteral("101");
    r.RoomTotal = Cents(370350);
    r.ServiceTotal = Cents(4860);
    r.Tax = Cents(37521);
    r.Total = Cents(412731);
    r.Paid = Cents(100000);
    r.Balance = Cents(312731);
    AddService(c.services, QStringLiteral("Airport transfers"), 1, 4500);
    AddService(c.services, QStringLiteral("Café"), 2, 180);
    c.lines = {
        "                Hotel Luna",
        "INVOICE NO: 261212007",
        " DATE/TIME: 12/12/2026 10:30:05",
        "IVA: B-12345678",
        "-----------------------------------------",
        "      Name       Qty Unit Price  Amount",
        "Room: 101         3  1,234.50   3,703.50",
        "Airport transfers",
        "                  1     45.00      45.00",
        "Caf\xe9              2      1.80       3.60",
        "-----------------------------------------",
        "   Net Total: 3,752.10",
        "    Discount:     0.00",
        "     Tax/Fee:   375.21",
        "Total Amount: 4,127.31",
        "     Deposit: 1,000.00",
        " Balance Due: 3,127.31",
    };
}

// A 40-character hotel, no room, a tax name without a number; amounts wider than their field.
void NoRoomReceipt(TTicketCase& c) {
    c.title = "40 characters, receipt without room";
    c.invoice = false;
    c.company = QStringLiteral("Hotel Boutique Las Palmeras del Atlántic");
    c.taxName = QStringLiteral("IVA");
    c.taxNumber = QString();
    TReservation& r = c.reservation;
    r.Code = QStringLiteral("261212008");
    r.BuildTime = QDateTime(QDate(2027, 2, 1), QTime(23, 59, 59));
    r.Room = QStringLiteral("ignored without a room ID");
    r.RoomTotal = Cents(1122000);
    r.ServiceTotal = Cents(3000);
    r.Discount = Cents(-500);
    r.Tax = Cents(110050);
    r.Total = Cents(1234567);
    r.Paid = Cents(100);
    AddService(c.services, QStringLiteral("Minibar"), 12, 250);
    c.lines = {
        " Hotel Boutique Las Palmeras del Atl\xe1ntic",
        "RECEIPT NO: 261212008",
        " DATE/TIME: 01/02/2027 23:59:59",
        "-----------------------------------------",
        "      Name       Qty Unit Price  Amount",
        "Minibar          12      2.50      30.00",
        "-----------------------------------------",
        "   Net Total: 11,250.00",
        "    Discount:    -5.00",
        "     Tax/Fee: 1,100.50",
        "Total Amount: 12,345.67",
    };
}

// A 50-character hotel, a stay of no nights, a tax number without a name, and characters the
// code page has (the euro sign) and has not (Cyrillic).
void ZeroNightInvoice(TTicketCase& c) {
    c.title = "50 characters, zero nights";
    c.invoice = true;
    c.company = QStringLiteral("Gran Hotel Balneario y Centro de Congresos Mar Azu");
    c.taxName = QString();
    c.taxNumber = QStringLiteral("B-1");
    TReservation& r = c.reservation;
    r.Code = QStringLiteral("2027-0001");
    r.BuildTime = QDateTime(QDate(2027, 3, 5), QTime(8, 0));
    r.CheckInDate = QDate(2027, 3, 5);
    r.CheckOutDate = QDate(2027, 3, 5);
    r.RoomID = QStringLiteral("{ROOM}");
    r.Room = QStringLiteral("7");
    r.ServiceTotal = Cents(1400);
    r.Total = Cents(1400);
    r.Balance = Cents(1400);
    AddService(c.services, QStringLiteral("Menú 10€"), 1, 1000);
    AddService(c.services, QStringLiteral("Борщ"), 1, 400);
    c.lines = {
        "    Gran Hotel Balneario y Centro de Congresos Mar Azu",
        "INVOICE NO: 2027-0001",
        " DATE/TIME: 05/03/2027 08:00:00",
        "-----------------------------------------",
        "      Name       Qty Unit Price  Amount",
        "Room: 7           0                 0.00",
        "Men\xfa 10\x80          1     10.00      10.00",
        "????              1      4.00       4.00",
        "-----------------------------------------",
        "   Net Total:    14.00",
        "    Discount:     0.00",
        "     Tax/Fee:     0.00",
        "Total Amount:    14.00",
        "     Deposit:     0.00",
        " Balance Due:    14.00",
    };
}

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DocumentsThermal, TicketsReachTheDeviceByteForByte) {
    for (const auto fill : {ShortNameInvoice, NoRoomReceipt, ZeroNightInvoice}) {
        TTicketCase c;
        fill(c);
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("lp0"));
        QFile(device).open(QIODevice::WriteOnly);
        const QStringList lines =
            c.invoice ? ThermalTicket::InvoiceLines(c.company, c.taxName, c.taxNumber, c.services,
                                                    c.reservation)
                      : ThermalTicket::ReceiptLines(c.company, c.taxName, c.taxNumber, c.services,
                                                    c.reservation);
        ASSERT_TRUE(ThermalTicket::Write(lines, device, QStringLiteral("windows-1252"))) << c.title;
        QByteArray expected;
        for (const QByteArray& line : c.lines) {
            expected += line + "\r\n";
        }
        expected += QByteArray("\x1b\x4a\x8c\r\n", 5);
        const QByteArray written = ReadAll(device);
        EXPECT_EQ(written.split('\n'), expected.split('\n')) << c.title;
        EXPECT_EQ(written, expected) << c.title;
    }
}

TEST(DocumentsThermal, TextIsEncodedInThePrintersCodePage) {
    const struct {
        QString text;
        const char* codePage;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Ñandú €5"), "windows-1252",
         "\xd1"
         "and\xfa \x80"
         "5"},
        // Decomposed accents print as the one character they make.
        {QStringLiteral("Jose\u0301"), "windows-1252", "Jos\xe9"},
        {QStringLiteral("Ñandú €5"), "cp437",
         "\xa5"
         "and\xa3 ?5"},
        {QStringLiteral("Ñandú €5"), "CP850",
         "\xa5"
         "and\xa3 ?5"},
        {QStringLiteral("Ñandú €5"), "iso-8859-1",
         "\xd1"
         "and\xfa ?5"},
        {QStringLiteral("Ñandú €5"), "UTF-8",
         "\xc3\x91"
         "and\xc3\xba \xe2\x82\xac"
         "5"},
        {QStringLiteral("東京 😀"), "windows-1252", "?? ?"},
        {QStringLiteral("Ñ"), "no such page", "\xd1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThermalTicket::Encode(c.text, QString::fromLatin1(c.codePage)), c.bytes)
            << c.codePage << " " << qPrintable(c.text);
    }
}

TEST(DocumentsThermal, ADeviceThatIsMissingOrNotWritableIsAFailure) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("lp9"));
    QString error;
    EXPECT_FALSE(ThermalTicket::Write({QStringLiteral("x")}, missing, QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing)) << "no file stands in for a missing printer";
    EXPECT_FALSE(ThermalTicket::Write({QStringLiteral("x")}, dir.path(), QString()));
}

TEST(DocumentsThermal, DeviceAndCodePageComeFromTheConfigFile) {
    TTestDatabase db;
    EXPECT_EQ(ThermalTicket::DeviceName(), QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(ThermalTicket::CodePageName(), QStringLiteral("windows-1252"));
    ASSERT_TRUE(Config::WriteConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalPrinter"),
                                       QStringLiteral("/tmp/ticket.prn")));
    ASSERT_TRUE(Config::WriteConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalCodePage"),
                                       QStringLiteral("cp850")));
    EXPECT_EQ(ThermalTicket::DeviceName(), QStringLiteral("/tmp/ticket.prn"));
    EXPECT_EQ(ThermalTicket::CodePageName(), QStringLiteral("cp850"));
}

}  // namespace
