/*
 * Builds the text lines of invoice and receipt tickets from a stay's content, turns them into
 * printer bytes in a chosen code page, and writes them to a device within a time limit.
 * TicketLines lays out the header, stay, item lines, totals and payments with the padding and
 * wrapping helpers. All of these measure in printed characters against a 42-column line. Encode
 * maps each composed character through one of three 128-entry tables for the upper byte range, and
 * TicketBytes joins the encoded lines. Write opens the device without blocking, then retries the
 * open and the writes until every byte is taken or the deadline passes.
 */
#include "documents/ThermalTicket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "common/Config.h"
#include "common/Money.h"
#include "documents/StayRuns.h"
#include "reservations/Reservation.h"

namespace ThermalTicket {

namespace {

// Every line is laid out to this many printed characters: Wrap cuts at it, and payment lines fill
// the first 40 columns of it.
constexpr int TicketWidth = 42;
// Name column of item lines; AddItem's numbers take the 24 columns after it, so an item line is 40
// characters wide.
constexpr int LabelWidth = 16;
const QString Separator = QString(41, u'-');

// Bytes 0x80-0xFF of each code page; 0 where the page has no character.
constexpr std::array<char16_t, 128> Windows1252 = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
constexpr std::array<char16_t, 128> Cp437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
constexpr std::array<char16_t, 128> Cp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Widths count characters as printed: composed accents and characters outside the basic plane
// are one each.
int Width(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

QString PadRight(const QString& text, int width) {
    // Text already wider than width comes back unchanged and is never cut, because qMax keeps the
    // pad count at zero.
    return text + QString(qMax(0, width - Width(text)), u' ');
}

QString PadLeft(const QString& text, int width) {
    return QString(qMax(0, width - Width(text)), u' ') + text;
}

QString Amount(TMoney amount) {
    // The empty symbol argument keeps amounts bare, which every column width here assumes.
    return FormatMoney(amount, QString());
}

// "%-16s %2d  %8s   %8s"; a longer label stands alone and the numbers follow under it.
void AddItem(QStringList& lines, const QString& label, int quantity, const QString& rate,
             const QString& amount) {
    // For quantity 2, rate "12.00" and amount "24.00", this gives " 2" plus two spaces, then "
    // 12.00" plus three spaces, then "   24.00": 24 columns in all.
    const QString numbers = u' ' + PadLeft(QString::number(quantity), 2) + QStringLiteral("  ") +
                            PadLeft(rate, 8) + QStringLiteral("   ") + PadLeft(amount, 8);
    if (Width(label) > LabelWidth) {
        // A label wider than 16 sits on its own line, and the numbers go below it after 16 spaces
        // so they stay under the column heading.
        lines << label << PadLeft(QStringLiteral(" "), LabelWidth) + numbers;
    } else {
        lines << PadRight(label, LabelWidth) + numbers;
    }
}

QString Total(const char* label, TMoney amount) {
    // Each caller passes a 14-character label, so amounts of up to 8 characters line up
    // right-aligned in columns 15 to 22.
    return QString::fromLatin1(label) + PadLeft(Amount(amount), 8);
}

QString DateText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// The text after prefix in lines of the ticket's width, continuation lines indented as far as
// the prefix; a word longer than a line is cut where it reaches the edge.
QStringList Wrap(const QString& prefix, const QString& text) {
    // Continuation lines start under the first character after the prefix.
    const QString indent(Width(prefix), u' ');
    QStringList lines;
    QString line = prefix;
    // Tracks whether line holds a word yet, so the first word joins the prefix without a space and
    // a bare prefix is not pushed as a line of its own.
    bool empty = true;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = empty ? line + word : line + u' ' + word;
        if (Width(candidate) <= TicketWidth) {
            line = candidate;
            empty = false;
            continue;
        }
        // When the very first word overflows, the prefix-only line is dropped and the word starts
        // on an indented line.
        if (!empty) {
            lines << line;
        }
        line = indent + word;
        // With a 12-character indent and a 50-character word, line is 62 wide: the first 42 go out
        // (indent plus 30 characters), and the next line is the indent plus the last 20.
        while (Width(line) > TicketWidth) {
            lines << line.left(TicketWidth);
            line = indent + line.mid(TicketWidth);
        }
        empty = false;
    }
    // The last line is always pushed, so empty text yields one line holding only the prefix.
    lines << line;
    return lines;
}

void AddStay(QStringList& lines, const TReservation& reservation) {
    // Without an arrival date the whole stay block is left out, including the room.
    if (!reservation.CheckInDate.isValid()) {
        return;
    }
    // ARRIVAL, DEPARTURE and ROOM labels are all 12 characters, so the dates and the room name
    // start in the same column.
    lines << QStringLiteral("   ARRIVAL: ") + DateText(reservation.CheckInDate)
          << QStringLiteral(" DEPARTURE: ") + DateText(reservation.CheckOutDate) +
                 QStringLiteral("  NIGHTS: ") + QString::number(reservation.Nights());
    if (!reservation.RoomID.isEmpty()) {
        // For example Room "101" and RoomType "Double" print as "101 (Double)".
        const QString room =
            reservation.RoomType.isEmpty()
                ? reservation.Room
                : reservation.Room + QStringLiteral(" (") + reservation.RoomType + u')';
        lines << Wrap(QStringLiteral("      ROOM: "), room);
    }
}

// The room as a line per run of nights at one price when the nights make up the stored room
// total; otherwise one line of the whole stay at its average price.
void AddRoom(QStringList& lines, const TDocumentContent& content) {
    const TReservation& reservation = content.Reservation;
    const QString label = QStringLiteral("Room: ") + reservation.Room;
    const std::vector<TNightRun> runs = RoomLineRuns(content.Nights, reservation.RoomTotal);
    if (runs.empty()) {
        const int nights = reservation.Nights();
        // A stay without nights has no price per night.
        const QString rate = nights > 0
                                 ? FormatMoney(reservation.RoomTotal.ToDouble() / nights, QString())
                                 : QString();
        // A room total of 300 over 3 nights shows quantity 3, rate 100 and amount 300 on a single
        // line.
        AddItem(lines, label, nights, rate, Amount(reservation.RoomTotal));
        return;
    }
    // Built once and handed to RunDatesText to name the months in each run's dates.
    static const QStringList months =
        QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec").split(u' ');
    // Each run prints its nights as the quantity, its rate, and its Amount() as the line total.
    for (const TNightRun& run : runs) {
        AddItem(lines, label + QStringLiteral(", ") + RunDatesText(run, months), run.Nights,
                Amount(run.Rate), Amount(run.Amount()));
    }
}

// Each payment as paid: day and method with the amount credited, and for another currency the
// amount in it at its rate on the line below.
void AddPayments(QStringList& lines, const TReservationPaymentList& payments) {
    // Without payments not even the heading is printed.
    if (payments.Count() == 0) {
        return;
    }
    lines << QStringLiteral("PAYMENTS");
    for (int i = 0; i < payments.Count(); ++i) {
        const TReservationPayment& payment = payments.Items(i);
        const QString label = DateText(payment.PayTime.date()) + u' ' +
                              PaymentMethod(payment).normalized(QString::NormalizationForm_C);
        const QString amount = Amount(payment.Total);
        // An amount 6 wide still reserves 8 columns, so room is 32: the label is padded to 32 and
        // the amount right-aligned in 8, making 40. An amount 10 wide gives room 30.
        const int room = TicketWidth - 2 - std::max(8, Width(amount));
        if (Width(label) <= room) {
            lines << PadRight(label, room) + PadLeft(amount, TicketWidth - 2 - room);
        } else {
            // A longer label is wrapped over full lines, and the amount follows alone,
            // right-aligned to column 40.
            lines << Wrap(QString(), label) << PadLeft(amount, TicketWidth - 2);
        }
        if (IsForeignPayment(payment)) {
            const QString currency =
                payment.CurrencyType.isEmpty() ? payment.ForeignSymbol : payment.CurrencyType;
            // The rate prints with six decimals, so 1.085 shows as "1.085000".
            lines << Wrap(QStringLiteral("  "),
                          Amount(payment.ForeignTotal) + u' ' + currency + QStringLiteral(" at ") +
                              QString::number(payment.ForeignExchangeRate, 'f', 6));
        }
    }
}

QStringList TicketLines(bool invoice, const QString& companyName, const QString& taxName,
                        const QString& taxNumber, const TDocumentContent& content) {
    const TReservation& reservation = content.Reservation;
    // Composed so that the centring counts an accented letter once.
    const QString name = companyName.normalized(QString::NormalizationForm_C);
    QStringList lines;
    // A 20-character name gets (42 - 20) / 2 = 11 leading spaces; at least one space is always
    // added.
    lines << QString(qMax(1, std::abs((TicketWidth - Width(name)) / 2)), u' ') + name;
    lines << (invoice ? QStringLiteral("INVOICE NO: ") : QStringLiteral("RECEIPT NO: ")) +
                 reservation.Code;
    lines << QStringLiteral(" DATE/TIME: ") +
                 reservation.BuildTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The tax line appears only when both its name and its number are set.
    if (!taxName.isEmpty() && !taxNumber.isEmpty()) {
        lines << taxName + QStringLiteral(": ") + taxNumber;
    }
    AddStay(lines, reservation);
    // Column heading over AddItem's layout: the name, then Qty, Unit Price and Amount over the
    // three number fields.
    lines << Separator << QStringLiteral("      Name       Qty Unit Price  Amount");
    if (!reservation.RoomID.isEmpty()) {
        AddRoom(lines, content);
    }
    // Each service is labelled with its day and month before the name, so a long name moves to its
    // own line through AddItem.
    for (const TReservationService* service : ServicesByTime(content.Services)) {
        AddItem(lines,
                service->ServiceTime.toString(QStringLiteral("dd/MM ")) +
                    service->ServiceName.normalized(QString::NormalizationForm_C),
                service->Quantity, Amount(service->Rate), Amount(service->Subtotal));
    }
    lines << Separator;
    // These are the reservation's stored figures, not sums of the lines printed above; Net Total
    // is room plus services.
    lines << Total("   Net Total: ", reservation.RoomTotal + reservation.ServiceTotal)
          << Total("    Discount: ", reservation.Discount)
          << Total("     Tax/Fee: ", reservation.Tax) << Total("Total Amount: ", reservation.Total);
    // The receipt proves what was paid: it lists the payments when there are any.
    if (invoice || content.Payments.Count() > 0) {
        AddPayments(lines, content.Payments);
        // An invoice without payments still shows Total Paid, because AddPayments prints nothing
        // for an empty list.
        lines << Total("  Total Paid: ", reservation.Paid);
    }
    if (invoice) {
        lines << Total(" Balance Due: ", reservation.Balance);
    }
    return lines;
}

const std::array<char16_t, 128>* UpperHalf(const QString& codePage) {
    // Compared trimmed and lower-cased, so " CP437 " picks Cp437.
    const QString name = codePage.trimmed().toLower();
    if (name == u"cp437" || name == u"ibm437") {
        return &Cp437;
    }
    if (name == u"cp850" || name == u"ibm850") {
        return &Cp850;
    }
    // Any other name falls back here, so the result is never null.
    return &Windows1252;
}

}  // namespace

QString DeviceName() {
    // "/dev/usb/lp0" is passed as the default value.
    return Config::ReadConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalPrinter"),
                                 QStringLiteral("/dev/usb/lp0"));
}

