#pragma once

#include <functional>

class QObject;
class QTableView;

// The focused row of a record grid, -1 when there is none.
int FocusedGridRow(const QTableView* grid);
// Focuses row (clamped to the grid's rows), selects it whole and scrolls to it; nothing on an
// empty grid.
void FocusGridRow(QTableView* grid, int row);
// A double-click on a row focuses it and runs open (the form's edit or choose action), while
// context lives.
void OpenOnDoubleClick(QTableView* grid, const QObject* context, std::function<void()> open);
