#include "common/Values.h"

#include <QLocale>
#include <QTimeZone>
#include <QUuid>

#include <cmath>

QString NewGuid() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

int ToInt(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

double ToFloat(const QString& text) {
    // Grouping is refused so that "1,5" cannot be read as fifteen; "inf" and "nan" are not
    // amounts.
    static const QLocale reader = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double value = reader.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString FloatToSQL(double value) {
    // RoundMoney gives no negative zero, so 0 is never written "-0.00".
    return QString::number(RoundMoney(value), 'f', 2);
}

QDate NoDate() {
    return QDate(1899, 12, 30);
}

QString DateToSQL(const QDate& date) {
    return (date.isValid() ? date : NoDate()).toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeToSQL(const QDateTime& dateTime) {
    if (!dateTime.isValid()) {
        return DateToSQL(NoDate()) + QStringLiteral(" 00:00:00");
    }
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DayEndToSQL(const QDate& date) {
    return DateToSQL(date) + QStringLiteral(" 23:59:59");
}

namespace {

// The digits of text[from, from + count) as a number; -1 when one of them is not a digit.
int Digits(QStringView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

QDate ParsedDate(const QString& text) {
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : NoDate();
}

// A local time built through the system zone's rules held in memory: a plain local time asks
// the C library, which reads the zone file again for every value.
QDateTime LocalDateTime(const QDate& date, const QTime& time) {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time);
}

QDateTime ParsedDateTime(const QString& text) {
    QDateTime value = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!value.isValid()) {
        value = LocalDateTime(ParsedDate(text), QTime(0, 0));
    }
    return value;
}

}  // namespace

// The stored forms "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" are read without the general date
// parser, which dominates reading a long result; anything else takes the general path.
QDate SQLToDate(const QString& text) {
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') {
        return ParsedDate(text);
    }
    const QDate date(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
    return date.isValid() ? date : ParsedDate(text);
}

QDateTime SQLToDateTime(const QString& text) {
    if (text.isEmpty()) {
        static const QDateTime none = LocalDateTime(NoDate(), QTime(0, 0));
        return none;
    }
    if (text.size() != 19 || text[10] != u' ' || text[13] != u':' || text[16] != u':') {
        return ParsedDateTime(text);
    }
    const QTime time(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2));
    const QDate date = SQLToDate(text);
    return time.isValid() && date != NoDate() ? LocalDateTime(date, time) : ParsedDateTime(text);
}

QStringList SplitString(const QString& text, const QString& delimiter) {
    QStringList pieces;
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype at = delimiter.isEmpty() ? -1 : rest.indexOf(delimiter);
        if (at < 0) {
            pieces << rest;
            break;
        }
        pieces << rest.left(at);
        rest.remove(0, at + delimiter.size());
        if (rest.isEmpty()) {
            pieces << QString();
        }
    }
    return pieces;
}

QVariant SqlValue(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QString && value.toString().isNull()) {
        return QVariant(QStringLiteral(""));
    }
    if (value.metaType() == QMetaType::fromType<TMoney>()) {
        return SqlValue(value.value<TMoney>());
    }
    return value;
}

QVariant SqlValue(TMoney value) {
    return value.ToDouble();
}

QString FillInOrder(QString pattern, std::initializer_list<QString> values) {
    qsizetype at = 0;
    for (const QString& value : values) {
        at = pattern.indexOf(QStringLiteral("%s"), at);
        if (at < 0) {
            break;
        }
        pattern.replace(at, 2, value);
        at += value.size();
    }
    return pattern;
}
