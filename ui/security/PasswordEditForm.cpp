/*
 * Shows a dialog with old, new and confirmation password fields and, on OK, asks the security
 * store to change the password. The new password is compared with its confirmation first, and a
 * mismatch only shows a message. A refused old password raises m_failures, and once that passes
 * MaxFailures the dialog is rejected. Success shows a message and accepts the dialog.
 */
#include "security/PasswordEditForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "stores/FrameManager.h"

namespace {

// Masks the input and makes the label its buddy, so the label's shortcut letter moves focus to
// this field.
QLineEdit* PasswordField(QWidget* parent, const char* name, QLabel* label) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(200);
    label->setBuddy(edit);
    return edit;
}

// Labels start without text; LoadCaptions fills them once every widget exists.
QLabel* NamedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

TPasswordEditForm::TPasswordEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("PasswordEditForm")), m_stores(stores) {
    // Typed passwords are not kept: cancelling loses nothing worth asking about.
    SetConfirmDiscard(false);
    auto* mainPanel = new QWidget(this);
    mainPanel->setObjectName(QStringLiteral("MainPanel"));
    m_lblOldPassword = NamedLabel(mainPanel, "lblOldPassword");
    m_edtOldPassword = PasswordField(mainPanel, "edtOldPassword", m_lblOldPassword);
    m_lblPassword = NamedLabel(mainPanel, "lblPassword");
    m_edtPassword = PasswordField(mainPanel, "edtPassword", m_lblPassword);
    m_lblConfirm = NamedLabel(mainPanel, "lblConfirm");
    m_edtConfirm = PasswordField(mainPanel, "edtConfirm", m_lblConfirm);
    auto* fields = new QGridLayout(mainPanel);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(m_lblOldPassword, 0, 0);
    fields->addWidget(m_edtOldPassword, 0, 1);
    fields->addWidget(m_lblPassword, 1, 0);
    fields->addWidget(m_edtPassword, 1, 1);
    fields->addWidget(m_lblConfirm, 2, 0);
    fields->addWidget(m_edtConfirm, 2, 1);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_btnOK, &QPushButton::clicked, this, &TPasswordEditForm::btnOKClick);

    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(mainPanel);
}

void TPasswordEditForm::LoadCaptions() {
    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Change Password")));
    Caption(m_lblOldPassword, QStringLiteral("Old Pa&ssword"));
    Caption(m_lblPassword, QStringLiteral("&New Password"));
    Caption(m_lblConfirm, QStringLiteral("Confir&m"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TPasswordEditForm::btnOKClick() {
    // Compared before the store is called, so a mistyped confirmation never reaches the store and
    // does not count toward m_failures.
    if (m_edtPassword->text() != m_edtConfirm->text()) {
        ShowInfo(FormCaption(QStringLiteral("PasswordNotMatch"),
                             QStringLiteral("The password was not correctly confirmed. Please "
                                            "ensure that the password and confirmation match "
                                            "exactly.")),
                 this);
        return;
    }
    // A non-empty result from ChangePassword counts as success; an empty one counts as a refused
    // old password.
    if (!m_stores.Security()
             .ChangePassword(m_edtOldPassword->text(), m_edtPassword->text())
             .isEmpty()) {
        ShowInfo(FormCaption(QStringLiteral("PasswordSuccess"),
                             QStringLiteral("The password has been updated successfully.")),
                 this);
        accept();
        return;
    }
    ++m_failures;
    ShowInfo(FormCaption(QStringLiteral("PasswordError"),
                         QStringLiteral("The old password do not match.")),
             this);
    // With MaxFailures at 2, m_failures first exceeds it at 3, on the third refusal; after the
    // first two refusals the dialog stays open for another try.
    if (m_failures > MaxFailures) {
        reject();
    }
}
