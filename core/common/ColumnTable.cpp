/*
 * Resolves named columns to positions once, then reads the i-th value from whichever row was last
 * given to SetRow, either a query's current row or a record; each SetRow clears the other source.
 */
#include "common/ColumnTable.h"

#include <QSqlQuery>

TColumnPositions::TColumnPositions(const QSqlRecord& columns, const QStringList& names) {
    m_positions.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        // A name missing from the result stores -1, which Value later reads as NULL.
        m_positions.push_back(columns.indexOf(name));
    }
}

void TRowReader::SetRow(const QSqlQuery& query) {
    m_query = &query;
    m_record = nullptr;
}

void TRowReader::SetRow(const QSqlRecord& record) {
    m_record = &record;
    m_query = nullptr;
}

QVariant TRowReader::Value(int i) const {
    if (m_query) {
        return m_positions.Value(*m_query, i);
    }
    // Before any SetRow, every value reads as NULL.
    return m_record ? m_positions.Value(*m_record, i) : QVariant();
}
