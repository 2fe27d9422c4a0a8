#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>

#include <algorithm>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/LookupEditForm.h"
#include "data/Lookup.h"
#include "documents/ExportForm.h"
#include "security/LoginForm.h"
#include "security/PasswordEditForm.h"
#include "security/Rights.h"
#include "shell/AboutForm.h"
#include "shell/DescriptionEditForm.h"
#include "shell/MainForm.h"
#include "shell/SectionBaseForm.h"
#include "shell/SectionRegistry.h"
#include "shell/UiSeams.h"

namespace {

void Type(QDialog& dialog, const char* editor, const QString& text) {
    TypeInto(dialog.findChild<QLineEdit*>(QString::fromLatin1(editor)), text);
}

// Drives each dialog far enough that its messages are looked up too; message dialogs themselves
// have fixed texts.
int Drive(QDialog& dialog, const QString& existingOccupation) {
    const QString name = dialog.objectName();
    if (name == QStringLiteral("LoginForm")) {
        Type(dialog, "edtUserName", QStringLiteral("Admin"));
        Type(dialog, "edtPassword", QStringLiteral("wrong"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    } else if (name == QStringLiteral("PasswordEditForm")) {
        Type(dialog, "edtOldPassword", QStringLiteral("wrong"));
        Type(dialog, "edtPassword", QStringLiteral("new"));
        Type(dialog, "edtConfirm", QStringLiteral("other"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        Type(dialog, "edtConfirm", QStringLiteral("new"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    } else if (name == QStringLiteral("LookupEditForm")) {
        TDialogScript::Click(dialog, QStringLiteral("btnAdd"));
    } else if (name == QStringLiteral("TypeEditForm")) {
        Type(dialog, "edtName", existingOccupation);
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    }
    return TDialogScript::Reject(dialog);
}

TEST(TranslationsTest, EveryCaptionOfEveryFormHasASpanishRow) {
    TTestDatabase db;
    db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
              {Rights::AllRights(), BuiltIn::AdminRoleID});
    db.LoginAdmin();
    db.Manager().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    db.Manager().ReloadCaptions();
    db.Manager().ClearMissingCaptionKeys();

    const QString occupation =
        db.Scalar(QStringLiteral("Select LookupName From Lookup Where LookupTypeID = ? And "
                                 "IsDelete = 0 Order By LookupName"),
                  {int(ltOccupation)})
            .toString();
    ASSERT_FALSE(occupation.isEmpty());
    TDialogScript script([&occupation](QDialog& dialog) { return Drive(dialog, occupation); });

    RegisterSections();
    TMainForm mainForm;
    mainForm.show();
    // Every section of the program, created in Spanish, shown and reloaded.
    ASSERT_FALSE(mainForm.Sections().isEmpty());
    for (TSectionBaseForm* section : mainForm.Sections()) {
        mainForm.ShowSection(section);
        section->RefreshSection();
    }
    {
        TLoginForm login;
        ExecDialog(login);
    }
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
    OpenLookupDialog(ltOccupation, db.Manager().LookupTypeNames(ltOccupation).Title,
                     QStringLiteral("Occupation"), &mainForm);

    for (const char* form : {"LoginForm", "PasswordEditForm", "AboutForm", "DescriptionEditForm",
                             "LookupEditForm", "TypeEditForm", "ExportForm"}) {
        EXPECT_TRUE(script.Opened().contains(QString::fromLatin1(form))) << form;
    }
    // The password mismatch, the wrong old password and the duplicate entry were all reached.
    EXPECT_EQ(script.Opened().count(QStringLiteral("InfoDialogForm")), 3);
    QStringList missing(db.Manager().MissingCaptionKeys().begin(),
                        db.Manager().MissingCaptionKeys().end());
    std::sort(missing.begin(), missing.end());
    EXPECT_TRUE(missing.isEmpty()) << "no Spanish row for:\n" << qPrintable(missing.join(u'\n'));

    TDialogScript closing(TDialogScript::Accept);
    mainForm.close();
}

}  // namespace
