/*
 * Keeps the SysConfig rows in memory, together with a snapshot of their values as last read or
 * written and the THotelSettings derived from them. The Set methods change memory only.
 * SaveSettingSection writes the rows of one section that differ from the snapshot. Each update
 * holds only while the snapshot value is still stored, so another desk's change is refused rather
 * than overwritten. SaveHotel saves both sections this way and restores memory if the save fails.
 * NextBillNo draws running numbers in one statement.
 */
#include "settings/SettingsStore.h"
#include "common/Money.h"
#include "common/Values.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
#include "settings/CompanySettings.h"

#include <vector>

namespace {
// Key of the snapshot: section "Config" and ident "Printer" give "Config\nPrinter".
QString SettingKey(const TSysConfig& setting) {
    return setting.Section + u'\n' + setting.Ident;
}
}  // namespace

void TSettingsStore::LoadSettings() {
    m_db.LoadList(m_settings, QStringLiteral("Select * From SysConfig"));
    // The snapshot is rebuilt from what was just read, so later saves compare against these
    // values.
    m_storedSettings.clear();
    for (const auto& setting : m_settings) {
        m_storedSettings.insert(SettingKey(*setting), setting->Value);
    }
    m_hotel = THotelSettings::From(m_settings);
}

int TSettingsStore::GetSettingInt(const QString& section, const QString& ident,
                                  int defaultValue) const {
    const TSysConfig* setting = m_settings.Find(section, ident);
    // A missing row gives the caller's default, not ToInt of an empty text.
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
    // A new row exists only in memory, with an empty ID, until SaveSettingSection writes it.
    if (!setting) {
        setting = &m_settings.Add(TSysConfig{QString(), section, ident, QString()});
    }
    setting->Value = value;
}

bool TSettingsStore::SaveSettingSection(const QString& section) {
    // Only what this desk changed since it read the section is written; the rest stays as
    // another desk may have left it.
    std::vector<TSysConfig> changed;
    for (int i = 0; i < m_settings.Count(); ++i) {
        const TSysConfig& setting = m_settings.Items(i);
        const auto stored = m_storedSettings.constFind(SettingKey(setting));
        // Example: Printer read as "0" and set to "1" is collected; a row added by SetSettingStr
        // is collected too, since it has no snapshot entry.
        if (setting.Section == section &&
            (stored == m_storedSettings.cend() || *stored != setting.Value)) {
            changed.push_back(setting);
        }
    }
    // With nothing changed, there is no transaction and no change note.
    if (changed.empty()) {
        return true;
    }
    // One stamp serves every row of this save, so all the rows share its time and staff.
    const TWriteStamp stamp = m_db.WriteStamp();
    const bool saved = m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Changed, TRecordKind::Setting, section);
        // Built once: it inserts the row, or, when the Section and Ident already exist, sets
        // Value, UpdateTime and Updator.
        static const QString upsert = SqlDialect::Upsert(
            QStringLiteral("SysConfig"),
            {QStringLiteral("ID"), QStringLiteral("\"Section\""), QStringLiteral("Ident"),
             QStringLiteral("\"Value\""), QStringLiteral("UpdateTime"), QStringLiteral("Updator")},
            {QStringLiteral("\"Section\""), QStringLiteral("Ident")},
            {QStringLiteral("\"Value\""), QStringLiteral("UpdateTime"), QStringLiteral("Updator")});
        for (const TSysConfig& setting : changed) {
            const auto stored = m_storedSettings.constFind(SettingKey(setting));
            if (stored == m_storedSettings.cend()) {
                // A setting this desk never read stored is made, or takes the value.
                if (!m_db.ExecSQL(upsert, {NewGuid(), setting.Section, setting.Ident, setting.Value,
                                           stamp.Time, stamp.Staff})) {
                    return false;
                }
                continue;
            }
            // Only from the value this desk read: another desk's change to the same setting is
            // refused, never overwritten.
            QSqlQuery update;
            if (!m_db.ExecSQL(update,
                              QStringLiteral("Update SysConfig Set \"Value\" = ?, UpdateTime = ?, "
                                             "Updator = ? Where \"Section\" = ? And Ident = ? "
                                             "And \"Value\" = ?"),
                              {setting.Value, stamp.Time, stamp.Staff, setting.Section,
                               setting.Ident, *stored})) {
                return false;
            }
            // Zero rows means the value this desk read is no longer stored, because another desk
            // changed it or removed the row; the lambda then returns what RefuseStaleSetting
            // returns.
            if (update.numRowsAffected() != 1) {
                return RefuseStaleSetting(setting);
            }
        }
        return true;
    });
    // The snapshot and the hotel settings move on only after a successful save, so a refused save
    // leaves the same rows to write next time.
    if (saved) {
        for (const TSysConfig& setting : changed) {
            m_storedSettings.insert(SettingKey(setting), setting.Value);
        }
        m_hotel = THotelSettings::From(m_settings);
    }
    return saved;
}

bool TSettingsStore::RefuseStaleSetting(const TSysConfig& setting) {
    QSqlQuery query;
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select UpdateTime, Updator From SysConfig Where "
                                       "\"Section\" = ? And Ident = ?"),
                        {setting.Section, setting.Ident})) {
        return false;
    }
    TStoredChange stored;
    // No row means the setting was removed; Found stays false, and StaleRecordMessage then gives
    // the "Gone" text.
    if (query.next()) {
        stored.Found = true;
        stored.ChangedAt = SQLToDateTime(query.value(0).toString());
        stored.ChangedBy = query.value(1).toString();
    }
    return m_db.RefuseStale(stored);
}

QString TSettingsStore::GetHotelName() const {
    // A stored but empty name also falls back to the default.
    return m_hotel.HotelName.isEmpty() ? CompanySettingDefault(QStringLiteral("Name"))
                                       : m_hotel.HotelName;
}

bool TSettingsStore::SaveHotel(const THotelSettings& hotel) {
    TSysConfigList before;
    // A copy of the settings as they stood, to put back if the save fails.
    before.AssignList(m_settings);
    hotel.WriteTo(m_settings);
    const bool saved = m_db.Transaction([&] {
        // Because of &&, Company is not written when Config fails.
        return SaveSettingSection(QStringLiteral("Config")) &&
               SaveSettingSection(QStringLiteral("Company"));
    });
    if (!saved) {
        // The values this desk holds stay those the database holds.
        m_settings.AssignList(before);
        m_hotel = THotelSettings::From(m_settings);
    }
    return saved;
}

QString TSettingsStore::FormatMoney(double value) const {
    // The leading :: calls the free FormatMoney with this store's currency symbol instead of this
    // method.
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
    // Example: a counter's first draw inserts BillSN 1 and returns 1; a counter holding 41 takes
    // the conflict branch, becomes 42 and returns 42.
    if (!m_db.OpenQuery(query, draw, {NewGuid(), 1, billName}) || !query.next()) {
        // 0 means no number was drawn, since drawn numbers start at 1.
        return 0;
    }
    return query.value(0).toInt();
}
