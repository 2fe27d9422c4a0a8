#include <gtest/gtest.h>

#include <QAction>
#include <QTableView>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "reservations/Reservation.h"
#include "rooms/RoomSectionForm.h"
#include "rooms/RoomType.h"
#include "security/Rights.h"

namespace {

// Deleting a room that a booking holds tells the desk which booking, without asking first and
// without deleting; a free room is asked about and deleted.
TEST(RoomDeletion, ARoomABookingHoldsIsNotDeletedAndTheDeskIsToldWhichBooking) {
    TTestDatabase db;
    db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
              {Rights::AllRights(), BuiltIn::AdminRoleID});
    db.LoginAdmin();
    TFrameManager& fm = db.Manager();
    TRoomType type;
    type.Name = QStringLiteral("Double");
    type.AdultNum = 2;
    QString rack;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(type, rack));
    QStringList ids;
    for (const char* name : {"101", "102"}) {
        TRoom room;
        room.Name = QLatin1String(name);
        room.RoomNo = room.Name;
        room.RoomTypeID = type.ID;
        ASSERT_TRUE(fm.Rooms().SaveRoom(room));
        ids << room.ID;
    }
    const QDate today = QDate::currentDate();
    TReservation reservation;
    reservation.Status = ReservationStatus::Confirmed;
    reservation.Code = QStringLiteral("261214007");
    reservation.CheckInDate = today.addDays(3);
    reservation.CheckOutDate = today.addDays(4);
    reservation.AdultNum = 2;
    reservation.RoomID = ids[0];
    reservation.Room = QStringLiteral("101");
    reservation.GuestName = QStringLiteral("Marta Gil");
    TRoomOccupationList nights;
    TRoomOccupation& night = nights.Add({});
    night.RoomID = ids[0];
    night.OccupationDate = reservation.CheckInDate;
    night.Rate = TMoney::FromCents(9000);
    TReservationServiceList services;
    TReservationPaymentList payments;
    ASSERT_TRUE(
        fm.Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());

    TRoomSectionForm section(fm);
    section.InitSection();
    section.show();
    const auto row = [&](const QString& name) {
        for (int i = 0; i < section.Grid()->model()->rowCount(); ++i) {
            if (section.Grid()->model()->index(i, 0).data().toString() == name) {
                return i;
            }
        }
        return -1;
    };
    section.FocusRow(row(QStringLiteral("101")));
    {
        TDialogScript script(TDialogScript::Accept);
        section.DeleteAction()->trigger();
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_TRUE(script.Messages()[0].contains(QStringLiteral("261214007")));
        EXPECT_TRUE(script.Messages()[0].contains(QStringLiteral("Marta Gil")));
    }
    EXPECT_GE(row(QStringLiteral("101")), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select IsDelete From Room Where ID = ?"), {ids[0]}).toInt(),
              0);

    section.FocusRow(row(QStringLiteral("102")));
    {
        TDialogScript script(TDialogScript::Accept);
        section.DeleteAction()->trigger();
        EXPECT_EQ(script.Messages(), QStringList({"Are you sure you want to delete this room?"}));
    }
    EXPECT_EQ(row(QStringLiteral("102")), -1);
}

}  // namespace
