#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include <memory>

#include "TestDatabase.h"
#include "common/Values.h"
#include "reservations/Reservation.h"
#include "rooms/RoomType.h"
#include "security/Password.h"
#include "security/Rights.h"
#include "security/Staff.h"
#include "stores/Seed.h"

// A test database with the administrator logged in holding every right, one room type and rooms
// named as asked, and bookings saved the way the reservation dialog saves them.
class TSmallHotel {
public:
    explicit TSmallHotel(const QStringList& rooms) {
        db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                  {Rights::AllRights(), BuiltIn::AdminRoleID});
        db.LoginAdmin();
        TRoomType type;
        type.Name = QStringLiteral("Double");
        type.AdultNum = 2;
        QString rack;
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        for (const QString& name : rooms) {
            TRoom room;
            room.Name = name;
            room.RoomNo = name;
            room.RoomTypeID = type.ID;
            EXPECT_TRUE(fm.Rooms().SaveRoom(room));
            RoomIDs << room.ID;
        }
        TypeID = type.ID;
    }

    QString RoomID(const QString& name) const {
        return db.Scalar(QStringLiteral("Select ID From Room Where Name = ?"), {name}).toString();
    }

    void SetHousekeeping(int on) {
        fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"), on);
        EXPECT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    }

    // Saves a stay of guest in room from checkIn for nights nights with status; its ID.
    QString Book(const QString& room, const QDate& checkIn, int nights, const QString& guest,
                 int status = ReservationStatus::New) {
        return SaveStay(room, checkIn, nights, guest, status).ID;
    }

    // The same stay, as saved.
    TReservation SaveStay(const QString& room, const QDate& checkIn, int nights,
                          const QString& guest, int status = ReservationStatus::New) {
        TReservation reservation;
        reservation.Status = status;
        reservation.Code = guest.left(3) + checkIn.toString(QStringLiteral("MMdd"));
        reservation.BuildTime = QDateTime(checkIn.addDays(-10), QTime(9, 0));
        reservation.CheckInDate = checkIn;
        reservation.CheckOutDate = checkIn.addDays(nights);
        reservation.AdultNum = 1;
        reservation.RoomID = RoomID(room);
        reservation.Room = room;
        reservation.RoomTypeID = TypeID;
        reservation.GuestName = guest;
        TRoomOccupationList occupations;
        for (int i = 0; i < nights; ++i) {
            TRoomOccupation& night = occupations.Add({});
            night.RoomID = reservation.RoomID;
            night.RoomTypeID = TypeID;
            night.OccupationDate = checkIn.addDays(i);
            night.Rate = TMoney::FromCents(8000);
        }
        TReservationServiceList services;
        TReservationPaymentList payments;
        const TReservationSaveResult result =
            fm.Reservations().SaveReservation(reservation, occupations, payments, services);
        EXPECT_TRUE(result.IsSaved())
            << qPrintable(guest + u' ' + fm.Reservations().ReservationSaveMessage(result));
        return reservation;
    }

    // A second live stay on a night of room, as files from before the rule against selling a
    // room-night twice may hold.
    void AddOldDoubleBooking(const QString& room, const QString& reservationID,
                             const QString& guest, const QDate& checkIn, const QDate& night) {
        db.Scalar(QStringLiteral("Drop Index If Exists RoomOccupationLiveNight"));
        db.Scalar(QStringLiteral("Insert Into RoomOccupation(ID, RoomID, ReservationID, "
                                 "ReservationStatus, CheckInDate, GuestName, OccupationDate, "
                                 "IsDelete) Values (?, ?, ?, 1, ?, ?, ?, 0)"),
                  {reservationID + DateToSQL(night), RoomID(room), reservationID,
                   DateToSQL(checkIn), guest, DateToSQL(night)});
    }

    mutable TTestDatabase db;
    TFrameManager& fm = db.Manager();
    QString TypeID;
    QStringList RoomIDs;
};

// A second front desk on the hotel, opened through the start path, where a member of staff of
// that name (made by the hotel's own desk, with every right, password "m") is logged in.
class TOtherDesk {
public:
    TOtherDesk(TSmallHotel& hotel, const QString& staffName) {
        TStaff staff;
        staff.Name = staffName;
        staff.Password = Password::Hash(QStringLiteral("m"));
        staff.RoleID = BuiltIn::AdminRoleID;
        staff.Status = 1;
        EXPECT_TRUE(hotel.fm.Security().SaveStaff(staff));
        EXPECT_EQ(m_module.ConnectDatabase(), TMainDataModule::OpenResult::Opened)
            << qPrintable(m_module.LastError());
        m_manager = std::make_unique<TFrameManager>(m_module);
        m_manager->LoadCaches();
        EXPECT_EQ(m_manager->Security().Login(staffName, QStringLiteral("m")), staffName);
    }

    TFrameManager& Manager() { return *m_manager; }

private:
    TMainDataModule m_module{Seed::SeedNewDatabase};
    std::unique_ptr<TFrameManager> m_manager;
};
