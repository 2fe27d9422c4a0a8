#pragma once

#include <QString>

#include <array>

#include "rooms/Currency.h"

class TDatabase;
class TSettingsStore;
class QDate;
class TRatePlanRecordList;
class TRoomRateList;
class TTaxRatioList;
struct TRatePrices;
struct TRoomRate;
struct TTaxRatio;

// What a stay costs: room rates and their plans of prices by day, tax ratios, and the foreign
// currencies with their exchange rates.
class TRateStore {
public:
    TRateStore(TDatabase& db, TSettingsStore& settings) : m_db(db), m_settings(settings) {}
    TRateStore(const TRateStore&) = delete;
    TRateStore& operator=(const TRateStore&) = delete;

    // ---- Room rates and rate plans.
    bool LoadRoomRates(TRoomRateList& list);
    // Insert or update by ID (a new rate gets its ID only when saved); a new name is copied
    // into the rate's plan rows.
    bool SaveRoomRate(TRoomRate& rate);
    // Marks the rate deleted and removes its plan rows.
    bool DeleteRoomRate(const QString& id);
    // The weeks (Sunday to Saturday) of the 1001 days from today on, with the stored prices of
    // the rate shown with symbol; days of the first week before today have no date.
    bool LoadRatePlan(TRatePlanRecordList& weeks, const QString& roomRateId, const QString& symbol,
                      const QDate& today);
    // Writes the prices onto every day from begin to end whose weekday flag (Sunday first) is 1,
    // all in one transaction. An existing day keeps its room type and rate name.
    bool WriteRatePlan(const QString& roomRateId, const QString& currencyId, const QDate& begin,
                       const QDate& end, const std::array<int, 7>& weekdays,
                       const TRatePrices& prices);

    // ---- Tax ratios.
    bool LoadTaxRatios(TTaxRatioList& list);
    // Gives a new ratio its ID; the record changes only when the save succeeded.
    bool SaveTaxRatio(TTaxRatio& taxRatio);
    bool DeleteTaxRatio(const QString& id);

    // ---- Currencies. The cached currencies are replaced by the edited list only when it was
    // saved whole.
    bool LoadCurrencies();
    bool SaveCurrencies(const TSysCurrencyList& edited);
    const TSysCurrencyList& Currencies() const { return m_currencies; }
    // The symbol of the currency, the hotel's own when no currency has the ID (so for the
    // empty ID), and the display format of money in it: the symbol followed by ",0.00".
    QString CurrencySymbol(const QString& currencyId) const;
    QString MoneyFormat(const QString& currencyId) const;

private:
    TDatabase& m_db;
    TSettingsStore& m_settings;
    TSysCurrencyList m_currencies;
};
