#include "rooms/ServiceStore.h"
#include "data/Database.h"
#include "data/SqlDialect.h"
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
            "Service.ServiceType, ServiceRate.Rate, Service.Status, Service.IsDelete "
            "From Service, ServiceRate Where Service.IsDelete = 0 And ServiceRate.IsDelete = 0 "
            "And ServiceRate.Rate > 0 And ServiceRate.CurrencyID = ? "
            "And Service.ID = ServiceRate.ServiceID");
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
    return m_db.OpenQuery(query,
                          QStringLiteral("Select ID From Service Where ID <> ? And ") +
                              TextFolding::SameNameClause(QStringLiteral("Name")) +
                              QStringLiteral(" And IsDelete = 0"),
                          {id, name}) &&
           query.next();
}

bool TServiceStore::SaveService(TService& service) {
    if (!service.Rate.IsValid() || service.Rate < TMoney()) {
        return m_settings.RefusePrice();
    }
    if (const TRecordProblem problem = CheckService(service); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    if (service.ID.isEmpty()) {
        service.ID = NewGuid();
    }
    const QVariant rate = SqlValue(service.Rate);
    // A new service and its price rows per foreign currency are written together or not at all.
    const bool saved = m_db.Transaction([&] {
        QSqlQuery query;
        if (!m_db.OpenQuery(query, QStringLiteral("Select ID From Service Where ID = ?"),
                            {service.ID})) {
            return false;
        }
        const bool exists = query.next();
        m_db.NoteChange(exists ? TChangeType::Changed : TChangeType::Added, TRecordKind::Service,
                        service.ID);
        if (exists) {
            // The local price of an existing service is stored with the rest of its values.
            return m_db.ExecSQL(QStringLiteral("Update Service Set Name = ?, Code = ?, "
                                               "ServiceTypeID = ?, ServiceType = ?, Rate = ?, "
                                               "Status = ?, IsDelete = 0 Where ID = ?"),
                                {service.Name, service.Code, service.ServiceTypeID,
                                 service.ServiceType, rate, service.Status, service.ID});
        }
        if (!m_db.ExecSQL(QStringLiteral("Insert Into Service(ID, Name, Code, ServiceTypeID, "
                                         "ServiceType, Rate, Status, IsDelete) "
                                         "Values(?, ?, ?, ?, ?, ?, ?, 0)"),
                          {service.ID, service.Name, service.Code, service.ServiceTypeID,
                           service.ServiceType, rate, service.Status})) {
            return false;
        }
        for (const auto& currency : m_rates.Currencies()) {
            if (!m_db.ExecSQL(QStringLiteral("Insert Into ServiceRate(ID, ServiceID, CurrencyID, "
                                             "Rate, IsDelete) Values(?, ?, ?, 0, 0)"),
                              {NewGuid(), service.ID, currency->ID})) {
                return false;
            }
        }
        return true;
    });
    if (saved) {
        service.IsDelete = 0;
    }
    return saved;
}

bool TServiceStore::DeleteService(const QString& id) {
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::Service, id);
        return m_db.ExecSQL(QStringLiteral("Update Service Set IsDelete = 1 Where ID = ?"), {id});
    });
}

QString TServiceStore::GetServiceDescription(const QString& id) {
    return m_db.ReadDescription(QStringLiteral("ServiceDescription"), QStringLiteral("ServiceID"),
                                id);
}

bool TServiceStore::SaveServiceDescription(const QString& id, const QString& text) {
    return m_db.WriteDescription(TRecordKind::Service, QStringLiteral("ServiceDescription"),
                                 QStringLiteral("ServiceID"), id, text);
}
