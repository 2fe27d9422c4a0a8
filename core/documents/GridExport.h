#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QAbstractItemModel;

// Writes a grid's rows to a file: every row of the model, the given columns in the given order
// (the grid's visible ones), a header row of the column captions, and the grid's footer totals
// as a last row. A workbook holds values: numbers, amounts and dates are typed cells, read from
// the model's edit role where it has one (a grid shows "$1,234.50", the workbook holds 1234.5 in
// the grid's money format); the HTML and text files hold what the grid shows.
namespace GridExport {

enum class TFormat { Excel, Html, Text };

// Asked of the model for a number cell: the display format the grid shows it in (as FormatNumber
// takes it, such as "$,0.00"), given to the workbook so the currency symbol still shows.
inline constexpr int DisplayFormatRole = Qt::UserRole + 0x4F58;

// One footer total: its value and display format, under the given model column.
struct TTotal {
    int Column = 0;
    double Value = 0.0;
    QString Format;
};

// The extension each format is written with, dot included.
QString Extension(TFormat format);
// The file dialog filter of each format.
QString Filter(TFormat format);

// False with a reason in error when the file could not be written.
bool Write(TFormat format, const QAbstractItemModel& model, const QList<int>& columns,
           const QString& fileName, QString* error = nullptr, const QList<TTotal>& totals = {});

}  // namespace GridExport
