#include "common/Values.h"

#include <QLocale>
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

QDate SQLToDate(const QString& text) {
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : NoDate();
}

QDateTime SQLToDateTime(const QString& text) {
    QDateTime value = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!value.isValid()) {
        value = QDateTime(SQLToDate(text), QTime(0, 0));
    }
    return value;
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
