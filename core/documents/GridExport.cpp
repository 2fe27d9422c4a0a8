/*
 * Writes a model's rows either to an xlsx workbook through libxlsxwriter or to an HTML or
 * tab-separated text file, as Write chooses by format. Both writers take header captions from the
 * same helpers. The workbook writer asks CellValue for typed numbers and dates and asks
 * DisplayFormatRole for each number's format. TFormats keeps one workbook cell format per display
 * format for the life of the workbook. Totals fill a footer row after the last model row, and
 * TotalTexts supplies their texts to the textual writers and to workbook columns that carry more
 * than one total.
 */
#include "documents/GridExport.h"

#include <xlsxwriter.h>

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

#include <map>

#include "common/NumberFormat.h"

namespace GridExport {
namespace {

QString Header(const QAbstractItemModel& model, int column) {
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant Cell(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole);
}

bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

bool IsDate(const QVariant& value) {
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

// The value a workbook cell holds: the model's own number or date where the grid shows it as
// text, otherwise what the grid shows.
QVariant CellValue(const QAbstractItemModel& model, int row, int column) {
    // Edit role first: a grid cell showing "$1,234.50" may hold 1234.5 there, and the workbook
    // wants that number. Anything that is neither number nor date under edit role, such as a
    // string or a bool, falls back to the displayed value.
    const QVariant value = model.data(model.index(row, column), Qt::EditRole);
    if (IsNumber(value) || IsDate(value)) {
        return value;
    }
    return Cell(model, row, column);
}

// The texts of the totals under each exported column, a column without one getting an empty
// text; no texts at all when no exported column has a total.
QStringList TotalTexts(const QList<int>& columns, const QList<TTotal>& totals) {
    // The result holds one text per exported column, so it lines up with columns by index.
    // Example: columns {2, 5} with two totals under 5 give {"", "a b"}, the texts of the two
    // totals joined by a space.
    QStringList texts;
    bool any = false;
    for (const int column : columns) {
        QStringList under;
        for (const TTotal& total : totals) {
            if (total.Column == column) {
                under << FormatNumber(total.Format, total.Value);
            }
        }
        // When totals exist only under columns that are not exported, any stays false and the
        // empty list means no footer row is written.
        any = any || !under.isEmpty();
        texts << under.join(u' ');
    }
    return any ? texts : QStringList();
}

QString CellText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDate:
            return value.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Double:
        case QMetaType::Float:
            // Plain decimals: a reader of the file should never meet "1e+06".
            return QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        default:
            return value.toString();
    }
}

lxw_datetime ToLxw(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    // libxlsxwriter takes seconds as a double, so milliseconds become a fraction: 12:30:05.250
    // gives sec 5.25.
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// The workbook's cell formats, one per display format.
class TFormats {
public:
    explicit TFormats(lxw_workbook* workbook) : m_workbook(workbook) {}

    // A plain cell with no display format gets nullptr and keeps the workbook's default. Otherwise
    // each distinct (format, bold) pair adds exactly one format to the workbook, and later calls
    // reuse it from the map.
    lxw_format* Number(const QString& displayFormat, bool bold = false) {
        if (displayFormat.isEmpty() && !bold) {
            return nullptr;
        }
        lxw_format*& format = m_formats[{displayFormat, bold}];
        if (!format) {
            format = workbook_add_format(m_workbook);
            if (!displayFormat.isEmpty()) {
                format_set_num_format(format,
                                      SpreadsheetNumberFormat(displayFormat).toUtf8().constData());
            }
            if (bold) {
                format_set_bold(format);
            }
        }
        return format;
    }

private:
    lxw_workbook* m_workbook;
    std::map<std::pair<QString, bool>, lxw_format*> m_formats;
};

bool WriteExcel(const QAbstractItemModel& model, const QList<int>& columns,
                const QList<TTotal>& totals, const QString& fileName, QString* error) {
    // The path is converted to the local 8-bit file name encoding that the C library opens.
    const QByteArray path = QFile::encodeName(fileName);
    // Nothing is written to disk yet; the workbook is saved at workbook_close below, which is
    // where file errors surface.
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook) {
        *error = QStringLiteral("cannot create the workbook");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    TFormats formats(workbook);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format* dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "yyyy-mm-dd hh:mm:ss");
    // Row 0 holds the captions, so model row n lands on sheet row n + 1.
    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                               Header(model, columns[c]).toUtf8().constData(), bold);
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto r = static_cast<lxw_row_t>(row + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const QVariant value = CellValue(model, row, columns[c]);
            // An invalid date fails this test and reaches CellText, which turns it into an empty
            // text, so the cell stays blank.
            if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
                // A date alone is written as midnight of its day, shown with the date-only format.
                lxw_datetime when = ToLxw(QDateTime(value.toDate(), QTime(0, 0)));
                worksheet_write_datetime(sheet, r, col, &when, dateFormat);
            } else if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()) {
                lxw_datetime when = ToLxw(value.toDateTime());
                worksheet_write_datetime(sheet, r, col, &when, dateTimeFormat);
            } else if (IsNumber(value)) {
                // The grid's display format, such as "$,0.00", is turned into a spreadsheet format
                // so the currency symbol still shows. An empty one leaves the number unformatted.
                const QString shown =
                    model.data(model.index(row, columns[c]), DisplayFormatRole).toString();
                worksheet_write_number(sheet, r, col, value.toDouble(), formats.Number(shown));
            } else if (value.typeId() == QMetaType::Bool) {
                // Booleans are stored as 1 or 0, the same as CellText writes them in the text
                // files.
                worksheet_write_number(sheet, r, col, value.toBool() ? 1 : 0, nullptr);
            } else {
                const QString text = CellText(value);
                // Empty texts are skipped, so the cell stays blank rather than holding an empty
                // string.
                if (!text.isEmpty()) {
                    worksheet_write_string(sheet, r, col, text.toUtf8().constData(), nullptr);
                }
            }
        }
    }
    // The footer follows the last data row: with 10 model rows, the header is row 0, the data are
    // rows 1 to 10, and the totals go in row 11.
    const auto footer = static_cast<lxw_row_t>(model.rowCount() + 1);
    const QStringList texts = TotalTexts(columns, totals);
    for (int c = 0; c < columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        QList<TTotal> under;
        for (const TTotal& total : totals) {
            if (total.Column == columns[c]) {
                under << total;
            }
        }
        // Two totals under one column can only be shown side by side as text.
        if (under.size() == 1) {
            // A single total stays a typed number, bold, in its own display format.
            worksheet_write_number(sheet, footer, col, under.first().Value,
                                   formats.Number(under.first().Format, true));
        } else if (!under.isEmpty()) {
            // texts[c] is not empty here: when under has entries, TotalTexts found the same totals
            // for this column.
            worksheet_write_string(sheet, footer, col, texts[c].toUtf8().constData(), bold);
        }
    }
    // The whole workbook is written out here, so a path that cannot be created or a full disk is
    // reported at this point.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

