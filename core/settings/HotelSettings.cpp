/*
 * Maps the stored (section, ident) settings onto the fields of THotelSettings through a table of
 * member pointers, with one variant alternative per field type. From starts from Defaults and
 * overwrites each field that has a stored row, converting the text by the field's type. WriteTo
 * turns each field back into text and puts it into the list. The Company texts take their defaults
 * from CompanySettings; all other fields take them from the struct's initialisers.
 */
#include "settings/HotelSettings.h"

#include <array>
#include <type_traits>
#include <variant>

#include "common/Values.h"
#include "settings/CompanySettings.h"
#include "settings/Settings.h"

namespace {

using TField =
    std::variant<int THotelSettings::*, bool THotelSettings::*, QString THotelSettings::*>;

// One row of the table: where the setting is stored and which field of THotelSettings holds it.
struct TNamedSetting {
    const char* Section;
    const char* Ident;
    TField Field;
};

// Every named setting with its stored place; the defaults are those of the struct.
const std::array<TNamedSetting, 14>& NamedSettings() {
    // Built once on the first call; its order is the order in which From reads and WriteTo writes.
    static const std::array<TNamedSetting, 14> settings = {{
        {"Config", "LangIndex", &THotelSettings::LangIndex},
        {"Config", "CurrencyMask", &THotelSettings::CurrencySymbol},
        {"Config", "RoomStatus", &THotelSettings::Housekeeping},
        {"Config", "CheckInAtCheckInDate", &THotelSettings::CheckInOnArrivalDay},
        {"Config", "ReservationCode", &THotelSettings::ReservationCodeType},
        {"Config", "Printer", &THotelSettings::Printer},
        {"Config", "DefaultTaxRatio", &THotelSettings::DefaultTaxRatioID},
        {"Company", "Name", &THotelSettings::HotelName},
        {"Company", "Address", &THotelSettings::Address},
        {"Company", "City", &THotelSettings::City},
        {"Company", "Phone", &THotelSettings::Phone},
        {"Company", "TaxName", &THotelSettings::TaxName},
        {"Company", "TaxNum", &THotelSettings::TaxNumber},
        {"Company", "WelcomeSlogan", &THotelSettings::WelcomeSlogan},
    }};
    return settings;
}

THotelSettings Defaults() {
    THotelSettings hotel;
    hotel.HotelName = CompanySettingDefault(QStringLiteral("Name"));
    hotel.Address = CompanySettingDefault(QStringLiteral("Address"));
    hotel.City = CompanySettingDefault(QStringLiteral("City"));
    hotel.Phone = CompanySettingDefault(QStringLiteral("Phone"));
    hotel.TaxName = CompanySettingDefault(QStringLiteral("TaxName"));
    hotel.TaxNumber = CompanySettingDefault(QStringLiteral("TaxNum"));
    hotel.WelcomeSlogan = CompanySettingDefault(QStringLiteral("WelcomeSlogan"));
    return hotel;
}

}  // namespace

THotelSettings THotelSettings::From(const TSysConfigList& settings) {
    THotelSettings hotel = Defaults();
    for (const TNamedSetting& named : NamedSettings()) {
        const TSysConfig* stored =
            settings.Find(QString::fromLatin1(named.Section), QString::fromLatin1(named.Ident));
        if (!stored) {
            continue;
        }
        // The lambda is instantiated for each of the three member pointer types, and if constexpr
        // keeps only the assignment that fits the field's type.
        std::visit(
            [&](auto field) {
                using TValue = std::remove_cvref_t<decltype(hotel.*field)>;
                if constexpr (std::is_same_v<TValue, QString>) {
                    hotel.*field = stored->Value;
                } else if constexpr (std::is_same_v<TValue, bool>) {
                    // Any text whose ToInt is non-zero gives true, for example "1" or "2".
                    hotel.*field = ToInt(stored->Value) != 0;
                } else {
                    // An int field takes ToInt of the text, so a stored Printer of "1" sets 1.
                    hotel.*field = ToInt(stored->Value);
                }
            },
            named.Field);
    }
    return hotel;
}

void THotelSettings::WriteTo(TSysConfigList& settings) const {
    const THotelSettings defaults = Defaults();
    for (const TNamedSetting& named : NamedSettings()) {
        const QString section = QString::fromLatin1(named.Section);
        const QString ident = QString::fromLatin1(named.Ident);
        // Turns one field of a given THotelSettings into its stored text, the reverse of From: "1"
        // or "0" for a bool and decimal digits for an int. It is used both for this object and for
        // the defaults.
        const auto text = [&named](const THotelSettings& hotel) {
            QString value;
            std::visit(
                [&](auto field) {
                    using TValue = std::remove_cvref_t<decltype(hotel.*field)>;
                    if constexpr (std::is_same_v<TValue, QString>) {
                        value = hotel.*field;
                    } else if constexpr (std::is_same_v<TValue, bool>) {
                        value = (hotel.*field) ? QStringLiteral("1") : QStringLiteral("0");
                    } else {
                        value = QString::number(hotel.*field);
                    }
                },
                named.Field);
            return value;
        };
        const QString value = text(*this);
        TSysConfig* setting = settings.Find(section, ident);
        if (!setting) {
            // A missing setting already means its default: none is added for it.
            if (value == text(defaults)) {
                continue;
            }
            // The new row has an empty ID; when SaveSettingSection writes it, the upsert supplies
            // NewGuid.
            setting = &settings.Add(TSysConfig{QString(), section, ident, QString()});
        }
        // An existing row always takes the value, changed or not; SaveSettingSection later writes
        // only the rows that differ from what was read.
        setting->Value = value;
    }
}
