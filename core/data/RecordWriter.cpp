/*
 * Builds and runs the saves of rows of one table. The TRowWriter constructor prepares every
 * statement text once from the column lists. Save first tries the conditional update when a
 * versioned record was read from a row. Otherwise it calls Find, then either refuses a stale write
 * or calls Write, which inserts or updates. Landed answers afterwards whether a save whose commit
 * reply was lost reached the row. Parameters are appended in the same column order the constructor
 * used, so the two must change together.
 */
#include "data/RecordWriter.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/Values.h"
#include "data/Database.h"
#include "data/SqlDialect.h"

namespace {

// Gives each name's index in columns, in the order of names. A name not in columns gets -1.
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

// Stamp columns shared by the insert of a versioned, non-audited table and by every versioned
// update.
const QStringList& UpdateStamp() {
    static const QStringList columns = {QStringLiteral("UpdateTime"), QStringLiteral("UpdatorID"),
                                        QStringLiteral("Updator")};
    return columns;
}

}  // namespace

TWriteStamp TWriteStamp::Now(const QString& staffID, const QString& staff) {
    return {DateTimeToSQL(QDateTime::currentDateTime()), staffID, staff};
}

QString ChangeTimeText(const QDateTime& when) {
    // A change made today shows only its time, such as "14:05". One from another day also shows
    // the date.
    return when.date() == QDate::currentDate() ? when.toString(QStringLiteral("HH:mm"))
                                               : when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

TRowWriter::TRowWriter(const QString& table, const QStringList& columns, const QStringList& updated,
                       const QStringList& keys, TBookkeeping bookkeeping)
    : m_bookkeeping(bookkeeping),
      m_updated(PositionsIn(columns, updated)),
      m_keys(PositionsIn(columns, keys)) {
    // The key columns as a Where clause: keys {"ID"} give "ID = ?", and two keys are joined with
    // "And".
    QString where = Assignments(keys).join(QStringLiteral(" And "));
    m_find = QStringLiteral("Select %1 From %2 Where %3")
                 .arg(keys.join(QStringLiteral(", ")), table, where);
    QStringList inserted = columns;
    QStringList changed = Assignments(updated);
    // The insert's IsDelete gets 0 from Write, and the update sets it to 0, so a saved row is live
    // again.
    if (bookkeeping != TBookkeeping::None) {
        inserted << QStringLiteral("IsDelete");
        changed << QStringLiteral("IsDelete = 0");
    }
    // The order of these insert columns must match what Write appends: IsDelete, then RowVersion
    // 1, then time, staff ID and staff name.
    if (Versioned()) {
        // A new row names its maker in the insert columns of an audited table, in the update
        // ones otherwise.
        inserted << QStringLiteral("RowVersion")
                 << (bookkeeping == TBookkeeping::Audited
                         ? QStringList{QStringLiteral("InsertTime"), QStringLiteral("InsertorID"),
                                       QStringLiteral("Insertor")}
                         : UpdateStamp());
        // The update's parameters follow this text: the updated values, the stamp, the key values,
        // then the version for the added Where test.
        changed << QStringLiteral("RowVersion = RowVersion + 1") << Assignments(UpdateStamp());
        // Positions of the values read back: 0 IsDelete, 1 UpdateTime, 2 Updator, and for an
        // audited table 3 InsertTime and 4 Insertor. RefuseStale relies on these.
        m_stored =
            QStringLiteral("Select IsDelete, UpdateTime, Updator%1 From %2 Where %3")
                .arg(bookkeeping == TBookkeeping::Audited ? QStringLiteral(", InsertTime, Insertor")
                                                          : QString(),
                     table, where);
        m_version = QStringLiteral("Select RowVersion From %1 Where %2").arg(table, where);
        // Only from the version the values were read at, and only while live.
        where += QStringLiteral(" And RowVersion = ? And IsDelete = 0");
    }
    m_insert = SqlDialect::Insert(table, inserted);
    m_update = QStringLiteral("Update %1 Set %2 Where %3")
                   .arg(table, changed.join(QStringLiteral(", ")), where);
}

SqlParams TRowWriter::Key(const QVariantList& values) const {
    SqlParams key;
    for (const qsizetype position : m_keys) {
        key << values.at(position);
    }
    return key;
}

bool TRowWriter::Find(TDatabase& db, const QVariantList& values, bool& exists) const {
    QSqlQuery query;
    if (!db.OpenQuery(query, m_find, Key(values))) {
        return false;
    }
    exists = query.next();
    return true;
}

bool TRowWriter::RefuseStale(TDatabase& db, const SqlParams& key) const {
    QSqlQuery query;
    if (!db.OpenQuery(query, m_stored, key)) {
        return false;
    }
    TStoredChange stored;
    if (query.next()) {
        stored.Found = true;
        stored.Deleted = query.value(0).toInt() != 0;
        // A row never changed since its making names who made it.
        const bool updated = !query.value(1).toString().isEmpty();
        // An audited row that was never updated has an empty UpdateTime, so its maker is read from
        // positions 3 and 4. Otherwise positions 1 and 2 are used.
        const int time = updated || m_bookkeeping != TBookkeeping::Audited ? 1 : 3;
        stored.ChangedAt = SQLToDateTime(query.value(time).toString());
        stored.ChangedBy = query.value(time + 1).toString();
    }
    return db.RefuseStale(stored);
}

bool TRowWriter::Write(TDatabase& db, const QVariantList& values, bool exists, int version) const {
    // A stored row is updated, and when the version test matched nothing, the stored state decides
    // the refusal.
    if (exists) {
        bool updated = false;
        return UpdateStored(db, values, version, updated) &&
               (updated || RefuseStale(db, Key(values)));
    }
    // The order matches m_insert: the record's columns, IsDelete, then RowVersion and the stamp.
    SqlParams params = values;
    if (m_bookkeeping != TBookkeeping::None) {
        params << 0;
    }
    if (Versioned()) {
        const TWriteStamp stamp = db.WriteStamp();
        params << 1 << stamp.Time << stamp.StaffID << stamp.Staff;
    }
    return db.ExecSQL(m_insert, params);
}

bool TRowWriter::UpdateStored(TDatabase& db, const QVariantList& values, int version,
                              bool& updated) const {
    SqlParams params;
    for (const qsizetype position : m_updated) {
        params << values.at(position);
    }
    if (Versioned()) {
        const TWriteStamp stamp = db.WriteStamp();
        params << stamp.Time << stamp.StaffID << stamp.Staff;
    }
    params << Key(values);
    if (Versioned()) {
        params << version;
    }
    QSqlQuery update;
    if (!db.ExecSQL(update, m_update, params)) {
        return false;
    }
    // A versioned update counts only if exactly one row matched the key, version and IsDelete = 0.
    // An unversioned one counts once it ran.
    updated = !Versioned() || update.numRowsAffected() == 1;
    return true;
}

bool TRowWriter::Save(TDatabase& db, TRecordKind kind, const QVariantList& values, int version,
                      bool* existed) const {
    // The change is announced under the first key column's value.
    const QString id = values.at(m_keys.front()).toString();
    // Version 0 marks a record never read from a row, as GiveNewID leaves it, so it goes straight
    // to Find.
    if (Versioned() && version > 0) {
        // A record read from its row: the conditional update finds it unchanged, or the row
        // is looked at below.
        bool updated = false;
        if (!UpdateStored(db, values, version, updated)) {
            return false;
        }
        if (updated) {
            if (existed) {
                *existed = true;
            }
            db.NoteChange(TChangeType::Changed, kind, id);
            return true;
        }
    }
    bool exists = false;
    if (!Find(db, values, exists)) {
        return false;
    }
    // Versioned and stored, yet the conditional update did not apply or was not tried: the row
    // changed, was deleted, or a new record met an existing key.
    if (Versioned() && exists) {
        // Changed or deleted since the version was read, or made meanwhile under the same key.
        return RefuseStale(db, Key(values));
    }
    if (existed) {
        *existed = exists;
    }
    db.NoteChange(exists ? TChangeType::Changed : TChangeType::Added, kind, id);
    // For a versioned record this is only reached for a new key, so it inserts. An unversioned one
    // may update.
    return Write(db, values, exists, version);
}

std::function<std::optional<bool>()> TRowWriter::Landed(TDatabase& db, const QVariantList& values,
                                                        int version) const {
    // The key is copied now. db is captured by reference and must outlive the returned function.
    return [this, &db, key = Key(values), version]() -> std::optional<bool> {
        QSqlQuery query;
        if (!db.OpenQuery(query, m_version, key)) {
            return std::nullopt;
        }
        if (!query.next()) {
            return false;
        }
        const int stored = query.value(0).toInt();
        // Read at version 4: stored 5 means the save landed, and stored 4 means it did not. Any
        // other value is unknown. A new record has version 0 and lands as version 1.
        if (stored == version + 1) {
            return true;
        }
        return stored == version ? std::optional<bool>(false) : std::nullopt;
    };
}

bool MarkRowDeleted(TDatabase& db, QSqlQuery& query, const QString& table, const QString& id,
                    const QString& condition, const SqlParams& conditionParams) {
    const TWriteStamp stamp = db.WriteStamp();
    QString sql = QStringLiteral(
                      "Update %1 Set IsDelete = 1, RowVersion = RowVersion + 1, UpdateTime = ?, "
                      "UpdatorID = ?, Updator = ? Where ID = ?")
                      .arg(table);
    // The extra condition follows the ID test, and its params follow id.
    if (!condition.isEmpty()) {
        sql += QStringLiteral(" And ") + condition;
    }
    return db.ExecSQL(query, sql,
                      SqlParams{stamp.Time, stamp.StaffID, stamp.Staff, id} + conditionParams);
}

bool MarkRowDeleted(TDatabase& db, const QString& table, const QString& id) {
    QSqlQuery query;
    return MarkRowDeleted(db, query, table, id);
}
