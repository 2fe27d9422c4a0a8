/*
 * Loads the captions of this desk's language from SysCaption into a table keyed
 * "Section_CaptionName" and answers caption requests from it. A request the table lacks gets the
 * given default, and its key is noted. The lookup type names are captions too, so they are built
 * only after the table is filled. TCaptionTranslator answers Qt's translation calls from the same
 * table, but only for contexts that carry the caption prefix.
 */
#include <cstring>

#include "common/CaptionText.h"
#include "common/Config.h"
#include "data/Database.h"
#include "settings/CaptionTranslator.h"
#include "settings/SettingsStore.h"

int TSettingsStore::LangIndex() const {
    return Config::GetLangIndex(m_hotel.LangIndex);
}

bool TSettingsStore::SetLangIndex(int langIndex) {
    return Config::SetLangIndex(langIndex);
}

void TSettingsStore::LoadCaptions() {
    // Both are emptied first so that a reload after a language change keeps no caption or missing
    // key of the earlier language.
    m_captions.Clear();
    m_missingCaptions.clear();
    QSqlQuery query;
    if (m_db.OpenQuery(query,
                       QStringLiteral("Select SectionName, CaptionName, \"Value\" From SysCaption "
                                      "Where LangIndex = ?"),
                       {LangIndex()})) {
        while (query.next()) {
            m_captions.Add(query.value(0).toString() + u'_' + query.value(1).toString(),
                           query.value(2).toString());
        }
    }
    // Runs after the captions are in, since each lookup type name is read through GetCaption.
    LoadLookupTypeNames();
}

QString TSettingsStore::GetCaption(const QString& section, const QString& captionName,
                                   const QString& defaultText) const {
    const QString key = section + u'_' + captionName;
    if (const QString* value = m_captions.Find(key)) {
        return *value;
    }
    // The set is mutable, so even a const lookup records the key for the translation audit.
    m_missingCaptions.insert(key);
    return defaultText;
}

void TSettingsStore::LoadLookupTypeNames() {
    for (int type = 1; type <= LookupTypeCount; ++type) {
        const QString english = LookupTypeEnglishName(type);
        const QString name = GetCaption(QStringLiteral("Lookup"), english, english);
        m_lookupTypeNames[static_cast<std::size_t>(type)] = {name, name};
    }
}

const TLookupTypeName& TSettingsStore::LookupTypeNames(int typeId) const {
    // Any number outside 1 to LookupTypeCount reads slot 0, which LoadLookupTypeNames never fills,
    // so it holds empty texts.
    const int index = typeId >= 1 && typeId <= LookupTypeCount ? typeId : 0;
    return m_lookupTypeNames[static_cast<std::size_t>(index)];
}

QString TCaptionTranslator::translate(const char* context, const char* /*sourceText*/,
                                      const char* disambiguation, int /*n*/) const {
    const std::size_t prefix = std::strlen(CaptionContextPrefix);
    // Any other context, or a null pointer, gets an empty string, so Qt looks to its other
    // translators and finally uses the source text.
    if (!context || !disambiguation || std::strncmp(context, CaptionContextPrefix, prefix) != 0) {
        return {};
    }
    // The default is an empty QString, so a caption the language lacks also comes back empty and
    // Qt uses the source text.
    return m_settings.GetCaption(QString::fromUtf8(context + prefix),
                                 QString::fromUtf8(disambiguation), QString());
}
