/*
 * Shows the tax ratios in a two-column grid inside a modal dialog. The Rates store loads the list
 * on construction. Adding and editing go through the tax ratio editor, which saves each record
 * itself, so this dialog only updates its list in memory afterwards. Deleting goes to the store
 * and then reloads the whole list. Edit and delete are enabled only while a row is focused, and
 * column widths are restored on open and saved on close.
 */
#include "rooms/TaxRatioForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/NumberFormat.h"
#include "common/RecordGrid.h"
#include "common/UiSeams.h"
#include "rooms/TaxRatioEditForm.h"
#include "stores/FrameManager.h"

TTaxRatioDataSource::TTaxRatioDataSource(TTaxRatioList& list, QObject* parent)
    : TListDataSource(list,
                      {{TaxName, QStringLiteral("colName"), QStringLiteral("Tax Name")},
                       {TaxRatio, QStringLiteral("colTaxRatio"), QStringLiteral("Tax Ratio")}},
                      parent) {}

QVariant TTaxRatioDataSource::Value(const TTaxRatio& record, int column, int role) const {
    if (column == TaxRatio && role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case TaxName:
            return record.TaxName;
        case TaxRatio:
            // Display only; the ratio is shown through a fixed format pattern.
            return FormatNumber(QStringLiteral(",0.00%"), record.TaxRatio);
        default:
            return {};
    }
}

TTaxRatioForm::TTaxRatioForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("TaxRatioForm")), m_stores(stores) {
    m_grid = NewRecordGrid(this);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(360, 240);

    m_btnAdd = NewButton(this, "btnAdd");
    m_btnEdit = NewButton(this, "btnEdit");
    m_btnDelete = NewButton(this, "btnDelete");
    m_btnClose = NewButton(this, "btnClose");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnEdit);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Has no QObject parent; the unique_ptr owns it.
    m_dataSource = std::make_unique<TTaxRatioDataSource>(m_list);
    m_grid->setModel(m_dataSource.get());
    // The selection model exists only after setModel, so this connect must follow it.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TTaxRatioForm::UpdateButtons);
    // After a reload resets the model, the button states are worked out again.
    connect(m_dataSource.get(), &QAbstractItemModel::modelReset, this,
            &TTaxRatioForm::UpdateButtons);
    OpenOnDoubleClick(m_grid, this, [this] { btnEditClick(); });
    connect(m_btnAdd, &QPushButton::clicked, this, &TTaxRatioForm::btnAddClick);
    connect(m_btnEdit, &QPushButton::clicked, this, &TTaxRatioForm::btnEditClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TTaxRatioForm::btnDeleteClick);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // LoadCaptions uses m_dataSource, so it must run after the data source exists.
    LoadCaptions();
    m_stores.Rates().LoadTaxRatios(m_list);
    LoadColumnWidths(objectName(), m_grid);
    FocusGridRow(m_grid, 0);
}

TTaxRatioForm::~TTaxRatioForm() {
    // Saved under the object name, the same key LoadColumnWidths read at construction.
    SaveColumnWidths(objectName(), m_grid);
}

void TTaxRatioForm::LoadCaptions() {
    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Tax Ratio")));
    Caption(m_btnAdd, QStringLiteral("&Add..."));
    Caption(m_btnEdit, QStringLiteral("&Edit..."));
    Caption(m_btnDelete, QStringLiteral("&Delete"));
    Caption(m_btnClose, QStringLiteral("&Close"));
    m_dataSource->LoadCaptions(this);
}

void TTaxRatioForm::UpdateButtons() {
    // A negative row means no row is focused.
    const bool focused = FocusedGridRow(m_grid) >= 0;
    m_btnEdit->setEnabled(focused);
    m_btnDelete->setEnabled(focused);
}

void TTaxRatioForm::btnAddClick() {
    TTaxRatio taxRatio;
    TTaxRatioEditForm dialog(m_stores, this);
    dialog.Setup(taxRatio);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    // The editor has already saved the record, so it is appended in memory without reloading from
    // the store.
    m_list.Add(std::move(taxRatio));
    // Count() - 1 is the row just appended.
    FocusGridRow(m_grid, m_list.Count() - 1);
}

void TTaxRatioForm::btnEditClick() {
    const int row = FocusedGridRow(m_grid);
    if (row < 0) {
        return;
    }
    // The dialog edits a copy, so a cancel leaves the row untouched, and RefreshRow repaints only
    // that row.
    TTaxRatio copy = m_list.Items(row);
    TTaxRatioEditForm dialog(m_stores, this);
    dialog.Setup(copy);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        m_list.Items(row) = copy;
        m_dataSource->RefreshRow(row);
    }
    // Runs whether or not the edit was accepted.
    UpdateButtons();
}

void TTaxRatioForm::btnDeleteClick() {
    const int row = FocusedGridRow(m_grid);
    if (row < 0) {
        return;
    }
    if (!Confirm(FormCaption(QStringLiteral("TaxRatioDelete"),
                             QStringLiteral("Are you sure you want to delete this tax ratio?")),
                 this)) {
        return;
    }
    // After a successful delete the list is reloaded from the store rather than trimmed in place.
    if (m_stores.Rates().DeleteTaxRatio(m_list.Items(row).ID)) {
        m_stores.Rates().LoadTaxRatios(m_list);
        // Focus stays on the same index, or moves to the new last row. For example, deleting row 4
        // of 5 leaves 4 rows, and min(4, 3) = 3.
        FocusGridRow(m_grid, std::min(row, m_list.Count() - 1));
    }
}

void OpenTaxRatioDialog(TFrameManager& stores, QWidget* parent) {
    // The dialog lives on the stack, so its destructor saves the column widths when this returns.
    TTaxRatioForm dialog(stores, parent);
    ExecDialog(dialog);
}
