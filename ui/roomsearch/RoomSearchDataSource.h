#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QPoint>
#include <QString>
#include <QStyledItemDelegate>

#include <array>

#include "reservations/RoomSearch.h"

class TSettingsStore;

// The room search grid: the room column, then one column per night of the period built last.
// Read-only; it follows the membership changes of the list it shows without owning it.
class TRoomSearchDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Room };
    // What the bar delegate reads of a day cell; the display text stays the guest and status.
    enum Role {
        // The stay's reservation ID; empty on a free night.
        StayRole = Qt::UserRole + 1,
        // The guest's name on the first night of the stay shown, empty on its other nights.
        BarTextRole,
        // The fill of the stay's bar, by its status.
        BarColorRole,
        // QPoint: the nights of the same stay shown before (x) and after (y) this one.
        BarPlaceRole,
    };

    explicit TRoomSearchDataSource(const TSettingsStore& settings, TRoomSearchList& list,
                                   QObject* parent = nullptr);
    ~TRoomSearchDataSource() override;

    // The nights shown from now on: none when to is before from. The list is rebuilt after.
    void SetPeriod(const QDate& from, const QDate& to);
    const QDate& PeriodStart() const { return m_from; }
    int Days() const { return m_days; }
    // The night of a day column; none for the room column.
    QDate Night(int column) const;
    // The column of a night, -1 outside the period.
    int ColumnOf(const QDate& night) const;

    // Captions of the current language: the room column, the weekdays, the housekeeping words
    // and the stay's tooltip (under the form's name; weekdays under "Common").
    void LoadCaptions(const QObject* form);
    // Whether the room column shows the housekeeping state.
    void SetShowRoomStatus(bool show);
    void SetToday(const QDate& today);

    TRoomSearch* Row(int row) const;
    const TSearchCell* Cell(int row, int column) const;
    // Every cell of the row is read again (its room changed in place).
    void RefreshRow(int row);

    // The colour of a stay's text and bar by its status.
    static QColor StatusColor(int status);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString RoomText(const TRoomSearch& room) const;
    QString StayTip(const TSearchCell& cell) const;
    bool SameStay(int row, int column, const TSearchCell& cell) const;
    QPoint BarPlace(int row, int column, const TSearchCell& cell) const;

    TRoomSearchList* m_list;
    QDate m_from;
    int m_days = 0;
    QDate m_today;
    bool m_showRoomStatus = false;
    QString m_roomCaption = QStringLiteral("Room/Bed");
    QString m_clean = QStringLiteral("Clean");
    QString m_dirty = QStringLiteral("Dirty");
    QString m_tipStay = QStringLiteral("Stay: %s");
    QString m_tipStatus = QStringLiteral("Status: %s");
    QString m_tipBalance = QStringLiteral("Balance: %s");
    // Sunday first, as QDate::dayOfWeek() % 7 counts.
    std::array<QString, 7> m_weekdays;
    const TSettingsStore& m_settings;
};

// Draws each stay of the room search grid as one rounded bar in its status colour across its
// nights, the guest's name written once from its first night on along the bar; free nights and
// the room column draw as any cell. Draws the grid lines too (the view's own would cut the bars),
// so the view shows none of its own.
class TRoomSearchBarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
