#include <QSqlQuery>

#include "common/Values.h"
#include "data/FrameManager.h"
#include "reservations/Reservation.h"

QString TFrameManager::RoomDeleteRefusal(const QString& id) {
    // A guest in the house, or one still to come, keeps the room; a stay that is over, cancelled
    // or a no-show lets it go, and its bill keeps the room's name.
    QSqlQuery query;
    if (!OpenQuery(query,
                   QStringLiteral("Select Code, GuestName From Reservation Where RoomID = ? And "
                                  "IsDelete = 0 And Status In (?, ?, ?, ?) "
                                  "Order By CheckInDate, Code"),
                   {id, ReservationStatus::New, ReservationStatus::Modify,
                    ReservationStatus::CheckIn, ReservationStatus::Confirmed}) ||
        !query.next()) {
        return {};
    }
    return FillInOrder(GetCaption(QStringLiteral("ValueCheck"), QStringLiteral("RoomBooked"),
                                  QStringLiteral("This room can't be deleted: reservation %s of "
                                                 "%s still holds it. Check it out, cancel it or "
                                                 "move it to another room first.")),
                       {query.value(0).toString(), query.value(1).toString()});
}
