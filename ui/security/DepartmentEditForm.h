/*
 * Declares the department dialog. It edits the department passed to Setup through a pointer, so
 * that department must outlive the dialog.
 */
#pragma once

#include "common/DialogBase.h"
#include "security/Staff.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFrameManager;

// Adds or renames a department. The department changes only when it was saved.
class TDepartmentEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TDepartmentEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    void Setup(TDepartment& department);

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TDepartment* m_department = nullptr;
    QWidget* m_mainPanel = nullptr;
    QLabel* m_lblName = nullptr;
    QLineEdit* m_edtName = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
