#pragma once

#include "common/ListDataSource.h"
#include "reports/Report.h"

class TSettingsStore;

// How a report column shows the text its rows hold.
enum class TReportValue {
    Text,
    // A text the report itself writes ("Occupancy", "Check In"), shown as the caption it is the
    // key of under the section's name.
    Caption,
    // A count, with thousands grouping.
    Count,
    Money,
    // Already a percentage, two decimals.
    Ratio,
    // A reservation status code, shown by its name.
    Status,
    // The row's own number in the report (a rank), not one of its values.
    RowNo,
};

// One grid column of a report: its position in the grid, its name and English caption, how it
// shows its value and which of the row's values it shows.
struct TReportColumn {
    int Column;
    QString Name;
    QString Caption;
    TReportValue Kind;
    int Value = -1;
};

// The grid data source of one report over its rows. Numbers are given as numbers to the footer
// and the export (money exactly, under MoneyRole too); a text that is no number shows as 0.
class TReportDataSource : public TListDataSource<TReport> {
public:
    TReportDataSource(const TSettingsStore& settings, TReportList& list,
                      std::vector<TReportColumn> columns, QObject* parent = nullptr);

    const std::vector<TReportColumn>& Columns() const { return m_columns; }
    // The display format of a number column (the money format follows the currency symbol).
    QString NumberFormat(TReportValue kind) const;

protected:
    QVariant Value(const TReport& record, int column, int role) const override;
    void LoadCellCaptions(const QObject* form) override;

private:
    const TReportColumn* Spec(int column) const;

    std::vector<TReportColumn> m_columns;
    const QObject* m_form = nullptr;
    const TSettingsStore& m_settings;
};
