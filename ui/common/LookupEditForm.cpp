/*
 * Edits the entries of one lookup type in a modal dialog, and ties the drop-downs of edit dialogs
 * to those entries. The constructor builds the grid, three actions and buttons that mirror them;
 * Setup attaches the data source once, loads the type's entries and focuses the first row. Add and
 * edit open TTypeEditForm on one entry; delete asks, then drops the row only when the settings
 * store's delete succeeds. TLookupCombo is bound, given the record's stored choice, then loaded;
 * Read returns the choice, and EditTable opens this dialog and reloads.
 */
#include "common/LookupEditForm.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "common/LookupDataSource.h"
#include "common/MessageDialogs.h"
#include "common/RecordGrid.h"
#include "common/TypeEditForm.h"
#include "common/UiSeams.h"
#include "stores/FrameManager.h"

namespace {

// Adding the action to the owner widget lets its shortcut work while that window is active.
QAction* NewAction(QWidget* owner, const char* name) {
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(name));
    owner->addAction(action);
    return action;
}

// A push button that shows and runs an action: its text and enabled state follow the action.
QPushButton* ActionButton(QWidget* parent, const char* name, QAction* action) {
    auto* button = NewButton(parent, name);
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    // QAction::changed fires on text and enabled changes, so later captions and UpdateActions
    // reach the button.
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // Run once so the button matches the action from the start.
    follow();
    return button;
}

}  // namespace

TLookupEditForm::TLookupEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("LookupEditForm")), m_stores(stores) {
    m_headPanel = new QWidget(this);
    m_headPanel->setObjectName(QStringLiteral("HeadPanel"));
    m_lblCaption = new QLabel(m_headPanel);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setTextFormat(Qt::PlainText);
    auto* head = new QHBoxLayout(m_headPanel);
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(m_lblCaption);

    m_grid = NewRecordGrid(this);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(440, 260);

    m_addAction = NewAction(this, "AddAction");
    m_editAction = NewAction(this, "EditAction");
    m_deleteAction = NewAction(this, "DeleteAction");
    m_btnAdd = ActionButton(this, "btnAdd", m_addAction);
    m_btnEdit = ActionButton(this, "btnEdit", m_editAction);
    m_btnDelete = ActionButton(this, "btnDelete", m_deleteAction);
    m_btnClose = NewButton(this, "btnClose");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnEdit);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_headPanel);
    layout->addLayout(body);

    connect(m_addAction, &QAction::triggered, this, &TLookupEditForm::AddActionExecute);
    connect(m_editAction, &QAction::triggered, this, &TLookupEditForm::EditActionExecute);
    connect(m_deleteAction, &QAction::triggered, this, &TLookupEditForm::DeleteActionExecute);
    OpenOnDoubleClick(m_grid, this, [this] { m_editAction->trigger(); });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    UpdateActions();
}

TLookupEditForm::~TLookupEditForm() {
    // Widths are saved only for a grid that Setup gave a model, so an unused dialog does not
    // overwrite them.
    if (m_dataSource) {
        SaveColumnWidths(objectName(), m_grid);
    }
}

void TLookupEditForm::Setup(int typeId, const QString& title, const QString& columnCaption) {
    m_typeId = typeId;
    ApplyStandardFont(this);
    // Made only on the first Setup, so a second call reuses the source without doubled
    // connections. The selection model exists only after setModel, hence the order.
    if (!m_dataSource) {
        m_dataSource = std::make_unique<TLookupDataSource>(m_list);
        m_grid->setModel(m_dataSource.get());
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TLookupEditForm::UpdateActions);
        connect(m_dataSource.get(), &QAbstractItemModel::rowsRemoved, this,
                &TLookupEditForm::UpdateActions);
        connect(m_dataSource.get(), &QAbstractItemModel::modelReset, this,
                &TLookupEditForm::UpdateActions);
    }
    LoadCaptions();
    setWindowTitle(title);
    m_lblCaption->setText(title);
    // Set after LoadCaptions so the caller's caption for the name column is applied last.
    m_dataSource->SetColumnCaption(TLookupDataSource::LookupName, columnCaption);

    m_stores.Settings().LoadLookups(m_list, typeId);
    LoadColumnWidths(objectName(), m_grid);
    FocusGridRow(m_grid, 0);
}

void TLookupEditForm::LoadCaptions() {
    Caption(m_addAction, QStringLiteral("&Add..."));
    Caption(m_editAction, QStringLiteral("&Edit..."));
    Caption(m_deleteAction, QStringLiteral("&Delete"));
    Caption(m_btnClose, QStringLiteral("&Close"));
    if (m_dataSource) {
        m_dataSource->LoadCaptions(this);
    }
}

void TLookupEditForm::UpdateActions() {
    const bool focused = FocusedGridRow(m_grid) >= 0;
    // Add needs no row and is always on; Edit and Delete need a focused row.
    m_addAction->setEnabled(true);
    m_editAction->setEnabled(focused);
    m_deleteAction->setEnabled(focused);
}

