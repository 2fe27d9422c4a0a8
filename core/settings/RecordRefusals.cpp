/*
 * Turns a record problem into a sentence in the current language. The field's name comes from the
 * caption "Field" plus the field in section "ValueCheck", and the reason's text from the caption
 * named by the reason; each falls back to the English tables here. The field's name then fills the
 * first %s, and the problem's values fill the rest in order. RefuseRecord hands that sentence to
 * the database's Refuse. StaleRecordMessage builds the sentence for a save that another desk's
 * change or delete overtook.
 */
#include <QHash>

#include "common/RecordCheck.h"
#include "common/Values.h"
#include "data/Database.h"
#include "data/WriteStamp.h"
#include "settings/SettingsStore.h"

namespace {

// The English texts of the reasons (captions of section "ValueCheck"); the first %s is the
// field's name, the others the problem's values in order.
const QHash<QString, QString>& ReasonTexts() {
    // Built once; a reason missing from this table gets an empty default, so without a caption its
    // message is empty.
    static const QHash<QString, QString> texts = {
        {RecordReason::Empty, QStringLiteral("%s must not be empty.")},
        {RecordReason::OutOfRange, QStringLiteral("%s must be from %s to %s.")},
        {RecordReason::UnknownCode, QStringLiteral("%s has an unknown value: %s.")},
        {RecordReason::NotFound,
         QStringLiteral("%s refers to a record that does not exist or was deleted.")},
        {RecordReason::DateInvalid, QStringLiteral("%s is not a valid date.")},
        {RecordReason::DateOrder, QStringLiteral("%s must be after the check-in date.")},
        {RecordReason::NightOutsideStay, QStringLiteral("%s: the night of %s lies outside the "
                                                        "stay.")},
        {RecordReason::NightMissing, QStringLiteral("%s: the night of %s is missing.")},
        {RecordReason::NightTwice, QStringLiteral("%s: the night of %s is there twice.")},
        {RecordReason::NightOtherRoom,
         QStringLiteral("%s: the night of %s is in another room than the reservation's.")},
        {RecordReason::PartyOutOfRange, QStringLiteral("%s must be from 0 to %s.")},
        {RecordReason::AmountTooLarge, QStringLiteral("%s is beyond what the program can keep.")},
        {RecordReason::DiscountTooLarge,
         QStringLiteral("%s is larger than the rooms and services together.")},
    };
    return texts;
}

// The English names of the fields the checks name (captions "Field" + field).
const QHash<QString, QString>& FieldNames() {
    // Keys are the field names the checks give, dotted names included; the values are what a
    // person reads when no caption exists.
    static const QHash<QString, QString> names = {
        {QStringLiteral("Status"), QStringLiteral("Status")},
        {QStringLiteral("CheckInDate"), QStringLiteral("Check-in date")},
        {QStringLiteral("CheckOutDate"), QStringLiteral("Check-out date")},
        {QStringLiteral("RoomID"), QStringLiteral("Room")},
        {QStringLiteral("GuestID"), QStringLiteral("Guest")},
        {QStringLiteral("CurrencyID"), QStringLiteral("Currency")},
        {QStringLiteral("CompanyID"), QStringLiteral("Company")},
        {QStringLiteral("AdultNum"), QStringLiteral("Adults")},
        {QStringLiteral("ChildNum"), QStringLiteral("Children")},
        {QStringLiteral("InfantNum"), QStringLiteral("Infants")},
        {QStringLiteral("TaxRatio"), QStringLiteral("Tax ratio")},
        {QStringLiteral("Discount"), QStringLiteral("Discount")},
        {QStringLiteral("Tax"), QStringLiteral("Tax")},
        {QStringLiteral("RoomTotal"), QStringLiteral("Room total")},
        {QStringLiteral("ServiceTotal"), QStringLiteral("Service total")},
        {QStringLiteral("Total"), QStringLiteral("Total")},
        {QStringLiteral("Paid"), QStringLiteral("Paid")},
        {QStringLiteral("Balance"), QStringLiteral("Balance")},
        {QStringLiteral("RoomOccupation.OccupationDate"), QStringLiteral("Nights")},
        {QStringLiteral("RoomOccupation.RoomID"), QStringLiteral("Room of a night")},
        {QStringLiteral("RoomOccupation.Rate"), QStringLiteral("Price of a night")},
        {QStringLiteral("ReservationService.Rate"), QStringLiteral("Price of a service")},
        {QStringLiteral("ReservationService.Quantity"), QStringLiteral("Quantity of a service")},
        {QStringLiteral("ReservationService.Subtotal"), QStringLiteral("Subtotal of a service")},
        {QStringLiteral("ReservationPayment.Total"), QStringLiteral("Amount of a payment")},
        {QStringLiteral("ReservationPayment.ForeignTotal"),
         QStringLiteral("Foreign amount of a payment")},
        {QStringLiteral("ReservationPayment.ForeignExchangeRate"),
         QStringLiteral("Exchange rate of a payment")},
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("RoomTypeID"), QStringLiteral("Room type")},
        {QStringLiteral("Rate"), QStringLiteral("Price")},
        {QStringLiteral("ExchangeRate"), QStringLiteral("Exchange rate")},
        {QStringLiteral("Gender"), QStringLiteral("Gender")},
        {QStringLiteral("ExpireMonth"), QStringLiteral("Card expiry month")},
        {QStringLiteral("CanSmoking"), QStringLiteral("Smoking")},
    };
    return names;
}

}  // namespace

