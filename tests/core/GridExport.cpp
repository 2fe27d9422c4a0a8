#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "documents/GridExport.h"

namespace {

// A grid of text, whole numbers, money and dates, with a hidden column (2) left out.
struct TGrid {
    QStandardItemModel model{0, 5};
    TGrid() {
        model.setHorizontalHeaderLabels({"Name", "Nights", "Hidden", "Total", "Arrival"});
        AddRow("Ana <García> & Co", 3, 120.5, QDate(2026, 3, 1));
        AddRow("Tab\there", 0, -4.25, QDate(2024, 2, 29));
        AddRow("", 12, 1e6, QDate());
    }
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
    const QList<int> columns{0, 1, 3, 4};
};

QByteArray Unzip(const QString& file, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// Cells of the first sheet as the workbook stores them: reference -> (type, value text).
QMap<QString, QPair<QString, QString>> SheetCells(const QString& file) {
    QStringList shared;
    QXmlStreamReader strings(Unzip(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t") {
            shared << strings.readElementText();
        }
    }
    QMap<QString, QPair<QString, QString>> cells;
    QXmlStreamReader sheet(Unzip(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) {
            continue;
        }
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            type = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            cells[ref] = type == u"s" ? qMakePair(QStringLiteral("s"), shared.value(v.toInt()))
                                      : qMakePair(QStringLiteral("n"), v);
        }
    }
    return cells;
}

}  // namespace

TEST(GridExport, WorkbookHoldsTheVisibleColumnsWithNumbersAndDatesAsSuch) {
    QTemporaryDir dir;
    TGrid grid;
    const QString file = dir.filePath(QStringLiteral("Guests.xlsx"));
    QString error;
    ASSERT_TRUE(
        GridExport::Write(GridExport::TFormat::Excel, grid.model, grid.columns, file, &error))
        << qPrintable(error);
    const auto cells = SheetCells(file);
    using Cell = QPair<QString, QString>;
    EXPECT_EQ(cells.value("A1"), Cell("s", "Name"));
    EXPECT_EQ(cells.value("C1"), Cell("s", "Total"));
    EXPECT_EQ(cells.value("D1"), Cell("s", "Arrival"));
    EXPECT_EQ(cells.value("A2"), Cell("s", "Ana <García> & Co"));
    EXPECT_EQ(cells.value("B2"), Cell("n", "3"));
    EXPECT_EQ(cells.value("C2"), Cell("n", "120.5"));
    EXPECT_EQ(cells.value("C3"), Cell("n", "-4.25"));
    EXPECT_EQ(cells.value("C4"), Cell("n", "1000000"));
    // Excel day numbers: 2026-03-01 is 46082, 2024-02-29 is 45351.
    EXPECT_EQ(cells.value("D2"), Cell("n", "46082"));
    EXPECT_EQ(cells.value("D3"), Cell("n", "45351"));
    EXPECT_FALSE(cells.contains("A4"));
    EXPECT_FALSE(cells.contains("D4"));
    for (const auto& cell : cells) {
        EXPECT_NE(cell.second, QStringLiteral("secret"));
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
    EXPECT_EQ(rows[0], QStringList({"Ana <García> & Co", "3", "120.5", "2026-03-01"}));
    EXPECT_EQ(rows[2], QStringList({"", "12", "1000000", ""}));
}

TEST(GridExport, TextIsTabSeparatedWithOneLinePerRow) {
    QTemporaryDir dir;
    TGrid grid;
    const QString file = dir.filePath(QStringLiteral("Guests.txt"));
    ASSERT_TRUE(GridExport::Write(GridExport::TFormat::Text, grid.model, grid.columns, file));
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Name\tNights\tTotal\tArrival"));
    EXPECT_EQ(lines[2].split(u'\t'), QStringList({"Tab here", "0", "-4.25", "2024-02-29"}));
}

TEST(GridExport, UnwritableTargetFailsWithAReason) {
    TGrid grid;
    for (const auto format :
         {GridExport::TFormat::Excel, GridExport::TFormat::Html, GridExport::TFormat::Text}) {
        QString error;
        EXPECT_FALSE(GridExport::Write(
            format, grid.model, grid.columns,
            QStringLiteral("/nonexistent-folder/x") + GridExport::Extension(format), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}
