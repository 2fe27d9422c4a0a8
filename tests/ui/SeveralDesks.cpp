/*
 * Checks that this desk's main window shows what a second desk writes to the same database. That
 * happens on F5, when a section is shown again, and without F5 once a remote change notice
 * arrives. It also checks that edit dialogs opened before another desk's save refuse to overwrite
 * it. SeveralDesksTest puts two managers over one test database: m_form is this desk's window on
 * m_db's manager, and m_other is a separate TFrameManager on its own connected data module.
 * StaleDialogsTest pairs a TSmallHotel with a TOtherDesk working as Marta. Modal dialogs are
 * answered by TDialogScript callbacks, and remote changes are polled through the event loop with
 * Awaited.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

#include "SmallHotel.h"
#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/ListSectionForm.h"
#include "common/RemoteRefresh.h"
#include "common/Ribbon.h"
#include "common/SectionBaseForm.h"
#include "common/UiSeams.h"
#include "guests/Guest.h"
#include "guests/GuestEditForm.h"
#include "reservations/Reservation.h"
#include "reservations/ReservationDataSource.h"
#include "reservations/ReservationEditForm.h"
#include "rooms/RoomType.h"
#include "roomsearch/RoomSearchCenterSectionForm.h"
#include "roomsearch/RoomSearchDataSource.h"
#include "security/Rights.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"
#include "stores/Seed.h"

namespace {

// Generous: a loaded machine may deliver late, and the waits end as soon as the change shows.
constexpr int WaitLimit = 10000;

// Runs the events until value() gives expected or WaitLimit has passed; what it gives then.
template <typename F, typename T>
auto Awaited(F value, const T& expected) {
    // The wait's own result is dropped: the caller compares what value() gives afterwards, so a
    // timeout shows up as a mismatch with the expected value.
    static_cast<void>(QTest::qWaitFor([&] { return value() == expected; }, WaitLimit));
    return value();
}

// The main window of this desk, and a second desk writing to the same database.
class SeveralDesksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The admin role gets every right before the login, so each section and action the tests
        // reach is open to this desk.
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {Rights::AllRights(), BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        // The other desk has its own data module and frame manager; if ConnectDatabase does not
        // report Opened, the test stops with that module's last error.
        m_otherModule = std::make_unique<TMainDataModule>(Seed::SeedNewDatabase);
        // Through the start path, as another desk of the same installation.
        ASSERT_EQ(m_otherModule->ConnectDatabase(), TMainDataModule::OpenResult::Opened)
            << qPrintable(m_otherModule->LastError());
        m_other = std::make_unique<TFrameManager>(*m_otherModule);
        // The other desk's cached lists are filled once here, before any save goes through it.
        m_other->LoadCaches();
        // Sections are registered before the main form is made; Show later picks them by object
        // name.
        RegisterSections();
        m_form = std::make_unique<TMainForm>(m_db.Manager());
        m_form->show();
    }

    // Released in reverse order of creation: m_other was built on *m_otherModule, so it must go
    // before the module does.
    void TearDown() override {
        m_form.reset();
        m_other.reset();
        m_otherModule.reset();
    }

    // The check on the current section's object name ends the test when the named section is
    // unknown or does not become current.
    void Show(const char* section) {
        m_form->ShowSection(m_form->Section(QString::fromLatin1(section)));
        ASSERT_EQ(m_form->CurrentSection()->objectName(), QString::fromLatin1(section));
    }
    // Stands for F5 by triggering the main window's RefreshAction directly.
    void PressF5() { m_form->Action(QStringLiteral("RefreshAction"))->trigger(); }

    // Reads the display text of one column of the current section's GridTable from its model, row
    // by row, so rows scrolled out of view are included.
    QStringList Column(int column) const {
        const auto* grid = Find<QTableView>(m_form->CurrentSection(), QStringLiteral("GridTable"));
        QStringList values;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            values << grid->model()->index(row, column).data().toString();
        }
        return values;
    }

    // A guest with only a name, saved through the other desk's store; this desk learns of it only
    // through the database.
    void OtherDeskSavesGuest(const QString& name) {
        TGuest guest;
        guest.Name = name;
        ASSERT_TRUE(m_other->Guests().SaveGuest(guest));
    }

    // Valid only while the current section is a TListSectionForm, since the cast is not checked.
    TListSectionForm* ListSection() const {
        return static_cast<TListSectionForm*>(m_form->CurrentSection());
    }

    // The other desk books a room of its own for guest, two nights from today, booked now.
    QString OtherDeskBooks(const QString& guest) {
        // The room type and room 101 are made on the first call only; later bookings reuse
        // m_otherRoomID and go on from m_checkIn, which starts today.
        if (m_otherRoomID.isEmpty()) {
            TRoomType type;
            type.Name = QStringLiteral("Double");
            type.AdultNum = 2;
            QString rack;
            EXPECT_TRUE(m_other->Rooms().SaveRoomType(type, rack));
            TRoom room;
            room.Name = QStringLiteral("101");
            room.RoomNo = room.Name;
            room.RoomTypeID = type.ID;
            EXPECT_TRUE(m_other->Rooms().SaveRoom(room));
            m_otherRoomID = room.ID;
            m_checkIn = QDate::currentDate();
        }
        TReservation reservation;
        reservation.Status = ReservationStatus::New;
        reservation.Code = QStringLiteral("R-") + guest;
        reservation.BuildTime = QDateTime::currentDateTime();
        reservation.CheckInDate = m_checkIn;
        reservation.CheckOutDate = m_checkIn.addDays(2);
        reservation.AdultNum = 1;
        reservation.RoomID = m_otherRoomID;
        reservation.Room = QStringLiteral("101");
        reservation.GuestName = guest;
        // One occupation per night, at 8000 cents each, on consecutive dates from m_checkIn.
        TRoomOccupationList nights;
        for (int i = 0; i < 2; ++i) {
            TRoomOccupation& night = nights.Add({});
            night.RoomID = m_otherRoomID;
            night.OccupationDate = m_checkIn.addDays(i);
            night.Rate = TMoney::FromCents(8000);
        }
        // Each booking moves the next check-in two days on, so bookings in the one room follow
        // back to back: Ana today to today+2, Bruno today+2 to today+4, Carla today+4 to today+6.
        m_checkIn = m_checkIn.addDays(2);
        TReservationServiceList services;
        TReservationPaymentList payments;
        EXPECT_TRUE(m_other->Reservations()
                        .SaveReservation(reservation, nights, payments, services)
                        .IsSaved());
        // SaveReservation fills in the ID of the saved booking, which is returned for later
        // deletes.
        return reservation.ID;
    }

    TTestDatabase m_db;
    TDialogScript m_script;
    std::unique_ptr<TMainDataModule> m_otherModule;
    std::unique_ptr<TFrameManager> m_other;
    std::unique_ptr<TMainForm> m_form;
    // Empty until the first OtherDeskBooks call, which also sets m_checkIn.
    QString m_otherRoomID;
    QDate m_checkIn;
};

TEST_F(SeveralDesksTest, AnotherDesksRecordsAppearOnF5AndWhenTheSectionIsShownAgain) {
    Show("GuestSectionForm");
    // The fresh database holds no guests, so the list starts empty.
    EXPECT_EQ(Column(0), QStringList());

    OtherDeskSavesGuest(QStringLiteral("Ana"));
    PressF5();
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("Ana")});

    OtherDeskSavesGuest(QStringLiteral("Bruno"));
    // Leaving for another section and coming back, without F5, must be enough to show Bruno.
    Show("RoomTypeSectionForm");
    Show("GuestSectionForm");
    EXPECT_EQ(Column(0).size(), 2) << "shown again, the section reads the guests anew";

    Show("StaffSectionForm");
    // The staff count is taken first, because the seeded staff are not known here; Marta must add
    // exactly one row.
    const int staff = Column(0).size();
    TStaff clerk;
    clerk.Name = QStringLiteral("Marta");
    ASSERT_TRUE(m_other->Security().SaveStaff(clerk));
    PressF5();
    EXPECT_EQ(Column(0).size(), staff + 1) << "the cached staff were read anew";
    EXPECT_TRUE(Column(0).contains(QStringLiteral("Marta")));
    // No error report was raised by any of the reloads.
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

TEST_F(SeveralDesksTest, F5AppliesTheSettingsAndLanguageAnotherDeskSaved) {
    auto* dirtyList = Find<TRibbonButton>(m_form.get(), QStringLiteral("barDirtyList"));
    EXPECT_FALSE(dirtyList->isVisibleTo(m_form.get()));
    // Both values go into the other desk's Config section and reach the database only through
    // SaveSettingSection, which must succeed before F5.
    m_other->Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"), 1);
    m_other->Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(m_other->Settings().SaveSettingSection(QStringLiteral("Config")));

    PressF5();
    // RoomStatus 1 on the other desk shows this desk's barDirtyList button, and LangIndex 2 checks
    // SpanishAction.
    EXPECT_TRUE(dirtyList->isVisibleTo(m_form.get())) << "room housekeeping was switched on";
    EXPECT_TRUE(m_form->Action(QStringLiteral("SpanishAction"))->isChecked());
    EXPECT_TRUE(m_db.Manager().Settings().Hotel().Housekeeping);
}

// This desk's dialogs, opened before Marta changed the same record on another desk.
class StaleDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Marta is the other desk's user; the refusal message names her.
        m_otherDesk = std::make_unique<TOtherDesk>(m_hotel, QStringLiteral("Marta"));
    }

    void TearDown() override {
        // The other desk goes first, then the check that no error report was raised during the
        // test.
        m_otherDesk.reset();
        EXPECT_EQ(m_hotel.db.ErrorReports(), 0);
    }

    // The refusal's answer: its list is kept, then the named button is pressed; any other
    // dialog is accepted.
    int AnswerStale(QDialog& form, const char* button) {
        if (form.objectName() != QStringLiteral("StaleRecordForm")) {
            return TDialogScript::Accept(form);
        }
        // The list of differences is read before the button closes the refusal, because the form
        // does not outlive this call.
        m_differences =
            Find<QPlainTextEdit>(&form, QStringLiteral("memDifferences"))->toPlainText();
        return TDialogScript::Click(form, QString::fromLatin1(button));
    }

    TFrameManager& Other() { return m_otherDesk->Manager(); }

    // A hotel with the single room 101.
    TSmallHotel m_hotel{{QStringLiteral("101")}};
    std::unique_ptr<TOtherDesk> m_otherDesk;
    QString m_differences;
};

TEST_F(StaleDialogsTest, AGuestDialogKeepsWhatWasTypedAndReloadsTheStoredGuestOnRequest) {
    TGuest guest;
    guest.Name = QStringLiteral("Ana");
    guest.Phone1 = QStringLiteral("111");
    ASSERT_TRUE(m_hotel.fm.Guests().SaveGuest(guest));
    // The dialog starts from a copy of the stored guest with phone 111; Marta then stores 222
    // behind its back.
    TGuest edited = guest;
    TGuestEditForm dialog(m_hotel.fm);
    dialog.Setup(edited);
    TGuest theirs = guest;
    theirs.Phone1 = QStringLiteral("222");
    ASSERT_TRUE(Other().Guests().SaveGuest(theirs));

    // The script's lambda holds answer by reference, so changing answer later changes how the next
    // refusal is answered.
    const char* answer = "btnCancel";
    TDialogScript script([&](QDialog& form) { return AnswerStale(form, answer); });
    auto* phone = Find<QLineEdit>(&dialog, QStringLiteral("edtPhone1"));
    TypeInto(phone, QStringLiteral("333"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    // Pressing OK opens only the refusal, because the stored guest no longer matches what the
    // dialog started from.
    ASSERT_EQ(script.Opened(), QStringList{QStringLiteral("StaleRecordForm")});
    EXPECT_TRUE(script.Messages().value(0).startsWith(QStringLiteral("Changed at ")) &&
                script.Messages().value(0).contains(QStringLiteral("by Marta")))
        << qPrintable(script.Messages().value(0));
    // The difference pairs what was typed here, 333, with what is stored, 222.
    EXPECT_EQ(m_differences, QStringLiteral("Phone1: \u201c333\u201d \u2192 \u201c222\u201d"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(phone->text(), QStringLiteral("333")) << "what was typed stays";
    // Cancel on the refusal writes nothing: the stored phone is still Marta's.
    EXPECT_EQ(m_hotel.db.Scalar(QStringLiteral("Select Phone1 From Guest")), QStringLiteral("222"));

    answer = "btnReload";
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    EXPECT_EQ(phone->text(), QStringLiteral("222")) << "the stored guest is shown";
    // After the reload the dialog counts 222 as unchanged, so the next OK is not refused and 333
    // is stored.
    EXPECT_FALSE(dialog.FieldsChanged()) << "the reloaded guest is what the dialog starts from";
    TypeInto(phone, QStringLiteral("333"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_hotel.db.Scalar(QStringLiteral("Select Phone1 From Guest")), QStringLiteral("333"));
}

TEST_F(StaleDialogsTest, AReservationDialogNeverUndoesAPaymentAnotherDeskAdded) {
    // Ana books room 101 for two nights from the given date; the dialog is set up from the booking
    // as stored then.
    const QString id =
        m_hotel.Book(QStringLiteral("101"), QDate(2031, 5, 1), 2, QStringLiteral("Ana"));
    TReservation reservation;
    ASSERT_TRUE(m_hotel.fm.Database().LoadByID(reservation, QStringLiteral("Reservation"), id));
    TReservationEditForm dialog(m_hotel.fm);
    dialog.Setup(reservation);

    // Marta takes a payment of 100 on her desk.
    TReservation theirs;
    ASSERT_TRUE(Other().Database().LoadByID(theirs, QStringLiteral("Reservation"), id));
    TRoomOccupationList nights;
    TReservationServiceList services;
    TReservationPaymentList payments;
    ASSERT_TRUE(Other().Reservations().LoadRoomOccupations(nights, id));
    // A payment of 10000 cents, which the refusal lists as 100.
    TReservationPayment& payment = payments.Add({});
    payment.PayType = QStringLiteral("Card");
    payment.Total = TMoney::FromCents(10000);
    // Totals are worked out again from the nights, services and payments, so the stored booking's
    // paid amount goes from 0 to 100 together with the new payment.
    ApplyTotals(theirs, ReservationTotals(nights, services, payments, {}, std::nullopt), {});
    ASSERT_TRUE(
        Other().Reservations().SaveReservation(theirs, nights, payments, services).IsSaved());

    TDialogScript script([&](QDialog& form) { return AnswerStale(form, "btnReload"); });
    auto* note = Find<QPlainTextEdit>(&dialog, QStringLiteral("memSpecialRequirement"));
    note->setPlainText(QStringLiteral("Late arrival"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    // Exactly one refusal is expected, whatever other dialogs the save opens.
    ASSERT_EQ(script.Opened().count(QStringLiteral("StaleRecordForm")), 1)
        << qPrintable(script.Opened().join(u','));
    EXPECT_TRUE(script.Messages().join(u' ').contains(QStringLiteral("by Marta")));
    EXPECT_TRUE(
        m_differences.contains(QStringLiteral("Paid: \u201c0\u201d \u2192 \u201c100\u201d")))
        << qPrintable(m_differences);
    // The refused save did not remove Marta's payment.
    EXPECT_EQ(m_hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From ReservationPayment Where "
                                         "IsDelete = 0"))
                  .toInt(),
              1);
    // Reloading drops the typed note and shows the stored booking, which has none.
    EXPECT_EQ(note->toPlainText(), QString()) << "reloaded: the stored booking is shown";

    note->setPlainText(QStringLiteral("Late arrival"));
    // Typed again over the reloaded booking, the note saves without a refusal.
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From ReservationPayment Where "
                                         "IsDelete = 0"))
                  .toInt(),
              1)
        << "the payment survived the save from the reloaded dialog";
    EXPECT_EQ(m_hotel.db.Scalar(QStringLiteral("Select SpecialRequest From Reservation")),
              QStringLiteral("Late arrival"));
}

// Without F5 the list in view shows what the other desk saves, keeping the focused record and
// the rows in view; while a dialog is open over it the list waits for the dialog to close.
TEST_F(SeveralDesksTest, TheGuestListFollowsTheOtherDeskWithoutF5) {
    Show("GuestSectionForm");
    // Sorted, because only the set of names is checked here, not the order of the grid.
    const auto shown = [this] {
        QStringList values = Column(0);
        values.sort();
        return values;
    };
    QStringList names;
    // Sixty guests in one transaction, Guest 10 to Guest 69; every number has two digits, so the
    // sorted names come in the same order they were added and can be compared with names.
    ASSERT_TRUE(m_other->Database().Transaction([&] {
        for (int i = 10; i < 70; ++i) {
            names << QStringLiteral("Guest %1").arg(i);
            OtherDeskSavesGuest(names.last());
        }
        return true;
    }));
    EXPECT_EQ(Awaited(shown, names), names);

    auto* grid = ListSection()->Grid();
    // Scrolling to 20 needs more rows than the grid can show at once.
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 20) << "the rows must not fit the grid";
    grid->verticalScrollBar()->setValue(20);
    // The row in the middle of the viewport gets the focus, so it stays in view while rows above
    // it go.
    const int focused = grid->rowAt(grid->viewport()->height() / 2);
    ListSection()->FocusRow(focused);
    // Set to 20 again after the focus, so the later check of the scroll value starts from a known
    // value.
    grid->verticalScrollBar()->setValue(20);
    const QString focusedName = Column(0).at(focused);

    // A row above the focused one goes: the rows move up under the kept view.
    const QString first =
        m_db.Scalar(QStringLiteral("Select ID From Guest Where Name = ?"), {names.takeFirst()})
            .toString();
    ASSERT_TRUE(m_other->Guests().DeleteGuest(first));
    EXPECT_EQ(Awaited(shown, names), names);
    EXPECT_EQ(Column(0).at(ListSection()->FocusedRow()), focusedName);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 20);

    // The focused guest goes: the one that moves into its row takes the focus.
    const QString next = Column(0).at(ListSection()->FocusedRow() + 1);
    ASSERT_TRUE(m_other->Guests().DeleteGuest(
        m_db.Scalar(QStringLiteral("Select ID From Guest Where Name = ?"), {focusedName})
            .toString()));
    names.removeOne(focusedName);
    EXPECT_EQ(Awaited(shown, names), names);
    EXPECT_EQ(Column(0).at(ListSection()->FocusedRow()), next);

    // open() shows the dialog without a nested event loop, so the test keeps running while it is
    // open.
    QDialog dialog(m_form.get());
    dialog.open();
    QSignalSpy told(&m_db.Manager().Database().Notifier(), &TChangeNotifier::RemoteChanged);
    OtherDeskSavesGuest(QStringLiteral("Guest 99"));
    // The notice has to reach this desk first; only then does the wait below show that the refresh
    // was held back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, WaitLimit));
    // Three refresh delays give a pending refresh time to run, had it not been held back by the
    // open dialog.
    QTest::qWait(RemoteRefreshDelay * 3);
    EXPECT_FALSE(Column(0).contains(QStringLiteral("Guest 99")))
        << "whoever opened the dialog may hold the list's rows by position";
    // Once the dialog is closed, the held-back refresh runs and Guest 99 appears.
    dialog.reject();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Column(0).contains(QStringLiteral("Guest 99")); }, WaitLimit));
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

TEST_F(SeveralDesksTest, TheReservationListFollowsTheOtherDeskWithoutF5) {
    // Ana is booked before the section is shown, so she comes from the first read of the list.
    const QString ana = OtherDeskBooks(QStringLiteral("Ana"));
    Show("ReservationSectionForm");
    const auto guests = [this] {
        QStringList names = Column(TReservationDataSource::GuestName);
        names.sort();
        return names;
    };
    // The list was read when the window opened, before the booking.
    EXPECT_EQ(Awaited([&] { return guests(); }, QStringList{QStringLiteral("Ana")}),
              QStringList{QStringLiteral("Ana")});

    OtherDeskBooks(QStringLiteral("Bruno"));
    EXPECT_EQ(Awaited([&] { return guests(); },
                      (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno")})),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno")}));
    // Bruno is focused by his row, so the check below can follow him as rows come and go around
    // him.
    ListSection()->FocusRow(
        Column(TReservationDataSource::GuestName).indexOf(QStringLiteral("Bruno")));

    // Ana's row goes and Carla's comes; Bruno must keep the focus either way.
    ASSERT_TRUE(m_other->Reservations().DeleteReservation(ana));
    EXPECT_EQ(Awaited([&] { return guests(); }, QStringList{QStringLiteral("Bruno")}),
              QStringList{QStringLiteral("Bruno")});
    OtherDeskBooks(QStringLiteral("Carla"));
    EXPECT_EQ(Awaited([&] { return guests(); },
                      (QStringList{QStringLiteral("Bruno"), QStringLiteral("Carla")})),
              (QStringList{QStringLiteral("Bruno"), QStringLiteral("Carla")}));
    EXPECT_EQ(Column(TReservationDataSource::GuestName).at(ListSection()->FocusedRow()),
              QStringLiteral("Bruno"))
        << "the focus stays on the record, wherever its row went";
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

TEST_F(SeveralDesksTest, TheRoomSearchGridAndTheDirtyListFollowTheOtherDeskWithoutF5) {
    const QDate today = QDate::currentDate();
    OtherDeskBooks(QStringLiteral("Ana"));
    Show("RoomSearchCenterSectionForm");
    auto* search = static_cast<TRoomSearchCenterSectionForm*>(m_form->CurrentSection());
    // Gives the guest name in the cell for room 101 and the column of that night; it is empty when
    // the room has no row or the cell is missing.
    const auto guestOn = [&](const QDate& night) {
        const int row = search->List().IndexOfID(m_otherRoomID);
        const TSearchCell* cell =
            row < 0 ? nullptr
                    : search->DataSource()->Cell(row, search->DataSource()->ColumnOf(night));
        return cell ? cell->GuestName : QString();
    };
    ASSERT_EQ(guestOn(today), QStringLiteral("Ana"));
    // Bruno's booking starts two days after Ana's, so his name is awaited in the today+2 column.
    OtherDeskBooks(QStringLiteral("Bruno"));
    EXPECT_EQ(Awaited([&] { return guestOn(today.addDays(2)); }, QStringLiteral("Bruno")),
              QStringLiteral("Bruno"));

    Show("DirtyListSectionForm");
    // No room is dirty yet, so the list starts empty.
    EXPECT_EQ(Column(0), QStringList());
    // Marking room 101 dirty on the other desk must make it appear here without F5.
    ASSERT_TRUE(m_other->Rooms().SetRoomStatus(m_otherRoomID, rsDirty));
    EXPECT_EQ(Awaited([&] { return Column(0); }, QStringList{QStringLiteral("101")}),
              QStringList{QStringLiteral("101")});
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

}  // namespace
