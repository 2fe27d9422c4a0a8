#pragma once

#include "common/DialogBase.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrameManager;

// The login at start-up. Accepted after a successful login; rejected when the user gives up or
// after the third refusal, which also asks the caller to end the program.
class TLoginForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TLoginForm(TFrameManager& stores, QWidget* parent = nullptr);

    bool TerminationRequested() const { return m_terminationRequested; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int MaxAttempts = 3;

    void LoadCaptions();
    // The line under the fields, hidden with its icon while empty.
    void SetInfo(const QString& text);
    void UserNameChanged();
    void ShowRetry();
    void btnOKClick();
    void RequestTermination();

    int m_failures = 0;
    bool m_terminationRequested = false;
    bool m_defaultUserHint = false;
    QLabel* m_imgInfo = nullptr;
    QLabel* m_lblUserName = nullptr;
    QLabel* m_lblPassword = nullptr;
    QLabel* m_lblInfo = nullptr;
    QLineEdit* m_edtUserName = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QPushButton* m_btnOK = nullptr;
    QAction* m_exitAction = nullptr;
    TFrameManager& m_stores;
};
