/*
 * Builds the messages that refuse an out-of-range price, tax ratio or exchange rate. Each looks up
 * a caption of the ValueCheck section in the current language, with the English text given here as
 * the fallback, and returns what the database's Refuse returns for it.
 */
#include "data/Database.h"
#include "settings/SettingsStore.h"

bool TSettingsStore::RefuseValue(const QString& captionName, const QString& defaultText,
                                 const QString& subject) {
    QString text = GetCaption(QStringLiteral("ValueCheck"), captionName, defaultText);
    // Every %s in the caption becomes the subject, as in "The exchange rate of Euro must be…"; the
    // default price and tax texts hold no %s, so they pass through unchanged.
    text.replace(QStringLiteral("%s"), subject);
    return m_db.Refuse(text);
}

bool TSettingsStore::RefusePrice() {
    return RefuseValue(QStringLiteral("PriceInvalid"),
                       QStringLiteral("A price must be an amount from 0.00 to "
                                      "1,000,000,000,000.00."));
}

bool TSettingsStore::RefuseTaxRatio() {
    return RefuseValue(QStringLiteral("TaxRatioInvalid"),
                       QStringLiteral("A tax ratio must be a number from 0 to "
                                      "1,000,000,000,000."));
}

bool TSettingsStore::RefuseExchangeRate(const QString& currencyName) {
    return RefuseValue(QStringLiteral("ExchangeRateInvalid"),
                       QStringLiteral("The exchange rate of %s must be a number above 0 and at "
                                      "most 1,000,000,000,000."),
                       currencyName);
}
