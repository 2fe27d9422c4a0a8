/*
 * Tests for the thermal ticket code: it builds invoice and receipt lines from reservation data,
 * encodes them in a printer code page, writes them to a device path within a time limit, and reads
 * the device, code page and limit from the config file. Each scenario function fills a
 * TTicketCase. The first test renders that case with InvoiceLines or ReceiptLines, writes it to a
 * file in a temporary directory, and compares the bytes read back with the expected lines. The
 * remaining tests cover encoding across code pages, a missing or non-writable device, a pipe that
 * never drains, and the config lookups.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "TestDatabase.h"
#include "common/Config.h"
#include "documents/ThermalTicket.h"
#include "reservations/Reservation.h"

namespace {

// Amounts in the cases are integer cents, so Cents(370350) prints as 3,703.50.
TMoney Cents(std::int64_t cents) {
    return TMoney::FromCents(cents);
}

// The subtotal is always Rate times Quantity, so Minibar, 12 at 250 cents, prints an amount of
// 30.00; ServiceType is fixed because no expected line shows it.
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

// One ticket scenario. invoice chooses InvoiceLines over ReceiptLines, and lines holds each
// expected printed line as code-page bytes without its line ending.
struct TTicketCase {
    const char* title = "";
    bool invoice = true;
    QString company;
    QString taxName;
    QString taxNumber;
    TReservation reservation;
    TReservationServiceList services;
    TRoomOccupationList nights;
    TReservationPaymentList payments;
    std::vector<QByteArray> lines;

    // Bundles the reservation, services, nights and payments in that order, with the last field
    // left default-constructed.
    TDocumentContent Content() const { return {reservation, services, nights, payments, {}}; }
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
    // With no per-night list, the room line divides RoomTotal by the nights from CheckInDate to
    // CheckOutDate: 3,703.50 over the 3 nights from the 20th to the 23rd gives a unit price of
    // 1,234.50.
    r.RoomTotal = Cents(370350);
    r.ServiceTotal = Cents(4860);
    // Net 3,703.50 + 48.60 = 3,752.10, plus tax 375.21 gives the 4,127.31 total; 4,127.31 −
    // 1,000.00 paid gives a balance of 3,127.31.
    r.Tax = Cents(37521);
    r.Total = Cents(412731);
    r.Paid = Cents(100000);
    r.Balance = Cents(312731);
    // A 17-character name is too wide for the name column, so the expected output prints it alone
    // and puts the figures on the next line; "Café" fits beside its figures, with é as byte E9.
    AddService(c.services, QStringLiteral("Airport transfers"), 1, 4500);
    AddService(c.services, QStringLiteral("Café"), 2, 180);
    c.lines = {
        "                Hotel Luna",
        "INVOICE NO: 261212007",
        " DATE/TIME: 12/12/2026 10:30:05",
        "IVA: B-12345678",
        "   ARRIVAL: 20/12/2026",
        " DEPARTURE: 23/12/2026  NIGHTS: 3",
        "      ROOM: 101",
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
        "  Total Paid: 1,000.00",
        " Balance Due: 3,127.31",
    };
}

// A 40-character hotel, no room, a tax name without a number; amounts wider than their field.
void NoRoomReceipt(TTicketCase& c) {
    c.title = "40 characters, receipt without room";
    c.invoice = false;
    c.company = QStringLiteral("Hotel Boutique Las Palmeras del Atlántic");
    c.taxName = QStringLiteral("IVA");
    // A tax name with an empty number prints no tax line, as the expected lines show.
    c.taxNumber = QString();
    TReservation& r = c.reservation;
    r.Code = QStringLiteral("261212008");
    r.BuildTime = QDateTime(QDate(2027, 2, 1), QTime(23, 59, 59));
    // RoomID stays empty, so the expected output has no arrival, departure or room lines and no
    // room line in the table, whatever Room says.
    r.Room = QStringLiteral("ignored without a room ID");
    r.RoomTotal = Cents(1122000);
    r.ServiceTotal = Cents(3000);
    // A negative discount prints with its sign, and 11,250.00 = 11,220.00 + 30.00 overflows the
    // eight-wide amount column. Even though Paid is set, the receipt has no paid or balance lines.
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
    // The reverse of the previous case: a number with no name also prints no tax line.
    c.taxName = QString();
    c.taxNumber = QStringLiteral("B-1");
    TReservation& r = c.reservation;
    r.Code = QStringLiteral("2027-0001");
    r.BuildTime = QDateTime(QDate(2027, 3, 5), QTime(8, 0));
    r.CheckInDate = QDate(2027, 3, 5);
    // Check-in equals check-out, so the room line shows a quantity of 0, no unit price and an
    // amount of 0.00, with no division by zero.
    r.CheckOutDate = QDate(2027, 3, 5);
    r.RoomID = QStringLiteral("{ROOM}");
    r.Room = QStringLiteral("7");
    r.ServiceTotal = Cents(1400);
    r.Total = Cents(1400);
    r.Balance = Cents(1400);
    // ú and € both exist in windows-1252 (bytes FA and 80). The four Cyrillic letters on the next
    // line do not, and each becomes one '?'.
    AddService(c.services, QStringLiteral("Menú 10€"), 1, 1000);
    AddService(c.services, QStringLiteral("Борщ"), 1, 400);
    c.lines = {
        "    Gran Hotel Balneario y Centro de Congresos Mar Azu",
        "INVOICE NO: 2027-0001",
        " DATE/TIME: 05/03/2027 08:00:00",
        "   ARRIVAL: 05/03/2027",
        " DEPARTURE: 05/03/2027  NIGHTS: 0",
        "      ROOM: 7",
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
        "  Total Paid:     0.00",
        " Balance Due:    14.00",
    };
}

// Three nights at one price and two at a weekend price, services on their days listed in the
// order they were used, and a payment in euros beside one in the local currency.
void PriceChangeWithForeignPayment(TTicketCase& c) {
    c.title = "price change, services on their days, foreign payment";
    c.invoice = true;
    c.company = QStringLiteral("Hotel Luna");
    TReservation& r = c.reservation;
    r.Code = QStringLiteral("261218001");
    r.BuildTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    r.CheckInDate = QDate(2026, 12, 16);
    r.CheckOutDate = QDate(2026, 12, 21);
    r.RoomID = QStringLiteral("{ROOM}");
    r.Room = QStringLiteral("204");
    r.RoomType = QStringLiteral("Double");
    // Nights 0 to 2 (16 to 18 Dec) cost 348.48 each and nights 3 to 4 (19 to 20 Dec) cost 410.00.
    // The expected output groups consecutive nights at one rate into a room line: 3 × 348.48 =
    // 1,045.44 and 2 × 410.00 = 820.00.
    for (int i = 0; i < 5; ++i) {
        TRoomOccupation night;
        night.OccupationDate = r.CheckInDate.addDays(i);
        night.Rate = Cents(i < 3 ? 34848 : 41000);
        c.nights.Add(night);
    }
    r.RoomTotal = Cents(3 * 34848 + 2 * 41000);
    AddService(c.services, QStringLiteral("Dinner"), 2, 2500);
    // Dinner is added first but falls on the 19th, while Spa falls on the 17th. The expected table
    // lists Spa first, with each name prefixed by its day and month.
    c.services.Items(0).ServiceTime = QDateTime(QDate(2026, 12, 19), QTime(21, 0));
    AddService(c.services, QStringLiteral("Spa"), 1, 4000);
    c.services.Items(1).ServiceTime = QDateTime(QDate(2026, 12, 17), QTime(11, 0));
    r.ServiceTotal = Cents(9000);
    // 1,865.44 for the room plus 90.00 for services gives the 1,955.44 total.
    r.Total = r.RoomTotal + r.ServiceTotal;
    TReservationPayment euros;
    euros.PayType = QStringLiteral("Cash");
    euros.CurrencyTypeID = QStringLiteral("{EUR}");
    euros.CurrencyType = QStringLiteral("Euro");
    euros.ForeignSymbol = QStringLiteral("€");
    // 200.00 euros at 1.08 is entered as 216.00 local. The ticket prints the local amount on the
    // payment line, then the foreign amount, currency name and rate (to six decimals) on the line
    // below.
    euros.ForeignExchangeRate = 1.08;
    euros.ForeignTotal = Cents(20000);
    euros.Total = Cents(21600);
    euros.PayTime = QDateTime(QDate(2026, 12, 16), QTime(15, 0));
    c.payments.Add(euros);
    TReservationPayment card;
    card.PayType = QStringLiteral("Credit card");
    card.CreditCardType = QStringLiteral("Visa");
    // A negative card payment prints as −10.00 after the card type. Paid is 216.00 − 10.00 =
    // 206.00, leaving a balance of 1,955.44 − 206.00 = 1,749.44.
    card.Total = Cents(-1000);
    card.PayTime = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
    c.payments.Add(card);
    r.Paid = Cents(20600);
    r.Balance = r.Total - r.Paid;
    c.lines = {
        "                Hotel Luna",
        "INVOICE NO: 261218001",
        " DATE/TIME: 01/12/2026 09:00:00",
        "   ARRIVAL: 16/12/2026",
        " DEPARTURE: 21/12/2026  NIGHTS: 5",
        "      ROOM: 204 (Double)",
        "-----------------------------------------",
        "      Name       Qty Unit Price  Amount",
        "Room: 204, 16\x96"
        "18 Dec 2026",
        "                  3    348.48   1,045.44",
        "Room: 204, 19\x96"
        "20 Dec 2026",
        "                  2    410.00     820.00",
        "17/12 Spa         1     40.00      40.00",
        "19/12 Dinner      2     25.00      50.00",
        "-----------------------------------------",
        "   Net Total: 1,955.44",
        "    Discount:     0.00",
        "     Tax/Fee:     0.00",
        "Total Amount: 1,955.44",
        "PAYMENTS",
        "16/12/2026 Cash                   216.00",
        "  200.00 Euro at 1.080000",
        "21/12/2026 Credit card, Visa      -10.00",
        "  Total Paid:   206.00",
        " Balance Due: 1,749.44",
    };
}

// Returns an empty array when the file cannot be opened, so the comparison fails instead of the
// test aborting.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same check runs for all four scenarios, and c.title labels any failure with its case.
TEST(DocumentsThermal, TicketsReachTheDeviceByteForByte) {
    for (const auto fill :
         {ShortNameInvoice, NoRoomReceipt, ZeroNightInvoice, PriceChangeWithForeignPayment}) {
        TTicketCase c;
        fill(c);
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("lp0"));
        // The device file is created first because Write reports NotFound for a path that does not
        // exist and must not create one.
        QFile(device).open(QIODevice::WriteOnly);
        const QStringList lines =
            c.invoice ? ThermalTicket::InvoiceLines(c.company, c.taxName, c.taxNumber, c.Content())
                      : ThermalTicket::ReceiptLines(c.company, c.taxName, c.taxNumber, c.Content());
        ASSERT_EQ(ThermalTicket::Write(lines, device, QStringLiteral("windows-1252")),
                  ThermalTicket::TWriteResult::Written)
            << c.title;
        // The expected output is every line followed by CR LF, then the five-byte sequence that
        // Write appends after the last line.
        QByteArray expected;
        for (const QByteArray& line : c.lines) {
            expected += line + "\r\n";
        }
        expected += QByteArray("\x1b\x4a\x8c\r\n", 5);
        const QByteArray written = ReadAll(device);
        // Splitting at LF first gives a line-by-line diff that is readable on failure; the exact
        // byte comparison after it still catches a stray or missing CR.
        const auto text = [](const QByteArray& bytes) {
            std::vector<std::string> lines;
            for (const QByteArray& line : bytes.split('\n')) {
                lines.push_back(line.toStdString());
            }
            return lines;
        };
        EXPECT_EQ(text(written), text(expected)) << c.title;
        EXPECT_EQ(written, expected) << c.title;
    }
}

// Characters absent from the chosen page become one '?' each: the euro in cp437 and CP850, the CJK
// pair, and the emoji, which is two UTF-16 units but still yields a single '?'. The unknown page
// name encodes Ñ to D1, the same byte as windows-1252 and iso-8859-1.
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

// A missing path must yield NotFound, fill the error text and leave no file behind. A directory
// path is also NotFound, and the error pointer may be omitted.
TEST(DocumentsThermal, ADeviceThatIsMissingOrNotWritableIsAFailure) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("lp9"));
    QString error;
    EXPECT_EQ(ThermalTicket::Write({QStringLiteral("x")}, missing, QString(), &error),
              ThermalTicket::TWriteResult::NotFound);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing)) << "no file stands in for a missing printer";
    EXPECT_EQ(ThermalTicket::Write({QStringLiteral("x")}, dir.path(), QString()),
              ThermalTicket::TWriteResult::NotFound);
}

// A printer that never takes the bytes: a named pipe nobody opens, and one opened but never
// read whose buffer the ticket overfills. Both end within the limit, not after it for good.
TEST(DocumentsThermal, ADeviceThatNeverReadsIsNotRespondingWithinTheTimeLimit) {
    // The 20,000 lines of about fifty bytes each come to roughly 1 MB, far more than a pipe buffer
    // holds, so a writer blocks unless something reads.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("lp0"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList ticket;
    for (int i = 0; i < 20000; ++i) {
        ticket << QStringLiteral("Line %1 of a ticket longer than any pipe holds").arg(i);
    }
    // In the first pass no reader exists, so opening the FIFO for writing cannot complete. In the
    // second, the read end is opened with O_NONBLOCK so that open returns at once without a
    // writer, but nothing ever reads it.
    for (const bool opened : {false, true}) {
        const int reader =
            opened ? ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK) : -1;
        ASSERT_EQ(opened, reader >= 0);
        QElapsedTimer clock;
        clock.start();
        QString error;
        // The 300 ms limit must be honoured both ways: the call lasts at least 250 ms, so it
        // waited rather than failing at once, and under 3 s, so it did not hang.
        EXPECT_EQ(ThermalTicket::Write(ticket, fifo, QString(), &error, 300),
                  ThermalTicket::TWriteResult::NotResponding)
            << opened;
        EXPECT_LT(clock.elapsed(), 3000) << opened;
        EXPECT_GE(clock.elapsed(), 250) << opened;
        EXPECT_FALSE(error.isEmpty());
        // Closing the read end leaves the FIFO with no reader again after the second pass.
        if (reader >= 0) {
            ::close(reader);
        }
    }
}

// Before any key is written, the lookups give the default device, code page and time limit.
// Writing ThermalPrinter, ThermalCodePage and ThermalTimeLimitMs under Config changes what the
// next call returns.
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
    EXPECT_EQ(ThermalTicket::TimeLimitMs(), ThermalTicket::DefaultTimeLimitMs);
    ASSERT_TRUE(Config::WriteConfigStr(
        QStringLiteral("Config"), QStringLiteral("ThermalTimeLimitMs"), QStringLiteral("800")));
    EXPECT_EQ(ThermalTicket::TimeLimitMs(), 800);
}

}  // namespace
