/*
 * Shows the hotel's departments as a tree and the staff of the selected node in a grid, with the
 * focused member's note underneath. A change of tree selection drives Search, which filters m_list
 * through the security store, refocuses a row and re-enables the actions. RebuildTree re-reads the
 * departments and ends with a search, and every accepted change ends in RebuildTree. Each action
 * is checked against the user's rights, keyed by this form's object name, and checked again inside
 * its handler before acting. InitSection must run before any search or grid work, since it creates
 * the data source.
 */
#include "security/StaffSectionForm.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/DescriptionEditForm.h"
#include "common/DialogBase.h"
#include "common/GridFooter.h"
#include "common/MessageDialogs.h"
#include "common/RecordGrid.h"
#include "common/TreeNodeText.h"
#include "common/UiSeams.h"
#include "security/DepartmentEditForm.h"
#include "security/Rights.h"
#include "security/StaffDataSource.h"
#include "security/StaffEditForm.h"
#include "stores/FrameManager.h"

namespace {

// True when the security store grants the named action on the form. The right is looked up by the
// form's object name, so renaming either object changes which right applies.
bool Allowed(const TSecurityStore& security, const QObject* form, const char* action) {
    return security.HasRight(form->objectName(), QString::fromLatin1(action));
}

}  // namespace

TStaffSectionForm::TStaffSectionForm(TFrameManager& stores, QWidget* parent)
    : TSectionBaseForm(stores, parent, QStringLiteral("StaffSectionForm")) {
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* groups = new QGroupBox(splitter);
    groups->setObjectName(QStringLiteral("grpGroups"));
    m_grpGroups = groups;
    auto* groupLayout = new QVBoxLayout(groups);
    m_lstMain = new QTreeWidget(groups);
    m_lstMain->setObjectName(QStringLiteral("lstMain"));
    // Only colDisplay is drawn. The other three columns hold the plain name, the staff count and
    // the department ID, which the actions read back with text().
    m_lstMain->setColumnCount(4);
    m_lstMain->setHeaderHidden(true);
    for (int column : {colTreeName, colCount, colID}) {
        m_lstMain->setColumnHidden(column, true);
    }
    m_lstMain->setContextMenuPolicy(Qt::CustomContextMenu);
    UseNodeTextDelegate(m_lstMain);
    groupLayout->addWidget(m_lstMain);

    auto* right = new QSplitter(Qt::Vertical, splitter);
    m_pages = new QTabWidget(right);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    auto* dataPage = new QWidget(m_pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* dataLayout = new QVBoxLayout(dataPage);
    m_grid = NewRecordGrid(dataPage);
    dataLayout->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto addButton = [&](const char* name) {
        auto* button = new QPushButton(dataPage);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    QPushButton* btnAdd = addButton("btnAdd");
    QPushButton* btnEdit = addButton("btnEdit");
    QPushButton* btnDelete = addButton("btnDelete");
    QPushButton* btnResetPassword = addButton("btnResetPassword");
    dataLayout->addLayout(buttons);
    // The tab text stays empty until LoadSectionCaptions sets it.
    m_pages->addTab(dataPage, QString());

    const TDescriptionPanel description = NewDescriptionPanel(right);
    m_descriptionTabs = description.Tabs;
    m_memDescription = description.Memo;
    QPushButton* btnDescriptionEdit = description.EditButton;
    // The grid sits above the notes in a 3 to 1 ratio. The tree keeps its width when the window
    // grows and starts at 220 pixels beside 780.
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 1);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 780});

    // F5 belongs to the main window's refresh, which reaches this section through RefreshSection.
    m_searchAction = MakeAction("SearchAction");
    m_departmentAddAction = MakeAction("DepartmentAddAction");
    m_departmentEditAction = MakeAction("DepartmentEditAction");
    m_departmentDeleteAction = MakeAction("DepartmentDeleteAction");
    m_staffAddAction = MakeAction("StaffAddAction", btnAdd);
    m_staffEditAction = MakeAction("StaffEditAction", btnEdit);
    m_staffDeleteAction = MakeAction("StaffDeleteAction", btnDelete);
    m_resetPasswordAction = MakeAction("ResetPasswordAction", btnResetPassword);
    m_descriptionEditAction = MakeAction("DescriptionEditAction", btnDescriptionEdit);

    // Holds only the department actions; lstMainContextMenu decides which of them are visible
    // before each popup.
    m_treeMenu = new QMenu(this);
    m_treeMenu->setObjectName(QStringLiteral("TreePopupMenu"));
    m_treeMenu->addAction(m_departmentAddAction);
    m_treeMenu->addAction(m_departmentEditAction);
    m_treeMenu->addAction(m_departmentDeleteAction);

    connect(m_searchAction, &QAction::triggered, this, &TStaffSectionForm::SearchActionExecute);
    connect(m_departmentAddAction, &QAction::triggered, this,
            &TStaffSectionForm::DepartmentAddActionExecute);
    connect(m_departmentEditAction, &QAction::triggered, this,
            &TStaffSectionForm::DepartmentEditActionExecute);
    connect(m_departmentDeleteAction, &QAction::triggered, this,
            &TStaffSectionForm::DepartmentDeleteActionExecute);
    connect(m_staffAddAction, &QAction::triggered, this, &TStaffSectionForm::StaffAddActionExecute);
    connect(m_staffEditAction, &QAction::triggered, this,
            &TStaffSectionForm::StaffEditActionExecute);
    connect(m_staffDeleteAction, &QAction::triggered, this,
            &TStaffSectionForm::StaffDeleteActionExecute);
    connect(m_resetPasswordAction, &QAction::triggered, this,
            &TStaffSectionForm::ResetPasswordActionExecute);
    connect(m_descriptionEditAction, &QAction::triggered, this,
            &TStaffSectionForm::DescriptionEditActionExecute);
    // Suppressed while the tree is rebuilt or reselected in code, so clearing and refilling it
    // doesn't run a search per change; RebuildTree runs one search at its end.
    connect(m_lstMain, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_buildingTree) {
            SearchActionExecute();
        }
    });
    connect(m_lstMain, &QTreeWidget::customContextMenuRequested, this,
            &TStaffSectionForm::lstMainContextMenu);
    // A double click goes through the edit action, whose handler returns when the action is
    // disabled, so it obeys the same rights and focus checks as the button.
    connect(m_grid, &QTableView::doubleClicked, m_staffEditAction, &QAction::trigger);
}

