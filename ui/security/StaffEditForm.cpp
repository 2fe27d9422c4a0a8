/*
 * Adds or edits a staff record in a dialog: name, code, department, occupation, two phones, email,
 * role and the login permission. Setup binds the caller's TStaff, refills the department and role
 * lists from the security store and loads the occupation helper, then either shows the stored
 * values or seeds a new record with a hashed empty password and the default role. OK checks the
 * name for duplicates, builds a changed copy, validates and saves it, and writes it back to the
 * caller only after a save. For the built-in administrator the department, role and login box are
 * disabled and left unchanged on save.
 */
#include "security/StaffEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "security/Password.h"
#include "security/Rights.h"
#include "security/StaffCheck.h"
#include "stores/FrameManager.h"

TStaffEditForm::TStaffEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("StaffEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    m_lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    m_lblCode = Named<QLabel>(m_mainPanel, "lblCode");
    m_edtCode = Named<QLineEdit>(m_mainPanel, "edtCode");
    m_lblDepartment = Named<QLabel>(m_mainPanel, "lblDepartment");
    m_cbbDepartment = Named<QComboBox>(m_mainPanel, "cbbDepartment");
    m_lblOccupation = Named<QLabel>(m_mainPanel, "lblOccupation");
    m_cbbOccupation = Named<QComboBox>(m_mainPanel, "cbbOccupation");
    // Editable so an occupation not in the list can be typed; NoInsert keeps typed text out of the
    // combo's own item list.
    m_cbbOccupation->setEditable(true);
    m_cbbOccupation->setInsertPolicy(QComboBox::NoInsert);
    m_cbbOccupation->lineEdit()->setMaxLength(255);
    m_occupation.Bind(m_stores, m_cbbOccupation, ltOccupation);
    m_btnOccupation = Named<QPushButton>(m_mainPanel, "btnOccupation");
    m_btnOccupation->setText(QStringLiteral("..."));
    m_btnOccupation->setFixedWidth(28);
    m_lblPhone1 = Named<QLabel>(m_mainPanel, "lblPhone1");
    m_edtPhone1 = Named<QLineEdit>(m_mainPanel, "edtPhone1");
    m_lblPhone2 = Named<QLabel>(m_mainPanel, "lblPhone2");
    m_edtPhone2 = Named<QLineEdit>(m_mainPanel, "edtPhone2");
    m_lblEmail = Named<QLabel>(m_mainPanel, "lblEmail");
    m_edtEmail = Named<QLineEdit>(m_mainPanel, "edtEmail");
    m_lblRole = Named<QLabel>(m_mainPanel, "lblRole");
    m_cbbRole = Named<QComboBox>(m_mainPanel, "cbbRole");
    m_edtStatus = Named<QCheckBox>(m_mainPanel, "edtStatus");

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The occupation row gets a null field here; its combo and "..." button are placed by hand at
    // row 3, its index in this list (Name 0, Code 1, Department 2). The returned value places the
    // login box on a row below these.
    const int rows = AddLabelledRows(grid, {{m_lblName, m_edtName},
                                            {m_lblCode, m_edtCode},
                                            {m_lblDepartment, m_cbbDepartment},
                                            {m_lblOccupation, nullptr},
                                            {m_lblPhone1, m_edtPhone1},
                                            {m_lblPhone2, m_edtPhone2},
                                            {m_lblEmail, m_edtEmail},
                                            {m_lblRole, m_cbbRole}});
    auto* occupation = new QHBoxLayout;
    occupation->addWidget(m_cbbOccupation, 1);
    occupation->addWidget(m_btnOccupation);
    grid->addLayout(occupation, 3, 1);
    m_lblOccupation->setBuddy(m_cbbOccupation);
    grid->addWidget(m_edtStatus, rows, 1);
    grid->setColumnMinimumWidth(1, 260);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    for (QLineEdit* edit : {m_edtName, m_edtCode, m_edtEmail}) {
        connect(edit, &QLineEdit::textChanged, this, &TStaffEditForm::UpdateOK);
    }
    connect(m_cbbDepartment, &QComboBox::currentTextChanged, this, &TStaffEditForm::UpdateOK);
    connect(m_btnOccupation, &QPushButton::clicked, this, [this] { m_occupation.EditTable(this); });
    connect(m_btnOK, &QPushButton::clicked, this, &TStaffEditForm::btnOKClick);
    UpdateOK();
}

