/*
 * Adds or edits a role's name, description and granted rights in a dialog. Setup binds the
 * caller's TRole, rebuilds the rights tree from the security store and, for a role with an ID,
 * fills the fields and ticks the rights listed in RightStr. Ticks flow from a section down to its
 * rights and from a right up to its section through lstRightItemChanged, and m_settingChecks stops
 * the program's own changes from propagating again. On OK the name is checked for duplicates, a
 * copy is validated and saved, and only a saved copy is written back to the caller's role.
 */
#include "security/RoleEditForm.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "common/Values.h"
#include "security/StaffCheck.h"
#include "stores/FrameManager.h"

namespace {

// Each node starts unchecked and user-checkable; its ID is stored as decimal text in the hidden
// column, which CheckRights compares against and CheckedRights returns.
QTreeWidgetItem* NewNode(const QString& name, int id) {
    auto* node = new QTreeWidgetItem;
    node->setText(0, name);
    node->setText(1, QString::number(id));
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    node->setCheckState(0, Qt::Unchecked);
    return node;
}

}  // namespace

TRoleEditForm::TRoleEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("RoleEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    m_lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    m_lblDescription = Named<QLabel>(m_mainPanel, "lblDescription");
    m_memDescription = Named<QPlainTextEdit>(m_mainPanel, "memDescription");
    m_memDescription->setTabChangesFocus(true);
    m_memDescription->setFixedHeight(60);
    m_lstRight = Named<QTreeWidget>(m_mainPanel, "lstRight");
    m_lstRight->setColumnCount(2);
    m_lstRight->setHeaderHidden(true);
    m_lstRight->setColumnHidden(colID, true);
    m_lstRight->setMinimumSize(360, 320);
    m_lblName->setBuddy(m_edtName);
    m_lblDescription->setBuddy(m_memDescription);

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_lblName, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(m_lblDescription, 1, 0, Qt::AlignTop);
    grid->addWidget(m_memDescription, 1, 1);
    grid->addWidget(m_lstRight, 2, 0, 1, 2);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TRoleEditForm::UpdateOK);
    connect(m_btnOK, &QPushButton::clicked, this, &TRoleEditForm::btnOKClick);
    connect(m_lstRight, &QTreeWidget::itemChanged, this, &TRoleEditForm::lstRightItemChanged);
    // Called before Setup too, so OK starts disabled while the name is empty.
    UpdateOK();
}

void TRoleEditForm::Setup(TRole& role) {
    m_role = &role;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    // Rebuilt on every call, so when a stale save reruns Setup the stored rights are ticked on a
    // fresh tree.
    BuildTree();
    if (!role.ID.isEmpty()) {
        setWindowTitle(FormCaption(QStringLiteral("RoleEdit"), QStringLiteral("Edit Role")));
        m_edtName->setText(role.Name);
        m_memDescription->setPlainText(role.Description);
        CheckRights(role.RightStr);
    } else {
        setWindowTitle(FormCaption(QStringLiteral("RoleAdd"), QStringLiteral("Add Role")));
    }
    UpdateOK();
}