// Widths are saved only after InitSection has created the data source, which is also when they
// were loaded.
TStaffSectionForm::~TStaffSectionForm() {
    if (m_dataSource) {
        SaveColumnWidths(objectName(), m_grid);
    }
}

// Each action is added to the form so its shortcut belongs to this window. When a button is given,
// the button both reflects the action and fires it.
QAction* TStaffSectionForm::MakeAction(const char* name, QPushButton* button) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    addAction(action);
    if (button) {
        // The button mirrors its action's text and enabled state.
        connect(action, &QAction::changed, button, [action, button] {
            button->setText(action->text());
            button->setEnabled(action->isEnabled());
        });
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    return action;
}

// Order matters: the grid's selection model exists only after setModel, the grid captions need the
// data source, and RebuildTree's closing search needs both.
void TStaffSectionForm::InitSection() {
    m_dataSource = std::make_unique<TStaffDataSource>(m_list);
    m_grid->setModel(m_dataSource.get());
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TStaffSectionForm::CurrentRowChanged);
    LoadSectionCaptions();
    LoadColumnWidths(objectName(), m_grid);
    RebuildTree();
}

// Can run before InitSection. The grid's captions and footer are then skipped by the early return
// and follow once the data source exists.
void TStaffSectionForm::LoadSectionCaptions() {
    Caption(m_grpGroups, QStringLiteral("Staff Management"));
    Caption(m_departmentAddAction, QStringLiteral("&Add Department"));
    Caption(m_departmentEditAction, QStringLiteral("&Edit Department"));
    Caption(m_departmentDeleteAction, QStringLiteral("&Delete Department"));
    m_pages->setTabText(0, FormCaption(QStringLiteral("DataPage"), QStringLiteral("Data")));
    Caption(m_staffAddAction, QStringLiteral("&Add"));
    Caption(m_staffEditAction, QStringLiteral("&Edit"));
    Caption(m_staffDeleteAction, QStringLiteral("&Delete"));
    Caption(m_resetPasswordAction, QStringLiteral("Reset &Password"));
    m_descriptionTabs->setTabText(
        0, FormCaption(QStringLiteral("DescriptionTab"), QStringLiteral("Notes")));
    Caption(m_descriptionEditAction, QStringLiteral("Ed&it"));
    if (!m_dataSource) {
        return;
    }
    m_dataSource->LoadCaptions(this);
    // Cleared first, so reloading the captions replaces the count field instead of adding a second
    // one.
    GridFooter(m_grid)->Clear();
    AddFooterCount(m_grid,
                   QStringLiteral(",0 ") +
                       FormCaption(QStringLiteral("StaffTotal"), QStringLiteral("Record(s)")),
                   TStaffDataSource::Name);
}

