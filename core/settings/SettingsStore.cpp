#include "settings/SettingsStore.h"
#include "common/Money.h"
#include "common/Values.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "settings/CompanySettings.h"

namespace {
QString SettingKey(const TSysConfig& setting) {
    return setting.Section + u'\n' + setting.Ident;
}
}  // namespace

void TSettingsStore::LoadSettings() {
    m_db.LoadList(m_settings, QStringLiteral("Select * From SysConfig"));
    m_storedSettings.clear();
    for (const auto& setting : m_settings) {
        m_storedSettings.insert(SettingKey(*setting), setting->Value);
    }
}

int TSettingsStore::GetSettingInt(const QString& section, const QString& ident,
                                  int defaultValue) const {
    const TSysConfig* setting = m_settings.Find(section, ident);
    return setting ? ToInt(setting->Value) : defaultValue;
}

QString TSettingsStore::GetSettingStr(const QString& section, const QString& ident,
                                      const QString& defaultValue) const {
    const TSysConfig* setting = m_settings.Find(section, ident);
    return setting ? setting->Value : defaultValue;
}

void TSettingsStore::SetSettingInt(const QString& section, const QString& ident, int value) {
    SetSettingStr(section, ident, QString::number(value));
}

void TSettingsStore::SetSettingStr(const QString& section, const QString& ident,
                                   const QString& value) {
    TSysConfig* setting = m_settings.Find(section, ident);
    if (!setting) {
        setting = &m_settings.Add(TSysConfig{QString(), section, ident, QString()});
    }
    setting->Value = value;
}

bool TSettingsStore::SaveSettingSection(const QString& section) {
    QHash<QString, QString> written;
    const bool saved = m_db.Transaction([&] {
        written.clear();
        m_db.NoteChange(TChangeType::Changed, TRecordKind::Setting, section);
        for (int i = 0; i < m_settings.Count(); ++i) {
            const TSysConfig& setting = m_settings.Items(i);
            const QString key = SettingKey(setting);
            const auto stored = m_storedSettings.constFind(key);
            if (setting.Section != section ||
                (stored != m_storedSettings.cend() && *stored == setting.Value)) {
                continue;
            }
            static const QString upsert =
                SqlDialect::Upsert(QStringLiteral("SysConfig"),
                                   {QStringLiteral("ID"), QStringLiteral("\"Section\""),
                                    QStringLiteral("Ident"), QStringLiteral("\"Value\"")},
                                   {QStringLiteral("\"Section\""), QStringLiteral("Ident")},
                                   {QStringLiteral("\"Value\"")});
            if (!m_db.ExecSQL(upsert, {NewGuid(), setting.Section, setting.Ident, setting.Value})) {
                return false;
            }
            written.insert(key, setting.Value);
        }
        return true;
    });
    if (saved) {
        m_storedSettings.insert(written);
    }
    if (saved) {
        LoadDisplaySettings();
    }
    return saved;
}

void TSettingsStore::LoadDisplaySettings() {
    m_hotel = THotelSettings::From(m_settings);
}

QString TSettingsStore::GetHotelName() const {
    const QString fallback = CompanySettingDefault(QStringLiteral("Name"));
    const QString name = GetSettingStr(QStringLiteral("Company"), QStringLiteral("Name"), fallback);
    return name.isEmpty() ? fallback : name;
}

bool TSettingsStore::SaveHotel(const THotelSettings& hotel) {
    hotel.WriteTo(m_settings);
    return m_db.Transaction([&] {
        return SaveSettingSection(QStringLiteral("Config")) &&
               SaveSettingSection(QStringLiteral("Company"));
    });
}

QString TSettingsStore::FormatMoney(double value) const {
    return ::FormatMoney(value, CurrencySymbol());
}

int TSettingsStore::NextBillNo(const QString& billName) {
    // One statement increments and reads, so desks drawing at the same moment each get their
    // own number; the first draw of a counter creates it.
    static const QString draw =
        SqlDialect::Upsert(
            QStringLiteral("BillNo"),
            {QStringLiteral("ID"), QStringLiteral("BillSN"), QStringLiteral("BillName")},
            {QStringLiteral("BillName")}, {}, QStringLiteral("BillSN = BillNo.BillSN + 1")) +
        QStringLiteral(" Returning BillSN");
    QSqlQuery query;
    if (!m_db.OpenQuery(query, draw, {NewGuid(), 1, billName}) || !query.next()) {
        return 0;
    }
    return query.value(0).toInt();
}
