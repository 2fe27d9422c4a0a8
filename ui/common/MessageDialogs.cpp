/*
 * Builds the program's modal message windows from one base and runs them. A subclass adds its
 * labels, extra widgets and buttons, then calls Finish once, which puts the icon, the collected
 * texts and the buttons into the dialog's layout; each button closes the dialog with its own
 * result code. The free functions create a dialog on the stack, run it through ExecDialog and turn
 * the result into a bool. FailureCauseText gives the reason for a database failure, shown under
 * the error report's fixed text.
 */
#include "common/MessageDialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/CaptionText.h"
#include "common/DialogBase.h"
#include "common/Product.h"
#include "common/UiSeams.h"

namespace {

// With no parent the active window owns the dialog; it can still be null when no window of the
// program is active.
QWidget* OwnerOr(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}

}  // namespace

TMessageDialogBase::TMessageDialogBase(QWidget* parent, const QString& name)
    : QDialog(OwnerOr(parent)) {
    setObjectName(name);
    setWindowTitle(ApplicationTitle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ApplyStandardFont(this);
    // Both layouts stay without a parent until Finish adds them, so every label, widget and button
    // must be added before Finish.
    m_texts = new QVBoxLayout;
    m_buttons = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right.
    m_buttons->addStretch();
}

QLabel* TMessageDialogBase::AddMessageLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(280);
    QFont font = StandardFont();
    font.setBold(true);
    font.setPointSize(10);
    label->setFont(font);
    m_texts->addWidget(label);
    return label;
}

void TMessageDialogBase::AddWidget(QWidget* widget) {
    m_texts->addWidget(widget);
}

QPushButton* TMessageDialogBase::AddButton(const QString& name, const QString& text, bool isDefault,
                                           int result) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setDefault(isDefault);
    // Only the default button is auto-default, so Enter presses it even while another button has
    // the focus.
    button->setAutoDefault(isDefault);
    if (isDefault) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    // done ends the dialog's exec with this button's result, e.g. Accepted for OK and Rejected for
    // Cancel.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    m_buttons->addWidget(button);
    return button;
}

void TMessageDialogBase::Finish(int iconKind) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    // iconKind must be a QStyle::StandardPixmap value; it is drawn 32 pixels square.
    icon->setPixmap(
        style()->standardIcon(static_cast<QStyle::StandardPixmap>(iconKind)).pixmap(32));
    icon->setAlignment(Qt::AlignTop);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(m_texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_buttons);
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TInfoDialogForm::TInfoDialogForm(QWidget* parent, const QString& message)
    : TMessageDialogBase(parent, QStringLiteral("InfoDialogForm")) {
    AddMessageLabel(QStringLiteral("lblInfo"), message);
    AddButton(QStringLiteral("btnClose"), QStringLiteral("&Close"), true, QDialog::Accepted);
    Finish(QStyle::SP_MessageBoxInformation);
}

TConfirmDialogForm::TConfirmDialogForm(QWidget* parent, const QString& message)
    : TMessageDialogBase(parent, QStringLiteral("ConfirmDialogForm")) {
    AddMessageLabel(QStringLiteral("lblConfirmInfo"), message);
    AddButton(QStringLiteral("btnOK"), QStringLiteral("&OK"), true, QDialog::Accepted);
    AddButton(QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), false, QDialog::Rejected);
    Finish(QStyle::SP_MessageBoxQuestion);
}

TOpenFileConfirmForm::TOpenFileConfirmForm(QWidget* parent)
    : TMessageDialogBase(parent, QStringLiteral("OpenFileConfirmForm")) {
    AddMessageLabel(QStringLiteral("lblTitle"), QStringLiteral("Export Successfully!"));
    AddMessageLabel(QStringLiteral("lblOpenFile"),
                    QStringLiteral("Do you want to open this file?"));
    AddButton(QStringLiteral("btnOpen"), QStringLiteral("&Open"), true, QDialog::Accepted);
    AddButton(QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), false, QDialog::Rejected);
    Finish(QStyle::SP_MessageBoxQuestion);
}