void TStaffSectionForm::RefreshSection() {
    // The staff and departments are cached; other desks may have changed them.
    Stores().Security().RefreshStaff();
    RebuildTree();
}

void TStaffSectionForm::ActivateSection() {
    // The hotel name may have changed in the settings meanwhile.
    RefreshSection();
}

void TStaffSectionForm::RebuildTree() {
    // Read before clear(), which deletes the items. If that department is gone, the hotel node is
    // selected instead.
    const QString selectedID = SelectedDepartmentID();
    m_buildingTree = true;
    m_lstMain->clear();
    auto* top = new QTreeWidgetItem(m_lstMain);
    SetHeadingText(top, colDisplay, Stores().Settings().GetHotelName());
    QTreeWidgetItem* selected = top;
    for (const auto& department : Stores().Security().Departments()) {
        auto* node = new QTreeWidgetItem(top);
        // The count shown and the count stored in colCount come from the same query. The delete
        // check reads the stored text, so it is only as fresh as the last rebuild.
        const int count = Stores().Security().CountStaffInDepartment(department->ID);
        SetItemText(node, colDisplay, department->Name, count, false);
        node->setText(colTreeName, department->Name);
        node->setText(colCount, QString::number(count));
        node->setText(colID, department->ID);
        // An empty saved ID means the hotel node was selected, and it must not match a department
        // whose ID is empty.
        if (!selectedID.isEmpty() && department->ID == selectedID) {
            selected = node;
        }
    }
    top->setExpanded(true);
    m_lstMain->setCurrentItem(selected);
    // Cleared before the search, so later selection changes by the user search again.
    m_buildingTree = false;
    SearchActionExecute();
}

QString TStaffSectionForm::SelectedDepartmentID() const {
    const QTreeWidgetItem* item = m_lstMain->currentItem();
    return item ? item->text(colID) : QString();
}

// Department nodes are children of the hotel node; the hotel node itself has no parent.
bool TStaffSectionForm::DepartmentSelected() const {
    const QTreeWidgetItem* item = m_lstMain->currentItem();
    return item && item->parent();
}

// Grid rows index m_list directly, so the data source must present the list in its own order. With
// no focused row the ID is empty.
QString TStaffSectionForm::FocusedStaffID() const {
    const int row = FocusedGridRow(m_grid);
    return row >= 0 ? m_list.Items(row).ID : QString();
}

// Does nothing before InitSection. With no current node it selects the hotel node under the
// rebuild flag, so that selection doesn't start a second search.
void TStaffSectionForm::SearchActionExecute() {
    if (!m_dataSource) {
        return;
    }
    if (!m_lstMain->currentItem() && m_lstMain->topLevelItemCount() > 0) {
        m_buildingTree = true;
        m_lstMain->setCurrentItem(m_lstMain->topLevelItem(0));
        m_buildingTree = false;
    }
    // Passing the focused ID keeps the same member focused when they still pass the new filter.
    Search(FocusedStaffID());
}

