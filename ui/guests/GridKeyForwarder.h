#pragma once

#include <QObject>

#include <initializer_list>

class QAbstractButton;
class QTableView;
class QWidget;

// Lets a picker's search fields steer its grid while the user types: Up and Down move the
// grid's focused row, and Enter (when an accept button is given) presses that button.
class TGridKeyForwarder : public QObject {
    Q_OBJECT
public:
    TGridKeyForwarder(QTableView* grid, QAbstractButton* enterButton, QObject* parent);

    void Watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_grid;
    QAbstractButton* m_enterButton;
};

// Widths for the columns that have none stored yet (a first start), by column position; the
// stored widths are restored by LoadColumnWidths.
void DefaultColumnWidths(const QString& section, QTableView* grid,
                         std::initializer_list<int> widths);
