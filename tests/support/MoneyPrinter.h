#pragma once

#include <ostream>

#include "common/Money.h"

// Failed expectations on money show the amount, not its bytes.
inline void PrintTo(TMoney money, std::ostream* out) {
    *out << money.ToText().toStdString();
}

// An amount written as a person reads it, for test tables.
inline TMoney Money(double amount) {
    return TMoney::FromDouble(amount);
}
