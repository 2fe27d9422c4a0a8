/*
 * Renders one reservation as an A4 invoice or receipt PDF and saves it to a file. Generate points
 * a QPdfWriter at an in-memory buffer, set to 72 dpi so one device unit is one point. It then
 * hands the writer to TLayout. TLayout's Write draws the header, guest details, stay, item table
 * and totals from top to bottom; each section returns the y where it ended, and the next section
 * starts from that value. TPage wraps the painter and keeps the current font's metrics, so
 * measured widths and top-left placement match what is drawn. After painting, AppendDocumentInfo
 * adds a full information dictionary to the finished bytes, and only then is the file saved
 * through QSaveFile.
 */
#include "documents/PDFDocument.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

#include "common/CaptionText.h"
#include "common/Config.h"
#include "common/Money.h"
#include "common/Product.h"
#include "documents/StayRuns.h"
#include "reservations/Reservation.h"
#include "settings/CompanySettings.h"
#include "settings/SettingsStore.h"

namespace {

// A4 width in points, at the 72 dpi the writer is set to; Centre and every right-hand column are
// derived from it.
constexpr double PageWidth = 595.0;
// Lines below this start a new page, continuing at the top margin.
constexpr double PageBottom = 720.0;
// Where text resumes on a continuation page after Fit or Totals starts a new page.
constexpr double PageTop = 64.0;
// Spacing between wrapped lines and between table rows; the layout moves following content down by
// a multiple of it for each extra wrapped line.
constexpr double LineHeight = 15.0;
// The first line of the company name takes words up to this width.
constexpr double NameLineWidth = 200.0;
// Every font that SetFont builds uses this family, so measuring and drawing always agree on the
// face.
const QString FontFamily = QStringLiteral("DejaVu Sans");

// Every printed label goes through CaptionText with the group fixed to "PDF"; keys are Latin-1,
// and defaults are read as UTF-8.
QString Caption(const char* key, const char* defaultText) {
    return CaptionText(QStringLiteral("PDF"), QString::fromLatin1(key),
                       QString::fromUtf8(defaultText));
}

// Day and month are zero-padded: day 5 of month 3 gives "05/03/" followed by the four-digit year.
QString DateText(const QDateTime& time) {
    return time.toString(QStringLiteral("dd/MM/yyyy"));
}

// A PDF text string: UTF-16 big-endian with its byte order mark, as hexadecimal.
QByteArray PdfText(const QString& text) {
    // The hex form needs no escaping of parentheses or backslashes in the text.
    QByteArray hex("<FEFF");
    for (const QChar c : text) {
        // Each UTF-16 code unit becomes four upper-case hex digits: "Ab" gives "<FEFF00410062>". A
        // character outside the basic plane arrives as two surrogate units, which is what UTF-16BE
        // requires.
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return hex + '>';
}

// Values for the appended information dictionary; an empty field is left out of it.
struct TDocumentInfo {
    QString Title;
    QString Subject;
    QString Author;
    QString Producer;
    QString Keywords;
    QString Creator;
};

// The writer of the platform stores title and creator only; the full document information is
// added as an incremental update: a new information dictionary, a cross-reference section for it
// and a trailer pointing back to the writer's own.
bool AppendDocumentInfo(QByteArray& pdf, const TDocumentInfo& info) {
    // The last trailer and startxref are used so the update chains onto the newest section; output
    // without them, or with startxref before the trailer, is refused.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt) {
        return false;
    }
    // The trailer text between the two keywords, read for its /Size and /Root.
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const QString tail = QString::fromLatin1(pdf.mid(startAt));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    // The previous cross-reference offset becomes /Prev, so readers still find the writer's own
    // section.
    const auto previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch()) {
        return false;
    }
    // The old /Size is the first unused object number, so it numbers the new object: with /Size 12
    // the dictionary is object 12 and the new /Size is 13.
    const QByteArray object = size.captured(1).toLatin1();
    // The new object must start on its own line.
    if (!pdf.endsWith('\n')) {
        pdf += '\n';
    }
    // Byte offset of the new object, recorded in its cross-reference entry.
    const qsizetype objectAt = pdf.size();
    pdf += object + " 0 obj\n<<\n";
    const std::pair<const char*, const QString*> entries[] = {
        {"/Title ", &info.Title},       {"/Subject ", &info.Subject},
        {"/Author ", &info.Author},     {"/Producer ", &info.Producer},
        {"/Keywords ", &info.Keywords}, {"/Creator ", &info.Creator}};
    for (const auto& [key, value] : entries) {
        if (!value->isEmpty()) {
            pdf += key + PdfText(*value) + '\n';
        }
    }
    // PDF date format D:YYYYMMDDHHmmSS, with Z marking the UTC time taken here.
    pdf += "/CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           "Z)\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    // A subsection of one entry starting at the new object number. The entry holds a 10-digit
    // offset, generation 00000, "n" and a two-byte line end, which makes the 20 bytes every entry
    // must have.
    pdf += "xref\n" + object + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') +
           " 00000 n\r\n";
    // The trailer repeats /Root, points /Info at the new object and /Prev at the previous section;
    // startxref gives the offset of the new xref.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object.toInt() + 1) + "\n/Root " +
           root.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " +
           previous.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return true;
}