void TLookupEditForm::AddActionExecute() {
    TLookup entry;
    entry.LookupTypeID = m_typeId;
    TTypeEditForm dialog(m_stores, this);
    dialog.Setup(entry, m_lblCaption->text());
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    // The ID is copied before the entry is moved into the list, since the moved-from entry can't
    // be relied on; the copy finds the new row to focus.
    const QString id = entry.ID;
    m_list.Add(std::move(entry));
    FocusGridRow(m_grid, m_list.IndexOfID(id));
}

void TLookupEditForm::EditActionExecute() {
    const int row = FocusedGridRow(m_grid);
    if (row < 0) {
        return;
    }
    TTypeEditForm dialog(m_stores, this);
    dialog.Setup(m_list.Items(row), m_lblCaption->text());
    // The row is redrawn whatever the dialog returned.
    ExecDialog(dialog);
    m_dataSource->RefreshRow(row);
}

void TLookupEditForm::DeleteActionExecute() {
    const int row = FocusedGridRow(m_grid);
    if (row < 0) {
        return;
    }
    const QString question =
        QStringLiteral("Are you sure you want to delete this %1?").arg(m_lblCaption->text());
    if (!Confirm(question, this)) {
        return;
    }
    // A failed delete keeps the row: it is still in the database.
    if (m_stores.Settings().DeleteLookup(m_list.Items(row).ID)) {
        m_list.Delete(row);
    }
    // Run whether or not the delete succeeded, to match the actions to the focus.
    UpdateActions();
}

void FillLookupCombo(const TLookupList& list, QComboBox* comboBox) {
    if (!comboBox) {
        return;
    }
    // One empty item at index 0, then the list's names in list order.
    comboBox->clear();
    comboBox->addItem(QString());
    for (const auto& entry : list) {
        comboBox->addItem(entry->LookupName);
    }
}

void OpenLookupDialog(TFrameManager& stores, int typeId, const QString& title,
                      const QString& columnCaption, QWidget* parent) {
    TLookupEditForm dialog(stores, parent);
    dialog.Setup(typeId, title, columnCaption);
    ExecDialog(dialog);
}

// Must be called before Load, Select, EditTable or Read, which use the combo and the stores
// without a null check.
void TLookupCombo::Bind(TFrameManager& stores, QComboBox* comboBox, int typeId) {
    m_stores = &stores;
    m_comboBox = comboBox;
    m_typeId = typeId;
}

void TLookupCombo::SetStored(const QString& id, const QString& name) {
    m_storedID = id;
    m_storedName = name;
}

void TLookupCombo::Load() {
    // Text and ID are taken before the reload replaces the list. E.g. "Blue" with ID 7, renamed to
    // "Navy" in the dialog: ID 7 now names "Navy", which is selected; when the ID finds no name,
    // the old text is selected again.
    const QString current = m_comboBox->currentText();
    const QString currentID = m_list.IDByName(current);
    m_stores->Settings().LoadLookups(m_list, m_typeId);
    FillLookupCombo(m_list, m_comboBox);
    // A stored name the table no longer has is appended once, so the record's choice can still be
    // shown and read back.
    if (!m_storedName.isEmpty() && m_comboBox->findText(m_storedName) < 0) {
        m_comboBox->addItem(m_storedName);
    }
    // Followed by ID, so an entry renamed in the lookup dialog stays chosen.
    const QString currentName = currentID.isEmpty() ? QString() : m_list.NameByID(currentID);
    Select(currentName.isEmpty() ? current : currentName);
}

void TLookupCombo::Select(const QString& name) {
    // An editable combo takes any text; otherwise findText gives -1 for an unknown name and
    // std::max turns it into index 0, the empty item.
    if (m_comboBox->isEditable()) {
        m_comboBox->setCurrentText(name);
    } else {
        m_comboBox->setCurrentIndex(std::max(0, m_comboBox->findText(name)));
    }
}

void TLookupCombo::EditTable(QWidget* parent) {
    // The title and column caption come from the settings for this type; Load afterwards shows
    // added, renamed or deleted entries.
    const TLookupTypeName& names = m_stores->Settings().LookupTypeNames(m_typeId);
    OpenLookupDialog(*m_stores, m_typeId, names.Title, names.ColumnCaption, parent);
    Load();
}

void TLookupCombo::Read(QString& id, QString& name) const {
    // Only a typed name can carry blanks around it; the entries are stored trimmed.
    name =
        m_comboBox->isEditable() ? m_comboBox->currentText().trimmed() : m_comboBox->currentText();
    // A name not in the list gets an empty ID unless it is the stored name. E.g. stored ("12",
    // "Old") after "Old" was deleted: IDByName finds nothing, the name matches, so id becomes
    // "12"; a typed "New" reads back with an empty ID.
    id = m_list.IDByName(name);
    if (id.isEmpty() && !name.isEmpty() && name == m_storedName) {
        id = m_storedID;
    }
}
