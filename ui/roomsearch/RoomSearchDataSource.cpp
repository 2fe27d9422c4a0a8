/*
 * Serves the room search list to a table view as a read-only grid: column 0 names each room, and
 * columns 1 to Days show one night each from the period start on. Rows are read straight from the
 * list, and the list's listeners turn each membership change into a full model reset; once the
 * list is gone the grid has no rows. Day cells give the guest and status as text, plus extra roles
 * (reservation ID, bar colour, bar text and how many neighbouring nights share the stay).
 * TRoomSearchBarDelegate reads those roles to draw each stay as one rounded bar with the guest's
 * name running along it.
 */
#include "roomsearch/RoomSearchDataSource.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QTableView>

#include "common/CaptionText.h"
#include "common/DialogBase.h"
#include "reservations/Reservation.h"
#include "settings/SettingsStore.h"

namespace {

// Sunday comes first so that dayOfWeek() % 7 (7 for Sunday, giving 0) picks the right entry; each
// key is both the caption lookup key and its fallback text.
const std::array<const char*, 7> WeekdayKeys = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

// Today starts at the system date until SetToday replaces it.
TRoomSearchDataSource::TRoomSearchDataSource(const TSettingsStore& settings, TRoomSearchList& list,
                                             QObject* parent)
    : QAbstractTableModel(parent),
      m_list(&list),
      m_today(QDate::currentDate()),
      m_settings(settings) {
    // Until LoadCaptions runs, the weekday names are the raw keys.
    for (std::size_t i = 0; i < WeekdayKeys.size(); ++i) {
        m_weekdays[i] = QString::fromLatin1(WeekdayKeys[i]);
    }
    // Both listeners ignore the change kind and index, so any membership change resets the whole
    // model and the view reads rows, columns and headers again.
    m_list->SetListeners([this](TListChange, int) { beginResetModel(); },
                         [this](TListChange, int) { endResetModel(); });
    // The pointer is cleared inside a reset, so from then on rowCount and Row see no rows and
    // never reach the destroyed list.
    m_list->SetGoneListener([this] {
        beginResetModel();
        m_list = nullptr;
        endResetModel();
    });
}

// Detaches only while the list still exists; if it is gone, the gone listener has already cleared
// the pointer.
TRoomSearchDataSource::~TRoomSearchDataSource() {
    if (m_list) {
        m_list->SetListeners({}, {});
        m_list->SetGoneListener({});
    }
}

// A reset is needed because the column count changes. For example, 1 to 7 March gives daysTo 6, so
// 7 day columns plus the room column; a to before from, or any invalid date, gives 0 days and only
// the room column.
void TRoomSearchDataSource::SetPeriod(const QDate& from, const QDate& to) {
    beginResetModel();
    m_from = from;
    m_days =
        from.isValid() && to.isValid() && to >= from ? static_cast<int>(from.daysTo(to) + 1) : 0;
    endResetModel();
}

// Column 1 is the period's first night; column 0 and columns past Days give an invalid date.
QDate TRoomSearchDataSource::Night(int column) const {
    return column >= 1 && column <= m_days ? m_from.addDays(column - 1) : QDate();
}

// The inverse of Night: with the period starting 1 March, 3 March lies 2 days on and maps to
// column 3. Dates before the start, or Days or more days on, give -1.
int TRoomSearchDataSource::ColumnOf(const QDate& night) const {
    if (m_days == 0 || !night.isValid()) {
        return -1;
    }
    const qint64 day = m_from.daysTo(night);
    return day >= 0 && day < m_days ? static_cast<int>(day) + 1 : -1;
}

// Form captions fall back to their English text. The header signal covers the room column and
// every day column (0 to m_days); among the cells, only the room column is announced as changed,
// so that its housekeeping words are read again.
void TRoomSearchDataSource::LoadCaptions(const QObject* form) {
    m_roomCaption = FormCaption(form, QStringLiteral("colRoom"), QStringLiteral("Room/Bed"));
    m_clean = FormCaption(form, QStringLiteral("Clean"), QStringLiteral("Clean"));
    m_dirty = FormCaption(form, QStringLiteral("Dirty"), QStringLiteral("Dirty"));
    m_tipStay = FormCaption(form, QStringLiteral("TipStay"), QStringLiteral("Stay: %s"));
    m_tipStatus = FormCaption(form, QStringLiteral("TipStatus"), QStringLiteral("Status: %s"));
    m_tipBalance = FormCaption(form, QStringLiteral("TipBalance"), QStringLiteral("Balance: %s"));
    for (std::size_t i = 0; i < WeekdayKeys.size(); ++i) {
        const QString key = QString::fromLatin1(WeekdayKeys[i]);
        // Weekdays come from the shared "Common" captions, with the key itself as the fallback.
        m_weekdays[i] = CaptionText(QStringLiteral("Common"), key, key);
    }
    emit headerDataChanged(Qt::Horizontal, 0, m_days);
    if (rowCount() > 0) {
        emit dataChanged(index(0, Room), index(rowCount() - 1, Room));
    }
}

void TRoomSearchDataSource::SetShowRoomStatus(bool show) {
    // An unchanged setting announces nothing, which spares a repaint of the room column.
    if (show == m_showRoomStatus) {
        return;
    }
    m_showRoomStatus = show;
    if (rowCount() > 0) {
        emit dataChanged(index(0, Room), index(rowCount() - 1, Room));
    }
}

// Only the headers are announced, since only the header font depends on today.
void TRoomSearchDataSource::SetToday(const QDate& today) {
    m_today = today;
    emit headerDataChanged(Qt::Horizontal, 0, m_days);
}

// Gives null for rows out of range and after the list is gone; the other lookups rely on this
// check.
TRoomSearch* TRoomSearchDataSource::Row(int row) const {
    return m_list && row >= 0 && row < m_list->Count() ? &m_list->Items(row) : nullptr;
}

// Day column c reads the room's cell c-1. A room holding fewer cells than the period has nights
// gives null for the rest, and those cells show empty.
const TSearchCell* TRoomSearchDataSource::Cell(int row, int column) const {
    const TRoomSearch* room = Row(row);
    if (!room || column < 1 || column > m_days) {
        return nullptr;
    }
    const auto at = static_cast<std::size_t>(column - 1);
    return at < room->Cells.size() ? &room->Cells[at] : nullptr;
}

// The range covers the room column and every day column of the row.
void TRoomSearchDataSource::RefreshRow(int row) {
    if (Row(row)) {
        emit dataChanged(index(row, 0), index(row, m_days));
    }
}

// The same colour serves as the text colour and as the bar fill; any status not listed takes the
// last colour.
QColor TRoomSearchDataSource::StatusColor(int status) {
    switch (status) {
        case ReservationStatus::Confirmed:
            return {128, 0, 64};
        case ReservationStatus::CheckIn:
            return {0, 128, 0};
        case ReservationStatus::CheckOut:
            return {0, 128, 128};
        case ReservationStatus::Modify:
            return {255, 128, 0};
        default:
            return {0, 0, 255};
    }
}

int TRoomSearchDataSource::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no rows; with the list gone there are none either.
    return parent.isValid() || !m_list ? 0 : m_list->Count();
}

int TRoomSearchDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_days + 1;
}

QString TRoomSearchDataSource::RoomText(const TRoomSearch& room) const {
    if (!m_showRoomStatus) {
        return room.Name;
    }
    // The housekeeping word goes on a second line: status 1 reads as dirty, every other value as
    // clean.
    return room.Name + u'\n' + (room.Status == 1 ? m_dirty : m_clean);
}

// The tooltip lines are: guest, stay dates (check-out added after an en dash only when it is
// valid), status, and balance in the settings' currency symbol. An empty status name falls back to
// the New status's name, as the cell text does.
QString TRoomSearchDataSource::StayTip(const TSearchCell& cell) const {
    const QLocale locale;
    QString stay = locale.toString(cell.CheckInDate, QLocale::ShortFormat);
    if (cell.CheckOutDate.isValid()) {
        stay +=
            QStringLiteral(" \u2013 ") + locale.toString(cell.CheckOutDate, QLocale::ShortFormat);
    }
    const QString status = StatusName(cell.ReservationStatus);
    const QString& symbol = m_settings.CurrencySymbol();
    return cell.GuestName + u'\n' + FillPlaceholder(m_tipStay, stay) + u'\n' +
           FillPlaceholder(m_tipStatus,
                           status.isEmpty() ? StatusName(ReservationStatus::New) : status) +
           u'\n' + FillPlaceholder(m_tipBalance, FormatMoney(cell.Balance, symbol));
}