// Text placed by its top-left corner, as the layout is measured.
class TPage {
public:
    // Holds a reference, so the painter must outlive the page.
    explicit TPage(QPainter& painter) : m_painter(painter) {}

    // SetFont must run before Width or Text. It rebuilds the metrics against the painter's device,
    // so measured widths are in the same points that are drawn.
    void SetFont(double size, bool bold = false, bool underline = false) {
        QFont font(FontFamily);
        font.setPointSizeF(size);
        font.setBold(bold);
        font.setUnderline(underline);
        font.setHintingPreference(QFont::PreferNoHinting);
        m_painter.setFont(font);
        m_metrics = QFontMetricsF(font, m_painter.device());
    }
    double Width(const QString& text) const { return m_metrics.horizontalAdvance(text); }
    // drawText places text by its baseline; adding the ascent turns y into the top of the text.
    // Empty text draws nothing.
    void Text(double x, double y, const QString& text) {
        if (!text.isEmpty()) {
            m_painter.drawText(QPointF(x, y + m_metrics.ascent()), text);
        }
    }
    void Right(double right, double y, const QString& text) { Text(right - Width(text), y, text); }
    // Centred across the whole page width, not between the margins.
    void Centre(double y, const QString& text) { Text((PageWidth - Width(text)) / 2, y, text); }
    // The pen is set on every call so earlier drawing cannot change it; FlatCap makes the line end
    // exactly at its endpoints.
    void Line(double x1, double y1, double x2, double y2, double width) {
        m_painter.setPen(QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::FlatCap));
        m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    QPainter& Painter() { return m_painter; }

private:
    QPainter& m_painter;
    // Measures the default QFont only until the first SetFont.
    QFontMetricsF m_metrics{QFont()};
};

// Even margins: the guest details start at the left one, amounts end as far from the right.
constexpr double Margin = 32.0;
// 563: the right margin, from which the item columns are placed.
constexpr double RightEdge = PageWidth - Margin;
// Columns of the item table: the date at 35, so amounts end 3 points inside the right margin.
constexpr double AmountRight = RightEdge - 3;
// Total labels end at 460, 100 points left of the amounts at 560.
constexpr double LabelRight = AmountRight - 100;
// Item names wrap between 105 and 300, a width of 195 points.
constexpr double NameColumn = 105;
constexpr double NameColumnRight = 300;
constexpr double QuantityRight = 360;
// Unit prices end here, right-aligned like every amount, so their decimals line up.
constexpr double RateRight = 470;
// The guest's details on the left, the stay beside them.
constexpr double GuestColumnRight = 310;
// Stay labels start at 330; values start at 410 and wrap up to RightEdge.
constexpr double StayLabels = 330;
constexpr double StayValues = 410;

class TLayout {
public:
    // Keeps references to texts and content, which must outlive the layout. RunDatesText expects
    // twelve month names from the split; a missing name falls back to the month number.
    TLayout(TDocumentKind kind, QPdfWriter& writer, QPainter& painter, const TDocumentTexts& texts,
            const TDocumentContent& content)
        : m_invoice(kind == TDocumentKind::Invoice),
          m_writer(writer),
          m_page(painter),
          m_texts(texts),
          m_content(content),
          m_reservation(content.Reservation),
          m_months(Caption("MonthNames", "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec")
                       .split(u' ', Qt::SkipEmptyParts)) {}

