#include "common/Money.h"

#include <charconv>
#include <cmath>
#include <string>

#include <QLocale>

double RoundMoney(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                         std::chars_format::fixed);
    if (ec != std::errc()) {
        return value;
    }
    std::string text(buffer, end);
    const auto dot = text.find('.');
    if (dot == std::string::npos || text.size() - dot - 1 <= 2) {
        return value == 0.0 ? 0.0 : value;
    }
    const bool roundUp = text[dot + 3] >= '5';
    text.resize(dot + 3);
    if (roundUp) {
        // Decimal carry on the text, so the result is the nearest double to the decimal answer.
        auto i = static_cast<std::ptrdiff_t>(text.size()) - 1;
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
    if (magnitude == 0.0) {
        return 0.0;
    }
    return value < 0 ? -magnitude : magnitude;
}

QString FormatMoney(double value, const QString& symbol) {
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    const double rounded = RoundMoney(value);
    return symbol + grouped.toString(rounded == 0.0 ? 0.0 : rounded, 'f', 2);
}
