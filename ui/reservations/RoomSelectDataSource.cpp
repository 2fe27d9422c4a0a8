/*
 * Table model for the room offers. The first two columns come from the base list model, and each
 * further column is one night, priced from the offer's Rates. SetNights must be given the stay
 * before any night column exists. It only ever grows the column count, so after a shorter stay the
 * extra columns remain with blank headers and empty cells.
 */
#include "reservations/RoomSelectDataSource.h"

#include "settings/SettingsStore.h"

TRoomSelectDataSource::TRoomSelectDataSource(const TSettingsStore& settings, TRoomSelectList& list,
                                             QObject* parent)
    : TListDataSource(list,
                      {{Room, QStringLiteral("colRoomName"), QStringLiteral("Room")},
                       {RoomRate, QStringLiteral("colRoomRate"), QStringLiteral("Rate")}},
                      parent),
      m_settings(settings) {}

void TRoomSelectDataSource::SetNights(const QDate& checkIn, int nights) {
    m_checkIn = checkIn;
    // A negative night count is treated as none.
    m_nights = std::max(nights, 0);
    if (m_nights > m_nightColumns) {
        // Example: with 3 night columns present, a 5-night stay inserts columns 5 and 6, from
        // FirstNight + 3 to FirstNight + 5 - 1.
        beginInsertColumns(QModelIndex(), FirstNight + m_nightColumns, FirstNight + m_nights - 1);
        m_nightColumns = m_nights;
        endInsertColumns();
    }
    // All headers are refreshed, even when no column is added, because the dates shown under them
    // move with checkIn.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TRoomSelectDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FirstNight + m_nightColumns;
}

QVariant TRoomSelectDataSource::data(const QModelIndex& index, int role) const {
    if (index.column() < FirstNight) {
        return TListDataSource::data(index, role);
    }
    // Night columns are answered here rather than by the base model, after checking that the index
    // belongs to this flat table.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TRoomSelect* offer = Record(index.row());
    return offer ? Value(*offer, index.column(), role) : QVariant();
}

QVariant TRoomSelectDataSource::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || section < FirstNight) {
        return TListDataSource::headerData(section, orientation, role);
    }
    if (section >= columnCount()) {
        return {};
    }
    const int night = section - FirstNight;
    if (role == Qt::DisplayRole) {
        return night < m_nights ? m_checkIn.addDays(night).toString(QStringLiteral("yyyy-MM-dd"))
                                : QString();
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    return {};
}

QVariant TRoomSelectDataSource::Value(const TRoomSelect& record, int column, int role) const {
    if (column < FirstNight) {
        if (role != Qt::DisplayRole && role != Qt::EditRole) {
            return {};
        }
        return column == Room ? record.Room : record.RoomRate;
    }
    const auto night = static_cast<std::size_t>(column - FirstNight);
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    // An offer with fewer rates than the night shown gives an empty cell. EditRole yields the
    // plain number and DisplayRole the money formatted by the settings.
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || night >= record.Rates.size()) {
        return {};
    }
    const TMoney rate = record.Rates[night];
    if (role == Qt::EditRole) {
        return rate.ToDouble();
    }
    return m_settings.FormatMoney(rate.ToDouble());
}
