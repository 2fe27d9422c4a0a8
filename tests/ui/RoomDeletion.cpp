/*
 * Drives the room section of a two-room hotel in which room 101 has a confirmed booking three days
 * ahead and room 102 is free. The test deletes each room through the section's delete action and
 * checks what was shown and what was left in the grid and the database.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTableView>

#include "SmallHotel.h"
#include "WidgetDriver.h"
#include "rooms/RoomSectionForm.h"

namespace {

// Deleting a room that a booking holds tells the desk which booking, without asking first and
// without deleting; a free room is asked about and deleted.
TEST(RoomDeletion, ARoomABookingHoldsIsNotDeletedAndTheDeskIsToldWhichBooking) {
    TSmallHotel hotel({QStringLiteral("101"), QStringLiteral("102")});
    const TReservation booking =
        hotel.SaveStay(QStringLiteral("101"), QDate::currentDate().addDays(3), 1,
                       QStringLiteral("Marta Gil"), ReservationStatus::Confirmed);

    TRoomSectionForm section(hotel.fm);
    section.InitSection();
    section.show();
    // Finds a room's row by the name in column 0. It rescans the current model on each call, so it
    // sees rows that a delete removed; -1 means the room is not listed.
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
        // Every dialog is answered with Accept, so a confirmation prompt would go through here;
        // the test still expects one message, naming the booking code and the guest.
        TDialogScript script(TDialogScript::Accept);
        section.DeleteAction()->trigger();
        ASSERT_EQ(script.Messages().size(), 1);
        EXPECT_TRUE(script.Messages()[0].contains(booking.Code));
        EXPECT_TRUE(script.Messages()[0].contains(QStringLiteral("Marta Gil")));
    }
    // Both the grid row and the IsDelete flag of 0 show that the held room survived the delete.
    EXPECT_GE(row(QStringLiteral("101")), 0);
    EXPECT_EQ(
        hotel.db
            .Scalar(QStringLiteral("Select IsDelete From Room Where ID = ?"), {hotel.RoomIDs[0]})
            .toInt(),
        0);

    section.FocusRow(row(QStringLiteral("102")));
    {
        TDialogScript script(TDialogScript::Accept);
        section.DeleteAction()->trigger();
        EXPECT_EQ(script.Messages(), QStringList({"Are you sure you want to delete this room?"}));
    }
    // Here -1 shows that the confirmed delete removed the free room from the grid.
    EXPECT_EQ(row(QStringLiteral("102")), -1);
}

}  // namespace
