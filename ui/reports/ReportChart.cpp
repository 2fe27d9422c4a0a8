/*
 * Draws one column of a table model as a chart. Setup fixes the kind: a pie series for Share, or
 * otherwise a single bar set with a category axis and a value axis, laid out horizontally when
 * Horizontal() says so. Draw first turns the model's rows into label/value points, either counted
 * occurrences, one point per row, or the ten largest. It keeps copies in m_points, m_labels and
 * m_values, then refills whichever series Setup created. Setup must run before Draw. Draw replaces
 * the contents of the existing series and does not rebuild them.
 */
#include "reports/ReportChart.h"

#include <QAbstractItemModel>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

#include "common/DialogBase.h"

namespace {

// Beyond this many bars over time their names would overlap.
constexpr int MaxTimeLabels = 12;
// TopTen keeps at most this many points.
constexpr int TopCount = 10;

// Labels use the display text of a cell.
QString CellText(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

double CellNumber(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::EditRole).toDouble();
}

}  // namespace

TReportChart::TReportChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("ReportChart"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(240, 200);
    chart()->setFont(StandardFont());
    // An immediately called lambda builds a bold copy of the standard font for the title.
    chart()->setTitleFont([] {
        QFont font = StandardFont();
        font.setBold(true);
        return font;
    }());
    chart()->setMargins(QMargins(4, 4, 4, 4));
    chart()->setBackgroundRoundness(0);
}

