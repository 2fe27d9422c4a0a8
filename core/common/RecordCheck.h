#pragma once

#include <QString>
#include <QStringList>

#include "common/Money.h"

// Why a record cannot be stored: the field at fault (its column, "RoomOccupation.Rate" for a
// field of a child row) and the reason, the name of a caption of section "ValueCheck" whose
// placeholders take the field's name and then Args in order. The same result comes from the
// dialog's OK rule and from the save, so the two can never disagree.
struct TRecordProblem {
    QString Field;
    QString Reason;
    QStringList Args;

    bool IsOk() const { return Reason.isEmpty(); }
    friend bool operator==(const TRecordProblem&, const TRecordProblem&) = default;
};

// The reasons, as caption names of section "ValueCheck".
namespace RecordReason {
inline const QString Empty = QStringLiteral("FieldEmpty");
// Args: the lowest and the highest value allowed.
inline const QString OutOfRange = QStringLiteral("FieldOutOfRange");
// Args: the code.
inline const QString UnknownCode = QStringLiteral("FieldUnknownCode");
inline const QString NotFound = QStringLiteral("FieldNotFound");
inline const QString DateInvalid = QStringLiteral("FieldDateInvalid");
inline const QString DateOrder = QStringLiteral("FieldDateOrder");
// Args: the night.
inline const QString NightOutsideStay = QStringLiteral("NightOutsideStay");
inline const QString NightMissing = QStringLiteral("NightMissing");
inline const QString NightTwice = QStringLiteral("NightTwice");
inline const QString NightOtherRoom = QStringLiteral("NightOtherRoom");
// Args: the most guests of a kind.
inline const QString PartyOutOfRange = QStringLiteral("PartyOutOfRange");
inline const QString AmountTooLarge = QStringLiteral("AmountTooLarge");
inline const QString DiscountTooLarge = QStringLiteral("DiscountTooLarge");
}  // namespace RecordReason

namespace RecordCheck {
// The checks every record shares; each gives no problem when the value is sound.
TRecordProblem NotEmpty(const QString& field, const QString& text);
TRecordProblem IntInRange(const QString& field, int value, int lowest, int highest);
// Finite and from lowest to highest.
TRecordProblem NumberInRange(const QString& field, double value, double lowest, double highest);
// From 0 to the money limit.
TRecordProblem Amount(const QString& field, TMoney value);
// The first problem of those given, or none.
TRecordProblem First(std::initializer_list<TRecordProblem> problems);
}  // namespace RecordCheck
