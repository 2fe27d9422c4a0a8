/*
 * Tests the invoice and receipt PDF writers by writing a file and reading it back with Poppler.
 * TStay supplies a fixed stay of three nights with two services. The DocumentsPDF fixture stores
 * company settings in a test database and turns them into TDocumentTexts for each write. TReadBack
 * loads the file, orders each page's words into lines, and finds the bounding box of a phrase, so
 * tests can compare positions in points, from the top left of a 595-point-wide page, against the
 * layout. Further tests cover page breaks, wrapping, when the tax appears in the header, the logo,
 * document information, company tax numbers in older files and files that cannot be written.
 */
#include <gtest/gtest.h>

#include <poppler-qt6.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

#include "TestDatabase.h"
#include "data/DataModule.h"
#include "data/Schema.h"
#include "demo/DemoHotel.h"
#include "documents/PDFDocument.h"
#include "guests/Company.h"
#include "reservations/Reservation.h"
#include "stores/FrameManager.h"

namespace {

// Positions may be off by up to one point either way.
constexpr double Tolerance = 1.0;

// A checked-out stay of three nights with a minibar charge and a laundry line without a type.
struct TStay {
    TReservation reservation;
    TReservationServiceList services;
    TRoomOccupationList nights;
    TReservationPaymentList payments;
    QString companyTaxNumber;

    // Packs the stay in the order TDocumentContent takes its fields, with the company's tax number
    // last.
    TDocumentContent Content() const {
        return {reservation, services, nights, payments, companyTaxNumber};
    }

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
        // The amounts add up: 3,703.50 for the room plus 12.50 for services gives a net total of
        // 3,716.00; minus 10.00 discount plus 370.60 tax gives 4,076.60; less 1,000.00 paid leaves
        // 3,076.60.
        reservation.RoomTotal = TMoney::FromCents(370350);
        reservation.ServiceTotal = TMoney::FromCents(1250);
        reservation.Discount = TMoney::FromCents(1000);
        reservation.Tax = TMoney::FromCents(37060);
        reservation.Total = TMoney::FromCents(407660);
        reservation.Paid = TMoney::FromCents(100000);
        reservation.Balance = TMoney::FromCents(307660);
        // The minibar line is 3 × 2.50 = 7.50. The laundry line has no type, so only its name is
        // printed.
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
    // If loading fails, the constructor records a test failure and keeps no pages, so Pages()
    // returns 0 and Find must not be called.
    explicit TReadBack(const QString& fileName) : m_document(Poppler::Document::load(fileName)) {
        EXPECT_TRUE(m_document) << qPrintable(fileName);
        if (!m_document) {
            return;
        }
        for (int i = 0; i < m_document->numPages(); ++i) {
            // Each page's words are copied into m_pages in reading order, so Find can work on the
            // pages after the constructor returns.
            m_pages.push_back(ReadingOrder(m_document->page(i)->textList()));
        }
    }

    int Pages() const { return static_cast<int>(m_pages.size()); }
    // This dereferences the document, so it may only be used after a successful load.
    QString Info(const char* key) const { return m_document->info(QString::fromLatin1(key)); }
    Poppler::Document& Document() { return *m_document; }

