#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <array>

#include "common/HashTable.h"
#include "settings/HotelSettings.h"
#include "settings/Lookup.h"
#include "settings/Settings.h"

class TDatabase;
struct TStoredChange;
struct TRecordProblem;

// The hotel's settings, its running numbers, the captions of the chosen language and the code
// tables; what every other store and the user interface read.
class TSettingsStore {
public:
    explicit TSettingsStore(TDatabase& db) : m_db(db) {}
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    // ---- Settings and running numbers.
    void LoadSettings();
    int GetSettingInt(const QString& section, const QString& ident, int defaultValue) const;
    QString GetSettingStr(const QString& section, const QString& ident,
                          const QString& defaultValue) const;
    void SetSettingInt(const QString& section, const QString& ident, int value);
    void SetSettingStr(const QString& section, const QString& ident, const QString& value);
    // Writes the settings of the section that were changed since they were read.
    bool SaveSettingSection(const QString& section);
    // The settings the rules of the house read, by name, as last loaded or saved; what is set
    // but not saved yet is not among them.
    const THotelSettings& Hotel() const { return m_hotel; }
    // Sets the named settings and writes those that changed, as one save; a refused save
    // leaves the settings of this desk as they were.
    bool SaveHotel(const THotelSettings& hotel);
    // The saved hotel name, or the default one while it is empty.
    QString GetHotelName() const;
    int NextBillNo(const QString& billName);
    const QString& CurrencySymbol() const { return m_hotel.CurrencySymbol; }
    QString MoneyFormat() const { return CurrencySymbol() + QStringLiteral(",0.00"); }
    QString FormatMoney(double value) const;

    // ---- Captions and languages.
    void LoadCaptions();
    void ReloadCaptions() { LoadCaptions(); }
    QString GetCaption(const QString& section, const QString& captionName,
                       const QString& defaultText) const;
    // Keys asked for that the current language has no row for; a translation audit.
    const QSet<QString>& MissingCaptionKeys() const { return m_missingCaptions; }
    void ClearMissingCaptionKeys() const { m_missingCaptions.clear(); }
    // The language of this desk, kept in its "Config.ini" so desks may differ; the hotel's stored
    // language for a desk that has chosen none. SetLangIndex changes this desk's only (reload the
    // captions after it).
    int LangIndex() const;
    bool SetLangIndex(int langIndex);

    // ---- Code tables.
    const TLookupTypeName& LookupTypeNames(int typeId) const;
    bool LoadLookups(TLookupList& list, int typeId);
    bool LookupNameExists(const QString& id, int typeId, const QString& name);
    bool SaveLookup(TLookup& lookup);
    bool DeleteLookup(const QString& id);

    // ---- Values a save refuses. Each tells why (captions of section "ValueCheck") and returns
    // false.
    bool RefuseValue(const QString& captionName, const QString& defaultText,
                     const QString& subject = QString());
    bool RefusePrice();
    bool RefuseTaxRatio();
    bool RefuseExchangeRate(const QString& currencyName);
    // What a person reads for a record refused by its check (common/RecordCheck.h): the field's
    // name and the reason, in the current language.
    QString RecordProblemMessage(const TRecordProblem& problem) const;
    bool RefuseRecord(const TRecordProblem& problem) const;
    // What a person reads when a save was refused because another desk changed or deleted the
    // record since it was opened: who, and when.
    QString StaleRecordMessage(const TStoredChange& stored) const;

private:
    void LoadLookupTypeNames();
    // Refuses the save of a setting another desk changed since this one read it.
    bool RefuseStaleSetting(const TSysConfig& setting);

    TDatabase& m_db;
    TSysConfigList m_settings;
    // The values as last read or written, so a save writes only what this desk changed and
    // leaves what another desk changed meanwhile in place.
    QHash<QString, QString> m_storedSettings;
    THotelSettings m_hotel;
    THashTable<QString> m_captions;
    mutable QSet<QString> m_missingCaptions;
    std::array<TLookupTypeName, LookupTypeCount + 1> m_lookupTypeNames;
};
