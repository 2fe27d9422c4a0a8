#pragma once

#include "common/ListDataSource.h"
#include "rooms/RoomType.h"

// The words the room grids show for the smoking flag and the housekeeping state, in the current
// language.
struct TRoomWords {
    QString Yes = QStringLiteral("Yes");
    QString No = QStringLiteral("No");
    QString Clean = QStringLiteral("Clean");
    QString Dirty = QStringLiteral("Dirty");

    // Looks them up under form's name.
    void Load(const QObject* form);
    QString Smoking(int canSmoking) const { return canSmoking == 1 ? Yes : No; }
    QString Status(int status) const { return status == rsDirty ? Dirty : Clean; }
};

// The room types grid.
class TRoomTypeDataSource : public TListDataSource<TRoomType> {
public:
    enum Column { Name, Code, AdultNum, ChildNum, InfantNum, BedType, CanSmoking };

    explicit TRoomTypeDataSource(TRoomTypeList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TRoomType& record, int column, int role) const override;
    void LoadCellCaptions(const QObject* form) override { m_words.Load(form); }

private:
    TRoomWords m_words;
};

// The rooms grid; the status column shows the housekeeping state as a word.
class TRoomDataSource : public TListDataSource<TRoom> {
public:
    enum Column {
        Name,
        Code,
        RoomNo,
        RoomType,
        AdultNum,
        ChildNum,
        InfantNum,
        BedType,
        CanSmoking,
        Status
    };

    explicit TRoomDataSource(TRoomList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TRoom& record, int column, int role) const override;
    void LoadCellCaptions(const QObject* form) override { m_words.Load(form); }

private:
    TRoomWords m_words;
};