int TimeLimitMs() {
    // A configured 50 becomes 100; DefaultTimeLimitMs (5000) is passed as the default value.
    return std::max(
        100, Config::ReadConfigInt(QStringLiteral("Config"), QStringLiteral("ThermalTimeLimitMs"),
                                   DefaultTimeLimitMs));
}

QString CodePageName() {
    return Config::ReadConfigStr(QStringLiteral("Config"), QStringLiteral("ThermalCodePage"),
                                 QStringLiteral("windows-1252"));
}

QStringList InvoiceLines(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content) {
    return TicketLines(true, companyName, taxName, taxNumber, content);
}

QStringList ReceiptLines(const QString& companyName, const QString& taxName,
                         const QString& taxNumber, const TDocumentContent& content) {
    return TicketLines(false, companyName, taxName, taxNumber, content);
}

QByteArray Encode(const QString& text, const QString& codePage) {
    // Composed first so a letter followed by a combining accent becomes one character that can
    // match one table entry, rather than a base letter and a stray accent that turns into '?'.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const QString name = codePage.trimmed().toLower();
    // UTF-8 skips the tables and passes every character through.
    if (name == u"utf-8" || name == u"utf8") {
        return composed.toUtf8();
    }
    const bool latin1 = name == u"iso-8859-1" || name == u"latin1";
    // For latin1 the table is fetched but never consulted.
    const std::array<char16_t, 128>& upper = *UpperHalf(name);
    QByteArray bytes;
    // Walked by code point, so a character outside the basic plane turns into a single '?'.
    for (const char32_t code : composed.toUcs4()) {
        char byte = '?';
        // Codes below 0x80 always pass as their own byte; with latin1, every code below 0x100
        // does.
        if (code < 0x80 || (latin1 && code < 0x100)) {
            byte = static_cast<char>(code);
        } else if (!latin1) {
            // Linear search of the upper half: entry i stands for byte 0x80 + i, so a match at
            // index 5 gives 0x85; zero entries are bytes with no character.
            for (std::size_t i = 0; i < upper.size(); ++i) {
                if (upper[i] != 0 && upper[i] == code) {
                    byte = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        bytes.append(byte);
    }
    return bytes;
}

QByteArray TicketBytes(const QStringList& lines, const QString& codePage) {
    QByteArray bytes;
    for (const QString& line : lines) {
        // Each line is encoded on its own and ended with CR LF.
        bytes += Encode(line, codePage) + "\r\n";
    }
    bytes += QByteArray("\x1b\x4a\x8c\r\n", 5);
    return bytes;
}

TWriteResult Write(const QStringList& lines, const QString& device, const QString& codePage,
                   QString* error, int timeLimitMs) {
    // The reason is stored only when the caller passed an error pointer.
    const auto fail = [error](TWriteResult result, const QString& reason) {
        if (error) {
            *error = reason;
        }
        return result;
    };
    // A missing path is reported before any open, and the reason names the path.
    if (!QFileInfo::exists(device)) {
        return fail(TWriteResult::NotFound, QStringLiteral("No such device: ") + device);
    }
    // Opened and written without blocking: a device that never reads (a printer out of paper, a
    // queue nobody serves) must not hold the desk for good.
    QDeadlineTimer deadline(timeLimitMs);
    const QByteArray path = QFile::encodeName(device);
    int fd = -1;
    while (fd < 0) {
        // Without O_CREAT the open never makes a file. O_NONBLOCK makes a FIFO with no reader fail
        // at once with ENXIO instead of waiting.
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) {
            break;
        }
        // A named pipe nobody reads yet has no reader to open against; anything else is final.
        if ((errno != ENXIO && errno != EINTR && errno != EAGAIN) || deadline.hasExpired()) {
            // errno is saved at once so the calls below cannot change it before it is read.
            const int code = errno;
            // ENXIO or EAGAIN still failing at the deadline means NotResponding; any other error
            // means NotFound.
            return code == ENXIO || code == EAGAIN
                       ? fail(TWriteResult::NotResponding, QString::fromLocal8Bit(strerror(code)))
                       : fail(TWriteResult::NotFound, QString::fromLocal8Bit(strerror(code)));
        }
        // Tries come 20 ms apart, so a 5000 ms limit allows about 250 of them.
        QThread::msleep(20);
    }
    // The bytes are built only once the device is open.
    const QByteArray bytes = TicketBytes(lines, codePage);
    qsizetype written = 0;
    TWriteResult result = TWriteResult::Written;
    QString reason;
    // Partial writes move written forward and the loop sends the rest; the deadline covers the
    // open and all writes together.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written,
                                  static_cast<std::size_t>(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        // Any error other than would-block or interrupt ends the write as NotFound, with the
        // system's reason.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            result = TWriteResult::NotFound;
            reason = QString::fromLocal8Bit(strerror(errno));
            break;
        }
        // The wait for writability gets only what is left of the shared deadline.
        const qint64 left = deadline.remainingTime();
        pollfd ready{fd, POLLOUT, 0};
        // The loop stops only when no time is left or poll timed out past the deadline; a poll
        // that returns early, ready or interrupted, goes back to write.
        if (left == 0 ||
            (::poll(&ready, 1, static_cast<int>(left)) == 0 && deadline.hasExpired())) {
            result = TWriteResult::NotResponding;
            reason =
                QStringLiteral("The printer took %1 of %2 bytes.").arg(written).arg(bytes.size());
            break;
        }
    }
    ::close(fd);
    // On success error is left untouched.
    return result == TWriteResult::Written ? result : fail(result, reason);
}

}  // namespace ThermalTicket
