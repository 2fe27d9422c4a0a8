#pragma once

#include <QString>

#include <array>

// The hotel's own details kept under the "Company" settings section, with the texts used while
// they were never saved. Documents print them; the options edit them.
struct TCompanySetting {
    const char* Ident;
    const char* Default;
};

inline constexpr std::array<TCompanySetting, 7> CompanySettings = {{
    {"Name", "Velmora Software Ltd"},
    {"Address", "1 Harbour Street"},
    {"City", "Port Town 1000"},
    {"Phone", "Tel: 01-01234567890"},
    {"TaxName", "VAT"},
    {"TaxNum", ""},
    {"WelcomeSlogan", "Thank you for staying with us, we hope to have you again with us."},
}};

// The default of a "Company" setting; empty for an unknown one.
inline QString CompanySettingDefault(const QString& ident) {
    for (const TCompanySetting& setting : CompanySettings) {
        if (ident == QLatin1String(setting.Ident)) {
            return QString::fromUtf8(setting.Default);
        }
    }
    return {};
}
