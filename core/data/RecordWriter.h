#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

#include "common/ColumnTable.h"
#include "data/ChangeNotifier.h"

class TDatabase;

// What a table keeps of its rows besides the record's own columns; every save writes it.
enum class TBookkeeping {
    None,
    // IsDelete, which a save clears: a record saved again is live again.
    SoftDelete,
    // IsDelete, and who wrote the row and when: InsertTime, InsertorID and Insertor when the
    // save makes the row, UpdateTime, UpdatorID and Updator when it changes it.
    Audited,
};

// Who writes a row of an audited table, and when.
struct TWriteStamp {
    QString Time;
    QString StaffID;
    QString Staff;

    // The present moment, by one member of staff.
    static TWriteStamp Now(const QString& staffID, const QString& staff);
};

// The save of rows of one table: the insert of every written column, and the update by key of
// the columns a later save changes, both built once.
class TRowWriter {
public:
    // columns are those a new row gets, in the order of the values Write takes; updated those a
    // save of a stored row changes; keys those that find the row.
    TRowWriter(const QString& table, const QStringList& columns, const QStringList& updated,
               const QStringList& keys, TBookkeeping bookkeeping);

    // Inserts the row, or updates the stored one.
    bool Write(TDatabase& db, const QVariantList& values, bool exists,
               const TWriteStamp& stamp) const;
    // Finds the row, announces it as one of kind added or changed (under the value of the first
    // key) and writes it; existed, when given, receives whether it was stored.
    bool Save(TDatabase& db, TRecordKind kind, const QVariantList& values, const TWriteStamp& stamp,
              bool* existed) const;

private:
    // Whether the row of the key in values is stored; false when the question failed.
    bool Find(TDatabase& db, const QVariantList& values, bool& exists) const;

    TBookkeeping m_bookkeeping;
    std::vector<qsizetype> m_updated;
    std::vector<qsizetype> m_keys;
    QString m_find;
    QString m_insert;
    QString m_update;
};

// The save of one kind of record into its table, from the record's column table: a new row gets
// every written column, a stored one keeps its key and the columns written once.
template <typename Record>
class TRecordWriter {
public:
    explicit TRecordWriter(const QString& table, TBookkeeping bookkeeping,
                           const QStringList& keys = {QStringLiteral("ID")})
        : m_rows(table, Record::WrittenColumns(), UpdatedColumns(keys), keys, bookkeeping) {}

    bool Write(TDatabase& db, const Record& record, bool exists,
               const TWriteStamp& stamp = {}) const {
        return m_rows.Write(db, record.Values(), exists, stamp);
    }
    bool Save(TDatabase& db, TRecordKind kind, const Record& record, const TWriteStamp& stamp = {},
              bool* existed = nullptr) const {
        return m_rows.Save(db, kind, record.Values(), stamp, existed);
    }

private:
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
