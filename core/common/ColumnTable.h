#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <type_traits>
#include <vector>

#include "common/Money.h"
#include "common/Values.h"

class QSqlQuery;

// How a field is stored. Dates are ISO text with the "no date" day for none; money is a REAL with
// two decimals, read into exact cents; a ratio is a REAL kept to two decimals (16 means 16 %).
enum class TColumnType { Text, Int, Float, Ratio, Money, Date, DateTime };

enum class TColumnUse {
    // Read and written by a save.
    Written,
    // Written when the row is made and kept by every later save: what only an operation of its
    // own changes (a password), or what the row keeps from its making (a lookup's type).
    WrittenOnce,
    // Read, never written by a save: set by the statement itself (the audit columns, the mark
    // of a deleted row, which a save clears) or by another operation (a room's housekeeping
    // state).
    ReadOnly
};

// Whether a save writes the column into a new row.
constexpr bool IsWritten(TColumnUse use) {
    return use != TColumnUse::ReadOnly;
}

// One column of a record: its name, how it is stored, and how the record's field becomes the
// value bound to a statement and back.
template <typename Record>
struct TColumn {
    const char* Name;
    TColumnType Type;
    TColumnUse Use;
    QVariant (*Write)(const Record& record);
    void (*Read)(Record& record, const QVariant& value);
};

template <typename Record>
using TColumnTable = std::vector<TColumn<Record>>;

namespace ColumnDetail {

template <typename Member>
struct TMemberOf;
template <typename Class, typename Field>
struct TMemberOf<Field Class::*> {
    using Type = Field;
};

template <typename Field>
constexpr TColumnType DefaultType() {
    if constexpr (std::is_same_v<Field, QString>) {
        return TColumnType::Text;
    } else if constexpr (std::is_same_v<Field, int>) {
        return TColumnType::Int;
    } else if constexpr (std::is_same_v<Field, double>) {
        return TColumnType::Float;
    } else if constexpr (std::is_same_v<Field, TMoney>) {
        return TColumnType::Money;
    } else if constexpr (std::is_same_v<Field, QDate>) {
        return TColumnType::Date;
    } else {
        static_assert(std::is_same_v<Field, QDateTime>, "no column type stores this field");
        return TColumnType::DateTime;
    }
}

template <TColumnType Type, typename Field>
QVariant Stored(const Field& field) {
    if constexpr (Type == TColumnType::Ratio) {
        return RoundMoney(field);
    } else if constexpr (Type == TColumnType::Money) {
        return field.ToDouble();
    } else if constexpr (Type == TColumnType::Date) {
        return DateToSQL(field);
    } else if constexpr (Type == TColumnType::DateTime) {
        return DateTimeToSQL(field);
    } else {
        return field;
    }
}

// NULL reads as an empty text, 0 or the "no date" day.
template <TColumnType Type, typename Field>
void Load(Field& field, const QVariant& value) {
    if constexpr (Type == TColumnType::Text) {
        field = value.toString();
    } else if constexpr (Type == TColumnType::Int) {
        field = value.toInt();
    } else if constexpr (Type == TColumnType::Float || Type == TColumnType::Ratio) {
        field = value.toDouble();
    } else if constexpr (Type == TColumnType::Money) {
        field = TMoney::FromDouble(value.toDouble());
    } else if constexpr (Type == TColumnType::Date) {
        field = SQLToDate(value.toString());
    } else {
        field = SQLToDateTime(value.toString());
    }
}

template <typename Record>
QStringList CollectNames(bool writtenOnly) {
    QStringList names;
    for (const TColumn<Record>& column : Record::ColumnTable()) {
        if (!writtenOnly || IsWritten(column.Use)) {
            names << QString::fromLatin1(column.Name);
        }
    }
    return names;
}

}  // namespace ColumnDetail

