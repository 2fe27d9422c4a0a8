#pragma once

#include <QDialog>
#include <QString>

#include "data/SqlDialect.h"

class QLabel;
class QPushButton;

// The program's own message windows, titled with the application title. Their texts are fixed,
// not captions, and the message is shown exactly as passed.
class TMessageDialogBase : public QDialog {
    Q_OBJECT
protected:
    TMessageDialogBase(QWidget* parent, const QString& name);
    QLabel* AddMessageLabel(const QString& name, const QString& text);
    // Below the message.
    void AddWidget(QWidget* widget);
    QPushButton* AddButton(const QString& name, const QString& text, bool isDefault, int result);
    void Finish(int iconKind);

private:
    class QVBoxLayout* m_texts = nullptr;
    class QHBoxLayout* m_buttons = nullptr;
};

class TInfoDialogForm : public TMessageDialogBase {
    Q_OBJECT
public:
    TInfoDialogForm(QWidget* parent, const QString& message);
};

class TConfirmDialogForm : public TMessageDialogBase {
    Q_OBJECT
public:
    TConfirmDialogForm(QWidget* parent, const QString& message);
};

class TOpenFileConfirmForm : public TMessageDialogBase {
    Q_OBJECT
public:
    explicit TOpenFileConfirmForm(QWidget* parent);
};

// The unexpected-error dialog of a failing statement. Its own texts are fixed so it works before
// any caption is loaded; a cause the user can act on (a read-only or full disk, a database held
// by another program) is added below them in the user's language.
class TBugReportForm : public TMessageDialogBase {
    Q_OBJECT
public:
    TBugReportForm(QWidget* parent, const QString& cause);
};

// What the user is told about a failure of the database; empty for a fault of the program.
QString FailureCauseText(SqlDialect::TFailure failure);

// parent defaults to the active window.
void ShowInfo(const QString& message, QWidget* parent = nullptr);
bool Confirm(const QString& message, QWidget* parent = nullptr);
bool ConfirmOpenFile(QWidget* parent = nullptr);
// Shows the error report; true when the user chose "Close Application".
bool ShowBugReport(QWidget* parent = nullptr, const QString& cause = {});
// The error report of a failed database operation, with its cause.
bool ReportDatabaseFailure(SqlDialect::TFailure failure, QWidget* parent = nullptr);
