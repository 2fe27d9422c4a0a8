/*
 * Stores room rates and their day-by-day rate plans. Saving a rate writes it through a versioned
 * record writer; when the row already existed, its name is also copied onto its plan rows.
 * Deleting a rate marks it deleted and removes its plan rows. LoadRatePlan turns the plan rows of
 * 1001 days into Sunday-to-Saturday grid weeks. WriteRatePlan writes one set of prices onto the
 * flagged weekdays of a range, after checking that the rate still exists and is not deleted; each
 * write runs in one transaction.
 */
#include <QSet>
#include <QSqlRecord>

#include "data/Database.h"
#include "data/RecordWriter.h"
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
    TRoomRate saved = rate;
    GiveNewID(saved);
    static const TRecordWriter<TRoomRate> writer(QStringLiteral("RoomRate"),
                                                 TBookkeeping::Versioned);
    const bool ok = m_db.Transaction(
        [&] {
            // Save sets this to tell an update from an insert; a newly inserted rate has no plan
            // rows to rename.
            bool existed = false;
            // The plan rows carry the rate's name; a renamed rate renames them all.
            return writer.Save(m_db, TRecordKind::RoomRate, saved, &existed) &&
                   (!existed ||
                    m_db.ExecSQL(
                        QStringLiteral("Update RatePlan Set RoomRate = ? Where RoomRateID = ? "),
                        {saved.Name, saved.ID}));
        },
        writer.Landed(m_db, saved));
    // The caller's record is overwritten only on success, so a failed save can be retried from the
    // same values.
    if (ok) {
        MarkSaved(saved);
        rate = saved;
    }
    return ok;
}

bool TRateStore::DeleteRoomRate(const QString& id) {
    // The rate is kept (marked deleted) for the names stored with old bookings; its prices go.
    return m_db.Transaction([&] {
        m_db.NoteChange(TChangeType::Removed, TRecordKind::RoomRate, id);
        return MarkRowDeleted(m_db, QStringLiteral("RoomRate"), id) &&
               m_db.ExecSQL(QStringLiteral("Delete From RatePlan Where RoomRateID = ? "), {id});
    });
}

bool TRateStore::LoadRatePlan(TRatePlanRecordList& weeks, const QString& roomRateId,
                              const QString& symbol, const QDate& today) {
    // The range is today plus 1000 days, so with both ends included it holds 1001 days.
    const QDate last = today.addDays(RatePlanShownDays - 1);
    QSqlQuery query;
    if (!m_db.OpenQuery(query,
                        QStringLiteral("Select * From RatePlan Where RoomRateID = ? "
                                       "And RateDate Between ? And ? Order By RateDate "),
                        {roomRateId, DateToSQL(today), DateToSQL(last)})) {
        // Emptied on a failed query, so the caller never sees weeks left over from an earlier
        // load.
        weeks.Clear();
        return false;
    }
    // Starts with one row. Cells of the first week before today's weekday are never visited and
    // keep the no-date day. Example: if today is a Wednesday (index 3), Sunday to Tuesday of row 1
    // stay undated.
    std::vector<TRatePlanRecord> rows(1);
    bool more = query.next();
    // Rows arrive ordered by RateDate, which lets the loop match them to days without a lookup.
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
        // At most one row is taken per day. A second row with the same date is skipped by the
        // while loop on the next day.
        if (more && rowDate == day) {
            cell.LoadFromRow(query.record());
            cell.DisplaySymbol = symbol;
            more = query.next();
            rowDate = more ? FieldDate(query.record(), "RateDate") : QDate();
        }
        // Saturday (index 6) closes the week; the next day starts a new row, numbered after the
        // rows so far.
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
    // An invalid begin or end, an end before begin, or no flagged weekday in range all leave days
    // empty. That case returns success with nothing written, even before the prices are checked.
    if (begin.isValid() && end.isValid()) {
        for (QDate day = begin; day <= end; day = day.addDays(1)) {
            // Flags are indexed Sunday 0 to Saturday 6, and only the value 1 selects a day.
            // Example: over two full weeks, flags with only index 0 set give two Sundays.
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
    static const TRecordWriter<TRatePlanCell> writer(
        QStringLiteral("RatePlan"), TBookkeeping::None,
        {QStringLiteral("RoomRateID"), QStringLiteral("RateDate")});
    TRatePlanCell cell;
    // Copies only the eight prices into the cell; the date, room type and rate name are filled in
    // below.
    static_cast<TRatePrices&>(cell) = prices;
    cell.RoomRateID = roomRateId;
    cell.CurrencyID = currencyId;
    // One transaction for the whole range: all days are written or none.
    return m_db.Transaction([&] {
        QSqlQuery query;
        if (!m_db.OpenQuery(query,
                            QStringLiteral("Select RoomTypeID, Name, IsDelete, UpdateTime, Updator "
                                           "From RoomRate Where ID = ? "),
                            {roomRateId})) {
            return false;
        }
        // Prices are never written for a rate another desk deleted since the dialog opened.
        TStoredChange rate;
        rate.Found = query.next();
        // Columns are read by position, so the Select above must keep the order RoomTypeID, Name,
        // IsDelete, UpdateTime, Updator.
        rate.Deleted = rate.Found && query.value(2).toInt() != 0;
        if (!rate.Found || rate.Deleted) {
            rate.ChangedAt = SQLToDateTime(query.value(3).toString());
            rate.ChangedBy = query.value(4).toString();
            return m_db.RefuseStale(rate);
        }
        // Taken from the rate row for days inserted now. Days already stored keep their own
        // values, because those columns are written once.
        cell.RoomTypeID = query.value(0).toString();
        cell.RoomRate = query.value(1).toString();
        if (!m_db.OpenQuery(query,
                            QStringLiteral("Select RateDate From RatePlan Where RoomRateID = ? "
                                           "And RateDate Between ? And ? "),
                            {roomRateId, DateToSQL(days.front()), DateToSQL(days.back())})) {
            return false;
        }
        // Holds each stored RateDate as text. The lookup below compares it with DateToSQL of the
        // day, so both must use the same text form.
        QSet<QString> stored;
        while (query.next()) {
            stored.insert(query.value(0).toString());
        }
        // Releases the select's result before the writes run.
        query.finish();
        m_db.NoteChange(TChangeType::Changed, TRecordKind::RatePlan, roomRateId);
        for (const QDate& day : days) {
            cell.RateDate = day;
            // The flag chooses between updating the row keyed by rate and date and inserting a new
            // one. Any failure returns false from the transaction, so no day of the range is kept.
            if (!writer.Write(m_db, cell, stored.contains(DateToSQL(day)))) {
                return false;
            }
        }
        return true;
    });
}
