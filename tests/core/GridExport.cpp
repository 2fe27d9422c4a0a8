/*
 * Tests GridExport::Write for the Excel, HTML and text formats on one small item model, TGrid,
 * whose third column is left out of the export list. Excel output is read back cell by cell
 * through SheetCells. HTML is walked with QXmlStreamReader, which also requires it to be
 * well-formed XML. Text is split on newlines and tabs. The last test adds a per-item display
 * format and a list of footer totals and checks they appear alike in all three formats.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "Workbook.h"
#include "documents/GridExport.h"

namespace {

// A grid of text, whole numbers, money and dates, with a hidden column (2) left out.
struct TGrid {
    // Starts with no rows and five columns; the constructor adds three rows through AddRow.
    QStandardItemModel model{0, 5};
    TGrid() {
        model.setHorizontalHeaderLabels({"Name", "Nights", "Hidden", "Total", "Arrival"});
        AddRow("Ana <García> & Co", 3, 120.5, QDate(2026, 3, 1));
        AddRow("Tab\there", 0, -4.25, QDate(2024, 2, 29));
        // The third row has an empty name and an invalid date, which AddRow stores as a null
        // QVariant so the exported cell comes out empty or absent.
        AddRow("", 12, 1e6, QDate());
    }
    // Every row gets the text "secret" in column 2, so finding it in any output means the skipped
    // column was written.
    void AddRow(const QString& name, int nights, double total, const QDate& arrival) {
        QList<QStandardItem*> row;
        for (const QVariant& value :
             {QVariant(name), QVariant(nights), QVariant("secret"), QVariant(total),
              arrival.isValid() ? QVariant(arrival) : QVariant()}) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            row << item;
        }
        model.appendRow(row);
    }
    // Columns to export, in order. Column 2 is absent, so the four exported columns become A to D
    // in the sheet.
    const QList<int> columns{0, 1, 3, 4};
};

}  // namespace

// Type "s" marks a string cell and "n" a number. Dates are written as day numbers carrying a
// yyyy-mm-dd format. Row 1 holds captions and rows 2 to 4 the grid rows.
TEST(GridExport, WorkbookHoldsTheVisibleColumnsWithNumbersAndDatesAsSuch) {
    QTemporaryDir dir;
    TGrid grid;
    const QString file = dir.filePath(QStringLiteral("Guests.xlsx"));
    QString error;
    ASSERT_TRUE(
        GridExport::Write(GridExport::TFormat::Excel, grid.model, grid.columns, file, &error))
        << qPrintable(error);
    const auto cells = SheetCells(file);
    const auto Cell = [](const char* type, const char* value, const char* format = "") {
        return TSheetCell{QString::fromUtf8(type), QString::fromUtf8(value),
                          QString::fromUtf8(format)};
    };
    EXPECT_EQ(cells.value("A1"), Cell("s", "Name"));
    EXPECT_EQ(cells.value("C1"), Cell("s", "Total"));
    EXPECT_EQ(cells.value("D1"), Cell("s", "Arrival"));
    EXPECT_EQ(cells.value("A2"), Cell("s", "Ana <García> & Co"));
    EXPECT_EQ(cells.value("B2"), Cell("n", "3"));
    // Column C holds Total because Hidden was skipped. The value 1e6 must appear as 1000000, not
    // in exponent form.
    EXPECT_EQ(cells.value("C2"), Cell("n", "120.5"));
    EXPECT_EQ(cells.value("C3"), Cell("n", "-4.25"));
    EXPECT_EQ(cells.value("C4"), Cell("n", "1000000"));
    // Excel day numbers: 2026-03-01 is 46082, 2024-02-29 is 45351.
    EXPECT_EQ(cells.value("D2"), Cell("n", "46082", "yyyy-mm-dd"));
    EXPECT_EQ(cells.value("D3"), Cell("n", "45351", "yyyy-mm-dd"));
    // Row 4 has an empty name and no date, so neither cell may exist at all, not even as an empty
    // string.
    EXPECT_FALSE(cells.contains("A4"));
    EXPECT_FALSE(cells.contains("D4"));
    for (const auto& cell : cells) {
        EXPECT_NE(cell.Value, QStringLiteral("secret"));
    }
}

TEST(GridExport, HtmlIsOneWellFormedTableWithTheCaptions) {
    QTemporaryDir dir;
    TGrid grid;
    const QString file = dir.filePath(QStringLiteral("Guests.html"));
    ASSERT_TRUE(GridExport::Write(GridExport::TFormat::Html, grid.model, grid.columns, file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader html(in.readAll());
    QStringList headers;
    QList<QStringList> rows;
    int tables = 0;
    while (!html.atEnd()) {
        html.readNext();
        if (!html.isStartElement()) {
            continue;
        }
        // A tr counts as a data row only once a th has been seen, so the caption row opens none.
        // rows.last() relies on a tr coming before every td.
        if (html.name() == u"table") {
            ++tables;
        } else if (html.name() == u"th") {
            headers << html.readElementText();
        } else if (html.name() == u"tr" && !headers.isEmpty()) {
            rows.append(QStringList());
        } else if (html.name() == u"td") {
            rows.last() << html.readElementText();
        }
    }
    ASSERT_FALSE(html.hasError()) << qPrintable(html.errorString());
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(headers, QStringList({"Name", "Nights", "Total", "Arrival"}));
    ASSERT_EQ(rows.size(), 3);
    // The angle brackets and ampersand read back as plain text, so the writer must have escaped
    // them for the parse to succeed.
    EXPECT_EQ(rows[0], QStringList({"Ana <García> & Co", "3", "120.5", "2026-03-01"}));
    EXPECT_EQ(rows[2], QStringList({"", "12", "1000000", ""}));
}

TEST(GridExport, TextIsTabSeparatedWithOneLinePerRow) {
    QTemporaryDir dir;
    TGrid grid;
    const QString file = dir.filePath(QStringLiteral("Guests.txt"));
    ASSERT_TRUE(GridExport::Write(GridExport::TFormat::Text, grid.model, grid.columns, file));
    QFile in(file);
    // QIODevice::Text maps CRLF to LF, and SkipEmptyParts drops the trailing newline, leaving a
    // caption line plus three rows.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Name\tNights\tTotal\tArrival"));
    // The tab inside "Tab\there" comes out as a space, so the row still splits into exactly four
    // fields.
    EXPECT_EQ(lines[2].split(u'\t'), QStringList({"Tab here", "0", "-4.25", "2024-02-29"}));
}

TEST(GridExport, UnwritableTargetFailsWithAReason) {
    TGrid grid;
    for (const auto format :
         {GridExport::TFormat::Excel, GridExport::TFormat::Html, GridExport::TFormat::Text}) {
        QString error;
        // The folder does not exist, so every format must fail and fill error with a reason.
        EXPECT_FALSE(GridExport::Write(
            format, grid.model, grid.columns,
            QStringLiteral("/nonexistent-folder/x") + GridExport::Extension(format), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(GridExport, AmountsKeepTheGridsFormatAndTheFooterTotalsAreTheLastRowInEveryFormat) {
    QTemporaryDir dir;
    TGrid grid;
    for (int row = 0; row < grid.model.rowCount(); ++row) {
        // Each Total item gets a display format. Excel turns "€,0.00" into a number format with
        // the symbol quoted, while HTML and text write the formatted string.
        grid.model.item(row, 3)->setData(QStringLiteral("€,0.00"), GridExport::DisplayFormatRole);
    }
    // A total under the hidden column stays out like the column itself.
    const QList<GridExport::TTotal> totals = {{0, 3, QStringLiteral(",0 Record(s)")},
                                              {3, 1000116.25, QStringLiteral("€,0.00")},
                                              {2, 9, QStringLiteral(",0")}};
    const auto write = [&](GridExport::TFormat format) {
        const QString file = dir.filePath(QStringLiteral("Sales") + GridExport::Extension(format));
        QString error;
        EXPECT_TRUE(GridExport::Write(format, grid.model, grid.columns, file, &error, totals))
            << qPrintable(error);
        return file;
    };

    const auto cells = SheetCells(write(GridExport::TFormat::Excel));
    const QString money = QStringLiteral("\"€\"#,##0.00");
    EXPECT_EQ(cells.value("C2"), (TSheetCell{"n", "120.5", money}));
    EXPECT_EQ(cells.value("C3"), (TSheetCell{"n", "-4.25", money}));
    // The footer is row 5: the caption row plus three rows plus one. Totals sit under exported
    // columns A and C only.
    EXPECT_EQ(cells.value("A5"), (TSheetCell{"n", "3", "#,##0\" Record(s)\""}));
    EXPECT_EQ(cells.value("C5"), (TSheetCell{"n", "1000116.25", money}));
    // Columns without a total get no footer cell, and no row follows the footer.
    EXPECT_FALSE(cells.contains("B5"));
    EXPECT_FALSE(cells.contains("D5"));
    EXPECT_FALSE(cells.contains("A6"));

    QFile html(write(GridExport::TFormat::Html));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(html.readAll());
    QStringList footer;
    bool inFooter = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"tfoot") {
            inFooter = true;
        } else if (inFooter && xml.isStartElement() && xml.name() == u"td") {
            // IncludeChildElements keeps text that sits in child elements inside a td.
            footer << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    EXPECT_EQ(footer, QStringList({"3 Record(s)", "", "€1,000,116.25", ""}));

    QFile text(write(GridExport::TFormat::Text));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    // Empty footer cells still keep their tab, so the line ends with one for Arrival.
    EXPECT_EQ(lines.last(), QStringLiteral("3 Record(s)\t\t€1,000,116.25\t"));
}