QString TSettingsStore::RecordProblemMessage(const TRecordProblem& problem) const {
    const QString section = QStringLiteral("ValueCheck");
    // Example: field "AdultNum" asks for the caption "FieldAdultNum" with the default "Adults"; an
    // unknown field falls back to its own key as its name.
    const QString field = GetCaption(section, QStringLiteral("Field") + problem.Field,
                                     FieldNames().value(problem.Field, problem.Field));
    QString text = GetCaption(section, problem.Reason, ReasonTexts().value(problem.Reason));
    qsizetype at = 0;
    // The field's name comes first, then Args in order. Example: with OutOfRange, field "AdultNum"
    // and Args {"0", "9"}, "%s must be from %s to %s." becomes "Adults must be from 0 to 9."
    for (const QString& value : QStringList{field} + problem.Args) {
        at = text.indexOf(QStringLiteral("%s"), at);
        // If there are more values than placeholders, the extra values are dropped; if there are
        // fewer, the remaining "%s" stay in the text.
        if (at < 0) {
            break;
        }
        text.replace(at, 2, value);
        // The next search starts past the inserted value, so a "%s" inside a value is never filled
        // again.
        at += value.size();
    }
    return text;
}

bool TSettingsStore::RefuseRecord(const TRecordProblem& problem) const {
    return m_db.Refuse(RecordProblemMessage(problem));
}

QString TSettingsStore::StaleRecordMessage(const TStoredChange& stored) const {
    const QString section = QStringLiteral("StaleRecordForm");
    // A record with no stored row gets the "Gone" text, which has no placeholders to fill.
    if (!stored.Found) {
        return GetCaption(section, QStringLiteral("Gone"),
                          QStringLiteral("This record no longer exists: another desk removed it "
                                         "since you opened it. Nothing was saved."));
    }
    // A deleted row and a changed row have separate captions, but both take the time first and the
    // person second.
    const QString text =
        stored.Deleted
            ? GetCaption(section, QStringLiteral("Deleted"),
                         QStringLiteral("Deleted at %s by %s since you opened it. Nothing was "
                                        "saved."))
            : GetCaption(section, QStringLiteral("Changed"),
                         QStringLiteral("Changed at %s by %s since you opened it. Nothing was "
                                        "saved."));
    // ChangeTimeText formats the time of the change; ChangedBy is used as it was stored.
    return FillInOrder(text, {ChangeTimeText(stored.ChangedAt), stored.ChangedBy});
}
