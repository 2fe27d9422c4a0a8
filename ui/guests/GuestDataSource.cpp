/*
 * Supplies guest grids with display text for nine columns read from TGuest fields. The
 * constructor's choice of caption style affects only the two phone column captions, and the cell
 * values are the same in both styles.
 */
#include "guests/GuestDataSource.h"

TGuestDataSource::TGuestDataSource(TGuestList& list, TPhoneCaptions phoneCaptions, QObject* parent)
    : TListDataSource(list,
                      {{Name, QStringLiteral("colName"), QStringLiteral("Name")},
                       {Gender, QStringLiteral("colGender"), QStringLiteral("Gender")},
                       {Code, QStringLiteral("colCode"), QStringLiteral("Code")},
                       {Email, QStringLiteral("colEmail"), QStringLiteral("Email")},
                       {Dear, QStringLiteral("colDear"), QStringLiteral("Dear")},
                       {Phone1, QStringLiteral("colPhone1"),
                        phoneCaptions == TPhoneCaptions::Spaced ? QStringLiteral("Phone 1")
                                                                : QStringLiteral("Phone1")},
                       {Phone2, QStringLiteral("colPhone2"),
                        phoneCaptions == TPhoneCaptions::Spaced ? QStringLiteral("Phone 2")
                                                                : QStringLiteral("Phone2")},
                       {Identifier, QStringLiteral("colIdentifier"), QStringLiteral("Identifier")},
                       {GuestType, QStringLiteral("colGuestType"), QStringLiteral("Guest Type")}},
                      parent) {}

QVariant TGuestDataSource::Value(const TGuest& record, int column, int role) const {
    // Other roles get an empty value, so the grid falls back to its defaults.
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Gender:
            // A gender of 0 shows Male and any other value shows Female, in fixed English text
            // rather than a looked-up caption.
            return record.Gender != 0 ? QStringLiteral("Female") : QStringLiteral("Male");
        case Code:
            return record.Code;
        case Email:
            return record.Email;
        case Dear:
            return record.Dear;
        case Phone1:
            return record.Phone1;
        case Phone2:
            return record.Phone2;
        case Identifier:
            return record.Identifier;
        case GuestType:
            return record.GuestType;
        default:
            return {};
    }
}
