#pragma once

#include <QDate>
#include <QString>

class QSqlDatabase;

// A realistic hotel to try the program on and to measure it against: rooms of several types,
// room rates priced every day, a guest file and years of reservations with their nights,
// services and payments.
struct TDemoHotelSize {
    int Rooms = 300;
    int Guests = 40000;
    // Reservations run over this many years up to the end of the current one; rate plans cover
    // one year more.
    int Years = 5;
    // The share of room-nights sold, in per cent.
    int Occupancy = 70;

    // A hotel of rooms and years whose guest file grows with its rooms as the default one's.
    static TDemoHotelSize Of(int rooms, int years);
};

// What a generator run wrote.
struct TDemoHotelCounts {
    int Reservations = 0;
    int Nights = 0;
    int Services = 0;
    int Payments = 0;
    // The first and the day after the last night of the generated years.
    QDate First;
    QDate End;
};

// Writes the hotel into an open, freshly created database inside the caller's transaction;
// false when a statement fails. today places the years.
bool WriteDemoHotel(QSqlDatabase& db, const TDemoHotelSize& size, const QDate& today,
                    TDemoHotelCounts* counts = nullptr, QString* error = nullptr);

// Creates folder with a new database holding the demo hotel and its "Config.ini"; the program
// opens it when "Install.ini" names the folder. Refuses a folder that already holds a database.
// The years end with the one of today, the current date unless given.
bool CreateDemoHotel(const QString& folder, const TDemoHotelSize& size,
                     TDemoHotelCounts* counts = nullptr, QString* error = nullptr,
                     const QDate& today = {});
