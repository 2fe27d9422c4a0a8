/*
 * Implements the half of a grid model that does not depend on the record type: column positions,
 * captions, and the mapping from the record list's change notifications to the model's insert,
 * remove and reset calls. Positions come from the TDataColumn list and need not be contiguous.
 * Lookups go through Known, so gaps yield empty data and headers. Cell values come from the
 * derived class's CellValue, and data replaces the stored no-date value with nothing. Loading
 * captions replaces the English defaults, then signals header and cell changes so views redraw.
 */
#include "common/ListDataSource.h"

#include <algorithm>

#include "common/DialogBase.h"
#include "common/Values.h"

// The column count is one past the highest position. Columns 0, 2 and 5 give six columns, with 1,
// 3 and 4 empty. The captions vector is sized to match, so a position indexes it directly.
TListDataSourceBase::TListDataSourceBase(std::vector<TDataColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {
    for (const TDataColumn& column : m_columns) {
        m_columnCount = std::max(m_columnCount, column.Column + 1);
    }
    m_captions.resize(static_cast<std::size_t>(m_columnCount));
    for (const TDataColumn& column : m_columns) {
        m_captions[static_cast<std::size_t>(column.Column)] = column.Caption;
    }
}

int TListDataSourceBase::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columnCount;
}

namespace {

bool IsNoDate(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDate:
            return value.toDate() == NoDate();
        case QMetaType::QDateTime:
            return value.toDateTime().date() == NoDate();
        default:
            return false;
    }
}

}  // namespace

QVariant TListDataSourceBase::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        !Known(index.column())) {
        return {};
    }
    QVariant value = CellValue(index.row(), index.column(), role);
    // The stored "no date" day (a time never set, in rows of old files) is shown and exported as
    // nothing rather than as a day in 1899.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && IsNoDate(value)) {
        return {};
    }
    return value;
}

QVariant TListDataSourceBase::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    // Gaps between known positions have no header.
    const TDataColumn* column = Known(section);
    if (!column) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_captions[static_cast<std::size_t>(section)];
    }
    // ColumnNameRole hands out the component name, so a caller can tie a section back to the key
    // its caption is stored under.
    if (role == ColumnNameRole) {
        return column->Name;
    }
    return {};
}

void TListDataSourceBase::LoadCaptions(const QObject* form) {
    for (const TDataColumn& column : m_columns) {
        m_captions[static_cast<std::size_t>(column.Column)] =
            FormCaption(form, column.Name, column.Caption);
    }
    LoadCellCaptions(form);
    if (m_columnCount > 0) {
        // All headers are redrawn with one signal, then every cell, because LoadCellCaptions may
        // have changed words the cells show.
        emit headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
    }
    RefreshRows();
}

void TListDataSourceBase::SetColumnCaption(int column, const QString& caption) {
    if (!Known(column)) {
        return;
    }
    m_captions[static_cast<std::size_t>(column)] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int TListDataSourceBase::ColumnOf(const QString& name) const {
    for (const TDataColumn& column : m_columns) {
        if (column.Name == name) {
            return column.Column;
        }
    }
    return -1;
}

void TListDataSourceBase::RefreshRows() {
    // An empty model has no index to signal, and index(-1, …) would be invalid.
    if (rowCount() > 0 && m_columnCount > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_columnCount - 1));
    }
}

void TListDataSourceBase::RefreshRow(int row) {
    if (row >= 0 && row < rowCount() && m_columnCount > 0) {
        emit dataChanged(index(row, 0), index(row, m_columnCount - 1));
    }
}

// Add and Delete cover the single row at index, while Clear and Reset both reset the whole model.
// Each call must be followed by AfterListChange with the same change to close the matching begin
// call. The end calls need no index.
void TListDataSourceBase::BeforeListChange(TListChange change, int index) {
    switch (change) {
        case TListChange::Add:
            beginInsertRows(QModelIndex(), index, index);
            break;
        case TListChange::Delete:
            beginRemoveRows(QModelIndex(), index, index);
            break;
        case TListChange::Clear:
        case TListChange::Reset:
            beginResetModel();
            break;
    }
}

void TListDataSourceBase::AfterListChange(TListChange change, int) {
    switch (change) {
        case TListChange::Add:
            endInsertRows();
            break;
        case TListChange::Delete:
            endRemoveRows();
            break;
        case TListChange::Clear:
        case TListChange::Reset:
            endResetModel();
            break;
    }
}

// Searches by column position rather than by vector index, and returns null for gaps.
const TDataColumn* TListDataSourceBase::Known(int column) const {
    for (const TDataColumn& known : m_columns) {
        if (known.Column == column) {
            return &known;
        }
    }
    return nullptr;
}
