#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

// Writes a grid's rows to a file: every row of the model, the given columns in the given order
// (the grid's visible ones), a header row of the column captions. Numbers stay numbers and dates
// stay dates in a workbook.
namespace GridExport {

enum class TFormat { Excel, Html, Text };

// The extension each format is written with, dot included.
QString Extension(TFormat format);
// The file dialog filter of each format.
QString Filter(TFormat format);

// False with a reason in error when the file could not be written.
bool Write(TFormat format, const QAbstractItemModel& model, const QList<int>& columns,
           const QString& fileName, QString* error = nullptr);

}  // namespace GridExport
