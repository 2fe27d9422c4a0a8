/*
 * Shows tree nodes in two styles, and draws an item's count in another colour without changing the
 * item's text. SetHeadingText and SetItemText write the plain display text and store in
 * CountStartRole the index where the count begins, or clear that role. The delegate installed by
 * UseNodeTextDelegate reads that index at paint time and splits the text there. Nodes with an
 * empty role are drawn by the stock delegate.
 */
#include "common/TreeNodeText.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

// Where the count starts in the display text; absent for headings and items without a count.
constexpr int CountStartRole = Qt::UserRole + 200;

// Built once on first use and then shared by reference.
const QColor& HeadingColor() {
    static const QColor navy(0, 0, 128);
    return navy;
}

const QColor& CountColor() {
    static const QColor blue(0, 0, 255);
    return blue;
}

void SetBold(QTreeWidgetItem* item, int column, bool bold) {
    QFont font = item->font(column);
    font.setBold(bold);
    item->setFont(column, font);
}

class TNodeTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // An empty role marks a heading or an item without a count, so the stock painting is
        // enough.
        const QVariant countStart = index.data(CountStartRole);
        if (!countStart.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // Clamped to the text, so a display text changed without resetting the role still splits
        // inside it.
        const int split = qBound(0, countStart.toInt(), int(text.size()));
        // With the text cleared, the style draws the background, selection, icon and focus but no
        // text; the text is drawn below in two parts.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorRole role = selected ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setFont(opt.font);
        // For "Front Office" with count 3 the role holds 13, so head is "Front Office " and count
        // is "(3)".
        const QString head = text.left(split);
        const QString count = text.mid(split);
        const QFontMetrics metrics(opt.font);
        const int headWidth = metrics.horizontalAdvance(head);
        painter->setPen(opt.palette.color(QPalette::Normal, role));
        const QRect headRect = textRect.adjusted(2, 0, 0, 0);
        painter->drawText(headRect, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(head, Qt::ElideRight, headRect.width()));
        // On a selected row the count takes the highlighted text colour, so it stays readable on
        // the highlight.
        painter->setPen(selected ? opt.palette.color(QPalette::Normal, role) : CountColor());
        // Starts where the unelided head ends. When the head fills the cell, the width is zero or
        // less and the count is not drawn.
        const QRect countRect = headRect.adjusted(headWidth, 0, 0, 0);
        if (countRect.width() > 0) {
            painter->drawText(countRect, Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(count, Qt::ElideRight, countRect.width()));
        }
        painter->restore();
    }
};

}  // namespace

void SetHeadingText(QTreeWidgetItem* item, int column, const QString& text) {
    item->setText(column, text);
    // Cleared so that a node turned from an item into a heading loses its count painting.
    item->setData(column, CountStartRole, QVariant());
    item->setForeground(column, HeadingColor());
    SetBold(item, column, true);
}

void SetItemText(QTreeWidgetItem* item, int column, const QString& text, int count, bool bold) {
    if (count >= 0) {
        item->setText(column, text + QStringLiteral(" (%1)").arg(count));
        item->setData(column, CountStartRole, int(text.size()) + 1);
    } else {
        item->setText(column, text);
        item->setData(column, CountStartRole, QVariant());
    }
    // Clears a heading's navy, so an item shows the default colour.
    item->setData(column, Qt::ForegroundRole, QVariant());
    SetBold(item, column, bold);
}

void UseNodeTextDelegate(QTreeWidget* tree) {
    // The tree becomes the delegate's parent and deletes it along with itself.
    tree->setItemDelegate(new TNodeTextDelegate(tree));
}