    // Each section's returned y places the next, so the order is fixed.
    void Write() {
        Header();
        const double guestEnd = GuestDetails();
        const double stayEnd = Stay();
        // The table starts at 245 at the earliest, otherwise 10 below the lower of the two
        // columns. Guest details ending at 260 and the stay at 220 give 270.
        Totals(ItemTable(std::max({245.0, guestEnd + 10, stayEnd + 10})));
    }

private:
    // Every amount is printed with the reservation's currency mark.
    QString Money(TMoney amount) const {
        return BillMoney(amount.ToDouble(), m_reservation.CurrencyMark);
    }

    // The first line takes whole words while it stays within the width; the rest goes on the
    // second. The first word always starts the first line, so a long one is never split.
    std::pair<QString, QString> NameLines(const QString& name) const {
        // Runs of blanks collapse, and the second line rejoins the remaining words with single
        // spaces; an empty name gives two empty lines.
        const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
        QString first;
        qsizetype i = 0;
        for (; i < words.size(); ++i) {
            const QString candidate = first.isEmpty() ? words[i] : first + u' ' + words[i];
            if (!first.isEmpty() && m_page.Width(candidate) > NameLineWidth) {
                break;
            }
            first = candidate;
        }
        return {first, words.mid(i).join(u' ')};
    }

    // The text in lines no wider than width, broken at blanks; a word wider than a whole line
    // is broken where it reaches the edge.
    QStringList Wrap(const QString& text, double width) const {
        // Wrap always returns at least one line, so callers can index lines[0] and use size() - 1
        // as the number of extra lines.
        QStringList lines;
        QString line;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (m_page.Width(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
            }
            line = word;
            // A prefix of at least one character is taken even when it alone is too wide, so each
            // pass shortens the word and the loop ends. The last piece stays open for the
            // following words.
            while (m_page.Width(line) > width && line.size() > 1) {
                qsizetype fits = 1;
                while (fits < line.size() && m_page.Width(line.left(fits + 1)) <= width) {
                    ++fits;
                }
                lines << line.left(fits);
                line = line.mid(fits);
            }
        }
        if (!line.isEmpty() || lines.isEmpty()) {
            lines << line;
        }
        return lines;
    }

