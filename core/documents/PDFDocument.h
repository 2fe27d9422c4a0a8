#pragma once

#include <QString>

#include "documents/DocumentContent.h"

enum class TDocumentKind { Invoice, Receipt };

class TSettingsStore;

// The hotel's details a document prints, read once from the settings.
struct TDocumentTexts {
    QString CompanyName;
    QString Address;
    QString City;
    QString Phone;
    QString WelcomeSlogan;
    // The header's tax name falls back to "VAT"; the totals print the stored name only and
    // otherwise the tax caption.
    QString HeaderTaxName;
    QString StoredTaxName;
    QString TaxNumber;
    // The logo file, printed when it can be read.
    QString LogoFile;

    static TDocumentTexts FromSettings(const TSettingsStore& settings);
};

// One reservation as an A4 PDF document: hotel header with logo, number and date, guest
// details beside the stay, an item table of the room nights (a line per run of equal price) and
// each service on its day, totals, the payments and the welcome slogan. An invoice and a receipt
// differ in their titles and in the receipt's lack of a balance. Positions are points from the
// top left of the page; long texts wrap inside the margins.
class TPDFReservationDocument {
public:
    TPDFReservationDocument(TDocumentKind kind, const QString& fileName,
                            const TDocumentContent& content, const TDocumentTexts& texts);
    virtual ~TPDFReservationDocument() = default;

    // Writes the whole file or nothing: a document that could not be written leaves no partial
    // file (an existing one stays as it was) and returns false with the reason in error.
    bool Generate(QString* error = nullptr);

private:
    TDocumentKind m_kind;
    QString m_fileName;
    TDocumentContent m_content;
    TDocumentTexts m_texts;
};

class TPDFInvoice : public TPDFReservationDocument {
public:
    TPDFInvoice(const QString& fileName, const TDocumentContent& content,
                const TDocumentTexts& texts)
        : TPDFReservationDocument(TDocumentKind::Invoice, fileName, content, texts) {}
};

class TPDFReceipt : public TPDFReservationDocument {
public:
    TPDFReceipt(const QString& fileName, const TDocumentContent& content,
                const TDocumentTexts& texts)
        : TPDFReservationDocument(TDocumentKind::Receipt, fileName, content, texts) {}
};
