/*
 * Tests the role section and the role edit dialog by driving them with clicks and keys. The tests
 * cover which actions a login's rights enable, which sections the main form creates, name search
 * and the footer count, the tri-state check boxes of the rights tree, how a role's rights string
 * is loaded and saved, adding, editing and deleting roles through scripted dialogs, and column
 * widths kept in the config file. Open writes a rights string into the administrator role before
 * logging in, so each section is built under exactly those rights. The helpers find grid rows by
 * name and toggle tree nodes the way a user would.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/DialogBase.h"
#include "common/GridFooter.h"
#include "common/Values.h"
#include "security/PermissionSectionForm.h"
#include "security/Rights.h"
#include "security/RoleDataSource.h"
#include "security/RoleEditForm.h"
#include "security/StaffSectionForm.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"

namespace {

QStringList GridNames(QTableView* grid) {
    QStringList names;
    // Rows are read through the model in view order, so the list reflects the current search
    // filter.
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        names << grid->model()->index(row, TRoleDataSource::Name).data().toString();
    }
    return names;
}

void FocusName(QTableView* grid, const QString& name) {
    // indexOf gives -1 for a name that is not shown, which the next assert turns into a failure
    // naming it.
    const int row = static_cast<int>(GridNames(grid).indexOf(name));
    ASSERT_GE(row, 0) << qPrintable(name);
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    // Clicking the cell moves both the selection and the current index, as a user's click would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QString FocusedName(QTableView* grid) {
    const QModelIndex current = grid->selectionModel()->currentIndex();
    // Reads column 0 of the current row, and returns an empty string when no row is current.
    return current.isValid() ? grid->model()->index(current.row(), 0).data().toString() : QString();
}

QTreeWidgetItem* Node(QTreeWidget* tree, int top, int child = -1) {
    QTreeWidgetItem* item = tree->topLevelItem(top);
    // A negative child means the top-level node itself.
    return child < 0 ? item : item->child(child);
}

// The user toggles a node with the space bar.
void PressSpace(QTreeWidget* tree, QTreeWidgetItem* item) {
    tree->setFocus();
    tree->setCurrentItem(item);
    QTest::keyClick(tree, Qt::Key_Space);
}

// The user clicks the node's check box.
void ClickCheckBox(QTreeWidget* tree, QTreeWidgetItem* item) {
    // The option is set up like the view's own, with a check indicator, so the style returns the
    // box the user would hit.
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box =
        tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

class PermissionSectionTest : public ::testing::Test {
protected:
    // The rights string goes into the administrator role before the login, so the section reads
    // those rights when it is built. Assigning m_section destroys any section opened earlier in
    // the same test.
    TPermissionSectionForm& Open(const QString& rightStr) {
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {rightStr, BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        m_section = std::make_unique<TPermissionSectionForm>(m_db.Manager());
        m_section->InitSection();
        m_section->show();
        return *m_section;
    }

    QString AddStaffWithRole(const QString& roleID) {
        TStaff staff;
        // A GUID in the name keeps each added staff member distinct.
        staff.Name = QStringLiteral("Member ") + NewGuid();
        staff.DepartmentID = BuiltIn::DepartmentID;
        staff.RoleID = roleID;
        EXPECT_TRUE(m_db.Manager().Security().SaveStaff(staff));
        // Returns the ID as SaveStaff left it in the record.
        return staff.ID;
    }

    TTestDatabase m_db;
    // Declared after m_db, so the section is destroyed before the database.
    std::unique_ptr<TPermissionSectionForm> m_section;
};

TEST_F(PermissionSectionTest, ActionsFollowRightsAndTheAdministratorRoleIsProtected) {
    struct TCase {
        const char* RightStr;
        bool Add, Edit, Delete;
    };
    // 50, 51 and 52 are the section's add, edit and delete rights.
    for (const TCase& c : {TCase{"9|50|51|52", true, true, true}, TCase{"9|51", false, true, false},
                           TCase{"9|50|52", true, false, true}, TCase{"9", false, false, false}}) {
        // Each failure is labelled with the rights string of its case.
        SCOPED_TRACE(c.RightStr);
        TPermissionSectionForm& section = Open(QString::fromLatin1(c.RightStr));
        FocusName(section.Grid(), QStringLiteral("Front Desk"));
        EXPECT_EQ(section.AddAction()->isEnabled(), c.Add);
        EXPECT_EQ(section.EditAction()->isEnabled(), c.Edit);
        EXPECT_EQ(section.DeleteAction()->isEnabled(), c.Delete);
        EXPECT_EQ(Find<QPushButton>(&section, QStringLiteral("btnEdit"))->isEnabled(), c.Edit);

        // Whatever the rights, the Administrator role can never be edited or deleted, while Add
        // still follows the rights.
        FocusName(section.Grid(), QStringLiteral("Administrator"));
        EXPECT_EQ(section.AddAction()->isEnabled(), c.Add);
        EXPECT_FALSE(section.EditAction()->isEnabled());
        EXPECT_FALSE(section.DeleteAction()->isEnabled());
        EXPECT_FALSE(Find<QPushButton>(&section, QStringLiteral("btnDelete"))->isEnabled());
    }
}

TEST_F(PermissionSectionTest, SectionsAreCreatedOnlyWithTheirRight) {
    // Sections must be registered before a main form can create them.
    RegisterSections();
    struct TCase {
        const char* RightStr;
        bool Staff, Permission;
    };
    // The cases show that right 8 creates the staff section and right 9 creates the role section.
    // The edit rights alone create neither.
    for (const TCase& c : {TCase{"8", true, false}, TCase{"9", false, true},
                           TCase{"8|9", true, true}, TCase{"50|51|52", false, false}}) {
        SCOPED_TRACE(c.RightStr);
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {QString::fromLatin1(c.RightStr), BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        TMainForm mainForm(m_db.Manager());
        mainForm.show();
        EXPECT_EQ(mainForm.Section(QStringLiteral("StaffSectionForm")) != nullptr, c.Staff);
        EXPECT_EQ(mainForm.Section(QStringLiteral("PermissionSectionForm")) != nullptr,
                  c.Permission);
        // The script accepts any dialog raised while the form closes, and it lives only until the
        // end of this iteration.
        TDialogScript closing(TDialogScript::Accept);
        mainForm.close();
    }
}

TEST_F(PermissionSectionTest, SearchFiltersByPartOfTheNameAndTheFooterCounts) {
    TRole role;
    // The extra role is saved before Open, so the grid loads it with the two built-in roles.
    role.Name = QStringLiteral("Desk Supervisor");
    ASSERT_TRUE(m_db.Manager().Security().SaveRole(role));
    TPermissionSectionForm& section = Open(Rights::AllRights());
    EXPECT_EQ(GridNames(section.Grid()),
              (QStringList{QStringLiteral("Administrator"), QStringLiteral("Front Desk"),
                           QStringLiteral("Desk Supervisor")}));

    // Leading and trailing spaces plus capitals still match "Front Desk" and "Desk Supervisor", so
    // the search trims the text and ignores case.
    TypeInto(section.NameEdit(), QStringLiteral("  DESK "));
    QTest::keyClick(section.NameEdit(), Qt::Key_Return);
    EXPECT_EQ(GridNames(section.Grid()),
              (QStringList{QStringLiteral("Front Desk"), QStringLiteral("Desk Supervisor")}));
    // The footer under the Name column counts the rows left after filtering.
    EXPECT_EQ(GridFooter(section.Grid())->Text(TRoleDataSource::Name),
              QStringLiteral("2 Record(s)"));

    TypeInto(section.NameEdit(), QStringLiteral("nobody"));
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnSearch")));
    EXPECT_TRUE(GridNames(section.Grid()).isEmpty());
    // With no row left, Edit has nothing to act on and is disabled.
    EXPECT_FALSE(section.EditAction()->isEnabled());
}

TEST_F(PermissionSectionTest, TreeCheckStatesFollowTheToggles) {
    m_db.LoginAdmin();
    TRole role;
    TRoleEditForm dialog(m_db.Manager());
    dialog.Setup(role);
    dialog.show();
    auto* tree = Find<QTreeWidget>(&dialog, QStringLiteral("lstRight"));
    ASSERT_GT(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* section = Node(tree, 0);
    ASSERT_GE(section->childCount(), 2);
    const int children = section->childCount();
    // Encodes the states as "section:children" using Qt::CheckState numbers, where 0 is unchecked,
    // 1 is partial and 2 is checked. With three children, ticking only the first gives "1:200".
    auto states = [&] {
        QString text = QString::number(section->checkState(0)) + u':';
        for (int i = 0; i < children; ++i) {
            text += QString::number(section->child(i)->checkState(0));
        }
        return text;
    };
    const QString none = QStringLiteral("0:") + QString(children, u'0');
    const QString all = QStringLiteral("2:") + QString(children, u'2');
    EXPECT_EQ(states(), none);

    PressSpace(tree, section->child(0));
    // Ticking one child makes the section partial, and the other children stay unticked.
    EXPECT_EQ(states(), QStringLiteral("1:2") + QString(children - 1, u'0'));
    for (int i = 1; i < children; ++i) {
        ClickCheckBox(tree, section->child(i));
    }
    EXPECT_EQ(states(), all) << "every right ticked ticks the section";

    ClickCheckBox(tree, section->child(children - 1));
    // Unticking the last child drops the section back to partial.
    EXPECT_EQ(states(), QStringLiteral("1:") + QString(children - 1, u'2') + u'0');
    // A partly ticked section becomes ticked, with all its rights; then cleared.
    PressSpace(tree, section);
    EXPECT_EQ(states(), all);
    // Clicking the box of a fully ticked section clears the section and all its rights.
    ClickCheckBox(tree, section);
    EXPECT_EQ(states(), none);

    // Other sections are untouched; OK stores the ticked rights in tree order.
    PressSpace(tree, Node(tree, 1));
    PressSpace(tree, section->child(1));
    TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Tree test"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Column 1 of a node holds its right code. The expected string is child 1 of the first
    // section, then every child of the second section, joined by '|'.
    QStringList expected{section->child(1)->text(1)};
    for (int i = 0; i < Node(tree, 1)->childCount(); ++i) {
        expected << Node(tree, 1, i)->text(1);
    }
    EXPECT_EQ(role.RightStr, expected.join(u'|'));
    // The same string must also be stored in the database.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select RightStr From Role Where ID = ?"), {role.ID}),
              role.RightStr);
}

TEST_F(PermissionSectionTest, EditingARoleTicksItsRights) {
    m_db.LoginAdmin();
    TRole role;
    role.Name = QStringLiteral("Partial");
    // The first rights of the seed: 1 and 2 open the reservation list and the search center.
    role.RightStr = QStringLiteral("1|x|0|2|16|17|18|19|20|21|3");
    ASSERT_TRUE(m_db.Manager().Security().SaveRole(role));

    TRoleEditForm dialog(m_db.Manager());
    dialog.Setup(role);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Role"));
    EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtName"))->text(),
              QStringLiteral("Partial"));
    auto* tree = Find<QTreeWidget>(&dialog, QStringLiteral("lstRight"));
    QStringList ticked;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* section = Node(tree, i);
        int count = 0;
        for (int j = 0; j < section->childCount(); ++j) {
            if (section->child(j)->checkState(0) == Qt::Checked) {
                ticked << section->child(j)->text(1);
                ++count;
            }
        }
        // A section is unticked when none of its rights are ticked, ticked when all are, and
        // partial otherwise.
        const Qt::CheckState expected = count == 0                       ? Qt::Unchecked
                                        : count == section->childCount() ? Qt::Checked
                                                                         : Qt::PartiallyChecked;
        EXPECT_EQ(section->checkState(0), expected) << i;
    }
    // Sorting is by string, which is why "16" comes before "2" in the expected list.
    std::sort(ticked.begin(), ticked.end());
    QStringList wanted = {"1", "16", "17", "18", "19", "2", "20", "21", "3"};
    EXPECT_EQ(ticked, wanted);
}

TEST_F(PermissionSectionTest, AddEditAndDeleteRolesAsAUserWould) {
    TPermissionSectionForm& section = Open(Rights::AllRights());
    const QString inUse = QStringLiteral("Front Desk");
    // Front Desk is the role with ID BuiltIn::NewStaffRoleID. A staff member on it makes that role
    // in use.
    AddStaffWithRole(BuiltIn::NewStaffRoleID);

    // Add: a duplicate name is refused and the dialog stays open; then a new name is saved.
    QStringList titles;
    TDialogScript script([&](QDialog& dialog) {
        if (dialog.objectName() != QStringLiteral("RoleEditForm")) {
            // Other dialogs, such as messages and confirmations, are simply accepted.
            return TDialogScript::Accept(dialog);
        }
        titles << dialog.windowTitle();
        auto* name = Find<QLineEdit>(&dialog, QStringLiteral("edtName"));
        TypeInto(name, QString());
        // OK stays disabled while the name is empty.
        EXPECT_FALSE(Find<QPushButton>(&dialog, QStringLiteral("btnOK"))->isEnabled());
        // A lowercase copy of an existing name is refused, so duplicate names are compared without
        // regard to case.
        TypeInto(name, QStringLiteral("front desk"));
        if (TDialogScript::Click(dialog, QStringLiteral("btnOK")) == QDialog::Accepted) {
            // If the duplicate is wrongly accepted, the script stops here, and the checks below on
            // titles and messages then fail.
            return int(QDialog::Accepted);
        }
        TypeInto(name, QStringLiteral("Housekeeping"));
        Find<QPlainTextEdit>(&dialog, QStringLiteral("memDescription"))
            ->setPlainText(QStringLiteral("Rooms"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Add Role")});
    EXPECT_EQ(script.Messages(), QStringList{QStringLiteral("This role exists")});
    // After saving, the new role is the focused row.
    EXPECT_EQ(FocusedName(section.Grid()), QStringLiteral("Housekeeping"));
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Description From Role Where Name = ?"),
                          {QStringLiteral("Housekeeping")}),
              QStringLiteral("Rooms"));

    // Deleting a role that staff still use is refused with a message; an unused one goes.
    FocusName(section.Grid(), inUse);
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnDelete")));
    // mid(1) skips the duplicate-name message from the add. Then comes the delete confirmation,
    // followed by the refusal.
    EXPECT_EQ(script.Messages().mid(1),
              (QStringList{QStringLiteral("Are you sure you want to delete this role?"),
                           QStringLiteral("This role can't be deleted. It's already used.")}));
    EXPECT_TRUE(GridNames(section.Grid()).contains(inUse));
    // IsDelete remains 0, so the refused delete left the role's row as it was.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select IsDelete From Role Where ID = ?"),
                          {BuiltIn::NewStaffRoleID}),
              0);

    FocusName(section.Grid(), QStringLiteral("Housekeeping"));
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnDelete")));
    EXPECT_FALSE(GridNames(section.Grid()).contains(QStringLiteral("Housekeeping")));
    // A successful delete sets IsDelete to 1 and removes the row from the grid, while the role's
    // row stays in the table.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select IsDelete From Role Where Name = ?"),
                          {QStringLiteral("Housekeeping")}),
              1);
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

TEST_F(PermissionSectionTest, EditAndCancelledDeleteKeepTheFocusedRole) {
    TPermissionSectionForm& section = Open(Rights::AllRights());
    FocusName(section.Grid(), QStringLiteral("Front Desk"));
    {
        // The script is scoped to this block, so it is gone before the reject script below takes
        // over.
        TDialogScript script([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Role"));
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                     QStringLiteral("Reception"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        const QRect cell = section.Grid()->visualRect(
            section.Grid()->model()->index(section.Grid()->currentIndex().row(), 0));
        // Double-clicking the focused row opens the edit dialog.
        QTest::mouseDClick(section.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The renamed role stays focused, and its ID shows that the Front Desk record was renamed, not
    // copied.
    EXPECT_EQ(FocusedName(section.Grid()), QStringLiteral("Reception"));
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Name From Role Where ID = ?"),
                          {BuiltIn::NewStaffRoleID}),
              QStringLiteral("Reception"));

    TDialogScript cancel(TDialogScript::Reject);
    section.DeleteAction()->trigger();
    // Opened records the object names of the dialogs shown. Only the confirmation appears, and
    // rejecting it deletes nothing.
    EXPECT_EQ(cancel.Opened(), QStringList{QStringLiteral("ConfirmDialogForm")});
    EXPECT_EQ(FocusedName(section.Grid()), QStringLiteral("Reception"));
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select IsDelete From Role Where ID = ?"),
                          {BuiltIn::NewStaffRoleID}),
              0);
}

TEST_F(PermissionSectionTest, ColumnWidthsAreKeptInTheConfigFile) {
    m_db.LoginAdmin();
    // Each section's grid, with the name of a column to widen.
    const std::function<std::unique_ptr<TSectionBaseForm>()> makers[] = {
        [this] { return std::make_unique<TPermissionSectionForm>(m_db.Manager()); },
        [this] { return std::make_unique<TStaffSectionForm>(m_db.Manager()); },
    };
    const char* columns[] = {"colDescription", "colPhone"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(columns[i]);
        // Finds the column whose header ColumnNameRole matches, and records a failure if no column
        // has that name.
        auto gridColumn = [&](TSectionBaseForm& section) {
            auto* grid = Find<QTableView>(&section, QStringLiteral("GridTable"));
            int column = -1;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->model()->headerData(c, Qt::Horizontal, ColumnNameRole).toString() ==
                    QString::fromLatin1(columns[i])) {
                    column = c;
                }
            }
            EXPECT_GE(column, 0);
            return std::make_pair(grid, column);
        };
        {
            std::unique_ptr<TSectionBaseForm> section = makers[i]();
            section->InitSection();
            const auto [grid, column] = gridColumn(*section);
            grid->horizontalHeader()->resizeSection(column, 173);
        }
        EXPECT_EQ(Config::ReadConfigInt(
                      QString::fromLatin1(i == 0 ? "PermissionSectionForm" : "StaffSectionForm"),
                      QString::fromLatin1(columns[i]), 0),
                  173);
        // A new section of the same type reads the width back.
        std::unique_ptr<TSectionBaseForm> section = makers[i]();
        section->InitSection();
        const auto [grid, column] = gridColumn(*section);
        EXPECT_EQ(grid->horizontalHeader()->sectionSize(column), 173);
    }
}

}  // namespace
