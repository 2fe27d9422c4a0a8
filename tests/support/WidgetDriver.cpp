/*
 * Drives Qt widgets and modal dialogs from tests. The dialog script replaces the execDialog seam
 * with a lambda that records each dialog and hands it to a handler, and the typing helpers send
 * synthetic key and mouse events through QTest. The lambda captures this, so the script must
 * outlive every dialog it answers; its destructor resets all seams.
 */
#include "WidgetDriver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "common/UiSeams.h"

TDialogScript::TDialogScript(Handler handler) {
    UiSeams().execDialog = [this, handler](QDialog& dialog) {
        m_opened << dialog.objectName();
        // Only the first of these labels found is recorded, so a dialog holding more than one of
        // them adds a single message.
        for (const char* name : {"lblInfo", "lblConfirmInfo", "lblTitle"}) {
            if (auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name))) {
                m_messages << label->text();
                break;
            }
        }
        // Preset to Rejected, so a handler that closes nothing reports Rejected.
        dialog.setResult(QDialog::Rejected);
        return handler ? handler(dialog) : Accept(dialog);
    };
}

TDialogScript::~TDialogScript() {
    ResetUiSeams();
}

int TDialogScript::Accept(QDialog& dialog) {
    dialog.accept();
    return QDialog::Accepted;
}

int TDialogScript::Reject(QDialog& dialog) {
    dialog.reject();
    return QDialog::Rejected;
}

int TDialogScript::Click(QDialog& dialog, const QString& buttonName) {
    auto* button = dialog.findChild<QAbstractButton*>(buttonName);
    EXPECT_NE(button, nullptr) << "no button " << qPrintable(buttonName);
    if (button) {
        button->click();
    }
    // Returns whatever result the button left; a missing button, or one that does not close the
    // dialog, leaves the preset Rejected.
    return dialog.result();
}

void TypeInto(QWidget* editor, const QString& text) {
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
        // Deleting the selection clears the field, since typing an empty string would send no key
        // and leave the old text.
        if (text.isEmpty()) {
            QTest::keyClick(line, Qt::Key_Delete);
            return;
        }
    }
    TypeKeys(editor, text);
}

void TypeKeys(QWidget* widget, const QString& text) {
    ASSERT_NE(widget, nullptr);
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(widget, ch.toLatin1());
        } else {
            // A letter beyond ASCII arrives as a key event carrying its text, as from a keyboard
            // with that letter.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

void ClickButton(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}