    // The box of the nth occurrence of the words of text, in reading order, on a page.
    std::optional<QRectF> Find(const QString& text, int page = 0, int nth = 0) const {
        // The text is split on blanks, and a window as wide as that many words slides over the
        // page in reading order. Every word must match a box exactly, and the match covers the
        // united boxes of all its words; for example, "INVOICE NO." matches two neighbouring
        // boxes.
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        const auto& boxes = m_pages.at(static_cast<std::size_t>(page));
        for (std::size_t i = 0; i + static_cast<std::size_t>(words.size()) <= boxes.size(); ++i) {
            QRectF box;
            bool match = true;
            for (qsizetype w = 0; w < words.size() && match; ++w) {
                const auto& word = boxes[i + static_cast<std::size_t>(w)];
                match = word->text() == words[w];
                // The first matched word's box starts the union.
                box = box.isNull() ? word->boundingBox() : box.united(word->boundingBox());
            }
            // Because && stops early, nth counts down only on a match, so nth = 1 returns the
            // second match.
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
        // Half of the 595-point page width, 297.5, is the horizontal centre.
        EXPECT_NEAR(box->center().x(), 595.0 / 2, Tolerance) << qPrintable(text);
        EXPECT_NEAR(box->top(), y, Tolerance) << qPrintable(text);
    }

private:
    using TWords = std::vector<std::unique_ptr<Poppler::TextBox>>;

    // Line by line from the top, each line from the left: words on one line share their top.
    static TWords ReadingOrder(TWords words) {
        // After a stable sort by top, each word that begins a line collects every following word
        // whose top is at most 2 points lower, and that group is sorted by left. For example, tops
        // of 100, 101.5 and 103 give a line of the first two words, and 103 starts the next line.
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
            return a->boundingBox().top() < b->boundingBox().top();
        });
        auto line = words.begin();
        while (line != words.end()) {
            const double top = (*line)->boundingBox().top();
            auto end = std::find_if(line, words.end(), [top](const auto& word) {
                return word->boundingBox().top() > top + 2;
            });
            std::stable_sort(line, end, [](const auto& a, const auto& b) {
                return a->boundingBox().left() < b->boundingBox().left();
            });
            line = end;
        }
        return words;
    }

    std::unique_ptr<Poppler::Document> m_document;
    std::vector<std::vector<std::unique_ptr<Poppler::TextBox>>> m_pages;
};

class DocumentsPDF : public ::testing::Test {
protected:
    DocumentsPDF() {
        // The company settings are stored before each test, and Texts reads them when each
        // document is written.
        Set("Name", QStringLiteral("Hotel Miramar"));
        Set("Address", QStringLiteral("Paseo Marítimo 12"));
        Set("City", QStringLiteral("28001 Málaga"));
        Set("Phone", QStringLiteral("Tel: 952 123 456"));
        Set("WelcomeSlogan", QStringLiteral("Gracias por su visita"));
        Set("TaxName", QStringLiteral("IVA"));
        Set("TaxNum", QStringLiteral("B-12345678"));
    }

    void Set(const char* ident, const QString& value) {
        db.Manager().Settings().SetSettingStr(QStringLiteral("Company"), QString::fromLatin1(ident),
                                              value);
    }

    TDocumentTexts Texts() { return TDocumentTexts::FromSettings(db.Manager().Settings()); }

