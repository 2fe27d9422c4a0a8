#include "common/Money.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "rooms/RateStore.h"
#include "rooms/RoomCheck.h"
#include "settings/SettingsStore.h"

bool TRateStore::LoadCurrencies() {
    return m_db.LoadList(m_currencies,
                         QStringLiteral("Select * From SysCurrency Where IsDelete = 0 "
                                        "Order By DisplayOrder"));
}

bool TRateStore::SaveCurrencies(const TSysCurrencyList& edited) {
    // The cached currencies keep their places; edited ones take their values, new ones follow,
    // and the ones no longer in the edited list are marked deleted. Worked out on a copy so a
    // refused save leaves the cache as it was.
    for (const auto& entry : edited) {
        if (!TSysCurrency::IsValidExchangeRate(entry->ExchangeRate)) {
            return m_settings.RefuseExchangeRate(entry->Name);
        }
        if (const TRecordProblem problem = CheckCurrency(*entry); !problem.IsOk()) {
            return m_settings.RefuseRecord(problem);
        }
    }
    std::vector<TSysCurrency> merged;
    for (const auto& cached : m_currencies) {
        merged.push_back(*cached);
        merged.back().IsDelete = 1;
    }
    std::vector<TSysCurrency> result;
    for (const auto& entry : edited) {
        TSysCurrency currency = *entry;
        GiveNewID(currency);
        currency.ExchangeRate = RoundDecimals(currency.ExchangeRate, ExchangeRateDecimals);
        currency.IsDelete = 0;
        result.push_back(currency);
        const auto found = std::find_if(merged.begin(), merged.end(),
                                        [&](const TSysCurrency& c) { return c.ID == currency.ID; });
        if (found != merged.end()) {
            *found = currency;
        } else {
            merged.push_back(currency);
        }
    }
    for (int k = 0; k < static_cast<int>(merged.size()); ++k) {
        merged[static_cast<std::size_t>(k)].DisplayOrder = k;
    }

    static const TRecordWriter<TSysCurrency> writer(QStringLiteral("SysCurrency"),
                                                    TBookkeeping::Versioned);
    const auto unchanged = [this](const TSysCurrency& currency) {
        const TSysCurrency* cached = m_currencies.FindByID(currency.ID);
        return cached != nullptr && !cached->Differs(currency) &&
               cached->DisplayOrder == currency.DisplayOrder;
    };
    const bool saved = m_db.Transaction([&] {
        for (const TSysCurrency& currency : merged) {
            if (currency.IsDelete != 0) {
                // Its service prices go with it.
                if (!MarkRowDeleted(m_db, QStringLiteral("SysCurrency"), currency.ID) ||
                    !m_db.ExecSQL(
                        QStringLiteral("Update ServiceRate Set IsDelete = 1 Where CurrencyID = ?"),
                        {currency.ID})) {
                    return false;
                }
                m_db.NoteChange(TChangeType::Removed, TRecordKind::Currency, currency.ID);
            } else if (!unchanged(currency) &&
                       !writer.Save(m_db, TRecordKind::Currency, currency)) {
                // Only what this desk changed is written, so another desk's change to another
                // currency is no conflict.
                return false;
            }
        }
        return true;
    });
    if (!saved) {
        return false;
    }
    // The cache becomes the edited list, with the display order that was stored.
    for (TSysCurrency& currency : result) {
        currency.DisplayOrder =
            std::find_if(merged.begin(), merged.end(), [&](const TSysCurrency& c) {
                return c.ID == currency.ID;
            })->DisplayOrder;
    }
    for (TSysCurrency& currency : result) {
        if (!unchanged(currency)) {
            MarkSaved(currency);
        }
    }
    m_currencies.Assign(std::move(result));
    return true;
}

QString TRateStore::CurrencySymbol(const QString& currencyId) const {
    return m_currencies.SymbolByID(currencyId, m_settings.CurrencySymbol());
}

QString TRateStore::MoneyFormat(const QString& currencyId) const {
    return CurrencySymbol(currencyId) + QStringLiteral(",0.00");
}
