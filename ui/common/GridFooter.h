#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "documents/GridExport.h"

class QTableView;

// A cell that holds money answers this role with its TMoney, so a sum of its column is exact.
inline constexpr int MoneyRole = Qt::UserRole + 101;

// A row of totals under a grid that follows its column widths, order and scrolling: counts of
// the rows shown and sums of a column, each in a display format (",0 Record(s)", "$,0.00").
class TGridFooter : public QWidget {
    Q_OBJECT
public:
    enum class TKind { Count, Sum };

    explicit TGridFooter(QTableView* view);

    void AddTotal(TKind kind, const QString& format, int column);
    void Clear();
    // The text shown under the column; empty when it has no total.
    QString Text(int column) const;
    // The totals under the columns shown, with their values, for an export.
    QList<GridExport::TTotal> Totals() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TTotal {
        TKind Kind;
        QString Format;
        int Column;
    };

    double Value(const TTotal& total) const;

    QTableView* m_view;
    QList<TTotal> m_totals;
};

// The footer of a grid, created below it in its layout the first time it is asked for.
TGridFooter* GridFooter(QTableView* view);
void AddFooterCount(QTableView* view, const QString& format, int column);
void AddFooterSum(QTableView* view, const QString& format, int column);
// The footer totals of a grid for an export; none when the grid has no footer.
QList<GridExport::TTotal> FooterTotals(QTableView* view);
