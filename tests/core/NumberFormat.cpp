/*
 * Tests FormatNumber on the program's display formats and SpreadsheetNumberFormat's translation of
 * them into spreadsheet format codes. In these formats "," turns on thousands grouping, the digits
 * after "." set the decimals, and any other text is kept literally.
 */
#include <gtest/gtest.h>

#include "common/NumberFormat.h"

TEST(NumberFormat, DisplayFormatsOfFootersAndMoney) {
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {",0 Record(s)", 0, "0 Record(s)"}, {",0 Record(s)", 12345, "12,345 Record(s)"},
        {"$,0.00", 1234.5, "$1,234.50"},    {"$,0.00", -1.005, "-$1.01"},
        {",0.00", 0.125, "0.13"},           {"€,0.00", 1e6, "€1,000,000.00"},
        {",0.00%", 87.5, "87.50%"},         {"0.00", 1234.5, "1234.50"},
        {",0.00", -0.001, "0.00"},          {"Record(s)", 5, "Record(s)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.text))
            << c.format << " " << c.value;
    }
}

// Literal text is wrapped in double quotes. An embedded double quote closes the quoted run, is
// written as \" and then the run reopens, as the "Say "hi"" case shows. A purely numeric format
// passes through unchanged.
TEST(NumberFormat, SpreadsheetFormatsShowNumbersAsTheGridDoes) {
    const struct {
        const char* format;
        const char* spreadsheet;
    } cases[] = {
        {"$,0.00", R"f("$"#,##0.00)f"},    {",0 Record(s)", R"f(#,##0" Record(s)")f"},
        {"€,0.00", R"f("€"#,##0.00)f"},    {",0.00%", R"f(#,##0.00"%")f"},
        {"0.000000", "0.000000"},          {R"f(Say "hi" ,0)f", R"f("Say "\""hi"\"" "#,##0)f"},
        {"Record(s)", R"f("Record(s)")f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpreadsheetNumberFormat(QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.spreadsheet))
            << c.format;
    }
}
