#pragma once

#include <QDate>

#include "common/ListDataSource.h"
#include "reservations/RoomSelect.h"

class TSettingsStore;

// The offers of the room selection dialog: room, rate, then one column per night of the stay
// with that night's price. Night columns are added as longer stays need them and never removed;
// the view hides those beyond the current stay.
class TRoomSelectDataSource : public TListDataSource<TRoomSelect> {
public:
    enum Column { Room, RoomRate, FirstNight };

    explicit TRoomSelectDataSource(const TSettingsStore& settings, TRoomSelectList& list,
                                   QObject* parent = nullptr);

    // The nights of the stay from checkIn; their headers show the date as "yyyy-mm-dd".
    void SetNights(const QDate& checkIn, int nights);
    int Nights() const { return m_nights; }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    QVariant Value(const TRoomSelect& record, int column, int role) const override;

private:
    QDate m_checkIn;
    int m_nights = 0;
    int m_nightColumns = 0;
    const TSettingsStore& m_settings;
};
