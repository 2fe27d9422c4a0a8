#pragma once

#include <QChartView>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

// What a report's chart draws from the rows of its grid.
enum class TChartKind {
    // Each row a slice of the whole (occupied against free room-nights).
    Share,
    // One vertical bar per row, the rows being periods in date order.
    OverTime,
    // Horizontal bars of the ten rows with the largest values, the largest on top.
    TopTen,
    // One bar per known value of the label column, counting the rows that hold it.
    Counts,
};

struct TChartSpec {
    TChartKind Kind = TChartKind::TopTen;
    int LabelColumn = 0;
    // The figure drawn; Counts draws row counts and ignores it.
    int ValueColumn = 0;
    // Counts: the label column's values counted (as the model's edit role gives them), in the
    // order their bars are drawn.
    QStringList CountedValues;
};

// The texts of a chart in the current language.
struct TChartTexts {
    QString Title;
    // The name of the figure (the value axis).
    QString ValueName;
    // Counts: the caption of each counted value, in the same order.
    QStringList Categories;
};

// A report's chart: drawn again from the grid's model after every search and language change,
// so it always shows what the grid shows.
class TReportChart : public QChartView {
    Q_OBJECT
public:
    explicit TReportChart(QWidget* parent = nullptr);

    void Setup(const TChartSpec& spec);
    void Draw(const QAbstractItemModel& model, const TChartTexts& texts);
    // The slices or bars drawn by the last Draw.
    int PointCount() const { return m_points; }
    // The label and value of each slice or bar, in drawing order (the top bar first).
    QStringList Labels() const { return m_labels; }
    QList<double> Values() const { return m_values; }

private:
    struct TPoint {
        QString Label;
        double Value = 0;
    };
    QList<TPoint> Points(const QAbstractItemModel& model, const TChartTexts& texts) const;
    void DrawShare(const QList<TPoint>& points);
    void DrawBars(const QList<TPoint>& points, const TChartTexts& texts);
    bool Horizontal() const { return m_spec.Kind != TChartKind::OverTime; }

    TChartSpec m_spec;
    // Made once by Setup and refilled by every Draw.
    class QPieSeries* m_pie = nullptr;
    class QBarSet* m_bars = nullptr;
    class QBarCategoryAxis* m_categoryAxis = nullptr;
    class QValueAxis* m_valueAxis = nullptr;
    int m_points = 0;
    QStringList m_labels;
    QList<double> m_values;
};
