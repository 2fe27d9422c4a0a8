#include "data/RecordWriter.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/Values.h"
#include "data/Database.h"
#include "data/SqlDialect.h"

namespace {

std::vector<qsizetype> PositionsIn(const QStringList& columns, const QStringList& names) {
    std::vector<qsizetype> positions;
    for (const QString& name : names) {
        positions.push_back(columns.indexOf(name));
    }
    return positions;
}

// "Column = ?" for each column.
QStringList Assignments(const QStringList& columns) {
    QStringList assignments;
    for (const QString& column : columns) {
        assignments << column + QStringLiteral(" = ?");
    }
    return assignments;
}

}  // namespace

TWriteStamp TWriteStamp::Now(const QString& staffID, const QString& staff) {
    return {DateTimeToSQL(QDateTime::currentDateTime()), staffID, staff};
}

TRowWriter::TRowWriter(const QString& table, const QStringList& columns, const QStringList& updated,
                       const QStringList& keys, TBookkeeping bookkeeping)
    : m_bookkeeping(bookkeeping),
      m_updated(PositionsIn(columns, updated)),
      m_keys(PositionsIn(columns, keys)) {
    const QString where = Assignments(keys).join(QStringLiteral(" And "));
    m_find = QStringLiteral("Select %1 From %2 Where %3")
                 .arg(keys.join(QStringLiteral(", ")), table, where);
    QStringList inserted = columns;
    QStringList changed = Assignments(updated);
    if (bookkeeping != TBookkeeping::None) {
        inserted << QStringLiteral("IsDelete");
        changed << QStringLiteral("IsDelete = 0");
    }
    if (bookkeeping == TBookkeeping::Audited) {
        inserted << QStringLiteral("InsertTime") << QStringLiteral("InsertorID")
                 << QStringLiteral("Insertor");
        changed << Assignments(
            {QStringLiteral("UpdateTime"), QStringLiteral("UpdatorID"), QStringLiteral("Updator")});
    }
    m_insert = SqlDialect::Insert(table, inserted);
    m_update = QStringLiteral("Update %1 Set %2 Where %3")
                   .arg(table, changed.join(QStringLiteral(", ")), where);
}

bool TRowWriter::Find(TDatabase& db, const QVariantList& values, bool& exists) const {
    SqlParams key;
    for (const qsizetype position : m_keys) {
        key << values.at(position);
    }
    QSqlQuery query;
    if (!db.OpenQuery(query, m_find, key)) {
        return false;
    }
    exists = query.next();
    return true;
}

bool TRowWriter::Write(TDatabase& db, const QVariantList& values, bool exists,
                       const TWriteStamp& stamp) const {
    SqlParams params;
    if (exists) {
        for (const qsizetype position : m_updated) {
            params << values.at(position);
        }
    } else {
        params = values;
        if (m_bookkeeping != TBookkeeping::None) {
            params << 0;
        }
    }
    if (m_bookkeeping == TBookkeeping::Audited) {
        params << stamp.Time << stamp.StaffID << stamp.Staff;
    }
    if (!exists) {
        return db.ExecSQL(m_insert, params);
    }
    for (const qsizetype position : m_keys) {
        params << values.at(position);
    }
    return db.ExecSQL(m_update, params);
}

bool TRowWriter::Save(TDatabase& db, TRecordKind kind, const QVariantList& values,
                      const TWriteStamp& stamp, bool* existed) const {
    bool exists = false;
    if (!Find(db, values, exists)) {
        return false;
    }
    if (existed) {
        *existed = exists;
    }
    db.NoteChange(exists ? TChangeType::Changed : TChangeType::Added, kind,
                  values.at(m_keys.front()).toString());
    return Write(db, values, exists, stamp);
}
