#pragma once

#include <initializer_list>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/Money.h"

// Value conversions shared by every record and statement.

// A new record ID: 38 characters, braces, upper-case hexadecimal.
QString NewGuid();

// The text as a decimal integer; 0 when it is not one.
int ToInt(const QString& text);

// The text as a number with '.' as decimal separator whatever the locale; 0 when it is not one.
double ToFloat(const QString& text);

// Exactly two decimals, '.' separator, no grouping ("0.00"); halves away from zero.
QString FloatToSQL(double value);

// Stored text forms of dates: "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS". An invalid date is the
// "no date" day, 1899-12-30.
QString DateToSQL(const QDate& date);
QString DateTimeToSQL(const QDateTime& dateTime);
// The last second of a day, for range ends compared with Between.
QString DayEndToSQL(const QDate& date);
QDate SQLToDate(const QString& text);
QDateTime SQLToDateTime(const QString& text);
QDate NoDate();

// Splits text at every delimiter. "1|2" gives 1 and 2, "1|" gives 1 and an empty piece, "|1" an
// empty piece and 1, and an empty text no pieces at all.
QStringList SplitString(const QString& text, const QString& delimiter);
// Each "%s" of a caption in turn replaced by the next value; "%s" left over stays.
QString FillInOrder(QString pattern, std::initializer_list<QString> values);

// A value ready to bind to a statement. A null text binds as SQL NULL, which would break
// "ID <> ?" comparisons and Not Null text columns; it is bound as an empty text instead. Money
// (also held in a QVariant) binds as the number of its REAL column.
QVariant SqlValue(const QVariant& value);
QVariant SqlValue(TMoney value);
