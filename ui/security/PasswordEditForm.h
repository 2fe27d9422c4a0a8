#pragma once

#include "common/DialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFrameManager;

// "Change My Password" for the logged-in user. It closes itself after the third wrong old
// password.
class TPasswordEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TPasswordEditForm(TFrameManager& stores, QWidget* parent = nullptr);

private:
    static constexpr int MaxFailures = 2;

    void LoadCaptions();
    void btnOKClick();

    int m_failures = 0;
    QLabel* m_lblOldPassword = nullptr;
    QLabel* m_lblPassword = nullptr;
    QLabel* m_lblConfirm = nullptr;
    QLineEdit* m_edtOldPassword = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QLineEdit* m_edtConfirm = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
