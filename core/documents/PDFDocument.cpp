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

#include "common/Config.h"
#include "common/Money.h"
#include "common/Product.h"
#include "data/CompanySettings.h"
#include "data/FrameManager.h"
#include "reservations/Reservation.h"

namespace {

constexpr double PageWidth = 595.0;
// Lines below this start a new page, continuing at the top margin.
constexpr double PageBottom = 720.0;
constexpr double PageTop = 64.0;
constexpr double LineHeight = 15.0;
// The first line of the company name takes words up to this width.
constexpr double NameLineWidth = 200.0;
const QString FontFamily = QStringLiteral("DejaVu Sans");

QString Caption(const char* key, const char* defaultText) {
    const QString text = QString::fromUtf8(defaultText);
    return FrameManager
               ? FrameManager->GetCaption(QStringLiteral("PDF"), QString::fromLatin1(key), text)
               : text;
}

QString CompanySetting(const char* ident) {
    const QString name = QString::fromLatin1(ident);
    const QString fallback = CompanySettingDefault(name);
    return FrameManager ? FrameManager->GetSettingStr(QStringLiteral("Company"), name, fallback)
                        : fallback;
}

QString DateText(const QDateTime& time) {
    return time.toString(QStringLiteral("dd/MM/yyyy"));
}

// A PDF text string: UTF-16 big-endian with its byte order mark, as hexadecimal.
QByteArray PdfText(const QString& text) {
    QByteArray hex("<FEFF");
    for (const QChar c : text) {
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return hex + '>';
}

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
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt) {
        return false;
    }
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const QString tail = QString::fromLatin1(pdf.mid(startAt));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const auto root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const auto previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch()) {
        return false;
    }
    const QByteArray object = size.captured(1).toLatin1();
    if (!pdf.endsWith('\n')) {
        pdf += '\n';
    }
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
    pdf += "/CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           "Z)\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    pdf += "xref\n" + object + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') +
           " 00000 n\r\n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object.toInt() + 1) + "\n/Root " +
           root.captured(1).toLatin1() + "\n/Info " + object + " 0 R\n/Prev " +
           previous.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return true;
}

// Text placed by its top-left corner, as the layout is measured.
class TPage {
public:
    explicit TPage(QPainter& painter) : m_painter(painter) {}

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
    void Text(double x, double y, const QString& text) {
        if (!text.isEmpty()) {
            m_painter.drawText(QPointF(x, y + m_metrics.ascent()), text);
        }
    }
    void Right(double right, double y, const QString& text) { Text(right - Width(text), y, text); }
    void Centre(double y, const QString& text) { Text((PageWidth - Width(text)) / 2, y, text); }
    void Line(double x1, double y1, double x2, double y2, double width) {
        m_painter.setPen(QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::FlatCap));
        m_painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    QPainter& Painter() { return m_painter; }

private:
    QPainter& m_painter;
    QFontMetricsF m_metrics{QFont()};
};

class TLayout {
public:
    TLayout(TDocumentKind kind, QPdfWriter& writer, QPainter& painter, const TDocumentTexts& texts,
            const TReservationServiceList& services, const TReservation& reservation)
        : m_invoice(kind == TDocumentKind::Invoice),
          m_writer(writer),
          m_page(painter),
          m_texts(texts),
          m_services(services),
          m_reservation(reservation) {}

    void Write() {
        Header();
        GuestDetails();
        Totals(ItemTable());
    }

private:
    QString Money(TMoney amount) const { return FormatMoney(amount, m_reservation.CurrencyMark); }