void TRoleEditForm::LoadCaptions() {
    Caption(m_lblName, QStringLiteral("&Name *"));
    Caption(m_lblDescription, QStringLiteral("&Description"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TRoleEditForm::BuildTree() {
    // Keeps itemChanged from reaching lstRightItemChanged while nodes are being created and added.
    m_settingChecks = true;
    m_lstRight->clear();
    m_stores.Security().LoadRights(m_rights);
    m_stores.Security().LoadSections(m_sections);
    for (const auto& section : m_sections) {
        QTreeWidgetItem* top = NewNode(section->Name, section->ID);
        m_lstRight->addTopLevelItem(top);
        // Each right goes under the section whose ID equals its SectionID; a right that matches no
        // loaded section gets no node, so it cannot be ticked and CheckedRights leaves it out.
        for (const auto& right : m_rights) {
            if (right->SectionID == section->ID) {
                top->addChild(NewNode(right->Name, right->ID));
            }
        }
    }
    m_lstRight->expandAll();
    m_settingChecks = false;
}

void TRoleEditForm::CheckRights(const QString& rightStr) {
    m_settingChecks = true;
    for (const QString& piece : SplitString(rightStr, QStringLiteral("|"))) {
        // Skips empty pieces and any piece that ToInt reads as zero. Example: "3||12" ticks the
        // rights with IDs 3 and 12 and skips the empty middle piece.
        if (ToInt(piece) == 0) {
            continue;
        }
        for (int i = 0; i < m_lstRight->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = m_lstRight->topLevelItem(i);
            QTreeWidgetItem* found = nullptr;
            for (int j = 0; j < top->childCount() && !found; ++j) {
                // The piece must equal the ID text exactly as NewNode wrote it with
                // QString::number.
                if (top->child(j)->text(colID) == piece) {
                    found = top->child(j);
                }
            }
            if (found) {
                found->setCheckState(colName, Qt::Checked);
                UpdateParentState(top);
                // Stops at the first section holding the ID, once that section's own tick has been
                // updated.
                break;
            }
        }
    }
    m_settingChecks = false;
}

QString TRoleEditForm::CheckedRights() const {
    QStringList ids;
    for (int i = 0; i < m_lstRight->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = m_lstRight->topLevelItem(i);
        for (int j = 0; j < top->childCount(); ++j) {
            if (top->child(j)->checkState(colName) == Qt::Checked) {
                ids << top->child(j)->text(colID);
            }
        }
    }
    // Example: ticking rights 3 and 12 gives "3|12", the same form CheckRights splits.
    return ids.join(u'|');
}

void TRoleEditForm::UpdateParentState(QTreeWidgetItem* parent) {
    int checked = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->checkState(colName) == Qt::Checked) {
            ++checked;
        }
    }
    // Example: 2 of 3 rights ticked gives PartiallyChecked, 0 gives Unchecked and 3 gives Checked;
    // a section with no rights has 0 ticked and is Unchecked.
    const Qt::CheckState state = checked == 0                      ? Qt::Unchecked
                                 : checked == parent->childCount() ? Qt::Checked
                                                                   : Qt::PartiallyChecked;
    parent->setCheckState(colName, state);
}

void TRoleEditForm::lstRightItemChanged(QTreeWidgetItem* item, int column) {
    // The view itself toggles a node (mouse on the check box, or the space bar): a partly
    // ticked node becomes ticked, any other flips. The rest of the tree follows here.
    if (m_settingChecks || column != colName) {
        return;
    }
    // The setCheckState calls below emit itemChanged again; the flag makes those nested calls
    // return at once.
    m_settingChecks = true;
    if (QTreeWidgetItem* parent = item->parent()) {
        UpdateParentState(parent);
    } else {
        // A section the user ticks or clears passes its new state to each of its rights; a section
        // without rights changes nothing else.
        const Qt::CheckState state = item->checkState(colName);
        for (int i = 0; i < item->childCount(); ++i) {
            item->child(i)->setCheckState(colName, state);
        }
    }
    m_settingChecks = false;
}

void TRoleEditForm::UpdateOK() {
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty());
}

void TRoleEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    // Guards against a click before Setup and against a name of only spaces.
    if (!m_role || name.isEmpty()) {
        return;
    }
    // Checked before validation; on a clash focus goes back to the name field and nothing is
    // saved.
    if (m_stores.Security().RoleNameExists(m_role->ID, name)) {
        ShowInfo(FormCaption(QStringLiteral("RoleExist"), QStringLiteral("This role exists")),
                 this);
        m_edtName->setFocus();
        return;
    }
    // Saved from a copy, so a failed save leaves the role as it was and the dialog open.
    TRole changed = *m_role;
    changed.Name = name;
    changed.RightStr = CheckedRights();
    changed.Description = m_memDescription->toPlainText();
    if (!PassesRecordCheck(CheckRole(changed), m_stores.Settings(), this,
                           {{QStringLiteral("Name"), m_edtName}})) {
        return;
    }
    // On a failed save HandleStaleSave gets the copy; its callback replaces the caller's role with
    // the stored one and reruns Setup, which rebuilds the whole form from it.
    if (!m_stores.Security().SaveRole(changed)) {
        HandleStaleSave(m_stores, this, changed, QStringLiteral("Role"),
                        [this](const TRole& stored) {
                            *m_role = stored;
                            Setup(*m_role);
                        });
        return;
    }
    *m_role = changed;
    accept();
}
