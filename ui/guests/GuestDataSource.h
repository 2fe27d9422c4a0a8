#pragma once

#include "common/ListDataSource.h"
#include "guests/Guest.h"

// Guests in a grid: the guest section and the guest picker.
class TGuestDataSource : public TListDataSource<TGuest> {
public:
    enum Column { Name, Gender, Code, Email, Dear, Phone1, Phone2, Identifier, GuestType };
    // The picker captions its phone columns "Phone 1" and "Phone 2", the section "Phone1" and
    // "Phone2".
    enum class TPhoneCaptions { Joined, Spaced };

    explicit TGuestDataSource(TGuestList& list,
                              TPhoneCaptions phoneCaptions = TPhoneCaptions::Joined,
                              QObject* parent = nullptr);

protected:
    QVariant Value(const TGuest& record, int column, int role) const override;
};