    // The first line takes whole words while it stays within the width; the rest, however wide,
    // goes on the second. The first word always starts the first line, so a long one is never
    // split.
    std::pair<QString, QString> NameLines(const QString& name) const {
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

    void Header() {
        const QImage logo(m_texts.LogoFile);
        if (!logo.isNull()) {
            m_page.Painter().drawImage(QRectF(32, 32, 96, 96), logo);
        }
        m_page.SetFont(15, true, true);
        const auto [first, second] = NameLines(m_texts.CompanyName);
        m_page.Centre(64, first);
        m_page.Centre(86, second);

        m_page.SetFont(15);
        const QString title =
            m_invoice ? Caption("InvoiceTitle", "INVOICE") : Caption("ReceiptTitle", "RECEIPT");
        const double right = PageWidth - 2 * m_page.Width(title) - 20;
        m_page.Text(right + 20, 64, title);

        m_page.SetFont(9);
        m_page.Centre(115, m_texts.Address);
        m_page.Centre(130, m_texts.City);
        m_page.Centre(145, m_texts.Phone);
        m_page.Line(200, 160, 400, 160, 2);

        m_page.SetFont(10);
        const double left =
            right - m_page.Width(m_invoice ? QStringLiteral("INVOI") : QStringLiteral("RECEI"));
        const bool showTax = !m_texts.HeaderTaxName.isEmpty() && !m_texts.TaxNumber.isEmpty();
        m_page.Text(left, 108,
                    m_invoice ? Caption("InvoiceNo", "INVOICE NO. ")
                              : Caption("ReceiptNo", "RECEIPT NO. "));
        m_page.Text(left, 130, Caption("Date", "DATE "));
        if (showTax) {
            m_page.Text(left, 152, m_texts.HeaderTaxName);
        }
        m_page.SetFont(10, true, true);
        m_page.Right(PageWidth - 20, 108, m_reservation.Code);
        m_page.Right(PageWidth - 20, 130, DateText(m_reservation.BuildTime));
        if (showTax) {
            m_page.Right(PageWidth - 20, 152, m_texts.TaxNumber);
        }
    }

    void GuestDetails() {
        m_page.SetFont(10);
        m_page.Text(32, 160, Caption("GuestDetail", "Guest Details: "));
        m_page.SetFont(10, true);
        m_page.Text(32, 175, m_reservation.GuestName);
        m_page.Line(32, 190, 190, 190, 0.5);

        m_page.SetFont(10);
        QStringList locality;
        for (const QString& part :
             {m_reservation.City, m_reservation.State, m_reservation.Country}) {
            if (!part.isEmpty()) {
                locality << part;
            }
        }
        const QString localityLine = locality.join(QStringLiteral(", "));
        QList<double> rules;
        if (!m_reservation.Company.isEmpty()) {
            m_page.Text(32, 192, m_reservation.Company);
            m_page.Text(32, 207, m_reservation.Address);
            m_page.Text(32, 222, localityLine);
            rules = {205, 220, 235};
        } else {
            m_page.Text(32, 193, m_reservation.Address);
            m_page.Text(32, 207, localityLine);
            rules = {205, 220};
        }
        for (const double y : rules) {
            m_page.Line(32, y, 190, y, 0.5);
        }
    }

    void ItemLine(double y, const QString& date, const QString& name, const QString& quantity,
                  const QString& rate, const QString& amount) {
        m_page.Text(35, y, date);
        m_page.Text(105, y, name);
        m_page.Right(360, y, quantity);
        m_page.Text(390, y, rate);
        m_page.Right(PageWidth - 20, y, amount);
    }

    // Returns the y of the last item line.
    double ItemTable() {
        QPainter& painter = m_page.Painter();
        painter.save();
        const QColor grey = QColor::fromRgbF(0.859375F, 0.859375F, 0.859375F);
        painter.setPen(QPen(QBrush(grey), 0.5));
        painter.setBrush(grey);
        painter.drawRect(QRectF(QPointF(32, 245), QPointF(PageWidth - 16, 260)));
        painter.restore();

        m_page.SetFont(10, true);
        ItemLine(246, Caption("ItemDate", "Date"), Caption("ItemName", "Name"),
                 Caption("ItemQty", "Qty."), Caption("ItemRate", "Unit Price"),
                 Caption("Amount", "Amount"));

        m_page.SetFont(10);
        const int nights = m_reservation.Nights();
        const QString quantity = nights == 1
                                     ? Caption("OneNight", "1 Night")
                                     : Caption("Nights", "%d Nights")
                                           .replace(QStringLiteral("%d"), QString::number(nights));
        // A stay without nights has no price per night.
        const QString rate = nights > 0 ? FormatMoney(m_reservation.RoomTotal.ToDouble() / nights,
                                                      m_reservation.CurrencyMark)
                                        : QString();
        double y = 261;
        ItemLine(y, DateText(m_reservation.BuildTime),
                 Caption("Room", "Room: ") + m_reservation.Room, quantity, rate,
                 Money(m_reservation.RoomTotal));

        for (int i = 0; i < m_services.Count(); ++i) {
            const TReservationService& service = m_services.Items(i);
            y += LineHeight;
            if (y > PageBottom) {
                NewPage();
                m_page.SetFont(10);
                y = PageTop;
            }
            const QString name =
                service.ServiceType.isEmpty()
                    ? service.ServiceName
                    : service.ServiceType + QStringLiteral(": ") + service.ServiceName;
            ItemLine(y, DateText(service.ServiceTime), name, QString::number(service.Quantity),
                     Money(service.Rate), Money(service.Subtotal));
        }
        return y;
    }

    void Totals(double lastItem) {
        double y = lastItem + LineHeight;
        const auto nextLine = [&] {
            if (y > PageBottom) {
                NewPage();
                m_page.SetFont(10, true);
                y = PageTop;
            }
        };
        nextLine();
        m_page.Line(32, y, PageWidth - 16, y, 0.25);
        y += 4;
        m_page.SetFont(10, true);
        const QString taxLabel =
            m_texts.StoredTaxName.isEmpty() ? Caption("Tax", "Tax/Fee") : m_texts.StoredTaxName;
        QList<std::pair<QString, TMoney>> lines = {
            {Caption("NetTotal", "Net total"),
             m_reservation.RoomTotal + m_reservation.ServiceTotal},
            {Caption("Discount", "Discount"), m_reservation.Discount},
            {taxLabel, m_reservation.Tax},
            {Caption("Total", "Total amount"), m_reservation.Total}};
        if (m_invoice) {
            lines.append({Caption("Deposit", "Deposit"), m_reservation.Paid});
            lines.append({Caption("Balance", "Balance Due"), m_reservation.Balance});
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            nextLine();
            m_page.Right(PageWidth - 120, y, lines[i].first);
            m_page.Right(PageWidth - 20, y, Money(lines[i].second));
            y += i + 1 < lines.size() ? LineHeight : 55;
        }
        if (y > PageBottom) {
            NewPage();
            y = PageTop;
        }
        m_page.SetFont(9);
        m_page.Centre(y, m_texts.WelcomeSlogan);
    }

    void NewPage() { m_writer.newPage(); }

    bool m_invoice;
    QPdfWriter& m_writer;
    TPage m_page;
    const TDocumentTexts& m_texts;
    const TReservationServiceList& m_services;
    const TReservation& m_reservation;
};

}  // namespace