TBugReportForm::TBugReportForm(QWidget* parent, const QString& cause)
    : TMessageDialogBase(parent, QStringLiteral("BugReportForm")) {
    AddMessageLabel(QStringLiteral("lblInfo"), QStringLiteral("An unexpected error has occurred."));
    // Added only when there is a cause, so an unexpected fault shows the general line alone.
    if (!cause.isEmpty()) {
        AddMessageLabel(QStringLiteral("lblCause"), cause);
    }
    // "Close Application" answers Accepted so that Esc (Rejected) continues.
    AddButton(QStringLiteral("btnContinue"), QStringLiteral("Continue Application"), true,
              QDialog::Rejected);
    AddButton(QStringLiteral("btnClose"), QStringLiteral("Close Application"), false,
              QDialog::Accepted);
    Finish(QStyle::SP_MessageBoxCritical);
}

// The answer is ignored: the dialog has one button.
void ShowInfo(const QString& message, QWidget* parent) {
    TInfoDialogForm dialog(parent, message);
    ExecDialog(dialog);
}

// True only for OK; Cancel, Esc or closing the window give Rejected.
bool Confirm(const QString& message, QWidget* parent) {
    TConfirmDialogForm dialog(parent, message);
    return ExecDialog(dialog) == QDialog::Accepted;
}

bool ConfirmOpenFile(QWidget* parent) {
    TOpenFileConfirmForm dialog(parent);
    return ExecDialog(dialog) == QDialog::Accepted;
}

QString FailureCauseText(SqlDialect::TFailure failure) {
    // Each text goes through CaptionText under the BugReportForm name with a key per failure, the
    // English text passed along.
    const auto caption = [](const char* name, const char* text) {
        return CaptionText(QStringLiteral("BugReportForm"), QString::fromLatin1(name),
                           QString::fromLatin1(text));
    };
    switch (failure) {
        case SqlDialect::TFailure::ReadOnly:
            return caption("ReadOnly",
                           "The database cannot be written: the file or its folder is read-only. "
                           "The change was not saved.");
        case SqlDialect::TFailure::Locked:
            return caption("Locked",
                           "Another program is using the database and it did not become free in "
                           "time. The change was not saved; please try again.");
        case SqlDialect::TFailure::DiskFull:
            return caption("DiskFull",
                           "The disk is full. The change was not saved; free some space and try "
                           "again.");
        case SqlDialect::TFailure::DiskError:
            return caption("DiskError",
                           "The disk could not read or write the database. The change was not "
                           "saved; please check the disk.");
        case SqlDialect::TFailure::Conflict:
            return caption("Conflict",
                           "Another desk changed the same data at the same moment, again and "
                           "again. The change was not saved; please try again.");
        case SqlDialect::TFailure::Disconnected:
            return caption("Disconnected",
                           "The database server cannot be reached. The change was not saved; "
                           "please check the network and the server, then try again.");
        case SqlDialect::TFailure::Unconfirmed:
            return caption("Unconfirmed",
                           "The connection to the database server broke while the change was "
                           "being saved, and whether it was saved is not known. Please look at "
                           "the record before entering the change again.");
        case SqlDialect::TFailure::Unexpected:
            // A fault of the program has no cause the user can act on; it and any value outside
            // the cases end with the empty text.
            break;
    }
    return {};
}

// Continue is the default and answers Rejected, as Esc does, so only pressing Close Application
// returns true.
bool ShowBugReport(QWidget* parent, const QString& cause) {
    TBugReportForm dialog(parent, cause);
    return ExecDialog(dialog) == QDialog::Accepted;
}

bool ReportDatabaseFailure(SqlDialect::TFailure failure, QWidget* parent) {
    // An Unexpected failure gives an empty cause, so the report shows only its general line.
    return ShowBugReport(parent, FailureCauseText(failure));
}
