#include "common/Values.h"
#include "data/FrameManager.h"
#include "data/SqlDialect.h"

namespace {
const QString DefaultHotelName = QStringLiteral("Velmora Software Ltd");
}

void TFrameManager::LoadSettings() { LoadList(m_settings, QStringLiteral("Select * From SysConfig")); }

int TFrameManager::GetSettingInt(const QString& section, const QString& ident,
                                 int defaultValue) const {
    const TSysConfig* setting = m_settings.Find(section, ident);
    return setting ? ToInt(setting->Value) : defaultValue;
}

QString TFrameManager::GetSettingStr(const QString& section, const QString& ident,
                                     const QString& defaultValue) const {
    const TSysConfig* setting = m_settings.Find(section, ident);
    return setting ? setting->Value : defaultValue;
}

void TFrameManager::SetSettingInt(const QString& section, const QString& ident, int value) {
    SetSettingStr(section, ident, QString::number(value));
}

void TFrameManager::SetSettingStr(const QString& section, const QString& ident,
                                  const QString& value) {
    TSysConfig* setting = m_settings.Find(section, ident);
    if (!setting) {
        setting = &m_settings.Add(TSysConfig{QString(), section, ident, QString()});
    }
    setting->Value = value;
}

bool TFrameManager::SaveSettingSection(const QString& section) {
    const bool saved = Transaction([&] {
        NoteChange(TChangeType::Changed, TRecordKind::Setting, section);
        for (int i = 0; i < m_settings.Count(); ++i) {
            const TSysConfig& setting = m_settings.Items(i);
            if (setting.Section != section) {
                continue;
            }
            static const QString upsert =
                SqlDialect::Upsert(QStringLiteral("SysConfig"),
                                   {QStringLiteral("ID"), QStringLiteral("\"Section\""),
                                    QStringLiteral("Ident"), QStringLiteral("\"Value\"")},
                                   {QStringLiteral("\"Section\""), QStringLiteral("Ident")},
                                   {QStringLiteral("\"Value\"")});
            const bool written =
                ExecSQL(upsert, {NewGuid(), setting.Section, setting.Ident, setting.Value});
            if (!written) {
                return false;
            }
        }
        return true;
    });
    if (saved && section == QStringLiteral("Config")) {
        LoadDisplaySettings();
    }
    return saved;
}

void TFrameManager::LoadDisplaySettings() {
    m_currencySymbol = GetSettingStr(QStringLiteral("Config"), QStringLiteral("CurrencyMask"),
                                     QStringLiteral("$"));
    m_roomStatusEnabled = GetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"), 0);
}

QString TFrameManager::GetHotelName() const {
    const QString name =
        GetSettingStr(QStringLiteral("Company"), QStringLiteral("Name"), DefaultHotelName);
    return name.isEmpty() ? DefaultHotelName : name;
}

int TFrameManager::NextBillNo(const QString& billName) {
    // One statement increments and reads, so desks drawing at the same moment each get their
    // own number; the first draw of a counter creates it.
    QSqlQuery query;
    if (!OpenQuery(
            query,
            SqlDialect::Upsert(
                QStringLiteral("BillNo"),
                {QStringLiteral("ID"), QStringLiteral("BillSN"), QStringLiteral("BillName")},
                {QStringLiteral("BillName")}, {}, QStringLiteral("BillSN = BillNo.BillSN + 1")) +
                QStringLiteral(" Returning BillSN"),
            {NewGuid(), 1, billName}) ||
        !query.next()) {
        return 0;
    }
    return query.value(0).toInt();
}
