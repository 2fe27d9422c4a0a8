#pragma once

#include <memory>

#include "data/BackupStore.h"
#include "data/Database.h"
#include "guests/GuestStore.h"
#include "reports/ReportStore.h"
#include "reservations/ReservationStore.h"
#include "rooms/RateStore.h"
#include "rooms/RoomStore.h"
#include "rooms/ServiceStore.h"
#include "security/SecurityStore.h"
#include "settings/CaptionTranslator.h"
#include "settings/SettingsStore.h"

class TMainDataModule;

// The owner of the open database and of the store of each subsystem, which it hands out to the
// sections and dialogs that use them. It fills the caches the stores keep, in the order the later
// ones depend on, and installs the captions of the chosen language as the application's
// translator while it exists.
class TFrameManager {
public:
    explicit TFrameManager(TMainDataModule& dataModule);
    ~TFrameManager();
    TFrameManager(const TFrameManager&) = delete;
    TFrameManager& operator=(const TFrameManager&) = delete;

    TDatabase& Database() { return m_database; }
    TSettingsStore& Settings() { return m_settings; }
    TSecurityStore& Security() { return m_security; }
    TRoomStore& Rooms() { return m_rooms; }
    TRateStore& Rates() { return m_rates; }
    TServiceStore& Services() { return m_services; }
    TGuestStore& Guests() { return m_guests; }
    TReservationStore& Reservations() { return m_reservations; }
    TReportStore& Reports() { return m_reports; }
    TBackupStore& Backup() { return m_backup; }

    // Fills every cache.
    void LoadCaches();
    // Re-reads what other desks may have changed in the settings, the currencies and the
    // captions of the current language. True when the language changed with them.
    bool RefreshOptions();

private:
    // A save inside a transaction that was rolled back later may have refreshed a cache
    // already; those caches are read again.
    void ReloadCachesOf(const std::vector<TRecordKind>& rolledBack);

    TDatabase m_database;
    TSettingsStore m_settings;
    TSecurityStore m_security;
    TRoomStore m_rooms;
    TRateStore m_rates;
    TServiceStore m_services;
    TGuestStore m_guests;
    TReservationStore m_reservations;
    TReportStore m_reports;
    TBackupStore m_backup;
    TCaptionTranslator m_captions;
};
