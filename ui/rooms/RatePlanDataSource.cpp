/*
 * Presents a rate plan's weekly records as a seven-column grid model: each row is one
 * TRatePlanRecord and each column one of its Cells, Sunday first. Value answers text, centred
 * alignment, colour and font by role. Cell and IsPriced let other code read the same day and
 * decide the same priced look as the grid.
 */
#include "rooms/RatePlanDataSource.h"

#include <QColor>
#include <QFont>

TRatePlanRecordDataSource::TRatePlanRecordDataSource(TRatePlanRecordList& list, QObject* parent)
    : TListDataSource<TRatePlanRecord>(
          list,
          {{colSun, QStringLiteral("colSun"), QStringLiteral("Sunday")},
           {colMon, QStringLiteral("colMon"), QStringLiteral("Monday")},
           {colTue, QStringLiteral("colTue"), QStringLiteral("Tuesday")},
           {colWed, QStringLiteral("colWed"), QStringLiteral("Wednesday")},
           {colThu, QStringLiteral("colThu"), QStringLiteral("Thursday")},
           {colFri, QStringLiteral("colFri"), QStringLiteral("Friday")},
           {colSat, QStringLiteral("colSat"), QStringLiteral("Saturday")}},
          parent) {}

const TRatePlanCell* TRatePlanRecordDataSource::Cell(int row, int column) const {
    const TRatePlanRecord* record = Record(row);
    // Returns null for a row Record does not find or a column outside 0 to DaysPerWeek-1, so
    // callers can pass any index.
    if (!record || column < 0 || column >= DaysPerWeek) {
        return nullptr;
    }
    return &record->Cells[static_cast<std::size_t>(column)];
}

bool TRatePlanRecordDataSource::IsPriced(const TRatePlanCell& cell) {
    // Priced only when HasDay holds and IsZero does not; a day with a zero price draws grey like
    // one with no day.
    return cell.HasDay() && !cell.IsZero();
}

QVariant TRatePlanRecordDataSource::Value(const TRatePlanRecord& record, int column,
                                          int role) const {
    if (column < 0 || column >= DaysPerWeek) {
        return {};
    }
    const TRatePlanCell& cell = record.Cells[static_cast<std::size_t>(column)];
    switch (role) {
        case Qt::DisplayRole:
            // The views break lines at line feeds only.
            return cell.CellText().replace(u'\r', u'\n');
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::ForegroundRole:
            // Unpriced days draw in mid grey.
            return IsPriced(cell) ? QColor(Qt::black) : QColor(128, 128, 128);
        case Qt::FontRole:
            // Priced days get a bold default font; for the rest an empty value leaves the view's
            // own font.
            if (IsPriced(cell)) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
    }
}
