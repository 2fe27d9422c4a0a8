/*
 * Drives the guest section form against a test database as a user would: guests are saved through
 * the manager, then the form is opened, searched, and used to add, edit, annotate, delete and
 * export guests. Each test goes through the fixture's Open, which writes a right string into the
 * admin role, logs in and builds a fresh section, so actions are checked under those rights. The
 * helpers read the grid's model directly: Names gives the sorted names in view and Focused gives
 * the focused row's first column. The last test switches the language to Spanish, runs every
 * dialog the guest and company forms open, and fails on any caption key that was looked up without
 * a Spanish row.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "guests/Guest.h"
#include "guests/GuestDataSource.h"
#include "guests/GuestSectionForm.h"
#include "guests/GuestSelectForm.h"
#include "security/Rights.h"

namespace {

// Right string under which every guest action is expected to be enabled; tests pass a narrower
// string to see actions turn off.
const QString AllGuestRights = QStringLiteral("3|22|23|24|25");

// Fires a timer at once by sending it a timer event carrying its own ID, so the test does not wait
// out the interval; the timer must be active, since an inactive timer has no valid ID to match.
void Expire(QTimer* timer) {
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// Each test gets its own test database and at most one live section, which is replaced on every
// Open.
class GuestSectionTest : public ::testing::Test {
protected:
    // Rights must be written before LoginAdmin so the session loads them; InitSection must run
    // before show so the grid has its data source.
    TGuestSectionForm& Open(const QString& rightStr = AllGuestRights) {
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {rightStr, BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        // The old section is destroyed before the new one is built, so whatever it writes as it
        // goes, such as the column widths the export test checks, is stored before the new section
        // reads it.
        m_section.reset();
        m_section = std::make_unique<TGuestSectionForm>(m_db.Manager());
        m_section->InitSection();
        m_section->show();
        return *m_section;
    }

    // The returned guest carries the ID assigned on save, which later steps use to find its row.
    TGuest SaveGuest(const QString& name, const QString& phone, const QString& email) {
        TGuest guest;
        guest.Name = name;
        guest.Phone1 = phone;
        guest.Email = email;
        EXPECT_TRUE(m_db.Manager().Guests().SaveGuest(guest));
        return guest;
    }

    // Sorted so the checks do not depend on the grid's row order.
    QStringList Names() const {
        QStringList names;
        const QAbstractItemModel* model = m_section->Grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            names << model->index(row, TGuestDataSource::Name).data().toString();
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // An empty string means no row is focused (row -1), for example after a search that finds
    // nothing.
    QString Focused() const {
        const int row = m_section->FocusedRow();
        return row < 0 ? QString() : m_section->Grid()->model()->index(row, 0).data().toString();
    }

    // Return submits the typed text. The filters add up, so a later search narrows an earlier one
    // rather than replacing it.
    void Search(const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(m_section.get(), QString::fromLatin1(field));
        TypeInto(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    TTestDatabase m_db;
    std::unique_ptr<TGuestSectionForm> m_section;
};

TEST_F(GuestSectionTest, SearchesByNameEmailAndPhoneAndCountsTheRows) {
    SaveGuest(QStringLiteral("Anders Holm"), QStringLiteral("555 100"), QStringLiteral("ah@a.ex"));
    SaveGuest(QStringLiteral("Diana Prince"), QStringLiteral("0155"), QStringLiteral("di@isle.ex"));
    SaveGuest(QStringLiteral("Ivan Petrov"), QStringLiteral("999"), QStringLiteral("ivan@b.ex"));
    TGuestSectionForm& section = Open();
    EXPECT_EQ(Names(), QStringList({"Anders Holm", "Diana Prince", "Ivan Petrov"}));
    EXPECT_EQ(GridFooter(section.Grid())->Text(TGuestDataSource::Name),
              QStringLiteral("3 Record(s)"));
    EXPECT_EQ(Find<QGroupBox>(&section, QStringLiteral("grpData"))->title(),
              QStringLiteral("Guests"));
    EXPECT_EQ(Find<QPushButton>(&section, QStringLiteral("btnDelete"))->text(),
              QStringLiteral("&Delete"));
    EXPECT_EQ(section.Grid()->model()->headerData(TGuestDataSource::Phone1, Qt::Horizontal),
              QStringLiteral("Phone1"));

    // Worked example: "an" matches all three names regardless of case. "55" then keeps 555 100 and
    // 0155 and drops 999. "ISLE" matches only Diana's address, so the email match also ignores
    // case.
    Search("edtName", QStringLiteral("an"));
    Search("edtPhone", QStringLiteral("55"));
    EXPECT_EQ(Names(), QStringList({"Anders Holm", "Diana Prince"}));
    Search("edtEmail", QStringLiteral("ISLE"));
    EXPECT_EQ(Names(), QStringList({"Diana Prince"}));
    EXPECT_EQ(GridFooter(section.Grid())->Text(TGuestDataSource::Name),
              QStringLiteral("1 Record(s)"));
    // No gender was set when saving, and the grid is expected to show Male for that default.
    EXPECT_EQ(section.Grid()->model()->index(0, TGuestDataSource::Gender).data(),
              QStringLiteral("Male"));
}

TEST_F(GuestSectionTest, AddEditDeleteAndNotesFollowTheRights) {
    const TGuest ivan =
        SaveGuest(QStringLiteral("Ivan Petrov"), QStringLiteral("999"), QStringLiteral("iv@b.ex"));
    SaveGuest(QStringLiteral("Zoe Adler"), QString(), QString());

    // Under this narrower string only Edit is expected to stay enabled.
    TGuestSectionForm& limited = Open(QStringLiteral("3|23"));
    EXPECT_FALSE(limited.AddAction()->isEnabled());
    EXPECT_TRUE(limited.EditAction()->isEnabled());
    EXPECT_FALSE(limited.DeleteAction()->isEnabled());
    EXPECT_FALSE(limited.DescriptionEditAction()->isEnabled());

    TGuestSectionForm& section = Open();
    {
        // The script answers the edit dialog that Add opens: it types a name and confirms.
        TDialogScript add([](QDialog& dialog) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                     QStringLiteral("Mara Quist"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    }
    // The new guest is focused after the reload. The footer then counts the two saved guests plus
    // the added one.
    EXPECT_EQ(Focused(), QStringLiteral("Mara Quist"));
    EXPECT_EQ(GridFooter(section.Grid())->Text(TGuestDataSource::Name),
              QStringLiteral("3 Record(s)"));

    // Rows are sorted by name, so the row is found through the guest's ID rather than assumed.
    section.FocusRow(section.List().IndexOfID(ivan.ID));
    {
        TDialogScript edit([](QDialog& dialog) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtPhone2")), QStringLiteral("42"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        // Edit works on the focused row, so focus must be set first. After the save the same guest
        // is still focused and shows the new second phone.
        section.EditAction()->trigger();
    }
    EXPECT_EQ(Focused(), QStringLiteral("Ivan Petrov"));
    EXPECT_EQ(section.Grid()->model()->index(section.FocusedRow(), TGuestDataSource::Phone2).data(),
              QStringLiteral("42"));

    // Two notes are written in turn on the same guest. The memo shows the second, and the table
    // still holds a single row, so a second save replaces the note rather than adding one.
    for (const char* note : {"Allergic to feathers", "Prefers a quiet room"}) {
        TDialogScript write([note](QDialog& dialog) {
            Find<QPlainTextEdit>(&dialog, QStringLiteral("memDescription"))
                ->setPlainText(QString::fromLatin1(note));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        section.DescriptionEditAction()->trigger();
    }
    EXPECT_EQ(Find<QPlainTextEdit>(&section, QStringLiteral("memDescription"))->toPlainText(),
              QStringLiteral("Prefers a quiet room"));
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From GuestDescription")).toInt(), 1);

    {
        // Rejecting the confirmation must leave all three guests; the script also records the
        // question that was shown.
        TDialogScript refuse(TDialogScript::Reject);
        section.DeleteAction()->trigger();
        EXPECT_EQ(refuse.Messages(),
                  QStringList({QStringLiteral("Are you sure you want to delete this guest?")}));
    }
    EXPECT_EQ(Names().size(), 3);
    {
        // Delete acts on Ivan, who is still focused from the edit. The guest leaves the grid, but
        // its row stays in the table with IsDelete set.
        TDialogScript confirm(TDialogScript::Accept);
        section.DeleteAction()->trigger();
    }
    EXPECT_EQ(Names(), QStringList({"Mara Quist", "Zoe Adler"}));
    EXPECT_EQ(
        m_db.Scalar(QStringLiteral("Select IsDelete From Guest Where ID = ?"), {ivan.ID}).toInt(),
        1);
}

TEST_F(GuestSectionTest, ExportOpensTheExportDialogAndColumnWidthsAreKept) {
    SaveGuest(QStringLiteral("Ivan Petrov"), QString(), QString());
    TGuestSectionForm& section = Open();
    auto* exportImage = Find<QToolButton>(&section, QStringLiteral("ExportImage"));
    EXPECT_EQ(exportImage->toolTip(), QStringLiteral("Export..."));
    {
        // The script rejects whatever opens, so the export dialog is only checked to have opened,
        // by its object name.
        TDialogScript script(TDialogScript::Reject);
        ClickButton(exportImage);
        EXPECT_EQ(script.Opened(), QStringList({QStringLiteral("ExportForm")}));
    }

    // The width is expected to be written when the section is replaced in Open and read back by
    // the new one.
    section.Grid()->horizontalHeader()->resizeSection(TGuestDataSource::Email, 211);
    TGuestSectionForm& reopened = Open();
    EXPECT_EQ(reopened.Grid()->horizontalHeader()->sectionSize(TGuestDataSource::Email), 211);
}

// Every caption the guest and company forms look up has a Spanish row.
TEST_F(GuestSectionTest, EveryGuestAndCompanyFormHasItsSpanishCaptions) {
    SaveGuest(QStringLiteral("Ivan Petrov"), QString(), QString());
    // The language index is saved and the captions reloaded before Open, so the section is built
    // in Spanish.
    m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"),
                                            2);
    ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    m_db.Manager().Settings().ReloadCaptions();
    TGuestSectionForm& section = Open();
    // Keys missed while the section was being built are dropped. LanguageChanged then looks up the
    // section's own captions again, so those are still checked.
    m_db.Manager().Settings().ClearMissingCaptionKeys();
    section.LanguageChanged();

    // One script serves every nested dialog, told apart by object name. The guest dialog opens the
    // company list. The company list runs add, edit and delete, and the company edit dialog names
    // the company. Any other dialog is rejected, including the delete confirmations and the export
    // form.
    TDialogScript script([](QDialog& dialog) {
        const QString name = dialog.objectName();
        if (name == QStringLiteral("GuestEditForm")) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Ole"));
            TDialogScript::Click(dialog, QStringLiteral("btnCompany"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        if (name == QStringLiteral("CompanyForm")) {
            // The company list's search is fired at once, so the list is filled before its buttons
            // are pressed.
            Expire(Find<QTimer>(&dialog, QStringLiteral("AutoSearchTimer")));
            TDialogScript::Click(dialog, QStringLiteral("btnAddCompany"));
            TDialogScript::Click(dialog, QStringLiteral("btnEditCompany"));
            TDialogScript::Click(dialog, QStringLiteral("btnDeleteCompany"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        if (name == QStringLiteral("CompanyEditForm")) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Acme"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        return TDialogScript::Reject(dialog);
    });
    section.AddAction()->trigger();
    section.DeleteAction()->trigger();
    ClickButton(Find<QToolButton>(&section, QStringLiteral("ExportImage")));
    {
        TGuest chosen;
        // The guest picker is not reached from the section, so it is opened directly to look up
        // its captions too; its input timer is fired so it searches before Edit is pressed.
        TGuestSelectForm picker(m_db.Manager());
        picker.Setup(chosen, QString());
        Expire(Find<QTimer>(&picker, QStringLiteral("InputTimer")));
        ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnEdit")));
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Seleccionar un huésped"));
    }
    // Proves each form was actually opened, so a clean missing-key list really covers them.
    for (const char* form :
         {"GuestEditForm", "CompanyForm", "CompanyEditForm", "ConfirmDialogForm", "ExportForm"}) {
        EXPECT_TRUE(script.Opened().contains(QString::fromLatin1(form))) << form;
    }
    EXPECT_EQ(Find<QGroupBox>(&section, QStringLiteral("grpData"))->title(),
              QStringLiteral("Huéspedes"));
    // Sorted so the failure message lists the keys in a stable order.
    QStringList missing(m_db.Manager().Settings().MissingCaptionKeys().begin(),
                        m_db.Manager().Settings().MissingCaptionKeys().end());
    std::sort(missing.begin(), missing.end());
    EXPECT_TRUE(missing.isEmpty()) << "no Spanish row for:\n" << qPrintable(missing.join(u'\n'));
}

}  // namespace
