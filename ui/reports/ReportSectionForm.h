#pragma once

#include "common/SectionBaseForm.h"
#include "reports/ReportDefinition.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSplitter;
class QTableView;
class QToolButton;
class TKeyFiguresPanel;
class TPeriodSelector;
class TReportChart;
class TReportDataSource;

// A report section built from its definition: on the left the search pane "grpGroups" (the
// period or day, the report's filter, "btnSearch" for "SearchAction"), on the right the grid
// "GridTable" inside "MainGrid" with its footer totals and the chart "ReportChart", split by
// "ChartSplitter" so either can be given the whole room. The grid's context menu holds
// "ExportExcelAction". A report runs only on Search, Enter in a search field or the main
// window's refresh; it keeps its rows until the next search.
class TReportSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    TReportSectionForm(TFrameManager& stores, QWidget* parent, const TReportDefinition& definition);
    ~TReportSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    void RefreshSection() override;

    QTableView* Grid() const { return m_grid; }
    TReportChart* Chart() const { return m_chart; }
    QAction* SearchAction() const { return m_searchAction; }
    QAction* ExportExcelAction() const { return m_exportAction; }
    const TReportList& List() const { return m_list; }
    // The date kind the search passes on (the reservation report's button).
    int DateKind() const { return m_dateKind; }

private:
    void BuildSearchPane(class QGroupBox* pane);
    void BuildDateKindButton(class QVBoxLayout* layout);
    void SetDateKind(int kind);
    void LoadDateKindCaptions();
    void LoadFooter();
    void FitColumns();
    void SearchOnEnter(QWidget* field);
    TReportRequest Request() const;
    void SearchActionExecute();
    void ExportExcelActionExecute();
    void DrawChart();

    TReportDefinition m_definition;
    TReportList m_list;
    TReportDataSource* m_dataSource = nullptr;
    QTableView* m_grid = nullptr;
    QSplitter* m_chartSplitter = nullptr;
    TReportChart* m_chart = nullptr;
    TKeyFiguresPanel* m_keyFigures = nullptr;
    QComboBox* m_cbbPeriod = nullptr;
    QDateEdit* m_edtFrom = nullptr;
    QDateEdit* m_edtTo = nullptr;
    QDateEdit* m_edtDay = nullptr;
    TPeriodSelector* m_period = nullptr;
    QLineEdit* m_edtFilter = nullptr;
    QToolButton* m_btnPeriod = nullptr;
    QCheckBox* m_chkOnlyCheckOut = nullptr;
    QAction* m_searchAction = nullptr;
    QAction* m_exportAction = nullptr;
    int m_dateKind = 0;
};