// Filters the list to the selected department, then focuses focusID's row. When the member isn't
// found, a negative index such as -1 is clamped to 0 and the first row is focused.
void TStaffSectionForm::Search(const QString& focusID) {
    Stores().Security().FilterStaffByDepartment(m_list, SelectedDepartmentID());
    FocusGridRow(m_grid, std::max(0, m_list.IndexOfID(focusID)));
    GridFooter(m_grid)->update();
    UpdateDepartmentActions();
    // Called directly so the note and the staff actions follow the new list even when the focused
    // row number didn't change.
    CurrentRowChanged();
}

// Add needs only the right. Edit and delete need a department node, and delete also refuses the
// built-in department and any department whose stored count isn't "0". The item->text calls rely
// on department being true, which implies that item is non-null.
void TStaffSectionForm::UpdateDepartmentActions() {
    const QTreeWidgetItem* item = m_lstMain->currentItem();
    const bool department = DepartmentSelected();
    m_departmentAddAction->setEnabled(Allowed(Stores().Security(), this, "DepartmentAddAction"));
    m_departmentEditAction->setEnabled(department &&
                                       Allowed(Stores().Security(), this, "DepartmentEditAction"));
    m_departmentDeleteAction->setEnabled(
        department && Allowed(Stores().Security(), this, "DepartmentDeleteAction") &&
        item->text(colID) != BuiltIn::DepartmentID && item->text(colCount) == QStringLiteral("0"));
}

// Delete is refused for the built-in administrator and for the logged-in user's own record,
// besides needing a focused row and the right.
void TStaffSectionForm::UpdateStaffActions() {
    const QString id = FocusedStaffID();
    const bool focused = !id.isEmpty();
    m_staffAddAction->setEnabled(Allowed(Stores().Security(), this, "StaffAddAction"));
    m_staffEditAction->setEnabled(focused && Allowed(Stores().Security(), this, "StaffEditAction"));
    m_staffDeleteAction->setEnabled(
        focused && Allowed(Stores().Security(), this, "StaffDeleteAction") &&
        id != BuiltIn::AdminStaffID && id != Stores().Security().CurrentStaff().ID);
    m_resetPasswordAction->setEnabled(focused &&
                                      Allowed(Stores().Security(), this, "ResetPasswordAction"));
    m_descriptionEditAction->setEnabled(
        focused && Allowed(Stores().Security(), this, "DescriptionEditAction"));
}

void TStaffSectionForm::CurrentRowChanged() {
    const QString id = FocusedStaffID();
    m_memDescription->setPlainText(id.isEmpty() ? QString()
                                                : Stores().Security().GetStaffDescription(id));
    UpdateStaffActions();
}

// Right-clicking empty space does nothing. Making the clicked node current runs a search, which
// updates the actions' enabled state. The hotel node then offers only Add, and a department node
// only Edit and Delete.
void TStaffSectionForm::lstMainContextMenu(const QPoint& pos) {
    QTreeWidgetItem* item = m_lstMain->itemAt(pos);
    if (!item) {
        return;
    }
    m_lstMain->setCurrentItem(item);
    const bool department = item->parent() != nullptr;
    m_departmentAddAction->setVisible(!department);
    m_departmentEditAction->setVisible(department);
    m_departmentDeleteAction->setVisible(department);
    m_treeMenu->popup(m_lstMain->viewport()->mapToGlobal(pos) + QPoint(5, 0));
}

void TStaffSectionForm::DepartmentAddActionExecute() {
    // Each handler re-checks its action's enabled state, so a call while the rights or the
    // selection forbid it does nothing.
    if (!m_departmentAddAction->isEnabled()) {
        return;
    }
    TDepartment department;
    TDepartmentEditForm dialog(Stores(), this);
    dialog.Setup(department);
    // The tree is rebuilt only on acceptance; a cancelled dialog leaves it as it was.
    if (ExecDialog(dialog) == QDialog::Accepted) {
        RebuildTree();
    }
}

