/*
 * Asks for a user name and password, with the name prefilled from the last successful login. OK
 * passes both to the security store. A non-empty result remembers the name and accepts; an empty
 * result counts a failure, shows an error, and then offers the tries left as the fields change. At
 * MaxAttempts failures, or when login throws, RequestTermination flags the dialog and rejects it.
 * Esc also rejects, but without setting the flag.
 */
#include "security/LoginForm.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

#include "common/Config.h"
#include "common/MessageDialogs.h"
#include "common/Product.h"
#include "stores/FrameManager.h"

TLoginForm::TLoginForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("LoginForm")), m_stores(stores) {
    setWindowTitle(ApplicationTitle);
    // Esc here ends the program; there is nothing to keep.
    SetConfirmDiscard(false);

    auto* mainPanel = new QWidget(this);
    mainPanel->setObjectName(QStringLiteral("MainPanel"));
    m_lblUserName = new QLabel(mainPanel);
    m_lblUserName->setObjectName(QStringLiteral("lblUserName"));
    m_edtUserName = new QLineEdit(mainPanel);
    m_edtUserName->setObjectName(QStringLiteral("edtUserName"));
    m_lblPassword = new QLabel(mainPanel);
    m_lblPassword->setObjectName(QStringLiteral("lblPassword"));
    m_edtPassword = new QLineEdit(mainPanel);
    m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
    m_edtPassword->setEchoMode(QLineEdit::Password);
    m_lblUserName->setBuddy(m_edtUserName);
    m_lblPassword->setBuddy(m_edtPassword);
    auto* fields = new QGridLayout(mainPanel);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(m_lblUserName, 0, 0);
    fields->addWidget(m_edtUserName, 0, 1);
    fields->addWidget(m_lblPassword, 1, 0);
    fields->addWidget(m_edtPassword, 1, 1);
    m_edtUserName->setMinimumWidth(200);

    m_imgInfo = new QLabel(this);
    m_imgInfo->setObjectName(QStringLiteral("imgInfo"));
    m_imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16));
    m_imgInfo->setAlignment(Qt::AlignTop);
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setTextFormat(Qt::PlainText);
    auto* info = new QHBoxLayout;
    info->addWidget(m_imgInfo);
    info->addWidget(m_lblInfo, 1);

    m_btnOK = new QPushButton(this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    // OK starts disabled; UserNameChanged enables it once a name is present.
    m_btnOK->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mainPanel);
    layout->addLayout(info);
    layout->addLayout(buttons);

    m_exitAction = new QAction(this);
    m_exitAction->setObjectName(QStringLiteral("ExitAction"));
    // Esc calls reject directly, so the termination flag stays unset.
    m_exitAction->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(m_exitAction);
    connect(m_exitAction, &QAction::triggered, this, &QDialog::reject);

    connect(m_edtUserName, &QLineEdit::textChanged, this, &TLoginForm::UserNameChanged);
    // Editing the password brings back the tries-left text in place of the error message.
    connect(m_edtPassword, &QLineEdit::textChanged, this, &TLoginForm::ShowRetry);
    connect(m_btnOK, &QPushButton::clicked, this, &TLoginForm::btnOKClick);

    ApplyStandardFont(this);
    // The hint about the empty Admin password is only shown while it is true.
    m_defaultUserHint = m_stores.Security().AdminPasswordIsEmpty();
    LoadCaptions();
    LimitTextLength(mainPanel);
    // Set after the connections, so a stored name emits textChanged and enables OK.
    m_edtUserName->setText(Config::GetLastUserName());
}

void TLoginForm::showEvent(QShowEvent* event) {
    TDialogBaseForm::showEvent(event);
    // With the name prefilled, the typing starts in the password field.
    if (!m_edtUserName->text().isEmpty()) {
        m_edtPassword->setFocus();
    }
}

void TLoginForm::LoadCaptions() {
    Caption(m_btnOK, QStringLiteral("L&ogin"));
    Caption(m_lblUserName, QStringLiteral("&User"));
    Caption(m_lblPassword, QStringLiteral("&Password"));
    // With the hint off, the empty text hides the whole info row.
    SetInfo(m_defaultUserHint ? FormCaption(m_lblInfo->objectName(),
                                            QStringLiteral("The default user is Admin, its "
                                                           "password is empty"))
                              : QString());
}

void TLoginForm::SetInfo(const QString& text) {
    m_lblInfo->setText(text);
    // Icon and text hide together when there is nothing to say.
    m_lblInfo->setVisible(!text.isEmpty());
    m_imgInfo->setVisible(!text.isEmpty());
}

void TLoginForm::UserNameChanged() {
    m_btnOK->setEnabled(!m_edtUserName->text().isEmpty());
    ShowRetry();
}

void TLoginForm::ShowRetry() {
    // Nothing is shown before the first failure. If MaxAttempts were 3, one failure would show 2
    // tries left.
    if (m_failures > 0) {
        SetInfo(FillPlaceholder(
            FormCaption(QStringLiteral("Retry"),
                        QStringLiteral("You have %d times to try to login this application.")),
            MaxAttempts - m_failures));
    }
}

void TLoginForm::btnOKClick() {
    const QString name = m_edtUserName->text();
    if (name.isEmpty()) {
        return;
    }
    m_btnOK->setFocus();
    try {
        // An empty result from Login means the name or password did not match.
        if (!m_stores.Security().Login(name, m_edtPassword->text()).isEmpty()) {
            Config::SetLastUserName(name);
            accept();
            return;
        }
    } catch (const std::exception& error) {
        ShowInfo(QString::fromLocal8Bit(error.what()), this);
        RequestTermination();
        return;
    }
    ++m_failures;
    // The last allowed failure ends the dialog instead of showing an error.
    if (m_failures >= MaxAttempts) {
        RequestTermination();
        return;
    }
    // The error stays until the next edit calls ShowRetry.
    SetInfo(
        FormCaption(QStringLiteral("UserPasswordError"), QStringLiteral("User or Password Error")));
    m_edtUserName->setFocus();
}

void TLoginForm::RequestTermination() {
    // Only this path sets the flag, which tells these endings apart from a plain reject.
    m_terminationRequested = true;
    reject();
}
