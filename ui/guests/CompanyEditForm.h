/*
 * Declares the company edit dialog. Setup must be called before the dialog runs, because OK does
 * nothing while m_company is null, and the record it points to must outlive the dialog.
 */
#pragma once

#include "common/DialogBase.h"
#include "guests/Company.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFrameManager;

// Adds or edits one company. The record changes only when it was saved.
class TCompanyEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TCompanyEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    void Setup(TCompany& company);

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TCompany* m_company = nullptr;
    QWidget* m_mainPanel = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblTaxNumber = nullptr;
    QLabel* m_lblNotes = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtTaxNumber = nullptr;
    QPlainTextEdit* m_memNotes = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
