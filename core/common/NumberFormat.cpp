#include "common/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include "common/Money.h"

namespace {

bool IsPatternChar(QChar c) {
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

}  // namespace

QString FormatNumber(const QString& format, double value) {
    qsizetype start = 0;
    while (start < format.size() && !(format[start] == u'0' || format[start] == u'#')) {
        ++start;
    }
    if (start == format.size()) {
        return format;
    }
    // A ',' or '.' right before the first digit still belongs to the pattern.
    while (start > 0 && IsPatternChar(format[start - 1])) {
        --start;
    }
    qsizetype end = start;
    while (end < format.size() && IsPatternChar(format[end])) {
        ++end;
    }
    const QString pattern = format.mid(start, end - start);
    const qsizetype dot = pattern.indexOf(u'.');
    const int decimals =
        dot < 0 ? 0 : static_cast<int>(pattern.size() - dot - 1 - pattern.mid(dot + 1).count(u','));
    const bool grouped = pattern.left(dot < 0 ? pattern.size() : dot).contains(u',');

    double magnitude = std::abs(value);
    if (decimals == 2) {
        magnitude = RoundMoney(magnitude);
    }
    static const QLocale groupedLocale(QLocale::English, QLocale::UnitedStates);
    const QString digits = grouped ? groupedLocale.toString(magnitude, 'f', decimals)
                                   : QLocale::c().toString(magnitude, 'f', decimals);
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + format.left(start) + digits +
           format.mid(end);
}
