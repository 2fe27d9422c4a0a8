/*
 * Tests for the room search grid section (one row per room, one column per night) and for the
 * dirty room list section, driven through their widgets. Each fixture builds a TSmallHotel with
 * named rooms and stays, and then its Open creates the section form and attaches a
 * QAbstractItemModelTester to the grid's model. Open must run before the other helpers, because
 * they all go through `section`. Tests then drive date edits, filter widgets, cell selections,
 * actions and key or mouse events. Dialogs are answered by a TDialogScript. Results are read back
 * from model roles, action state, the message bar, a status-tip spy and SQL on the stored rows.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDebug>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "SmallHotel.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "common/MessageBar.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "rooms/DirtyListSectionForm.h"
#include "rooms/RoomDataSource.h"
#include "roomsearch/RoomSearchCenterSectionForm.h"
#include "roomsearch/RoomSearchDataSource.h"

namespace {

// Every stay and period in these tests is an offset from D0. Open sets "today" to D0+1, so in a
// period starting on D0 today is day column 2.
const QDate D0(2026, 6, 1);  // a Monday

// The last sentence a widget sent towards the main window's status bar.
class TStatusSpy : public QObject {
public:
    // The spy filters the watched object itself, so it sees each StatusTip event that reaches that
    // widget, including ones propagated up from its children.
    explicit TStatusSpy(QObject* watched) { watched->installEventFilter(this); }
    QString Text;

protected:
    // An empty tip overwrites Text as well, so an empty Text after a focus change means the widget
    // sent an empty tip, not that it sent nothing.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StatusTip) {
            Text = static_cast<QStatusTipEvent*>(event)->tip();
        }
        // The event is only observed and passed on, so the widget's own status-tip handling still
        // runs.
        return QObject::eventFilter(watched, event);
    }
};

// Rooms A1, B2 and C3. Ana (new) in A1 on D0..D2 and Bob (confirmed) on D3; Carla (checked in)
// in B2 on D1; Dora (modified) in C3 on D0, Eli (checked out) on D1.
class RoomSearchCenterTest : public ::testing::Test {
protected:
    // Book takes a room, the first night, the number of nights and a guest. Ana holds nights D0,
    // D1 and D2 (she leaves on D3), and Bob holds the single night D3.
    RoomSearchCenterTest() {
        ana = hotel.Book(QStringLiteral("A1"), D0, 3, QStringLiteral("Ana Ruiz"));
        bob = hotel.Book(QStringLiteral("A1"), D0.addDays(3), 1, QStringLiteral("Bob Stone"),
                         ReservationStatus::Confirmed);
        carla = hotel.Book(QStringLiteral("B2"), D0.addDays(1), 1, QStringLiteral("Carla Núñez"),
                           ReservationStatus::CheckIn);
        hotel.Book(QStringLiteral("C3"), D0, 1, QStringLiteral("Dora Lee"),
                   ReservationStatus::Modify);
        hotel.Book(QStringLiteral("C3"), D0.addDays(1), 1, QStringLiteral("Eli Moss"),
                   ReservationStatus::CheckOut);
    }

    // The steps run in a fixed order. InitSection comes before SetToday, and the model tester is
    // attached before the first search so it watches every reset the search causes. Warning mode
    // reports model faults as warnings instead of aborting the test.
    TRoomSearchCenterSectionForm& Open(const QDate& from, const QDate& to) {
        section = std::make_unique<TRoomSearchCenterSectionForm>(hotel.fm);
        section->resize(1366, 768);
        section->InitSection();
        section->SetToday(D0.addDays(1));
        tester = std::make_unique<QAbstractItemModelTester>(
            section->Grid()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        Show(from, to);
        return *section;
    }
    // Setting the date edits alone does not rebuild the grid; the tests expect the new period only
    // after the search button is clicked.
    void Show(const QDate& from, const QDate& to) {
        Find<QDateEdit>(section.get(), QStringLiteral("edtFrom"))->setDate(from);
        Find<QDateEdit>(section.get(), QStringLiteral("edtTo"))->setDate(to);
        ClickButton(Find<QPushButton>(section.get(), QStringLiteral("btnSearch")));
    }
    QAbstractItemModel* Model() const { return section->Grid()->model(); }
    QString Text(int row, int column) const {
        return Model()->index(row, column).data().toString();
    }
    QColor Color(int row, int column) const {
        return Model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    // ClearAndSelect makes this one cell both the whole selection and the current index, which the
    // section's actions read to decide whether they are enabled.
    void Focus(int row, int column) {
        section->Grid()->selectionModel()->setCurrentIndex(Model()->index(row, column),
                                                           QItemSelectionModel::ClearAndSelect);
    }
    QAction* Action(const char* name) const {
        return Find<QAction>(section.get(), QString::fromLatin1(name));
    }
    // Selects exactly these cells, the last one focused.
    void Select(std::initializer_list<std::pair<int, int>> cells) {
        QItemSelectionModel* selection = section->Grid()->selectionModel();
        selection->clearSelection();
        for (const auto& [row, column] : cells) {
            selection->setCurrentIndex(Model()->index(row, column), QItemSelectionModel::Select);
        }
    }
    QString MessageBarText() const { return section->MessageBar()->Text(); }
    QStringList RoomNames() const {
        QStringList names;
        for (const auto& room : section->List()) {
            names << room->Name;
        }
        return names;
    }
    // Reads the stored row directly from the database, so the result does not depend on what the
    // grid has reloaded.
    int StoredStatus(const QString& reservationID) {
        return hotel.db
            .Scalar(QStringLiteral("Select Status From Reservation Where ID = ?"), {reservationID})
            .toInt();
    }
    int RoomStatus(const QString& room) {
        return hotel.db.Scalar(QStringLiteral("Select Status From Room Where Name = ?"), {room})
            .toInt();
    }

    // The rooms are created out of name order. The tests expect grid rows in name order: row 0 is
    // A1, row 1 is B2, row 2 is C3.
    TSmallHotel hotel{{QStringLiteral("C3"), QStringLiteral("A1"), QStringLiteral("B2")}};
    std::unique_ptr<TRoomSearchCenterSectionForm> section;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QString ana, bob, carla;
};

// B2 is marked dirty with housekeeping on before the grid is first read, so its room cell shows
// the dirty state from the start.
TEST_F(RoomSearchCenterTest, CellsShowGuestAndStatusColouredByStatus) {
    hotel.SetHousekeeping(1);
    ASSERT_TRUE(hotel.fm.Rooms().SetRoomStatus(hotel.RoomID(QStringLiteral("B2")), rsDirty));
    Open(D0, D0.addDays(3));
    // A period of D0..D3 is inclusive, so it has four day columns plus the room column, for 5
    // columns.
    ASSERT_EQ(Model()->rowCount(), 3);
    ASSERT_EQ(Model()->columnCount(), 5);
    EXPECT_EQ(Text(0, 0), QStringLiteral("A1\nClean"));
    EXPECT_EQ(Color(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(Text(1, 0), QStringLiteral("B2\nDirty"));
    EXPECT_EQ(Color(1, 0), QColor(255, 0, 0));
    EXPECT_TRUE(Model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());

    struct TCell {
        int row;
        int column;
        const char* text;
        QColor color;
    };
    const std::vector<TCell> cells = {
        {0, 1, "Ana Ruiz\nNew", QColor(0, 0, 255)},
        {0, 4, "Bob Stone\nConfirmed", QColor(128, 0, 64)},
        {1, 2, "Carla Núñez\nCheckIn", QColor(0, 128, 0)},
        {2, 1, "Dora Lee\nModify", QColor(255, 128, 0)},
        {2, 2, "Eli Moss\nCheckOut", QColor(0, 128, 128)},
    };
    for (const TCell& cell : cells) {
        EXPECT_EQ(Text(cell.row, cell.column), QString::fromUtf8(cell.text));
        EXPECT_EQ(Color(cell.row, cell.column), cell.color) << cell.text;
    }
    // B2 is free on D0, so that cell has no text and no foreground colour at all, not an empty or
    // default one.
    EXPECT_EQ(Text(1, 1), QString());
    EXPECT_FALSE(Model()->index(1, 1).data(Qt::ForegroundRole).isValid());

    // Headers: the short date over the weekday; today's bold.
    EXPECT_EQ(Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Room/Bed"));
    EXPECT_EQ(Model()->headerData(1, Qt::Horizontal).toString(),
              QLocale().toString(D0, QLocale::ShortFormat) + QStringLiteral("\nMon"));
    // Only column 2 (D1, the day Open set as today) has a bold header.
    for (int column = 1; column <= 4; ++column) {
        EXPECT_EQ(Model()->headerData(column, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(),
                  column == 2)
            << column;
    }
    QTableView* grid = section->Grid();
    EXPECT_EQ(grid->rowHeight(0), 50);
    EXPECT_GE(grid->horizontalHeader()->height(), 40);
    EXPECT_EQ(grid->columnWidth(0), 80);
    EXPECT_EQ(grid->columnWidth(1), 100);
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectItems);

    // Without housekeeping the room column shows the bare name in black.
    hotel.SetHousekeeping(0);
    section->RefreshSection();
    EXPECT_EQ(Text(1, 0), QStringLiteral("B2"));
    EXPECT_EQ(Color(1, 0), QColor(0, 0, 0));
}

TEST_F(RoomSearchCenterTest, PeriodsAndGuestFilter) {
    // A one-day period gives one day column beside the room column.
    Open(D0.addDays(1), D0.addDays(1));
    EXPECT_EQ(Model()->columnCount(), 2);
    EXPECT_EQ(Model()->rowCount(), 3);
    // To before From: the room column alone, no rows.
    Show(D0.addDays(2), D0);
    EXPECT_EQ(Model()->columnCount(), 1);
    EXPECT_EQ(Model()->rowCount(), 0);
    // Enter in the guest field refreshes, keeping the rooms where the guest stays.
    Show(D0, D0.addDays(3));
    auto* guest = Find<QLineEdit>(section.get(), QStringLiteral("edtGuest"));
    // "bob" matches "Bob Stone" despite the case difference. The filter keeps whole rooms, so A1
    // stays with Ana's nights still shown.
    TypeInto(guest, QStringLiteral("bob"));
    QTest::keyClick(guest, Qt::Key_Return);
    ASSERT_EQ(Model()->rowCount(), 1);
    EXPECT_EQ(Text(0, 1), QStringLiteral("Ana Ruiz\nNew"));
    TypeInto(guest, QStringLiteral("nobody"));
    // Enter in the To date edit also refreshes, with the guest filter typed before it.
    QTest::keyClick(Find<QDateEdit>(section.get(), QStringLiteral("edtTo")), Qt::Key_Enter);
    EXPECT_EQ(Model()->rowCount(), 0);
}

// This test skips Open and uses the real current date. ActivateSection sets a 14-day period (today
// plus 13), which gives 15 columns with the room column.
TEST_F(RoomSearchCenterTest, StartsOnTodayAndTheThirteenDaysAfter) {
    section = std::make_unique<TRoomSearchCenterSectionForm>(hotel.fm);
    section->InitSection();
    section->ActivateSection();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Find<QDateEdit>(section.get(), QStringLiteral("edtFrom"))->date(), today);
    EXPECT_EQ(Find<QDateEdit>(section.get(), QStringLiteral("edtTo"))->date(), today.addDays(13));
    EXPECT_EQ(section->Grid()->model()->columnCount(), 15);
}

TEST_F(RoomSearchCenterTest, CheckInAndOutFromCellsFollowHousekeeping) {
    hotel.SetHousekeeping(1);
    Open(D0, D0.addDays(3));
    Focus(0, 1);  // Ana, new
    EXPECT_TRUE(Action("CheckInAction")->isEnabled());
    EXPECT_FALSE(Action("CheckOutAction")->isEnabled());
    // Check-in writes the new status and refreshes the grid, and the current cell is put back on
    // the same stay.
    Action("CheckInAction")->trigger();
    EXPECT_EQ(StoredStatus(ana), ReservationStatus::CheckIn);
    EXPECT_EQ(Text(0, 1), QStringLiteral("Ana Ruiz\nCheckIn"));
    // The focus stays on the stay after the refresh.
    EXPECT_EQ(section->Grid()->currentIndex(), Model()->index(0, 1));
    EXPECT_FALSE(Action("CheckInAction")->isEnabled());
    ASSERT_TRUE(Action("CheckOutAction")->isEnabled());
    Action("CheckOutAction")->trigger();
    EXPECT_EQ(StoredStatus(ana), ReservationStatus::CheckOut);
    // With housekeeping on, checking out marks the room dirty, and the room cell shows it in red.
    EXPECT_EQ(Text(0, 0), QStringLiteral("A1\nDirty"));
    EXPECT_EQ(Color(0, 0), QColor(255, 0, 0));
    // Bob's stay in the room now dirty cannot be checked in until it is cleaned.
    Focus(0, 4);
    EXPECT_FALSE(Action("CheckInAction")->isEnabled());
    // On the room column there is no stay, so check-in and edit are off and only the housekeeping
    // action that changes the state is on.
    Focus(0, 0);
    EXPECT_FALSE(Action("CheckInAction")->isEnabled());
    EXPECT_FALSE(Action("ReservationEditAction")->isEnabled());
    ASSERT_TRUE(Action("CleanAction")->isEnabled());
    EXPECT_FALSE(Action("DirtyAction")->isEnabled());
    Action("CleanAction")->trigger();
    Focus(0, 4);
    EXPECT_TRUE(Action("CheckInAction")->isEnabled());

    // The check-in day rule: Bob arrives on D3, not today (D1).
    hotel.fm.Settings().SetSettingInt(QStringLiteral("Config"),
                                      QStringLiteral("CheckInAtCheckInDate"), 1);
    ASSERT_TRUE(hotel.fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    // Saving the setting alone does not update the actions. Opening the popup re-evaluates them
    // against the setting and the section's today.
    section->GridPopupMenuPopup();
    EXPECT_FALSE(Action("CheckInAction")->isEnabled());
    section->SetToday(D0.addDays(3));
    section->GridPopupMenuPopup();
    EXPECT_TRUE(Action("CheckInAction")->isEnabled());
}

// Checking out with money open and checking in before the arrival day ask first; "no" changes
// nothing.
TEST_F(RoomSearchCenterTest, CheckOutWithMoneyOpenAndEarlyCheckInAsk) {
    // The balance is written straight to the database before Open, so the grid loads Carla with
    // 85.5 due.
    hotel.db.Scalar(QStringLiteral("Update Reservation Set Balance = 85.5 Where ID = ?"), {carla});
    Open(D0, D0.addDays(3));
    // The first pass answers "no" and the second "yes". After the "no" pass Carla is still checked
    // in and Bob still confirmed, so the second pass asks both questions again.
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "yes" : "no");
        // A new script each pass restarts the message count, so each pass expects one message
        // after check-out and two after check-in.
        TDialogScript script(answer ? TDialogScript::Accept : TDialogScript::Reject);
        Focus(1, 2);  // Carla, in the house
        Action("CheckOutAction")->trigger();
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_EQ(script.Messages().front(), QStringLiteral("%1 is still due. Check out anyway?")
                                                 .arg(hotel.fm.Settings().FormatMoney(85.5)));
        EXPECT_EQ(StoredStatus(carla),
                  answer ? ReservationStatus::CheckOut : ReservationStatus::CheckIn);
        // Bob arrives on D3 while today is D1, so checking him in is early and asks a second
        // question.
        Focus(0, 4);  // Bob, due two days after today
        Action("CheckInAction")->trigger();
        ASSERT_EQ(script.Messages().size(), 2);
        EXPECT_EQ(StoredStatus(bob),
                  answer ? ReservationStatus::CheckIn : ReservationStatus::Confirmed);
    }
}

TEST_F(RoomSearchCenterTest, CleanAndDirtyChangeTheRowWithoutReadingTheGridAgain) {
    Open(D0, D0.addDays(3));
    // Hidden while the hotel keeps no housekeeping state.
    Focus(1, 0);
    // Without housekeeping the clean and dirty actions are hidden, not just disabled.
    EXPECT_FALSE(Action("CleanAction")->isVisible());
    EXPECT_FALSE(Action("DirtyAction")->isVisible());

    hotel.SetHousekeeping(1);
    section->RefreshSection();
    // Focus is on Carla's night, not the room column. The dirty action still works on that row's
    // room.
    Focus(1, 2);
    const TRoomSearch* row = &section->List().Items(1);
    ASSERT_TRUE(Action("DirtyAction")->isVisible());
    ASSERT_TRUE(Action("DirtyAction")->isEnabled());
    Action("DirtyAction")->trigger();
    EXPECT_EQ(RoomStatus(QStringLiteral("B2")), rsDirty);
    // The same list item is still at row 1 after the change, so the row was updated in place
    // rather than the list being loaded again.
    EXPECT_EQ(&section->List().Items(1), row);
    EXPECT_EQ(Text(1, 0), QStringLiteral("B2\nDirty"));
    EXPECT_FALSE(Action("DirtyAction")->isEnabled());
    Action("CleanAction")->trigger();
    EXPECT_EQ(RoomStatus(QStringLiteral("B2")), rsClean);
    EXPECT_EQ(Text(1, 0), QStringLiteral("B2\nClean"));
}

TEST_F(RoomSearchCenterTest, MenusListTheirActionsInOrder) {
    Open(D0, D0.addDays(3));
    QStringList entries;
    for (QAction* action : section->GridPopupMenu()->actions()) {
        // Separators are recorded as "-" so the expected list also checks where each group of
        // actions is split.
        entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    }
    EXPECT_EQ(entries,
              QStringList({"ReservationAction", "-", "ReservationEditAction", "-",
                           "PrintInvoiceAction", "PrintReceiptAction", "-", "CheckInAction",
                           "CheckOutAction", "-", "CleanAction", "DirtyAction"}));
    EXPECT_EQ(section->RoomPopupMenu()->actions().front()->objectName(),
              QStringLiteral("RoomEditAction"));
    EXPECT_EQ(Action("RoomEditAction")->text(), QStringLiteral("E&dit Room Details"));
    Focus(0, 0);
    ASSERT_TRUE(Action("RoomEditAction")->isEnabled());
    // The room column has no stay, so there is nothing to print an invoice for.
    EXPECT_FALSE(Action("PrintInvoiceAction")->isEnabled());
    {
        // The dialog handler checks that the room edit form opened on A1, then rejects it so
        // nothing is saved.
        TDialogScript script([](QDialog& dialog) {
            EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtName"))->text(),
                      QStringLiteral("A1"));
            return TDialogScript::Reject(dialog);
        });
        Action("RoomEditAction")->trigger();
        EXPECT_EQ(script.Opened(), QStringList{QStringLiteral("RoomEditForm")});
    }
    Focus(0, 1);
    EXPECT_TRUE(Action("PrintInvoiceAction")->isEnabled());
    EXPECT_TRUE(Action("PrintReceiptAction")->isEnabled());
}

TEST_F(RoomSearchCenterTest, FocusLandsOnTheSavedStay) {
    Open(D0, D0.addDays(3));
    // FocusStay looks up the stay's night in the given room's row: Bob on D3 is row 0, column 4.
    section->FocusStay(hotel.RoomID(QStringLiteral("A1")), bob);
    EXPECT_EQ(section->Grid()->currentIndex(), Model()->index(0, 4));
    section->FocusStay(hotel.RoomID(QStringLiteral("B2")), carla);
    EXPECT_EQ(section->Grid()->currentIndex(), Model()->index(1, 2));
    // A stay outside the period: the room's last day column.
    section->FocusStay(hotel.RoomID(QStringLiteral("C3")), bob);
    EXPECT_EQ(section->Grid()->currentIndex(), Model()->index(2, 4));
}

TEST_F(RoomSearchCenterTest, SelectedRunOfFreeNightsIsAStayAndAnyOtherSelectionSaysWhy) {
    // For a period of D0..D5, day column c is the night D0+(c-1).
    Open(D0, D0.addDays(5));
    const QString b2 = hotel.RoomID(QStringLiteral("B2"));
    // Columns 3 to 5 of B2 are the nights D2, D3 and D4. The stay runs from the first night to the
    // day after the last, D2 to D5.
    Select({{1, 3}, {1, 4}, {1, 5}});
    auto stay = section->SelectedFreeStay();
    ASSERT_TRUE(stay);
    EXPECT_EQ(stay->RoomID, b2);
    EXPECT_EQ(stay->CheckIn, D0.addDays(2));
    EXPECT_EQ(stay->CheckOut, D0.addDays(5));
    EXPECT_TRUE(Action("ReservationAction")->isEnabled());
    // One free cell is a stay too: A1's column 5 is night D4, booked D4 to D5.
    Select({{0, 5}});
    stay = section->SelectedFreeStay();
    ASSERT_TRUE(stay);
    EXPECT_EQ(stay->CheckIn, D0.addDays(4));
    EXPECT_EQ(stay->CheckOut, D0.addDays(5));

    struct TCase {
        const char* name;
        std::initializer_list<std::pair<int, int>> cells;
        const char* reason;
    };
    const char* taken =
        "The selection holds a night that is already taken: select free nights only.";
    // Each rejected selection leaves no free stay, disables the booking action and puts the reason
    // in its tooltip. "mixed" fails on Carla's night even though its other nights are free.
    for (const TCase& c : std::initializer_list<TCase>{
             {"occupied", {{1, 2}}, taken},
             {"mixed", {{1, 1}, {1, 2}, {1, 3}}, taken},
             {"two rooms",
              {{0, 5}, {1, 5}},
              "The selection spans several rooms: a booking is for one room."},
             {"gap",
              {{1, 3}, {1, 5}},
              "The selected nights have a gap: select nights that follow each other."},
             {"room column",
              {{1, 0}, {1, 1}},
              "Select the free nights to book in a room's row."}}) {
        Select(c.cells);
        EXPECT_FALSE(section->SelectedFreeStay()) << c.name;
        EXPECT_FALSE(Action("ReservationAction")->isEnabled()) << c.name;
        EXPECT_EQ(Action("ReservationAction")->toolTip(), QString::fromUtf8(c.reason)) << c.name;
    }
}

// The whole booking path by keyboard: arrows and Shift choose the nights, Enter books them, and
// the grid has the focus again when the dialog closes.
TEST_F(RoomSearchCenterTest, KeyboardSelectsFreeNightsAndEnterBooksThem) {
    Open(D0, D0.addDays(5));
    QTableView* grid = section->Grid();
    // The form is shown and made the active window so key events reach the grid and focus can be
    // checked after the dialog closes.
    section->show();
    QApplication::setActiveWindow(section.get());
    grid->setFocus();
    TStatusSpy status(section.get());
    QStringList opened;
    QStringList stays;
    // The handler records each dialog's name and its check-in/check-out dates, then rejects it so
    // nothing is saved and the grid stays unchanged.
    TDialogScript script([&](QDialog& dialog) {
        opened << dialog.objectName();
        stays << Find<QDateEdit>(&dialog, QStringLiteral("edtCheckIn"))->date().toString() + u'/' +
                     Find<QDateEdit>(&dialog, QStringLiteral("edtCheckOut"))->date().toString();
        return TDialogScript::Reject(dialog);
    });
    // stayText(first, nights) builds the expected text for the stay that starts on D0+first and
    // lasts that many nights.
    auto stayText = [](int first, int nights) {
        return D0.addDays(first).toString() + u'/' + D0.addDays(first + nights).toString();
    };
    // Two Shift+Right presses from B2's column 3 select columns 3 to 5. Return then books D2 to
    // D5, which is stayText(2, 3).
    grid->setCurrentIndex(Model()->index(1, 3));  // B2, the third night: free
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(section->SelectedFreeStay());
    EXPECT_EQ(section->SelectedFreeStay()->RoomID, hotel.RoomID(QStringLiteral("B2")));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QStringLiteral("ReservationEditForm")});
    EXPECT_EQ(stays, QStringList{stayText(2, 3)});
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // Stretching the selection back over Carla's night: nothing opens, the desk is told why.
    const QString taken = QStringLiteral(
        "The selection holds a night that is already taken: select free nights only.");
    // Two Shift+Left presses from column 4 stretch the selection to column 2, Carla's night.
    grid->setCurrentIndex(Model()->index(1, 4));
    QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(Action("ReservationAction")->isEnabled());
    // The reason goes to the status bar as soon as the selection changes, before any key press
    // that would book.
    EXPECT_EQ(status.Text, taken);
    // Enter on a rejected selection opens no dialog and shows the same reason in the message bar.
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(MessageBarText(), taken);
    // The button over the grid is the same action; a free selection clears the message.
    auto* button = Find<QToolButton>(section.get(), QStringLiteral("btnNewReservation"));
    EXPECT_FALSE(button->isEnabled());
    // C3's column 4 is night D3, which is free, so the message bar and the status tip both clear
    // and the button above the grid is enabled.
    Focus(2, 4);
    EXPECT_TRUE(MessageBarText().isEmpty());
    EXPECT_TRUE(status.Text.isEmpty());
    ASSERT_TRUE(button->isEnabled());
    // The button books C3 for D3 to D4, which is stays[1].
    ClickButton(button);
    // A double-click on a stay opens it; on a free night it books that night.
    const QRect carla = grid->visualRect(Model()->index(1, 2));
    // Each double-click is preceded by a single click, so that cell is current first. Carla's stay
    // opens with its own dates (D1 to D2), and B2's free night D4 is booked as D4 to D5.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, carla.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, carla.center());
    const QRect free = grid->visualRect(Model()->index(1, 5));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, free.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, free.center());
    EXPECT_EQ(opened, QStringList(4, QStringLiteral("ReservationEditForm")));
    ASSERT_EQ(stays.size(), 4);
    EXPECT_EQ(stays.mid(1), QStringList({stayText(3, 1), stayText(1, 1), stayText(4, 1)}));
}

TEST_F(RoomSearchCenterTest, CheckInSaysWhyItIsNotOffered) {
    // A1 is dirty and the arrival-day rule is on, so each case below shows a different reason.
    hotel.SetHousekeeping(1);
    ASSERT_TRUE(hotel.fm.Rooms().SetRoomStatus(hotel.RoomID(QStringLiteral("A1")), rsDirty));
    hotel.fm.Settings().SetSettingInt(QStringLiteral("Config"),
                                      QStringLiteral("CheckInAtCheckInDate"), 1);
    ASSERT_TRUE(hotel.fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    Open(D0, D0.addDays(3));
    TStatusSpy status(section.get());
    // The cases run in this order on purpose. An empty expected status text only holds if each
    // focus change sends a tip, so the previous case's text would show up if none were sent.
    struct TCase {
        const char* name;
        int row;
        int column;
        QString reason;
        // Also in the status bar: the stay can be neither checked in nor out.
        bool inStatusBar;
    };
    const std::vector<TCase> cases = {
        {"dirty room", 0, 1, QStringLiteral("Room A1 is dirty: set it clean before checking in."),
         true},
        {"departed", 2, 2, QStringLiteral("The guest has already checked out."), true},
        {"not the arrival day", 2, 1,
         QStringLiteral("The hotel checks guests in on their arrival day only: ") +
             QLocale().toString(D0, QLocale::ShortFormat) + u'.',
         true},
        {"in the house", 1, 2, QStringLiteral("The guest is already checked in."), false},
        {"free night", 1, 1, QStringLiteral("Choose a reservation first."), false},
    };
    for (const TCase& c : cases) {
        Focus(c.row, c.column);
        EXPECT_FALSE(Action("CheckInAction")->isEnabled()) << c.name;
        EXPECT_EQ(Action("CheckInAction")->toolTip(), c.reason) << c.name;
        EXPECT_EQ(Action("CheckInAction")->statusTip(), c.reason) << c.name;
        EXPECT_EQ(status.Text, c.inStatusBar ? c.reason : QString()) << c.name;
    }
    // Tooltips are shown in the popup, so a disabled entry there shows why it is off.
    EXPECT_TRUE(section->GridPopupMenu()->toolTipsVisible());
    // The last case left focus on a free night, so check-out gives the same reason as check-in.
    EXPECT_EQ(Action("CheckOutAction")->toolTip(), QStringLiteral("Choose a reservation first."));
    // An offered action shows its own name.
    Focus(1, 2);
    // Carla is checked in, so check-out is offered and its tooltip falls back to the action's own
    // name.
    EXPECT_EQ(Action("CheckOutAction")->toolTip(), QStringLiteral("Check Out"));
}

TEST_F(RoomSearchCenterTest, StaysDrawAsBarsNamedOnceWithTheirDetailsOnHover) {
    hotel.db.Scalar(QStringLiteral("Update Reservation Set Balance = 123.45 Where ID = ?"), {ana});
    // Columns 1 to 4 are D1 to D4. Ana's stay started on D0, so her first night shown is column 1.
    Open(D0.addDays(1), D0.addDays(4));
    using DS = TRoomSearchDataSource;
    auto at = [this](int row, int column, int role) {
        return Model()->index(row, column).data(role);
    };
    // Ana's stay began before the period: her name is on its first night shown; Bob's stay
    // follows as a bar of its own.
    QStringList texts;
    QList<QPoint> places;
    for (int column = 1; column <= 4; ++column) {
        texts << at(0, column, DS::BarTextRole).toString();
        places << at(0, column, DS::BarPlaceRole).toPoint();
    }
    EXPECT_EQ(texts, QStringList({"Ana Ruiz", "", "Bob Stone", ""}));
    // Nights of the same stay before and after each night: Ana's two, Bob's one, a free night.
    EXPECT_EQ(places, QList<QPoint>({{0, 1}, {1, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(at(0, 1, DS::StayRole).toString(), ana);
    // Bob's bar uses the same colour as a confirmed stay's text colour, and a free night has no
    // bar colour.
    EXPECT_EQ(at(0, 3, DS::BarColorRole).value<QColor>(), QColor(128, 0, 64));
    EXPECT_FALSE(at(0, 4, DS::BarColorRole).isValid());
    // The display text (what exports read) stays the guest and status on every night.
    EXPECT_EQ(Text(0, 2), QStringLiteral("Ana Ruiz\nNew"));

    const QLocale locale;
    // The tooltip covers the whole stay, including nights outside the period. It shows the
    // check-in to check-out dates (D0 to D3) and the balance of 12345 cents in the hotel's
    // currency.
    EXPECT_EQ(at(0, 2, Qt::ToolTipRole).toString(),
              QStringLiteral("Ana Ruiz\nStay: ") + locale.toString(D0, QLocale::ShortFormat) +
                  QStringLiteral(" \u2013 ") +
                  locale.toString(D0.addDays(3), QLocale::ShortFormat) +
                  QStringLiteral("\nStatus: New\nBalance: ") +
                  FormatMoney(TMoney::FromCents(12345), hotel.fm.Settings().CurrencySymbol()));
    EXPECT_TRUE(qobject_cast<TRoomSearchBarDelegate*>(section->Grid()->itemDelegate()));
}

TEST_F(RoomSearchCenterTest, FiltersForRoomTypePartySizeAndFreeNights) {
    TRoomType family;
    family.Name = QStringLiteral("Family");
    family.AdultNum = 4;
    QString rack;
    // SaveRoomType fills in family.ID, which C3 is then given. `rack` is only an output for the
    // call.
    ASSERT_TRUE(hotel.fm.Rooms().SaveRoomType(family, rack));
    TRoom c3;
    ASSERT_TRUE(hotel.fm.Rooms().LoadRoomByID(c3, hotel.RoomID(QStringLiteral("C3"))));
    c3.RoomTypeID = family.ID;
    ASSERT_TRUE(hotel.fm.Rooms().SaveRoom(c3));
    Open(D0, D0.addDays(3));
    EXPECT_EQ(RoomNames(), QStringList({"A1", "B2", "C3"}));

    auto* type = Find<QComboBox>(section.get(), QStringLiteral("cbbRoomType"));
    // The first entry is the "all" choice, followed by one entry per stored room type.
    ASSERT_EQ(type->count(), 3);
    EXPECT_EQ(type->itemText(0), QStringLiteral("All room types"));
    type->setCurrentIndex(type->findText(QStringLiteral("Family")));
    EXPECT_EQ(RoomNames(), QStringList({"C3"}));
    type->setCurrentIndex(0);
    EXPECT_EQ(RoomNames(), QStringList({"A1", "B2", "C3"}));

    auto* adults = Find<QSpinBox>(section.get(), QStringLiteral("edtAdults"));
    // A value of 0 shows "Any", meaning no party-size filter.
    EXPECT_EQ(adults->text(), QStringLiteral("Any"));
    // Changing the spin box refreshes at once. Only C3's Family type takes 3 adults, while a party
    // of 2 fits every room.
    adults->setValue(3);
    EXPECT_EQ(RoomNames(), QStringList({"C3"}));
    adults->setValue(2);
    EXPECT_EQ(RoomNames(), QStringList({"A1", "B2", "C3"}));
    adults->setValue(0);

    // Free rooms: over the whole period none is; over the selected last two nights B2 and C3
    // are, and the selection stays for the next refresh.
    auto* freeOnly = Find<QCheckBox>(section.get(), QStringLiteral("chkFreeOnly"));
    // With a D0..D3 period, columns 3 and 4 are D2 and D3. A1 has Ana on D2 and Bob on D3, so only
    // B2 and C3 are free.
    Select({{1, 3}, {1, 4}});
    freeOnly->setChecked(true);
    EXPECT_EQ(RoomNames(), QStringList({"B2", "C3"}));
    // The free-only search is kept after a plain refresh, so the same two rooms come back.
    section->RefreshSection();
    EXPECT_EQ(RoomNames(), QStringList({"B2", "C3"}));
    // Row 0 is now B2. With only this single cell selected, the refresh lists no rooms.
    Select({{0, 4}});
    section->RefreshSection();
    EXPECT_TRUE(RoomNames().isEmpty());
    // Unchecking the box refreshes by itself and brings back all three rooms.
    freeOnly->setChecked(false);
    EXPECT_EQ(RoomNames().size(), 3);
}

TEST_F(RoomSearchCenterTest, ASavedBookingThePeriodOrFiltersHideIsToldWithAButtonThatShowsIt) {
    // The period D0..D2 ends before Bob's night on D3, so the saved booking is outside it.
    Open(D0, D0.addDays(2));
    section->show();
    TReservation saved;
    ASSERT_TRUE(hotel.fm.Reservations().LoadReservationByRoomNight(
        saved, hotel.RoomID(QStringLiteral("A1")), D0.addDays(3)));
    ASSERT_EQ(saved.ID, bob);
    section->AfterReservationSaved(saved);
    EXPECT_TRUE(MessageBarText().startsWith(QStringLiteral("The booking (Bob Stone, A1, ")))
        << qPrintable(MessageBarText());
    EXPECT_TRUE(MessageBarText().endsWith(QStringLiteral("is outside the period shown.")));
    auto* show = Find<QPushButton>(section->MessageBar(), QStringLiteral("btnMessageAction"));
    // The message button moves the period to start on the stay and keep its two-day span, from D3
    // to D5, and focuses Bob in column 1.
    ClickButton(show);
    EXPECT_TRUE(MessageBarText().isEmpty());
    // The period starts on the stay and keeps its length.
    EXPECT_EQ(Find<QDateEdit>(section.get(), QStringLiteral("edtFrom"))->date(), D0.addDays(3));
    EXPECT_EQ(Find<QDateEdit>(section.get(), QStringLiteral("edtTo"))->date(), D0.addDays(5));
    EXPECT_EQ(section->Grid()->currentIndex(), Model()->index(0, 1));

    // Filters that hide the room are cleared.
    auto* guest = Find<QLineEdit>(section.get(), QStringLiteral("edtGuest"));
    // The guest filter keeps only B2, and the adults value on its own hides nothing. So A1 is
    // hidden by the filters, not by the period.
    TypeInto(guest, QStringLiteral("Carla"));
    Find<QSpinBox>(section.get(), QStringLiteral("edtAdults"))->setValue(2);
    Show(D0, D0.addDays(3));
    ASSERT_EQ(RoomNames(), QStringList({"B2"}));
    section->AfterReservationSaved(saved);
    EXPECT_TRUE(MessageBarText().endsWith(QStringLiteral("is hidden by the filters.")))
        << qPrintable(MessageBarText());
    // The same button pointer is reused because the button belongs to the message bar, which shows
    // a new message. The filters are cleared while the period D0..D3 stays, and focus lands on Bob
    // at column 4.
    ClickButton(show);
    EXPECT_TRUE(guest->text().isEmpty());
    EXPECT_EQ(Find<QSpinBox>(section.get(), QStringLiteral("edtAdults"))->value(), 0);
    EXPECT_EQ(Find<QDateEdit>(section.get(), QStringLiteral("edtFrom"))->date(), D0);
    EXPECT_EQ(section->Grid()->currentIndex(), Model()->index(0, 4));
}

// Everything the grid says of selections, stays, filters and saved bookings has its Spanish row.
TEST_F(RoomSearchCenterTest, WhatTheGridTellsIsInSpanish) {
    // Language index 2 is the Spanish captions. The missing-key list is cleared after reloading,
    // so it only collects keys looked up from here on.
    hotel.fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(hotel.fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    hotel.fm.Settings().ReloadCaptions();
    hotel.fm.Settings().ClearMissingCaptionKeys();
    Open(D0, D0.addDays(5));
    section->show();
    TDialogScript script(TDialogScript::Reject);
    // Return on each rejected selection makes the section fetch every reason text, so a missing
    // Spanish caption would be recorded.
    for (const auto& cells : {std::initializer_list<std::pair<int, int>>{{1, 2}, {1, 3}},
                              {{0, 5}, {1, 5}},
                              {{1, 3}, {1, 5}},
                              {{1, 0}, {1, 1}}}) {
        Select(cells);
        QTest::keyClick(section->Grid(), Qt::Key_Return);
    }
    Select({{1, 2}, {1, 3}});
    EXPECT_EQ(Action("ReservationAction")->toolTip(),
              QStringLiteral("La selección incluye una noche ya ocupada: seleccione solo noches "
                             "libres."));
    EXPECT_TRUE(Model()
                    ->index(0, 1)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("Estancia: ")));
    EXPECT_EQ(Find<QComboBox>(section.get(), QStringLiteral("cbbRoomType"))->itemText(0),
              QStringLiteral("Todos los tipos de habitación"));
    TReservation saved;
    ASSERT_TRUE(hotel.fm.Reservations().LoadReservationByRoomNight(
        saved, hotel.RoomID(QStringLiteral("A1")), D0.addDays(3)));
    // A one-day period leaves Bob's D3 night outside it. Later, five adults with the full period
    // gives the "hidden by filters" message instead.
    Show(D0, D0);
    section->AfterReservationSaved(saved);
    EXPECT_TRUE(MessageBarText().endsWith(QStringLiteral("está fuera del periodo mostrado.")));
    Find<QSpinBox>(section.get(), QStringLiteral("edtAdults"))->setValue(5);
    Show(D0, D0.addDays(5));
    section->AfterReservationSaved(saved);
    EXPECT_TRUE(MessageBarText().endsWith(QStringLiteral("queda oculta por los filtros.")));
    // Every caption asked for since the clear must have a Spanish entry.
    QStringList missing(hotel.fm.Settings().MissingCaptionKeys().begin(),
                        hotel.fm.Settings().MissingCaptionKeys().end());
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' '));
}

TEST_F(RoomSearchCenterTest, AfterAnEditTheFocusLandsOnTheSavedStay) {
    // Ana's stay began before the period: her first night shown is the first day column.
    Open(D0.addDays(1), D0.addDays(4));
    Focus(0, 2);
    ASSERT_TRUE(Action("ReservationEditAction")->isEnabled());
    TDialogScript script([](QDialog& dialog) {
        EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtGuestName"))->text(),
                  QStringLiteral("Ana Ruiz"));
        // Clicking OK saves the stay, which sends the section through its after-save path.
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    Action("ReservationEditAction")->trigger();
    EXPECT_EQ(script.Opened().front(), QStringLiteral("ReservationEditForm"));
    // Focus goes to the saved stay's first night shown, column 1, not to the cell that was clicked
    // (column 2).
    EXPECT_EQ(section->Grid()->currentIndex(), Model()->index(0, 1));
}

TEST_F(RoomSearchCenterTest, PrintingProposesTheFileAndCancellingWritesNothing) {
    Open(D0, D0.addDays(3));
    TDialogScript script(TDialogScript::Reject);
    QStringList proposed;
    // The seam replaces the save-file dialog. It records the proposed path and returns an empty
    // string, which the print code treats as cancel.
    UiSeams().getSaveFileName = [&](QWidget*, const QString&, const QString& folder,
                                    const QString&) {
        proposed << folder;
        return QString();
    };
    Focus(0, 2);
    Action("PrintInvoiceAction")->trigger();
    Action("PrintReceiptAction")->trigger();
    // The seams are reset before any ASSERT, so a failed assertion's early return cannot leave the
    // replacement in place for later tests.
    ResetUiSeams();
    ASSERT_EQ(proposed.size(), 2);
    // The proposed file name ends with the guest's first name and D0's month and day, with a
    // prefix for invoice or receipt.
    EXPECT_TRUE(proposed[0].endsWith(QStringLiteral("INVAna0601.pdf"))) << qPrintable(proposed[0]);
    EXPECT_TRUE(proposed[1].endsWith(QStringLiteral("RECAna0601.pdf"))) << qPrintable(proposed[1]);
    // Cancelling the file choice opens no further dialog.
    EXPECT_TRUE(script.Opened().isEmpty());
}

TEST_F(RoomSearchCenterTest, ATwiceSoldNightIsToldOnce) {
    // The added booking holds B2 on D1, the night Carla already has.
    hotel.AddOldDoubleBooking(QStringLiteral("B2"), QStringLiteral("{OLD}"),
                              QStringLiteral("Old Guest"), D0.addDays(1), D0.addDays(1));
    TDialogScript script(TDialogScript::Accept);
    Open(D0, D0.addDays(3));
    // The grid is loaded twice (by Open and by the refresh), yet only one message about the double
    // booking is shown.
    section->RefreshSection();
    ASSERT_EQ(script.Messages().size(), 1);
    EXPECT_TRUE(script.Messages()[0].contains(QStringLiteral("B2")))
        << qPrintable(script.Messages()[0]);
    // Carla's stay is still the one shown on the contested night.
    EXPECT_EQ(Text(1, 2), QStringLiteral("Carla Núñez\nCheckIn"));
}

class DirtyListTest : public ::testing::Test {
protected:
    // B2 and A1 start dirty. C3 and B20 stay as they are.
    DirtyListTest() {
        for (const char* name : {"B2", "A1"}) {
            EXPECT_TRUE(
                hotel.fm.Rooms().SetRoomStatus(hotel.RoomID(QString::fromLatin1(name)), rsDirty));
        }
    }
    TDirtyListSectionForm& Open() {
        section = std::make_unique<TDirtyListSectionForm>(hotel.fm);
        section->InitSection();
        tester = std::make_unique<QAbstractItemModelTester>(
            section->Grid()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        return *section;
    }
    QStringList Names() const {
        QStringList names;
        for (const auto& room : section->List()) {
            names << room->Name;
        }
        return names;
    }
    // The footer shows the record count under the name column.
    QString Footer() const { return GridFooter(section->Grid())->Text(TRoomDataSource::Name); }

    // B20 also matches a "b" name search, which checks that the list keeps only dirty rooms after
    // the search.
    TSmallHotel hotel{
        {QStringLiteral("C3"), QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("B20")}};
    std::unique_ptr<TDirtyListSectionForm> section;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DirtyListTest, SearchCleanAndFooter) {
    Open();
    // The list comes out in name order even though B2 was marked dirty first.
    EXPECT_EQ(Names(), QStringList({"A1", "B2"}));
    EXPECT_EQ(Footer(), QStringLiteral("2 Record(s)"));
    EXPECT_EQ(Find<QGroupBox>(section.get(), QStringLiteral("grpGroups"))->title(),
              QStringLiteral("Dirty Room List"));
    // Housekeeping off: the rooms stay listed, their status column is hidden.
    EXPECT_TRUE(section->Grid()->isColumnHidden(TRoomDataSource::Status));

    auto* name = Find<QLineEdit>(section.get(), QStringLiteral("edtName"));
    TypeInto(name, QStringLiteral("b"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Names(), QStringList({"B2"}));
    EXPECT_EQ(Footer(), QStringLiteral("1 Record(s)"));

    auto* clean = Find<QPushButton>(section.get(), QStringLiteral("btnClean"));
    ASSERT_TRUE(clean->isEnabled());
    // A cleaned room leaves the list at once. With nothing left, the clean button and the clean
    // action are both disabled.
    ClickButton(clean);
    EXPECT_EQ(hotel.db.Scalar(QStringLiteral("Select Status From Room Where Name = 'B2'")).toInt(),
              rsClean);
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_EQ(Footer(), QStringLiteral("0 Record(s)"));
    EXPECT_FALSE(section->CleanAction()->isEnabled());
    EXPECT_FALSE(clean->isEnabled());
}

TEST_F(DirtyListTest, StatusColumnWithHousekeeping) {
    hotel.SetHousekeeping(1);
    Open();
    EXPECT_FALSE(section->Grid()->isColumnHidden(TRoomDataSource::Status));
    // With housekeeping on, the status column is shown and the first row reads "Dirty".
    EXPECT_EQ(section->Grid()->model()->index(0, TRoomDataSource::Status).data(),
              QStringLiteral("Dirty"));
    EXPECT_EQ(section->MainPopupMenu()->actions(), QList<QAction*>{section->CleanAction()});
}

}  // namespace
