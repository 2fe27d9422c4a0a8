#pragma once

#include <QString>

class TDatabase;
class TRateStore;
class TSettingsStore;
class TServiceList;
struct TService;

// The services a guest can be charged, with their prices in the local and foreign currencies.
class TServiceStore {
public:
    TServiceStore(TDatabase& db, TSettingsStore& settings, const TRateStore& rates)
        : m_db(db), m_settings(settings), m_rates(rates) {}
    TServiceStore(const TServiceStore&) = delete;
    TServiceStore& operator=(const TServiceStore&) = delete;

    // An empty currency ID lists the local prices of every service; a foreign one lists the
    // services priced above zero in it.
    bool SearchServices(TServiceList& list, const QString& filter,
                        const QString& currencyID = QString());
    bool ServiceNameExists(const QString& id, const QString& name);
    // A new service also gets a price row of 0 for every cached foreign currency.
    bool SaveService(TService& service);
    bool DeleteService(const QString& id);
    QString GetServiceDescription(const QString& id);
    bool SaveServiceDescription(const QString& id, const QString& text);

private:
    TDatabase& m_db;
    TSettingsStore& m_settings;
    const TRateStore& m_rates;
};
