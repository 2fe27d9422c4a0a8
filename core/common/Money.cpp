/*
 * Rounds doubles on their shortest decimal text and keeps money as whole cents. RoundDecimals
 * writes the magnitude with std::to_chars, cuts the digits after the kept ones, and carries half
 * up through the text before parsing it back. The sign is put back afterwards, so halves round
 * away from zero. TMoney::FromDouble passes through this rounding into cents, and FromText parses
 * strictly with a regular expression. FormatMoney prints with United States English grouping.
 */
#include "common/Money.h"

#include <charconv>
#include <cmath>
#include <string>

#include <QLocale>
#include <QRegularExpression>

namespace {

bool IsZero(double value) {
    // True for +0.0 and -0.0 alike, so callers can replace either with plain 0.0.
    return std::fpclassify(value) == FP_ZERO;
}

}  // namespace

double RoundMoney(double value) {
    return RoundDecimals(value, 2);
}

double RoundDecimals(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 1) {
        return value;
    }
    // When the fixed text does not fit, ec is set and the value is returned unrounded.
    char buffer[400];
    // Without a precision, to_chars gives the shortest text that reads back as the same double, so
    // 1.005 gives "1.005".
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc()) {
        return value;
    }
    std::string text(buffer, end);
    const auto dot = text.find('.');
    const auto kept = static_cast<std::size_t>(decimals);
    if (dot == std::string::npos || text.size() - dot - 1 <= kept) {
        // No negative zero: it would be shown as "-0.00".
        return IsZero(value) ? 0.0 : value;
    }
    // Only the first dropped digit decides. -2.345 is written as "2.345", cut to "2.34" with a
    // carry to "2.35", and returned as -2.35.
    const bool roundUp = text[dot + 1 + kept] >= '5';
    text.resize(dot + 1 + kept);
    if (roundUp) {
        // Decimal carry on the text, so the result is the nearest double to the decimal answer.
        auto i = static_cast<std::ptrdiff_t>(text.size()) - 1;
        // The carry runs right to left and skips the dot. Cutting "9.995" to "9.99" and carrying
        // turns each '9' into '0', and the prefix '1' then gives "10.00".
        for (; i >= 0; --i) {
            if (text[i] == '.') {
                continue;
            }
            if (text[i] != '9') {
                ++text[i];
                break;
            }
            text[i] = '0';
        }
        if (i < 0) {
            text.insert(text.begin(), '1');
        }
    }
    double magnitude = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // -0.004 cuts to "0.00" and returns +0.0, not -0.0.
    if (IsZero(magnitude)) {
        return 0.0;
    }
    return value < 0 ? -magnitude : magnitude;
}

TMoney TMoney::FromDouble(double value) {
    if (!IsValidAmount(value)) {
        return {};
    }
    // 12.345 rounds to 12.35, and times 100 gives a value very close to 1235. llround takes it to
    // exactly 1235 cents.
    return TMoney(std::llround(RoundMoney(value) * 100.0));
}

bool TMoney::FromText(const QString& text, TMoney& money) {
    // Allows an optional leading '-', one to thirteen integer digits and one or two decimals. No
    // '+', spaces or grouping are allowed. Thirteen digits can exceed Limit, which the check below
    // rejects.
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d{1,13})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    QString fraction = match.captured(3);
    // One decimal is padded, so "1234.5" gives "50" and 123450 cents. No decimals give "00".
    fraction = fraction.leftJustified(2, u'0');
    const std::int64_t cents = match.captured(2).toLongLong() * 100 + fraction.toLongLong();
    // Exactly 1000000000000 passes; 1000000000000.01 is refused.
    if (static_cast<double>(cents) / 100.0 > Limit) {
        return false;
    }
    money = TMoney(match.captured(1).isEmpty() ? cents : -cents);
    return true;
}

bool TMoney::IsValidAmount(double value) {
    return std::isfinite(value) && std::fabs(value) <= Limit;
}

QString TMoney::ToText() const {
    // Sign and magnitude are written separately, so -5 cents prints "-0.05".
    const std::int64_t magnitude = m_cents < 0 ? -m_cents : m_cents;
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

TMoney TMoney::Multiply(double factor) const {
    return FromDouble(ToDouble() * factor);
}

TMoney TMoney::Percent(double ratio) const {
    return FromDouble(ToDouble() * ratio / 100.0);
}

QString FormatMoney(TMoney value, const QString& symbol) {
    return FormatMoney(value.ToDouble(), symbol);
}

QString FormatMoney(double value, const QString& symbol) {
    // Built once, with ',' grouping and '.' decimals whatever the system locale is. 1234567.891
    // with "$" gives "$1,234,567.89".
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    const double rounded = RoundMoney(value);
    return symbol + grouped.toString(IsZero(rounded) ? 0.0 : rounded, 'f', 2);
}
