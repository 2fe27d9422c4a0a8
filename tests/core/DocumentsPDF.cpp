#include <gtest/gtest.h>

#include <poppler-qt6.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "TestDatabase.h"
#include "documents/PDFDocument.h"
#include "reservations/Reservation.h"

namespace {

constexpr double Tolerance = 1.0;

// A checked-out stay of three nights with a minibar charge and a laundry line without a type.
struct TStay {
    TReservation reservation;
    TReservationServiceList services;

    TStay() {
        reservation.Code = QStringLiteral("261212007");
        reservation.BuildTime = QDateTime(QDate(2026, 12, 12), QTime(10, 30, 5));
        reservation.CheckInDate = QDate(2026, 12, 20);
        reservation.CheckOutDate = QDate(2026, 12, 23);
        reservation.RoomID = QStringLiteral("{ROOM}");
        reservation.Room = QStringLiteral("101");
        reservation.GuestName = QStringLiteral("José Núñez Ibáñez");
        reservation.Company = QStringLiteral("Acme Viajes");
        reservation.Address = QStringLiteral("Calle Mayor 5");
        reservation.City = QStringLiteral("Madrid");
        reservation.Country = QStringLiteral("Spain");
        reservation.CurrencyMark = QStringLiteral("€");
        reservation.RoomTotal = TMoney::FromCents(370350);
        reservation.ServiceTotal = TMoney::FromCents(1250);
        reservation.Discount = TMoney::FromCents(1000);
        reservation.Tax = TMoney::FromCents(37060);
        reservation.Total = TMoney::FromCents(407660);
        reservation.Paid = TMoney::FromCents(100000);
        reservation.Balance = TMoney::FromCents(307660);
        AddService(QStringLiteral("Minibar"), QStringLiteral("Water"), 250, 3);
        AddService(QString(), QStringLiteral("Laundry"), 500, 1);
    }

    void AddService(const QString& type, const QString& name, std::int64_t cents, int quantity) {
        TReservationService service;
        service.ServiceTime = QDateTime(QDate(2026, 12, 21), QTime(9, 0));
        service.ServiceType = type;
        service.ServiceName = name;
        service.Rate = TMoney::FromCents(cents);
        service.Quantity = quantity;
        service.Subtotal = service.Rate * quantity;
        services.Add(service);
    }
};

// A written document read back: its pages and the words on them with their boxes, in points
// from the top left.
class TReadBack {
public:
    explicit TReadBack(const QString& fileName) : m_document(Poppler::Document::load(fileName)) {
        EXPECT_TRUE(m_document) << qPrintable(fileName);
        if (!m_document) {
            return;
        }
        for (int i = 0; i < m_document->numPages(); ++i) {
            m_pages.push_back(m_document->page(i)->textList());
        }
    }

    int Pages() const { return static_cast<int>(m_pages.size()); }
    QString Info(const char* key) const { return m_document->info(QString::fromLatin1(key)); }
    Poppler::Document& Document() { return *m_document; }

    // The box of the nth occurrence of the words of text, in reading order, on a page.
    std::optional<QRectF> Find(const QString& text, int page = 0, int nth = 0) const {
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        const auto& boxes = m_pages.at(static_cast<std::size_t>(page));
        for (std::size_t i = 0; i + static_cast<std::size_t>(words.size()) <= boxes.size(); ++i) {
            QRectF box;
            bool match = true;
            for (qsizetype w = 0; w < words.size() && match; ++w) {
                const auto& word = boxes[i + static_cast<std::size_t>(w)];
                match = word->text() == words[w];
                box = box.isNull() ? word->boundingBox() : box.united(word->boundingBox());
            }
            if (match && nth-- == 0) {
                return box;
            }
        }
        return std::nullopt;
    }
    bool Has(const QString& text, int page = 0) const { return Find(text, page).has_value(); }

