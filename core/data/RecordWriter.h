#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

#include "common/ColumnTable.h"
#include "common/Values.h"
#include "data/ChangeNotifier.h"
#include "data/WriteStamp.h"

class QSqlQuery;
class TDatabase;

using SqlParams = QVariantList;

// What a table keeps of its rows besides the record's own columns; every save writes it.
enum class TBookkeeping {
    None,
    // IsDelete, which a save clears: a record saved again is live again. For rows saved only
    // with the record that owns them.
    SoftDelete,
    // IsDelete, a version every save and delete counts up (RowVersion), and who changed the row
    // last and when (UpdateTime, UpdatorID, Updator). A save changes a stored row only from the
    // version it was read at, and never brings a deleted one back: another desk's change is
    // refused (TDatabase::RefuseStale), never overwritten.
    Versioned,
    // Versioned, and who made the row and when: InsertTime, InsertorID and Insertor.
    Audited,
};

// The save of rows of one table: the insert of every written column, and the update by key of
// the columns a later save changes, both built once.
class TRowWriter {
public:
    // columns are those a new row gets, in the order of the values Write takes; updated those a
    // save of a stored row changes; keys those that find the row.
    TRowWriter(const QString& table, const QStringList& columns, const QStringList& updated,
               const QStringList& keys, TBookkeeping bookkeeping);

    // Inserts the row, or updates the stored one; version is the one the values were read at.
    bool Write(TDatabase& db, const QVariantList& values, bool exists, int version) const;
    // Finds the row, announces it as one of kind added or changed (under the value of the first
    // key) and writes it; existed, when given, receives whether it was stored. A versioned record
    // whose key is stored is written only from the stored version; one whose key is not stored
    // is new, whatever its version.
    bool Save(TDatabase& db, TRecordKind kind, const QVariantList& values, int version,
              bool* existed) const;

    // After a commit whose answer was lost: whether the save of the values read at version is
    // stored, told by the row's version (nothing when the question failed or another save came
    // after it).
    std::function<std::optional<bool>()> Landed(TDatabase& db, const QVariantList& values,
                                                int version) const;

private:
    bool Versioned() const { return m_bookkeeping >= TBookkeeping::Versioned; }
    // Whether the row of the key in values is stored; false when the question failed.
    bool Find(TDatabase& db, const QVariantList& values, bool& exists) const;
    // Runs the update of the stored row; updated tells whether it changed the row (a versioned
    // row only from version and while live).
    bool UpdateStored(TDatabase& db, const QVariantList& values, int version, bool& updated) const;
    // Refuses a save that found the stored row changed or deleted since its version.
    bool RefuseStale(TDatabase& db, const SqlParams& key) const;
    SqlParams Key(const QVariantList& values) const;

    TBookkeeping m_bookkeeping;
    std::vector<qsizetype> m_updated;
    std::vector<qsizetype> m_keys;
    QString m_find;
    QString m_stored;
    QString m_version;
    QString m_insert;
    QString m_update;
};

// A record without ID is a new one, whatever version the copy it came from carried: it gets its
// ID here, and its save stores it at version 1.
template <typename Record>
void GiveNewID(Record& record) {
    if (record.ID.isEmpty()) {
        record.ID = NewGuid();
        record.RowVersion = 0;
    }
}

// A versioned record as its save leaves it stored: live, one version on.
template <typename Record>
void MarkSaved(Record& record) {
    if constexpr (requires { record.IsDelete; }) {
        record.IsDelete = 0;
    }
    ++record.RowVersion;
}

// Marks the row of a versioned table deleted, counting its version up and stamping who and
// when; condition, when given, is added to the statement's Where with its params.
bool MarkRowDeleted(TDatabase& db, QSqlQuery& query, const QString& table, const QString& id,
                    const QString& condition = {}, const SqlParams& conditionParams = {});
bool MarkRowDeleted(TDatabase& db, const QString& table, const QString& id);

// The save of one kind of record into its table, from the record's column table: a new row gets
// every written column, a stored one keeps its key and the columns written once.
template <typename Record>
class TRecordWriter {
public:
    explicit TRecordWriter(const QString& table, TBookkeeping bookkeeping,
                           const QStringList& keys = {QStringLiteral("ID")})
        : m_rows(table, Record::WrittenColumns(), UpdatedColumns(keys), keys, bookkeeping) {}

    bool Write(TDatabase& db, const Record& record, bool exists) const {
        return m_rows.Write(db, record.Values(), exists, VersionOf(record));
    }
    bool Save(TDatabase& db, TRecordKind kind, const Record& record,
              bool* existed = nullptr) const {
        return m_rows.Save(db, kind, record.Values(), VersionOf(record), existed);
    }
    std::function<std::optional<bool>()> Landed(TDatabase& db, const Record& record) const {
        return m_rows.Landed(db, record.Values(), VersionOf(record));
    }

private:
    static int VersionOf(const Record& record) {
        if constexpr (requires { record.RowVersion; }) {
            return record.RowVersion;
        } else {
            return 0;
        }
    }

    static QStringList UpdatedColumns(const QStringList& keys) {
        QStringList names;
        for (const TColumn<Record>& column : Record::ColumnTable()) {
            const QString name = QString::fromLatin1(column.Name);
            if (column.Use == TColumnUse::Written && !keys.contains(name)) {
                names << name;
            }
        }
        return names;
    }

    TRowWriter m_rows;
};
