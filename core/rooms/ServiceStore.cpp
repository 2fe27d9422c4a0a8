/*
 * Lists, checks, saves and soft-deletes services. SearchServices reads local prices from Service,
 * or joins ServiceRate for a foreign currency, putting that price in the Rate column so each row
 * loads like a Service row. SaveService refuses a bad price or record, then writes the service
 * and, for a new one only, a price row per currency from m_rates, all in one transaction. After
 * the commit the caller's record is replaced.
 */
#include "rooms/ServiceStore.h"
#include "data/Database.h"
#include "data/RecordWriter.h"
#include "data/TextFolding.h"
#include "rooms/RateStore.h"
#include "rooms/RoomCheck.h"
#include "rooms/Service.h"
#include "settings/SettingsStore.h"

bool TServiceStore::SearchServices(TServiceList& list, const QString& filter,
                                   const QString& currencyID) {
    const QString text = filter.trimmed();
    SqlParams params;
    QString sql;
    if (!currencyID.isEmpty()) {
        // Prices in a foreign currency: only services that have one above zero in it.
        sql = QStringLiteral(
            "Select Service.ID, Service.Name, Service.Code, Service.ServiceTypeID, "
            "Service.ServiceType, ServiceRate.Rate, Service.Status, Service.IsDelete, "
            "Service.RowVersion "
            "From Service, ServiceRate Where Service.IsDelete = 0 And ServiceRate.IsDelete = 0 "
            "And ServiceRate.Rate > 0 And ServiceRate.CurrencyID = ? "
            "And Service.ID = ServiceRate.ServiceID");
        // The currency ID is bound before any search text, matching the order of the placeholders.
        params << currencyID;
        if (!text.isEmpty()) {
            sql += QStringLiteral(" And ") +
                   TextFolding::ContainsClause(QStringLiteral("Service.Name"));
            params << TextFolding::SearchParam(text);
        }
        sql += QStringLiteral(" Order By Service.Name");
    } else {
        sql = QStringLiteral("Select * From Service Where IsDelete = 0");
        if (!text.isEmpty()) {
            sql += QStringLiteral(" And ") + TextFolding::ContainsClause(QStringLiteral("Name"));
            params << TextFolding::SearchParam(text);
        }
        sql += QStringLiteral(" Order By Name");
    }
    return m_db.LoadList(list, sql, params);
}

bool TServiceStore::ServiceNameExists(const QString& id, const QString& name) {
    QSqlQuery query;
    // Excludes the service's own ID and deleted services. A query that fails to open reads as "no
    // clash".
    return m_db.OpenQuery(query,
                          QStringLiteral("Select ID From Service Where ID <> ? And ") +
                              TextFolding::SameNameClause(QStringLiteral("Name")) +
                              QStringLiteral(" And IsDelete = 0"),
                          {id, name}) &&
           query.next();
}

bool TServiceStore::SaveService(TService& service) {
    // Example: a Rate of 0 passes, while an invalid or negative Rate is refused before the record
    // check runs.
    if (!service.Rate.IsValid() || service.Rate < TMoney()) {
        return m_settings.RefusePrice();
    }
    if (const TRecordProblem problem = CheckService(service); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    // Written from a copy: a refused save leaves the caller's record as it was.
    TService saved = service;
    GiveNewID(saved);
    static const TRecordWriter<TService> writer(QStringLiteral("Service"), TBookkeeping::Versioned);
    // Price rows use SoftDelete bookkeeping rather than the Versioned kind the service row uses.
    static const TRecordWriter<TServiceRate> rateWriter(QStringLiteral("ServiceRate"),
                                                        TBookkeeping::SoftDelete);
    // A new service and its price rows per foreign currency are written together or not at all.
    const bool written = m_db.Transaction(
        [&] {
            bool existed = false;
            if (!writer.Save(m_db, TRecordKind::Service, saved, &existed)) {
                return false;
            }
            if (existed) {
                // An existing service's price rows are left as they are, so a currency added later
                // gets no row from a save.
                return true;
            }
            // Without a price in any of them until one is set.
            for (const auto& currency : m_rates.Currencies()) {
                TServiceRate price;
                price.ID = NewGuid();
                price.ServiceID = saved.ID;
                price.CurrencyID = currency->ID;
                // Any price row that fails to write aborts the transaction, so the service row
                // rolls back with it. Rate keeps its default TMoney.
                if (!rateWriter.Write(m_db, price, false)) {
                    return false;
                }
            }
            return true;
        },
        writer.Landed(m_db, saved));
    if (!written) {
        return false;
    }
    MarkSaved(saved);
    service = saved;
    return true;
}

bool TServiceStore::DeleteService(const QString& id) {
    return m_db.Transaction([&] {
        // Only the service row is soft-deleted; its price rows are not touched here.
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Service, id);
        return MarkRowDeleted(m_db, QStringLiteral("Service"), id);
    });
}

QString TServiceStore::GetServiceDescription(const QString& id) {
    // Descriptions live in their own table, keyed by ServiceID.
    return m_db.ReadDescription(QStringLiteral("ServiceDescription"), QStringLiteral("ServiceID"),
                                id);
}

bool TServiceStore::SaveServiceDescription(const QString& id, const QString& text) {
    return m_db.WriteDescription(TRecordKind::Service, QStringLiteral("ServiceDescription"),
                                 QStringLiteral("ServiceID"), id, text);
}
