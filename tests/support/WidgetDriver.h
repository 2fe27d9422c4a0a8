#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <functional>

// Finds a widget by objectName below parent; fails the test when it is missing.
template <typename T>
T* Find(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no " << qPrintable(name) << " in "
                              << qPrintable(parent->objectName());
    return found;
}

// Answers every modal dialog the program opens while it is alive: each dialog is handed to the
// handler (which may fill it and press its buttons) instead of blocking in exec(). Records the
// objectName of each dialog and, for message dialogs, their message text.
class TDialogScript {
public:
    using Handler = std::function<int(QDialog&)>;

    explicit TDialogScript(Handler handler = {});
    ~TDialogScript();

    const QStringList& Opened() const { return m_opened; }
    const QStringList& Messages() const { return m_messages; }

    // Handlers for the common answers.
    static int Accept(QDialog& dialog);
    static int Reject(QDialog& dialog);
    // Clicks the named button of the dialog and returns the result it set.
    static int Click(QDialog& dialog, const QString& buttonName);

private:
    QStringList m_opened;
    QStringList m_messages;
};

// Types text into a line editor as a user would (focus, select all, keys), any letters.
void TypeInto(QWidget* editor, const QString& text);
// Sends the keys of text to the widget as they are, without focusing or selecting first.
void TypeKeys(QWidget* widget, const QString& text);
void ClickButton(QWidget* button);