    // The text starts at (x, y).
    void ExpectAt(const QString& text, double x, double y, int page = 0, int nth = 0) const {
        const auto box = Find(text, page, nth);
        ASSERT_TRUE(box) << "missing: " << qPrintable(text);
        EXPECT_NEAR(box->left(), x, Tolerance) << qPrintable(text);
        EXPECT_NEAR(box->top(), y, Tolerance) << qPrintable(text);
    }
    // The text ends at right, starting at y.
    void ExpectRight(const QString& text, double right, double y, int page = 0, int nth = 0) const {
        const auto box = Find(text, page, nth);
        ASSERT_TRUE(box) << "missing: " << qPrintable(text);
        EXPECT_NEAR(box->right(), right, Tolerance) << qPrintable(text);
        EXPECT_NEAR(box->top(), y, Tolerance) << qPrintable(text);
    }
    void ExpectCentred(const QString& text, double y, int page = 0) const {
        const auto box = Find(text, page);
        ASSERT_TRUE(box) << "missing: " << qPrintable(text);
        EXPECT_NEAR(box->center().x(), 595.0 / 2, Tolerance) << qPrintable(text);
        EXPECT_NEAR(box->top(), y, Tolerance) << qPrintable(text);
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
    std::vector<std::vector<std::unique_ptr<Poppler::TextBox>>> m_pages;
};

class DocumentsPDF : public ::testing::Test {
protected:
    DocumentsPDF() {
        Set("Name", QStringLiteral("Hotel Miramar"));
        Set("Address", QStringLiteral("Paseo Marítimo 12"));
        Set("City", QStringLiteral("28001 Málaga"));
        Set("Phone", QStringLiteral("Tel: 952 123 456"));
        Set("WelcomeSlogan", QStringLiteral("Gracias por su visita"));
        Set("TaxName", QStringLiteral("IVA"));
        Set("TaxNum", QStringLiteral("B-12345678"));
    }

    void Set(const char* ident, const QString& value) {
        db.Manager().SetSettingStr(QStringLiteral("Company"), QString::fromLatin1(ident), value);
    }

    QString Write(TDocumentKind kind, const TStay& stay, const char* name = "doc.pdf") {
        const QString file = QDir(db.Folder()).filePath(QString::fromLatin1(name));
        QString error;
        const bool written =
            kind == TDocumentKind::Invoice
                ? TPDFInvoice(file, stay.services, stay.reservation).Generate(&error)
                : TPDFReceipt(file, stay.services, stay.reservation).Generate(&error);
        EXPECT_TRUE(written) << qPrintable(error);
        return file;
    }