// Share returns early, with no axes and no legend. The other kinds get one bar set on a vertical
// or horizontal series.
void TReportChart::Setup(const TChartSpec& spec) {
    m_spec = spec;
    QChart* drawn = chart();
    if (m_spec.Kind == TChartKind::Share) {
        m_pie = new QPieSeries;
        // The pie fills 80% of the plot area.
        m_pie->setPieSize(0.8);
        drawn->addSeries(m_pie);
        drawn->legend()->setVisible(false);
        return;
    }
    QAbstractBarSeries* series = nullptr;
    if (Horizontal()) {
        series = new QHorizontalBarSeries;
    } else {
        series = new QBarSeries;
    }
    // Unnamed here; DrawBars sets its label to the value name.
    m_bars = new QBarSet(QString());
    // A border would wash out the thin bars of a long period.
    m_bars->setPen(Qt::NoPen);
    series->append(m_bars);
    // Bars fill 70% of each category slot, which leaves gaps between them.
    series->setBarWidth(0.7);
    if (m_spec.Kind == TChartKind::Counts) {
        // Only Counts shows each bar's value inside its end.
        series->setLabelsVisible(true);
        series->setLabelsFormat(QStringLiteral("@value"));
        series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    }
    drawn->addSeries(series);
    drawn->legend()->setVisible(false);
    m_categoryAxis = new QBarCategoryAxis;
    m_categoryAxis->setTruncateLabels(false);
    m_valueAxis = new QValueAxis;
    // Whole numbers on the value axis.
    m_valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    // The category axis runs along the bars' base: on the left for horizontal bars, at the bottom
    // for vertical ones.
    drawn->addAxis(m_categoryAxis, Horizontal() ? Qt::AlignLeft : Qt::AlignBottom);
    drawn->addAxis(m_valueAxis, Horizontal() ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(m_categoryAxis);
    series->attachAxis(m_valueAxis);
}

// Counts gives one point per CountedValues entry, in that order, labelled from texts.Categories at
// the same index or by the value itself. Each row whose edit text in LabelColumn exactly equals an
// entry adds 1 to that entry, and other rows are ignored. For example, entries {A, B} and rows A,
// B, A, C give A=2 and B=1. The other kinds give one point per row.
QList<TReportChart::TPoint> TReportChart::Points(const QAbstractItemModel& model,
                                                 const TChartTexts& texts) const {
    QList<TPoint> points;
    const int rows = model.rowCount();
    if (m_spec.Kind == TChartKind::Counts) {
        for (int i = 0; i < m_spec.CountedValues.size(); ++i) {
            points.append({texts.Categories.value(i, m_spec.CountedValues[i]), 0});
        }
        for (int row = 0; row < rows; ++row) {
            const QString value =
                model.data(model.index(row, m_spec.LabelColumn), Qt::EditRole).toString();
            const auto at = m_spec.CountedValues.indexOf(value);
            if (at >= 0) {
                points[at].Value += 1;
            }
        }
        return points;
    }
    for (int row = 0; row < rows; ++row) {
        points.append(
            {CellText(model, row, m_spec.LabelColumn), CellNumber(model, row, m_spec.ValueColumn)});
    }
    if (m_spec.Kind == TChartKind::TopTen) {
        // A stable sort in descending order, so equal values keep their row order.
        std::stable_sort(points.begin(), points.end(),
                         [](const TPoint& a, const TPoint& b) { return a.Value > b.Value; });
        if (points.size() > TopCount) {
            points.resize(TopCount);
        }
    }
    return points;
}

void TReportChart::Draw(const QAbstractItemModel& model, const TChartTexts& texts) {
    const QList<TPoint> points = Points(model, texts);
    m_points = static_cast<int>(points.size());
    m_labels.clear();
    m_values.clear();
    for (const TPoint& point : points) {
        m_labels << point.Label;
        m_values << point.Value;
    }
    chart()->setTitle(texts.Title);
    // Whichever series Setup created is redrawn.
    if (m_pie) {
        DrawShare(points);
    } else if (m_bars) {
        DrawBars(points, texts);
    }
}

// Each slice's label gets its share of the total with two decimals. For example, values 30 and 10
// give 75.00 % and 25.00 %. A total of zero gives 0 % for every slice, with no division.
void TReportChart::DrawShare(const QList<TPoint>& points) {
    m_pie->clear();
    double total = 0;
    for (const TPoint& point : points) {
        total += point.Value;
    }
    for (const TPoint& point : points) {
        const double percent = total > 0 ? point.Value / total * 100 : 0;
        QPieSlice* slice = m_pie->append(
            QStringLiteral("%1\n%2 %").arg(point.Label, QString::number(percent, 'f', 2)),
            point.Value);
        // Inside the slices the names are never cut off at the chart's edge.
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        // Slices with zero value get no label.
        slice->setLabelVisible(point.Value > 0);
        slice->setLabelColor(Qt::white);
        QFont font = StandardFont();
        font.setBold(true);
        slice->setLabelFont(font);
    }
}

void TReportChart::DrawBars(const QList<TPoint>& points, const TChartTexts& texts) {
    // Clears the previous values before refilling.
    m_bars->remove(0, m_bars->count());
    m_bars->setLabel(texts.ValueName);
    double maximum = 0;
    QStringList categories;
    // Horizontal bars are drawn from the bottom up: the largest, first point goes last.
    for (qsizetype i = 0; i < points.size(); ++i) {
        // For example, points 9, 5, 2 are appended as 2, 5, 9, so the 9 bar sits at the top.
        const TPoint& point = Horizontal() ? points[points.size() - 1 - i] : points[i];
        *m_bars << point.Value;
        maximum = std::max(maximum, point.Value);
        categories << point.Label;
    }
    m_categoryAxis->clear();
    m_categoryAxis->append(categories);
    // Too many periods to name each: the title names the first and the last.
    const bool crowded = !Horizontal() && categories.size() > MaxTimeLabels;
    m_categoryAxis->setLabelsVisible(!crowded);
    if (crowded) {
        // For example, 30 daily bars show their title followed by the first and last category
        // names in parentheses.
        chart()->setTitle(
            QStringLiteral("%1 (%2 – %3)").arg(texts.Title, categories.first(), categories.last()));
    }
    if (!Horizontal()) {
        // More than six vertical-bar labels are tilted by -45 degrees.
        m_categoryAxis->setLabelsAngle(categories.size() > 6 ? -45 : 0);
    }
    m_valueAxis->setTitleText(texts.ValueName);
    // The axis starts at 0. With an empty or all-zero set the top is 1, so the range is never
    // zero-wide; applyNiceNumbers then rounds the ends.
    m_valueAxis->setRange(0, maximum > 0 ? maximum : 1);
    m_valueAxis->applyNiceNumbers();
}
