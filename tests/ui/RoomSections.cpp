/*
 * Drives the room type, room and service section forms through their actions and scripted dialogs,
 * then checks grids, footers, database rows and change notices against what was typed. Each test
 * seeds rows through the frame manager's Rooms, Services and Settings objects and opens a section
 * with Open. It then triggers an action while a TDialogScript answers each dialog that opens and
 * records dialog object names and message texts. Before each test the fixture grants the admin
 * role all rights and logs in, so actions start enabled unless a test rewrites the role. Helpers
 * find child widgets by object name, so the tests rely on those names.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "rooms/RoomDataSource.h"
#include "rooms/RoomSectionForm.h"
#include "rooms/RoomTypeSectionForm.h"
#include "rooms/ServiceSectionForm.h"
#include "security/Rights.h"

namespace {

// Counts the room type changes the data manager announces.
class TRoomTypeNotices : public QObject {
public:
    // Connects to all three notifier signals with this object as context, so the connections end
    // when it is destroyed. Only notices sent after construction are counted, which is why tests
    // create it after seeding their rows.
    explicit TRoomTypeNotices(TFrameManager& manager) {
        // The bool comparison adds 1 for a room type record and 0 for any other kind.
        const auto count = [this](TRecordKind kind) { Count += kind == TRecordKind::RoomType; };
        connect(&manager.Database().Notifier(), &TChangeNotifier::Added, this, count);
        connect(&manager.Database().Notifier(), &TChangeNotifier::Changed, this, count);
        connect(&manager.Database().Notifier(), &TChangeNotifier::Removed, this, count);
    }
    int Count = 0;
};

// Types a value into a named spin box the way a user would.
void TypeNumber(QDialog& dialog, const char* name, int value) {
    auto* spin = Find<QSpinBox>(&dialog, QString::fromLatin1(name));
    spin->setFocus();
    // Selecting first makes the typed digits replace the value instead of joining it: a box
    // showing 2 becomes 3 after typing "3", not 23.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
}

void TypeText(QDialog& dialog, const char* name, const QString& text) {
    TypeInto(Find<QLineEdit>(&dialog, QString::fromLatin1(name)), text);
}

// Picks a combo item by its visible text.
void Choose(QDialog& dialog, const char* name, const QString& item) {
    auto* combo = Find<QComboBox>(&dialog, QString::fromLatin1(name));
    const int index = combo->findText(item);
    // findText gives -1 for an absent item. ASSERT leaves only this helper, not the calling test,
    // and the failure message carries the item text.
    ASSERT_GE(index, 0) << qPrintable(item);
    combo->setCurrentIndex(index);
}

// Collects the display text of one grid column, top to bottom. An empty model gives an empty list.
QStringList Column(const QTableView* grid, int column) {
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        values << grid->model()->index(row, column).data().toString();
    }
    return values;
}

class RoomSectionsTest : public ::testing::Test {
protected:
    // Rewrites the admin role to every right and then logs in. ActionsFollowTheRoomRights also
    // logs in again after changing the role, before it opens a section.
    void SetUp() override {
        db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                  {Rights::AllRights(), BuiltIn::AdminRoleID});
        db.LoginAdmin();
    }

    // Stores Config/RoomStatus and saves that section. Sections opened afterwards follow it: 0
    // hides the status column and popup menu, 1 shows them.
    void SetRoomStatus(int enabled) {
        fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"),
                                    enabled);
        EXPECT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    }

    // Saves a room type with bed type "Twin" and returns the ID filled in by SaveRoomType. The
    // rack rate out value is not used.
    QString AddType(const QString& name, int adults, int children, int infants) {
        TRoomType type;
        type.Name = name;
        type.AdultNum = adults;
        type.ChildNum = children;
        type.InfantNum = infants;
        type.BedType = QStringLiteral("Twin");
        QString rack;
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        return type.ID;
    }

    // Saves a room directly, without the dialog, and returns the ID that the save assigns.
    QString AddRoom(const QString& name, const QString& roomNo, const QString& typeID) {
        TRoom room;
        room.Name = name;
        room.RoomNo = roomNo;
        room.RoomTypeID = typeID;
        EXPECT_TRUE(fm.Rooms().SaveRoom(room));
        return room.ID;
    }

    // Builds a section for the shared manager, initialises it before showing it, and hands over
    // ownership. The section closes when the pointer leaves scope, which lets a test reopen a
    // section with other settings.
    template <typename TSection>
    std::unique_ptr<TSection> Open() {
        auto section = std::make_unique<TSection>(fm);
        section->InitSection();
        section->show();
        return section;
    }

    // Focuses the grid row showing that name in its first column.
    static void FocusName(TListSectionForm& section, const QString& name) {
        // Column 0 holds the name. A missing name gives -1 and fails the assertion before any row
        // is focused.
        const int row = Column(section.Grid(), 0).indexOf(name);
        ASSERT_GE(row, 0) << qPrintable(name);
        section.FocusRow(row);
    }

    // Reads the first column of the first result row as an int. It also serves single-value reads
    // such as AdultNum or Status, not just counts.
    int Count(const QString& sql, const QVariantList& params = {}) {
        return db.Scalar(sql, params).toInt();
    }

    // db is declared before fm, so it is constructed first and the fm reference binds to an
    // existing manager.
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
};

// The section opens before Double is saved, so RefreshSection is needed for the grid to show it.
// The notice counter starts after that save, so only the Suite save is counted.
TEST_F(RoomSectionsTest, AddingRoomTypeOffersItsRackRatePlan) {
    auto section = Open<TRoomTypeSectionForm>();
    AddType(QStringLiteral("Double"), 2, 0, 0);
    TRoomTypeNotices notices(fm);
    section->RefreshSection();

    QDate planBegin, planEnd;
    int planDays = 0;
    // Fills in the room type dialog, answers yes to the rack rate question through the fallback,
    // and reads and then cancels the rate plan dialog.
    TDialogScript script([&](QDialog& dialog) {
        const QString name = dialog.objectName();
        if (name == QStringLiteral("RoomTypeEditForm")) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add RoomType"));
            auto* ok = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
            // OK stays disabled until a name is typed.
            EXPECT_FALSE(ok->isEnabled());
            EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbCanSmoking"))->currentText(),
                      QStringLiteral("No"));
            TypeText(dialog, "edtName", QStringLiteral("Suite"));
            EXPECT_TRUE(ok->isEnabled());
            TypeText(dialog, "edtCode", QStringLiteral("STE"));
            TypeNumber(dialog, "edtAdultNum", 3);
            TypeNumber(dialog, "edtChildNum", 2);
            Choose(dialog, "cbbBedType", QStringLiteral("King"));
            Choose(dialog, "cbbCanSmoking", QStringLiteral("Yes"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        if (name == QStringLiteral("RatePlanEditForm")) {
            planBegin = Find<QDateEdit>(&dialog, QStringLiteral("edtBeginDate"))->date();
            planEnd = Find<QDateEdit>(&dialog, QStringLiteral("edtEndDate"))->date();
            // Counts the checked boxes in the plan dialog; all seven are expected to start
            // checked.
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
                planDays += box->isChecked() ? 1 : 0;
            }
            return TDialogScript::Reject(dialog);
        }
        // Any other dialog, here the rack rate confirmation, is accepted.
        return TDialogScript::Accept(dialog);
    });
    section->AddAction()->trigger();

    EXPECT_EQ(script.Opened(),
              QStringList({"RoomTypeEditForm", "ConfirmDialogForm", "RatePlanEditForm"}));
    EXPECT_EQ(script.Messages().value(0),
              QStringLiteral("Do you want to setup the RACK rate of this room type now?"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(planBegin, today);
    // The offered plan runs from today to the same day twelve months later.
    EXPECT_EQ(planEnd, today.addMonths(12));
    EXPECT_EQ(planDays, 7);

    EXPECT_EQ(Column(section->Grid(), TRoomTypeDataSource::Name), QStringList({"Double", "Suite"}));
    // The grid focuses the new row.
    ASSERT_EQ(section->FocusedRow(), 1);
    const TRoomType& suite = section->List().Items(1);
    EXPECT_EQ(suite.Code, QStringLiteral("STE"));
    EXPECT_EQ(QList<int>({suite.AdultNum, suite.ChildNum, suite.InfantNum, suite.CanSmoking}),
              QList<int>({3, 2, 0, 1}));
    EXPECT_EQ(suite.BedType, QStringLiteral("King"));
    // The saved bed type ID is the King row of the Lookup table, not just the text.
    EXPECT_EQ(suite.BedTypeID,
              db.Scalar("Select ID From Lookup Where LookupName = 'King' And LookupTypeID = 4"));
    EXPECT_EQ(section->Grid()->model()->index(1, TRoomTypeDataSource::CanSmoking).data(),
              QStringLiteral("Yes"));
    // One Rack Rate row exists for the new type, although the plan dialog was cancelled.
    EXPECT_EQ(Count("Select Count(*) From RoomRate Where RoomTypeID = ? And Name = 'Rack Rate'",
                    {suite.ID}),
              1);
    EXPECT_EQ(GridFooter(section->Grid())->Text(TRoomTypeDataSource::Name),
              QStringLiteral("2 Record(s)"));
    // Only the Suite save is counted; Double was saved before the counter existed.
    EXPECT_EQ(notices.Count, 1);
}

// "DOUBLE" clashes with the existing "Double", so the duplicate check ignores case. The info
// dialog closes through the fallback, and the edit dialog stays open for a second name.
TEST_F(RoomSectionsTest, RoomTypeDialogRefusesDuplicateAndDecliningRackRateOpensNoPlan) {
    AddType(QStringLiteral("Double"), 2, 0, 0);
    auto section = Open<TRoomTypeSectionForm>();
    QString typedName = QStringLiteral("DOUBLE");
    TDialogScript script([&](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("RoomTypeEditForm")) {
            TypeText(dialog, "edtName", typedName);
            TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            // A result other than Accepted means the duplicate message kept the dialog open.
            if (dialog.result() != QDialog::Accepted) {
                // Still open after the message: the user picks another name.
                typedName = QStringLiteral("Single");
                TypeText(dialog, "edtName", typedName);
                TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            }
            // Returns the dialog's final result, so the script sees whether the second try was
            // saved.
            return dialog.result();
        }
        // The info message is closed here, and the rack rate question is answered no.
        return TDialogScript::Reject(dialog);
    });
    section->AddAction()->trigger();
    // No plan dialog follows the declined confirmation.
    EXPECT_EQ(script.Opened(),
              QStringList({"RoomTypeEditForm", "InfoDialogForm", "ConfirmDialogForm"}));
    EXPECT_EQ(script.Messages().value(0), QStringLiteral("This roomtype exists"));
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Double", "Single"}));
    // Two types give two RoomRate rows, even though the rack rate question was declined for
    // Single.
    EXPECT_EQ(Count("Select Count(*) From RoomRate"), 2);
}

// R2 is deleted before the edit but its AdultNum still follows the type. Editing adds no rate row,
// and deleting the type is soft and asks first.
TEST_F(RoomSectionsTest, EditingRoomTypeUpdatesItsRoomsAndDeleteAsksFirst) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 1, 0);
    AddType(QStringLiteral("Double"), 2, 0, 0);
    const QString live = AddRoom(QStringLiteral("R1"), QStringLiteral("1"), twin);
    const QString gone = AddRoom(QStringLiteral("R2"), QStringLiteral("2"), twin);
    // The loop below checks that the edit reaches this deleted room as well.
    ASSERT_TRUE(fm.Rooms().DeleteRoom(gone));

    auto section = Open<TRoomTypeSectionForm>();
    TRoomTypeNotices notices(fm);
    FocusName(*section, QStringLiteral("Twin"));
    {
        TDialogScript script([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit RoomType"));
            EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtName"))->text(),
                      QStringLiteral("Twin"));
            EXPECT_EQ(Find<QSpinBox>(&dialog, QStringLiteral("edtChildNum"))->value(), 1);
            TypeNumber(dialog, "edtAdultNum", 3);
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        section->EditAction()->trigger();
        EXPECT_EQ(script.Opened(), QStringList({"RoomTypeEditForm"}));
    }
    for (const QString& room : {live, gone}) {
        EXPECT_EQ(Count("Select AdultNum From Room Where ID = ?", {room}), 3);
    }
    EXPECT_EQ(section->List().Items(section->FocusedRow()).Name, QStringLiteral("Twin"));
    // Grid column 2 of the focused row shows the new adult count.
    EXPECT_EQ(section->Grid()->model()->index(section->FocusedRow(), 2).data().toInt(), 3);
    // Still one rate row per type, so the edit did not add another.
    EXPECT_EQ(Count("Select Count(*) From RoomRate"), 2);

    {
        // Declining the confirmation leaves both rows in place.
        TDialogScript script(TDialogScript::Reject);
        section->DeleteAction()->trigger();
        EXPECT_EQ(script.Messages(),
                  QStringList({"Are you sure you want to delete this roomtype?"}));
    }
    EXPECT_EQ(section->Grid()->model()->rowCount(), 2);
    {
        // Accepting deletes the type.
        TDialogScript script(TDialogScript::Accept);
        section->DeleteAction()->trigger();
    }
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Double"}));
    // The row stays in RoomType, flagged with IsDelete = 1, and drops out of the grid.
    EXPECT_EQ(Count("Select IsDelete From RoomType Where ID = ?", {twin}), 1);
    // One notice for the edit and one for the delete; the declined delete sends none.
    EXPECT_EQ(notices.Count, 2);
}

// The bed type lookup row is deleted after the type is saved. The edit dialog must still show
// King, and saving must keep the old ID instead of clearing it.
TEST_F(RoomSectionsTest, EditingKeepsABedTypeDeletedMeanwhile) {
    TRoomType type;
    type.Name = QStringLiteral("Royal");
    type.AdultNum = 2;
    type.BedType = QStringLiteral("King");
    type.BedTypeID =
        db.Scalar("Select ID From Lookup Where LookupName = 'King' And LookupTypeID = 4")
            .toString();
    QString rack;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(type, rack));
    ASSERT_TRUE(fm.Settings().DeleteLookup(type.BedTypeID));
    auto section = Open<TRoomTypeSectionForm>();
    TDialogScript script([](QDialog& dialog) {
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbBedType"))->currentText(),
                  QStringLiteral("King"));
        TypeNumber(dialog, "edtAdultNum", 4);
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    section->EditAction()->trigger();
    const TRoomType& saved = section->List().Items(0);
    EXPECT_EQ(saved.AdultNum, 4);
    EXPECT_EQ(saved.BedType, QStringLiteral("King"));
    EXPECT_EQ(saved.BedTypeID, type.BedTypeID);
}

// The room dialog copies the chosen type's guest counts and bed type into read-only controls. A
// new room starts as clean.
TEST_F(RoomSectionsTest, RoomDialogShowsTheTypesValuesReadOnly) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 1, 0);
    AddType(QStringLiteral("Family"), 4, 3, 1);
    auto section = Open<TRoomSectionForm>();
    TDialogScript script([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Room"));
        auto* ok = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
        auto* adults = Find<QSpinBox>(&dialog, QStringLiteral("edtAdultNum"));
        EXPECT_TRUE(adults->isReadOnly());
        EXPECT_FALSE(Find<QComboBox>(&dialog, QStringLiteral("cbbCanSmoking"))->isEnabled());
        TypeText(dialog, "edtName", QStringLiteral("Garden 12"));
        // A name alone is not enough; OK needs a room type as well.
        EXPECT_FALSE(ok->isEnabled());  // no room type yet
        TypeText(dialog, "edtRoomNo", QStringLiteral("12"));
        Choose(dialog, "cbbRoomType", QStringLiteral("Family"));
        EXPECT_TRUE(ok->isEnabled());
        // Choosing Family (4, 3, 1) fills its counts in, and switching to Twin below replaces them
        // with 2, 1, 0.
        EXPECT_EQ(adults->value(), 4);
        EXPECT_EQ(Find<QSpinBox>(&dialog, QStringLiteral("edtInfantNum"))->value(), 1);
        Choose(dialog, "cbbRoomType", QStringLiteral("Twin"));
        EXPECT_EQ(adults->value(), 2);
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbBedType"))->currentText(),
                  QStringLiteral("Twin"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    section->AddAction()->trigger();
    ASSERT_EQ(section->List().Count(), 1);
    const TRoom& room = section->List().Items(0);
    EXPECT_EQ(room.RoomTypeID, twin);
    EXPECT_EQ(QList<int>({room.AdultNum, room.ChildNum, room.InfantNum, room.Status}),
              QList<int>({2, 1, 0, rsClean}));
    EXPECT_EQ(section->Grid()->model()->index(0, TRoomDataSource::RoomNo).data(),
              QStringLiteral("12"));

    // Editing shows what the room holds, read-only.
    TDialogScript edit([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Room"));
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbRoomType"))->currentText(),
                  QStringLiteral("Twin"));
        const QList<int> shown = {Find<QSpinBox>(&dialog, QStringLiteral("edtAdultNum"))->value(),
                                  Find<QSpinBox>(&dialog, QStringLiteral("edtChildNum"))->value(),
                                  Find<QSpinBox>(&dialog, QStringLiteral("edtInfantNum"))->value()};
        EXPECT_EQ(shown, QList<int>({2, 1, 0}));
        return TDialogScript::Reject(dialog);
    });
    section->EditAction()->trigger();
    EXPECT_EQ(edit.Opened(), QStringList({"RoomEditForm"}));
}

// Renames Beta. "alpha" clashes with the live Alpha regardless of case, while "Old" matches only
// the deleted room and is accepted.
TEST_F(RoomSectionsTest, RoomNamesMustDifferFromLiveRoomsOnly) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 0, 0);
    AddRoom(QStringLiteral("Alpha"), QStringLiteral("1"), twin);
    const QString old = AddRoom(QStringLiteral("Old"), QStringLiteral("9"), twin);
    ASSERT_TRUE(fm.Rooms().DeleteRoom(old));
    AddRoom(QStringLiteral("Beta"), QStringLiteral("2"), twin);
    auto section = Open<TRoomSectionForm>();
    FocusName(*section, QStringLiteral("Beta"));

    QStringList names = {QStringLiteral("alpha"), QStringLiteral("Old")};
    TDialogScript script([&](QDialog& dialog) {
        // The duplicate message dialog is accepted.
        if (dialog.objectName() != QStringLiteral("RoomEditForm")) {
            return TDialogScript::Accept(dialog);
        }
        for (const QString& name : names) {
            TypeText(dialog, "edtName", name);
            TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            // Stops at the first name the dialog accepts, so "Old" is tried only after "alpha" is
            // refused.
            if (dialog.result() == QDialog::Accepted) {
                break;
            }
        }
        return dialog.result();
    });
    section->EditAction()->trigger();
    // Only one refusal: the deleted room's name raises none.
    EXPECT_EQ(script.Messages(), QStringList({"This room exists"}));
    // The renamed Beta now reads Old, and the deleted Old stays out of the grid.
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Alpha", "Old"}));
    // Room number 2 shows the focused row is the renamed Beta, not the deleted room.
    EXPECT_EQ(section->List().Items(section->FocusedRow()).RoomNo, QStringLiteral("2"));
}

// The room's type is deleted before editing. The dialog shows no type and keeps OK disabled until
// a live type is chosen.
TEST_F(RoomSectionsTest, RoomOfDeletedTypeCannotBeSavedUntilAnotherTypeIsChosen) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 0, 0);
    AddType(QStringLiteral("Double"), 2, 0, 0);
    AddRoom(QStringLiteral("R1"), QStringLiteral("1"), twin);
    ASSERT_TRUE(fm.Rooms().DeleteRoomType(twin));
    auto section = Open<TRoomSectionForm>();
    TDialogScript script([&](QDialog& dialog) {
        auto* ok = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbRoomType"))->currentText(),
                  QString());
        EXPECT_FALSE(ok->isEnabled());
        Choose(dialog, "cbbRoomType", QStringLiteral("Double"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    section->EditAction()->trigger();
    EXPECT_EQ(section->List().Items(0).RoomType, QStringLiteral("Double"));
}

// The chosen type is deleted while the dialog is open. Clicking OK then reports it, keeps the
// dialog open, clears the type and disables OK.
TEST_F(RoomSectionsTest, TypeDeletedWhileTheRoomDialogIsOpenKeepsTheDialogOpen) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 0, 0);
    AddType(QStringLiteral("Double"), 2, 0, 0);
    auto section = Open<TRoomSectionForm>();
    bool stayedOpen = false;
    TDialogScript script([&](QDialog& dialog) {
        // The "no longer exists" message is accepted.
        if (dialog.objectName() != QStringLiteral("RoomEditForm")) {
            return TDialogScript::Accept(dialog);
        }
        TypeText(dialog, "edtName", QStringLiteral("R1"));
        Choose(dialog, "cbbRoomType", QStringLiteral("Twin"));
        EXPECT_TRUE(fm.Rooms().DeleteRoomType(twin));
        TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        stayedOpen = dialog.result() != QDialog::Accepted;
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbRoomType"))->currentText(),
                  QString());
        EXPECT_FALSE(Find<QPushButton>(&dialog, QStringLiteral("btnOK"))->isEnabled());
        return TDialogScript::Reject(dialog);
    });
    section->AddAction()->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(script.Messages(), QStringList({"This room type no longer exists"}));
    // The refused save wrote no room.
    EXPECT_EQ(Count("Select Count(*) From Room"), 0);
}

// Housekeeping on or off decides whether the status column, the popup menu and the grid context
// menu exist.
TEST_F(RoomSectionsTest, CleanDirtyMenuOnlyWhileHousekeepingIsOn) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 0, 0);
    const QString r1 = AddRoom(QStringLiteral("R1"), QStringLiteral("1"), twin);
    AddRoom(QStringLiteral("R2"), QStringLiteral("2"), twin);

    SetRoomStatus(0);
    {
        auto section = Open<TRoomSectionForm>();
        section->ActivateSection();
        EXPECT_TRUE(section->Grid()->isColumnHidden(TRoomDataSource::Status));
        EXPECT_EQ(section->PopupMenu(), nullptr);
        EXPECT_EQ(section->Grid()->contextMenuPolicy(), Qt::NoContextMenu);
    }

    SetRoomStatus(1);
    auto section = Open<TRoomSectionForm>();
    section->ActivateSection();
    EXPECT_FALSE(section->Grid()->isColumnHidden(TRoomDataSource::Status));
    ASSERT_NE(section->PopupMenu(), nullptr);
    EXPECT_EQ(section->PopupMenu()->objectName(), QStringLiteral("MainPopupMenu"));
    EXPECT_EQ(section->CleanAction()->text(), QStringLiteral("Set it as C&lean"));
    FocusName(*section, QStringLiteral("R1"));
    // Each popup recomputes the two actions from the focused room. R1 starts clean, so only Dirty
    // is offered.
    section->MainPopupMenuPopup();
    EXPECT_FALSE(section->CleanAction()->isEnabled());
    EXPECT_TRUE(section->DirtyAction()->isEnabled());

    section->DirtyAction()->trigger();
    // Dirty writes the status to the database and to the focused grid row.
    EXPECT_EQ(Count("Select Status From Room Where ID = ?", {r1}), rsDirty);
    const int row = section->FocusedRow();
    EXPECT_EQ(section->Grid()->model()->index(row, TRoomDataSource::Status).data(),
              QStringLiteral("Dirty"));
    section->MainPopupMenuPopup();
    EXPECT_TRUE(section->CleanAction()->isEnabled());
    EXPECT_FALSE(section->DirtyAction()->isEnabled());

    // A search that finds nothing leaves both actions off.
    TypeInto(section->NameEdit(), QStringLiteral("nothing"));
    QTest::keyClick(section->NameEdit(), Qt::Key_Return);
    // With no rows left after the search, neither action has a room to act on.
    section->MainPopupMenuPopup();
    EXPECT_FALSE(section->CleanAction()->isEnabled());
    EXPECT_FALSE(section->DirtyAction()->isEnabled());
}

// The search matches names or room numbers: "1" finds "Annex 1" by name and Garden by number 12,
// but not Bay, number 40.
TEST_F(RoomSectionsTest, SearchByNameOrNumberAndNotesPerRoom) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 0, 0);
    AddRoom(QStringLiteral("Garden"), QStringLiteral("12"), twin);
    AddRoom(QStringLiteral("Annex 1"), QStringLiteral("30"), twin);
    AddRoom(QStringLiteral("Bay"), QStringLiteral("40"), twin);
    auto section = Open<TRoomSectionForm>();
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Annex 1", "Bay", "Garden"}));

    TypeInto(section->NameEdit(), QStringLiteral("1"));
    QTest::keyClick(section->NameEdit(), Qt::Key_Return);
    EXPECT_EQ(Column(section->Grid(), 0), QStringList({"Annex 1", "Garden"}));
    EXPECT_EQ(GridFooter(section->Grid())->Text(TRoomDataSource::Name),
              QStringLiteral("2 Record(s)"));

    FocusName(*section, QStringLiteral("Garden"));
    {
        TDialogScript script([](QDialog& dialog) {
            Find<QPlainTextEdit>(&dialog, QStringLiteral("memDescription"))
                ->setPlainText(QStringLiteral("Ground floor"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        // The description dialog saves the text for the focused room only.
        section->DescriptionEditAction()->trigger();
    }
    const QString garden = section->List().Items(section->FocusedRow()).ID;
    EXPECT_EQ(fm.Rooms().GetRoomDescription(garden), QStringLiteral("Ground floor"));
    FocusName(*section, QStringLiteral("Annex 1"));
    // The section's own memo follows the focused row: empty for Annex 1 and Garden's text again
    // once it is focused.
    auto* memo = Find<QPlainTextEdit>(section.get(), QStringLiteral("memDescription"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    FocusName(*section, QStringLiteral("Garden"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Ground floor"));
}

// With this right string, only the edit action is expected to be enabled.
TEST_F(RoomSectionsTest, ActionsFollowTheRoomRights) {
    AddRoom(QStringLiteral("R1"), QStringLiteral("1"), AddType(QStringLiteral("T"), 1, 0, 0));
    // 34..37: add, edit, delete and note rights of the room section.
    db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
              {QStringLiteral("6|35"), BuiltIn::AdminRoleID});
    // Logs in again so the rewritten role applies to the section opened next.
    db.LoginAdmin();
    auto section = Open<TRoomSectionForm>();
    EXPECT_FALSE(section->AddAction()->isEnabled());
    EXPECT_TRUE(section->EditAction()->isEnabled());
    EXPECT_FALSE(section->DeleteAction()->isEnabled());
    EXPECT_FALSE(section->DescriptionEditAction()->isEnabled());
}

// Every room and service form, opened in Spanish and driven through its messages.
TEST_F(RoomSectionsTest, EveryRoomAndServiceCaptionHasASpanishRow) {
    const QString twin = AddType(QStringLiteral("Twin"), 2, 0, 0);
    AddRoom(QStringLiteral("R1"), QStringLiteral("1"), twin);
    TService service;
    service.Name = QStringLiteral("Spa");
    ASSERT_TRUE(fm.Services().SaveService(service));
    SetRoomStatus(1);
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    // Clearing after the reload keeps only caption keys that are looked up while the forms below
    // run, so any key without a row in this language shows up at the end.
    fm.Settings().ReloadCaptions();
    fm.Settings().ClearMissingCaptionKeys();

    // Each edit dialog first tries an existing name (its message), then gives up; a new room
    // type is saved once, for the rack rate question.
    QString newTypeName;
    // Each edit dialog is given the name of an existing record, so clicking OK brings its
    // duplicate message. Every other dialog, including delete confirmations, is rejected.
    TDialogScript script([&newTypeName](QDialog& dialog) {
        const QString name = dialog.objectName();
        QString existing;
        if (name == QStringLiteral("RoomTypeEditForm")) {
            existing = QStringLiteral("Twin");
        } else if (name == QStringLiteral("RoomEditForm")) {
            existing = QStringLiteral("R1");
            // The room dialog needs a type before OK is enabled and the name check can run.
            Choose(dialog, "cbbRoomType", QStringLiteral("Twin"));
        } else if (name == QStringLiteral("ServiceEditForm")) {
            existing = QStringLiteral("Spa");
        }
        if (!existing.isEmpty()) {
            TypeText(dialog, "edtName", existing);
            TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            // While newTypeName is set, a refused dialog is retried with that name and saved. This
            // reaches the rack rate question, which the fallback then declines.
            if (!newTypeName.isEmpty() && dialog.result() != QDialog::Accepted) {
                TypeText(dialog, "edtName", newTypeName);
                return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
            }
        }
        return TDialogScript::Reject(dialog);
    });

    auto roomTypes = Open<TRoomTypeSectionForm>();
    // The section opened before the language switch is told to recaption itself.
    roomTypes->LanguageChanged();
    roomTypes->AddAction()->trigger();
    roomTypes->EditAction()->trigger();
    roomTypes->DeleteAction()->trigger();
    roomTypes->DescriptionEditAction()->trigger();
    newTypeName = QStringLiteral("Suite");
    roomTypes->AddAction()->trigger();
    // Cleared so later dialogs give up after their message.
    newTypeName.clear();
    // Shows the Suite save reached the rack rate confirmation.
    EXPECT_TRUE(script.Opened().contains(QStringLiteral("ConfirmDialogForm")));

    auto rooms = Open<TRoomSectionForm>();
    rooms->ActivateSection();
    rooms->AddAction()->trigger();
    rooms->EditAction()->trigger();
    rooms->DeleteAction()->trigger();

    auto services = Open<TServiceSectionForm>();
    services->AddAction()->trigger();
    services->EditAction()->trigger();
    services->DeleteAction()->trigger();

    // The room duplicate message came out in Spanish.
    EXPECT_TRUE(script.Messages().contains(QStringLiteral("Esta habitación ya existe")));
    EXPECT_EQ(rooms->CleanAction()->text(), QStringLiteral("Marcar como &limpia"));
    QStringList missing = fm.Settings().MissingCaptionKeys().values();
    // Sorted so a failure lists the missing keys in a stable order.
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' '));
}

}  // namespace
