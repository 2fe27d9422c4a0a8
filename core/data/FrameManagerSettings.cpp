/*
 * Keeps the SysConfig settings in memory and writes back only what changed, plus the bill-number
 * counters. LoadSettings fills m_settings and a mirror, m_storedSettings, of the values as stored.
 * Both are keyed by section and ident. The getters and setters touch only memory.
 * SaveSettingSection upserts those values of one section that differ from the mirror, or that were
 * never stored, in one transaction. It then updates the mirror and, for "Config", the cached
 * display settings. LoadSettings has to run before the getters see stored values.
 */
#include "common/Values.h"
#include "data/FrameManager.h"
#include "data/SqlDialect.h"

namespace {
// Fallback used by GetHotelName when the company name is unset or empty.
const QString DefaultHotelName = QStringLiteral("Velmora Software Ltd");
}

namespace {
QString SettingKey(const TSysConfig& setting) {
    // The newline keeps distinct pairs apart: ("A", "BC") gives "A\nBC" and ("AB", "C") gives
    // "AB\nC".
    return setting.Section + u'\n' + setting.Ident;
}
}  // namespace

void TFrameManager::LoadSettings() {
    LoadList(m_settings, QStringLiteral("Select * From SysConfig"));
    // Rebuilt from scratch, so the mirror holds exactly the rows just read.
    m_storedSettings.clear();
    for (const auto& setting : m_settings) {
        m_storedSettings.insert(SettingKey(*setting), setting->Value);
    }
}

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
        // A new setting starts with an empty ID. Its save inserts it under a fresh GUID, and
        // because the upsert conflicts on (Section, Ident) and updates only Value, a stored row
        // keeps its ID.
        setting = &m_settings.Add(TSysConfig{QString(), section, ident, QString()});
    }
    setting->Value = value;
}

bool TFrameManager::SaveSettingSection(const QString& section) {
    QHash<QString, QString> written;
    const bool saved = Transaction([&] {
        // Cleared at each entry to the body, so written reflects only the run that produced the
        // result.
        written.clear();
        NoteChange(TChangeType::Changed, TRecordKind::Setting, section);
        for (int i = 0; i < m_settings.Count(); ++i) {
            const TSysConfig& setting = m_settings.Items(i);
            const QString key = SettingKey(setting);
            const auto stored = m_storedSettings.constFind(key);
            // Skips other sections and values equal to the stored ones. A setting with no mirror
            // entry is written even when its value is empty.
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
            // Returning false ends the body, the result is a failed save, and the mirror keeps its
            // old values, so the next save tries these settings again.
            if (!ExecSQL(upsert, {NewGuid(), setting.Section, setting.Ident, setting.Value})) {
                return false;
            }
            written.insert(key, setting.Value);
        }
        return true;
    });
    if (saved) {
        // The mirror learns the written values only after the transaction succeeded.
        m_storedSettings.insert(written);
    }
    if (saved && section == QStringLiteral("Config")) {
        // The cached currency symbol and room-status flag depend on the Config section, so they
        // are reread once it is saved.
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
    // A name stored as empty text also falls back to the default.
    return name.isEmpty() ? DefaultHotelName : name;
}

int TFrameManager::NextBillNo(const QString& billName) {
    // One statement increments and reads, so desks drawing at the same moment each get their
    // own number; the first draw of a counter creates it.
    static const QString draw =
        SqlDialect::Upsert(
            QStringLiteral("BillNo"),
            {QStringLiteral("ID"), QStringLiteral("BillSN"), QStringLiteral("BillName")},
            {QStringLiteral("BillName")}, {}, QStringLiteral("BillSN = BillNo.BillSN + 1")) +
        QStringLiteral(" Returning BillSN");
    QSqlQuery query;
    // The first draw of a counter inserts BillSN 1 and returns 1. A counter at 41 is set to 42,
    // and 42 is returned. 0 means the statement failed or gave no row.
    if (!OpenQuery(query, draw, {NewGuid(), 1, billName}) || !query.next()) {
        return 0;
    }
    return query.value(0).toInt();
}