    // Draws the wrapped text from (x, y) down, a line every LineHeight; returns the y of the last.
    double WrappedText(double x, double y, const QString& text, double right) {
        // The width is right - x. A one-line text returns y itself, and three lines from 175
        // return 205.
        const QStringList lines = Wrap(text, right - x);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            m_page.Text(x, y + static_cast<double>(i) * LineHeight, lines[i]);
        }
        return y + static_cast<double>(lines.size() - 1) * LineHeight;
    }

    // Layout of the header: the logo top left, the name centred with the title to the right, the
    // contact lines centred below with a rule under them, and the number, date and tax rows at the
    // right.
    void Header() {
        const QImage logo(m_texts.LogoFile);
        if (!logo.isNull()) {
            // The image is scaled into the 96-point square at the top-left corner.
            m_page.Painter().drawImage(QRectF(32, 32, 96, 96), logo);
        }
        m_page.SetFont(15, true, true);
        const auto [first, second] = NameLines(m_texts.CompanyName);
        m_page.Centre(64, first);
        // What the first line leaves is made smaller until it fits between the margins.
        for (double size = 15; size > 6 && m_page.Width(second) > RightEdge - Margin; --size) {
            m_page.SetFont(size - 1, true, true);
        }
        m_page.Centre(86, second);

        m_page.SetFont(15);
        const QString title =
            m_invoice ? Caption("InvoiceTitle", "INVOICE") : Caption("ReceiptTitle", "RECEIPT");
        // The title starts at PageWidth minus twice its width. The number labels start further
        // left of right by the 10-point width of the first five letters of the English title.
        const double right = PageWidth - 2 * m_page.Width(title) - 20;
        m_page.Text(right + 20, 64, title);

        m_page.SetFont(9);
        m_page.Centre(115, m_texts.Address);
        m_page.Centre(130, m_texts.City);
        m_page.Centre(145, m_texts.Phone);
        // A 2-point rule under the contact lines, at the y where the guest details begin.
        m_page.Line(200, 160, 400, 160, 2);

        m_page.SetFont(10);
        const double left =
            right - m_page.Width(m_invoice ? QStringLiteral("INVOI") : QStringLiteral("RECEI"));
        // The tax row appears only when both the name and the number are set.
        const bool showTax = !m_texts.HeaderTaxName.isEmpty() && !m_texts.TaxNumber.isEmpty();
        m_page.Text(left, 108,
                    m_invoice ? Caption("InvoiceNo", "INVOICE NO. ")
                              : Caption("ReceiptNo", "RECEIPT NO. "));
        m_page.Text(left, 130, Caption("Date", "DATE "));
        if (showTax) {
            m_page.Text(left, 152, m_texts.HeaderTaxName);
        }
        m_page.SetFont(10, true, true);
        // Values are bold and underlined, right-aligned to RightEdge on their labels' rows.
        m_page.Right(RightEdge, 108, m_reservation.Code);
        m_page.Right(RightEdge, 130, DateText(m_reservation.BuildTime));
        if (showTax) {
            m_page.Right(RightEdge, 152, m_texts.TaxNumber);
        }
    }

    // Returns the y below the last rule.
    double GuestDetails() {
        m_page.SetFont(10);
        m_page.Text(Margin, 160, Caption("GuestDetail", "Guest Details: "));
        m_page.SetFont(10, true);
        // Every line that wraps moves what follows down by its extra lines.
        double shift = WrappedText(Margin, 175, m_reservation.GuestName, GuestColumnRight) - 175;
        // The first rule sits under the guest name, moved down by its extra lines.
        QList<double> rules = {190 + shift};

        m_page.SetFont(10);
        QStringList locality;
        for (const QString& part :
             {m_reservation.City, m_reservation.State, m_reservation.Country}) {
            if (!part.isEmpty()) {
                locality << part;
            }
        }
        // Draws the text at y + shift and then makes shift the distance from the nominal y to the
        // text's last line. With a two-line name shift is 15, so the address at nominal 193 is
        // drawn at 208 and its rule lands at 221.
        const auto line = [&](double y, const QString& text) {
            shift = WrappedText(Margin, y + shift, text, GuestColumnRight) - y;
            rules << y + shift + 13;
        };
        if (!m_reservation.Company.isEmpty()) {
            line(192, m_reservation.Company);
            if (!m_content.CompanyTaxNumber.isEmpty()) {
                line(207, Caption("CompanyTaxNumber", "Tax number: ") + m_content.CompanyTaxNumber);
                // The tax line and the address share nominal y 207; this extra line puts the
                // address below the tax line.
                shift += LineHeight;
            }
            line(207, m_reservation.Address);
            line(222, locality.join(QStringLiteral(", ")));
        } else {
            // Both rules sit just under their lines, as the address stands one point lower.
            line(193, m_reservation.Address);
            rules.back() -= 1;
            line(207, locality.join(QStringLiteral(", ")));
        }
        // Rules are drawn after all the texts, each from the margin to 190.
        for (const double y : rules) {
            m_page.Line(Margin, y, GuestColumnRight - 120, y, 0.5);
        }
        // The lowest rule; Write places the table below it.
        return rules.back();
    }

    // The arrival and departure days, the nights and the room with its type, beside the guest;
    // returns the y of its last line.
    double Stay() {
        const int nights = m_reservation.Nights();
        const QList<std::pair<QString, QString>> lines = {
            {Caption("Arrival", "Arrival:"), DateText(m_reservation.CheckInDate.startOfDay())},
            {Caption("Departure", "Departure:"), DateText(m_reservation.CheckOutDate.startOfDay())},
            {Caption("StayNights", "Nights:"), QString::number(nights)},
            {Caption("StayRoom", "Room:"),
             m_reservation.RoomType.isEmpty()
                 ? m_reservation.Room
                 : m_reservation.Room + QStringLiteral(" (") + m_reservation.RoomType + u')'}};
        // Each row starts one LineHeight below the last wrapped line of the row before; the final
        // addition is undone on return.
        double y = 175;
        for (const auto& [label, value] : lines) {
            m_page.SetFont(10);
            m_page.Text(StayLabels, y, label);
            m_page.SetFont(10, true);
            y = WrappedText(StayValues, y, value, RightEdge) + LineHeight;
        }
        return y - LineHeight;
    }

    // Starts a new page when y has passed the last line that fits.
    void Fit(double& y, double needed = 0) {
        if (y + needed > PageBottom) {
            NewPage();
            m_page.SetFont(10);
            y = PageTop;
        }
    }

    // An item line at y, its name wrapped inside its column; returns the y of its last line.
    double ItemLine(double y, const QString& date, const QString& name, const QString& quantity,
                    const QString& rate, const QString& amount) {
        // The name is wrapped before Fit, so a wrapped item moves to the next page whole; the
        // returned y reflects any page change.
        const QStringList names = Wrap(name, NameColumnRight - NameColumn);
        Fit(y, static_cast<double>(names.size() - 1) * LineHeight);
        m_page.Text(35, y, date);
        for (qsizetype i = 0; i < names.size(); ++i) {
            m_page.Text(NameColumn, y + static_cast<double>(i) * LineHeight, names[i]);
        }
        m_page.Right(QuantityRight, y, quantity);
        m_page.Right(RateRight, y, rate);
        m_page.Right(AmountRight, y, amount);
        return y + static_cast<double>(names.size() - 1) * LineHeight;
    }

    // Any count other than one fills "%d": 3 gives "3 Nights" and 0 gives "0 Nights".
    QString NightsText(int nights) const {
        return nights == 1 ? Caption("OneNight", "1 Night")
                           : Caption("Nights", "%d Nights")
                                 .replace(QStringLiteral("%d"), QString::number(nights));
    }

    // The room: a line for each run of nights at one price when the nights make up the stored
    // room total, else one line of the whole stay at its average price.
    double RoomLines(double y) {
        const QString room = Caption("Room", "Room: ") + m_reservation.Room;
        // Empty when there are no nights or their amounts do not add up to RoomTotal.
        const std::vector<TNightRun> runs = RoomLineRuns(m_content.Nights, m_reservation.RoomTotal);
        if (runs.empty()) {
            const int nights = m_reservation.Nights();
            // A stay without nights has no price per night.
            const QString rate = nights > 0 ? BillMoney(m_reservation.RoomTotal.ToDouble() / nights,
                                                        m_reservation.CurrencyMark)
                                            : QString();
            return ItemLine(y, DateText(m_reservation.CheckInDate.startOfDay()), room,
                            NightsText(nights), rate, Money(m_reservation.RoomTotal));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Each later run starts one line below the previous run's last line, with its own page
            // check.
            if (i > 0) {
                y += LineHeight;
                Fit(y);
            }
            const TNightRun& run = runs[i];
            // The date column shows the run's first night, and the name adds its date range.
            y = ItemLine(y, DateText(run.FirstNight.startOfDay()),
                         room + QStringLiteral(", ") + RunDatesText(run, m_months),
                         NightsText(run.Nights), Money(run.Rate), Money(run.Amount()));
        }
        return y;
    }

    // Returns the y of the last item line.
    double ItemTable(double top) {
        QPainter& painter = m_page.Painter();
        // save and restore keep the grey pen and brush from affecting later drawing.
        painter.save();
        const QColor grey = QColor::fromRgbF(0.859375F, 0.859375F, 0.859375F);
        painter.setPen(QPen(QBrush(grey), 0.5));
        painter.setBrush(grey);
        // A 15-point grey band across the margins, behind the column headings.
        painter.drawRect(QRectF(QPointF(Margin, top), QPointF(RightEdge, top + 15)));
        painter.restore();

        m_page.SetFont(10, true);
        // Headings are drawn through ItemLine, so they align with every column of the rows below.
        ItemLine(top + 1, Caption("ItemDate", "Date"), Caption("ItemName", "Name"),
                 Caption("ItemQty", "Qty."), Caption("ItemRate", "Unit Price"),
                 Caption("Amount", "Amount"));

        m_page.SetFont(10);
        // The first row starts one point below the band.
        double y = RoomLines(top + 16);
        // Services follow the room lines in time order.
        for (const TReservationService* service : ServicesByTime(m_content.Services)) {
            y += LineHeight;
            Fit(y);
            const QString name =
                service->ServiceType.isEmpty()
                    ? service->ServiceName
                    : service->ServiceType + QStringLiteral(": ") + service->ServiceName;
            y = ItemLine(y, DateText(service->ServiceTime), name,
                         QString::number(service->Quantity), Money(service->Rate),
                         Money(service->Subtotal));
        }
        return y;
    }

    // Labels end at LabelRight and amounts at AmountRight; y advances one line for the next total.
    void TotalLine(double& y, const QString& label, TMoney amount) {
        Fit(y);
        m_page.SetFont(10, true);
        m_page.Right(LabelRight, y, label);
        m_page.Right(AmountRight, y, Money(amount));
        y += LineHeight;
    }

    // Each payment as paid: its day, how, and for another currency the amount in it and the
    // rate that made the amount credited.
    void PaymentLines(double& y) {
        const TReservationPaymentList& payments = m_content.Payments;
        // Without payments, neither the heading nor any space is added.
        if (payments.Count() == 0) {
            return;
        }
        y += 4;
        Fit(y);
        m_page.SetFont(10, true);
        m_page.Text(35, y, Caption("Payments", "Payments"));
        y += LineHeight;
        for (int i = 0; i < payments.Count(); ++i) {
            const TReservationPayment& payment = payments.Items(i);
            QString text = PaymentMethod(payment);
            // The amount is shown in the foreign currency, using its symbol or else its currency
            // type and a space, with the rate to six decimals: a rate of 1.25 shows as 1.250000.
            // It is joined to the method with a middle dot.
            if (IsForeignPayment(payment)) {
                const QString foreign =
                    Caption("ForeignPayment", "%1 at %2 =")
                        .arg(BillMoney(payment.ForeignTotal.ToDouble(),
                                       payment.ForeignSymbol.isEmpty() ? payment.CurrencyType + u' '
                                                                       : payment.ForeignSymbol),
                             QString::number(payment.ForeignExchangeRate, 'f', 6));
                text = text.isEmpty() ? foreign : text + QStringLiteral(" · ") + foreign;
            }
            Fit(y);
            m_page.SetFont(10);
            // Wrapped between NameColumn and LabelRight, a width of 355 points.
            const QStringList lines = Wrap(text, LabelRight - NameColumn);
            // Checked again with the extra height, so a wrapped payment moves to the next page
            // whole.
            Fit(y, static_cast<double>(lines.size() - 1) * LineHeight);
            m_page.Text(35, y, DateText(payment.PayTime));
            for (qsizetype l = 0; l < lines.size(); ++l) {
                m_page.Text(NameColumn, y + static_cast<double>(l) * LineHeight, lines[l]);
            }
            // The amount sits on the payment's last line.
            m_page.Right(AmountRight, y + static_cast<double>(lines.size() - 1) * LineHeight,
                         Money(payment.Total));
            y += static_cast<double>(lines.size()) * LineHeight;
        }
        y += 4;
    }

    void Totals(double lastItem) {
        // The rule sits one line below the last item.
        double y = lastItem + LineHeight;
        m_page.SetFont(10, true);
        Fit(y);
        m_page.Line(Margin, y, RightEdge, y, 0.25);
        y += 4;
        const QString taxLabel =
            m_texts.StoredTaxName.isEmpty() ? Caption("Tax", "Tax/Fee") : m_texts.StoredTaxName;
        // Totals come from the stored reservation figures, not from summing the printed lines.
        TotalLine(y, Caption("NetTotal", "Net total"),
                  m_reservation.RoomTotal + m_reservation.ServiceTotal);
        TotalLine(y, Caption("Discount", "Discount"), m_reservation.Discount);
        TotalLine(y, taxLabel, m_reservation.Tax);
        TotalLine(y, Caption("Total", "Total amount"), m_reservation.Total);
        // The receipt proves what was paid: it lists the payments when there are any.
        if (m_invoice || m_content.Payments.Count() > 0) {
            // An invoice always shows payments and the amount paid, even when nothing is paid.
            PaymentLines(y);
            TotalLine(y, Caption("TotalPaid", "Total paid"), m_reservation.Paid);
        }
        if (m_invoice) {
            TotalLine(y, Caption("Balance", "Balance Due"), m_reservation.Balance);
        }
        // TotalLine has already advanced y by one line, so the slogan starts 55 points below the
        // top of the last total line.
        y += 55 - LineHeight;
        if (y > PageBottom) {
            NewPage();
            y = PageTop;
        }
        m_page.SetFont(9);
        // Wrapped between the margins and centred, 12 points per line at 9 points; an empty slogan
        // wraps to one empty line, which Text skips.
        const QStringList slogan = Wrap(m_texts.WelcomeSlogan, RightEdge - Margin);
        for (const QString& line : slogan) {
            m_page.Centre(y, line);
            y += 12;
        }
    }

    void NewPage() { m_writer.newPage(); }

    // Chooses between the invoice and receipt titles, labels and balance line.
    bool m_invoice;
    QPdfWriter& m_writer;
    TPage m_page;
    const TDocumentTexts& m_texts;
    const TDocumentContent& m_content;
    const TReservation& m_reservation;
    QStringList m_months;
};

}  // namespace

