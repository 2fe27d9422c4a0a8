/*
 * Builds every store over one database and one settings store, handing each store references to
 * the ones it reads, and keeps their caches in step with the database. The constructor routes the
 * database's write stamps to the security store and its rollback notices to a reload of the caches
 * those records feed. LoadCaches fills the caches at start and RefreshOptions re-reads the options
 * later. The caption translator is installed into the running application for as long as the
 * manager exists.
 */
#include "stores/FrameManager.h"

#include <QCoreApplication>

#include <algorithm>

// Members are built in their declaration order in the header, which this list follows; each store
// receives only members declared before it, so reordering the header would pass references to
// objects not yet constructed.
TFrameManager::TFrameManager(TMainDataModule& dataModule)
    : m_database(dataModule),
      m_settings(m_database),
      m_security(m_database, m_settings),
      m_rooms(m_database, m_settings),
      m_rates(m_database, m_settings),
      m_services(m_database, m_settings, m_rates),
      m_guests(m_database, m_settings, m_security),
      m_reservations(m_database, m_settings, m_security, m_rates, m_rooms),
      m_reports(m_database),
      m_backup(dataModule),
      m_captions(m_settings) {
    m_database.SetStampSource([this] { return m_security.WriteStamp(); });
    m_database.OnRollback([this](const std::vector<TRecordKind>& kinds) { ReloadCachesOf(kinds); });
    // Without an application object, as in a bare test, no translator is installed; the destructor
    // makes the same check before removing it.
    if (QCoreApplication::instance()) {
        QCoreApplication::installTranslator(&m_captions);
    }
}

TFrameManager::~TFrameManager() {
    if (QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(&m_captions);
    }
}

// Only the five record kinds tested below have caches here; a rolled-back kind that is none of
// them reloads nothing.
void TFrameManager::ReloadCachesOf(const std::vector<TRecordKind>& rolledBack) {
    const auto touched = [&rolledBack](TRecordKind kind) {
        return std::find(rolledBack.begin(), rolledBack.end(), kind) != rolledBack.end();
    };
    if (touched(TRecordKind::Department)) {
        m_security.LoadDepartments();
    }
    if (touched(TRecordKind::Staff)) {
        m_security.LoadStaff();
    }
    if (touched(TRecordKind::Role)) {
        m_security.LoadRoles();
    }
    if (touched(TRecordKind::Setting)) {
        m_settings.LoadSettings();
    }
    if (touched(TRecordKind::Currency)) {
        m_rates.LoadCurrencies();
    }
}

void TFrameManager::LoadCaches() {
    m_security.RefreshStaff();
    m_settings.LoadSettings();
    m_rates.LoadCurrencies();
    // Captions load after the settings, so they follow the language index just read.
    m_settings.LoadCaptions();
}

bool TFrameManager::RefreshOptions() {
    const int language = m_settings.LangIndex();
    m_settings.LoadSettings();
    m_rates.LoadCurrencies();
    m_settings.LoadCaptions();
    // For example, an index of 1 before the reload and 2 after returns true.
    return m_settings.LangIndex() != language;
}
