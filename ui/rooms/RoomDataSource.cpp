/*
 * Turns room type and room records into grid cells for two table models built on TListDataSource.
 * Each constructor gives the base the list it reads plus, per column, the Column value, a column
 * object name and an English header. Value answers only display and edit requests and returns most
 * fields as stored. The smoking flag and the housekeeping status become words from TRoomWords,
 * which LoadCellCaptions refreshes from a form's captions.
 */
#include "rooms/RoomDataSource.h"

#include "common/DialogBase.h"

// Overwrites the English member defaults, so until Load runs the grids show those defaults.
void TRoomWords::Load(const QObject* form) {
    Yes = FormCaption(form, QStringLiteral("Yes"), QStringLiteral("Yes"));
    No = FormCaption(form, QStringLiteral("No"), QStringLiteral("No"));
    Clean = FormCaption(form, QStringLiteral("Clean"), QStringLiteral("Clean"));
    Dirty = FormCaption(form, QStringLiteral("Dirty"), QStringLiteral("Dirty"));
}

TRoomTypeDataSource::TRoomTypeDataSource(TRoomTypeList& list, QObject* parent)
    : TListDataSource(
          list,
          {{Name, QStringLiteral("colName"), QStringLiteral("Name")},
           {Code, QStringLiteral("colCode"), QStringLiteral("Code")},
           {AdultNum, QStringLiteral("colAdultNum"), QStringLiteral("Max Adult No.")},
           {ChildNum, QStringLiteral("colChildrenNum"), QStringLiteral("Max Child No.")},
           {InfantNum, QStringLiteral("colInfantNum"), QStringLiteral("Max Infant No.")},
           {BedType, QStringLiteral("colBedType"), QStringLiteral("Bed Type")},
           {CanSmoking, QStringLiteral("colCanSmoking"), QStringLiteral("Smoking Allowed")}},
          parent) {}

QVariant TRoomTypeDataSource::Value(const TRoomType& record, int column, int role) const {
    // Any other role, such as alignment or decoration, gets an empty QVariant.
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Code:
            return record.Code;
        case AdultNum:
            return record.AdultNum;
        case ChildNum:
            return record.ChildNum;
        case InfantNum:
            return record.InfantNum;
        case BedType:
            return record.BedType;
        case CanSmoking:
            // Smoking maps only 1 to the Yes word, so a stored 0, 2 or -1 all show No.
            return m_words.Smoking(record.CanSmoking);
        // A column number outside the enum yields an empty cell.
        default:
            return {};
    }
}

// Adds RoomNo, RoomType and Status to the room type columns, so the same Column name has a
// different number in each model: AdultNum is 2 in TRoomTypeDataSource but 4 here.
TRoomDataSource::TRoomDataSource(TRoomList& list, QObject* parent)
    : TListDataSource(
          list,
          {{Name, QStringLiteral("colName"), QStringLiteral("Name")},
           {Code, QStringLiteral("colCode"), QStringLiteral("Code")},
           {RoomNo, QStringLiteral("colRoomNo"), QStringLiteral("Room No.")},
           {RoomType, QStringLiteral("colRoomType"), QStringLiteral("Room Type")},
           {AdultNum, QStringLiteral("colAdultNum"), QStringLiteral("Max Adult No.")},
           {ChildNum, QStringLiteral("colChildrenNum"), QStringLiteral("Max Child No.")},
           {InfantNum, QStringLiteral("colInfantNum"), QStringLiteral("Max Infant No.")},
           {BedType, QStringLiteral("colBedType"), QStringLiteral("Bed Type")},
           {CanSmoking, QStringLiteral("colCanSmoking"), QStringLiteral("Smoking Allowed")},
           {Status, QStringLiteral("colStatus"), QStringLiteral("Status")}},
          parent) {}

QVariant TRoomDataSource::Value(const TRoom& record, int column, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Code:
            return record.Code;
        case RoomNo:
            return record.RoomNo;
        case RoomType:
            return record.RoomType;
        case AdultNum:
            return record.AdultNum;
        case ChildNum:
            return record.ChildNum;
        case InfantNum:
            return record.InfantNum;
        case BedType:
            return record.BedType;
        case CanSmoking:
            return m_words.Smoking(record.CanSmoking);
        case Status:
            // Status reads Dirty only for rsDirty; every other value reads Clean.
            return m_words.Status(record.Status);
        default:
            return {};
    }
}
