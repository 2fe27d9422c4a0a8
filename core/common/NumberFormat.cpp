/*
 * Splits a display format into literal text before the number, a run of number pattern characters,
 * and literal text after it. ParsePattern finds that run and records its position, its count of
 * decimals and whether it groups thousands. FormatNumber fills the run with digits, and
 * SpreadsheetNumberFormat rewrites it as a spreadsheet code with the surrounding text quoted. Both
 * read the same TPattern, so the grid and the spreadsheet show the same decimals and grouping.
 */
#include "common/NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include "common/Money.h"

namespace {

bool IsPatternChar(QChar c) {
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

// Where the number sits in a display format and how it is written.
struct TPattern {
    // Start and End bound the run as a half-open range of format.
    qsizetype Start = 0;
    qsizetype End = 0;
    // Count of pattern characters after the dot, not counting commas.
    int Decimals = 0;
    bool Grouped = false;
};

// False when the format holds no number at all.
bool ParsePattern(const QString& format, TPattern& pattern) {
    // Only '0' or '#' can start a run, so a format of text with commas or dots but no digit sign
    // holds no number.
    qsizetype start = 0;
    while (start < format.size() && !(format[start] == u'0' || format[start] == u'#')) {
        ++start;
    }
    if (start == format.size()) {
        return false;
    }
    // A ',' or '.' right before the first digit still belongs to the pattern.
    while (start > 0 && IsPatternChar(format[start - 1])) {
        --start;
    }
    qsizetype end = start;
    // "$,0.00" starts at the ',' at index 1 and ends at 6, giving the run ",0.00".
    while (end < format.size() && IsPatternChar(format[end])) {
        ++end;
    }
    const QString run = format.mid(start, end - start);
    const qsizetype dot = run.indexOf(u'.');
    pattern.Start = start;
    pattern.End = end;
    pattern.Decimals =
        dot < 0 ? 0 : static_cast<int>(run.size() - dot - 1 - run.mid(dot + 1).count(u','));
    // Only a ',' before the dot turns on grouping.
    pattern.Grouped = run.left(dot < 0 ? run.size() : dot).contains(u',');
    return true;
}

// Literal text in a spreadsheet number format: quoted, with a quote of its own escaped.
QString SpreadsheetLiteral(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    QString quoted = text;
    // Each '"' becomes a closing quote, an escaped quote and a reopening quote, so a"b becomes
    // "a"\""b".
    return u'"' + quoted.replace(u'"', QStringLiteral("\"\\\"\"")) + u'"';
}

}  // namespace

QString FormatNumber(const QString& format, double value) {
    TPattern pattern;
    if (!ParsePattern(format, pattern)) {
        // With no number in the format, the value is dropped and the format is shown as it is.
        return format;
    }
    // The sign is added in front of the whole result, so -5 with "$,0.00" gives "-$5.00".
    double magnitude = std::abs(value);
    if (pattern.Decimals == 2) {
        // Only two-decimal formats use the money rounding; others use QLocale's own rounding.
        magnitude = RoundMoney(magnitude);
    }
    static const QLocale groupedLocale(QLocale::English, QLocale::UnitedStates);
    const QString digits = pattern.Grouped
                               ? groupedLocale.toString(magnitude, 'f', pattern.Decimals)
                               : QLocale::c().toString(magnitude, 'f', pattern.Decimals);
    // A minus appears only when a nonzero digit is shown, so -0.001 with "0.00" gives "0.00".
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + format.left(pattern.Start) + digits +
           format.mid(pattern.End);
}

QString SpreadsheetNumberFormat(const QString& format) {
    TPattern pattern;
    if (!ParsePattern(format, pattern)) {
        return SpreadsheetLiteral(format);
    }
    // Only grouping and the count of decimals carry over; the choice between '0' and '#' in the
    // format does not.
    QString number = pattern.Grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (pattern.Decimals > 0) {
        number += u'.' + QString(pattern.Decimals, u'0');
    }
    return SpreadsheetLiteral(format.left(pattern.Start)) + number +
           SpreadsheetLiteral(format.mid(pattern.End));
}
