/*
 * Drives the application's dialogs the way a user would, through TypeInto, ClickButton and Find.
 * TDialogScript answers the modal dialogs that open while it exists and records their object names
 * in Opened and their texts in Messages. Tests that need data use TTestDatabase, logged in as
 * administrator. The caption tests save a language index, reload captions and then check that no
 * caption key went missing. Seams from UiSeams let a test replace openUrl until ResetUiSeams
 * restores it, and the layout tests compare frame geometry with the screen's available area.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/DescriptionEditForm.h"
#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "common/MessageDialogs.h"
#include "common/Product.h"
#include "common/TypeEditForm.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "guests/Guest.h"
#include "guests/GuestEditForm.h"
#include "rooms/RoomEditForm.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomRateEditForm.h"
#include "rooms/RoomType.h"
#include "security/LoginForm.h"
#include "security/PasswordEditForm.h"
#include "shell/AboutForm.h"

TEST(MessageDialogs, ShowTheMessageAsTypedUnderTheApplicationTitle) {
    // The ampersand would become a mnemonic and <b> bold markup if the label interpreted its text;
    // the percent sign shows no placeholder is filled in.
    const QString message = QStringLiteral("Smith & Sons <b>owe</b> 50%");
    TInfoDialogForm info(nullptr, message);
    TConfirmDialogForm confirm(nullptr, message);
    // Both dialogs go through one loop; the label's object name depends on which of the two is
    // current.
    for (QDialog* dialog : {static_cast<QDialog*>(&info), static_cast<QDialog*>(&confirm)}) {
        EXPECT_EQ(dialog->windowTitle(), ApplicationTitle);
        auto* label = dialog->findChild<QLabel*>(
            dialog == &info ? QStringLiteral("lblInfo") : QStringLiteral("lblConfirmInfo"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), message);
        // Neither markup nor a mnemonic: the text is drawn as it was passed.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->buddy(), nullptr);
    }
}

TEST(MessageDialogs, ConfirmationAnswersCancelOnEscAndOKOnEnter) {
    struct Case {
        Qt::Key key;
        int result;
    };
    // Return and keypad Enter must both accept and Escape must reject. Each case builds a new
    // dialog, so one case's result cannot carry over into the next.
    for (const Case& c :
         {Case{Qt::Key_Escape, QDialog::Rejected}, Case{Qt::Key_Return, QDialog::Accepted},
          Case{Qt::Key_Enter, QDialog::Accepted}}) {
        TConfirmDialogForm dialog(nullptr, QStringLiteral("Delete?"));
        dialog.show();
        // Keys are sent only after the window is exposed, so an early key press is not lost.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, c.key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result) << c.key;
    }
}

TEST(MessageDialogs, HelpersReturnTheButtonPressed) {
    struct Case {
        QString button;
        bool confirm;
        bool openFile;
        bool closeApplication;
    };
    // Each row names the button to click and the expected results of Confirm, ConfirmOpenFile and
    // ShowBugReport. For btnContinue, all three must return false, whether the button is clicked
    // or the dialog is rejected.
    for (const Case& c : {Case{QStringLiteral("btnOK"), true, false, false},
                          Case{QStringLiteral("btnCancel"), false, false, false},
                          Case{QStringLiteral("btnOpen"), false, true, false},
                          Case{QStringLiteral("btnClose"), false, false, true},
                          Case{QStringLiteral("btnContinue"), false, false, false}}) {
        // Each dialog's own button is clicked when it has one, otherwise it is rejected.
        TDialogScript script([&](QDialog& dialog) {
            if (dialog.findChild<QPushButton*>(c.button)) {
                return TDialogScript::Click(dialog, c.button);
            }
            return TDialogScript::Reject(dialog);
        });
        // The four helpers run in this order, which is the order Opened must list below.
        EXPECT_EQ(Confirm(QStringLiteral("Sure?")), c.confirm) << qPrintable(c.button);
        EXPECT_EQ(ConfirmOpenFile(), c.openFile) << qPrintable(c.button);
        EXPECT_EQ(ShowBugReport(), c.closeApplication) << qPrintable(c.button);
        ShowInfo(QStringLiteral("Saved"));
        EXPECT_EQ(
            script.Opened(),
            (QStringList{QStringLiteral("ConfirmDialogForm"), QStringLiteral("OpenFileConfirmForm"),
                         QStringLiteral("BugReportForm"), QStringLiteral("InfoDialogForm")}));
        // The first and last messages come from Confirm and ShowInfo; the texts of the two dialogs
        // in between are not checked.
        EXPECT_EQ(script.Messages().first(), QStringLiteral("Sure?"));
        EXPECT_EQ(script.Messages().last(), QStringLiteral("Saved"));
    }
}

TEST(DialogRoutines, ClampSpinEditBringsTypedValuesIntoRange) {
    QWidget form;
    auto* spin = new QSpinBox(&form);
    spin->setRange(0, 100);
    form.show();
    // The typed 120 exceeds the range of 0 to 100; after clamping, both the value and the shown
    // text must read 100.
    TypeInto(spin, QStringLiteral("120"));
    ClampSpinEdit(spin);
    EXPECT_EQ(spin->value(), 100);
    EXPECT_EQ(spin->text(), QStringLiteral("100"));

    auto* real = new QDoubleSpinBox(&form);
    real->setRange(10, 20);
    real->setValue(15.5);
    // An in-range value stays as it is, and the line edit below is left alone because it is not a
    // spin box.
    ClampSpinEdit(real);
    EXPECT_DOUBLE_EQ(real->value(), 15.5);

    auto* edit = new QLineEdit(QStringLiteral("120"), &form);
    ClampSpinEdit(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("120"));
}

TEST(DialogRoutines, BoldRequiredLabelsMarksOnlyDirectLabelsWithAStar) {
    QWidget panel;
    auto* code = new QLabel(QStringLiteral("Co&de"), &panel);
    auto* name = new QLabel(QStringLiteral("&Name *"), &panel);
    auto* inner = new QWidget(&panel);
    auto* nested = new QLabel(QStringLiteral("&Room *"), inner);
    // Only the direct child whose text has a star turns bold: Co&de has no star, and Room * sits
    // inside a nested widget.
    BoldRequiredLabels(&panel);
    EXPECT_FALSE(code->font().bold());
    EXPECT_TRUE(name->font().bold());
    EXPECT_FALSE(nested->font().bold());
}

TEST(DialogRoutines, LimitTextLengthCapsDirectSingleLineEditors) {
    QWidget panel;
    auto* direct = new QLineEdit(&panel);
    auto* memo = new QPlainTextEdit(&panel);
    auto* inner = new QWidget(&panel);
    auto* nested = new QLineEdit(inner);
    // The 255-character cap applies only to direct QLineEdit children: the memo keeps 300
    // characters, and the nested edit keeps the maxLength of a fresh QLineEdit.
    LimitTextLength(&panel);
    panel.show();
    // Typing 300 characters stops at 255 because maxLength limits typed input.
    TypeInto(direct, QString(300, u'x'));
    EXPECT_EQ(direct->text().size(), 255);
    memo->setPlainText(QString(300, u'x'));
    EXPECT_EQ(memo->toPlainText().size(), 300);
    EXPECT_EQ(nested->maxLength(), QLineEdit().maxLength());
}

TEST(DialogRoutines, FillPlaceholderFillsTextAndNumberPlaceholders) {
    // %s is filled with text and %d with a number; a template without a placeholder comes back
    // unchanged.
    EXPECT_EQ(FillPlaceholder(QStringLiteral("This %s exists"), QStringLiteral("Country")),
              QStringLiteral("This Country exists"));
    EXPECT_EQ(FillPlaceholder(QStringLiteral("You have %d times"), 2),
              QStringLiteral("You have 2 times"));
    EXPECT_EQ(FillPlaceholder(QStringLiteral("No placeholder"), QStringLiteral("x")),
              QStringLiteral("No placeholder"));
}

TEST(DescriptionEditForm, OKGivesTheEditedNoteAndCancelLeavesItToTheCaller) {
    TTestDatabase db;
    // Both passes edit the memo the same way and differ only in the button clicked; Text is read
    // only after OK.
    for (const bool ok : {true, false}) {
        TDescriptionEditForm dialog;
        dialog.Setup(QStringLiteral("Late arrival"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Note"));
        TDialogScript script([&](QDialog& shown) {
            auto* memo = Find<QPlainTextEdit>(&shown, QStringLiteral("memDescription"));
            // The script runs while the dialog is modal, so it first sees the text from Setup and
            // then replaces it before clicking.
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("Late arrival"));
            memo->setPlainText(QStringLiteral("Late arrival\nafter 23:00"));
            return TDialogScript::Click(shown,
                                        ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"));
        });
        EXPECT_EQ(ExecDialog(dialog), ok ? QDialog::Accepted : QDialog::Rejected);
        if (ok) {
            EXPECT_EQ(dialog.Text(), QStringLiteral("Late arrival\nafter 23:00"));
        }
    }
}

TEST(AboutForm, FadesInEveryTickAndStopsFullyOpaque) {
    TAboutForm about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About ") + ApplicationTitle);
    about.show();
    // The form starts at alpha 0 with a 100 ms timer.
    EXPECT_EQ(about.Alpha(), 0);
    ASSERT_TRUE(about.FadeTimer()->isActive());
    EXPECT_EQ(about.FadeTimer()->interval(), 100);
    // FadeStep is called directly instead of waiting for the timer. Each step adds 25, so ten
    // steps reach 250 with the timer still running, and the eleventh stops at 255 and stops the
    // timer.
    for (int tick = 1; tick <= 10; ++tick) {
        about.FadeStep();
        EXPECT_EQ(about.Alpha(), 25 * tick);
        EXPECT_TRUE(about.FadeTimer()->isActive());
    }
    about.FadeStep();
    EXPECT_EQ(about.Alpha(), 255);
    EXPECT_FALSE(about.FadeTimer()->isActive());
}

TEST(AboutForm, ClickingTheAddressOpensTheMailProgram) {
    QList<QUrl> opened;
    // The replacement records the URL instead of starting a mail program and returns true, so the
    // open counts as successful.
    UiSeams().openUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    TAboutForm about(nullptr);
    about.show();
    QTest::mouseClick(Find<QLabel>(&about, QStringLiteral("lblEmail")), Qt::LeftButton);
    // The seams are reset before any assertion, so a failing ASSERT cannot leave the stub in place
    // for later tests.
    ResetUiSeams();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("mailto:") + SupportEmail));
}

// Every caption these dialogs look up has a Spanish row, and the Spanish text is what shows.
TEST(DialogCaptions, EveryKeyHasASpanishRow) {
    TTestDatabase db;
    db.LoginAdmin();
    // The language index is saved and the captions are reloaded before any form is built, so each
    // form takes its captions from the Spanish rows.
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    db.Manager().Settings().ReloadCaptions();
    // Clearing the missing keys here means the final check counts only lookups made by this test.
    db.Manager().Settings().ClearMissingCaptionKeys();

    TLoginForm login(db.Manager());
    EXPECT_EQ(Find<QPushButton>(&login, QStringLiteral("btnOK"))->text(),
              QStringLiteral("I&niciar sesión"));
    TPasswordEditForm password(db.Manager());
    EXPECT_EQ(password.windowTitle(), QStringLiteral("Cambiar contraseña"));
    TDescriptionEditForm note;
    note.Setup(QString());
    TAboutForm about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Acerca de ") + ApplicationTitle);
    EXPECT_EQ(Find<QLabel>(&about, QStringLiteral("lblVersion"))->text(),
              QStringLiteral("Versión %1 (compilación %2)").arg(ProductVersion).arg(ProductBuild));
    TLookup entry;
    entry.LookupTypeID = ltCountry;
    TTypeEditForm type(db.Manager());
    type.Setup(entry, QStringLiteral("País"));
    EXPECT_EQ(type.windowTitle(), QStringLiteral("Añadir País"));
    TLookupEditForm lookup(db.Manager());
    lookup.Setup(ltCreditCardType, QStringLiteral("Tarjeta"), QStringLiteral("Tarjeta"));
    {
        // The messages are looked up only when they are shown.
        TDialogScript script([](QDialog& dialog) {
            if (dialog.objectName() == QStringLiteral("TypeEditForm")) {
                dialog.show();
                TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                         QStringLiteral("Visa"));
                // OK with Visa produces the "already exists" message at index 2, so the editor
                // stays open; Cancel then asks the discard question at index 3.
                TDialogScript::Click(dialog, QStringLiteral("btnOK"));
                return TDialogScript::Click(dialog, QStringLiteral("btnCancel"));
            }
            return TDialogScript::Accept(dialog);
        });
        login.show();
        TypeInto(Find<QLineEdit>(&login, QStringLiteral("edtPassword")), QStringLiteral("x"));
        // The login and password steps account for the first two of the four messages. Their texts
        // are not compared; they are covered by the missing-key check at the end.
        ClickButton(Find<QPushButton>(&login, QStringLiteral("btnOK")));
        TypeInto(Find<QLineEdit>(&login, QStringLiteral("edtPassword")), QStringLiteral("y"));
        password.show();
        TypeInto(Find<QLineEdit>(&password, QStringLiteral("edtOldPassword")), QStringLiteral("x"));
        ClickButton(Find<QPushButton>(&password, QStringLiteral("btnOK")));
        TypeInto(Find<QLineEdit>(&password, QStringLiteral("edtConfirm")), QStringLiteral("z"));
        ClickButton(Find<QPushButton>(&password, QStringLiteral("btnOK")));
        lookup.show();
        ClickButton(Find<QPushButton>(&lookup, QStringLiteral("btnAdd")));
        // Cancelling the changed entry asks before discarding it.
        ASSERT_EQ(script.Messages().size(), 4);
        EXPECT_EQ(script.Messages().at(2), QStringLiteral("Ya existe esta entrada de Tarjeta"));
        EXPECT_EQ(script.Messages().at(3),
                  QStringLiteral("¿Descartar los cambios y cerrar esta ventana?"));
    }
    // Each caption key that was looked up without a row is listed in the failure output.
    EXPECT_TRUE(db.Manager().Settings().MissingCaptionKeys().isEmpty()) << qPrintable(
        QStringList(db.Manager().Settings().MissingCaptionKeys().values()).join(u' '));
}

// A save that fails for a reason the user can act on says which, in the user's language, after
// the database was let go.
TEST(DialogCaptions, TheErrorReportNamesTheCauseOfAFailedSave) {
    TTestDatabase db;
    db.LoginAdmin();
    TFrameManager& fm = db.Manager();
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().ReloadCaptions();
    // The reporter shows a bug report built from the database's last failure. The script records
    // its lblCause text and checks that no transaction is still open when the report appears.
    fm.Database().SetErrorReporter(
        [&fm] { return ReportDatabaseFailure(fm.Database().LastFailure()); });
    QStringList causes;
    TDialogScript script([&](QDialog& dialog) {
        const auto* cause = dialog.findChild<QLabel*>(QStringLiteral("lblCause"));
        causes << (cause ? cause->text() : QString());
        EXPECT_FALSE(fm.Database().InTransaction());
        return TDialogScript::Reject(dialog);
    });
    const auto saveGuest = [&] {
        TGuest guest;
        guest.Name = QStringLiteral("Zoë Müller");
        return fm.Guests().SaveGuest(guest);
    };
    QSqlQuery pragma(db.DataModule().Database());
    // query_only makes SQLite refuse writes, so SaveGuest fails with a read-only cause for the
    // first report.
    ASSERT_TRUE(pragma.exec(QStringLiteral("Pragma query_only = 1")));
    EXPECT_FALSE(saveGuest());
    ASSERT_TRUE(pragma.exec(QStringLiteral("Pragma query_only = 0")));
    // Dropping GuestDescription makes the next lookup fail. Its report has no lblCause text, which
    // is why the second entry in causes is empty.
    ASSERT_TRUE(pragma.exec(QStringLiteral("Drop Table GuestDescription")));
    EXPECT_TRUE(fm.Guests().GetGuestDescription(NewGuid()).isEmpty());

    EXPECT_EQ(script.Opened(), QStringList({"BugReportForm", "BugReportForm"}));
    EXPECT_EQ(causes, QStringList({QStringLiteral("No se puede escribir en la base de datos: el "
                                                  "archivo o su carpeta son de solo lectura. El "
                                                  "cambio no se ha guardado."),
                                   QString()}));
    // The refused save left no guest row behind.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Guest")).toInt(), 0);
}

namespace {

// The dialog's frame, OK button and the open list of its drop-down, against the screen.
struct TDialogFit {
    QRect Screen;
    QRect Dialog;
    QRect OK;
};

// Shows the dialog and waits until it is exposed, so the frame geometry includes the window
// decoration. The OK button is mapped to global coordinates so it can be compared with the screen
// rectangle.
TDialogFit Measure(QDialog& dialog) {
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* ok = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
    return {dialog.screen()->availableGeometry(), dialog.frameGeometry(),
            QRect(ok->mapToGlobal(QPoint()), ok->size())};
}

}  // namespace

// A room type named with all 255 characters its field allows: the room and room rate dialogs
// stay on the screen, the drop-down elides the name and its open list shows it whole.
TEST(DialogBase, A255CharacterNameInADropDownKeepsTheDialogOnTheScreen) {
    TTestDatabase db;
    db.LoginAdmin();
    // The phrase is 37 characters, so seven repeats give 259, and left(255) trims the name to
    // exactly the field's limit.
    const QString longName =
        QStringLiteral("Suite with a view of the old harbour ").repeated(7).left(255);
    TRoomType type;
    type.Name = longName;
    type.AdultNum = 2;
    QString rackRateID;
    // The saved type is then loaded into types, which the rate dialog's Setup receives.
    ASSERT_TRUE(db.Manager().Rooms().SaveRoomType(type, rackRateID));
    TRoomTypeList types;
    ASSERT_TRUE(db.Manager().Rooms().SearchRoomTypes(types, QString()));

    TRoom room;
    TRoomEditForm roomDialog(db.Manager());
    roomDialog.Setup(room);
    TRoomRate rate;
    TRoomRateEditForm rateDialog(db.Manager());
    rateDialog.Setup(rate, types);
    for (TDialogBaseForm* dialog :
         {static_cast<TDialogBaseForm*>(&roomDialog), static_cast<TDialogBaseForm*>(&rateDialog)}) {
        SCOPED_TRACE(qPrintable(dialog->objectName()));
        auto* roomType = Find<QComboBox>(dialog, QStringLiteral("cbbRoomType"));
        // The ASSERT below confirms findText found the name, since an index of -1 would leave the
        // combo without this text.
        roomType->setCurrentIndex(roomType->findText(longName));
        ASSERT_EQ(roomType->currentText(), longName);
        const TDialogFit fit = Measure(*dialog);
        EXPECT_TRUE(fit.Screen.contains(fit.Dialog))
            << fit.Dialog.x() << "," << fit.Dialog.y() << " " << fit.Dialog.width() << "x"
            << fit.Dialog.height() << " on " << fit.Screen.width() << "x" << fit.Screen.height();
        EXPECT_TRUE(fit.Screen.contains(fit.OK));
        // The combo stays narrower than the full name, which shows the name is elided instead of
        // widening the dialog.
        EXPECT_LT(roomType->width(), roomType->fontMetrics().horizontalAdvance(longName));

        // Pending layout events are handled first, so the popup is sized from the settled combo.
        QCoreApplication::processEvents();
        roomType->showPopup();
        QWidget* list = roomType->view()->window();
        ASSERT_TRUE(list->isVisible());
        // The open list must be at least as wide as the name, or as wide as the screen when the
        // name is wider than the screen.
        EXPECT_GE(list->width(),
                  std::min(roomType->view()->fontMetrics().horizontalAdvance(longName),
                           fit.Screen.width()));
        roomType->hidePopup();
    }
}

TEST(DialogBase, NoDialogOpensLargerThanTheScreen) {
    TDescriptionEditForm note;
    note.Setup(QString());
    auto* memo = Find<QPlainTextEdit>(&note, QStringLiteral("memDescription"));
    // A 5000 by 4000 minimum for the memo is larger than the screen; the dialog must still open
    // inside the available area.
    memo->setMinimumSize(5000, 4000);
    note.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&note));
    const QRect frame = note.frameGeometry();
    EXPECT_TRUE(note.screen()->availableGeometry().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " client " << note.geometry().x() << "," << note.geometry().y() << " " << note.width()
        << "x" << note.height();
}

// Esc in the guest dialog with a drop-down open closes the list only; with the list closed, Esc,
// Cancel and closing the window ask before the typed fields are discarded.
TEST(DialogBase, EscClosesAnOpenListFirstAndChangedFieldsAskBeforeDiscarding) {
    TTestDatabase db;
    db.LoginAdmin();
    struct TCase {
        const char* Title;
        std::function<void(QDialog&)> Close;
    };
    // Each closing method runs against its own new dialog, so the cases do not affect one another.
    const std::vector<TCase> closings = {
        {"Esc", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"Cancel",
         [](QDialog& dialog) {
             ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnCancel")));
         }},
        {"window close", [](QDialog& dialog) { dialog.close(); }},
    };
    for (const TCase& closing : closings) {
        SCOPED_TRACE(closing.Title);
        TGuest guest;
        TGuestEditForm dialog(db.Manager());
        dialog.Setup(guest);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* name = Find<QLineEdit>(&dialog, QStringLiteral("edtName"));
        auto* country = Find<QComboBox>(&dialog, QStringLiteral("cbbCountry"));

        // Unchanged, nothing is asked.
        {
            TGuestEditForm untouched(db.Manager());
            untouched.Setup(guest);
            untouched.show();
            untouched.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&untouched));
            // An empty Opened shows that no dialog appeared while the untouched form closed.
            TDialogScript script;
            closing.Close(untouched);
            EXPECT_FALSE(untouched.isVisible());
            EXPECT_TRUE(script.Opened().isEmpty());
        }

        // The first dialog is activated again because the untouched one took focus.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TypeInto(name, QStringLiteral("Ana Torres"));
        country->setFocus();
        country->showPopup();
        QWidget* list = country->view()->window();
        ASSERT_TRUE(list->isVisible());
        {
            TDialogScript script;
            // Esc is sent to the list view, so the open popup receives it before the dialog does.
            QTest::keyClick(country->view(), Qt::Key_Escape);
            EXPECT_FALSE(list->isVisible());
            // The shortcut of the dialog's own Esc action, should it be reached, does the same.
            country->showPopup();
            ASSERT_TRUE(list->isVisible());
            Find<QAction>(&dialog, QStringLiteral("CancelAction"))->trigger();
            EXPECT_FALSE(list->isVisible());
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(script.Opened().isEmpty()) << qPrintable(script.Opened().join(u' '));
            // Events queued by closing the popup are handled before the dialog is closed below.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(name->text(), QStringLiteral("Ana Torres"));

        {
            // Rejecting the confirmation keeps the dialog open, and the typed name is still there.
            TDialogScript keep(TDialogScript::Reject);
            closing.Close(dialog);
            EXPECT_EQ(keep.Opened(), QStringList{QStringLiteral("ConfirmDialogForm")});
            EXPECT_EQ(keep.Messages(),
                      QStringList{QStringLiteral("Discard your changes and close this window?")});
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(name->text(), QStringLiteral("Ana Torres"));
        }
        // Accepting the confirmation discards the changes, and the dialog closes with a Rejected
        // result.
        TDialogScript discard(TDialogScript::Accept);
        closing.Close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}
