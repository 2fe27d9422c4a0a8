/*
 * Turns the reasons a check-in or check-out is not offered into sentences in the current language,
 * and asks the questions before a check-out with money outstanding or a check-in ahead of the
 * arrival day. Every sentence goes through Reason, which looks up a caption by name in the
 * "ActionReason" section and falls back to the English text given with it. The block functions
 * return an empty string for their None case. The two Confirm functions return true without asking
 * when there is nothing to confirm.
 */
#include "reservations/ActionReasons.h"

#include <QLocale>

#include "common/CaptionText.h"
#include "common/DialogBase.h"
#include "common/MessageDialogs.h"
#include "settings/SettingsStore.h"

namespace {

// The English text is read as UTF-8 and is what the caption lookup falls back to; the name is
// Latin-1.
QString Reason(const char* name, const char* text) {
    const QString fallback = QString::fromUtf8(text);
    return CaptionText(QStringLiteral("ActionReason"), QString::fromLatin1(name), fallback);
}

// Shared by the check-in and check-out texts, so both blocks of a cancelled reservation read the
// same caption.
QString Cancelled() {
    return Reason("Cancelled", "This reservation is cancelled or a no-show.");
}

QString Departed() {
    return Reason("Departed", "The guest has already checked out.");
}

}  // namespace

// None breaks out to the empty return below. The room fills the %s of RoomDirty, and the check-in
// date fills the %s of NotArrivalDay in the locale's short date format.
QString CheckInBlockText(TCheckInBlock block, const QString& room, const QDate& checkIn) {
    switch (block) {
        case TCheckInBlock::None:
            break;
        case TCheckInBlock::NotBooked:
            return Reason("NotBooked", "This reservation has not been saved yet.");
        case TCheckInBlock::InHouse:
            return Reason("InHouse", "The guest is already checked in.");
        case TCheckInBlock::Departed:
            return Departed();
        case TCheckInBlock::Cancelled:
            return Cancelled();
        case TCheckInBlock::RoomDirty:
            return FillPlaceholder(
                Reason("RoomDirty", "Room %s is dirty: set it clean before checking in."), room);
        case TCheckInBlock::NotArrivalDay:
            return FillPlaceholder(
                Reason("NotArrivalDay",
                       "The hotel checks guests in on their arrival day only: %s."),
                QLocale().toString(checkIn, QLocale::ShortFormat));
    }
    return {};
}

QString CheckOutBlockText(TCheckOutBlock block) {
    switch (block) {
        case TCheckOutBlock::None:
            break;
        case TCheckOutBlock::NotArrived:
            return Reason("NotArrived", "The guest has not checked in yet.");
        case TCheckOutBlock::Departed:
            return Departed();
        case TCheckOutBlock::Cancelled:
            return Cancelled();
    }
    return {};
}

QString NoRightText() {
    return Reason("NoRight", "Your role does not allow this.");
}

QString NoReservationText() {
    return Reason("NoReservation", "Choose a reservation first.");
}

// A zero balance checks out without a question. A negative balance is money owed to the guest: its
// amount is shown as a positive number with the hotel's symbol, and RefundDue is asked. A positive
// balance asks BalanceDue. For example, -25 shows 25 and asks whether to check out with a refund
// due.
bool ConfirmCheckOut(const TSettingsStore& settings, TMoney balance, QWidget* parent) {
    if (balance.IsZero()) {
        return true;
    }
    const QString amount =
        FormatMoney(balance < TMoney() ? -balance : balance, settings.CurrencySymbol());
    const QString question =
        balance < TMoney()
            ? Reason("RefundDue", "%s is to be refunded to the guest. Check out anyway?")
            : Reason("BalanceDue", "%s is still due. Check out anyway?");
    return Confirm(FillPlaceholder(question, amount), parent);
}

// An invalid arrival date, or one on or before today, needs no question. Only an arrival later
// than today asks, and the question names that date in the short format.
bool ConfirmEarlyCheckIn(const QDate& arrival, const QDate& today, QWidget* parent) {
    if (!arrival.isValid() || arrival <= today) {
        return true;
    }
    return Confirm(
        FillPlaceholder(
            Reason("EarlyCheckIn", "The guest is due to arrive on %s. Check in today anyway?"),
            QLocale().toString(arrival, QLocale::ShortFormat)),
        parent);
}
