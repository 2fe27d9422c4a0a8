#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/GridFooter.h"
#include "reports/ReportChart.h"
#include "reports/ReportDataSource.h"

class TFrameManager;

// What the user chose in a report's search pane.
struct TReportRequest {
    QString Filter;
    QDate From;
    QDate To;
    int DateKind = 0;
    bool OnlyCheckOut = false;
};

using TReportLoader =
    std::function<void(TFrameManager& manager, TReportList& list, const TReportRequest& request)>;

// A caption: its key under the section's name and its English text.
struct TReportCaption {
    QString Key;
    QString Default;
};

// A total under a report column. A count reads ",0 " and the caption after it; a sum is shown
// in its column's number format, with the caption (when there is one) before it.
struct TReportTotal {
    TGridFooter::TKind Kind;
    int Column;
    TReportCaption Caption;
};

// A text filter of the search pane: its label (with its caption) and its editor.
struct TReportFilter {
    QString Label;
    QString LabelCaption;
    QString Edit;
};

enum class TReportPeriod {
    // One day ("edtOccupancyDate").
    Day,
    // A named period of the past list with From and To.
    Past,
};

// Everything by which one report section differs from another.
struct TReportDefinition {
    QString FormName;
    // The caption of the search pane ("grpGroups"), the section's title.
    QString Title;
    QString ExportName;
    TReportPeriod Period = TReportPeriod::Past;
    // The period entry selected at first and, where PeriodOnLanguage, after a language change.
    int InitialPeriod = 0;
    bool PeriodOnLanguage = true;
    std::optional<TReportFilter> Filter;
    // The reservation report's choice of the date the period applies to, and its
    // "only checked out" box.
    bool DateKind = false;
    // The hotel's key figures above the grid, for the same period and filter.
    bool KeyFigures = false;
    std::vector<TReportColumn> Columns;
    std::vector<TReportTotal> Totals;
    TChartSpec Chart;
    TReportCaption ChartTitle;
    TReportCaption ChartValue;
    // Counts charts: the caption of each counted value, in the same order.
    std::vector<TReportCaption> ChartCategories;
    // Where the chart sits: beside the grid (Horizontal) or below it (Vertical).
    Qt::Orientation ChartPlacement = Qt::Horizontal;
    TReportLoader Load;
};

// The ten reports, in the order of the main window's report buttons.
const std::vector<TReportDefinition>& ReportDefinitions();
