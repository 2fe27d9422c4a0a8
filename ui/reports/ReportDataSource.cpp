/*
 * Turns each report row's stored texts into the grid's cell values, one column spec at a time. The
 * constructor hands the base list source each column's position, name and caption, and keeps the
 * full specs for itself. Value finds the spec of the asked column and answers by role: alignment
 * and export format for number kinds, an exact money value under MoneyRole, a bare number under
 * the edit role and a formatted text under the display role. Status and Caption cells are looked
 * up through the form stored by LoadCellCaptions, so until that call they show their untranslated
 * key.
 */
#include "reports/ReportDataSource.h"

#include "common/DialogBase.h"
#include "common/GridFooter.h"
#include "common/NumberFormat.h"
#include "common/Values.h"
#include "documents/GridExport.h"
#include "reservations/Reservation.h"
#include "settings/SettingsStore.h"

namespace {

// The base source needs only position, name and caption; kind and value index stay in m_columns
// for Value.
std::vector<TDataColumn> DataColumns(const std::vector<TReportColumn>& columns) {
    std::vector<TDataColumn> data;
    data.reserve(columns.size());
    for (const TReportColumn& column : columns) {
        data.push_back({column.Column, column.Name, column.Caption});
    }
    return data;
}

bool IsNumber(TReportValue kind) {
    return kind == TReportValue::Count || kind == TReportValue::Money ||
           kind == TReportValue::Ratio || kind == TReportValue::RowNo;
}

// Money is parsed exactly when TMoney::FromText accepts the text; any other text goes through
// ToFloat and a double, which can lose exactness.
TMoney MoneyOf(const QString& text) {
    TMoney money;
    return TMoney::FromText(text, money) ? money : TMoney::FromDouble(ToFloat(text));
}

}  // namespace

TReportDataSource::TReportDataSource(const TSettingsStore& settings, TReportList& list,
                                     std::vector<TReportColumn> columns, QObject* parent)
    : TListDataSource(list, DataColumns(columns), parent),
      m_columns(std::move(columns)),
      m_settings(settings) {}

// Money follows the settings' format, so the currency symbol changes with it; the other formats
// are fixed, and Text, Caption and Status get an empty format.
QString TReportDataSource::NumberFormat(TReportValue kind) const {
    switch (kind) {
        case TReportValue::Money:
            return m_settings.MoneyFormat();
        case TReportValue::Ratio:
            return QStringLiteral(",0.00%");
        case TReportValue::Count:
        case TReportValue::RowNo:
            return QStringLiteral(",0");
        default:
            return {};
    }
}

// A linear search by grid position, where the first matching spec wins; an unknown column gives
// null, which Value turns into an empty QVariant for every role.
const TReportColumn* TReportDataSource::Spec(int column) const {
    for (const TReportColumn& spec : m_columns) {
        if (spec.Column == column) {
            return &spec;
        }
    }
    return nullptr;
}

// Only the pointer is kept; while it is null, Status and Caption cells return their untranslated
// key.
void TReportDataSource::LoadCellCaptions(const QObject* form) {
    m_form = form;
}

QVariant TReportDataSource::Value(const TReport& record, int column, int role) const {
    const TReportColumn* spec = Spec(column);
    if (!spec) {
        return {};
    }
    const bool number = IsNumber(spec->Kind);
    if (role == Qt::TextAlignmentRole) {
        return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    if (role == GridExport::DisplayFormatRole) {
        return number ? QVariant(NumberFormat(spec->Kind)) : QVariant();
    }
    // RowNo shows the record's own No; every other kind reads the stored value at the spec's
    // index.
    const QString text = spec->Kind == TReportValue::RowNo ? QString::number(record.No)
                                                           : record.Values.value(spec->Value);
    // Only Money columns answer MoneyRole, so footer and export sums can stay exact instead of
    // adding doubles.
    if (role == MoneyRole) {
        return spec->Kind == TReportValue::Money ? QVariant::fromValue(MoneyOf(text)) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    switch (spec->Kind) {
        case TReportValue::Count:
        case TReportValue::RowNo:
            // The edit role gives the bare number, which the chart and sorting can use; the
            // display role gives the same number through ",0", so 12345 shows with a thousands
            // separator.
            return role == Qt::EditRole
                       ? QVariant(ToInt(text))
                       : QVariant(FormatNumber(NumberFormat(spec->Kind), ToInt(text)));
        case TReportValue::Money: {
            const TMoney money = MoneyOf(text);
            return role == Qt::EditRole
                       ? QVariant(money.ToDouble())
                       : QVariant(FormatNumber(NumberFormat(spec->Kind), money.ToDouble()));
        }
        case TReportValue::Ratio:
            return role == Qt::EditRole
                       ? QVariant(ToFloat(text))
                       : QVariant(FormatNumber(NumberFormat(spec->Kind), ToFloat(text)));
        // The edit role keeps the untranslated status name, which a Counts chart compares with its
        // CountedValues (such as "CheckIn"); the display role shows the form's caption keyed by
        // that name, and the name itself when there is none.
        case TReportValue::Status: {
            const QString name = StatusName(ToInt(text));
            if (role == Qt::EditRole || name.isEmpty() || !m_form) {
                return name;
            }
            return FormCaption(m_form, name, name);
        }
        case TReportValue::Caption:
            // Unlike Status, the stored text is already the caption key, so no name lookup comes
            // first.
            if (role == Qt::EditRole || text.isEmpty() || !m_form) {
                return text;
            }
            return FormCaption(m_form, text, text);
        case TReportValue::Text:
            break;
    }
    return text;
}
