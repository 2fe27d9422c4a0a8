#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "SmallHotel.h"
#include "WidgetDriver.h"
#include "reservations/ReservationEditForm.h"

namespace {

// A stay whose stored nights no longer match its dates (as an old file may hold) is refused at
// OK with the store's own words, naming the nights, before the early check-in is asked about;
// the dialog stays open and nothing changes.
TEST(ReservationCheckDialog, OKRefusesWhatTheStoreWouldRefuseNamingTheField) {
    TSmallHotel hotel({QStringLiteral("101")});
    const QDate checkIn = QDate::currentDate().addDays(5);
    const TReservation reservation =
        hotel.SaveStay(QStringLiteral("101"), checkIn, 2, QStringLiteral("Ana Ruiz"),
                       ReservationStatus::Confirmed);
    const QString moved = checkIn.addDays(9).toString(Qt::ISODate);
    hotel.db.Scalar(QStringLiteral("Update RoomOccupation Set OccupationDate = ? Where "
                                   "OccupationDate = ?"),
                    {moved, checkIn.addDays(1).toString(Qt::ISODate)});

    TDialogScript script(TDialogScript::Accept);
    TReservation edited = reservation;
    TReservationEditForm dialog(hotel.fm);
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
    EXPECT_EQ(hotel.db
                  .Scalar(QStringLiteral("Select Count(*) From RoomOccupation Where "
                                         "OccupationDate = ?"),
                          {moved})
                  .toInt(),
              1);
    EXPECT_EQ(hotel.db.Scalar(QStringLiteral("Select Status From Reservation")).toInt(),
              ReservationStatus::Confirmed);
}

}  // namespace
