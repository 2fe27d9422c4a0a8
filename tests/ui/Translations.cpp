/*
 * Checks that, with the program's language set to index 2, every caption and message looked up has
 * a Spanish row, and that grid columns widen to fit their translated captions. The first test
 * saves the language setting, reloads captions and clears the record of missing keys. It then
 * opens every section and a fixed set of dialogs. A TDialogScript hands each modal dialog to
 * Drive, which fills it in far enough to raise its messages and then rejects it. Last, it checks
 * which dialogs opened and that no caption key was missing. The second test squeezes columns
 * before switching language, then restarts with a narrow saved width.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>

#include <algorithm>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/DescriptionEditForm.h"
#include "common/LookupEditForm.h"
#include "common/SectionBaseForm.h"
#include "common/UiSeams.h"
#include "documents/ExportForm.h"
#include "reservations/RoomSelectForm.h"
#include "security/LoginForm.h"
#include "security/PasswordEditForm.h"
#include "security/Rights.h"
#include "settings/Lookup.h"
#include "shell/AboutForm.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"

namespace {

// Finds the line edit by its object name among the dialog's children and types the text into it
// through TypeInto.
void Type(QDialog& dialog, const char* editor, const QString& text) {
    TypeInto(dialog.findChild<QLineEdit*>(QString::fromLatin1(editor)), text);
}

// Drives each dialog far enough that its messages are looked up too; message dialogs themselves
// have fixed texts.
int Drive(QDialog& dialog, const QString& existingOccupation) {
    // Dispatches on the dialog's object name; a dialog not listed here is rejected at once without
    // input.
    const QString name = dialog.objectName();
    if (name == QStringLiteral("LoginForm")) {
        Type(dialog, "edtUserName", QStringLiteral("Admin"));
        Type(dialog, "edtPassword", QStringLiteral("wrong"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    } else if (name == QStringLiteral("PasswordEditForm")) {
        // The first OK has a confirmation that differs from the new password. The confirmation is
        // then corrected so the second OK reaches the check of the wrong old password, raising two
        // separate messages.
        Type(dialog, "edtOldPassword", QStringLiteral("wrong"));
        Type(dialog, "edtPassword", QStringLiteral("new"));
        Type(dialog, "edtConfirm", QStringLiteral("other"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        Type(dialog, "edtConfirm", QStringLiteral("new"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    } else if (name == QStringLiteral("LookupEditForm")) {
        // Adding from the lookup list opens the TypeEditForm that the test expects among the
        // opened dialogs.
        TDialogScript::Click(dialog, QStringLiteral("btnAdd"));
    } else if (name == QStringLiteral("TypeEditForm")) {
        // A name that already exists among the occupations, so OK raises the duplicate-entry
        // message.
        Type(dialog, "edtName", existingOccupation);
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    }
    // Every driven dialog ends rejected, so the test carries on; Reject's result becomes the
    // dialog's exec result.
    return TDialogScript::Reject(dialog);
}

TEST(TranslationsTest, EveryCaptionOfEveryFormHasASpanishRow) {
    TTestDatabase db;
    // The admin role gets every right, so every section and action the test triggers is present
    // and enabled.
    db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
              {Rights::AllRights(), BuiltIn::AdminRoleID});
    db.LoginAdmin();
    // The order matters: save the language, reload captions in it, and only then clear the missing
    // keys, so only lookups made from here on are counted.
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    db.Manager().Settings().ReloadCaptions();
    db.Manager().Settings().ClearMissingCaptionKeys();

    // The first non-deleted occupation by name; the test stops if there is none, because Drive
    // needs an existing name to cause a duplicate.
    const QString occupation =
        db.Scalar(QStringLiteral("Select LookupName From Lookup Where LookupTypeID = ? And "
                                 "IsDelete = 0 Order By LookupName"),
                  {int(ltOccupation)})
            .toString();
    ASSERT_FALSE(occupation.isEmpty());
    // The script lives until the end of the test and drives every modal dialog opened meanwhile.
    TDialogScript script([&occupation](QDialog& dialog) { return Drive(dialog, occupation); });

    RegisterSections();
    TMainForm mainForm(db.Manager());
    mainForm.show();
    // Every section of the program, created in Spanish, shown and reloaded.
    ASSERT_FALSE(mainForm.Sections().isEmpty());
    for (TSectionBaseForm* section : mainForm.Sections()) {
        mainForm.ShowSection(section);
        section->RefreshSection();
    }
    {
        TLoginForm login(db.Manager());
        ExecDialog(login);
    }
    // These actions open PasswordEditForm and AboutForm, both of which are checked below.
    mainForm.Action(QStringLiteral("ChangePasswordAction"))->trigger();
    mainForm.Action(QStringLiteral("AboutAction"))->trigger();
    {
        TDescriptionEditForm note(&mainForm);
        note.Setup(QStringLiteral("A note"));
        ExecDialog(note);
    }
    {
        QTableView grid;
        TExportForm exportForm(&mainForm);
        exportForm.Setup(&grid, QStringLiteral("Guests"));
        ExecDialog(exportForm);
    }
    {
        TRoomSelectForm rooms(db.Manager(), &mainForm);
        rooms.Setup(1, 0, QString(), 0, QDate::currentDate(), QDate::currentDate().addDays(1));
        ExecDialog(rooms);
    }
    // Opens the occupation lookup list as LookupEditForm, using the lookup type's title from
    // settings.
    OpenLookupDialog(db.Manager(), ltOccupation,
                     db.Manager().Settings().LookupTypeNames(ltOccupation).Title,
                     QStringLiteral("Occupation"), &mainForm);

    for (const char* form : {"LoginForm", "PasswordEditForm", "AboutForm", "DescriptionEditForm",
                             "LookupEditForm", "TypeEditForm", "ExportForm", "RoomSelectForm"}) {
        EXPECT_TRUE(script.Opened().contains(QString::fromLatin1(form))) << form;
    }
    // The password mismatch, the wrong old password and the duplicate entry were all reached.
    EXPECT_EQ(script.Opened().count(QStringLiteral("InfoDialogForm")), 3);
    // Copied into a list and sorted so the failure message names the missing keys in a stable
    // order.
    QStringList missing(db.Manager().Settings().MissingCaptionKeys().begin(),
                        db.Manager().Settings().MissingCaptionKeys().end());
    std::sort(missing.begin(), missing.end());
    EXPECT_TRUE(missing.isEmpty()) << "no Spanish row for:\n" << qPrintable(missing.join(u'\n'));

    // Any question asked while the main window closes is accepted, so close does not block.
    TDialogScript closing(TDialogScript::Accept);
    mainForm.close();
}

// Every shown column of every record grid of the sections is at least as wide as its caption.
void ExpectCaptionsFit(TMainForm& form) {
    for (TSectionBaseForm* section : form.Sections()) {
        form.ShowSection(section);
        // Only grids named GridTable count; hidden columns are skipped below.
        for (QTableView* grid : section->findChildren<QTableView*>(QStringLiteral("GridTable"))) {
            const QHeaderView* header = grid->horizontalHeader();
            for (int column = 0; column < header->count(); ++column) {
                if (!header->isSectionHidden(column)) {
                    // sectionSizeHint is the width the header needs for the caption text, so a
                    // smaller section would cut it off.
                    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                        << qPrintable(section->objectName()) << ": "
                        << qPrintable(grid->model()->headerData(column, Qt::Horizontal).toString());
                }
            }
        }
    }
}

TEST(TranslationsTest, GridColumnsAreAsWideAsTheirSpanishCaptions) {
    TTestDatabase db;
    db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
              {Rights::AllRights(), BuiltIn::AdminRoleID});
    db.LoginAdmin();
    RegisterSections();
    {
        // In English, every column squeezed as a user may leave it, then a switch to Spanish.
        TMainForm mainForm(db.Manager());
        mainForm.show();
        for (TSectionBaseForm* section : mainForm.Sections()) {
            // Every grid of every section, whatever its name, is squeezed to 10 pixels per column
            // before the language changes.
            for (QTableView* grid : section->findChildren<QTableView*>()) {
                for (int column = 0; column < grid->horizontalHeader()->count(); ++column) {
                    grid->horizontalHeader()->resizeSection(column, 10);
                }
            }
        }
        mainForm.Action(QStringLiteral("SpanishAction"))->trigger();
        ExpectCaptionsFit(mainForm);
    }
    // Started again in Spanish, with a kept width narrower than the caption.
    Config::WriteConfigInt(QStringLiteral("RoomSectionForm"), QStringLiteral("colRoomType"), 10);
    TMainForm mainForm(db.Manager());
    mainForm.show();
    ExpectCaptionsFit(mainForm);
}

}  // namespace
