/*
 * Shows the roles in a list section. InitSection ties a TRoleDataSource to m_list, LoadList fills
 * m_list from the security store through the name filter, and the add, edit and delete hooks open
 * TRoleEditForm or call the store. A newly added role is kept in m_addedID so the next LoadList
 * shows it even when the filter would hide it. UpdateActions turns off edit and delete for the
 * built-in administrator role.
 */
#include "security/PermissionSectionForm.h"

#include <QAction>
#include <QTableView>

#include "common/MessageDialogs.h"
#include "common/UiSeams.h"
#include "security/Rights.h"
#include "security/RoleDataSource.h"
#include "security/RoleEditForm.h"
#include "stores/FrameManager.h"

TPermissionSectionForm::TPermissionSectionForm(TFrameManager& stores, QWidget* parent)
    : TListSectionForm(stores, parent, QStringLiteral("PermissionSectionForm"),
                       {.Description = false}) {
    SetCaptionDefaults({
        {QStringLiteral("grpData"), QStringLiteral("Permissions")},
        {QStringLiteral("DataPage"), QStringLiteral("Roles")},
        {QStringLiteral("AddAction"), QStringLiteral("&Add")},
        {QStringLiteral("EditAction"), QStringLiteral("&Edit")},
        {QStringLiteral("DeleteAction"), QStringLiteral("&Delete")},
    });
}

TPermissionSectionForm::~TPermissionSectionForm() {
    // The widths are kept while the grid still has its columns.
    SaveColumnWidths(objectName(), Grid());
}

void TPermissionSectionForm::InitSection() {
    m_dataSource = std::make_unique<TRoleDataSource>(m_list);
    SetupGrid(m_dataSource.get(), TRoleDataSource::Name, QStringLiteral("PermissionTotal"));
}

void TPermissionSectionForm::LoadList() {
    Stores().Security().SearchRoles(m_list, NameFilter());
    // Only the first load after an add does this, because m_addedID is cleared below; a later
    // reload with the same filter hides the role again.
    if (!m_addedID.isEmpty() && m_list.IndexOfID(m_addedID) < 0) {
        if (const TRole* added = Stores().Security().Roles().FindByID(m_addedID)) {
            m_list.Add(*added);
        }
    }
    m_addedID.clear();
}

QString TPermissionSectionForm::RecordID(int row) const {
    return m_list.Items(row).ID;
}

QString TPermissionSectionForm::AddRecord() {
    TRole role;
    TRoleEditForm dialog(Stores(), this);
    dialog.Setup(role);
    // The dialog writes the saved copy, with its ID, into role only on accept, so a cancelled add
    // returns an empty ID and leaves m_addedID untouched.
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return {};
    }
    m_addedID = role.ID;
    return role.ID;
}

QString TPermissionSectionForm::EditRecord(int row) {
    // The dialog edits a copy of the row, so m_list itself changes only when the list is reloaded.
    TRole role = m_list.Items(row);
    TRoleEditForm dialog(Stores(), this);
    dialog.Setup(role);
    return ExecDialog(dialog) == QDialog::Accepted ? role.ID : QString();
}

bool TPermissionSectionForm::DeleteRecord(int row) {
    if (!Confirm(FormCaption(QStringLiteral("RoleDelete"),
                             QStringLiteral("Are you sure you want to delete this role?")),
                 this)) {
        return false;
    }
    // A false return is reported as the role being in use, and the row stays in the list.
    if (!Stores().Security().DeleteRole(RecordID(row))) {
        ShowInfo(FormCaption(QStringLiteral("RoleCannotDelete"),
                             QStringLiteral("This role can't be deleted. It's already used.")),
                 this);
        return false;
    }
    return true;
}

void TPermissionSectionForm::UpdateActions() {
    TListSectionForm::UpdateActions();
    const int row = FocusedRow();
    // Runs after the base method, so these two stay disabled whatever the base enabled; a negative
    // row means no row has focus.
    if (row >= 0 && RecordID(row) == BuiltIn::AdminRoleID) {
        EditAction()->setEnabled(false);
        DeleteAction()->setEnabled(false);
    }
}
