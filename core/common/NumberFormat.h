#pragma once

#include <QString>

// Formats a number with a display format such as ",0 Record(s)", "$,0.00" or ",0.00%": the run
// of '0', '#', ',' and '.' is the number (',' groups thousands, the digits after '.' fix the
// decimals), everything around it is literal text. A negative number gets its sign in front.
QString FormatNumber(const QString& format, double value);
// The same format in a spreadsheet's notation (",0 Record(s)" gives #,##0" Record(s)"), so a
// number written as a number shows as it does in the grid.
QString SpreadsheetNumberFormat(const QString& format);
