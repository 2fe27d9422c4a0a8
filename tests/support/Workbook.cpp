/*
 * Reads an .xlsx workbook for tests by piping its members out of the zip archive with the external
 * unzip tool and parsing each as XML. The shared strings and the custom number format of each cell
 * style are gathered first. The first sheet's cells are then resolved against both into a map
 * keyed by cell reference.
 */
#include "Workbook.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

QByteArray Unzip(const QString& file, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    // A member that is missing, or a tool that fails to start, gives empty output, which the
    // readers below treat as a document with no elements.
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

// The custom number format of each cell style, by style index.
QStringList StyleFormats(const QString& file) {
    QMap<QString, QString> custom;
    QStringList styles;
    bool inCellXfs = false;
    QXmlStreamReader xml(Unzip(file, QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        // The end tag is checked first, so xf elements in other blocks of the styles file, such as
        // cellStyleXfs, are not taken as cell styles.
        if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const auto attributes = xml.attributes();
        if (xml.name() == u"numFmt") {
            custom[attributes.value(QStringLiteral("numFmtId")).toString()] =
                attributes.value(QStringLiteral("formatCode")).toString();
        } else if (xml.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == u"xf") {
            // The list position equals a cell's s attribute; a numFmtId with no numFmt entry, such
            // as a built-in format, gives an empty string.
            styles << custom.value(attributes.value(QStringLiteral("numFmtId")).toString());
        }
    }
    return styles;
}

}  // namespace

QMap<QString, TSheetCell> SheetCells(const QString& file) {
    QStringList shared;
    QXmlStreamReader strings(Unzip(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        // Each t element is appended in document order, so a text cell's value indexes this list.
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t") {
            shared << strings.readElementText();
        }
    }
    const QStringList formats = StyleFormats(file);
    QMap<QString, TSheetCell> cells;
    QXmlStreamReader sheet(Unzip(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    QString type;
    QString format;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement()) {
            continue;
        }
        if (sheet.name() == u"c") {
            const auto attributes = sheet.attributes();
            ref = attributes.value(QStringLiteral("r")).toString();
            type = attributes.value(QStringLiteral("t")).toString();
            // A cell without an s attribute reads an empty string, which toInt makes 0, the first
            // style.
            format = formats.value(attributes.value(QStringLiteral("s")).toInt());
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            // A c element with no v child adds nothing. A t of "s" turns v into the shared string
            // it indexes; any other type is stored as "n" with v as written.
            cells[ref] = type == u"s"
                             ? TSheetCell{QStringLiteral("s"), shared.value(v.toInt()), format}
                             : TSheetCell{QStringLiteral("n"), v, format};
        }
    }
    return cells;
}
