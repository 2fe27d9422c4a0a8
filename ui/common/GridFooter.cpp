/*
 * Draws a row of totals under a QTableView, lined up with its columns. GridFooter finds a view's
 * footer through a property on the view, or makes one and puts it right after the view in a box
 * layout. Totals are not stored as numbers: each paint and each export reads them again from the
 * model. Header, scroll bar and model signals only ask for a repaint.
 */
#include "common/GridFooter.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

#include "common/Money.h"
#include "common/NumberFormat.h"

namespace {
// The view keeps its footer under this property, so GridFooter and FooterTotals both find the same
// widget.
const char* FooterProperty = "gridFooter";
}

// The footer is a sibling of the view, not a child, so a layout can place it below the view.
TGridFooter::TGridFooter(QTableView* view) : QWidget(view->parentWidget()), m_view(view) {
    setObjectName(view->objectName() + QStringLiteral("Footer"));
    view->setProperty(FooterProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    QHeaderView* header = view->horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    // Only the model the view holds now is connected; without a model, only header and scroll
    // changes repaint.
    if (QAbstractItemModel* model = view->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, repaint);
        connect(model, &QAbstractItemModel::rowsInserted, this, repaint);
        connect(model, &QAbstractItemModel::rowsRemoved, this, repaint);
        connect(model, &QAbstractItemModel::dataChanged, this, repaint);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TGridFooter::AddTotal(TKind kind, const QString& format, int column) {
    m_totals.append({kind, format, column});
    update();
}

void TGridFooter::Clear() {
    m_totals.clear();
    update();
}

// Count is the model's row count. Sum adds up the column: cells that answer MoneyRole with a
// TMoney go into an exact TMoney, and the rest add their EditRole value as a double. Example:
// money cells 0.10 and 0.20 plus a plain 5 give 0.30 + 5 = 5.3.
double TGridFooter::Value(const TTotal& total) const {
    const QAbstractItemModel* model = m_view->model();
    if (!model) {
        return 0;
    }
    if (total.Kind == TKind::Count) {
        return model->rowCount();
    }
    double sum = 0;
    TMoney money;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, total.Column);
        const QVariant amount = cell.data(MoneyRole);
        if (amount.metaType() == QMetaType::fromType<TMoney>()) {
            money += amount.value<TMoney>();
        } else {
            sum += cell.data(Qt::EditRole).toDouble();
        }
    }
    return sum + money.ToDouble();
}

// Several totals on one column are joined by a space, in the order they were added.
QString TGridFooter::Text(int column) const {
    QStringList texts;
    for (const TTotal& total : m_totals) {
        if (total.Column == column && m_view->model()) {
            texts << FormatNumber(total.Format, Value(total));
        }
    }
    return texts.join(u' ');
}

QList<GridExport::TTotal> TGridFooter::Totals() const {
    QList<GridExport::TTotal> totals;
    const QHeaderView* header = m_view->horizontalHeader();
    for (const TTotal& total : m_totals) {
        // Totals under hidden columns are left out of the export.
        if (m_view->model() && !header->isSectionHidden(total.Column)) {
            totals.append({total.Column, Value(total), total.Format});
        }
    }
    return totals;
}

QSize TGridFooter::sizeHint() const {
    // One text line plus 8 pixels of padding; the width is only nominal.
    return {100, fontMetrics().height() + 8};
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::ButtonText));
    const QHeaderView* header = m_view->horizontalHeader();
    // The grid's cells start after its frame and row header.
    const int origin = m_view->mapTo(parentWidget(), m_view->viewport()->pos()).x() - x();
    // Each shown column that has a total is taken once, in the order it was first added.
    QList<int> columns;
    for (const TTotal& total : m_totals) {
        if (!columns.contains(total.Column) && !header->isSectionHidden(total.Column)) {
            columns << total.Column;
        }
    }
    for (const int column : columns) {
        // A total may run on over the columns to its right that have none.
        const int left = header->sectionViewportPosition(column);
        // Example: a column at 0 with width 80, a footer 500 wide and an origin of 20 give max(80,
        // 480) = 480. A total column starting at 300 then cuts this to 300.
        int right = std::max(left + header->sectionSize(column), width() - origin);
        for (const int other : columns) {
            const int otherLeft = header->sectionViewportPosition(other);
            if (otherLeft > left) {
                right = std::min(right, otherLeft);
            }
        }
        const QRect cell(origin + left, 0, right - left, height());
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         Text(column));
    }
}

TGridFooter* GridFooter(QTableView* view) {
    if (auto* footer =
            qobject_cast<TGridFooter*>(view->property(FooterProperty).value<QObject*>())) {
        return footer;
    }
    auto* footer = new TGridFooter(view);
    QWidget* parent = view->parentWidget();
    // When the parent has no box layout, the footer is still made and shown, but nothing positions
    // it.
    if (auto* layout = parent ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr) {
        layout->insertWidget(layout->indexOf(view) + 1, footer);
    }
    footer->show();
    return footer;
}

void AddFooterCount(QTableView* view, const QString& format, int column) {
    GridFooter(view)->AddTotal(TGridFooter::TKind::Count, format, column);
}

void AddFooterSum(QTableView* view, const QString& format, int column) {
    GridFooter(view)->AddTotal(TGridFooter::TKind::Sum, format, column);
}

QList<GridExport::TTotal> FooterTotals(QTableView* view) {
    const auto* footer =
        qobject_cast<TGridFooter*>(view->property(FooterProperty).value<QObject*>());
    return footer ? footer->Totals() : QList<GridExport::TTotal>();
}