TDocumentTexts TDocumentTexts::FromSettings() {
    TDocumentTexts texts;
    texts.CompanyName = CompanySetting("Name");
    texts.Address = CompanySetting("Address");
    texts.City = CompanySetting("City");
    texts.Phone = CompanySetting("Phone");
    texts.WelcomeSlogan = CompanySetting("WelcomeSlogan");
    texts.HeaderTaxName = CompanySetting("TaxName");
    texts.StoredTaxName = FrameManager ? FrameManager->GetSettingStr(QStringLiteral("Company"),
                                                                     QStringLiteral("TaxName"), {})
                                       : QString();
    texts.TaxNumber = CompanySetting("TaxNum");
    texts.LogoFile = Config::GetDBFolder() + QStringLiteral("Logo.jpg");
    return texts;
}

TPDFReservationDocument::TPDFReservationDocument(TDocumentKind kind, const QString& fileName,
                                                 const TReservationServiceList& services,
                                                 const TReservation& reservation)
    : m_kind(kind),
      m_fileName(fileName),
      m_services(services),
      m_reservation(reservation),
      m_texts(TDocumentTexts::FromSettings()) {}

bool TPDFReservationDocument::Generate(QString* error) {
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

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(info.Title);
        info.Creator = writer.creator();
        QPainter painter;
        if (!painter.begin(&writer)) {
            return fail(QStringLiteral("The PDF writer could not start."));
        }
        TLayout(m_kind, writer, painter, m_texts, m_services, m_reservation).Write();
        if (!painter.end()) {
            return fail(QStringLiteral("The PDF writer could not finish the document."));
        }
    }
    QByteArray pdf = buffer.data();
    if (!AppendDocumentInfo(pdf, info)) {
        return fail(QStringLiteral("The PDF writer gave an unexpected document."));
    }
    // Written to a temporary file and renamed into place only when complete.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    return true;
}