void TStaffSectionForm::DepartmentEditActionExecute() {
    const TDepartment* found = Stores().Security().Departments().FindByID(SelectedDepartmentID());
    if (!m_departmentEditAction->isEnabled() || !found) {
        return;
    }
    // The dialog edits a copy of the cached department. The tree shows the result only after
    // RebuildTree re-reads the store.
    TDepartment department = *found;
    TDepartmentEditForm dialog(Stores(), this);
    dialog.Setup(department);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        RebuildTree();
    }
}

void TStaffSectionForm::DepartmentDeleteActionExecute() {
    const QString id = SelectedDepartmentID();
    if (!m_departmentDeleteAction->isEnabled() || id.isEmpty() ||
        !Confirm(FormCaption(QStringLiteral("DepartmentDelete"),
                             QStringLiteral("Are you sure you want to delete this department?")),
                 this)) {
        return;
    }
    if (!Stores().Security().DeleteDepartment(id)) {
        ShowInfo(
            FormCaption(QStringLiteral("DepartmentCannotDelete"),
                        QStringLiteral("This department can't be deleted. It's already used.")),
            this);
    }
    // The tree is rebuilt whether or not the store deleted the department, so the counts and the
    // delete action reflect the store's current state.
    RebuildTree();
}

void TStaffSectionForm::StaffAddActionExecute() {
    if (!m_staffAddAction->isEnabled()) {
        return;
    }
    TStaff staff;
    TStaffEditForm dialog(Stores(), this);
    dialog.Setup(staff);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        // Search focuses the saved member first. RebuildTree's own search then reads that focused
        // row back through FocusedStaffID, so the member stays focused while the counts refresh.
        Search(staff.ID);
        RebuildTree();
    }
}

void TStaffSectionForm::StaffEditActionExecute() {
    const int row = FocusedGridRow(m_grid);
    if (!m_staffEditAction->isEnabled() || row < 0) {
        return;
    }
    // Edits a copy of the listed member; Search and RebuildTree afterwards reload the list from
    // the store.
    TStaff staff = m_list.Items(row);
    TStaffEditForm dialog(Stores(), this);
    dialog.Setup(staff);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        Search(staff.ID);
        RebuildTree();
    }
}

void TStaffSectionForm::StaffDeleteActionExecute() {
    const QString id = FocusedStaffID();
    if (!m_staffDeleteAction->isEnabled() || id.isEmpty() ||
        !Confirm(FormCaption(QStringLiteral("StaffDelete"),
                             QStringLiteral("Are you sure you want to delete this user?")),
                 this)) {
        return;
    }
    // Only a successful delete rebuilds. A refused one leaves the tree and grid unchanged and
    // shows no message.
    if (Stores().Security().DeleteStaff(id)) {
        RebuildTree();
    }
}

void TStaffSectionForm::ResetPasswordActionExecute() {
    const QString id = FocusedStaffID();
    if (!m_resetPasswordAction->isEnabled() || id.isEmpty() ||
        !Confirm(FormCaption(QStringLiteral("ResetPassword"),
                             QStringLiteral("Are you sure you want to reset the password of "
                                            "this user?")),
                 this)) {
        return;
    }
    // A failed reset shows no message here.
    if (Stores().Security().ResetPassword(id)) {
        ShowInfo(FormCaption(QStringLiteral("ResetSuccess"),
                             QStringLiteral("The password has been resetted.")),
                 this);
    }
}

void TStaffSectionForm::DescriptionEditActionExecute() {
    const QString id = FocusedStaffID();
    if (!m_descriptionEditAction->isEnabled() || id.isEmpty()) {
        return;
    }
    TDescriptionEditForm editor(this);
    // The editor starts from the memo's text, which is the stored note shown by CurrentRowChanged
    // or by the last successful save.
    editor.Setup(m_memDescription->toPlainText());
    if (ExecDialog(editor) != QDialog::Accepted) {
        return;
    }
    // The memo shows what is stored: a failed save keeps the old note on screen.
    if (Stores().Security().SaveStaffDescription(id, editor.Text())) {
        m_memDescription->setPlainText(Stores().Security().GetStaffDescription(id));
    }
}
