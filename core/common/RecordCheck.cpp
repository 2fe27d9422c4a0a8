/*
 * Builds the shared record checks. Each check returns a default TRecordProblem, which means no
 * problem, or one naming the field, a reason and the bounds as text.
 */
#include "common/RecordCheck.h"

#include <cmath>

namespace RecordCheck {

namespace {

// Without trailing zeros: "0", "0.000001", "1000000000000".
QString Number(double value) {
    // 0.5 gives "0.500000" and then "0.5". 0 loses its zeros and its dot and gives "0".
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

TRecordProblem NotEmpty(const QString& field, const QString& text) {
    // Whitespace-only text counts as empty.
    if (text.trimmed().isEmpty()) {
        return {field, RecordReason::Empty, {}};
    }
    return {};
}

TRecordProblem IntInRange(const QString& field, int value, int lowest, int highest) {
    if (value < lowest || value > highest) {
        return {
            field, RecordReason::OutOfRange, {QString::number(lowest), QString::number(highest)}};
    }
    return {};
}

TRecordProblem NumberInRange(const QString& field, double value, double lowest, double highest) {
    // NaN fails every comparison, so without isfinite it would pass the range test.
    if (!std::isfinite(value) || value < lowest || value > highest) {
        return {field, RecordReason::OutOfRange, {Number(lowest), Number(highest)}};
    }
    return {};
}

TRecordProblem Amount(const QString& field, TMoney value) {
    // Negative amounts fail as well, and the bounds shown are "0.00" and "1000000000000.00".
    if (!value.IsValid() || value < TMoney()) {
        return {field,
                RecordReason::OutOfRange,
                {TMoney().ToText(), TMoney::FromDouble(TMoney::Limit).ToText()}};
    }
    return {};
}

TRecordProblem First(std::initializer_list<TRecordProblem> problems) {
    // Returns the first failure in the order given. Every check has already run as an argument
    // before this loop starts.
    for (const TRecordProblem& problem : problems) {
        if (!problem.IsOk()) {
            return problem;
        }
    }
    return {};
}

}  // namespace RecordCheck
