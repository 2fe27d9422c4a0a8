/*
 * Checks guests and companies before they are saved and returns the problem found.
 */
#include "guests/GuestCheck.h"

#include "guests/Company.h"
#include "guests/Guest.h"

TRecordProblem CheckGuest(const TGuest& guest) {
    // Gender is checked first and reported as an unknown code carrying the value given.
    if (guest.Gender != 0 && guest.Gender != 1) {
        return {
            QStringLiteral("Gender"), RecordReason::UnknownCode, {QString::number(guest.Gender)}};
    }
    return RecordCheck::First(
        {RecordCheck::NotEmpty(QStringLiteral("Name"), guest.Name),
         RecordCheck::IntInRange(QStringLiteral("ExpireMonth"), guest.ExpireMonth, 0, 12)});
}

TRecordProblem CheckCompany(const TCompany& company) {
    return RecordCheck::NotEmpty(QStringLiteral("Name"), company.Name);
}