// False for a column outside the period or the row's cells, so the scans in BarPlace stop at the
// edges.
bool TRoomSearchDataSource::SameStay(int row, int column, const TSearchCell& cell) const {
    const TSearchCell* other = Cell(row, column);
    return other && other->ReservationID == cell.ReservationID;
}

// Walks outward while neighbours hold the same reservation ID. For example, a stay filling columns
// 3 to 6 gives (2, 1) at column 5 and (0, 3) at column 3.
QPoint TRoomSearchDataSource::BarPlace(int row, int column, const TSearchCell& cell) const {
    int before = 0;
    while (SameStay(row, column - before - 1, cell)) {
        ++before;
    }
    int after = 0;
    while (SameStay(row, column + after + 1, cell)) {
        ++after;
    }
    return {before, after};
}

QVariant TRoomSearchDataSource::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const TRoomSearch* room = Row(index.row());
    if (!room) {
        return {};
    }
    // Alignment is answered before the free-night check, so every cell of a valid row is centred,
    // free nights included.
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    if (index.column() == Room) {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return RoomText(*room);
            case Qt::ForegroundRole:
                // Red only while the housekeeping state is shown and the room is dirty.
                return m_showRoomStatus && room->Status == 1 ? QColor(255, 0, 0) : QColor(0, 0, 0);
            case Qt::FontRole: {
                QFont font = StandardFont();
                font.setBold(true);
                return font;
            }
            default:
                return {};
        }
    }
    const TSearchCell* cell = Cell(index.row(), index.column());
    // A stay whose guest has no name still shows that the night is taken.
    if (!cell || cell->IsFree()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const QString status = StatusName(cell->ReservationStatus);
            return cell->GuestName + u'\n' +
                   (status.isEmpty() ? StatusName(ReservationStatus::New) : status);
        }
        case Qt::ForegroundRole:
        case BarColorRole:
            return StatusColor(cell->ReservationStatus);
        case Qt::ToolTipRole:
            return StayTip(*cell);
        case StayRole:
            return cell->ReservationID;
        case BarTextRole:
            // Only the first shown night of a run carries the name. A stay that began before the
            // period has its name on column 1, because Cell gives null for column 0.
            return SameStay(index.row(), index.column() - 1, *cell) ? QString() : cell->GuestName;
        case BarPlaceRole:
            return BarPlace(index.row(), index.column(), *cell);
        default:
            return {};
    }
}

QVariant TRoomSearchDataSource::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    // Vertical headers and sections outside the period fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section > m_days) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    if (section == Room) {
        return role == Qt::DisplayRole ? QVariant(m_roomCaption) : QVariant();
    }
    const QDate night = Night(section);
    if (role == Qt::DisplayRole) {
        // The short date, then the weekday on a second line; dayOfWeek() runs from 1 for Monday to
        // 7 for Sunday, so % 7 maps Sunday to index 0.
        return QLocale().toString(night, QLocale::ShortFormat) + u'\n' +
               m_weekdays[static_cast<std::size_t>(night.dayOfWeek() % 7)];
    }
    // Only today's column is bold; when today lies outside the period, no header is bold.
    if (role == Qt::FontRole && night == m_today) {
        QFont font = StandardFont();
        font.setBold(true);
        return font;
    }
    return {};
}