// Each company text is read from the "Company" group, with CompanySettingDefault supplying its
// default.
TDocumentTexts TDocumentTexts::FromSettings(const TSettingsStore& settings) {
    const auto company = [&settings](const char* ident) {
        const QString name = QString::fromLatin1(ident);
        return settings.GetSettingStr(QStringLiteral("Company"), name, CompanySettingDefault(name));
    };
    TDocumentTexts texts;
    texts.CompanyName = company("Name");
    texts.Address = company("Address");
    texts.City = company("City");
    texts.Phone = company("Phone");
    texts.WelcomeSlogan = company("WelcomeSlogan");
    texts.HeaderTaxName = company("TaxName");
    // Read with an empty default, so Totals can tell an unset name apart and use the tax caption
    // instead.
    texts.StoredTaxName =
        settings.GetSettingStr(QStringLiteral("Company"), QStringLiteral("TaxName"), {});
    texts.TaxNumber = company("TaxNum");
    // The logo is looked for in the database folder; Header skips it when it cannot be read.
    texts.LogoFile = Config::GetDBFolder() + QStringLiteral("Logo.jpg");
    return texts;
}

// Content and texts are held by value, so the caller's objects need not outlive the document.
TPDFReservationDocument::TPDFReservationDocument(TDocumentKind kind, const QString& fileName,
                                                 const TDocumentContent& content,
                                                 const TDocumentTexts& texts)
    : m_kind(kind), m_fileName(fileName), m_content(content), m_texts(texts) {}

