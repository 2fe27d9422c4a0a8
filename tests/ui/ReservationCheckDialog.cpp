#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "reservations/ReservationEditForm.h"
#include "rooms/RoomType.h"
#include "security/Rights.h"

namespace {

// A stay whose stored nights no longer match its dates (as an old file may hold) is refused at
// OK with the store's own words, naming the nights, before the early check-in is asked about;
// the dialog stays open and nothing changes.
TEST(ReservationCheckDialog, OKRefusesWhatTheStoreWouldRefuseNamingTheField) {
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
    TRoom room;
    room.Name = QStringLiteral("101");
    room.RoomNo = room.Name;
    room.RoomTypeID = type.ID;
    ASSERT_TRUE(fm.Rooms().SaveRoom(room));
    const QDate checkIn = QDate::currentDate().addDays(5);
    TReservation reservation;
    reservation.Status = ReservationStatus::Confirmed;
    reservation.Code = QStringLiteral("C-1");
    reservation.CheckInDate = checkIn;
    reservation.CheckOutDate = checkIn.addDays(2);
    reservation.AdultNum = 2;
    reservation.RoomID = room.ID;
    reservation.Room = room.Name;
    reservation.RoomTypeID = type.ID;
    reservation.GuestName = QStringLiteral("Ana Ruiz");
    TRoomOccupationList nights;
    for (int i = 0; i < 2; ++i) {
        TRoomOccupation& night = nights.Add({});
        night.RoomID = room.ID;
        night.RoomTypeID = type.ID;
        night.OccupationDate = checkIn.addDays(i);
        night.Rate = TMoney::FromCents(9000);
    }
    TReservationServiceList services;
    TReservationPaymentList payments;
    ASSERT_TRUE(
        fm.Reservations().SaveReservation(reservation, nights, payments, services).IsSaved());
    const QString moved = checkIn.addDays(9).toString(Qt::ISODate);
    db.Scalar(QStringLiteral("Update RoomOccupation Set OccupationDate = ? Where "
                             "OccupationDate = ?"),
              {moved, checkIn.addDays(1).toString(Qt::ISODate)});

    TDialogScript script(TDialogScript::Accept);
    TReservation edited = reservation;
    TReservationEditForm dialog(fm);
    dialog.Setup(edited);
    dialog.show();
    auto* status = Find<QComboBox>(&dialog, QStringLiteral("cbbStatus"));
    status->setCurrentIndex(status->findText(QStringLiteral("CheckIn")));
    ASSERT_EQ(status->currentText(), QStringLiteral("CheckIn"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(
        script.Messages(),
        QStringList({QStringLiteral("Nights: the night of %1 lies outside the stay.").arg(moved)}));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From RoomOccupation Where "
                                       "OccupationDate = ?"),
                        {moved})
                  .toInt(),
              1);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Status From Reservation")).toInt(),
              ReservationStatus::Confirmed);
}

}  // namespace
