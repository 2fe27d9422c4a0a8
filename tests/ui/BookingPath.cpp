#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "reservations/ReservationSectionForm.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomType.h"
#include "roomsearch/RoomSearchCenterSectionForm.h"
#include "security/Rights.h"

namespace {

const QDate Today = QDate::currentDate();
// Three nights from the next Friday.
const QDate Arrival = Today.addDays((5 - Today.dayOfWeek() + 6) % 7 + 1);
const QDate Departure = Arrival.addDays(3);

// Keys as the clerk presses them into whatever has the focus.
void Keys(const QString& text) {
    TypeKeys(QApplication::focusWidget(), text);
}
void Key(Qt::Key key) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key);
}

// A hotel of three double rooms priced for the coming weeks (100 a night for one adult, 90 a
// night per adult for two) and a single room.
class BookingPathTest : public ::testing::Test {
protected:
    BookingPathTest() {
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {Rights::AllRights(), BuiltIn::AdminRoleID});
        m_db.LoginAdmin();
        TFrameManager& fm = m_db.Manager();
        TRoomType type;
        type.Name = QStringLiteral("Double");
        type.AdultNum = 2;
        QString rack;
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        TRatePrices prices;
        prices.SingleFirstRate = TMoney::FromCents(10000);
        prices.SingleExtensionRate = TMoney::FromCents(10000);
        prices.MultiFirstRate = TMoney::FromCents(9000);
        prices.MultiExtensionRate = TMoney::FromCents(9000);
        EXPECT_TRUE(fm.Rates().WriteRatePlan(rack, QString(), Today, Today.addDays(40),
                                             {1, 1, 1, 1, 1, 1, 1}, prices));
        for (const char* name : {"101", "102", "201"}) {
            TRoom room;
            room.Name = QString::fromLatin1(name);
            room.RoomTypeID = type.ID;
            EXPECT_TRUE(fm.Rooms().SaveRoom(room));
        }
        // A single room, first in the grid.
        TRoomType single;
        single.Name = QStringLiteral("Single");
        single.AdultNum = 1;
        EXPECT_TRUE(fm.Rooms().SaveRoomType(single, rack));
        TRoom room;
        room.Name = QStringLiteral("11");
        room.RoomTypeID = single.ID;
        EXPECT_TRUE(fm.Rooms().SaveRoom(room));
    }
    ~BookingPathTest() override { ResetUiSeams(); }

    // What the booking of the new guest stored: room, stay, party, total and the guest's name.
    QString Stored() {
        return m_db
            .Rows(QStringLiteral("Select r.Room, r.CheckInDate, r.CheckOutDate, r.AdultNum, "
                                 "r.Total, g.Name From Reservation r Join Guest g On "
                                 "g.ID = r.GuestID Where r.GuestName = ?"),
                  {QStringLiteral("Zoë Ångström")})
            .join(u'|');
    }

    TTestDatabase m_db;
};

// From the reservation list: Add, the guest's name and Enter, arrival, Tab, departure, Tab,
// adults, Enter (OK asks for the room of that stay), Enter on the first offer: ten actions.
TEST_F(BookingPathTest, FromTheReservationListInTenActions) {
    int actions = 0;
    QStringList opened;
    TDialogScript script([&](QDialog& dialog) {
        opened << dialog.objectName();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        if (dialog.objectName() == QStringLiteral("RoomSelectForm")) {
            Key(Qt::Key_Return);
            ++actions;
            return dialog.result();
        }
        if (dialog.objectName() != QStringLiteral("ReservationEditForm")) {
            return TDialogScript::Accept(dialog);
        }
        Keys(QStringLiteral("Zoë Ångström"));
        Key(Qt::Key_Return);
        Keys(Arrival.toString(QStringLiteral("yyyyMMdd")));
        Key(Qt::Key_Tab);
        Keys(Departure.toString(QStringLiteral("yyyyMMdd")));
        Key(Qt::Key_Tab);
        Keys(QStringLiteral("2"));
        Key(Qt::Key_Return);
        actions += 8;
        return dialog.result();
    });
    TReservationSectionForm section(m_db.Manager());
    section.InitSection();
    section.resize(1366, 768);
    section.show();
    ClickButton(Find<QPushButton>(&section, QStringLiteral("btnAdd")));
    ++actions;

    EXPECT_EQ(opened, QStringList({QStringLiteral("ReservationEditForm"),
                                   QStringLiteral("RoomSelectForm")}));
    EXPECT_EQ(Stored(), QStringLiteral("101 %1 %2 2 540 Zoë Ångström")
                            .arg(DateToSQL(Arrival), DateToSQL(Departure)));
    EXPECT_LE(actions, 10);
}

// From the room grid: a click on the first night, a Shift+click on the third (in the single room
// shown first), the party typed into the grid's Adults filter (a click and a key: the nights move
// to the first double room), Enter; then the guest's name, Enter (the guest) and Enter (OK):
// eight actions.
TEST_F(BookingPathTest, FromTheRoomGridInEightActions) {
    int actions = 0;
    QStringList opened;
    TDialogScript script([&](QDialog& dialog) {
        opened << dialog.objectName();
        if (dialog.objectName() != QStringLiteral("ReservationEditForm")) {
            return TDialogScript::Accept(dialog);
        }
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        EXPECT_EQ(Find<QLineEdit>(&dialog, QStringLiteral("edtRoom"))->text(),
                  QStringLiteral("101"));
        EXPECT_EQ(Find<QSpinBox>(&dialog, QStringLiteral("edtAdultNo"))->value(), 2);
        Keys(QStringLiteral("Zoë Ångström"));
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        actions += 3;
        return dialog.result();
    });
    TRoomSearchCenterSectionForm section(m_db.Manager());
    section.InitSection();
    section.resize(1366, 768);
    section.show();
    QApplication::setActiveWindow(&section);
    section.Refresh();
    QTableView* grid = section.Grid();
    const int first = static_cast<int>(Today.daysTo(Arrival)) + 1;
    const auto click = [grid](int column, Qt::KeyboardModifiers modifiers) {
        const QModelIndex cell = grid->model()->index(0, column);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(cell).center());
    };
    ASSERT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("11"));
    click(first, Qt::NoModifier);
    click(first + 2, Qt::ShiftModifier);
    auto* adults = Find<QSpinBox>(&section, QStringLiteral("edtAdults"));
    QTest::mouseClick(adults, Qt::LeftButton);
    QApplication::processEvents();
    Keys(QStringLiteral("2"));
    ASSERT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("101"));
    QTest::keyClick(grid, Qt::Key_Return);
    actions += 5;

    EXPECT_EQ(opened, QStringList{QStringLiteral("ReservationEditForm")});
    EXPECT_EQ(Stored(), QStringLiteral("101 %1 %2 2 540 Zoë Ångström")
                            .arg(DateToSQL(Arrival), DateToSQL(Departure)));
    EXPECT_LE(actions, 8);
}

}  // namespace