    // The document is written to the test database's folder. The name lets one test keep several
    // documents side by side.
    QString Write(TDocumentKind kind, const TStay& stay, const char* name = "doc.pdf") {
        const QString file = QDir(db.Folder()).filePath(QString::fromLatin1(name));
        QString error;
        const bool written = kind == TDocumentKind::Invoice
                                 ? TPDFInvoice(file, stay.Content(), Texts()).Generate(&error)
                                 : TPDFReceipt(file, stay.Content(), Texts()).Generate(&error);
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
    // The header labels share the left edge of the number label and sit 22 points apart, at 108,
    // 130 and 152. Their values end at 563, 32 points in from the right edge.
    pdf.ExpectAt(QStringLiteral("DATE"), number->left(), 130);
    pdf.ExpectAt(QStringLiteral("IVA"), number->left(), 152);
    pdf.ExpectRight(QStringLiteral("261212007"), 563, 108);
    pdf.ExpectRight(QStringLiteral("12/12/2026"), 563, 130);
    pdf.ExpectRight(QStringLiteral("B-12345678"), 563, 152);

    // The guest block starts at x 32, with a line every 15 points; the company line is 17 points
    // below the name.
    pdf.ExpectAt(QStringLiteral("Guest Details:"), 32, 160);
    pdf.ExpectAt(QStringLiteral("José Núñez Ibáñez"), 32, 175);
    pdf.ExpectAt(QStringLiteral("Acme Viajes"), 32, 192);
    pdf.ExpectAt(QStringLiteral("Calle Mayor 5"), 32, 207);
    pdf.ExpectAt(QStringLiteral("Madrid, Spain"), 32, 222);

    // The column headings are Date and Name, aligned left at 35 and 105, then Qty., Unit Price and
    // Amount, aligned right at 360, 470 and 560.
    pdf.ExpectAt(QStringLiteral("Date"), 35, 246);
    pdf.ExpectAt(QStringLiteral("Name"), 105, 246);
    pdf.ExpectRight(QStringLiteral("Qty."), 360, 246);
    pdf.ExpectRight(QStringLiteral("Unit Price"), 470, 246);
    pdf.ExpectRight(QStringLiteral("Amount"), 560, 246);

    // The stay details make a second column at x 330, beside the guest.
    pdf.ExpectAt(QStringLiteral("Arrival: 20/12/2026"), 330, 175);
    pdf.ExpectAt(QStringLiteral("Departure: 23/12/2026"), 330, 190);
    pdf.ExpectAt(QStringLiteral("Nights: 3"), 330, 205);
    pdf.ExpectAt(QStringLiteral("Room: 101"), 330, 220);

    // Without its nights the stay is one line at the average price.
    pdf.ExpectAt(QStringLiteral("20/12/2026"), 35, 261, 0, 1);
    pdf.ExpectAt(QStringLiteral("Room: 101"), 105, 261, 0, 1);
    pdf.ExpectRight(QStringLiteral("3 Nights"), 360, 261);
    pdf.ExpectRight(QStringLiteral("€1,234.50"), 470, 261);
    pdf.ExpectRight(QStringLiteral("€3,703.50"), 560, 261);
    pdf.ExpectAt(QStringLiteral("21/12/2026"), 35, 276);
    pdf.ExpectAt(QStringLiteral("Minibar: Water"), 105, 276);
    // The earlier "3"s are in "Nights: 3" and "3 Nights", so the minibar quantity is the third
    // match (nth 2).
    pdf.ExpectRight(QStringLiteral("3"), 360, 276, 0, 2);
    pdf.ExpectRight(QStringLiteral("€2.50"), 470, 276);
    pdf.ExpectRight(QStringLiteral("€7.50"), 560, 276);
    pdf.ExpectAt(QStringLiteral("Laundry"), 105, 291);

    // Totals: a rule at 306, then a line every 15 points from 310.
    const std::pair<const char*, const char*> totals[] = {
        {"Net total", "€3,716.00"},    {"Discount", "€10.00"},      {"IVA", "€370.60"},
        {"Total amount", "€4,076.60"}, {"Total paid", "€1,000.00"}, {"Balance Due", "€3,076.60"}};
    double y = 310;
    for (const auto& [label, amount] : totals) {
        const QString text = QString::fromUtf8(label);
        // "IVA" first appears in the header, so the totals line is the second match.
        const auto box = pdf.Find(text, 0, text == u"IVA" ? 1 : 0);
        ASSERT_TRUE(box) << label;
        EXPECT_NEAR(box->right(), 460, Tolerance) << label;
        EXPECT_NEAR(box->top(), y, Tolerance) << label;
        pdf.ExpectRight(QString::fromUtf8(amount), 560, y);
        y += 15;
    }
    // The slogan is centred 55 points below the last totals line: 385 + 55 = 440.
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
    // The receipt stops its totals at Total amount, the fourth line: 310 + 3 × 15 = 355.
    pdf.ExpectRight(QStringLiteral("Total amount"), 460, 355);
    EXPECT_FALSE(pdf.Has(QStringLiteral("Total paid")));
    EXPECT_FALSE(pdf.Has(QStringLiteral("Balance Due")));
    pdf.ExpectCentred(QStringLiteral("Gracias por su visita"), 355 + 55);
}

TEST_F(DocumentsPDF, GuestWithoutCompanyHasAddressAndLocalityHigher) {
    TStay stay;
    stay.reservation.Company.clear();
    stay.reservation.State = QStringLiteral("Comunidad de Madrid");
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    // Without a company line the address moves up from 207 to 193, and the state goes between the
    // city and the country.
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
    // Find splits on blanks and skips empty parts, so the double blank in the second name does not
    // change the words being searched for.
    for (const auto& c : cases) {
        Set("Name", QString::fromUtf8(c.name));
        TReadBack pdf(Write(TDocumentKind::Invoice, TStay()));
        pdf.ExpectCentred(QString::fromUtf8(c.first), 64);
        const auto first = pdf.Find(QString::fromUtf8(c.first));
        // An empty second text means the name must fit on one line. Otherwise the second line is
        // centred 22 points lower, at 86.
        if (*c.second) {
            pdf.ExpectCentred(QString::fromUtf8(c.second), 86);
        }
        // The 200-point limit is checked only when the first line contains a blank, because a
        // single unbroken word may be wider.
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
        // Each case uses its own database, so a tax name stored in one case does not carry over to
        // the next.
        TTestDatabase one;
        one.Manager().Settings().SetSettingStr(QStringLiteral("Company"), QStringLiteral("TaxNum"),
                                               QString::fromUtf8(c.taxNumber));
        if (c.taxName) {
            one.Manager().Settings().SetSettingStr(
                QStringLiteral("Company"), QStringLiteral("TaxName"), QString::fromUtf8(c.taxName));
        }
        const QString file = QDir(one.Folder()).filePath(QStringLiteral("tax.pdf"));
        TStay stay;
        ASSERT_TRUE(TPDFInvoice(file, stay.Content(),
                                TDocumentTexts::FromSettings(one.Manager().Settings()))
                        .Generate());
        TReadBack pdf(file);
        const auto number = pdf.Find(QStringLiteral("INVOICE NO."));
        ASSERT_TRUE(number);
        if (c.header) {
            pdf.ExpectAt(QString::fromUtf8(c.header), number->left(), 152);
            pdf.ExpectRight(QString::fromUtf8(c.taxNumber), 563, 152);
        } else {
            const auto header = pdf.Find(QStringLiteral("IVA"));
            // With no tax row in the header, any "IVA" found must lie below 300, which is the
            // totals area.
            EXPECT_TRUE(!header || header->top() > 300) << "tax in the header";
        }
        // When the header and the totals show the same word, the totals line is its second match.
        // 340 is the third totals line: 310 + 2 × 15.
        const bool twice = c.header && qstrcmp(c.header, c.totals) == 0;
        pdf.ExpectRight(QString::fromUtf8(c.totals), 460, 340, 0, twice ? 1 : 0);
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
    // Net total comes 19 points below the last item (64 + 435 + 19 = 518), and Balance Due five
    // lines, or 75 points, below that.
    pdf.ExpectRight(QStringLiteral("Net total"), 460, 64 + 29 * 15 + 19, 1);
    pdf.ExpectRight(QStringLiteral("Balance Due"), 460, 64 + 29 * 15 + 19 + 75, 1);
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
    // The 30 items fill the first page, so the totals start near the top of page 2 at 68, with no
    // item above them.
    pdf.ExpectRight(QStringLiteral("Net total"), 460, 68, 1);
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
        // Each name, including Greek and Cyrillic ones, must come back from text extraction as the
        // same string.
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
    // With one night, the unit price equals the whole room total, 80.00.
    one.ExpectRight(QStringLiteral("€80.00"), 470, 261);

    stay.reservation.CheckOutDate = stay.reservation.CheckInDate;
    stay.reservation.RoomTotal = TMoney();
    TReadBack zero(Write(TDocumentKind::Invoice, stay, "zero.pdf"));
    zero.ExpectRight(QStringLiteral("0 Nights"), 360, 261);
    const auto amount = zero.Find(QStringLiteral("€0.00"));
    ASSERT_TRUE(amount);
    // With zero nights, only an amount of 0.00 is printed in the Amount column; no unit price is
    // worked out.
    EXPECT_NEAR(amount->right(), 560, Tolerance) << "only the amount, no unit price";
    EXPECT_NEAR(amount->top(), 261, Tolerance);
}

// Five nights whose price changes for the weekend, services used on different days and listed
// out of order, a payment in euros and one in the local currency, and a company with its tax
// number.
void PriceChange(TStay& stay) {
    TReservation& r = stay.reservation;
    r.CurrencyMark = QStringLiteral("$");
    r.CheckInDate = QDate(2026, 12, 16);
    r.CheckOutDate = QDate(2026, 12, 21);
    r.Room = QStringLiteral("204");
    r.RoomType = QStringLiteral("Double");
    for (int i = 0; i < 5; ++i) {
        TRoomOccupation night;
        // The nights are added in reverse date order: i = 0 gives the 20th and i = 4 the 16th. The
        // 16th to 18th cost 348.48 and the 19th and 20th cost 410.00, so the writer must sort the
        // nights before grouping them.
        night.OccupationDate = r.CheckInDate.addDays(4 - i);
        night.Rate = TMoney::FromCents(4 - i < 3 ? 34848 : 41000);
        stay.nights.Add(night);
    }
    // 3 × 348.48 + 2 × 410.00 = 1,045.44 + 820.00 = 1,865.44, the sum of the nights, so they are
    // printed night by night in runs.
    r.RoomTotal = TMoney::FromCents(3 * 34848 + 2 * 41000);
    stay.services.Items(0).ServiceTime = QDateTime(QDate(2026, 12, 19), QTime(21, 0));
    // The minibar now falls on the 19th and the laundry on the 17th, so in date order the laundry
    // comes first even though it was added second.
    stay.services.Items(1).ServiceTime = QDateTime(QDate(2026, 12, 17), QTime(8, 0));
    TReservationPayment euros;
    euros.PayType = QStringLiteral("Cash");
    euros.CurrencyTypeID = QStringLiteral("{EUR}");
    euros.CurrencyType = QStringLiteral("Euro");
    euros.ForeignSymbol = QStringLiteral("€");
    // 200.00 euros at a rate of 1.08 is 216.00 in the local currency. With the card's 500.00, the
    // total paid is 716.00.
    euros.ForeignExchangeRate = 1.08;
    euros.ForeignTotal = TMoney::FromCents(20000);
    euros.Total = TMoney::FromCents(21600);
    euros.PayTime = QDateTime(QDate(2026, 12, 16), QTime(15, 0));
    stay.payments.Add(euros);
    TReservationPayment card;
    card.PayType = QStringLiteral("Credit card");
    card.CreditCardType = QStringLiteral("Visa");
    card.Total = TMoney::FromCents(50000);
    card.PayTime = QDateTime(QDate(2026, 12, 21), QTime(10, 0));
    stay.payments.Add(card);
    r.Paid = TMoney::FromCents(71600);
    stay.companyTaxNumber = QStringLiteral("ESB-99887766");
}

TEST_F(DocumentsPDF, InvoiceNamesTheStayPricesItsRunsOfNightsAndDatesServicesAndPayments) {
    TStay stay;
    PriceChange(stay);
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    ASSERT_EQ(pdf.Pages(), 1);
    pdf.ExpectAt(QStringLiteral("Arrival: 16/12/2026"), 330, 175);
    pdf.ExpectAt(QStringLiteral("Departure: 21/12/2026"), 330, 190);
    pdf.ExpectAt(QStringLiteral("Nights: 5"), 330, 205);
    pdf.ExpectAt(QStringLiteral("Room: 204 (Double)"), 330, 220);

    // The company's tax number under its name; address and locality follow a line lower.
    pdf.ExpectAt(QStringLiteral("Acme Viajes"), 32, 192);
    pdf.ExpectAt(QStringLiteral("Tax number: ESB-99887766"), 32, 207);
    pdf.ExpectAt(QStringLiteral("Calle Mayor 5"), 32, 222);
    pdf.ExpectAt(QStringLiteral("Madrid, Spain"), 32, 237);

    // The table moves down under the longer guest details: heading at 261, lines from 276.
    pdf.ExpectAt(QStringLiteral("Date Name"), 35, 261);
    const struct {
        const char* date;
        const char* name;
        const char* quantity;
        const char* rate;
        const char* amount;
    } lines[] = {
        {"16/12/2026", "Room: 204, 16–18 Dec 2026", "3 Nights", "$348.48", "$1,045.44"},
        {"19/12/2026", "Room: 204, 19–20 Dec 2026", "2 Nights", "$410.00", "$820.00"},
        {"17/12/2026", "Laundry", "1", "$5.00", "$5.00"},
        {"19/12/2026", "Minibar: Water", "3", "$2.50", "$7.50"},
    };
    double y = 276;
    for (const auto& line : lines) {
        const auto name = pdf.Find(QString::fromUtf8(line.name));
        ASSERT_TRUE(name) << line.name;
        EXPECT_NEAR(name->top(), y, Tolerance) << line.name;
        EXPECT_NEAR(name->left(), 105, Tolerance) << line.name;
        const auto date =
            pdf.Find(QString::fromUtf8(line.date) + u' ' + QString::fromUtf8(line.name));
        ASSERT_TRUE(date) << line.name;
        EXPECT_NEAR(date->left(), 35, Tolerance) << line.name;
        const auto amount =
            pdf.Find(QString::fromUtf8(line.quantity) + u' ' + QString::fromUtf8(line.rate) + u' ' +
                     QString::fromUtf8(line.amount));
        ASSERT_TRUE(amount) << line.name;
        EXPECT_NEAR(amount->top(), y, Tolerance) << line.name;
        EXPECT_NEAR(amount->right(), 560, Tolerance) << line.name;
        y += 15;
    }

    // Each payment as paid, then what was paid in all and what is left.
    const auto euros = pdf.Find(QStringLiteral("16/12/2026 Cash · €200.00 at 1.080000 = $216.00"));
    ASSERT_TRUE(euros);
    EXPECT_NEAR(euros->left(), 35, Tolerance);
    EXPECT_NEAR(euros->right(), 560, Tolerance);
    const auto card = pdf.Find(QStringLiteral("21/12/2026 Credit card, Visa $500.00"));
    ASSERT_TRUE(card);
    EXPECT_NEAR(card->top(), euros->top() + 15, Tolerance);
    EXPECT_TRUE(pdf.Has(QStringLiteral("Total paid $716.00")));
    // Balance Due prints the stored balance, 3,076.60, unchanged by the 716.00 paid here.
    EXPECT_TRUE(pdf.Has(QStringLiteral("Balance Due $3,076.60")));

    // The receipt is the proof of payment: it lists them too, without a balance.
    TReadBack receipt(Write(TDocumentKind::Receipt, stay, "rec.pdf"));
    EXPECT_TRUE(receipt.Has(QStringLiteral("16/12/2026 Cash · €200.00 at 1.080000 = $216.00")));
    EXPECT_TRUE(receipt.Has(QStringLiteral("Total paid $716.00")));
    EXPECT_TRUE(receipt.Has(QStringLiteral("Room: 204, 19–20 Dec 2026")));
    EXPECT_FALSE(receipt.Has(QStringLiteral("Balance Due")));
}

TEST_F(DocumentsPDF, NightsThatDoNotMakeUpTheRoomTotalPrintTheStayAsOneLine) {
    TStay stay;
    PriceChange(stay);
    // 1,800.00 does not equal the nights' 1,865.44, so the stay is printed as a single line: 5
    // nights at 1,800.00 / 5 = 360.00.
    stay.reservation.RoomTotal = TMoney::FromCents(180000);
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    EXPECT_TRUE(pdf.Has(QStringLiteral("Room: 204 5 Nights $360.00 $1,800.00")));
    EXPECT_FALSE(pdf.Has(QStringLiteral("3 Nights")));
}

TEST_F(DocumentsPDF, LongNamesAndAddressesWrapInsideTheMargins) {
    TStay stay;
    QString name;
    // Repeats a hyphenated word until the name reaches 200 characters.
    while (name.size() < 200) {
        name += QStringLiteral("Bartholomew-Alexander ");
    }
    stay.reservation.GuestName = name.left(200);
    stay.reservation.Company = QStringLiteral(
        "Compañía Internacional de Viajes y Turismo del "
        "Mediterráneo Occidental Sociedad Anónima");
    stay.reservation.Address = QStringLiteral("Avenida ") + QString(90, u'X');
    stay.reservation.Room = QStringLiteral("101");
    stay.reservation.RoomType = QStringLiteral(
        "Superior Double Room with Sea View and Balcony "
        "on an Upper Floor");
    stay.services.Items(0).ServiceName = QStringLiteral(
        "Private guided excursion to the old town "
        "and the cathedral with lunch included");
    Set("Name", QStringLiteral("Gran Hotel Balneario Internacional de las Playas Doradas del "
                               "Mediterráneo y Centro de Congresos de la Costa del Sol"));
    Set("WelcomeSlogan", QStringLiteral("Gracias por su visita. ") + QString(8, u'¡') +
                             QStringLiteral(" Esperamos verle de nuevo muy pronto en nuestro "
                                            "hotel, donde siempre será bienvenido y atendido "
                                            "con el mayor cuidado por todo nuestro equipo."));
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    ASSERT_GE(pdf.Pages(), 1);
    auto& document = pdf.Document();
    for (int page = 0; page < pdf.Pages(); ++page) {
        for (const auto& word : document.page(page)->textList()) {
            // Every word on every page must stay between the margins at 32 and 563.
            EXPECT_GE(word->boundingBox().left(), 32 - Tolerance) << qPrintable(word->text());
            EXPECT_LE(word->boundingBox().right(), 563 + Tolerance) << qPrintable(word->text());
        }
    }
    // The name wraps in the guest column and pushes the company, the address and the table
    // down; nothing overlaps the stay beside it.
    const auto first = pdf.Find(QStringLiteral("Bartholomew-Alexander"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->top(), 175, Tolerance);
    const auto company = pdf.Find(QStringLiteral("Compañía"));
    ASSERT_TRUE(company);
    // The wrapped name must push the company at least three lines below where the name starts.
    EXPECT_GT(company->top(), 175 + 3 * 15 - Tolerance);
    const auto heading = pdf.Find(QStringLiteral("Unit Price"));
    ASSERT_TRUE(heading);
    const auto address = pdf.Find(QStringLiteral("Avenida"));
    ASSERT_TRUE(address);
    EXPECT_GT(heading->top(), address->bottom());
    // Words between the guest details and the table that start left of 320 must end by 310, so the
    // guest column never reaches the stay column at 330.
    for (const auto& word : document.page(0)->textList()) {
        if (word->boundingBox().top() > 170 && word->boundingBox().top() < heading->top() - 5 &&
            word->boundingBox().left() < 320) {
            EXPECT_LE(word->boundingBox().right(), 310 + Tolerance) << qPrintable(word->text());
        }
    }
}

TEST_F(DocumentsPDF, NegativeAmountsCarryAMinusSignBeforeTheSymbol) {
    TStay stay;
    stay.reservation.Paid = TMoney::FromCents(408660);
    stay.reservation.Balance = TMoney::FromCents(-1000);
    TReadBack pdf(Write(TDocumentKind::Invoice, stay));
    // A negative amount puts the minus sign, U+2212, before the currency symbol.
    EXPECT_TRUE(pdf.Has(QStringLiteral("Balance Due \u2212€10.00")));
    EXPECT_FALSE(pdf.Has(QStringLiteral("€-10.00")));
}

// A file from before companies had a tax number opens with every company kept, each with an
// empty number, and the number then saved is what the invoice prints under the company.
TEST(CompanyTaxNumber, AFileFromBeforeItKeepsItsCompaniesAndStoresTheNumber) {
    SKIP_ON_SERVER();
    TTestDatabase db;
    QStringList ids;
    for (const char* name : {"Acme Viajes", "Ñandú Tours", "O'Brien & Sons"}) {
        TCompany company;
        company.Name = QString::fromUtf8(name);
        company.Notes = QStringLiteral("Pays by transfer");
        ASSERT_TRUE(db.Manager().Guests().SaveCompany(company));
        ids << company.ID;
    }
    ASSERT_TRUE(db.Manager().Guests().DeleteCompany(ids.last()));
    // Takes out what later schema versions added and sets user_version to 3, so Restart has to
    // upgrade the file.
    db.Scalar(QStringLiteral("Alter Table Company Drop Column TaxNumber"));
    // The file of version 3 had neither the tax number nor the reservation list's index.
    db.Scalar(QStringLiteral("Drop Index ReservationLiveByStatus"));
    db.DropRecordVersions();
    db.Scalar(QStringLiteral("Pragma user_version = 3"));

    db.Restart();
    EXPECT_EQ(db.Scalar(QStringLiteral("Pragma user_version")).toInt(), Schema::CurrentVersion());
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Company")).toInt(), 3);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Company Where IsDelete = 0 And "
                                       "TaxNumber = '' And Notes = 'Pays by transfer'"))
                  .toInt(),
              2);
    TCompany company;
    ASSERT_TRUE(db.Manager().Guests().LoadCompany(company, ids.first()));
    EXPECT_EQ(company.Name, QStringLiteral("Acme Viajes"));
    EXPECT_TRUE(company.TaxNumber.isEmpty());
    company.TaxNumber = QStringLiteral("ESB-99887766");
    ASSERT_TRUE(db.Manager().Guests().SaveCompany(company));
    TCompany again;
    ASSERT_TRUE(db.Manager().Guests().LoadCompany(again, ids.first()));
    EXPECT_EQ(again.TaxNumber, QStringLiteral("ESB-99887766"));
    // Loading an ID that does not exist returns false.
    EXPECT_FALSE(db.Manager().Guests().LoadCompany(again, QStringLiteral("{NONE}")));
}

