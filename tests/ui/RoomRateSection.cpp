/*
 * Exercises the room rate section and its rate plan dialog against a test database that the
 * fixture seeds with two room types, Double and Single, each with a bold rack rate, and a plain
 * Old Offer on Double. Section() builds the form lazily and keeps it for the rest of a test, while
 * Focus and Node find tree items by the hidden rate ID column. SelectBlock picks grid cells with
 * real mouse clicks. A TDialogScript in the surrounding scope handles any dialog an action opens,
 * and its callback reads and fills widgets by object name through Ticked, DateOf and TypePrice.
 * The tests check the tree, the plan cells and their styling, action rights, the plan dialog's
 * proposals and caption coverage after a language switch.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <array>
#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/MoneyEdit.h"
#include "common/UiSeams.h"
#include "rooms/RatePlan.h"
#include "rooms/RatePlanEditForm.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomRateSectionForm.h"
#include "security/Rights.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"

namespace {

// Object names of the plan dialog's weekday boxes, Sunday first; position i of a Ticked string is
// box i of this array.
const std::array<const char*, 7> DayBoxes = {"edtSun", "edtMon", "edtTue", "edtWed",
                                             "edtThu", "edtFri", "edtSat"};

// The ticked boxes of the rate plan dialog as "1" and "0", Sunday first.
QString Ticked(const QDialog& dialog) {
    QString ticked;
    for (const char* name : DayBoxes) {
        const auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
        // A missing box counts as unticked, so the result always has seven characters.
        ticked += box && box->isChecked() ? u'1' : u'0';
    }
    return ticked;
}

QDate DateOf(const QDialog& dialog, const char* name) {
    const auto* edit = dialog.findChild<QDateEdit*>(QString::fromLatin1(name));
    // A missing editor yields a null QDate, which fails a comparison with a real date instead of
    // crashing.
    return edit ? edit->date() : QDate();
}

void TypePrice(QDialog& dialog, const char* name, const QString& amount) {
    auto* edit = dialog.findChild<TMoneyEdit*>(QString::fromLatin1(name));
    // A failed ASSERT_NE returns only from this helper, so the calling script carries on
    // afterwards.
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    // Selecting all first makes the typed keys replace the editor's current amount instead of
    // adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, amount);
}

QStringList ChildTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    // A null node gives an empty list.
    for (int i = 0; node && i < node->childCount(); ++i) {
        texts << node->child(i)->text(0);
    }
    return texts;
}

QStringList TopTexts(const QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        texts << tree->topLevelItem(i)->text(0);
    }
    return texts;
}

class RoomRateSectionTest : public ::testing::Test {
protected:
    // Grants the admin role every right before logging in, so every action is available unless a
    // test narrows the rights itself.
    void SetUp() override {
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {Rights::AllRights(), BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        m_double = AddRoomType(QStringLiteral("Double"));
        m_single = AddRoomType(QStringLiteral("Single"));
        // Status 1 marks the rates the tree is expected to show in bold and 0 the plain one, as
        // the tree test checks for Rack Rate and Old Offer.
        m_doubleRack = AddRate(m_double, QStringLiteral("Rack Rate"), 1);
        m_oldRate = AddRate(m_double, QStringLiteral("Old Offer"), 0);
        m_singleRack = AddRate(m_single, QStringLiteral("Rack Rate"), 1);
    }

    QString AddRoomType(const QString& name) {
        const QString id = NewGuid();
        m_db.Scalar(QStringLiteral("Insert Into RoomType(ID, Name, AdultNum) Values(?, ?, 2)"),
                    {id, name});
        return id;
    }

    QString AddRate(const QString& typeId, const QString& name, int status) {
        TRoomRate rate;
        rate.RoomTypeID = typeId;
        rate.Name = name;
        rate.Status = status;
        // EXPECT is used because a fatal assertion cannot return a value; the ID is read back from
        // the rate after the save.
        EXPECT_TRUE(m_db.Manager().Rates().SaveRoomRate(rate));
        return rate.ID;
    }

    TRoomRateSectionForm& Section() {
        // Built on first use and kept afterwards; resetting m_section makes the next call build a
        // fresh form, which the rights test needs after it changes the role.
        if (!m_section) {
            m_section = std::make_unique<TRoomRateSectionForm>(m_db.Manager());
            m_section->resize(1100, 700);
            m_section->InitSection();
            m_section->show();
        }
        return *m_section;
    }

    QTreeWidgetItem* Node(const QString& id) {
        // Walks every item, room types and rates alike, matching on the rate ID column; nullptr
        // when no item carries that ID.
        for (QTreeWidgetItemIterator it(Section().Tree()); *it; ++it) {
            if ((*it)->text(TRoomRateSectionForm::colRoomRateID) == id) {
                return *it;
            }
        }
        return nullptr;
    }

    void Focus(const QString& id) {
        QTreeWidgetItem* node = Node(id);
        ASSERT_NE(node, nullptr);
        Section().Tree()->setCurrentItem(node);
    }

    QAction* Action(const char* name) {
        return Find<QAction>(&Section(), QString::fromLatin1(name));
    }

    // Selects a block of the grid with a click on one corner and a shift-click on the other.
    void SelectBlock(int r1, int c1, int r2, int c2) {
        QTableView* grid = Section().Grid();
        QWidget* viewport = grid->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(r1, c1)).center());
        // The shift-click extends the selection from the anchor set by the first click, so corners
        // given in either order select the same rectangle.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier,
                          grid->visualRect(grid->model()->index(r2, c2)).center());
    }

    TTestDatabase m_db;
    std::unique_ptr<TRoomRateSectionForm> m_section;
    QString m_double;
    QString m_single;
    QString m_doubleRack;
    QString m_oldRate;
    QString m_singleRack;
};

TEST_F(RoomRateSectionTest, TreeShowsTypesWithTheirRatesAndFollowsAddRenameAndDelete) {
    QTreeWidget* tree = Section().Tree();
    ASSERT_EQ(TopTexts(tree), QStringList({"Double", "Single"}));
    QTreeWidgetItem* doubleNode = tree->topLevelItem(0);
    EXPECT_EQ(ChildTexts(doubleNode), QStringList({"Old Offer", "Rack Rate"}));
    EXPECT_FALSE(doubleNode->child(0)->font(0).bold());
    EXPECT_TRUE(doubleNode->child(1)->font(0).bold());
    EXPECT_TRUE(doubleNode->isExpanded());

    // The first node, a room type, is focused: no plan, no rate actions.
    EXPECT_EQ(tree->currentItem(), doubleNode);
    // With a room type focused the grid is empty and only Add is enabled.
    EXPECT_EQ(Section().Grid()->model()->rowCount(), 0);
    EXPECT_TRUE(Action("AddAction")->isEnabled());
    EXPECT_FALSE(Action("EditAction")->isEnabled());
    EXPECT_FALSE(Action("DeleteAction")->isEnabled());
    EXPECT_FALSE(Action("UpdateAction")->isEnabled());

    {  // Add on the room type node presets that type.
        // OK stays disabled until a name is typed, as the check before typing shows.
        TDialogScript script([](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("RoomRateEditForm"));
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Room Rate"));
            EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbRoomType"))->currentText(),
                      QStringLiteral("Double"));
            EXPECT_FALSE(Find<QWidget>(&dialog, QStringLiteral("btnOK"))->isEnabled());
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                     QStringLiteral("Weekend"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        Action("AddAction")->trigger();
    }
    EXPECT_EQ(ChildTexts(doubleNode), QStringList({"Old Offer", "Rack Rate", "Weekend"}));
    // The saved rate stores both the type's ID and its name, with status 1.
    const QString weekendId =
        m_db.Scalar(QStringLiteral("Select ID From RoomRate Where Name = 'Weekend' And "
                                   "RoomTypeID = ? And RoomType = 'Double' And Status = 1"),
                    {m_double})
            .toString();
    ASSERT_FALSE(weekendId.isEmpty());
    ASSERT_NE(tree->currentItem(), nullptr);
    // The new rate takes the focus, so the grid shows its plan and the rate actions turn on.
    EXPECT_EQ(tree->currentItem()->text(TRoomRateSectionForm::colRoomRateID), weekendId);
    EXPECT_TRUE(tree->currentItem()->font(0).bold());
    EXPECT_GE(Section().Grid()->model()->rowCount(), 143);
    EXPECT_TRUE(Action("UpdateAction")->isEnabled());
    EXPECT_TRUE(Action("EditAction")->isEnabled());

    // Rename: the room type stays fixed and the plan rows take the new name.
    ASSERT_TRUE(m_db.Manager().Rates().WriteRatePlan(weekendId, QString(), QDate::currentDate(),
                                                     QDate::currentDate().addDays(6),
                                                     {1, 1, 1, 1, 1, 1, 1}, TRatePrices{}));
    {
        // Seven plan rows, from today to six days on with every weekday ticked, were written first
        // so that the rename can be checked against them; in edit mode the room type combo is
        // locked.
        TDialogScript script([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Room Rate"));
            EXPECT_FALSE(Find<QComboBox>(&dialog, QStringLiteral("cbbRoomType"))->isEnabled());
            EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtName"))->text(),
                      QStringLiteral("Weekend"));
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                     QStringLiteral("Weekend Special"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        Action("EditAction")->trigger();
    }
    EXPECT_EQ(ChildTexts(doubleNode), QStringList({"Old Offer", "Rack Rate", "Weekend Special"}));
    // All seven rows written above now carry the new rate name.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From RatePlan Where RoomRateID = ? And "
                                         "RoomRate = 'Weekend Special'"),
                          {weekendId})
                  .toInt(),
              7);

    // A cancelled delete keeps everything; a confirmed one removes the node and the plan.
    {
        // Rejecting the confirmation leaves all three children in place.
        TDialogScript script(TDialogScript::Reject);
        Action("DeleteAction")->trigger();
        EXPECT_EQ(script.Opened(), QStringList({"ConfirmDialogForm"}));
    }
    EXPECT_EQ(doubleNode->childCount(), 3);
    {
        TDialogScript script(TDialogScript::Accept);
        Action("DeleteAction")->trigger();
        EXPECT_EQ(script.Messages(), QStringList({"Are you sure you want to delete this rate?"}));
    }
    EXPECT_EQ(ChildTexts(doubleNode), QStringList({"Old Offer", "Rack Rate"}));
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From RatePlan Where RoomRateID = ?"),
                          {weekendId})
                  .toInt(),
              0);
    // The rate is only flagged as deleted, while its plan rows are removed outright.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select IsDelete From RoomRate Where ID = ?"), {weekendId})
                  .toInt(),
              1);
    // The grid follows the node that took the focus.
    ASSERT_NE(tree->currentItem(), nullptr);
    // A rate node has a parent ID and a type node does not, so the grid and Update must follow
    // whichever kind took the focus.
    const bool rateFocused =
        !tree->currentItem()->text(TRoomRateSectionForm::colParentID).isEmpty();
    EXPECT_EQ(Section().Grid()->model()->rowCount() > 0, rateFocused);
    EXPECT_EQ(Action("UpdateAction")->isEnabled(), rateFocused);
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

TEST_F(RoomRateSectionTest, ARoomTypeSavedElsewhereShowsWithItsRackRate) {
    // Focusing first builds the section before the save, so the tree must pick up a type saved
    // outside it and keep its focus.
    Focus(m_singleRack);
    TRoomType suite;
    suite.Name = QStringLiteral("Suite Ñandú");
    QString suiteRack;
    // Saved through the manager, not the form; the rack rate's ID comes back in suiteRack and is
    // looked up in the tree below.
    ASSERT_TRUE(m_db.Manager().Rooms().SaveRoomType(suite, suiteRack));

    QTreeWidget* tree = Section().Tree();
    EXPECT_EQ(TopTexts(tree), QStringList({"Double", "Single", "Suite Ñandú"}));
    QTreeWidgetItem* rack = Node(suiteRack);
    ASSERT_NE(rack, nullptr);
    EXPECT_TRUE(rack->font(0).bold());
    EXPECT_TRUE(rack->parent()->isExpanded());
    // The focus stays where it was.
    EXPECT_EQ(tree->currentItem(), Node(m_singleRack));
    EXPECT_TRUE(Action("UpdateAction")->isEnabled());
}

// The right that opens exactly this action.
QString RightOf(const QString& action) {
    // Scans right IDs 1 to RightCount for the first whose action list is exactly this name; with
    // no match it records a failure and returns an empty string.
    for (int id = 1; id <= Rights::RightCount; ++id) {
        if (Rights::ActionsOf(id) == action) {
            return QString::number(id);
        }
    }
    ADD_FAILURE() << "no right for " << qPrintable(action);
    return {};
}

TEST_F(RoomRateSectionTest, ActionsFollowTheUsersRights) {
    const struct {
        const char* granted;
        bool add, edit, del, update;
    } cases[] = {
        {"", false, false, false, false},
        {"UpdateAction", false, false, false, true},
        {"AddAction", true, false, false, false},
        {"EditAction", false, true, false, false},
        {"DeleteAction", false, false, true, false},
    };
    for (const auto& c : cases) {
        // Search is granted in every case so the section can open; each case adds at most one more
        // right, joined with '|'.
        QString rightStr = RightOf(QStringLiteral("RoomRateSectionForm.SearchAction"));
        if (*c.granted) {
            rightStr += u'|' + RightOf(QStringLiteral("RoomRateSectionForm.") +
                                       QString::fromLatin1(c.granted));
        }
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {rightStr, BuiltIn::AdminRoleID});
        // Logging in again and dropping the form makes the next Section() call build a form that
        // reads the new rights.
        m_db.LoginAdmin();
        m_section.reset();
        Focus(m_singleRack);
        EXPECT_EQ(Action("AddAction")->isEnabled(), c.add) << c.granted;
        EXPECT_EQ(Action("EditAction")->isEnabled(), c.edit) << c.granted;
        EXPECT_EQ(Action("DeleteAction")->isEnabled(), c.del) << c.granted;
        EXPECT_EQ(Action("UpdateAction")->isEnabled(), c.update) << c.granted;
        EXPECT_EQ(Find<QWidget>(&Section(), QStringLiteral("btnUpdate"))->isEnabled(), c.update);
        // The plan is shown whatever the rights.
        EXPECT_GT(Section().Grid()->model()->rowCount(), 0);
    }
}

// In the main window, a room type saved in the room types section appears in the rate tree with
// its rack rate, whose plan the user has just written.
TEST_F(RoomRateSectionTest, ANewRoomTypeOfTheRoomTypesSectionJoinsTheTree) {
    RegisterSections();
    TMainForm mainForm(m_db.Manager());
    mainForm.show();
    auto* rates = dynamic_cast<TRoomRateSectionForm*>(
        mainForm.Section(QStringLiteral("RoomRateSectionForm")));
    TSectionBaseForm* roomTypes = mainForm.Section(QStringLiteral("RoomTypeSectionForm"));
    ASSERT_NE(rates, nullptr);
    ASSERT_NE(roomTypes, nullptr);
    {
        // One script answers every dialog of the add: the type form gets a name and four adults,
        // the plan form a price of 180, and any other dialog, here the prompt to set up the rack
        // rate, is accepted.
        TDialogScript script([](QDialog& dialog) {
            const QString name = dialog.objectName();
            if (name == QStringLiteral("RoomTypeEditForm")) {
                TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                         QStringLiteral("Family"));
                Find<QSpinBox>(&dialog, QStringLiteral("edtAdultNum"))->setValue(4);
                return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            }
            if (name == QStringLiteral("RatePlanEditForm")) {
                TypePrice(dialog, "edtMultiFirstRate", QStringLiteral("180"));
                return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            }
            return TDialogScript::Accept(dialog);  // set up the rack rate now
        });
        Find<QAction>(roomTypes, QStringLiteral("AddAction"))->trigger();
        EXPECT_EQ(script.Opened(),
                  QStringList({"RoomTypeEditForm", "ConfirmDialogForm", "RatePlanEditForm"}));
    }
    QTreeWidget* tree = rates->Tree();
    // Family sorts between Double and Single and holds only its rack rate, shown bold and
    // expanded.
    EXPECT_EQ(TopTexts(tree), QStringList({"Double", "Family", "Single"}));
    QTreeWidgetItem* family = tree->topLevelItem(1);
    ASSERT_EQ(ChildTexts(family), QStringList({"Rack Rate"}));
    EXPECT_TRUE(family->child(0)->font(0).bold());
    EXPECT_TRUE(family->isExpanded());
    // More than 300 days of the new rack plan carry the 180 typed into the plan dialog.
    EXPECT_GT(m_db.Scalar(QStringLiteral("Select Count(*) From RatePlan Where RoomRateID = ? And "
                                         "MultiFirstRate = 180"),
                          {family->child(0)->text(TRoomRateSectionForm::colRoomRateID)})
                  .toInt(),
              300);

    // Accepts any prompt the main window raises while it closes.
    TDialogScript closing(TDialogScript::Accept);
    mainForm.close();
}

TEST_F(RoomRateSectionTest, BlockSelectionProposesDatesAndWeekdays) {
    Focus(m_doubleRack);
    const QDate today = QDate::currentDate();
    const QDate weekStart = today.addDays(-WeekdayIndex(today));  // Sunday of the first row
    // Cell (r, c) stands for weekStart + 7r + c; for example, rows 1 to 2 by columns 1 to 5 run
    // from weekStart+8 to weekStart+19, with Monday to Friday ticked.
    const struct {
        int r1, c1, r2, c2;
        QDate begin, end;
        const char* ticked;
    } cases[] = {
        // Two weeks of working days.
        {1, 1, 2, 5, weekStart.addDays(8), weekStart.addDays(19), "0111110"},
        // One Tuesday.
        {2, 2, 2, 2, weekStart.addDays(16), weekStart.addDays(16), "0010000"},
        // The whole first week: the days before today are not proposed.
        {0, 0, 0, 6, today, weekStart.addDays(6), "1111111"},
        // Dragged from Saturday of the first week to Sunday of the second: the same block as
        // from Sunday to Saturday.
        {0, 6, 1, 0, today, weekStart.addDays(13), "1111111"},
    };
    for (const auto& c : cases) {
        // Row 0 holds the current week, so in the third and fourth cases the proposed begin is
        // clamped to today.
        SelectBlock(c.r1, c.c1, c.r2, c.c2);
        QDate begin;
        QDate end;
        QString ticked;
        // The script only records the dialog's proposal and then rejects it, so no case writes
        // anything.
        TDialogScript script([&](QDialog& dialog) {
            begin = DateOf(dialog, "edtBeginDate");
            end = DateOf(dialog, "edtEndDate");
            ticked = Ticked(dialog);
            return TDialogScript::Reject(dialog);
        });
        Action("UpdateAction")->trigger();
        EXPECT_EQ(script.Opened(), QStringList({"RatePlanEditForm"}));
        EXPECT_EQ(begin, c.begin) << c.r1 << "," << c.c1 << " to " << c.r2 << "," << c.c2;
        EXPECT_EQ(end, c.end) << c.r1 << "," << c.c1 << " to " << c.r2 << "," << c.c2;
        EXPECT_EQ(ticked, QString::fromLatin1(c.ticked));
    }

    // Nothing selected: a year from today, every day.
    Section().Grid()->clearSelection();
    TDialogScript script([&](QDialog& dialog) {
        EXPECT_EQ(DateOf(dialog, "edtBeginDate"), today);
        EXPECT_EQ(DateOf(dialog, "edtEndDate"), today.addDays(365));
        EXPECT_EQ(Ticked(dialog), QStringLiteral("1111111"));
        return TDialogScript::Reject(dialog);
    });
    Action("UpdateAction")->trigger();
    EXPECT_EQ(script.Opened().size(), 1);
}

TEST_F(RoomRateSectionTest, WrittenPricesAppearBlackAndBoldInTheGrid) {
    Focus(m_doubleRack);
    QAbstractItemModel* model = Section().Grid()->model();
    // Row 2, column 2 is the Tuesday of the third week; an unwritten day is grey and has three
    // lines of text.
    const QModelIndex tuesday = model->index(2, 2);
    EXPECT_EQ(model->data(tuesday, Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    EXPECT_EQ(model->data(tuesday).toString().count(u'\n'), 2);

    // Two rows by three columns make six days, hence the six plan rows counted below.
    SelectBlock(2, 1, 3, 3);  // Monday to Wednesday of two weeks
    TDialogScript script([](QDialog& dialog) {
        TypePrice(dialog, "edtMultiFirstRate", QStringLiteral("1250.5"));
        TypePrice(dialog, "edtChildExtensionRate", QStringLiteral("15"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    Action("UpdateAction")->trigger();
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From RatePlan Where RoomRateID = ? And "
                                         "MultiFirstRate = 1250.5 And ChildExtensionRate = 15 And "
                                         "RoomRate = 'Rack Rate'"),
                          {m_doubleRack})
                  .toInt(),
              6);
    // Only the six written cells turn bold and black; Sunday and Thursday to Saturday of those
    // weeks stay grey.
    for (int row = 2; row <= 3; ++row) {
        for (int column = 0; column < 7; ++column) {
            const QModelIndex index = model->index(row, column);
            const bool written = column >= 1 && column <= 3;
            EXPECT_EQ(model->data(index, Qt::FontRole).value<QFont>().bold(), written)
                << row << "," << column;
            EXPECT_EQ(model->data(index, Qt::ForegroundRole).value<QColor>(),
                      written ? QColor(Qt::black) : QColor(128, 128, 128));
        }
    }
    // The written amount appears with a thousands separator and two decimals, and the prices left
    // empty show as $0.00.
    EXPECT_TRUE(model->data(tuesday).toString().contains(QStringLiteral("$1,250.50; $0.00")));
    EXPECT_TRUE(
        model->data(tuesday).toString().endsWith(QStringLiteral("$0.00; $15.00\n$0.00; $0.00")));
}

TEST(RatePlanEditForm, AltKeysToggleTheirDaysAndBadRangesAreRefused) {
    TTestDatabase db;
    db.LoginAdmin();
    TRoomRate rate;
    rate.RoomTypeID = QStringLiteral("{TYPE}");
    rate.Name = QStringLiteral("Rack Rate");
    ASSERT_TRUE(db.Manager().Rates().SaveRoomRate(rate));

    TRatePlanEditForm dialog(db.Manager());
    dialog.Setup(rate.ID, QString(), QDate(2030, 1, 1), QDate(2030, 1, 31), 1, 5);
    // Setup is expected to tick Monday to Friday.
    EXPECT_EQ(Ticked(dialog), QStringLiteral("0111110"));
    dialog.show();
    // The window must be active before the Alt shortcuts can reach it.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.focusWidget(), Find<QWidget>(&dialog, QStringLiteral("edtSingleFirstRate")));
    // Alt with each key flips one day in Sunday-first order; starting from 0111110, all seven
    // flips leave 1000001.
    const std::array<Qt::Key, 7> keys = {Qt::Key_S, Qt::Key_M, Qt::Key_U, Qt::Key_E,
                                         Qt::Key_H, Qt::Key_F, Qt::Key_A};
    for (std::size_t day = 0; day < keys.size(); ++day) {
        const QString before = Ticked(dialog);
        QTest::keyClick(&dialog, keys[day], Qt::AltModifier);
        QString expected = before;
        expected[day] = before[day] == u'1' ? u'0' : u'1';
        EXPECT_EQ(Ticked(dialog), expected) << "day " << day;
    }
    EXPECT_EQ(Ticked(dialog), QStringLiteral("1000001"));

    // A reversed range, and a range without a ticked day, are refused with a message.
    Find<QDateEdit>(&dialog, QStringLiteral("edtEndDate"))->setDate(QDate(2029, 12, 31));
    {
        // The reversed range, 1 January 2030 to 31 December 2029, is refused with this message.
        TDialogScript script;
        ClickButton(Find<QWidget>(&dialog, QStringLiteral("btnOK")));
        EXPECT_EQ(script.Messages(),
                  QStringList({"The end date must not be before the begin date."}));
    }
    Find<QDateEdit>(&dialog, QStringLiteral("edtEndDate"))->setDate(QDate(2030, 1, 4));  // Fri
    {
        // 1 to 4 January 2030 runs from Tuesday to Friday, so with only Saturday and Sunday ticked
        // no day falls in the range and an info dialog refuses the save.
        TDialogScript script;
        ClickButton(Find<QWidget>(&dialog, QStringLiteral("btnOK")));
        EXPECT_EQ(script.Opened(), QStringList({"InfoDialogForm"}));
    }
    // After both refusals the dialog stays open and no plan row has been written.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From RatePlan")).toInt(), 0);

    // With the range ending on 13 January, the ticked weekend days are the 5th, 6th, 12th and
    // 13th, the four rows expected.
    Find<QDateEdit>(&dialog, QStringLiteral("edtEndDate"))->setDate(QDate(2030, 1, 13));
    TypePrice(dialog, "edtSingleFirstRate", QStringLiteral("80"));
    ClickButton(Find<QWidget>(&dialog, QStringLiteral("btnOK")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(db.Rows(QStringLiteral("Select RateDate From RatePlan Where SingleFirstRate = 80 "
                                     "Order By RateDate"))
                  .join(u','),
              QStringLiteral("2030-01-05,2030-01-06,2030-01-12,2030-01-13"));
}

TEST_F(RoomRateSectionTest, EveryCaptionHasASpanishRow) {
    // Sets the language index to 2, saves the setting, reloads the captions and clears the
    // missing-key record, so only lookups from here on count.
    m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"),
                                            2);
    ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    m_db.Manager().Settings().ReloadCaptions();
    m_db.Manager().Settings().ClearMissingCaptionKeys();

    Focus(m_doubleRack);
    // The rate form opens its lookup, and the plan form is made to refuse twice, first for a
    // reversed range and then for no ticked day, before each dialog is rejected.
    TDialogScript script([](QDialog& dialog) {
        const QString name = dialog.objectName();
        if (name == QStringLiteral("RoomRateEditForm")) {
            TDialogScript::Click(dialog, QStringLiteral("btnRateType"));
        } else if (name == QStringLiteral("RatePlanEditForm")) {
            auto* end = dialog.findChild<QDateEdit*>(QStringLiteral("edtEndDate"));
            const QDate proposed = end->date();
            end->setDate(DateOf(dialog, "edtBeginDate").addDays(-1));
            TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            end->setDate(proposed);
            for (const char* box : DayBoxes) {
                dialog.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(false);
            }
            TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        return TDialogScript::Reject(dialog);
    });
    // Each action is triggered so that its dialogs and messages load their captions;
    // LanguageChanged then refreshes the grid headers.
    Action("AddAction")->trigger();
    Action("EditAction")->trigger();
    Action("UpdateAction")->trigger();
    Action("DeleteAction")->trigger();
    Section().LanguageChanged();
    EXPECT_EQ(Section().Grid()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Domingo"));
    EXPECT_TRUE(script.Opened().contains(QStringLiteral("LookupEditForm")));
    EXPECT_EQ(script.Opened().count(QStringLiteral("InfoDialogForm")), 2);
    // An empty set means every caption the section asked for had a row in the chosen language.
    EXPECT_EQ(m_db.Manager().Settings().MissingCaptionKeys(), QSet<QString>());
}

}  // namespace
