#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The program's own message windows, titled with the application title. Their texts are fixed,
// not captions, and the message is shown exactly as passed.
class TMessageDialogBase : public QDialog {
    Q_OBJECT
protected:
    TMessageDialogBase(QWidget* parent, const QString& name);
    QLabel* AddMessageLabel(const QString& name, const QString& text);
    QPushButton* AddButton(const QString& name, const QString& text, bool isDefault,
                           int result);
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

// The unexpected-error dialog of a failing statement. Its texts are fixed so it works before
// any caption is loaded.
class TBugReportForm : public TMessageDialogBase {
    Q_OBJECT
public:
    explicit TBugReportForm(QWidget* parent);
};

// parent defaults to the active window.
void ShowInfo(const QString& message, QWidget* parent = nullptr);
bool Confirm(const QString& message, QWidget* parent = nullptr);
bool ConfirmOpenFile(QWidget* parent = nullptr);
// Shows the error report; true when the user chose "Close Application".
bool ShowBugReport(QWidget* parent = nullptr);
