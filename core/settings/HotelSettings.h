#pragma once

#include <QString>

class TSysConfigList;

// The settings the rules of the house and the documents read, by name and with their defaults,
// taken from the stored settings as a whole and written back as a whole.
struct THotelSettings {
    // "Config"
    int LangIndex = 1;
    QString CurrencySymbol = QStringLiteral("$");
    // Rooms go dirty at check-out and must be clean before a check-in.
    bool Housekeeping = false;
    // A guest may check in only on the day the stay begins.
    bool CheckInOnArrivalDay = false;
    int ReservationCodeType = 0;
    // 0 prints documents as PDF files, 1 on the thermal printer.
    int Printer = 0;
    QString DefaultTaxRatioID;
    // "Company": the hotel's own details, as documents print them.
    QString HotelName;
    QString Address;
    QString City;
    QString Phone;
    QString TaxName;
    QString TaxNumber;
    QString WelcomeSlogan;

    bool PrintsPDF() const { return Printer == 0; }

    // Missing or unreadable settings keep their defaults.
    static THotelSettings From(const TSysConfigList& settings);
    // Writes every named setting into the list, adding the missing ones that differ from their
    // defaults.
    void WriteTo(TSysConfigList& settings) const;
};
