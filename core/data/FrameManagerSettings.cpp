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
    int number = 0;
    // Increment first: the write lock is taken before the number is read.
    const bool drawn = Transaction([&] {
        QSqlQuery query;
        if (!ExecSQL(query,
                     QStringLiteral("Update BillNo Set BillSN = BillSN + 1 Where BillName = ?"),
                     {billName})) {
            return false;
        }
        if (query.numRowsAffected() == 0 &&
            !ExecSQL(QStringLiteral("Insert Into BillNo(ID, BillSN, BillName) Values(?, 1, ?)"),
                     {NewGuid(), billName})) {
            return false;
        }
        if (!OpenQuery(query, QStringLiteral("Select BillSN From BillNo Where BillName = ?"),
                       {billName}) ||
            !query.next()) {
            return false;
        }
        number = query.value(0).toInt();
        return true;
    });
    return drawn ? number : 0;
}