QString Html(const QString& text) {
    return text.toHtmlEscaped();
}

bool WriteTextual(TFormat format, const QAbstractItemModel& model, const QList<int>& columns,
                  const QList<TTotal>& totals, const QString& fileName, QString* error) {
    const QStringList totalTexts = TotalTexts(columns, totals);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(fileName);
    // Text mode writes each '\n' as the platform's line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    if (format == TFormat::Html) {
        // The page title is the file name without its folder and last extension. Every text goes
        // through Html so that '<' and '&' in the data cannot break the markup.
        out << "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"/><title>"
            << Html(QFileInfo(fileName).completeBaseName())
            << "</title></head>\n<body>\n<table border=\"1\">\n";
        out << "<thead><tr>";
        for (const int column : columns) {
            out << "<th>" << Html(Header(model, column)) << "</th>";
        }
        out << "</tr></thead>\n<tbody>\n";
        for (int row = 0; row < model.rowCount(); ++row) {
            out << "<tr>";
            for (const int column : columns) {
                out << "<td>" << Html(CellText(Cell(model, row, column))) << "</td>";
            }
            out << "</tr>\n";
        }
        out << "</tbody>\n";
        if (!totalTexts.isEmpty()) {
            out << "<tfoot><tr>";
            // One bold cell per exported column, empty under a column without a total, so the
            // footer cells line up with the header cells.
            for (const QString& text : totalTexts) {
                out << "<td><b>" << Html(text) << "</b></td>";
            }
            out << "</tr></tfoot>\n";
        }
        out << "</table>\n</body>\n</html>\n";
    } else {
        // Tabs and line breaks inside a cell would shift the columns of every later cell.
        const auto clean = [](QString text) {
            return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        };
        QStringList header;
        for (const int column : columns) {
            header << clean(Header(model, column));
        }
        out << header.join(u'\t') << '\n';
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (const int column : columns) {
                cells << clean(CellText(Cell(model, row, column)));
            }
            out << cells.join(u'\t') << '\n';
        }
        if (!totalTexts.isEmpty()) {
            QStringList cells;
            for (const QString& text : totalTexts) {
                cells << clean(text);
            }
            out << cells.join(u'\t') << '\n';
        }
    }
    // QTextStream buffers its output, so it must be flushed before its status is checked and the
    // file is committed.
    out.flush();
    // A failed stream and a failed commit are both reported with the file's error text.
    if (out.status() != QTextStream::Ok || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

QString Extension(TFormat format) {
    switch (format) {
        case TFormat::Excel:
            return QStringLiteral(".xlsx");
        case TFormat::Html:
            return QStringLiteral(".html");
        case TFormat::Text:
            // Text, and any value outside the enum, falls through to the text extension.
            break;
    }
    return QStringLiteral(".txt");
}

QString Filter(TFormat format) {
    switch (format) {
        case TFormat::Excel:
            return QStringLiteral("Excel Files(*.xlsx)");
        case TFormat::Html:
            return QStringLiteral("HTML Files(*.html)");
        case TFormat::Text:
            // Text, and any value outside the enum, falls through to the plain text filter.
            break;
    }
    return QStringLiteral("Plain Text Files(*.txt)");
}

bool Write(TFormat format, const QAbstractItemModel& model, const QList<int>& columns,
           const QString& fileName, QString* error, const QList<TTotal>& totals) {
    // The writers always fill a local reason, so a caller may pass a null error and still get the
    // result.
    QString reason;
    const bool written = format == TFormat::Excel
                             ? WriteExcel(model, columns, totals, fileName, &reason)
                             : WriteTextual(format, model, columns, totals, fileName, &reason);
    if (error) {
        *error = reason;
    }
    return written;
}

}  // namespace GridExport
