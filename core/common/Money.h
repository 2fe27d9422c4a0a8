#pragma once

#include <QString>

// Rounds to two decimals, halves away from zero, on the decimal value a person reads: the
// shortest text that gives back the same double, so 1.005 gives 1.01 although the double
// nearest to 1.005 lies just below it.
double RoundMoney(double value);

// The currency symbol followed by the amount with thousands grouping and two decimals.
QString FormatMoney(double value, const QString& symbol);
