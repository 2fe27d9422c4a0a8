#pragma once

#include <QString>

#include "common/DialogBase.h"
#include "documents/GridExport.h"

class QRadioButton;
class QTableView;

// Asks for the file to write: the chosen name always gets the format's extension, and an
// existing file is overwritten only after a confirmation. Empty when the user gave up.
QString AskExportFileName(QWidget* parent, GridExport::TFormat format,
                          const QString& defaultFileName);

// Writes the grid's visible columns, in the order shown, all its rows and its footer totals;
// offers to open the file. False when nothing was written (cancelled, refused or failed, the
// failure being shown).
bool ExportGrid(QTableView* grid, GridExport::TFormat format, const QString& defaultFileName);
bool ExportToExcel(QTableView* grid, const QString& defaultFileName);
bool ExportToHTML(QTableView* grid, const QString& defaultFileName);
bool ExportToText(QTableView* grid, const QString& defaultFileName);

// Lets the user pick the file format of a grid export; stays open until a file was written or
// the user cancels.
class TExportForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TExportForm(QWidget* parent = nullptr);

    void Setup(QTableView* grid, const QString& defaultFileName);

private:
    void btnExportClick();

    QTableView* m_grid = nullptr;
    QString m_defaultFileName;
    QRadioButton* m_excel;
    QRadioButton* m_html;
    QRadioButton* m_text;
};