// The demo hotel's invoices carry a tax name and number, as a real hotel's must.
TEST(DemoHotelDocuments, TheDemoHotelPrintsItsTaxNameAndNumber) {
    SKIP_ON_SERVER();
    TTestDatabase db;
    QSqlDatabase sql = db.DataModule().Database();
    ASSERT_TRUE(sql.transaction());
    TDemoHotelSize size;
    size.Rooms = 4;
    size.Guests = 10;
    size.Years = 1;
    QString error;
    // The demo data is written inside a transaction that this test commits, and Restart then
    // reloads the settings the demo wrote.
    ASSERT_TRUE(WriteDemoHotel(sql, size, QDate(2026, 6, 1), nullptr, &error)) << qPrintable(error);
    ASSERT_TRUE(sql.commit());
    db.Restart();
    const TDocumentTexts texts = TDocumentTexts::FromSettings(db.Manager().Settings());
    EXPECT_EQ(texts.HeaderTaxName, QStringLiteral("VAT"));
    EXPECT_EQ(texts.StoredTaxName, QStringLiteral("VAT"));
    EXPECT_FALSE(texts.TaxNumber.isEmpty());
}

// The colour at the middle of the logo's place on the first page.
QColor LogoPixel(Poppler::Document& document) {
    // Rendered at 72 dpi, one pixel is one point, so (80, 80) falls inside the logo's place.
    const QImage page = document.page(0)->renderToImage(72, 72);
    return page.pixelColor(80, 80);
}

