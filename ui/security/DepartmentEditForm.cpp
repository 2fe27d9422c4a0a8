/*
 * Edits the name of a caller-owned department in a dialog. OK is enabled only while the trimmed
 * name is non-empty. Setup binds the dialog to the department and fills in the title and name. OK
 * rejects a name the security store already reports, runs the record check, then saves a copy;
 * only a successful save writes the copy back into the caller's department and accepts. When the
 * save fails, HandleStaleSave gets a callback that reloads the form from the stored record.
 */
#include "security/DepartmentEditForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "security/StaffCheck.h"
#include "stores/FrameManager.h"

TDepartmentEditForm::TDepartmentEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("DepartmentEditForm")), m_stores(stores) {
    m_mainPanel = new QWidget(this);
    m_mainPanel->setObjectName(QStringLiteral("MainPanel"));
    m_lblName = new QLabel(m_mainPanel);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_edtName = new QLineEdit(m_mainPanel);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setMinimumWidth(240);
    m_lblName->setBuddy(m_edtName);
    auto* row = new QHBoxLayout(m_mainPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_lblName);
    row->addWidget(m_edtName, 1);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TDepartmentEditForm::UpdateOK);
    connect(m_btnOK, &QPushButton::clicked, this, &TDepartmentEditForm::btnOKClick);
    // Run once the signal is connected, so OK starts disabled while the name is empty.
    UpdateOK();
}

// Must run before OK is used, because btnOKClick does nothing without a department. An empty ID
// means a new department: the title says Add, and the name field is not filled from it.
void TDepartmentEditForm::Setup(TDepartment& department) {
    m_department = &department;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    if (!department.ID.isEmpty()) {
        setWindowTitle(
            FormCaption(QStringLiteral("DepartmentEdit"), QStringLiteral("Edit Department")));
        m_edtName->setText(department.Name);
    } else {
        setWindowTitle(
            FormCaption(QStringLiteral("DepartmentAdd"), QStringLiteral("Add Department")));
    }
    UpdateOK();
}

void TDepartmentEditForm::LoadCaptions() {
    Caption(m_lblName, QStringLiteral("&Name *"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TDepartmentEditForm::UpdateOK() {
    // A name of only spaces counts as empty.
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty());
}

void TDepartmentEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    if (!m_department || name.isEmpty()) {
        return;
    }
    // A duplicate shows a message, refocuses the name and keeps the dialog open.
    if (m_stores.Security().DepartmentNameExists(m_department->ID, name)) {
        ShowInfo(FormCaption(QStringLiteral("DepartmentExist"),
                             QStringLiteral("This department exists!")),
                 this);
        m_edtName->setFocus();
        return;
    }
    // Works on a copy, so a failed check or save leaves the caller's department untouched.
    TDepartment changed = *m_department;
    changed.Name = name;
    if (!PassesRecordCheck(CheckDepartment(changed), m_stores.Settings(), this,
                           {{QStringLiteral("Name"), m_edtName}})) {
        return;
    }
    if (!m_stores.Security().SaveDepartment(changed)) {
        // The callback overwrites the caller's department with the stored one and runs Setup
        // again, so the form shows what is stored.
        HandleStaleSave(m_stores, this, changed, QStringLiteral("Department"),
                        [this](const TDepartment& stored) {
                            *m_department = stored;
                            Setup(*m_department);
                        });
        return;
    }
    *m_department = changed;
    accept();
}