void TStaffEditForm::Setup(TStaff& staff) {
    m_staff = &staff;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);

    // Cleared before refilling, since Setup runs again when a stale save reloads the record.
    m_cbbDepartment->clear();
    for (const auto& department : m_stores.Security().Departments()) {
        m_cbbDepartment->addItem(department->Name);
    }
    m_cbbRole->clear();
    for (const auto& role : m_stores.Security().Roles()) {
        m_cbbRole->addItem(role->Name);
    }
    m_occupation.Load();

    if (!staff.ID.isEmpty()) {
        setWindowTitle(FormCaption(QStringLiteral("StaffEdit"), QStringLiteral("Edit Staff")));
        m_edtName->setText(staff.Name);
        m_edtCode->setText(staff.Code);
        const TDepartment* department =
            m_stores.Security().Departments().FindByID(staff.DepartmentID);
        // Selects by name; a department missing from the store or from the combo leaves no
        // selection, which keeps OK disabled.
        m_cbbDepartment->setCurrentIndex(department ? m_cbbDepartment->findText(department->Name)
                                                    : -1);
        // An occupation typed freely has no ID; its text is shown so a save keeps it.
        const QString occupation = m_occupation.List().NameByID(staff.OccupationID);
        m_occupation.Select(occupation.isEmpty() ? staff.Occupation : occupation);
        m_edtPhone1->setText(staff.Phone1);
        m_edtPhone2->setText(staff.Phone2);
        m_edtEmail->setText(staff.Email);
        const TRole* role = m_stores.Security().Roles().FindByID(staff.RoleID);
        m_cbbRole->setCurrentIndex(role ? m_cbbRole->findText(role->Name) : -1);
        m_edtStatus->setChecked(staff.Status == 1);
        // Only an existing record can be the administrator; these three controls are locked here,
        // and btnOKClick also skips their values.
        const bool admin = staff.ID == BuiltIn::AdminStaffID;
        m_cbbDepartment->setEnabled(!admin);
        m_cbbRole->setEnabled(!admin);
        m_edtStatus->setEnabled(!admin);
    } else {
        setWindowTitle(FormCaption(QStringLiteral("StaffAdd"), QStringLiteral("Add Staff")));
        // Written straight into the caller's record before any save, so a cancelled add still
        // leaves the hash and the default role there.
        staff.Password = Password::Hash(QString());
        staff.RoleID = BuiltIn::NewStaffRoleID;
        const TRole* role = m_stores.Security().Roles().FindByID(staff.RoleID);
        m_cbbRole->setCurrentIndex(role ? m_cbbRole->findText(role->Name) : -1);
        // A new record starts with no department, so OK stays disabled until one is picked.
        m_cbbDepartment->setCurrentIndex(-1);
        m_occupation.Select(QString());
        m_edtStatus->setChecked(staff.Status == 1);
    }
    UpdateOK();
}

void TStaffEditForm::LoadCaptions() {
    Caption(m_lblName, QStringLiteral("&Name *"));
    Caption(m_lblCode, QStringLiteral("Cod&e"));
    Caption(m_lblDepartment, QStringLiteral("&Department *"));
    Caption(m_lblOccupation, QStringLiteral("Occ&upation"));
    Caption(m_lblPhone1, QStringLiteral("Phone&1"));
    Caption(m_lblPhone2, QStringLiteral("Phone&2"));
    Caption(m_lblEmail, QStringLiteral("E&mail"));
    Caption(m_lblRole, QStringLiteral("&Role"));
    Caption(m_edtStatus, QStringLiteral("A&llow this user to login into system"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TStaffEditForm::UpdateOK() {
    // Both the name and a department are required, matching the starred labels.
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty() &&
                        !m_cbbDepartment->currentText().isEmpty());
}

void TStaffEditForm::btnOKClick() {
    m_btnOK->setFocus();
    const QString name = m_edtName->text().trimmed();
    if (!m_staff || name.isEmpty()) {
        return;
    }
    if (m_stores.Security().StaffNameExists(m_staff->ID, name)) {
        ShowInfo(FormCaption(QStringLiteral("StaffExist"), QStringLiteral("This staff exists")),
                 this);
        m_edtName->setFocus();
        return;
    }
    const TDepartment* department =
        m_stores.Security().Departments().FindByName(m_cbbDepartment->currentText());
    // A department name that matches none in the store ends the click without a message and
    // nothing is saved.
    if (!department) {
        return;
    }
    // Built from a copy, so a failed check or save leaves the caller's record as it was.
    TStaff changed = *m_staff;
    changed.Name = name;
    changed.Code = m_edtCode->text();
    m_occupation.Read(changed.OccupationID, changed.Occupation);
    changed.Phone1 = m_edtPhone1->text();
    changed.Phone2 = m_edtPhone2->text();
    changed.Email = m_edtEmail->text();
    // The administrator's department, role and login permission are not changed here.
    if (changed.ID != BuiltIn::AdminStaffID) {
        changed.Department = department->Name;
        changed.DepartmentID = department->ID;
        // A role name that matches none clears both Role and RoleID instead of keeping the old
        // role.
        const TRole* role = m_stores.Security().Roles().FindByName(m_cbbRole->currentText());
        changed.Role = role ? role->Name : QString();
        changed.RoleID = role ? role->ID : QString();
        // Ticked stores 1 and unticked 0, the same values Setup and the grid read back.
        changed.Status = m_edtStatus->isChecked() ? 1 : 0;
    }
    // Every save through this dialog marks the record as not deleted.
    changed.IsDelete = 0;
    if (!PassesRecordCheck(CheckStaff(changed), m_stores.Settings(), this,
                           {{QStringLiteral("Name"), m_edtName}})) {
        return;
    }
    // On a failed save the callback copies the stored record into the caller's and reruns Setup,
    // which refills the lists and fields from it.
    if (!m_stores.Security().SaveStaff(changed)) {
        HandleStaleSave(m_stores, this, changed, QStringLiteral("Staff"),
                        [this](const TStaff& stored) {
                            *m_staff = stored;
                            Setup(*m_staff);
                        });
        return;
    }
    *m_staff = changed;
    accept();
}
