/*
 * Tests drive the reservation section form through its widgets, actions and dialogs against a test
 * database, and check what it lists, what it offers and what it stores. Each test starts with one
 * room type and rooms 101 and 102. Book writes reservations straight through the frame manager,
 * Open rewrites the admin role's rights and rebuilds and shows the form, and the helpers read back
 * the grid model or query the stored rows. Dialogs the form opens are answered by TDialogScript
 * callbacks such as BookFirstOffer and PickFirst. TStatusBarSpy records the status tips the form
 * sends to its window.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/GridFooter.h"
#include "common/MessageBar.h"
#include "common/MoneyEdit.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "guests/Guest.h"
#include "reports/PeriodSelector.h"
#include "reservations/ReservationDataSource.h"
#include "reservations/ReservationSectionForm.h"
#include "rooms/Currency.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomType.h"
#include "rooms/Service.h"
#include "security/Rights.h"
#include "security/Staff.h"
#include "stores/Seed.h"

namespace {

using namespace ReservationStatus;

// Search, add, edit, delete, invoice, receipt, note.
const QString AllRights = QStringLiteral("1|16|17|18|19|20|21");

// Shared fixture: owns the test database, the IDs and names of the rooms it created, and the form
// under test, which Open replaces on each call.
class ReservationSectionTest : public ::testing::Test {
protected:
    // The login comes before the saves, and rooms 101 and 102 share one type, so every test finds
    // the same two rooms.
    ReservationSectionTest() {
        m_db.LoginAdmin();
        const QString type = AddType();
        m_room101 = AddRoom(QStringLiteral("101"), type);
        m_room102 = AddRoom(QStringLiteral("102"), type);
    }
    // The form is destroyed first, so it no longer exists when ResetUiSeams runs and can't reach
    // the seams a test replaced, such as the save-file hook in PrintWritesOnlyTheChosenFile.
    ~ReservationSectionTest() override {
        m_section.reset();
        ResetUiSeams();
    }

    // The type's ID is read back after the save. The rack value SaveRoomType hands back is dropped
    // here, unlike in PrepareBookableSuite, where it keys the rate plan.
    QString AddType() {
        TRoomType type;
        type.Name = QStringLiteral("Double");
        type.AdultNum = 2;
        QString rack;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(fm().Rooms().SaveRoomType(type, rack));
        return type.ID;
    }
    // Name and room number are the same text. m_roomNames maps the returned ID to that text so
    // Book can fill in the reservation's displayed room.
    QString AddRoom(const QString& name, const QString& typeID) {
        TRoom room;
        room.Name = name;
        room.RoomNo = name;
        room.RoomTypeID = typeID;
        EXPECT_TRUE(fm().Rooms().SaveRoom(room));
        // The ID is read after SaveRoom, which has filled it in.
        m_roomNames.insert(room.ID, name);
        return room.ID;
    }

    // Booked on bookedOn for nights from checkIn.
    TReservation Book(const QString& guest, const QString& roomID, const QDate& checkIn,
                      int status = New, const QDate& bookedOn = QDate::currentDate()) {
        // Every booking has the same money, which several tests rely on: two nights at 80.00, one
        // breakfast line of 2 × 12.50 = 25.00, and one cash payment of 50.00. So Total 18500 cents
        // = 2 × 8000 + 2500, and Balance 13500 = 18500 − 5000.
        TReservation reservation;
        reservation.Status = status;
        reservation.Code = QStringLiteral("R-") + guest;
        reservation.BuildTime = QDateTime(bookedOn, QTime(9, 0));
        reservation.CheckInDate = checkIn;
        // Always a two-night stay. A guest arriving today therefore departs on today + 2, which
        // DeparturesToday relies on for Dani.
        reservation.CheckOutDate = checkIn.addDays(2);
        reservation.AdultNum = 2;
        reservation.RoomID = roomID;
        reservation.Room = m_roomNames.value(roomID);
        reservation.GuestName = guest;
        // The phone ends with the guest's first two letters, so "Bea" gets "+34 611 22 33 Be". The
        // guest search "33 Be" in PeriodTypeAndSearchChooseWhatIsListed matches this.
        reservation.GuestPhone = QStringLiteral("+34 611 22 33 ") + guest.left(2);
        TRoomOccupationList nights;
        // One occupation row per night, each dated checkIn + i, matching the two-day stay above.
        for (int i = 0; i < 2; ++i) {
            TRoomOccupation& night = nights.Add({});
            night.RoomID = roomID;
            night.OccupationDate = checkIn.addDays(i);
            night.Rate = TMoney::FromCents(8000);
        }
        TReservationServiceList services;
        TReservationService& service = services.Add({});
        service.ServiceName = QStringLiteral("Breakfast");
        service.Rate = TMoney::FromCents(1250);
        service.Quantity = 2;
        service.Subtotal = TMoney::FromCents(2500);
        TReservationPaymentList payments;
        TReservationPayment& payment = payments.Add({});
        payment.PayType = QStringLiteral("Cash");
        payment.Total = TMoney::FromCents(5000);
        reservation.Total = TMoney::FromCents(18500);
        reservation.Paid = TMoney::FromCents(5000);
        reservation.Balance = TMoney::FromCents(13500);
        // The reservation goes in by reference, and callers later query by the returned copy's ID,
        // so the save must succeed before anything uses it.
        EXPECT_TRUE(
            fm().Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());
        return reservation;
    }

    // The RoomStatus setting turns the room-state rule on or off. With it on, a dirty room blocks
    // check-in, as the ActionsFollowStatus cases show. The section is saved so a form opened
    // afterwards reads it.
    void Housekeeping(bool on) {
        fm().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"),
                                      on ? 1 : 0);
        ASSERT_TRUE(fm().Settings().SaveSettingSection(QStringLiteral("Config")));
    }
    // Turns on the rule that allows check-in only on the reservation's check-in date. Call it
    // before Open so the new form sees it.
    void CheckInOnArrivalDayOnly() {
        fm().Settings().SetSettingInt(QStringLiteral("Config"),
                                      QStringLiteral("CheckInAtCheckInDate"), 1);
        ASSERT_TRUE(fm().Settings().SaveSettingSection(QStringLiteral("Config")));
    }

    // Two suites priced for the next month and a guest in the file: the reservation dialog can
    // book them with the first entry of each picker.
    void PrepareBookableSuite() {
        // rack comes back from SaveRoomType and is the key the rate plan below is written under.
        QString rack;
        TRoomType type;
        type.Name = QStringLiteral("Suite");
        type.AdultNum = 2;
        ASSERT_TRUE(fm().Rooms().SaveRoomType(type, rack));
        AddRoom(QStringLiteral("301"), type.ID);
        AddRoom(QStringLiteral("302"), type.ID);
        TRatePrices prices;
        prices.SingleFirstRate = TMoney::FromCents(9000);
        prices.SingleExtensionRate = TMoney::FromCents(9000);
        prices.MultiFirstRate = TMoney::FromCents(9000);
        prices.MultiExtensionRate = TMoney::FromCents(9000);
        const QDate today = QDate::currentDate();
        // The other rooms have no prices, so the suite is the one offer.
        ASSERT_TRUE(fm().Rates().WriteRatePlan(rack, QString(), today, today.addDays(30),
                                               {1, 1, 1, 1, 1, 1, 1}, prices));
        TGuest guest;
        guest.Name = QStringLiteral("Ana Ruiz");
        guest.Phone1 = QStringLiteral("555 0101");
        ASSERT_TRUE(fm().Guests().SaveGuest(guest));
    }

    // Any previous form is destroyed first. The rights are then written into the admin role and
    // the admin logs in again, so the new form's action states come from these rights and not from
    // the fixture's first login.
    TReservationSectionForm& Open(const QString& rights = AllRights) {
        m_section.reset();
        // Scalar is used here as a plain update statement, and its result is ignored.
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {rights, BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        m_section = std::make_unique<TReservationSectionForm>(m_db.Manager());
        m_section->InitSection();
        // The fixed size gives the grid room for the rows that the mouse clicks in
        // BookingFromTheListAsAUserWould aim at.
        m_section->resize(1366, 768);
        m_section->show();
        return *m_section;
    }

    // Today is listed by booking time when nothing else is chosen.
    void Period(const QDate& from, const QDate& to) {
        // Setting the dates does not reload the list, so callers call Refresh afterwards. It also
        // moves the period combo to "Custom".
        Find<QDateEdit>(m_section.get(), QStringLiteral("edtFrom"))->setDate(from);
        Find<QDateEdit>(m_section.get(), QStringLiteral("edtTo"))->setDate(to);
    }
    // Triggers the named entry of btnPeriod's drop-down menu. Finds fail the test if the entry is
    // missing.
    void ChoosePeriodType(const char* entry) {
        auto* button = Find<QToolButton>(m_section.get(), QStringLiteral("btnPeriod"));
        Find<QAction>(button->menu(), QString::fromLatin1(entry))->trigger();
    }
    // Return in the guest search box is the reload key the tests use. Return in edtTo and in
    // edtRoom does the same later.
    void Refresh() {
        QTest::keyClick(Find<QLineEdit>(m_section.get(), QStringLiteral("edtGuest")),
                        Qt::Key_Return);
    }

    // Sorted, so comparisons don't depend on the grid's row order. Duplicate names are kept, which
    // is how two "Ana Ruiz" bookings show up.
    QStringList Guests() const {
        QStringList names;
        const QAbstractItemModel* model = m_section->Grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            names << model->index(row, TReservationDataSource::GuestName).data().toString();
        }
        names.sort();
        return names;
    }
    // Focuses the first row whose guest name matches. A name that isn't listed is a non-fatal
    // failure, so the rest of the test still runs.
    void FocusGuest(const QString& guest) {
        const QAbstractItemModel* model = m_section->Grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, TReservationDataSource::GuestName).data() == guest) {
                m_section->FocusRow(row);
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << qPrintable(guest);
    }
    // Reads the database directly, not the form's loaded list, so it shows what was really
    // written.
    int StoredStatus(const QString& id) {
        return m_db.Scalar(QStringLiteral("Select Status From Reservation Where ID = ?"), {id})
            .toInt();
    }
    int RoomStatus(const QString& roomID) {
        return m_db.Scalar(QStringLiteral("Select Status From Room Where ID = ?"), {roomID})
            .toInt();
    }

    TFrameManager& fm() { return m_db.Manager(); }

    TTestDatabase m_db;
    // Room ID to room name, filled in by AddRoom and read by Book.
    QHash<QString, QString> m_roomNames;
    QString m_room101;
    QString m_room102;
    // Held by pointer so Open can throw one form away and build another within a single test.
    std::unique_ptr<TReservationSectionForm> m_section;
};

// Picks the first row of a picker and confirms it.
int PickFirst(QDialog& dialog) {
    Find<QAction>(&dialog, QStringLiteral("QueryAction"))->trigger();
    return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
}

// Books the first guest in the first offered room for the proposed stay (today to tomorrow).
int BookFirstOffer(QDialog& dialog) {
    const QString name = dialog.objectName();
    if (name == QStringLiteral("GuestSelectForm") || name == QStringLiteral("RoomSelectForm")) {
        return PickFirst(dialog);
    }
    if (name == QStringLiteral("ReservationEditForm")) {
        TDialogScript::Click(dialog, QStringLiteral("btnGuest"));
        TDialogScript::Click(dialog, QStringLiteral("btnRoom"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    }
    return TDialogScript::Accept(dialog);
}

// The sentences the section puts in the main window's status bar.
class TStatusBarSpy : public QObject {
public:
    // The filter is installed on the section itself, because the StatusTip events the form sends
    // to its window arrive there.
    explicit TStatusBarSpy(QWidget* window) { window->installEventFilter(this); }
    QString Text() const { return m_text; }

protected:
    // Each tip overwrites the last one, including an empty tip, so Text() is empty after a focus
    // change that clears the status bar.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StatusTip) {
            m_text = static_cast<QStatusTipEvent*>(event)->tip();
        }
        // Passes the event on unchanged, so the spy only watches and never swallows events.
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_text;
};

// One reservation is reused for every case. Its status is rewritten in the database and the form
// is reopened, so each case starts from freshly loaded state.
TEST_F(ReservationSectionTest, ActionsFollowStatusRoomAndRights) {
    Housekeeping(true);
    const TReservation reservation = Book(QStringLiteral("Ana"), m_room101, QDate::currentDate());
    // Expected enabled state of each row action, for a stored status, room state and rights
    // string.
    struct Case {
        int status;
        bool roomDirty;
        QString rights;
        bool checkIn, checkOut, edit, del, invoice, note;
    };
    // AllRights without 17, which the list above names as edit. The cases show this also takes
    // away check-in and check-out, but not delete, invoice or note.
    const QString noEdit = QStringLiteral("1|16|18|19|20|21");
    const QString viewOnly = QStringLiteral("1");
    // Worked cases: a dirty room blocks check-in for New, but a guest already in (CheckIn) can
    // still check out. CheckOut, Cancel and NoShow offer neither. With only right 1, every action
    // is off except search.
    const Case cases[] = {
        {New, false, AllRights, true, false, true, true, true, true},
        {Modify, false, AllRights, true, false, true, true, true, true},
        {Confirmed, false, AllRights, true, false, true, true, true, true},
        {New, true, AllRights, false, false, true, true, true, true},
        {CheckIn, false, AllRights, false, true, true, true, true, true},
        {CheckIn, true, AllRights, false, true, true, true, true, true},
        {CheckOut, false, AllRights, false, false, true, true, true, true},
        {Cancel, false, AllRights, false, false, true, true, true, true},
        {NoShow, false, AllRights, false, false, true, true, true, true},
        {New, false, noEdit, false, false, false, true, true, true},
        {CheckIn, false, noEdit, false, false, false, true, true, true},
        {New, false, viewOnly, false, false, false, false, false, false},
    };
    // The trace line tells failing cases apart, because all of them share one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " dirty " << c.roomDirty
                                        << " rights " << qPrintable(c.rights));
        m_db.Scalar(QStringLiteral("Update Reservation Set Status = ? Where ID = ?"),
                    {c.status, reservation.ID});
        // Room state is reset in every case, so a dirty room set by one case does not carry into
        // the next.
        ASSERT_TRUE(fm().Rooms().SetRoomStatus(m_room101, c.roomDirty ? rsDirty : rsClean));
        TReservationSectionForm& section = Open(c.rights);
        ASSERT_EQ(Guests(), QStringList{QStringLiteral("Ana")});
        EXPECT_EQ(section.CheckInAction()->isEnabled(), c.checkIn);
        EXPECT_EQ(section.CheckOutAction()->isEnabled(), c.checkOut);
        EXPECT_EQ(section.EditAction()->isEnabled(), c.edit);
        EXPECT_EQ(section.DeleteAction()->isEnabled(), c.del);
        EXPECT_EQ(section.InvoiceAction()->isEnabled(), c.invoice);
        // Receipt is expected to follow the same flag as invoice.
        EXPECT_EQ(section.ReceiptAction()->isEnabled(), c.invoice);
        EXPECT_EQ(section.DescriptionEditAction()->isEnabled(), c.note);
        // Add is on whenever the rights are more than view-only.
        EXPECT_EQ(section.AddAction()->isEnabled(), c.rights != viewOnly);
        EXPECT_TRUE(section.SearchAction()->isEnabled());
    }
}

// Ana's room starts dirty and Bea has already left, so at first neither row offers check-in.
TEST_F(ReservationSectionTest, FocusAndRoomStateDriveCheckIn) {
    Housekeeping(true);
    ASSERT_TRUE(fm().Rooms().SetRoomStatus(m_room101, rsDirty));
    Book(QStringLiteral("Ana"), m_room101, QDate::currentDate());
    Book(QStringLiteral("Bea"), m_room102, QDate::currentDate(), CheckOut);
    TReservationSectionForm& section = Open();

    FocusGuest(QStringLiteral("Ana"));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    // Cleaned elsewhere: the list goes by the state it loaded until it is refreshed.
    ASSERT_TRUE(fm().Rooms().SetRoomStatus(m_room101, rsClean));
    // Moving the focus away and back is not a reload. Check-in stays off because the room state
    // comes from the last load.
    FocusGuest(QStringLiteral("Bea"));
    FocusGuest(QStringLiteral("Ana"));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    // Only the reload picks up the clean room and enables check-in for Ana.
    Refresh();
    FocusGuest(QStringLiteral("Ana"));
    EXPECT_TRUE(section.CheckInAction()->isEnabled());
    FocusGuest(QStringLiteral("Bea"));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    EXPECT_FALSE(section.CheckOutAction()->isEnabled());

    // The lower tabs follow the focus and empty with the list.
    EXPECT_EQ(section.Services().Count(), 1);
    EXPECT_EQ(section.Payments().Count(), 1);
    // The service footer sums the one breakfast line: 2500 cents shown as $25.00.
    EXPECT_EQ(GridFooter(Find<QTableView>(&section, QStringLiteral("ServiceTable")))
                  ->Text(TReservationServiceDataSource::Subtotal),
              QStringLiteral("Total = $25.00"));
    // The script accepts each delete confirmation while it is alive.
    TDialogScript yes(TDialogScript::Accept);
    m_section->Grid()->setFocus();
    // Bea is focused at this point, so the first Delete removes her. The focus then goes back to
    // Ana for the second.
    QTest::keyClick(m_section->Grid(), Qt::Key_Delete);
    FocusGuest(QStringLiteral("Ana"));
    QTest::keyClick(m_section->Grid(), Qt::Key_Delete);
    // Two confirmations were opened, one for each delete.
    EXPECT_EQ(yes.Opened().size(), 2);
    EXPECT_TRUE(Guests().isEmpty());
    EXPECT_EQ(section.Services().Count(), 0);
    EXPECT_EQ(section.Payments().Count(), 0);
    EXPECT_TRUE(
        Find<QPlainTextEdit>(&section, QStringLiteral("memDescription"))->toPlainText().isEmpty());
    // With no rows the code footer counts zero, and the lower tabs and the note are emptied too.
    EXPECT_EQ(GridFooter(section.Grid())->Text(TReservationDataSource::Code),
              QStringLiteral("0 Record(s)"));
    EXPECT_FALSE(section.EditAction()->isEnabled());
}

// The four statuses mix greyed rows (Cancel, NoShow) with normal ones (New, CheckIn).
TEST_F(ReservationSectionTest, CancelledAndNoShowRowsAreGrey) {
    Book(QStringLiteral("Ana"), m_room101, QDate::currentDate());
    Book(QStringLiteral("Bea"), m_room102, QDate::currentDate(), Cancel);
    Book(QStringLiteral("Cris"), m_room102, QDate::currentDate().addDays(5), NoShow);
    Book(QStringLiteral("Dani"), m_room102, QDate::currentDate().addDays(9), CheckIn);
    TReservationSectionForm& section = Open();
    // Fatal model testers on the main grid and both lower tables check model consistency
    // throughout the test, including the focus change below.
    QAbstractItemModelTester tester(section.Grid()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester services(
        Find<QTableView>(&section, QStringLiteral("ServiceTable"))->model(),
        QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester payments(
        Find<QTableView>(&section, QStringLiteral("PaymentTable"))->model(),
        QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModel* model = section.Grid()->model();
    ASSERT_EQ(model->rowCount(), 4);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString status = model->index(row, TReservationDataSource::Status).data().toString();
        // The Status column text decides which rows must be grey. Only those rows may carry a
        // foreground role.
        const bool grey = status == QStringLiteral("Cancel") || status == QStringLiteral("NoShow");
        for (int column : {int(TReservationDataSource::Code), int(TReservationDataSource::Total)}) {
            const QVariant colour = model->index(row, column).data(Qt::ForegroundRole);
            EXPECT_EQ(colour.isValid(), grey) << qPrintable(status);
            if (grey) {
                EXPECT_EQ(colour.value<QColor>(), QColor(128, 128, 128));
            }
        }
    }
    FocusGuest(QStringLiteral("Bea"));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    // Sums under the money columns, a count under the code.
    EXPECT_EQ(GridFooter(section.Grid())->Text(TReservationDataSource::Total),
              QStringLiteral("$740.00"));
    // The Total footer above also counts the greyed rows: 4 × 185.00 = 740.00.
    EXPECT_EQ(GridFooter(section.Grid())->Text(TReservationDataSource::Code),
              QStringLiteral("4 Record(s)"));
}

// The three bookings have distinct booking and arrival dates, so each period type selects a
// different set.
TEST_F(ReservationSectionTest, PeriodTypeAndSearchChooseWhatIsListed) {
    const QDate march5(2026, 3, 5);
    // Ana: booked 10 Feb, arrives 5 Mar and leaves 7 Mar. Bea: booked 2 Mar, 6–8 Mar. Cris: booked
    // 3 Mar, 20–22 Mar.
    Book(QStringLiteral("Ana"), m_room101, march5, New, QDate(2026, 2, 10));
    Book(QStringLiteral("Bea"), m_room102, QDate(2026, 3, 6), New, QDate(2026, 3, 2));
    Book(QStringLiteral("Cris"), m_room102, QDate(2026, 3, 20), New, QDate(2026, 3, 3));
    // Period type 0 is what the caption checks below show as Booking Time.
    Config::SetPeriod(0);
    TReservationSectionForm& section = Open();
    auto* btnPeriod = Find<QToolButton>(&section, QStringLiteral("btnPeriod"));
    EXPECT_EQ(btnPeriod->text(), QStringLiteral("&Booking Time"));
    EXPECT_TRUE(btnPeriod->toolTip().contains(QStringLiteral("<b>Booking Time</b>")));
    EXPECT_EQ(Find<QComboBox>(&section, QStringLiteral("cbbBookTime"))->currentIndex(), 0);

    // By booking time, 1–7 Mar takes Bea (2 Mar) and Cris (3 Mar) but not Ana (10 Feb).
    Period(QDate(2026, 3, 1), QDate(2026, 3, 7));
    EXPECT_EQ(Find<QComboBox>(&section, QStringLiteral("cbbBookTime"))->currentText(),
              QStringLiteral("Custom"));
    Refresh();
    EXPECT_EQ(Guests(), (QStringList{QStringLiteral("Bea"), QStringLiteral("Cris")}));

    // Check-in type is stored as period 1 in Config.
    ChoosePeriodType("barCheckIn");
    EXPECT_EQ(Config::GetPeriod(), 1);
    EXPECT_EQ(btnPeriod->text(), QStringLiteral("Check &In"));
    EXPECT_TRUE(btnPeriod->toolTip().contains(QStringLiteral("Check In Date")));
    // Choosing the type does not reload by itself.
    EXPECT_EQ(Guests(), (QStringList{QStringLiteral("Bea"), QStringLiteral("Cris")}));
    // Return in the To date reloads. By check-in date, 1–7 Mar now holds Ana (5 Mar) and Bea (6
    // Mar).
    QTest::keyClick(Find<QDateEdit>(&section, QStringLiteral("edtTo")), Qt::Key_Return);
    EXPECT_EQ(Guests(), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bea")}));

    ChoosePeriodType("barCheckOut");
    // Only Cris departs on 22 Mar.
    Period(QDate(2026, 3, 22), QDate(2026, 3, 22));
    Refresh();
    EXPECT_EQ(Guests(), QStringList{QStringLiteral("Cris")});

    // The type survives a restart of the section; guest text matches part of the phone.
    ChoosePeriodType("barCheckIn");
    // Open builds a new form, which must read the period type back from Config.
    Open();
    EXPECT_EQ(Find<QToolButton>(m_section.get(), QStringLiteral("btnPeriod"))->text(),
              QStringLiteral("Check &In"));
    Period(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // "33 Be" matches the end of Bea's phone, "+34 611 22 33 Be", and no other guest's.
    TypeInto(Find<QLineEdit>(m_section.get(), QStringLiteral("edtGuest")), QStringLiteral("33 Be"));
    Refresh();
    EXPECT_EQ(Guests(), QStringList{QStringLiteral("Bea")});
    TypeInto(Find<QLineEdit>(m_section.get(), QStringLiteral("edtGuest")), QString());
    auto* edtRoom = Find<QLineEdit>(m_section.get(), QStringLiteral("edtRoom"));
    // The guest filter has just been cleared, so only the room filter applies. "02" matches room
    // 102, which holds Bea and Cris.
    TypeInto(edtRoom, QStringLiteral("02"));
    QTest::keyClick(edtRoom, Qt::Key_Return);
    EXPECT_EQ(Guests(), (QStringList{QStringLiteral("Bea"), QStringLiteral("Cris")}));
}

// Ana and Bea share room 101, Bea arriving three days later. Cris has room 102 today.
TEST_F(ReservationSectionTest, CheckInAndOutWithHousekeeping) {
    Housekeeping(true);
    const QDate today = QDate::currentDate();
    const TReservation ana = Book(QStringLiteral("Ana"), m_room101, today);
    const TReservation bea = Book(QStringLiteral("Bea"), m_room101, today.addDays(3));
    const TReservation cris = Book(QStringLiteral("Cris"), m_room102, today);
    TReservationSectionForm& section = Open();
    ASSERT_EQ(Guests().size(), 3);

    // The script accepts any confirmation that check-in or check-out asks for.
    FocusGuest(QStringLiteral("Ana"));
    TDialogScript script(TDialogScript::Accept);
    section.CheckInAction()->trigger();
    EXPECT_EQ(StoredStatus(ana.ID), CheckIn);
    EXPECT_EQ(section.Grid()->model()->index(section.FocusedRow(), 1).data(),
              QStringLiteral("CheckIn"));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    EXPECT_TRUE(section.CheckOutAction()->isEnabled());

    // Check-out marks the room dirty when housekeeping is on, as the next assertion checks.
    section.CheckOutAction()->trigger();
    EXPECT_EQ(StoredStatus(ana.ID), CheckOut);
    // Column 1 of the focused row is read as the status text to show that the grid row was updated
    // in place.
    EXPECT_EQ(RoomStatus(m_room101), rsDirty);
    EXPECT_EQ(section.Grid()->model()->index(section.FocusedRow(), 1).data(),
              QStringLiteral("CheckOut"));
    EXPECT_FALSE(section.CheckOutAction()->isEnabled());
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    // The next guest of that room waits for housekeeping.
    FocusGuest(QStringLiteral("Bea"));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());

    // Dirtied behind the list's back: refused with the message, nothing written.
    FocusGuest(QStringLiteral("Cris"));
    // The list still believes room 102 is clean, so check-in is offered. The next line dirties it
    // in the database only.
    ASSERT_TRUE(section.CheckInAction()->isEnabled());
    ASSERT_TRUE(fm().Rooms().SetRoomStatus(m_room102, rsDirty));
    section.CheckInAction()->trigger();
    // The stored state is checked again when the action runs, so Cris stays New and the refusal
    // message names the dirty state. Bea in room 101 is also untouched.
    EXPECT_EQ(StoredStatus(cris.ID), New);
    ASSERT_FALSE(script.Messages().isEmpty());
    EXPECT_TRUE(script.Messages().last().contains(QStringLiteral("Dirty")));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    EXPECT_EQ(StoredStatus(bea.ID), New);
}

// Another desk cancels a reservation and sells its nights; this desk's list still shows it as
// New. Check In is refused with who cancelled it and when, nothing is written, and the list shows
// what is stored.
TEST_F(ReservationSectionTest, CheckInFromAStaleListIsRefusedAfterAnotherDeskCancelled) {
    // A second staff member whose name must appear in the refusal message.
    TStaff clerk;
    clerk.Name = QStringLiteral("Marta");
    ASSERT_TRUE(fm().Security().SaveStaff(clerk));
    ASSERT_TRUE(fm().Security().ResetPassword(clerk.ID));
    const QDate today = QDate::currentDate();
    const TReservation ana = Book(QStringLiteral("Ana"), m_room101, today);
    TReservationSectionForm& section = Open();
    FocusGuest(QStringLiteral("Ana"));
    ASSERT_TRUE(section.CheckInAction()->isEnabled());

    // A separate data module and frame manager act as the other desk. They share nothing with the
    // fixture's manager except the stored data.
    TMainDataModule otherModule(Seed::SeedNewDatabase);
    ASSERT_EQ(otherModule.ConnectDatabase(), TMainDataModule::OpenResult::Opened)
        << qPrintable(otherModule.LastError());
    TFrameManager other(otherModule);
    other.LoadCaches();
    // The login must return a non-empty result so the cancel is recorded under Marta.
    ASSERT_FALSE(other.Security().Login(QStringLiteral("Marta"), QString()).isEmpty());
    TReservation cancelled = ana;
    TRoomOccupationList nights;
    TReservationServiceList services;
    TReservationPaymentList payments;
    // The nights, services and payments are loaded so the cancelled reservation is saved back
    // whole, with only its status changed.
    ASSERT_TRUE(other.Reservations().LoadRoomOccupations(nights, ana.ID));
    ASSERT_TRUE(other.Reservations().LoadReservationServices(services, ana.ID));
    ASSERT_TRUE(other.Reservations().LoadReservationPayments(payments, ana.ID));
    cancelled.Status = Cancel;
    ASSERT_TRUE(
        other.Reservations().SaveReservation(cancelled, nights, payments, services).IsSaved());
    // Booking Xavi into room 101 for the same nights succeeds only because the cancel released
    // them.
    const TReservation xavi = Book(QStringLiteral("Xavi"), m_room101, today);
    ASSERT_FALSE(xavi.ID.isEmpty()) << "the cancelled nights were sold again";

    TDialogScript script(TDialogScript::Accept);
    section.CheckInAction()->trigger();
    // The expected time is the stored UpdateTime in HH:mm, the same form the message uses.
    const QString changedAt =
        SQLToDateTime(
            m_db.Scalar(QStringLiteral("Select UpdateTime From Reservation Where ID = ?"), {ana.ID})
                .toString())
            .toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(script.Messages(), QStringList{QStringLiteral("This reservation was cancelled at "
                                                            "%1 by Marta.")
                                                 .arg(changedAt)});
    EXPECT_EQ(StoredStatus(ana.ID), Cancel);
    EXPECT_EQ(StoredStatus(xavi.ID), New);
    // Every occupation row of Ana's reservation still carries Cancel, so the refused check-in
    // wrote nothing to the nights either.
    EXPECT_EQ(m_db.Rows(QStringLiteral("Select Distinct ReservationStatus From RoomOccupation "
                                       "Where ReservationID = ?"),
                        {ana.ID}),
              QStringList{QString::number(Cancel)});
    FocusGuest(QStringLiteral("Ana"));
    EXPECT_EQ(section.Grid()->model()->index(section.FocusedRow(), 1).data(),
              QStringLiteral("Cancel"))
        << "the list was read anew";
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    // A refusal like this is not reported as an error.
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

// Money still open at check-out, and a check-in before the arrival day, are asked about; a "no"
// changes nothing.
TEST_F(ReservationSectionTest, CheckOutWithMoneyOpenAndEarlyCheckInAsk) {
    // Ana is checked in through the manager before the form opens. Bea arrives two days from now,
    // which is early.
    const QDate today = QDate::currentDate();
    const TReservation ana = Book(QStringLiteral("Ana"), m_room101, today);
    const TReservation bea = Book(QStringLiteral("Bea"), m_room102, today.addDays(2));
    ASSERT_TRUE(fm().Reservations().CheckInReservation(ana.ID, m_room101).IsDone());
    TReservationSectionForm& section = Open();
    // By check-in date from yesterday to five days ahead, so both Ana and Bea are listed.
    Period(today.addDays(-1), today.addDays(5));
    ChoosePeriodType("barCheckIn");
    Refresh();
    // "No" runs first and must change nothing, which leaves Ana still checked in and Bea still New
    // for the "yes" pass.
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "yes" : "no");
        TDialogScript script(answer ? TDialogScript::Accept : TDialogScript::Reject);
        FocusGuest(QStringLiteral("Ana"));
        section.CheckOutAction()->trigger();
        ASSERT_EQ(script.Messages().size(), 1);
        // The amount due is Book's balance: 18500 − 5000 = 13500 cents, passed as 135.0 to the
        // money formatter.
        EXPECT_EQ(script.Messages().front(), QStringLiteral("%1 is still due. Check out anyway?")
                                                 .arg(fm().Settings().FormatMoney(135.0)));
        EXPECT_EQ(StoredStatus(ana.ID), answer ? CheckOut : CheckIn);

        // Each pass has its own script, so its message count starts at 0. The early check-in
        // question is the second message and names Bea's arrival date in short locale format.
        FocusGuest(QStringLiteral("Bea"));
        section.CheckInAction()->trigger();
        ASSERT_EQ(script.Messages().size(), 2);
        EXPECT_TRUE(script.Messages().back().contains(
            QLocale().toString(today.addDays(2), QLocale::ShortFormat)));
        EXPECT_EQ(StoredStatus(bea.ID), answer ? CheckIn : New);
    }
}

// Ana arrives tomorrow and Bea today, and the arrival-day rule is on before the form opens.
TEST_F(ReservationSectionTest, CheckInOnlyOnTheCheckInDayWhenRequired) {
    const QDate today = QDate::currentDate();
    const TReservation early = Book(QStringLiteral("Ana"), m_room101, today.addDays(1));
    const TReservation due = Book(QStringLiteral("Bea"), m_room102, today);
    CheckInOnArrivalDayOnly();
    TReservationSectionForm& section = Open();
    // The spy is installed right after Open, so it sees the tips sent while focusing rows.
    TStatusBarSpy statusBar(&section);
    TDialogScript script(TDialogScript::Accept);

    // Greyed with its reason before any click, in the status bar too.
    FocusGuest(QStringLiteral("Ana"));
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    EXPECT_TRUE(statusBar.Text().startsWith(QStringLiteral("Check In")));
    EXPECT_TRUE(statusBar.Text().contains(QStringLiteral("arrival day only")))
        << qPrintable(statusBar.Text());
    // Clicking the greyed button does nothing: the status stays New and no dialog is needed.
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnCheckIn")));
    EXPECT_EQ(StoredStatus(early.ID), New);

    FocusGuest(QStringLiteral("Bea"));
    // A row whose check-in is allowed clears the status bar. Its check-in then goes through
    // without any question.
    EXPECT_TRUE(statusBar.Text().isEmpty());
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnCheckIn")));
    EXPECT_EQ(StoredStatus(due.ID), CheckIn);
    EXPECT_TRUE(script.Messages().isEmpty());
}

TEST_F(ReservationSectionTest, AnActionNotOfferedSaysWhyInItsTooltip) {
    Housekeeping(true);
    const QDate today = QDate::currentDate();
    const TReservation reservation = Book(QStringLiteral("Ana"), m_room101, today);
    const QString noEdit = QStringLiteral("1|16|18|19|20|21");
    // Expected reasons, matched exactly against the tooltips.
    const QString dirty = QStringLiteral("Room 101 is dirty: set it clean before checking in.");
    const QString notYet = QStringLiteral("The guest has not checked in yet.");
    const QString cancelled = QStringLiteral("This reservation is cancelled or a no-show.");
    const QString noRight = QStringLiteral("Your role does not allow this.");
    const QString inHouse = QStringLiteral("The guest is already checked in.");
    const QString departed = QStringLiteral("The guest has already checked out.");
    // The arrival reason names the check-in date, which is tomorrow in the "arrives tomorrow"
    // case.
    const QString arrival =
        QStringLiteral("The hotel checks guests in on their arrival day only: ") +
        QLocale().toString(today.addDays(1), QLocale::ShortFormat) + u'.';
    struct Case {
        const char* name;
        int status;
        bool roomDirty;
        int arrivesIn;
        QString rights;
        QString checkIn, checkOut, edit;
    };
    // An empty reason: the action is offered and its tooltip is its caption.
    const Case cases[] = {
        {"booked", New, false, 0, AllRights, {}, notYet, {}},
        {"dirty room", New, true, 0, AllRights, dirty, notYet, {}},
        {"in the house", CheckIn, false, 0, AllRights, inHouse, {}, {}},
        {"checked out", CheckOut, false, 0, AllRights, departed, departed, {}},
        {"cancelled", Cancel, false, 0, AllRights, cancelled, cancelled, {}},
        {"no-show", NoShow, false, 0, AllRights, cancelled, cancelled, {}},
        {"arrives tomorrow", Confirmed, false, 1, AllRights, arrival, notYet, {}},
        {"no edit right", New, false, 0, noEdit, noRight, noRight, noRight},
    };
    // Set once before the loop. The case with arrivesIn 1 is the only one it greys for this
    // reason.
    CheckInOnArrivalDayOnly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Status and check-in date are rewritten in each case, and the form reopened, so the
        // reasons come from a fresh load.
        m_db.Scalar(
            QStringLiteral("Update Reservation Set Status = ?, CheckInDate = ? Where ID = ?"),
            {c.status, DateToSQL(today.addDays(c.arrivesIn)), reservation.ID});
        ASSERT_TRUE(fm().Rooms().SetRoomStatus(m_room101, c.roomDirty ? rsDirty : rsClean));
        TReservationSectionForm& section = Open(c.rights);
        ASSERT_EQ(Guests(), QStringList{QStringLiteral("Ana")});
        // Each action paired with its push button, expected reason and caption.
        const std::tuple<QAction*, const char*, QString, QString> actions[] = {
            {section.CheckInAction(), "btnCheckIn", c.checkIn, QStringLiteral("Check In")},
            {section.CheckOutAction(), "btnCheckOut", c.checkOut, QStringLiteral("Check Out")},
            {section.EditAction(), "btnEdit", c.edit, QStringLiteral("Edit")},
        };
        for (const auto& [action, button, reason, caption] : actions) {
            // An action is enabled exactly when it has no reason. Its tooltip is then the caption,
            // and its button must show the same tooltip.
            EXPECT_EQ(action->isEnabled(), reason.isEmpty()) << button;
            EXPECT_EQ(action->toolTip(), reason.isEmpty() ? caption : reason) << button;
            EXPECT_EQ(Find<QPushButton>(&section, QString::fromLatin1(button))->toolTip(),
                      action->toolTip());
        }
    }
    // The context menu shows the reasons; with nothing listed every row action asks for one.
    EXPECT_TRUE(Find<QMenu>(m_section.get(), QStringLiteral("GridPopupMenu"))->toolTipsVisible());
    // Marking every reservation as deleted empties the list for the last form.
    m_db.Scalar(QStringLiteral("Update Reservation Set IsDelete = 1"));
    TReservationSectionForm& section = Open();
    // With no row focused, each row action gives the same reason. Add does not depend on a row and
    // keeps its caption.
    for (QAction* action : {section.CheckInAction(), section.CheckOutAction(), section.EditAction(),
                            section.DeleteAction(), section.InvoiceAction()}) {
        EXPECT_EQ(action->toolTip(), QStringLiteral("Choose a reservation first."))
            << qPrintable(action->objectName());
    }
    EXPECT_EQ(section.AddAction()->toolTip(), QStringLiteral("Add"));
}

// Nine rooms, one booking each, covering every status and arrival that decides whether a guest
// belongs to a view.
TEST_F(ReservationSectionTest, TodaysViewsListArrivalsDeparturesAndGuestsInTheHouse) {
    const QDate today = QDate::currentDate();
    const QString type = AddType();
    QStringList rooms{m_room101, m_room102};
    // Adds rooms 103 to 109, so rooms has nine entries, indexes 0–8.
    for (int i = 3; i <= 9; ++i) {
        rooms << AddRoom(QStringLiteral("10") + QString::number(i), type);
    }
    // Dani and Eva arrived two days ago, so their two-night stays end today. Gala's stay ended
    // four weeks ago.
    Book(QStringLiteral("Ana"), rooms[0], today);
    Book(QStringLiteral("Bea"), rooms[1], today, Confirmed);
    Book(QStringLiteral("Cris"), rooms[2], today, CheckIn);
    Book(QStringLiteral("Dani"), rooms[3], today.addDays(-2), CheckIn);
    Book(QStringLiteral("Eva"), rooms[4], today.addDays(-2), CheckOut);
    Book(QStringLiteral("Fede"), rooms[5], today, Cancel);
    // Stayed past the departure day without being checked out: still in the house.
    Book(QStringLiteral("Gala"), rooms[6], today.addDays(-30), CheckIn);
    Book(QStringLiteral("Hugo"), rooms[7], today.addDays(1));
    Book(QStringLiteral("Ines"), rooms[8], today, Modify);
    // Period type 1 (check-in date) with a 2001 period lists nobody, so any row shown below comes
    // from a view.
    Config::SetPeriod(1);
    TReservationSectionForm& section = Open();
    Period(QDate(2001, 1, 1), QDate(2001, 1, 31));
    Refresh();
    ASSERT_TRUE(Guests().isEmpty());

    auto* arrivals = Find<QPushButton>(&section, QStringLiteral("btnArrivalsToday"));
    auto* departures = Find<QPushButton>(&section, QStringLiteral("btnDeparturesToday"));
    auto* inHouse = Find<QPushButton>(&section, QStringLiteral("btnInHouse"));
    // Arrivals: New, Confirmed or Modify arriving today (Cris is already in, Fede cancelled).
    // Departures: Dani, checked in and leaving today (Eva has already left). In house: every
    // CheckIn row, Gala included.
    const std::tuple<QPushButton*, TReservationView, QStringList> views[] = {
        {arrivals, TReservationView::ArrivalsToday, {"Ana", "Bea", "Ines"}},
        {departures, TReservationView::DeparturesToday, {"Dani"}},
        {inHouse, TReservationView::InHouse, {"Cris", "Dani", "Gala"}},
    };
    for (const auto& [button, view, guests] : views) {
        ClickButton(button);
        EXPECT_EQ(Guests(), guests) << qPrintable(button->objectName());
        EXPECT_EQ(section.View(), view);
        // One view at a time.
        EXPECT_EQ(
            int(arrivals->isChecked()) + int(departures->isChecked()) + int(inHouse->isChecked()),
            1);
        EXPECT_TRUE(button->isChecked());
    }
    // The searches still apply within a view.
    TypeInto(Find<QLineEdit>(&section, QStringLiteral("edtGuest")), QStringLiteral("gal"));
    Refresh();
    EXPECT_EQ(Guests(), QStringList{QStringLiteral("Gala")});
    TypeInto(Find<QLineEdit>(&section, QStringLiteral("edtGuest")), QString());

    // A second click goes back to the period; so does setting a period.
    ClickButton(inHouse);
    EXPECT_EQ(section.View(), TReservationView::Period);
    EXPECT_TRUE(Guests().isEmpty());
    // Arrivals is checked again here, so the next step can show that choosing a period unchecks
    // it.
    ClickButton(arrivals);
    // Choosing a period clears the view. After the reload, only Hugo arrives tomorrow.
    section.PeriodSelector()->SelectPeriod(
        PeriodIndex(TPeriodList::Bookings, QStringLiteral("Tomorrow")));
    EXPECT_FALSE(arrivals->isChecked());
    Refresh();
    EXPECT_EQ(Guests(), QStringList{QStringLiteral("Hugo")});
}

// Arrivals at +1, +6, +10 and −1 days test the look-ahead periods against the check-in date.
TEST_F(ReservationSectionTest, PeriodsLookAhead) {
    const QDate today = QDate::currentDate();
    Book(QStringLiteral("Ana"), m_room101, today.addDays(1));
    Book(QStringLiteral("Bea"), m_room102, today.addDays(6));
    Book(QStringLiteral("Cris"), m_room102, today.addDays(10));
    Book(QStringLiteral("Dani"), m_room101, today.addDays(-1));
    // Period type 1, so the entries below select by check-in date.
    Config::SetPeriod(1);
    TReservationSectionForm& section = Open();
    auto* combo = Find<QComboBox>(&section, QStringLiteral("cbbBookTime"));
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) {
        entries << combo->itemText(i);
    }
    // The combo must list exactly the names of the Bookings period list, starting at Today.
    EXPECT_EQ(entries, PeriodNames(TPeriodList::Bookings));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Today"));
    // Next 7 days takes Ana (+1) and Bea (+6) but not Cris (+10).
    const std::pair<const char*, QStringList> periods[] = {
        {"Tomorrow", {"Ana"}},
        {"Next 7 days", {"Ana", "Bea"}},
        {"Yesterday", {"Dani"}},
    };
    for (const auto& [period, guests] : periods) {
        // Chosen with the keyboard, as the desk would.
        combo->setFocus();
        // Home then Down index times reaches the entry by position, and Return applies it and
        // reloads.
        QTest::keyClick(combo, Qt::Key_Home);
        const int index = PeriodIndex(TPeriodList::Bookings, QString::fromLatin1(period));
        for (int i = 0; i < index; ++i) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(Guests(), guests) << period;
    }
    // Next week and next month as the period list defines them.
    for (const char* period : {"Next week", "Next month"}) {
        const int index = PeriodIndex(TPeriodList::Bookings, QString::fromLatin1(period));
        section.PeriodSelector()->SelectPeriod(index);
        // The expected dates come from the same period list for today, so these cases don't repeat
        // its calendar rules.
        const std::optional<TPeriodRange> range = PeriodRange(TPeriodList::Bookings, index, today);
        ASSERT_TRUE(range);
        EXPECT_EQ(section.PeriodSelector()->From(), range->From) << period;
        EXPECT_EQ(section.PeriodSelector()->To(), range->To) << period;
    }
}

// Bea is in room 102 today. The suite prepared first is what the booking dialog offers.
TEST_F(ReservationSectionTest, ASavedBookingThatIsNotListedCanBeShown) {
    PrepareBookableSuite();
    const QDate today = QDate::currentDate();
    Book(QStringLiteral("Bea"), m_room102, today);
    Config::SetPeriod(0);
    TReservationSectionForm& section = Open();
    // Every Add in this test books the first guest in the first offered room.
    TDialogScript script(BookFirstOffer);
    auto* bar = Find<TMessageBar>(&section, QStringLiteral("MessageBar"));
    auto* edtGuest = Find<QLineEdit>(&section, QStringLiteral("edtGuest"));
    // Code of the focused reservation, or empty when no row is focused.
    auto focusedCode = [&section] {
        return section.FocusedRow() < 0 ? QString()
                                        : section.List().Items(section.FocusedRow()).Code;
    };
    QStringList codes;
    // The code of the one reservation booked since the last call.
    auto savedCode = [this, &codes] {
        const QStringList now = m_db.Rows(QStringLiteral("Select Code From Reservation"));
        QStringList added;
        for (const QString& code : now) {
            if (!codes.contains(code)) {
                added << code;
            }
        }
        codes = now;
        return added.size() == 1 ? added.first() : QString();
    };
    // The first call only records the codes that already exist, so later calls return just the new
    // booking.
    savedCode();
    // Today's day number as text. The message names the stay starting with it.
    const QString stay = QString::number(today.day());

    // Booked today while last month is shown.
    Period(today.addMonths(-1).addDays(-7), today.addMonths(-1));
    // The shown period ends a month ago, so a booking starting today falls outside it.
    Refresh();
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    const QString first = savedCode();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(Guests().isEmpty());
    EXPECT_TRUE(bar->Text().startsWith(QStringLiteral("Reservation ") + first +
                                       QStringLiteral(" for ") + stay))
        << qPrintable(bar->Text());
    EXPECT_TRUE(bar->Text().endsWith(QStringLiteral("is not in the period shown.")));
    // The bar's action clears the message, moves the period so it ends today, and focuses the new
    // row with the keyboard on the grid.
    ClickButton(Find<QPushButton>(bar, QStringLiteral("btnMessageAction")));
    EXPECT_TRUE(bar->Text().isEmpty());
    EXPECT_EQ(focusedCode(), first);
    EXPECT_EQ(section.PeriodSelector()->To(), today);
    EXPECT_EQ(section.focusWidget(), section.Grid());

    // Hidden by the guests in the house and the guest search, in the period: both go.
    section.PeriodSelector()->SelectPeriod(0);
    TypeInto(edtGuest, QStringLiteral("Bea"));
    // Bea is made in-house in the database only. The in-house click below reloads with the "Bea"
    // search applied.
    m_db.Scalar(QStringLiteral("Update Reservation Set Status = ? Where GuestName = 'Bea'"),
                {CheckIn});
    // The new booking for Ana Ruiz is New and doesn't match "Bea", so both the view and the search
    // hide it.
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnInHouse")));
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    const QString second = savedCode();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(Guests(), QStringList{QStringLiteral("Bea")});
    EXPECT_TRUE(bar->Text().contains(second));
    EXPECT_TRUE(bar->Text().endsWith(QStringLiteral("is hidden by the search or the view chosen.")))
        << qPrintable(bar->Text());
    // This action clears the search and leaves the view. The list then shows both Ana Ruiz
    // bookings and Bea.
    ClickButton(Find<QPushButton>(bar, QStringLiteral("btnMessageAction")));
    EXPECT_TRUE(edtGuest->text().isEmpty());
    EXPECT_EQ(section.View(), TReservationView::Period);
    EXPECT_EQ(focusedCode(), second);
    EXPECT_EQ(Guests(), (QStringList{QStringLiteral("Ana Ruiz"), QStringLiteral("Ana Ruiz"),
                                     QStringLiteral("Bea")}));
    EXPECT_EQ(script.Opened().count(QStringLiteral("ReservationEditForm")), 2);
}

TEST_F(ReservationSectionTest, PrintWritesOnlyTheChosenFile) {
    Book(QStringLiteral("Ana"), m_room101, QDate::currentDate());
    TReservationSectionForm& section = Open();
    QString proposed;
    QString answer;
    // The seam replaces the save-file dialog. It records the proposed path and returns answer,
    // which is empty at first, meaning the choice was cancelled.
    UiSeams().getSaveFileName = [&](QWidget*, const QString&, const QString& folder,
                                    const QString&) {
        proposed = folder;
        return answer;
    };
    // Rejects any dialog. The test also expects no dialog to open at all.
    TDialogScript script(TDialogScript::Reject);
    const QStringList before = QDir(m_db.Folder()).entryList(QDir::Files);
    // The proposed name contains INVR- and the reservation code R-Ana. With an empty answer, no
    // file appears in the folder.
    section.InvoiceAction()->trigger();
    EXPECT_TRUE(proposed.contains(QStringLiteral("INVR-Ana"))) << qPrintable(proposed);
    EXPECT_EQ(QDir(m_db.Folder()).entryList(QDir::Files), before);
    EXPECT_TRUE(script.Opened().isEmpty());

    // A path in the test folder is given this time, so the receipt is written there.
    answer = QDir(m_db.Folder()).filePath(QStringLiteral("receipt.pdf"));
    section.ReceiptAction()->trigger();
    EXPECT_TRUE(proposed.contains(QStringLiteral("RECR-Ana"))) << qPrintable(proposed);
    QFile pdf(answer);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The first bytes must be the PDF header.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(ReservationSectionTest, NoteIsEditedAndStored) {
    const TReservation ana = Book(QStringLiteral("Ana"), m_room101, QDate::currentDate());
    TReservationSectionForm& section = Open();
    // The note dialog gets the text typed into its own memo and is confirmed.
    TDialogScript script([](QDialog& dialog) {
        TypeInto(dialog.findChild<QPlainTextEdit*>(QStringLiteral("memDescription")),
                 QStringLiteral("Late arrival"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    section.DescriptionEditAction()->trigger();
    // The note must be both stored and shown in the section's memo, without a reload.
    EXPECT_EQ(fm().Reservations().GetReservationDescription(ana.ID),
              QStringLiteral("Late arrival"));
    EXPECT_EQ(Find<QPlainTextEdit>(&section, QStringLiteral("memDescription"))->toPlainText(),
              QStringLiteral("Late arrival"));
}

// Every caption and message of the section has a Spanish row.
TEST_F(ReservationSectionTest, EveryCaptionHasASpanishRow) {
    // Housekeeping and the bookable suite make the dirty-room refusal and the booking paths
    // reachable, so their captions get used.
    Housekeeping(true);
    PrepareBookableSuite();
    const TReservation ana =
        Book(QStringLiteral("Ana"), m_room101, QDate::currentDate().addDays(1));
    // Changes the caption language before captions are reloaded, and turns the arrival-day rule
    // on.
    fm().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    fm().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("CheckInAtCheckInDate"),
                                  1);
    ASSERT_TRUE(fm().Settings().SaveSettingSection(QStringLiteral("Config")));
    fm().Settings().ReloadCaptions();
    TReservationSectionForm& section = Open();
    // Missing keys are cleared only after Open, then LanguageChanged re-applies every caption. The
    // keys gathered at the end therefore come from this pass and the steps below.
    fm().Settings().ClearMissingCaptionKeys();
    section.LanguageChanged();
    // Choosing each period type shows each button caption.
    for (const char* type : {"barCheckIn", "barCheckOut", "barBookTime"}) {
        ChoosePeriodType(type);
    }
    // Confirmations are rejected, so the delete below asks but removes nothing. Booking dialogs
    // are answered as in BookFirstOffer.
    TDialogScript script([](QDialog& dialog) {
        return dialog.objectName() == QStringLiteral("ConfirmDialogForm")
                   ? TDialogScript::Reject(dialog)
                   : BookFirstOffer(dialog);
    });
    EXPECT_FALSE(section.CheckInAction()->isEnabled());
    // Ana arrives tomorrow, so check-in is greyed at first. Moving her arrival to today and
    // reloading makes it offered again.
    m_db.Scalar(QStringLiteral("Update Reservation Set CheckInDate = ? Where ID = ?"),
                {DateToSQL(QDate::currentDate()), ana.ID});
    Refresh();
    // The room is dirtied only in the database, so the check-in below is refused with a message.
    // The delete adds the second message.
    ASSERT_TRUE(fm().Rooms().SetRoomStatus(m_room101, rsDirty));
    section.CheckInAction()->trigger();
    section.DeleteAction()->trigger();
    // The last type chosen was barBookTime, so the button shows its caption.
    EXPECT_EQ(script.Messages().size(), 2) << qPrintable(script.Messages().join(u'\n'));
    EXPECT_EQ(Find<QToolButton>(&section, QStringLiteral("btnPeriod"))->text(),
              QStringLiteral("Fecha de &reserva"));
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnInHouse")));
    // Booked outside the period, then hidden by the guest search.
    Period(QDate(2001, 1, 1), QDate(2001, 1, 2));
    // The booking falls outside the 2001 period, so the bar shows the not-in-period message. Its
    // action is clicked, then the "zzz" search hides the next booking, producing the other
    // message.
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    auto* bar = Find<TMessageBar>(&section, QStringLiteral("MessageBar"));
    EXPECT_FALSE(bar->Text().isEmpty());
    ClickButton(Find<QPushButton>(bar, QStringLiteral("btnMessageAction")));
    TypeInto(Find<QLineEdit>(&section, QStringLiteral("edtGuest")), QStringLiteral("zzz"));
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    EXPECT_FALSE(bar->Text().isEmpty());
    QStringList missing;
    const QStringList bookingDialogs{QStringLiteral("ReservationEditForm"),
                                     QStringLiteral("GuestSelectForm"),
                                     QStringLiteral("RoomSelectForm")};
    // Keys are grouped by the text before the first underscore, which names the dialog they belong
    // to.
    for (const QString& key : fm().Settings().MissingCaptionKeys()) {
        // The booking dialogs have tests of their own.
        if (!bookingDialogs.contains(key.section(u'_', 0, 0))) {
            missing << key;
        }
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "no Spanish row for:\n" << qPrintable(missing.join(u'\n'));
}

// Books through every dialog the desk uses: guest and room pickers, a service line and a
// foreign-currency payment.
TEST_F(ReservationSectionTest, BookingFromTheListAsAUserWould) {
    PrepareBookableSuite();
    const QDate today = QDate::currentDate();
    // Breakfast at 19.99, taken twice: 2 × 19.99 = 39.98 in the stored service line.
    TService breakfast;
    breakfast.Name = QStringLiteral("Breakfast");
    breakfast.Rate = TMoney::FromCents(1999);
    ASSERT_TRUE(fm().Services().SaveService(breakfast));
    TSysCurrencyList currencies;
    TSysCurrency euro;
    euro.Name = QStringLiteral("Euro");
    euro.Symbol = QStringLiteral("€");
    // A rate of 1.25 turns the 100 euro payment into a stored total of 125.
    euro.ExchangeRate = 1.25;
    currencies.Add(euro);
    ASSERT_TRUE(fm().Rates().SaveCurrencies(currencies));
    const QString euroID = fm().Rates().Currencies().Items(0).ID;
    Book(QStringLiteral("Bea"), m_room102, today);
    TReservationSectionForm& section = Open();

    QString email;
    int editResult = QDialog::Accepted;
    // One callback answers every dialog. The edit form is told apart by whether its room field is
    // empty: a new booking or an existing one.
    TDialogScript script([&](QDialog& dialog) {
        const QString name = dialog.objectName();
        if (name == QStringLiteral("GuestSelectForm") || name == QStringLiteral("RoomSelectForm") ||
            name == QStringLiteral("ServiceSelectForm")) {
            return PickFirst(dialog);
        }
        if (name == QStringLiteral("ReservationServiceEditForm")) {
            // Picks the service through its own picker, then sets the quantity to 2.
            TDialogScript::Click(dialog, QStringLiteral("btnServiceName"));
            Find<QSpinBox>(&dialog, QStringLiteral("edtQuantity"))->setValue(2);
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        // The payment dialog has an action named by the currency's ID. Typing 100 into the foreign
        // amount replaces its selected text.
        if (name == QStringLiteral("ReservationMCPaymentEditForm")) {
            Find<QRadioButton>(&dialog, QStringLiteral("edtCreditCard"))->setChecked(true);
            Find<QAction>(&dialog, euroID)->trigger();
            auto* foreign = Find<TMoneyEdit>(&dialog, QStringLiteral("edtForeignTotal"));
            foreign->setFocus();
            foreign->selectAll();
            QTest::keyClicks(foreign, QStringLiteral("100"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        // New booking: pick guest and room, add one service and one payment, then OK.
        if (name == QStringLiteral("ReservationEditForm") &&
            Find<QLineEdit>(&dialog, QStringLiteral("edtRoom"))->text().isEmpty()) {
            TDialogScript::Click(dialog, QStringLiteral("btnGuest"));
            TDialogScript::Click(dialog, QStringLiteral("btnRoom"));
            TDialogScript::Click(dialog, QStringLiteral("btnAddService"));
            TDialogScript::Click(dialog, QStringLiteral("btnAddPayment"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        // Existing booking: type the email, then OK or Cancel as editResult says.
        if (name == QStringLiteral("ReservationEditForm")) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtGuestEmail")), email);
            return TDialogScript::Click(dialog, editResult == QDialog::Accepted
                                                    ? QStringLiteral("btnOK")
                                                    : QStringLiteral("btnCancel"));
        }
        return TDialogScript::Accept(dialog);
    });

    // Bea was already listed. The new booking by Ana Ruiz must be added to the list and focused.
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    ASSERT_EQ(Guests(), (QStringList{QStringLiteral("Ana Ruiz"), QStringLiteral("Bea")}));
    EXPECT_EQ(section.focusWidget(), section.Grid());
    // Suite room 301 is the first offer, because only the suite has prices.
    const TReservation& booked = section.List().Items(section.FocusedRow());
    EXPECT_EQ(booked.GuestName, QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(booked.Room, QStringLiteral("301"));
    const QString id = booked.ID;
    // Stored service line: quantity 2 and subtotal 39.98.
    EXPECT_EQ(m_db.Rows(QStringLiteral("Select ServiceName, Quantity, Subtotal From "
                                       "ReservationService Where ReservationID = ?"),
                        {id}),
              QStringList{QStringLiteral("Breakfast 2 39.98")});
    // Stored payment: 100 in euro, and 125 as the total after the 1.25 rate.
    EXPECT_EQ(m_db.Rows(QStringLiteral("Select CurrencyType, ForeignTotal, Total From "
                                       "ReservationPayment Where ReservationID = ?"),
                        {id}),
              QStringList{QStringLiteral("Euro 100 125")});
    EXPECT_EQ(section.Services().Count(), 1);
    EXPECT_EQ(section.Payments().Count(), 1);

    // Edit on a copy: Cancel leaves list and file as they were; OK stores and refocuses.
    email = QStringLiteral("ana@example.com");
    // The edit opened by the double-click is cancelled. Neither the listed row nor the stored
    // email may change.
    editResult = QDialog::Rejected;
    const QRect cell = section.Grid()->visualRect(
        section.Grid()->model()->index(section.FocusedRow(), TReservationDataSource::GuestName));
    // A single click first focuses the cell, then the double-click opens the edit.
    QTest::mouseClick(section.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(section.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(section.List().Items(section.FocusedRow()).GuestEmail.isEmpty());
    EXPECT_TRUE(m_db.Scalar(QStringLiteral("Select GuestEmail From Reservation Where ID = ?"), {id})
                    .toString()
                    .isEmpty());
    // Without the mouse: Enter opens the focused booking and the list has the keyboard again
    // when the dialog closes.
    editResult = QDialog::Accepted;
    QTest::keyClick(section.Grid(), Qt::Key_Return);
    EXPECT_EQ(section.List().Items(section.FocusedRow()).ID, id);
    EXPECT_EQ(section.List().Items(section.FocusedRow()).GuestEmail, email);
    EXPECT_EQ(script.Opened().count(QStringLiteral("ReservationEditForm")), 3);
    EXPECT_EQ(section.focusWidget(), section.Grid());
    // Alt+C checks the guest in (the button answers its mnemonic once its press is drawn); the
    // menu key opens the context menu, whose O checks the guest out.
    QApplication::setActiveWindow(&section);
    // Keyboard mnemonics need the section to be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&section));
    QTest::keyClick(section.Grid(), Qt::Key_C, Qt::AltModifier);
    // Waits instead of checking at once, because the mnemonic acts only after the button's press
    // has been drawn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return StoredStatus(id) == CheckIn; }));
    // A keyboard context-menu event, like the menu key, opens the grid's popup menu at the given
    // point.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              section.Grid()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(section.Grid(), &menuKey);
    auto* menu = Find<QMenu>(&section, QStringLiteral("GridPopupMenu"));
    ASSERT_TRUE(menu->isVisible());
    // O in the popup menu checks out the same reservation.
    QTest::keyClick(menu, Qt::Key_O);
    EXPECT_EQ(StoredStatus(id), CheckOut);
}

}  // namespace
