/*
 * Keeps a table view's current row and its row selection together: reading the focused row,
 * focusing a row by number, and wiring a double-click to focus a row and then open it.
 */
#include "common/RecordGrid.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

int FocusedGridRow(const QTableView* grid) {
    if (!grid->model() || !grid->selectionModel()) {
        return -1;
    }
    const QModelIndex current = grid->selectionModel()->currentIndex();
    // A current index past the model's rows also reads as -1.
    return current.isValid() && current.row() < grid->model()->rowCount() ? current.row() : -1;
}

void FocusGridRow(QTableView* grid, int row) {
    QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() == 0) {
        return;
    }
    // For example, row 7 on a grid of 5 rows becomes row 4.
    row = std::clamp(row, 0, model->rowCount() - 1);
    const QModelIndex index = model->index(row, 0);
    // ClearAndSelect with Rows replaces any earlier selection with the whole row.
    grid->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(index);
}

void OpenOnDoubleClick(QTableView* grid, const QObject* context, std::function<void()> open) {
    QObject::connect(grid, &QTableView::doubleClicked, context,
                     [grid, open = std::move(open)](const QModelIndex& index) {
                         if (index.isValid()) {
                             // Focusing comes first, so open, which reads the focused row, acts on
                             // the row that was clicked.
                             FocusGridRow(grid, index.row());
                             open();
                         }
                     });
}
