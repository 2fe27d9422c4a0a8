#pragma once

#include <QMap>
#include <QString>

// A cell of an .xlsx sheet as the workbook stores it.
struct TSheetCell {
    QString Type;    // "s" for text, "n" for a number (dates are numbers too)
    QString Value;   // the text, or the number as written
    QString Format;  // the custom number format of the cell, empty for the general one
    bool operator==(const TSheetCell&) const = default;
};

// The cells of the first sheet of a workbook, by reference ("A1").
QMap<QString, TSheetCell> SheetCells(const QString& file);