bool TPDFReservationDocument::Generate(QString* error) {
    // Stores the reason when error is given, and always returns false.
    const auto fail = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };
    const bool invoice = m_kind == TDocumentKind::Invoice;
    TDocumentInfo info;
    info.Title =
        invoice ? QStringLiteral("Reservation Invoice") : QStringLiteral("Reservation Receipt");
    info.Subject = info.Title;
    info.Author = m_texts.CompanyName;
    info.Producer = ApplicationTitle + u' ' + ProductVersion;
    info.Keywords = QStringLiteral("hotel, front desk, reservation");

    // The whole PDF is built in memory so it can be completed before anything touches the target
    // file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 72 dpi one unit is one point, matching the layout constants. With zero margins,
        // coordinates start at the page's top-left corner.
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(info.Title);
        // The writer's creator is repeated in the appended dictionary.
        info.Creator = writer.creator();
        QPainter painter;
        if (!painter.begin(&writer)) {
            return fail(QStringLiteral("The PDF writer could not start."));
        }
        TLayout(m_kind, writer, painter, m_texts, m_content).Write();
        // end() completes the PDF in the buffer; the block then destroys the painter and writer
        // before the bytes are read.
        if (!painter.end()) {
            return fail(QStringLiteral("The PDF writer could not finish the document."));
        }
    }
    QByteArray pdf = buffer.data();
    // Fails when the writer's output has no trailer that can be read.
    if (!AppendDocumentInfo(pdf, info)) {
        return fail(QStringLiteral("The PDF writer gave an unexpected document."));
    }
    // Written to a temporary file and renamed into place only when complete.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        // The reason is read before cancelWriting discards the temporary file.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    return true;
}
