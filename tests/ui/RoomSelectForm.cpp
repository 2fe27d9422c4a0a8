/*
 * Tests the room selection dialog and the grid models behind the reservation screens, each against
 * a test database seeded by the fixture. The dialog test drives one dialog through a sequence of
 * edits that depend on each other. Edits to the dates and counts start a delay timer, and the
 * helpers fire that timer at once instead of waiting for it. The dialog test checks what the grid
 * shows, which offer it returns and which editor keys are redirected to the grid. The second test
 * builds each data source over its own list and changes the list directly. A model tester runs on
 * every model and stops the test if any change leaves a model inconsistent.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/GridFooter.h"
#include "common/Values.h"
#include "reservations/ReservationDataSource.h"
#include "reservations/RoomSelectDataSource.h"
#include "reservations/RoomSelectForm.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"

namespace {

// Arrival is the first priced day, and every stay in the tests is counted from it.
const QDate Arrival(2026, 7, 1);

// Fires the timer's timeout now by sending its own timer event, so the delayed search runs without
// waiting the interval.
void Expire(QTimer* timer) {
    // An inactive timer has no timer id that matches, so the event would do nothing and the test
    // would pass without searching; the assertions stop it in that case.
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

QString Cell(const QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

// Returns -1 when the grid has no current index, so "no focus" can be told apart from row 0.
int FocusedRow(const QTableView* grid) {
    const QModelIndex current = grid->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Two double rooms with one rate priced for a month, 60 the first night and 50 later ones for
// one adult, 80 and 70 for each adult of a larger party.
class RoomSelectFormTest : public ::testing::Test {
protected:
    RoomSelectFormTest() {
        m_db.LoginAdmin();
        TFrameManager& fm = m_db.Manager();
        TRoomType type;
        type.Name = QStringLiteral("Double");
        type.AdultNum = 2;
        type.ChildNum = 1;
        QString rack;
        // SaveRoomType fills rack, which then names the plan the prices are written to.
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        TRatePrices prices;
        prices.SingleFirstRate = TMoney::FromDouble(60);
        prices.SingleExtensionRate = TMoney::FromDouble(50);
        prices.MultiFirstRate = TMoney::FromDouble(80);
        prices.MultiExtensionRate = TMoney::FromDouble(70);
        // The rate is priced only from Arrival to 30 days later, which is why a stay 40 days on
        // finds no offers.
        EXPECT_TRUE(fm.Rates().WriteRatePlan(rack, QString(), Arrival, Arrival.addDays(30),
                                             {1, 1, 1, 1, 1, 1, 1}, prices));
        // The rooms are saved as 102 and then 101, so 101 showing first proves the grid sorts by
        // name and not by order of saving.
        for (const char* name : {"102", "101"}) {
            TRoom room;
            room.Name = QString::fromLatin1(name);
            room.RoomTypeID = type.ID;
            EXPECT_TRUE(fm.Rooms().SaveRoom(room));
        }
    }

    TTestDatabase m_db;
};

// Offers show on opening and after each change; while a change waits for its search the offers
// listed before cannot be taken, and Enter searches at once instead of accepting.
TEST_F(RoomSelectFormTest, SearchesAfterTheDelayAndReturnsTheFocusedOffer) {
    TRoomSelectForm dialog(m_db.Manager());
    // The stay is two nights, so the grid shows four columns: room, rate and one column per night.
    dialog.Setup(1, 0, QString(), 0, Arrival, Arrival.addDays(2));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* timer = Find<QTimer>(&dialog, QStringLiteral("InputTimer"));
    auto* grid = Find<QTableView>(&dialog, QStringLiteral("GridTable"));
    auto* btnOK = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
    auto* edtAdultNum = Find<QSpinBox>(&dialog, QStringLiteral("edtAdultNum"));
    auto* edtCheckIn = Find<QDateEdit>(&dialog, QStringLiteral("edtCheckIn"));
    auto* edtCheckOut = Find<QDateEdit>(&dialog, QStringLiteral("edtCheckOut"));
    // The tester stays attached through every search, so a reset or column change that breaks
    // model rules fails the test at that point.
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select a room"));
    EXPECT_EQ(timer->interval(), 600);
    EXPECT_EQ(edtAdultNum->minimum(), 1);
    // The same limit as the reservation dialog and the save.
    EXPECT_EQ(Find<QSpinBox>(&dialog, QStringLiteral("edtChildNum"))->maximum(), MaxPersons);
    // The timer is idle after opening, so the first search ran at once, without the delay.
    EXPECT_FALSE(timer->isActive());
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(Cell(grid, 0, 0), QStringLiteral("101"));
    EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("Rack Rate"));
    // One adult pays the Single prices: 60 on the first night, then 50.
    EXPECT_EQ(Cell(grid, 0, 2), m_db.Manager().Settings().FormatMoney(60));
    EXPECT_EQ(Cell(grid, 0, 3), m_db.Manager().Settings().FormatMoney(50));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("2026-07-02"));
    EXPECT_EQ(GridFooter(grid)->Text(0), QStringLiteral("2 Record(s)"));
    EXPECT_EQ(FocusedRow(grid), 0);
    EXPECT_TRUE(btnOK->isEnabled());

    // Typing a count waits for the timer again; the party of two pays the Multi prices.
    edtAdultNum->setFocus();
    edtAdultNum->selectAll();
    // The count waits for the timer, so the old one-adult prices still show, and OK and
    // SelectedOffer refuse them while they are stale.
    QTest::keyClicks(edtAdultNum, QStringLiteral("2"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(Cell(grid, 0, 2), m_db.Manager().Settings().FormatMoney(60));
    EXPECT_FALSE(btnOK->isEnabled());
    EXPECT_EQ(dialog.SelectedOffer(), nullptr);
    // Return runs the waiting search and stops the timer; the dialog is not accepted. Two adults
    // at 80 each make the first night cost 160.
    QTest::keyClick(edtAdultNum, Qt::Key_Return);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Cell(grid, 0, 2), m_db.Manager().Settings().FormatMoney(160));
    ASSERT_NE(dialog.SelectedOffer(), nullptr);
    EXPECT_EQ(dialog.SelectedOffer()->AdultNum, 2);
    EXPECT_TRUE(btnOK->isEnabled());

    // Down and Up in an editor move the grid's focus.
    QTest::keyClick(edtAdultNum, Qt::Key_Down);
    EXPECT_EQ(FocusedRow(grid), 1);
    // The spin box still holds 2, so the arrow keys went to the grid instead of stepping the
    // count.
    EXPECT_EQ(edtAdultNum->value(), 2);
    QTest::keyClick(edtAdultNum, Qt::Key_Up);
    EXPECT_EQ(FocusedRow(grid), 0);

    // An arrival moved onto the departure pushes the departure one day on; four night columns
    // exist after a longer stay, the one beyond a shorter stay is hidden.
    edtCheckOut->setDate(Arrival.addDays(4));
    // QueryAction searches at once as well. With four nights there are 2 + 4 = 6 columns, and room
    // 102's fourth night costs 2 × 70 = 140.
    dialog.findChild<QAction*>(QStringLiteral("QueryAction"))->trigger();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(grid->model()->columnCount(), 6);
    EXPECT_EQ(Cell(grid, 1, 5), m_db.Manager().Settings().FormatMoney(140));
    edtCheckIn->setDate(Arrival.addDays(4));
    EXPECT_EQ(edtCheckOut->date(), Arrival.addDays(5));
    Expire(timer);
    // The column count stays at 6 for the one-night stay; the night columns it no longer needs are
    // hidden instead of removed.
    EXPECT_EQ(grid->model()->columnCount(), 6);
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("2026-07-05"));

    // A stay outside the priced month offers nothing, and OK does nothing without a row.
    edtCheckIn->setDate(Arrival.addDays(40));
    Expire(timer);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_FALSE(btnOK->isEnabled());
    EXPECT_EQ(dialog.SelectedOffer(), nullptr);

    edtCheckIn->setDate(Arrival);
    edtCheckOut->setDate(Arrival.addDays(1));
    Expire(timer);
    // F6 leaves the dates and counts alone.
    dialog.findChild<QAction*>(QStringLiteral("ClearAction"))->trigger();
    EXPECT_EQ(edtAdultNum->value(), 2);
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    // The single click puts the focus on row 1; the double click on that row accepts the dialog
    // with its offer.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TRoomSelect* offer = dialog.SelectedOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Room, QStringLiteral("102"));
    EXPECT_EQ(offer->AdultNum, 2);
    EXPECT_EQ(offer->CheckOutDate, Arrival.addDays(1));
    ASSERT_EQ(offer->Rates.size(), 1u);
    // One night for two adults is 2 × 80 = 160, held as 16000 cents.
    EXPECT_EQ(offer->Rates[0], TMoney::FromCents(16000));
}

// The reservation grids under the model tester: rows follow the lists, money shows with the
// symbol and edits as a number, the details join their lines.
TEST_F(RoomSelectFormTest, ReservationGridsFollowTheirLists) {
    TReservationList reservations;
    TReservationDataSource reservationSource(m_db.Manager().Settings(), reservations);
    QAbstractItemModelTester reservationTester(
        &reservationSource, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TReservation& reservation = reservations.Add({});
    reservation.Status = ReservationStatus::CheckIn;
    reservation.RoomTotal = TMoney::FromCents(10000);
    reservation.ServiceTotal = TMoney::FromCents(2550);
    reservation.CurrencyMark = QStringLiteral("€");
    // All four models are checked without a dialog, and rows are added by changing the lists
    // themselves.
    EXPECT_EQ(reservationSource.columnCount(), 19);
    EXPECT_EQ(reservationSource.index(0, TReservationDataSource::Status).data().toString(),
              QStringLiteral("CheckIn"));
    // The net total is the room total plus the service total: 100.00 + 25.50 = 125.50. It shows
    // with the reservation's own currency mark, and the edit role gives the plain number.
    EXPECT_EQ(reservationSource.index(0, TReservationDataSource::NetTotal).data().toString(),
              QStringLiteral("€125.50"));
    EXPECT_DOUBLE_EQ(
        reservationSource.index(0, TReservationDataSource::NetTotal).data(Qt::EditRole).toDouble(),
        125.5);
    EXPECT_EQ(
        reservationSource.headerData(TReservationDataSource::Builder, Qt::Horizontal).toString(),
        QStringLiteral("User"));

    TRoomOccupationList nights;
    TRoomOccupationDataSource nightSource(m_db.Manager().Settings(), nights);
    QAbstractItemModelTester nightTester(&nightSource,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Each Add must show up in the source as a new row without any call on the source, or the
    // tester fails.
    nights.Add({}).OccupationDate = Arrival;
    nights.Add({}).Rate = TMoney::FromCents(9999);
    EXPECT_EQ(nightSource.index(0, 0).data().toDate(), Arrival);
    EXPECT_EQ(nightSource.index(1, 1).data().toString(),
              m_db.Manager().Settings().FormatMoney(99.99));
    // Clear empties the model as well, with nothing further to reset.
    nights.Clear();
    EXPECT_EQ(nightSource.rowCount(), 0);

    TReservationServiceList services;
    TReservationServiceDataSource serviceSource(m_db.Manager().Settings(), services);
    QAbstractItemModelTester serviceTester(&serviceSource,
                                           QAbstractItemModelTester::FailureReportingMode::Fatal);
    TReservationService& line = services.Add({});
    line.ServiceName = QStringLiteral("Spa");
    line.Quantity = 3;
    services.Add({});
    // Deleting the blank second line leaves only the Spa line, at row 0.
    services.Delete(1);
    EXPECT_EQ(serviceSource.rowCount(), 1);
    EXPECT_EQ(serviceSource.index(0, TReservationServiceDataSource::Quantity).data().toInt(), 3);

    TReservationPaymentList payments;
    TReservationPaymentDataSource paymentSource(m_db.Manager().Settings(), payments);
    QAbstractItemModelTester paymentTester(&paymentSource,
                                           QAbstractItemModelTester::FailureReportingMode::Fatal);
    TReservationPayment& payment = payments.Add({});
    payment.RefNo = QStringLiteral("A1");
    payment.NameOnCard = QStringLiteral("Li");
    // Details puts the reference first and the card name after it, with a carriage return between
    // them.
    EXPECT_EQ(paymentSource.index(0, TReservationPaymentDataSource::Details).data().toString(),
              QStringLiteral("A1\rLi"));
    // A time never set (stored as the "no date" day) shows nothing, not a day in 1899.
    payment.PayTime = SQLToDateTime(QStringLiteral("1899-12-30 00:00:00"));
    EXPECT_FALSE(paymentSource.index(0, TReservationPaymentDataSource::PayTime).data().isValid());
    payment.PayTime = QDateTime(Arrival, QTime(9, 30));
    EXPECT_EQ(paymentSource.index(0, TReservationPaymentDataSource::PayTime).data().toDateTime(),
              payment.PayTime);

    TRoomSelectList offers;
    TRoomSelectDataSource offerSource(m_db.Manager().Settings(), offers);
    QAbstractItemModelTester offerTester(&offerSource,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Three nights make 2 + 3 = 5 columns; the offer has a price for the first night only.
    offerSource.SetNights(Arrival, 3);
    offers.Add({}).Rates = {TMoney::FromCents(100)};
    EXPECT_EQ(offerSource.columnCount(), 5);
    // The edit role gives the night's price as a number: 100 cents is 1.0.
    EXPECT_EQ(offerSource.index(0, 2).data(Qt::EditRole).toDouble(), 1.0);
    // A night the offer has no price for shows nothing.
    EXPECT_FALSE(offerSource.index(0, 3).data().isValid());
    // With one night the count stays at 5; the unused night column is left with an empty header
    // instead of being removed.
    offerSource.SetNights(Arrival, 1);
    EXPECT_EQ(offerSource.columnCount(), 5);
    EXPECT_EQ(offerSource.headerData(3, Qt::Horizontal).toString(), QString());
}

}  // namespace
