#include <QSqlRecord>

#include "data/Database.h"
#include "data/SqlDialect.h"
#include "rooms/RatePlan.h"
#include "rooms/RateStore.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomRate.h"
#include "settings/SettingsStore.h"

bool TRateStore::LoadRoomRates(TRoomRateList& list) {
    // By name, so every engine lists them alike; the server keeps no insertion order.
    return m_db.LoadList(
        list, QStringLiteral("Select * From RoomRate Where IsDelete = 0 Order By Name, ID "));
}

bool TRateStore::SaveRoomRate(TRoomRate& rate) {
    if (const TRecordProblem problem = CheckRoomRate(rate); !problem.IsOk()) {
        return m_settings.RefuseRecord(problem);
    }
    // The record gets its new ID only once the save has gone through.
    const QString id = rate.ID.isEmpty() ? NewGuid() : rate.ID;
    const bool ok = m_db.Transaction([&] {
        QSqlQuery query;
        if (!m_db.OpenQuery(query, QStringLiteral("Select ID From RoomRate Where ID = ? "), {id})) {
            return false;
        }
        const bool exists = query.next();
        m_db.NoteChange(exists ? TChangeType::Changed : TChangeType::Added, TRecordKind::RoomRate,
                        id);
        if (!exists) {
            return m_db.ExecSQL(
                QStringLiteral("Insert Into RoomRate(ID, RoomTypeID, RoomType, Name, "
                               "CurrencyID, RateTypeID, RateType, Status, IsDelete) "
                               "Values(?, ?, ?, ?, ?, ?, ?, ?, 0) "),
                {id, rate.RoomTypeID, rate.RoomType, rate.Name, rate.CurrencyID, rate.RateTypeID,
                 rate.RateType, rate.Status});
        }
        // The plan rows carry the rate's name; a renamed rate renames them all.
        return m_db.ExecSQL(
                   QStringLiteral("Update RoomRate Set RoomTypeID = ?, RoomType = ?, Name = ?, "
                                  "CurrencyID = ?, RateTypeID = ?, RateType = ?, Status = ?, "
                                  "IsDelete = 0 Where ID = ? "),
                   {rate.RoomTypeID, rate.RoomType, rate.Name, rate.CurrencyID, rate.RateTypeID,
                    rate.RateType, rate.Status, id}) &&
               m_db.ExecSQL(
                   QStringLiteral("Update RatePlan Set RoomRate = ? Where RoomRateID = ? "),
                   {rate.Name, id});
    });
    if (ok) {
        rate.ID = id;
        rate.IsDelete = 0;
    }
    return ok;
}

bool TRateStore::DeleteRoomRate(const QString& id) {
    // The rate is kept (marked deleted) for the names stored with old bookings; its prices go.
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::RoomRate, id);
        return m_db.ExecSQL(QStringLiteral("Update RoomRate Set IsDelete = 1 Where ID = ? "),
                            {id}) &&
               m_db.ExecSQL(QStringLiteral("Delete From RatePlan Where RoomRateID = ? "), {id});
    });
}

bool TRateStore::LoadRatePlan(TRatePlanRecordList& weeks, const QString& roomRateId,
                              const QString& symbol, const QDate& today) {
    const QDate last = today.addDays(RatePlanShownDays - 1);
    QSqlQuery query;
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select * From RatePlan Where RoomRateID = ? "
                                       "And RateDate Between ? And ? Order By RateDate "),
                        {roomRateId, DateToSQL(today), DateToSQL(last)})) {
        weeks.Clear();
        return false;
    }
    std::vector<TRatePlanRecord> rows(1);
    bool more = query.next();
    QDate rowDate = more ? FieldDate(query.record(), "RateDate") : QDate();
    for (QDate day = today; day <= last; day = day.addDays(1)) {
        const int weekday = WeekdayIndex(day);
        TRatePlanCell& cell = rows.back().Cells[static_cast<std::size_t>(weekday)];
        cell.RateDate = day;
        // One forward walk over days and rows together; a row whose date cannot be read is
        // passed over instead of holding up the rows behind it.
        while (more && rowDate < day) {
            more = query.next();
            rowDate = more ? FieldDate(query.record(), "RateDate") : QDate();
        }
        if (more && rowDate == day) {
            cell.LoadFromRow(query.record());
            cell.DisplaySymbol = symbol;
            more = query.next();
            rowDate = more ? FieldDate(query.record(), "RateDate") : QDate();
        }
        if (weekday == DaysPerWeek - 1) {
            TRatePlanRecord next;
            next.RowNo = static_cast<int>(rows.size()) + 1;
            rows.push_back(std::move(next));
        }
    }
    weeks.Assign(std::move(rows));
    return true;
}

bool TRateStore::WriteRatePlan(const QString& roomRateId, const QString& currencyId,
                               const QDate& begin, const QDate& end, const TWeekdayFlags& weekdays,
                               const TRatePrices& prices) {
    std::vector<QDate> days;
    if (begin.isValid() && end.isValid()) {
        for (QDate day = begin; day <= end; day = day.addDays(1)) {
            if (weekdays[static_cast<std::size_t>(WeekdayIndex(day))] == 1) {
                days.push_back(day);
            }
        }
    }
    if (days.empty()) {
        return true;
    }
    if (!prices.AreValid()) {
        return m_settings.RefusePrice();
    }
    static const QStringList priceColumns = {
        QStringLiteral("CurrencyID"),          QStringLiteral("SingleFirstRate"),
        QStringLiteral("SingleExtensionRate"), QStringLiteral("MultiFirstRate"),
        QStringLiteral("MultiExtensionRate"),  QStringLiteral("ChildFirstRate"),
        QStringLiteral("ChildExtensionRate"),  QStringLiteral("InfantFirstRate"),
        QStringLiteral("InfantExtensionRate")};
    // A day that already has a row keeps the room type and rate name it was written with.
    static const QString upsert = SqlDialect::Upsert(
        QStringLiteral("RatePlan"),
        QStringList{QStringLiteral("RoomRateID"), QStringLiteral("RateDate")} + priceColumns +
            QStringList{QStringLiteral("RoomTypeID"), QStringLiteral("RoomRate")},
        {QStringLiteral("RoomRateID"), QStringLiteral("RateDate")}, priceColumns);
    const SqlParams amounts = {
        SqlValue(prices.SingleFirstRate), SqlValue(prices.SingleExtensionRate),
        SqlValue(prices.MultiFirstRate),  SqlValue(prices.MultiExtensionRate),
        SqlValue(prices.ChildFirstRate),  SqlValue(prices.ChildExtensionRate),
        SqlValue(prices.InfantFirstRate), SqlValue(prices.InfantExtensionRate)};
    // One transaction for the whole range: all days are written or none.
    return m_db.Transaction([&] {
        QSqlQuery query;
        if (!m_db.OpenQuery(query,
                            QStringLiteral("Select RoomTypeID, Name From RoomRate Where ID = ? "),
                            {roomRateId})) {
            return false;
        }
        QString roomTypeId;
        QString rateName;
        if (query.next()) {
            roomTypeId = query.value(0).toString();
            rateName = query.value(1).toString();
        }
        query.finish();
        m_db.NoteChange(TChangeType::Changed, TRecordKind::RatePlan, roomRateId);
        for (const QDate& day : days) {
            SqlParams params = {roomRateId, DateToSQL(day), currencyId};
            params << amounts << roomTypeId << rateName;
            if (!m_db.ExecSQL(upsert, params)) {
                return false;
            }
        }
        return true;
    });
}
