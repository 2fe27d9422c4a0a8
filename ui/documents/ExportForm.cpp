/*
 * Exports a table view's visible data to a file in Excel, HTML or plain-text format.
 * AskExportFileName settles the target file. ExportGrid collects the visible columns, hands the
 * model to GridExport::Write, and then offers to open the result through the UI hooks. The three
 * ExportTo functions each fix one format. TExportForm only chooses the format and runs ExportGrid,
 * closing once that returns true.
 */
#include "documents/ExportForm.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "common/GridFooter.h"
#include "common/MessageDialogs.h"
#include "common/UiSeams.h"

QString AskExportFileName(QWidget* parent, GridExport::TFormat format,
                          const QString& defaultFileName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString extension = GridExport::Extension(format);
    // The proposal sits in the user's documents folder and already carries the format's extension.
    const QString chosen =
        GetSaveFileName(parent, QString(), QDir(folder).filePath(defaultFileName + extension),
                        GridExport::Filter(format));
    if (chosen.isEmpty()) {
        return {};
    }
    const QFileInfo info(chosen);
    // Whatever suffix was typed is replaced: "Sales.bak" becomes "Sales" plus the format's
    // extension, in the chosen folder.
    const QString fileName = info.dir().filePath(info.completeBaseName() + extension);
    // The file dialog saw the name as typed, so the rewritten name is checked here for an existing
    // file.
    if (QFileInfo::exists(fileName) &&
        !Confirm(QStringLiteral("File [%1] exists. Overwrite?").arg(QFileInfo(fileName).fileName()),
                 parent)) {
        return {};
    }
    return fileName;
}

bool ExportGrid(QTableView* grid, GridExport::TFormat format, const QString& defaultFileName) {
    QWidget* parent = grid->window();
    const QString fileName = AskExportFileName(parent, format, defaultFileName);
    if (fileName.isEmpty()) {
        return false;
    }
    QList<int> columns;
    const QHeaderView* header = grid->horizontalHeader();
    // Walks the header positions in the order shown; logicalIndex maps each one to its model
    // column. With column 2 moved to the front and column 1 hidden, columns becomes 2, 0.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            columns << logical;
        }
    }
    if (!GridExport::Write(format, *grid->model(), columns, fileName, nullptr,
                           FooterTotals(grid))) {
        ShowInfo(QStringLiteral("Failure exporting to the read-only/opening file"), parent);
        return false;
    }
    // The file is opened only if the user agrees. The result of opening it is not checked, and the
    // export counts as done either way.
    if (ConfirmOpenFile(parent)) {
        OpenUrl(QUrl::fromLocalFile(fileName));
    }
    return true;
}

bool ExportToExcel(QTableView* grid, const QString& defaultFileName) {
    return ExportGrid(grid, GridExport::TFormat::Excel, defaultFileName);
}

bool ExportToHTML(QTableView* grid, const QString& defaultFileName) {
    return ExportGrid(grid, GridExport::TFormat::Html, defaultFileName);
}

bool ExportToText(QTableView* grid, const QString& defaultFileName) {
    return ExportGrid(grid, GridExport::TFormat::Text, defaultFileName);
}

TExportForm::TExportForm(QWidget* parent) : TDialogBaseForm(parent, QStringLiteral("ExportForm")) {
    // Choosing a format and cancelling loses nothing.
    SetConfirmDiscard(false);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("grpExportFormat"));
    m_excel = new QRadioButton(group);
    m_excel->setObjectName(QStringLiteral("edtExcel"));
    m_html = new QRadioButton(group);
    m_html->setObjectName(QStringLiteral("edtHTML"));
    m_text = new QRadioButton(group);
    m_text->setObjectName(QStringLiteral("edtPlainText"));
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(m_excel);
    choices->addWidget(m_html);
    choices->addWidget(m_text);

    // The row's OK button is named btnExport, which Setup finds to set its caption. Its click runs
    // the export instead of closing the dialog.
    const TButtonRow buttons = AddButtonRow(QStringLiteral("btnExport"));
    connect(buttons.OK, &QPushButton::clicked, this, &TExportForm::btnExportClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.Layout);
}

void TExportForm::Setup(QTableView* grid, const QString& defaultFileName) {
    m_grid = grid;
    m_defaultFileName = defaultFileName;
    ApplyStandardFont(this);
    setWindowTitle(
        FormCaption(QStringLiteral("ExportForm"), QStringLiteral("Export File Formats")));
    Caption(findChild<QGroupBox*>(QStringLiteral("grpExportFormat")),
            QStringLiteral("Export File Formats"));
    Caption(m_excel, QStringLiteral("&Excel"));
    Caption(m_html, QStringLiteral("&HTML"));
    Caption(m_text, QStringLiteral("&Plain Text"));
    Caption(findChild<QPushButton*>(QStringLiteral("btnExport")), QStringLiteral("E&xport..."));
    Caption(findChild<QPushButton*>(QStringLiteral("btnCancel")), QStringLiteral("&Cancel"));
    // Excel is preselected each time Setup runs.
    m_excel->setChecked(true);
}

void TExportForm::btnExportClick() {
    if (!m_grid) {
        return;
    }
    // Excel is used when neither of the other two is checked.
    const GridExport::TFormat format = m_html->isChecked()   ? GridExport::TFormat::Html
                                       : m_text->isChecked() ? GridExport::TFormat::Text
                                                             : GridExport::TFormat::Excel;
    // The dialog closes only when a file was written; after a cancel or a failure it stays open
    // for another try.
    if (ExportGrid(m_grid, format, m_defaultFileName)) {
        accept();
    }
}