// Builds the entries of one record's table; the stored type follows from the field's type
// unless given (a double kept as a ratio).
template <typename Record>
struct TColumnsOf {
    template <auto Member, TColumnType Type = ColumnDetail::DefaultType<
                               typename ColumnDetail::TMemberOf<decltype(Member)>::Type>()>
    static TColumn<Record> Field(const char* name, TColumnUse use = TColumnUse::Written) {
        return {name, Type, use,
                [](const Record& record) { return ColumnDetail::Stored<Type>(record.*Member); },
                [](Record& record, const QVariant& value) {
                    ColumnDetail::Load<Type>(record.*Member, value);
                }};
    }

    // A field written otherwise than its type says; it is read as its type.
    template <auto Member, TColumnType Type = ColumnDetail::DefaultType<
                               typename ColumnDetail::TMemberOf<decltype(Member)>::Type>()>
    static TColumn<Record> Field(const char* name, QVariant (*write)(const Record&)) {
        TColumn<Record> column = Field<Member, Type>(name);
        column.Write = write;
        return column;
    }
};

// Where each of the named columns sits in one result, resolved once so that a long result is
// not searched by name for every field of every row.
class TColumnPositions {
public:
    TColumnPositions(const QSqlRecord& columns, const QStringList& names);

    // The i-th named column of row (a query on a row, or a record); a missing column reads as
    // NULL.
    template <typename Row>
    QVariant Value(const Row& row, int i) const {
        const int position = i >= 0 && i < static_cast<int>(m_positions.size())
                                 ? m_positions[static_cast<std::size_t>(i)]
                                 : -1;
        return position < 0 ? QVariant() : row.value(position);
    }

private:
    std::vector<int> m_positions;
};

// The named columns of the current row of a query, or of one record.
class TRowReader {
public:
    TRowReader(const QSqlRecord& columns, const QStringList& names) : m_positions(columns, names) {}

    void SetRow(const QSqlQuery& query);
    void SetRow(const QSqlRecord& record);

    QVariant Value(int i) const;

private:
    TColumnPositions m_positions;
    const QSqlQuery* m_query = nullptr;
    const QSqlRecord* m_record = nullptr;
};

// The positions of a record's columns in one result.
template <typename Record>
class TRecordPositions : public TColumnPositions {
public:
    explicit TRecordPositions(const QSqlRecord& columns)
        : TColumnPositions(columns, Record::Columns()) {}
};

// Sets every field of the table from valueAt(i), the value of the i-th of Columns().
template <typename Record, typename ValueAt>
void ReadColumns(Record& record, const ValueAt& valueAt) {
    const TColumnTable<Record>& table = Record::ColumnTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i].Read(record, valueAt(static_cast<int>(i)));
    }
}

// The values of the written columns, in their order, as a save binds them.
template <typename Record>
QVariantList WrittenValues(const Record& record) {
    const TColumnTable<Record>& table = Record::ColumnTable();
    QVariantList values;
    values.reserve(static_cast<qsizetype>(table.size()));
    for (const TColumn<Record>& column : table) {
        if (IsWritten(column.Use)) {
            values.append(column.Write(record));
        }
    }
    return values;
}

// Gives a record, from its column table (defined beside the record), the lists of its columns,
// the values a save binds and the readers of a result row by position and by name.
#define COLUMN_RECORD(Record)                                                       \
    static const TColumnTable<Record>& ColumnTable();                               \
    /* Every column, in the order of the table: what Read reads. */                 \
    static const QStringList& Columns() {                                           \
        static const QStringList names = ColumnDetail::CollectNames<Record>(false); \
        return names;                                                               \
    }                                                                               \
    /* The columns a save writes into a new row, in the order of Values(). */       \
    static const QStringList& WrittenColumns() {                                    \
        static const QStringList names = ColumnDetail::CollectNames<Record>(true);  \
        return names;                                                               \
    }                                                                               \
    QVariantList Values() const {                                                   \
        return WrittenValues(*this);                                                \
    }                                                                               \
    /* The current row of a reader built for Columns(). */                          \
    void Read(const TRowReader& row) {                                              \
        ReadColumns(*this, [&row](int i) { return row.Value(i); });                 \
    }                                                                               \
    void LoadFromRow(const QSqlRecord& row) {                                       \
        const QStringList& names = Columns();                                       \
        ReadColumns(*this, [&](int i) { return row.value(names[i]); });             \
    }
