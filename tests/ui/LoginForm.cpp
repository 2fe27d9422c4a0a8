/*
 * Exercises the login dialog and the change-password dialog through their widgets on screen, each
 * test against its own TTestDatabase. LoginDialog and PasswordDialog each own and show a form,
 * find child widgets by object name and type into them with the WidgetDriver helpers. The tests
 * then check the info label, focus, the dialog result and the store's current staff member. Login
 * tests cover the remembered user name in Config, the countdown of refused attempts and the
 * default-user hint. Password tests run under a TDialogScript, which records message texts, and
 * check the stored password afterwards through Security().Login.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/Product.h"
#include "security/LoginForm.h"
#include "security/Password.h"
#include "security/PasswordEditForm.h"
#include "security/Rights.h"

namespace {

// Info label texts. As the refusal test traces it, a refusal shows Refused, and the next edit of
// any field replaces it with Retry2 after the first refusal and Retry1 after the second.
const QString Retry2 = QStringLiteral("You have 2 times to try to login this application.");
const QString Retry1 = QStringLiteral("You have 1 times to try to login this application.");
const QString Refused = QStringLiteral("User or Password Error");

// The login dialog on screen, driven through its widgets.
class LoginDialog {
public:
    // Shows the form and waits until it is exposed, so the focus and visibility checks in each
    // test see a live window.
    explicit LoginDialog(TFrameManager& stores) : m_form(stores) {
        m_form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    }

    TLoginForm& Form() { return m_form; }
    // Each accessor looks the widget up by object name on every call rather than caching it.
    QLineEdit* UserName() { return Find<QLineEdit>(&m_form, QStringLiteral("edtUserName")); }
    QLineEdit* Password() { return Find<QLineEdit>(&m_form, QStringLiteral("edtPassword")); }
    QPushButton* OK() { return Find<QPushButton>(&m_form, QStringLiteral("btnOK")); }
    QString Info() { return Find<QLabel>(&m_form, QStringLiteral("lblInfo"))->text(); }

    // Return in the password field is what the tests use in place of OK; with an empty user name
    // it does not submit (see OKNeedsAUserName).
    void Attempt(const QString& name, const QString& password) {
        TypeInto(UserName(), name);
        TypeInto(Password(), password);
        QTest::keyClick(Password(), Qt::Key_Return);
    }

private:
    TLoginForm m_form;
};

}  // namespace

// The name is typed in another letter case and still logs in as the stored "Admin", so matching
// ignores case.
TEST(LoginForm, ProposesTheLastUserAsTypedAndFocusesThePassword) {
    TTestDatabase db;
    {
        // Scoped so this dialog is gone before the remembered name is read and a second dialog is
        // opened.
        LoginDialog login(db.Manager());
        EXPECT_EQ(login.Form().windowTitle(), ApplicationTitle);
        EXPECT_EQ(login.UserName()->text(), QStringLiteral("Admin"));
        EXPECT_EQ(login.Form().focusWidget(), login.Password());
        EXPECT_EQ(login.Password()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(login.Info(), QStringLiteral("The default user is Admin, its password is empty"));
        login.Attempt(QStringLiteral("aDMIN"), QString());
        EXPECT_EQ(login.Form().result(), QDialog::Accepted);
        EXPECT_FALSE(login.Form().isVisible());
    }
    // The remembered name is the text as typed, not the stored staff name; the next dialog
    // proposes it unchanged.
    EXPECT_EQ(Config::GetLastUserName(), QStringLiteral("aDMIN"));
    EXPECT_EQ(db.Manager().Security().CurrentStaff().Name, QStringLiteral("Admin"));
    LoginDialog next(db.Manager());
    EXPECT_EQ(next.UserName()->text(), QStringLiteral("aDMIN"));
}

TEST(LoginForm, OKNeedsAUserName) {
    TTestDatabase db;
    // With no remembered name the user name field starts empty, OK is disabled and focus goes to
    // the user name instead of the password.
    Config::SetLastUserName(QString());
    LoginDialog login(db.Manager());
    EXPECT_TRUE(login.UserName()->text().isEmpty());
    EXPECT_FALSE(login.OK()->isEnabled());
    EXPECT_EQ(login.Form().focusWidget(), login.UserName());
    TypeInto(login.UserName(), QStringLiteral("A"));
    EXPECT_TRUE(login.OK()->isEnabled());
    TypeInto(login.UserName(), QString());
    EXPECT_FALSE(login.OK()->isEnabled());
    // Return with an empty user name leaves the dialog open.
    QTest::keyClick(login.Password(), Qt::Key_Return);
    EXPECT_TRUE(login.Form().isVisible());
}

// Three tries in all: each refusal shows Refused and moves focus to the user name, and the next
// edit shows how many tries remain (2, then 1).
TEST(LoginForm, TwoRefusalsCountDownThenASuccessLogsIn) {
    TTestDatabase db;
    LoginDialog login(db.Manager());
    login.Attempt(QStringLiteral("Admin"), QStringLiteral("wrong"));
    EXPECT_EQ(login.Info(), Refused);
    EXPECT_TRUE(login.Form().isVisible());
    EXPECT_EQ(login.Form().focusWidget(), login.UserName());
    TypeInto(login.Password(), QStringLiteral("x"));
    EXPECT_EQ(login.Info(), Retry2);

    login.Attempt(QStringLiteral("Nobody"), QString());
    EXPECT_EQ(login.Info(), Refused);
    EXPECT_TRUE(login.Form().isVisible());
    TypeInto(login.UserName(), QStringLiteral("Admin"));
    EXPECT_EQ(login.Info(), Retry1);

    login.Attempt(QStringLiteral("Admin"), QString());
    EXPECT_EQ(login.Form().result(), QDialog::Accepted);
    // A success after two refusals is an ordinary login and does not ask for the program to end.
    EXPECT_FALSE(login.Form().TerminationRequested());
    EXPECT_EQ(db.Manager().Security().CurrentStaff().Name, QStringLiteral("Admin"));
}

// The third refusal rejects the dialog, sets TerminationRequested and leaves no staff member
// logged in.
TEST(LoginForm, TheThirdRefusalEndsTheProgram) {
    TTestDatabase db;
    Config::SetLastUserName(QStringLiteral("Admin"));
    LoginDialog login(db.Manager());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_TRUE(login.Form().isVisible()) << attempt;
        login.Attempt(QStringLiteral("Admin"), QStringLiteral("wrong"));
    }
    EXPECT_FALSE(login.Form().isVisible());
    EXPECT_EQ(login.Form().result(), QDialog::Rejected);
    EXPECT_TRUE(login.Form().TerminationRequested());
    EXPECT_TRUE(db.Manager().Security().CurrentStaff().ID.isEmpty());
    // A refused login never becomes the proposed name.
    EXPECT_EQ(Config::GetLastUserName(), QStringLiteral("Admin"));
}

// Escape also rejects, but unlike running out of tries it does not request termination, so a
// caller can tell the two apart.
TEST(LoginForm, EscClosesWithoutLogin) {
    TTestDatabase db;
    LoginDialog login(db.Manager());
    TypeInto(login.Password(), QStringLiteral("typed"));
    QTest::keyClick(login.Password(), Qt::Key_Escape);
    EXPECT_FALSE(login.Form().isVisible());
    EXPECT_EQ(login.Form().result(), QDialog::Rejected);
    EXPECT_FALSE(login.Form().TerminationRequested());
    EXPECT_TRUE(db.Manager().Security().CurrentStaff().ID.isEmpty());
}

// The hint shows only when Admin's row is active (Status 1) and its stored value is the empty
// password under either hashing scheme. A set password or a disabled Admin hides it.
TEST(LoginForm, TheDefaultUserHintShowsOnlyWhileAdminsPasswordIsEmpty) {
    struct TCase {
        const char* Title;
        QString Stored;
        int Status;
        bool Shown;
    };
    const QString hint = QStringLiteral("The default user is Admin, its password is empty");
    TTestDatabase db;
    for (const TCase& c :
         {TCase{"empty", Password::Hash(QString()), 1, true},
          TCase{"empty, older scheme", Password::LegacyDigest(QString()), 1, true},
          TCase{"set", Password::Hash(QStringLiteral("secret")), 1, false},
          TCase{"set, older scheme", Password::LegacyDigest(QStringLiteral("x")), 1, false},
          TCase{"empty but Admin disabled", Password::Hash(QString()), 0, false}}) {
        SCOPED_TRACE(c.Title);
        // Admin's row is rewritten before each dialog is built, and each case opens a new dialog
        // to read it.
        db.Scalar(QStringLiteral("Update Staff Set \"Password\" = ?, Status = ? Where ID = ?"),
                  {c.Stored, c.Status, BuiltIn::AdminStaffID});
        LoginDialog login(db.Manager());
        EXPECT_EQ(login.Info(), c.Shown ? hint : QString());
        // The info image's visibility follows the hint.
        EXPECT_EQ(Find<QLabel>(&login.Form(), QStringLiteral("imgInfo"))->isVisible(), c.Shown);
    }
    // A refusal still says so, hint or not.
    LoginDialog login(db.Manager());
    // The database still holds the last case (Admin disabled), so no hint is shown, yet the
    // refusal text still appears.
    login.Attempt(QStringLiteral("Admin"), QStringLiteral("wrong"));
    EXPECT_EQ(login.Info(), Refused);
}

namespace {

class PasswordDialog {
public:
    explicit PasswordDialog(TFrameManager& stores) : m_form(stores) {
        m_form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_form));
    }

    TPasswordEditForm& Form() { return m_form; }

    // Fills the old, new and confirm fields in that order, then clicks OK.
    void Submit(const QString& oldPassword, const QString& password, const QString& confirm) {
        TypeInto(Find<QLineEdit>(&m_form, QStringLiteral("edtOldPassword")), oldPassword);
        TypeInto(Find<QLineEdit>(&m_form, QStringLiteral("edtPassword")), password);
        TypeInto(Find<QLineEdit>(&m_form, QStringLiteral("edtConfirm")), confirm);
        ClickButton(Find<QPushButton>(&m_form, QStringLiteral("btnOK")));
    }

private:
    TPasswordEditForm m_form;
};

// Message texts as recorded by TDialogScript.
const QString NotMatch = QStringLiteral(
    "The password was not correctly confirmed. Please ensure that the password and confirmation "
    "match exactly.");
const QString WrongOld = QStringLiteral("The old password do not match.");

}  // namespace

// The confirmation must match exactly, so "secret1" against "Secret1" is refused and the dialog
// stays open. Admin's old password starts empty.
TEST(PasswordEditForm, AMismatchStaysOpenAndASuccessChangesThePassword) {
    TTestDatabase db;
    db.LoginAdmin();
    TDialogScript script;
    PasswordDialog dialog(db.Manager());
    EXPECT_EQ(dialog.Form().windowTitle(), QStringLiteral("Change Password"));
    dialog.Submit(QString(), QStringLiteral("Secret1"), QStringLiteral("secret1"));
    EXPECT_TRUE(dialog.Form().isVisible());
    dialog.Submit(QString(), QStringLiteral("Secret1"), QStringLiteral("Secret1"));
    EXPECT_FALSE(dialog.Form().isVisible());
    EXPECT_EQ(dialog.Form().result(), QDialog::Accepted);
    EXPECT_EQ(
        script.Messages(),
        (QStringList{NotMatch, QStringLiteral("The password has been updated successfully.")}));

    // Login returns the staff name on success and an empty string on failure. After the change,
    // the empty password fails and the new one works.
    EXPECT_TRUE(db.Manager().Security().Login(QStringLiteral("Admin"), QString()).isEmpty());
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Admin"), QStringLiteral("Secret1")),
              QStringLiteral("Admin"));
}

// Three wrong old passwords each show WrongOld; after the third the dialog rejects and the stored
// password is unchanged.
TEST(PasswordEditForm, TheThirdWrongOldPasswordClosesTheDialog) {
    TTestDatabase db;
    db.LoginAdmin();
    TDialogScript script;
    PasswordDialog dialog(db.Manager());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_TRUE(dialog.Form().isVisible()) << attempt;
        dialog.Submit(QStringLiteral("wrong"), QStringLiteral("new"), QStringLiteral("new"));
    }
    EXPECT_FALSE(dialog.Form().isVisible());
    EXPECT_EQ(dialog.Form().result(), QDialog::Rejected);
    EXPECT_EQ(script.Messages(), (QStringList{WrongOld, WrongOld, WrongOld}));
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
}

// Cancel with typed text opens no further dialog (Opened is empty), rejects, and leaves the old
// password working.
TEST(PasswordEditForm, CancelChangesNothing) {
    TTestDatabase db;
    db.LoginAdmin();
    TDialogScript script;
    PasswordDialog dialog(db.Manager());
    TypeInto(Find<QLineEdit>(&dialog.Form(), QStringLiteral("edtPassword")), QStringLiteral("n"));
    ClickButton(Find<QPushButton>(&dialog.Form(), QStringLiteral("btnCancel")));
    EXPECT_EQ(dialog.Form().result(), QDialog::Rejected);
    EXPECT_TRUE(script.Opened().isEmpty());
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
}
