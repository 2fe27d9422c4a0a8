/*
 * Drives the staff section as a user would: the department tree filters the grid, and rights and
 * the focused row enable the actions. Department and staff dialogs add, rename and delete entries,
 * and the tests also reset passwords, edit notes and check that every caption has a Spanish row.
 * SetUp stores the company name and two departments: Kitchen with two members and the empty
 * Garden. Each Open writes one rights string into both the admin and new-staff roles, logs a user
 * in with an empty password and builds a fresh section. The helpers read grid columns and tree
 * texts and click through the viewports, so selection goes through the views' mouse handling.
 * Modal dialogs are answered by TDialogScript callbacks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "security/Password.h"
#include "security/PermissionSectionForm.h"
#include "security/Rights.h"
#include "security/RoleEditForm.h"
#include "security/StaffDataSource.h"
#include "security/StaffSectionForm.h"
#include "settings/Lookup.h"

namespace {

// Every right of the staff section: open it, departments 42-44, staff 45-49.
const QString StaffRights = QStringLiteral("8|42|43|44|45|46|47|48|49");

// Reads each model row's display text in one column; by default the Name column.
QStringList Column(QTableView* grid, int column = TStaffDataSource::Name) {
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        values << grid->model()->index(row, column).data().toString();
    }
    return values;
}

// Gives the text in column 0 of the current row, or an empty string when no row is current.
QString FocusedName(QTableView* grid) {
    const QModelIndex current = grid->selectionModel()->currentIndex();
    return current.isValid() ? grid->model()->index(current.row(), 0).data().toString() : QString();
}

// Clicks the centre of the row's first cell, so the current row changes the way a mouse click
// would; a name not in the grid fails the test.
void FocusName(QTableView* grid, const QString& name) {
    const int row = static_cast<int>(Column(grid).indexOf(name));
    ASSERT_GE(row, 0) << qPrintable(name);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
}

// Flattens two tree levels: each top item, then its children with one leading space, as in "Hotel
// Miramar", " Kitchen (2)".
QStringList TreeTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        texts << top->text(0);
        for (int j = 0; j < top->childCount(); ++j) {
            texts << u' ' + top->child(j)->text(0);
        }
    }
    return texts;
}

// Searches only under the first top-level item and matches column 1, which holds the bare name,
// while column 0 also carries the member count. A missing name records a failure and gives
// nullptr.
QTreeWidgetItem* DepartmentNode(QTreeWidget* tree, const QString& name) {
    QTreeWidgetItem* top = tree->topLevelItem(0);
    for (int j = 0; j < top->childCount(); ++j) {
        if (top->child(j)->text(1) == name) {
            return top->child(j);
        }
    }
    ADD_FAILURE() << "no department " << qPrintable(name);
    return nullptr;
}

void SelectNode(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    // Clicks the item's centre in the viewport, so it becomes current the way a user's click would
    // make it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

QAction* SectionAction(QWidget* section, const char* name) {
    return Find<QAction>(section, QString::fromLatin1(name));
}

void Pick(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    // findText matches the whole shown text, case included; a missing entry fails the test.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << qPrintable(text);
    box->setCurrentIndex(index);
}

class StaffSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The company name is saved so it becomes the tree's root item.
        m_db.Manager().Settings().SetSettingStr(QStringLiteral("Company"), QStringLiteral("Name"),
                                                QStringLiteral("Hotel Miramar"));
        ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Company")));
        m_kitchen = AddDepartment(QStringLiteral("Kitchen"));
        m_empty = AddDepartment(QStringLiteral("Garden"));
        // Kitchen gets two members and Garden (m_empty) stays empty, which the delete and count
        // checks rely on.
        AddMember(QStringLiteral("Carla Cook"), m_kitchen);
        AddMember(QStringLiteral("Karl Chef"), m_kitchen);
    }

    TStaffSectionForm& Open(const QString& rightStr,
                            const QString& user = QStringLiteral("Admin")) {
        // Both roles get the same rights, so it does not matter whether Admin or a new-staff
        // member logs in.
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID In (?, ?)"),
                    {rightStr, BuiltIn::AdminRoleID, BuiltIn::NewStaffRoleID});
        // Login gives back the user's name on success; every fixture member has an empty password.
        EXPECT_EQ(m_db.Manager().Security().Login(user, QString()), user);
        // The assignment destroys any section made by an earlier Open, so a test may open again
        // with other rights.
        m_section = std::make_unique<TStaffSectionForm>(m_db.Manager());
        m_section->InitSection();
        m_section->show();
        return *m_section;
    }

    QString AddDepartment(const QString& name) {
        TDepartment department;
        department.Name = name;
        EXPECT_TRUE(m_db.Manager().Security().SaveDepartment(department));
        return department.ID;
    }

    QString AddMember(const QString& name, const QString& departmentID) {
        TStaff staff;
        staff.Name = name;
        staff.DepartmentID = departmentID;
        // The department must already be in the cached list, since its name is copied from there
        // without a check.
        staff.Department = m_db.Manager().Security().Departments().FindByID(departmentID)->Name;
        staff.RoleID = BuiltIn::NewStaffRoleID;
        staff.Role = QStringLiteral("Front Desk");
        // The hash of an empty password, so members can log in with an empty password as Open
        // does.
        staff.Password = Password::Hash(QString());
        EXPECT_TRUE(m_db.Manager().Security().SaveStaff(staff));
        return staff.ID;
    }

    QTreeWidget* Tree() { return m_section->DepartmentTree(); }
    QTableView* Grid() { return m_section->Grid(); }

    TTestDatabase m_db;
    QString m_kitchen;
    QString m_empty;
    std::unique_ptr<TStaffSectionForm> m_section;
};

TEST_F(StaffSectionTest, TreeShowsTheHotelAndDepartmentsAndFiltersTheGrid) {
    Open(StaffRights);
    // The counts add up to the three grid rows: Admin in General plus the two Kitchen members.
    EXPECT_EQ(TreeTexts(Tree()),
              (QStringList{QStringLiteral("Hotel Miramar"), QStringLiteral(" General (1)"),
                           QStringLiteral(" Kitchen (2)"), QStringLiteral(" Garden (0)")}));
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));
    EXPECT_EQ(Column(Grid()).size(), 3);
    EXPECT_EQ(GridFooter(Grid())->Text(TStaffDataSource::Name), QStringLiteral("3 Record(s)"));

    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Kitchen")));
    EXPECT_EQ(Column(Grid()),
              (QStringList{QStringLiteral("Carla Cook"), QStringLiteral("Karl Chef")}));
    EXPECT_EQ(Column(Grid(), TStaffDataSource::Department),
              (QStringList{QStringLiteral("Kitchen"), QStringLiteral("Kitchen")}));
    // Status is shown as a check box, checked for an active member.
    EXPECT_EQ(Grid()->model()->index(0, TStaffDataSource::Status).data(Qt::CheckStateRole),
              QVariant(Qt::Checked));
    EXPECT_EQ(GridFooter(Grid())->Text(TStaffDataSource::Name), QStringLiteral("2 Record(s)"));

    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Garden")));
    EXPECT_TRUE(Column(Grid()).isEmpty());
    // With no row focused there is nothing to edit and no note to show.
    EXPECT_FALSE(SectionAction(m_section.get(), "StaffEditAction")->isEnabled());
    EXPECT_TRUE(Find<QPlainTextEdit>(m_section.get(), QStringLiteral("memDescription"))
                    ->toPlainText()
                    .isEmpty());

    // A refresh (F5 in the main window) searches again and keeps the selected department.
    AddMember(QStringLiteral("Gina Gardener"), m_empty);
    // The new member was added after the grid was filled; the refresh reads anew and Garden stays
    // selected.
    m_section->RefreshSection();
    EXPECT_EQ(Column(Grid()), QStringList{QStringLiteral("Gina Gardener")});
}

TEST_F(StaffSectionTest, StaffActionsFollowRightsAndProtectAdminAndTheUser) {
    struct TCase {
        const char* RightStr;
        bool Add, Edit, Delete, Reset, Note;
    };
    // Each case checks the five staff actions against one rights string, always with 8 to open the
    // section.
    for (const TCase& c : {TCase{"8|45|46|47|48|49", true, true, true, true, true},
                           TCase{"8|46", false, true, false, false, false},
                           TCase{"8|47|49", false, false, true, false, true},
                           TCase{"8|45|48", true, false, false, true, false}}) {
        SCOPED_TRACE(c.RightStr);
        TStaffSectionForm& section = Open(QString::fromLatin1(c.RightStr));
        FocusName(Grid(), QStringLiteral("Carla Cook"));
        EXPECT_EQ(SectionAction(&section, "StaffAddAction")->isEnabled(), c.Add);
        EXPECT_EQ(SectionAction(&section, "StaffEditAction")->isEnabled(), c.Edit);
        EXPECT_EQ(SectionAction(&section, "StaffDeleteAction")->isEnabled(), c.Delete);
        EXPECT_EQ(SectionAction(&section, "ResetPasswordAction")->isEnabled(), c.Reset);
        EXPECT_EQ(SectionAction(&section, "DescriptionEditAction")->isEnabled(), c.Note);
        // The delete button follows the same rule as StaffDeleteAction.
        EXPECT_EQ(Find<QPushButton>(&section, QStringLiteral("btnDelete"))->isEnabled(), c.Delete);

        // The admin row can never be deleted, whatever the rights, while editing it still follows
        // the rights.
        FocusName(Grid(), QStringLiteral("Admin"));
        EXPECT_FALSE(SectionAction(&section, "StaffDeleteAction")->isEnabled());
        EXPECT_EQ(SectionAction(&section, "StaffEditAction")->isEnabled(), c.Edit);
    }

    // The logged-in user cannot delete themselves, but can delete the others.
    TStaffSectionForm& section = Open(StaffRights, QStringLiteral("Karl Chef"));
    // Logged in as Karl Chef, his own row cannot be deleted, but Carla's can.
    FocusName(Grid(), QStringLiteral("Karl Chef"));
    EXPECT_FALSE(SectionAction(&section, "StaffDeleteAction")->isEnabled());
    FocusName(Grid(), QStringLiteral("Carla Cook"));
    EXPECT_TRUE(SectionAction(&section, "StaffDeleteAction")->isEnabled());
}

TEST_F(StaffSectionTest, TreeMenuAndDepartmentActionsFollowTheNodeAndRights) {
    // The built-in department stays protected even when nobody is in it.
    m_db.Scalar(QStringLiteral("Update Staff Set DepartmentID = ? Where ID = ?"),
                {m_kitchen, BuiltIn::AdminStaffID});
    m_db.Manager().Security().LoadStaff();
    TStaffSectionForm& section = Open(StaffRights);
    ASSERT_TRUE(TreeTexts(Tree()).contains(QStringLiteral(" General (0)")));
    // Sends a context menu event at the node's centre and lists the visible menu actions, marking
    // disabled ones " (off)". It closes the menu and checks that the node under the click became
    // current.
    auto menuShows = [&](QTreeWidgetItem* item) {
        const QPoint pos = Tree()->visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos,
                                Tree()->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(Tree()->viewport(), &event);
        QStringList shown;
        for (QAction* action : section.TreeMenu()->actions()) {
            if (action->isVisible()) {
                shown << action->objectName() + (action->isEnabled() ? "" : " (off)");
            }
        }
        section.TreeMenu()->hide();
        EXPECT_EQ(Tree()->currentItem(), item);
        return shown;
    };
    // The root only offers adding; Kitchen cannot be deleted because it has members, and General
    // cannot be deleted although it is now empty.
    EXPECT_EQ(menuShows(Tree()->topLevelItem(0)),
              QStringList{QStringLiteral("DepartmentAddAction")});
    EXPECT_EQ(menuShows(DepartmentNode(Tree(), QStringLiteral("Garden"))),
              (QStringList{QStringLiteral("DepartmentEditAction"),
                           QStringLiteral("DepartmentDeleteAction")}));
    EXPECT_EQ(menuShows(DepartmentNode(Tree(), QStringLiteral("Kitchen"))),
              (QStringList{QStringLiteral("DepartmentEditAction"),
                           QStringLiteral("DepartmentDeleteAction (off)")}));
    EXPECT_EQ(menuShows(DepartmentNode(Tree(), QStringLiteral("General"))),
              (QStringList{QStringLiteral("DepartmentEditAction"),
                           QStringLiteral("DepartmentDeleteAction (off)")}));

    // Without the department rights nothing is enabled.
    Open(QStringLiteral("8|45"));
    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Garden")));
    for (const char* name :
         {"DepartmentAddAction", "DepartmentEditAction", "DepartmentDeleteAction"}) {
        EXPECT_FALSE(SectionAction(m_section.get(), name)->isEnabled()) << name;
    }
}

TEST_F(StaffSectionTest, DepartmentsAreAddedRenamedAndDeletedThroughTheirDialog) {
    TStaffSectionForm& section = Open(StaffRights);
    QStringList titles;
    QString typed;
    // Every department dialog first gets blanks, which must disable OK, then KITCHEN, which the
    // duplicate check refuses. Only then is typed entered and OK pressed.
    TDialogScript script([&](QDialog& dialog) {
        if (dialog.objectName() != QStringLiteral("DepartmentEditForm")) {
            return TDialogScript::Accept(dialog);
        }
        titles << dialog.windowTitle();
        auto* name = Find<QLineEdit>(&dialog, QStringLiteral("edtName"));
        TypeInto(name, QStringLiteral("   "));
        EXPECT_FALSE(Find<QPushButton>(&dialog, QStringLiteral("btnOK"))->isEnabled());
        TypeInto(name, QStringLiteral("KITCHEN"));
        if (TDialogScript::Click(dialog, QStringLiteral("btnOK")) == QDialog::Accepted) {
            return int(QDialog::Accepted);
        }
        TypeInto(name, typed);
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });

    // Stored as " Spa (0)": the spaces around the typed name are trimmed.
    typed = QStringLiteral("  Spa ");
    SectionAction(&section, "DepartmentAddAction")->trigger();
    EXPECT_EQ(script.Messages(), QStringList{QStringLiteral("This department exists!")});
    EXPECT_TRUE(TreeTexts(Tree()).contains(QStringLiteral(" Spa (0)")));

    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Spa")));
    typed = QStringLiteral("Wellness");
    SectionAction(&section, "DepartmentEditAction")->trigger();
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Add Department"), QStringLiteral("Edit Department")}));
    EXPECT_EQ(Tree()->currentItem()->text(1), QStringLiteral("Wellness"));
    // Renaming replaces Spa rather than adding Wellness beside it.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From Department Where Name = ?"),
                          {QStringLiteral("Spa")}),
              0);

    // An empty department goes after the question.
    ASSERT_TRUE(SectionAction(&section, "DepartmentDeleteAction")->isEnabled());
    SectionAction(&section, "DepartmentDeleteAction")->trigger();
    EXPECT_EQ(script.Messages().last(),
              QStringLiteral("Are you sure you want to delete this department?"));
    EXPECT_FALSE(TreeTexts(Tree()).contains(QStringLiteral(" Wellness (0)")));
    // After the delete the root item becomes current again.
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));

    // A member who joined after the tree was drawn still stops the delete.
    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Garden")));
    // The tree still shows Garden with no members, so the action stays enabled; the refusal comes
    // from a check made at delete time, after which the tree shows the new count.
    AddMember(QStringLiteral("Late Joiner"), m_empty);
    ASSERT_TRUE(SectionAction(&section, "DepartmentDeleteAction")->isEnabled());
    SectionAction(&section, "DepartmentDeleteAction")->trigger();
    EXPECT_EQ(script.Messages().last(),
              QStringLiteral("This department can't be deleted. It's already used."));
    EXPECT_TRUE(TreeTexts(Tree()).contains(QStringLiteral(" Garden (1)")));
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

TEST_F(StaffSectionTest, AddingAMemberStoresTheDialogFieldsAndUpdatesTheCounts) {
    TStaffSectionForm& section = Open(StaffRights);
    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Kitchen")));
    // The name karl chef differs from Karl Chef only in case and is still refused; OK is only
    // enabled once a department is picked.
    TDialogScript script([](QDialog& dialog) {
        if (dialog.objectName() != QStringLiteral("StaffEditForm")) {
            return TDialogScript::Accept(dialog);
        }
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Staff"));
        auto* ok = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbRole"))->currentText(),
                  QStringLiteral("Front Desk"));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("karl chef"));
        EXPECT_FALSE(ok->isEnabled()) << "no department yet";
        Pick(Find<QComboBox>(&dialog, QStringLiteral("cbbDepartment")), QStringLiteral("Kitchen"));
        EXPECT_TRUE(ok->isEnabled());
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Kim Baker"));
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtPhone1")), QStringLiteral("555-12"));
        // An occupation typed into the combo box rather than picked from its list is kept as text
        // with no OccupationID.
        TypeInto(Find<QComboBox>(&dialog, QStringLiteral("cbbOccupation"))->lineEdit(),
                 QStringLiteral("Pastry Chef"));
        // Unchecked, this box stores Status 0.
        Find<QCheckBox>(&dialog, QStringLiteral("edtStatus"))->setChecked(false);
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    EXPECT_EQ(script.Messages(), QStringList{QStringLiteral("This staff exists")});
    // The new member is focused and Kitchen's count rises from 2 to 3.
    EXPECT_EQ(FocusedName(Grid()), QStringLiteral("Kim Baker"));
    EXPECT_TRUE(TreeTexts(Tree()).contains(QStringLiteral(" Kitchen (3)")));

    const QString id =
        m_db.Scalar(QStringLiteral("Select ID From Staff Where Name = ?"), {"Kim Baker"})
            .toString();
    const TStaff* saved = m_db.Manager().Security().Staff().FindByID(id);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->DepartmentID, m_kitchen);
    EXPECT_EQ(saved->Department, QStringLiteral("Kitchen"));
    EXPECT_EQ(saved->Phone1, QStringLiteral("555-12"));
    EXPECT_EQ(saved->Occupation, QStringLiteral("Pastry Chef"));
    EXPECT_TRUE(saved->OccupationID.isEmpty());
    EXPECT_EQ(saved->RoleID, BuiltIn::NewStaffRoleID);
    EXPECT_EQ(saved->Role, QStringLiteral("Front Desk"));
    EXPECT_EQ(saved->Status, 0);
    // A new member's password is the hash of an empty password.
    EXPECT_TRUE(Password::Verify(QString(), saved->Password));
}

TEST_F(StaffSectionTest, EditingTheAdministratorKeepsDepartmentRoleAndLogin) {
    TStaffSectionForm& section = Open(StaffRights);
    TLookupList occupations;
    ASSERT_TRUE(m_db.Manager().Settings().LoadLookups(occupations, ltOccupation));
    ASSERT_FALSE(occupations.IsEmpty());
    // The first stored occupation is picked so its ID can be checked after the save.
    const TLookup occupation = occupations.Items(0);

    FocusName(Grid(), QStringLiteral("Admin"));
    TDialogScript script([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Staff"));
        // For the admin, department, role and status cannot be changed, so these fields come back
        // as they were.
        EXPECT_FALSE(Find<QComboBox>(&dialog, QStringLiteral("cbbDepartment"))->isEnabled());
        EXPECT_FALSE(Find<QComboBox>(&dialog, QStringLiteral("cbbRole"))->isEnabled());
        EXPECT_FALSE(Find<QCheckBox>(&dialog, QStringLiteral("edtStatus"))->isEnabled());
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbRole"))->currentText(),
                  QStringLiteral("Administrator"));
        Pick(Find<QComboBox>(&dialog, QStringLiteral("cbbOccupation")), occupation.LookupName);
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtEmail")),
                 QStringLiteral("admin@example.org"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    SectionAction(&section, "StaffEditAction")->trigger();
    EXPECT_EQ(FocusedName(Grid()), QStringLiteral("Admin"));
    const TStaff* admin = m_db.Manager().Security().Staff().FindByID(BuiltIn::AdminStaffID);
    EXPECT_EQ(admin->Email, QStringLiteral("admin@example.org"));
    EXPECT_EQ(admin->OccupationID, occupation.ID);
    EXPECT_EQ(admin->RoleID, BuiltIn::AdminRoleID);
    EXPECT_EQ(admin->DepartmentID, BuiltIn::DepartmentID);
    EXPECT_EQ(admin->Status, 1);
    // Admin can still log in with an empty password after the edit.
    EXPECT_EQ(m_db.Manager().Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
}

TEST_F(StaffSectionTest, ResetPasswordDeleteAndNoteAsAUserWould) {
    TStaffSectionForm& section = Open(StaffRights);
    const QString carla =
        m_db.Manager().Security().Staff().FindByName(QStringLiteral("Carla Cook"))->ID;
    // Carla's password is set to "secret" straight in the database, so only a real reset lets her
    // log in with an empty one.
    m_db.Scalar(QStringLiteral("Update Staff Set [Password] = ? Where ID = ?"),
                {Password::Hash(QStringLiteral("secret")), carla});
    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Kitchen")));
    FocusName(Grid(), QStringLiteral("Carla Cook"));

    {
        TDialogScript cancel(TDialogScript::Reject);
        ClickButton(Find<QPushButton>(&section, QStringLiteral("btnResetPassword")));
        EXPECT_EQ(cancel.Opened(), QStringList{QStringLiteral("ConfirmDialogForm")});
    }
    // Reset cancelled: the empty password is still refused, and Login gives an empty string.
    EXPECT_EQ(m_db.Manager().Security().Login(QStringLiteral("Carla Cook"), QString()), QString());
    // Login changed the logged-in user, so Admin logs in again before the next action.
    m_db.LoginAdmin();
    {
        TDialogScript script(TDialogScript::Accept);
        ClickButton(Find<QPushButton>(&section, QStringLiteral("btnResetPassword")));
        EXPECT_EQ(script.Messages(),
                  (QStringList{
                      QStringLiteral("Are you sure you want to reset the password of this user?"),
                      QStringLiteral("The password has been resetted.")}));
    }
    EXPECT_EQ(m_db.Manager().Security().Login(QStringLiteral("Carla Cook"), QString()),
              QStringLiteral("Carla Cook"));
    m_db.LoginAdmin();

    {
        TDialogScript script([](QDialog& dialog) {
            Find<QPlainTextEdit>(&dialog, QStringLiteral("memDescription"))
                ->setPlainText(QStringLiteral("Allergic to nuts"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        ClickButton(Find<QPushButton>(&section, QStringLiteral("btnDescriptionEdit")));
    }
    auto* memo = Find<QPlainTextEdit>(&section, QStringLiteral("memDescription"));
    // The note belongs to Carla's row: focusing Karl clears the box, and focusing Carla shows the
    // note again.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Allergic to nuts"));
    FocusName(Grid(), QStringLiteral("Karl Chef"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    FocusName(Grid(), QStringLiteral("Carla Cook"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Allergic to nuts"));

    {
        TDialogScript script(TDialogScript::Accept);
        ClickButton(Find<QPushButton>(&section, QStringLiteral("btnDelete")));
        EXPECT_EQ(script.Messages(),
                  QStringList{QStringLiteral("Are you sure you want to delete this user?")});
    }
    EXPECT_EQ(Column(Grid()), QStringList{QStringLiteral("Karl Chef")});
    EXPECT_TRUE(TreeTexts(Tree()).contains(QStringLiteral(" Kitchen (1)")));
    // A deleted member is only marked with IsDelete = 1 and no longer shows in the grid or the
    // counts.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select IsDelete From Staff Where ID = ?"), {carla}), 1);
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

// Drives each dialog of both sections far enough that its messages are looked up.
int DriveInSpanish(QDialog& dialog) {
    // Each of the three name dialogs gets a name that already exists, so the duplicate message is
    // looked up in the captions. The staff dialog also picks Kitchen and opens the occupation
    // dialog; these dialogs are then rejected, and any other dialog is accepted.
    const QString name = dialog.objectName();
    auto typeName = [&dialog](const QString& text) {
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), text);
    };
    if (name == QStringLiteral("RoleEditForm")) {
        typeName(QStringLiteral("Administrator"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    } else if (name == QStringLiteral("DepartmentEditForm")) {
        typeName(QStringLiteral("Garden"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    } else if (name == QStringLiteral("StaffEditForm")) {
        typeName(QStringLiteral("Admin"));
        Pick(Find<QComboBox>(&dialog, QStringLiteral("cbbDepartment")), QStringLiteral("Kitchen"));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        TDialogScript::Click(dialog, QStringLiteral("btnOccupation"));
    } else {
        return TDialogScript::Accept(dialog);
    }
    return TDialogScript::Reject(dialog);
}

TEST_F(StaffSectionTest, EveryCaptionOfBothSectionsHasASpanishRow) {
    // LangIndex 2 chooses Spanish; the captions are loaded again and the missing keys cleared, so
    // only keys looked up from here on are counted.
    m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"),
                                            2);
    ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    m_db.Manager().Settings().ReloadCaptions();
    m_db.Manager().Settings().ClearMissingCaptionKeys();
    TDialogScript script(DriveInSpanish);

    TStaffSectionForm& section = Open(Rights::AllRights());
    EXPECT_EQ(Find<QGroupBox>(&section, QStringLiteral("grpGroups"))->title(),
              QStringLiteral("Gestión de personal"));
    TPermissionSectionForm permissions(m_db.Manager());
    permissions.InitSection();
    permissions.show();
    // Add opens a role dialog that DriveInSpanish fills with the existing name Administrator.
    permissions.AddAction()->trigger();
    FocusName(permissions.Grid(), QStringLiteral("Front Desk"));
    permissions.EditAction()->trigger();
    permissions.DeleteAction()->trigger();
    // Front Desk is the role of the fixture's members, and after the delete attempt it is still
    // not marked deleted.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select IsDelete From Role Where ID = ?"),
                          {BuiltIn::NewStaffRoleID}),
              0);

    SectionAction(&section, "DepartmentAddAction")->trigger();
    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Kitchen")));
    SectionAction(&section, "DepartmentEditAction")->trigger();
    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Garden")));
    // A member joins Garden just before its delete, so the refusal message is reached too.
    AddMember(QStringLiteral("Late Joiner"), m_empty);
    SectionAction(&section, "DepartmentDeleteAction")->trigger();
    SelectNode(Tree(), DepartmentNode(Tree(), QStringLiteral("Kitchen")));
    SectionAction(&section, "StaffAddAction")->trigger();
    FocusName(Grid(), QStringLiteral("Carla Cook"));
    for (const char* action :
         {"StaffEditAction", "ResetPasswordAction", "DescriptionEditAction", "StaffDeleteAction"}) {
        SectionAction(&section, action)->trigger();
    }
    // Asks the section to apply the language again, so its own captions are looked up once more.
    section.LanguageChanged();

    for (const char* form : {"RoleEditForm", "DepartmentEditForm", "StaffEditForm",
                             "LookupEditForm", "DescriptionEditForm"}) {
        EXPECT_TRUE(script.Opened().contains(QString::fromLatin1(form))) << form;
    }
    // Role, department and staff duplicates, the refused deletes and the reset were reached.
    EXPECT_EQ(script.Opened().count(QStringLiteral("InfoDialogForm")), 9);
    EXPECT_EQ(script.Opened().count(QStringLiteral("ConfirmDialogForm")), 4);
    QStringList missing(m_db.Manager().Settings().MissingCaptionKeys().begin(),
                        m_db.Manager().Settings().MissingCaptionKeys().end());
    // Sorted so the failure message lists the missing keys in a fixed order.
    std::sort(missing.begin(), missing.end());
    EXPECT_TRUE(missing.isEmpty()) << "no Spanish row for:\n" << qPrintable(missing.join(u'\n'));
}

}  // namespace