namespace {

// The grid line on the right and bottom edge of a cell, under whatever the cell draws next.
void DrawGridLines(QPainter* painter, const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    // The grid colour comes from the view's style, so the lines match what the view would draw.
    QStyle* style = widget ? widget->style() : QApplication::style();
    const auto rgb =
        static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget));
    painter->save();
    painter->setPen(QColor::fromRgba(rgb));
    // Only the right and bottom edges are drawn: the left and top edges are the neighbours' right
    // and bottom edges.
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

// The left edge of a column and the right edge of another, as the view lays them out; evenly
// wide columns where no table view is at hand.
std::pair<int, int> Span(const QStyleOptionViewItem& option, int first, int column, int last) {
    // In the fallback, with cells 50 pixels wide, column 5, first 3 and last 6, the span runs from
    // rect.left - 100 to rect.right + 1 + 50.
    if (const auto* view = qobject_cast<const QTableView*>(option.widget)) {
        return {view->columnViewportPosition(first),
                view->columnViewportPosition(last) + view->columnWidth(last)};
    }
    const int width = option.rect.width();
    return {option.rect.left() - (column - first) * width,
            option.rect.right() + 1 + (last - column) * width};
}

}  // namespace

void TRoomSearchBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QVariant fill = index.data(TRoomSearchDataSource::BarColorRole);
    // The room column and free nights give no bar colour; they paint as ordinary cells and then
    // get their lines.
    if (!fill.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        DrawGridLines(painter, option);
        return;
    }
    // The cell's background and selection as usual, without its text: the bar carries that.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    DrawGridLines(painter, option);

    const QPoint place = index.data(TRoomSearchDataSource::BarPlaceRole).toPoint();
    constexpr int Radius = 6;
    constexpr int Inset = 4;
    // The bar stands off the top and bottom by a sixth of the cell height, and by at least 4
    // pixels.
    const int vertical = std::max(Inset, option.rect.height() / 6);
    // A side that goes on into the next night runs past the cell (its rounding clipped away), so
    // the nights of one stay read as one bar.
    const QRect bar = option.rect.adjusted(place.x() > 0 ? -2 * Radius : Inset, vertical,
                                           place.y() > 0 ? 2 * Radius : -Inset, -vertical);
    painter->save();
    // Clipping to the cell cuts off the 2 * Radius overhang, so the rounded corners on the joined
    // sides never show.
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill.value<QColor>());
    // The half-pixel inset keeps the antialiased edge inside the bar rectangle.
    painter->drawRoundedRect(QRectF(bar).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    if (option.state & QStyle::State_Selected) {
        // A selected night keeps its stay's colour, ringed in the selection colour.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    }
    // The name, held by the stay's first night shown, runs along the whole bar; each night draws
    // the part of it that falls in its cell.
    const int first = index.column() - place.x();
    const QString text =
        index.siblingAtColumn(first).data(TRoomSearchDataSource::BarTextRole).toString();
    if (!text.isEmpty()) {
        QFont font = option.font;
        font.setBold(true);
        const QFontMetrics metrics(font);
        // The span runs from the first shown night to the last, so the text is laid out once
        // across the whole bar.
        const auto [left, right] = Span(option, first, index.column(), index.column() + place.y());
        // For example, with left 100 and right 300, the text area starts at 112 and is 180 wide
        // (12 pixels in from the left, 8 from the right).
        const QRect area(left + 3 * Inset, bar.top(), right - left - 5 * Inset, bar.height());
        // Nights beyond the name's reach draw nothing of it (laying text out is the dear part).
        if (option.rect.left() < area.left() + metrics.maxWidth() * text.size()) {
            painter->setFont(font);
            painter->setPen(Qt::white);
            // Each cell lays out the same elided text at the same place; its clip shows only its
            // own share.
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                              metrics.elidedText(text, Qt::ElideRight, area.width()));
        }
    }
    // Restores the pen, brush, font and clip for the next cell.
    painter->restore();
}
