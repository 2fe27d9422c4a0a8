/*
 * Declares the dialog that adds or edits one staff member. The staff section builds it with the
 * frame manager, passes the member to Setup and runs it. On acceptance it reads the member's ID
 * back to refocus the grid.
 */
#pragma once

#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "security/Staff.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrameManager;

// Adds or edits a staff member. The built-in administrator keeps their department, role and
// login permission. The member changes only when it was saved.
class TStaffEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TStaffEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // Takes the member by non-const reference. The staff section passes a local copy and uses its
    // ID after acceptance, so the dialog can write into that copy.
    void Setup(TStaff& staff);

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TStaff* m_staff = nullptr;
    TLookupCombo m_occupation;
    QWidget* m_mainPanel = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblCode = nullptr;
    QLabel* m_lblDepartment = nullptr;
    QLabel* m_lblOccupation = nullptr;
    QLabel* m_lblPhone1 = nullptr;
    QLabel* m_lblPhone2 = nullptr;
    QLabel* m_lblEmail = nullptr;
    QLabel* m_lblRole = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QComboBox* m_cbbDepartment = nullptr;
    QComboBox* m_cbbOccupation = nullptr;
    QPushButton* m_btnOccupation = nullptr;
    QLineEdit* m_edtPhone1 = nullptr;
    QLineEdit* m_edtPhone2 = nullptr;
    QLineEdit* m_edtEmail = nullptr;
    QComboBox* m_cbbRole = nullptr;
    QCheckBox* m_edtStatus = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    // Held by reference, so the frame manager must outlive the dialog.
    TFrameManager& m_stores;
};