TEST_F(DocumentsPDF, LogoIsPrintedWhenReadableAndLeftOutOtherwise) {
    TStay stay;
    const QString logo = QDir(db.Folder()).filePath(QStringLiteral("Logo.jpg"));
    {
        TReadBack pdf(Write(TDocumentKind::Invoice, stay, "nologo.pdf"));
        // Without a logo file, the logo's place stays white.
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
    // A logo that cannot be read is left out, but the document is still written with its text.
    TReadBack pdf(Write(TDocumentKind::Invoice, stay, "damaged.pdf"));
    EXPECT_EQ(LogoPixel(pdf.Document()), QColor(Qt::white));
    EXPECT_TRUE(pdf.Has(QStringLiteral("Hotel Miramar")));
}

TEST_F(DocumentsPDF, DocumentThatCannotBeWrittenFailsAndLeavesNoFile) {
    TStay stay;
    const QString missingFolder = QDir(db.Folder()).filePath(QStringLiteral("none/inv.pdf"));
    QString error;
    // A missing folder makes Generate fail with an error message, and no file is left.
    EXPECT_FALSE(TPDFInvoice(missingFolder, stay.Content(), Texts()).Generate(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));

    // A folder in the file's place stays as it is.
    const QString folder = QDir(db.Folder()).filePath(QStringLiteral("taken.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(TPDFReceipt(folder, stay.Content(), Texts()).Generate());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // QDir::Files leaves out the folder named "taken.pdf" itself, so any file whose name contains
    // ".pdf", a leftover partial write included, would make the count non-zero.
    EXPECT_EQ(QDir(db.Folder()).entryList({QStringLiteral("*.pdf*")}, QDir::Files).size(), 0);
}

}  // namespace
