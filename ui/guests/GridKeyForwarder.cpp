/*
 * Implements the key filter that lets a picker's search field steer its grid, and the helper that
 * gives grid columns their widths on a first start.
 */
#include "guests/GridKeyForwarder.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

#include "common/Config.h"
#include "common/DialogBase.h"
#include "common/RecordGrid.h"

TGridKeyForwarder::TGridKeyForwarder(QTableView* grid, QAbstractButton* enterButton,
                                     QObject* parent)
    : QObject(parent), m_grid(grid), m_enterButton(enterButton) {}

void TGridKeyForwarder::Watch(QWidget* field) {
    field->installEventFilter(this);
}

bool TGridKeyForwarder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad flag lets the key through, so for example Shift+Up still
    // selects text in the field.
    if (key->modifiers() & ~Qt::KeypadModifier) {
        return QObject::eventFilter(watched, event);
    }
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int current = FocusedGridRow(m_grid);
            const int step = key->key() == Qt::Key_Up ? -1 : 1;
            // With no focused row both keys go to row 0; otherwise one step, so row 3 with Up
            // becomes row 2. The row range is left to FocusGridRow.
            FocusGridRow(m_grid, current < 0 ? 0 : current + step);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_enterButton) {
                if (m_enterButton->isEnabled()) {
                    m_enterButton->click();
                }
                // Enter is swallowed even when the button is disabled, so it cannot reach the
                // field or the dialog's default button.
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void DefaultColumnWidths(const QString& section, QTableView* grid,
                         std::initializer_list<int> widths) {
    // Widths go to columns by position: the first width to column 0, the next to column 1.
    int column = 0;
    for (int width : widths) {
        const QString name =
            grid->model()->headerData(column, Qt::Horizontal, ColumnNameRole).toString();
        // A column without a name has no config key and is skipped; a read of -1, the fallback,
        // means no width was stored, so the default is applied.
        if (!name.isEmpty() && Config::ReadConfigInt(section, name, -1) < 0) {
            grid->horizontalHeader()->resizeSection(column, width);
        }
        ++column;
    }
}