    TTestDatabase db;
};

TEST_F(DocumentsPDF, InvoiceLaysOutHeaderGuestItemsAndTotalsAtTheirPlaces) {
    TStay stay;
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    ASSERT_EQ(pdf.Pages(), 1);

    pdf.ExpectCentred(QStringLiteral("Hotel Miramar"), 64);
    const auto title = pdf.Find(QStringLiteral("INVOICE"));
    ASSERT_TRUE(title);
    // Drawn at W - 2T: its own width again from the right edge.
    EXPECT_NEAR(title->left(), 595 - 2 * title->width(), 2.0);
    EXPECT_NEAR(title->top(), 64, Tolerance);
    pdf.ExpectCentred(QStringLiteral("Paseo Marítimo 12"), 115);
    pdf.ExpectCentred(QStringLiteral("28001 Málaga"), 130);
    pdf.ExpectCentred(QStringLiteral("Tel: 952 123 456"), 145);

    const auto number = pdf.Find(QStringLiteral("INVOICE NO."));
    ASSERT_TRUE(number);
    EXPECT_NEAR(number->top(), 108, Tolerance);
    pdf.ExpectAt(QStringLiteral("DATE"), number->left(), 130);
    pdf.ExpectAt(QStringLiteral("IVA"), number->left(), 152);
    pdf.ExpectRight(QStringLiteral("261212007"), 575, 108);
    pdf.ExpectRight(QStringLiteral("12/12/2026"), 575, 130);
    pdf.ExpectRight(QStringLiteral("B-12345678"), 575, 152);

    pdf.ExpectAt(QStringLiteral("Guest Details:"), 32, 160);
    pdf.ExpectAt(QStringLiteral("José Núñez Ibáñez"), 32, 175);
    pdf.ExpectAt(QStringLiteral("Acme Viajes"), 32, 192);
    pdf.ExpectAt(QStringLiteral("Calle Mayor 5"), 32, 207);
    pdf.ExpectAt(QStringLiteral("Madrid, Spain"), 32, 222);

    pdf.ExpectAt(QStringLiteral("Date"), 35, 246);
    pdf.ExpectAt(QStringLiteral("Name"), 105, 246);
    pdf.ExpectRight(QStringLiteral("Qty."), 360, 246);
    pdf.ExpectAt(QStringLiteral("Unit Price"), 390, 246);
    pdf.ExpectRight(QStringLiteral("Amount"), 575, 246);

    const double stayY = pdf.Find(QStringLiteral("Room: 101"))->top();
    EXPECT_NEAR(stayY, 261, Tolerance);
    pdf.ExpectAt(QStringLiteral("Room: 101"), 105, 261);
    pdf.ExpectRight(QStringLiteral("3 Nights"), 360, 261);
    pdf.ExpectAt(QStringLiteral("€1,234.50"), 390, 261);
    pdf.ExpectRight(QStringLiteral("€3,703.50"), 575, 261);
    pdf.ExpectAt(QStringLiteral("21/12/2026"), 35, 276);
    pdf.ExpectAt(QStringLiteral("Minibar: Water"), 105, 276);
    pdf.ExpectRight(QStringLiteral("3"), 360, 276, 0, 1);
    pdf.ExpectAt(QStringLiteral("€2.50"), 390, 276);
    pdf.ExpectRight(QStringLiteral("€7.50"), 575, 276);
    pdf.ExpectAt(QStringLiteral("Laundry"), 105, 291);

    // Totals: a rule at 306, then a line every 15 points from 310.
    const std::pair<const char*, const char*> totals[] = {
        {"Net total", "€3,716.00"},    {"Discount", "€10.00"},   {"IVA", "€370.60"},
        {"Total amount", "€4,076.60"}, {"Deposit", "€1,000.00"}, {"Balance Due", "€3,076.60"}};
    double y = 310;
    for (const auto& [label, amount] : totals) {
        const QString text = QString::fromUtf8(label);
        const auto box = pdf.Find(text, 0, text == u"IVA" ? 1 : 0);
        ASSERT_TRUE(box) << label;
        EXPECT_NEAR(box->right(), 475, Tolerance) << label;
        EXPECT_NEAR(box->top(), y, Tolerance) << label;
        pdf.ExpectRight(QString::fromUtf8(amount), 575, y);
        y += 15;
    }
    pdf.ExpectCentred(QStringLiteral("Gracias por su visita"), y - 15 + 55);
}

TEST_F(DocumentsPDF, ReceiptHasItsTitlesAndEndsItsTotalsWithTheTotalAmount) {
    TStay stay;
    TReadBack pdf(Write(TDocumentKind::Receipt, stay));
    const auto title = pdf.Find(QStringLiteral("RECEIPT"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->left(), 595 - 2 * title->width(), 2.0);
    EXPECT_TRUE(pdf.Has(QStringLiteral("RECEIPT NO.")));
    EXPECT_FALSE(pdf.Has(QStringLiteral("INVOICE")));
    pdf.ExpectRight(QStringLiteral("Total amount"), 475, 355);
    EXPECT_FALSE(pdf.Has(QStringLiteral("Deposit")));
    EXPECT_FALSE(pdf.Has(QStringLiteral("Balance Due")));
    pdf.ExpectCentred(QStringLiteral("Gracias por su visita"), 355 + 55);
}

TEST_F(DocumentsPDF, GuestWithoutCompanyHasAddressAndLocalityHigher) {
    TStay stay;
    stay.reservation.Company.clear();
    stay.reservation.State = QStringLiteral("Comunidad de Madrid");
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    pdf.ExpectAt(QStringLiteral("Calle Mayor 5"), 32, 193);
    pdf.ExpectAt(QStringLiteral("Madrid, Comunidad de Madrid, Spain"), 32, 207);
}

TEST_F(DocumentsPDF, LongCompanyNamesGoOntoTwoCentredLinesAtAWordBlank) {
    // A name past 200 points wraps at a blank; a single long word is never split.
    const struct {
        const char* name;
        const char* first;
        const char* second;
    } cases[] = {
        {"Hotel Miramar", "Hotel Miramar", ""},
        {"Gran Hotel  Internacional Playa Dorada", "Gran Hotel", "Internacional Playa Dorada"},
        {"Supercalifragilisticexpialidocious Resort", "Supercalifragilisticexpialidocious",
         "Resort"},
    };
    for (const auto& c : cases) {
        Set("Name", QString::fromUtf8(c.name));
        TReadBack pdf(Write(TDocumentKind::Invoice, TStay()));
        pdf.ExpectCentred(QString::fromUtf8(c.first), 64);
        const auto first = pdf.Find(QString::fromUtf8(c.first));
        if (*c.second) {
            pdf.ExpectCentred(QString::fromUtf8(c.second), 86);
        }
        if (first && QString::fromUtf8(c.first).contains(u' ')) {
            EXPECT_LE(first->width(), 200.0) << c.name;
        }
    }
}

TEST_F(DocumentsPDF, TaxNameAndNumberShowInTheHeaderOnlyTogether) {
    const struct {
        const char* taxName;  // nullptr: never stored
        const char* taxNumber;
        const char* header;  // nullptr: no tax in the header
        const char* totals;
    } cases[] = {
        {nullptr, "B-1", "VAT", "Tax/Fee"},
        {"IVA", "", nullptr, "IVA"},
        {"IVA", "B-1", "IVA", "IVA"},
        {"", "B-1", nullptr, "Tax/Fee"},
    };
    for (const auto& c : cases) {
        TTestDatabase one;
        one.Manager().SetSettingStr(QStringLiteral("Company"), QStringLiteral("TaxNum"),
                                    QString::fromUtf8(c.taxNumber));
        if (c.taxName) {
            one.Manager().SetSettingStr(QStringLiteral("Company"), QStringLiteral("TaxName"),
                                        QString::fromUtf8(c.taxName));
        }
        const QString file = QDir(one.Folder()).filePath(QStringLiteral("tax.pdf"));
        TStay stay;
        ASSERT_TRUE(TPDFInvoice(file, stay.services, stay.reservation).Generate());
        TReadBack pdf(file);
        const auto number = pdf.Find(QStringLiteral("INVOICE NO."));
        ASSERT_TRUE(number);
        if (c.header) {
            pdf.ExpectAt(QString::fromUtf8(c.header), number->left(), 152);
            pdf.ExpectRight(QString::fromUtf8(c.taxNumber), 575, 152);
        } else {
            const auto header = pdf.Find(QStringLiteral("IVA"));
            EXPECT_TRUE(!header || header->top() > 300) << "tax in the header";
        }
        const bool twice = c.header && qstrcmp(c.header, c.totals) == 0;
        pdf.ExpectRight(QString::fromUtf8(c.totals), 475, 340, 0, twice ? 1 : 0);
    }
}

TEST_F(DocumentsPDF, ManyServicesContinueOnTheNextPageAtTheTop) {
    TStay stay;
    stay.services.Clear();
    for (int i = 1; i <= 60; ++i) {
        stay.AddService(QStringLiteral("Bar"), QStringLiteral("Drink %1").arg(i), 300, 1);
    }
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    ASSERT_EQ(pdf.Pages(), 2);
    // 261 + 30 × 15 = 711 is the last line that fits.
    pdf.ExpectAt(QStringLiteral("Bar: Drink 30"), 105, 711);
    pdf.ExpectAt(QStringLiteral("Bar: Drink 31"), 105, 64, 1);
    pdf.ExpectAt(QStringLiteral("Bar: Drink 60"), 105, 64 + 29 * 15, 1);
    pdf.ExpectRight(QStringLiteral("Net total"), 475, 64 + 29 * 15 + 19, 1);
    pdf.ExpectRight(QStringLiteral("Balance Due"), 475, 64 + 29 * 15 + 19 + 75, 1);
    EXPECT_FALSE(pdf.Has(QStringLiteral("Net total"), 0));
}

TEST_F(DocumentsPDF, TotalsThatNoLongerFitStartTheNextPage) {
    TStay stay;
    stay.services.Clear();
    for (int i = 1; i <= 30; ++i) {
        stay.AddService(QStringLiteral("Bar"), QStringLiteral("Drink %1").arg(i), 300, 1);
    }
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    ASSERT_EQ(pdf.Pages(), 2);
    pdf.ExpectAt(QStringLiteral("Bar: Drink 30"), 105, 711);
    pdf.ExpectRight(QStringLiteral("Net total"), 475, 68, 1);
    pdf.ExpectCentred(QStringLiteral("Gracias por su visita"), 68 + 75 + 55, 1);
}

TEST_F(DocumentsPDF, SpanishAndNonLatinNamesReadBackAsWritten) {
    TStay stay;
    for (const QString& name :
         {QStringLiteral("María José Peña Güell"), QStringLiteral("Δημήτρης Παπαδόπουλος"),
          QStringLiteral("Иван Петров")}) {
        stay.reservation.GuestName = name;
        stay.reservation.Company = QStringLiteral("Ñandú Viajes");
        TReadBack pdf(Write(TDocumentKind::Invoice, stay));
        pdf.ExpectAt(name, 32, 175);
        EXPECT_TRUE(pdf.Has(QStringLiteral("Ñandú Viajes")));
    }
}

TEST_F(DocumentsPDF, DocumentInformationNamesTheDocumentAndTheHotel) {
    TStay stay;
    TReadBack invoice(Write(TDocumentKind::Invoice, stay, "inv.pdf"));
    EXPECT_EQ(invoice.Info("Title"), QStringLiteral("Reservation Invoice"));
    EXPECT_EQ(invoice.Info("Subject"), QStringLiteral("Reservation Invoice"));
    EXPECT_EQ(invoice.Info("Author"), QStringLiteral("Hotel Miramar"));
    EXPECT_TRUE(invoice.Info("Producer").startsWith(QStringLiteral("Orvane Front Desk")));
    EXPECT_FALSE(invoice.Info("Keywords").isEmpty());
    TReadBack receipt(Write(TDocumentKind::Receipt, stay, "rec.pdf"));
    EXPECT_EQ(receipt.Info("Title"), QStringLiteral("Reservation Receipt"));
    EXPECT_EQ(receipt.Info("Subject"), QStringLiteral("Reservation Receipt"));
}

TEST_F(DocumentsPDF, OneNightAndZeroNightStaysPrintWithoutDividingByZero) {
    TStay stay;
    stay.reservation.CheckOutDate = stay.reservation.CheckInDate.addDays(1);
    stay.reservation.RoomTotal = TMoney::FromCents(8000);
    TReadBack one(Write(TDocumentKind::Invoice, stay, "one.pdf"));
    one.ExpectRight(QStringLiteral("1 Night"), 360, 261);
    one.ExpectAt(QStringLiteral("€80.00"), 390, 261);

    stay.reservation.CheckOutDate = stay.reservation.CheckInDate;
    stay.reservation.RoomTotal = TMoney();
    TReadBack zero(Write(TDocumentKind::Invoice, stay, "zero.pdf"));
    zero.ExpectRight(QStringLiteral("0 Nights"), 360, 261);
    const auto amount = zero.Find(QStringLiteral("€0.00"));
    ASSERT_TRUE(amount);
    EXPECT_NEAR(amount->right(), 575, Tolerance) << "only the amount, no unit price";
    EXPECT_NEAR(amount->top(), 261, Tolerance);
}

// The colour at the middle of the logo's place on the first page.
QColor LogoPixel(Poppler::Document& document) {
    const QImage page = document.page(0)->renderToImage(72, 72);
    return page.pixelColor(80, 80);
}

TEST_F(DocumentsPDF, LogoIsPrintedWhenReadableAndLeftOutOtherwise) {
    TStay stay;
    const QString logo = QDir(db.Folder()).filePath(QStringLiteral("Logo.jpg"));
    {
        TReadBack pdf(Write(TDocumentKind::Invoice, stay, "nologo.pdf"));
        EXPECT_EQ(LogoPixel(pdf.Document()), QColor(Qt::white));
    }
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(logo, "JPEG"));
    {
        TReadBack pdf(Write(TDocumentKind::Invoice, stay, "logo.pdf"));
        const QColor pixel = LogoPixel(pdf.Document());
        EXPECT_GT(pixel.red(), 200);
        EXPECT_LT(pixel.green(), 60);
    }
    QFile damaged(logo);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    damaged.close();
    TReadBack pdf(Write(TDocumentKind::Invoice, stay, "damaged.pdf"));
    EXPECT_EQ(LogoPixel(pdf.Document()), QColor(Qt::white));
    EXPECT_TRUE(pdf.Has(QStringLiteral("Hotel Miramar")));
}

TEST_F(DocumentsPDF, DocumentThatCannotBeWrittenFailsAndLeavesNoFile) {
    TStay stay;
    const QString missingFolder = QDir(db.Folder()).filePath(QStringLiteral("none/inv.pdf"));
    QString error;
    EXPECT_FALSE(TPDFInvoice(missingFolder, stay.services, stay.reservation).Generate(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));

    // A folder in the file's place stays as it is.
    const QString folder = QDir(db.Folder()).filePath(QStringLiteral("taken.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(TPDFReceipt(folder, stay.services, stay.reservation).Generate());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(db.Folder()).entryList({QStringLiteral("*.pdf*")}, QDir::Files).size(), 0);
}

}  // namespace
