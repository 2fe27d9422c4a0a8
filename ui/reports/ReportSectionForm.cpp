/*
 * One report section built from a TReportDefinition: a search pane on the left and, on the right,
 * optional key figures above a splitter holding the grid and the chart. The search action, reached
 * from the button, from Enter in the pane's fields and from the filter's return, builds a
 * TReportRequest from the pane, runs the definition's loader into m_list, then reloads the key
 * figures, refits the columns, repaints the footer and redraws the chart. LoadSectionCaptions
 * reapplies every caption, the footer formats, the column widths and the chart texts, and
 * InitSection calls it first. The constructor must have run, since it creates the data source and
 * chart those calls use.
 */
#include "reports/ReportSectionForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/DialogBase.h"
#include "common/UiSeams.h"
#include "documents/ExportForm.h"
#include "reports/KeyFiguresPanel.h"
#include "reports/PeriodSelector.h"
#include "reports/ReportChart.h"
#include "stores/FrameManager.h"

namespace {

// Enter in a field of the search pane runs the search. Installed before the date fields' own
// guards, which therefore see the key first and turn an invalid date into today.
class TEnterSearches : public QObject {
public:
    // Parented to its field, so the filter is destroyed with it.
    TEnterSearches(QWidget* field, QAction* search) : QObject(field), m_search(search) {}

protected:
    // Return and keypad Enter both run the search and are consumed, so the field never handles
    // them itself; every other event goes on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_search->trigger();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAction* m_search;
};

// The texts of one date-kind menu entry: the action's object name, its default caption, and the
// key and default title of its hint.
struct TDateKindItem {
    const char* Name;
    const char* Caption;
    const char* HintKey;
    const char* HintTitle;
};

// By date kind: booking time, check-in date, check-out date.
const TDateKindItem DateKindItems[] = {
    {"barBookTime", "&Booking Time", "BookTimeHint", "Booking Time"},
    {"barCheckIn", "Check &In", "CheckInHint", "Check In Date"},
    {"barCheckOut", "Check &Out", "CheckOutHint", "Check Out Date"},
};

// The buddy lets the label's mnemonic move focus to its field.
QLabel* NewLabel(QWidget* parent, const QString& name, QWidget* buddy) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// Every date field starts on today and shows day, month, year.
QDateEdit* NewDateField(QWidget* parent, const QString& name) {
    auto* field = new QDateEdit(parent);
    field->setObjectName(name);
    field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    field->setDate(QDate::currentDate());
    return field;
}

}  // namespace

TReportSectionForm::TReportSectionForm(TFrameManager& stores, QWidget* parent,
                                       const TReportDefinition& definition)
    : TSectionBaseForm(stores, parent, definition.FormName), m_definition(definition) {
    // The search action is added to the form itself, while the export action is reached only
    // through the grid's context menu and the export button.
    m_searchAction = new QAction(this);
    m_searchAction->setObjectName(QStringLiteral("SearchAction"));
    addAction(m_searchAction);
    m_exportAction = new QAction(this);
    m_exportAction->setObjectName(QStringLiteral("ExportExcelAction"));

    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("MainSplitter"));
    layout->addWidget(splitter);

    auto* pane = new QGroupBox(splitter);
    pane->setObjectName(QStringLiteral("grpGroups"));
    BuildSearchPane(pane);

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    if (m_definition.KeyFigures) {
        m_keyFigures = new TKeyFiguresPanel(Stores(), right);
        rightLayout->addWidget(m_keyFigures);
    }
    // The definition's placement is the splitter's orientation: Horizontal sets the chart beside
    // the grid, Vertical below it.
    m_chartSplitter = new QSplitter(m_definition.ChartPlacement, right);
    m_chartSplitter->setObjectName(QStringLiteral("ChartSplitter"));
    rightLayout->addWidget(m_chartSplitter, 1);

    auto* dataPage = new QWidget(m_chartSplitter);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* dataLayout = new QVBoxLayout(dataPage);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    auto* mainGrid = new QWidget(dataPage);
    mainGrid->setObjectName(QStringLiteral("MainGrid"));
    auto* gridLayout = new QVBoxLayout(mainGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    // The grid sits in its own container under the name MainGrid, inside the data page.
    m_grid = NewRecordGrid(mainGrid);
    gridLayout->addWidget(m_grid);
    dataLayout->addWidget(mainGrid);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(m_exportAction);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    // Setup runs once here; each later Draw only refills the series and axes it made.
    m_chart = new TReportChart(m_chartSplitter);
    m_chart->Setup(m_definition.Chart);
    // Either side may be dragged away entirely.
    m_chartSplitter->setChildrenCollapsible(true);
    // Grid and chart share extra space 3 to 2, starting at 550 to 450 side by side or 600 to 400
    // stacked.
    m_chartSplitter->setStretchFactor(0, 3);
    m_chartSplitter->setStretchFactor(1, 2);
    m_chartSplitter->setSizes(m_definition.ChartPlacement == Qt::Horizontal ? QList<int>{550, 450}
                                                                            : QList<int>{600, 400});

    // The search pane keeps its width when the window grows; the right side takes all the growth.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 1000});

    // The data source shows m_list, which each search's loader refills in place.
    m_dataSource = new TReportDataSource(Stores().Settings(), m_list, m_definition.Columns, this);
    m_grid->setModel(m_dataSource);

    connect(m_searchAction, &QAction::triggered, this, &TReportSectionForm::SearchActionExecute);
    connect(m_exportAction, &QAction::triggered, this,
            &TReportSectionForm::ExportExcelActionExecute);
}

// Detaching the model first keeps the grid from asking the deleted source for data; the source is
// then deleted while m_list still exists.
TReportSectionForm::~TReportSectionForm() {
    // The grid goes before the list its data source shows.
    m_grid->setModel(nullptr);
    delete m_dataSource;
}

// A Day period gives one date field; a Past period gives the period combo driving From and To
// through TPeriodSelector.
void TReportSectionForm::BuildSearchPane(QGroupBox* pane) {
    auto* layout = new QVBoxLayout(pane);
    if (m_definition.Period == TReportPeriod::Day) {
        m_edtDay = NewDateField(pane, QStringLiteral("edtOccupancyDate"));
        layout->addWidget(NewLabel(pane, QStringLiteral("lblOccupancyDate"), m_edtDay));
        layout->addWidget(m_edtDay);
        SearchOnEnter(m_edtDay);
        PrepareDateField(m_edtDay);
    } else {
        m_cbbPeriod = new QComboBox(pane);
        m_cbbPeriod->setObjectName(QStringLiteral("cbbPeriod"));
        // With a date kind the menu button stands where the period label would be.
        if (m_definition.DateKind) {
            BuildDateKindButton(layout);
        } else {
            layout->addWidget(NewLabel(pane, QStringLiteral("lblPeriod"), m_cbbPeriod));
        }
        layout->addWidget(m_cbbPeriod);
        m_edtFrom = NewDateField(pane, QStringLiteral("edtFrom"));
        m_edtTo = NewDateField(pane, QStringLiteral("edtTo"));
        layout->addWidget(NewLabel(pane, QStringLiteral("lblFrom"), m_edtFrom));
        layout->addWidget(m_edtFrom);
        layout->addWidget(NewLabel(pane, QStringLiteral("lblTo"), m_edtTo));
        layout->addWidget(m_edtTo);
        // Enter in the combo or either date runs the search.
        for (QWidget* field : {static_cast<QWidget*>(m_cbbPeriod), static_cast<QWidget*>(m_edtFrom),
                               static_cast<QWidget*>(m_edtTo)}) {
            SearchOnEnter(field);
        }
        m_period = new TPeriodSelector(TPeriodKind::Past, m_cbbPeriod, m_edtFrom, m_edtTo);
    }
    if (m_definition.Filter) {
        m_edtFilter = new QLineEdit(pane);
        m_edtFilter->setObjectName(m_definition.Filter->Edit);
        // The filter is capped at 255 characters and trimmed when the request is built.
        m_edtFilter->setMaxLength(255);
        m_edtFilter->setClearButtonEnabled(true);
        layout->addWidget(NewLabel(pane, m_definition.Filter->Label, m_edtFilter));
        layout->addWidget(m_edtFilter);
        // The line edit runs the search through its own returnPressed rather than the Enter
        // filter.
        connect(m_edtFilter, &QLineEdit::returnPressed, m_searchAction, &QAction::trigger);
    }
    if (m_definition.DateKind) {
        m_chkOnlyCheckOut = new QCheckBox(pane);
        m_chkOnlyCheckOut->setObjectName(QStringLiteral("chkOnlyCheckOut"));
        layout->addWidget(m_chkOnlyCheckOut);
        SearchOnEnter(m_chkOnlyCheckOut);
    }
    auto* btnSearch = new QPushButton(pane);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    layout->addWidget(btnSearch);
    connect(btnSearch, &QPushButton::clicked, m_searchAction, &QAction::trigger);
    // Each button copies its action's text whenever that changes, so captioning the action also
    // relabels the button.
    connect(m_searchAction, &QAction::changed, btnSearch,
            [this, btnSearch] { btnSearch->setText(m_searchAction->text()); });
    auto* btnExport = new QPushButton(pane);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    layout->addWidget(btnExport);
    connect(btnExport, &QPushButton::clicked, m_exportAction, &QAction::trigger);
    connect(m_exportAction, &QAction::changed, btnExport,
            [this, btnExport] { btnExport->setText(m_exportAction->text()); });
    layout->addStretch();
}

// An instant-popup text button whose menu holds one entry per date kind, each entry calling
// SetDateKind with its index.
void TReportSectionForm::BuildDateKindButton(QVBoxLayout* layout) {
    m_btnPeriod = new QToolButton(layout->parentWidget());
    m_btnPeriod->setObjectName(QStringLiteral("btnPeriod"));
    m_btnPeriod->setPopupMode(QToolButton::InstantPopup);
    m_btnPeriod->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_btnPeriod->setArrowType(Qt::NoArrow);
    auto* menu = new QMenu(m_btnPeriod);
    menu->setObjectName(QStringLiteral("PeriodMenu"));
    // Three entries, one per row of DateKindItems, the loop index being the kind.
    for (int kind = 0; kind < 3; ++kind) {
        auto* item = menu->addAction(QString());
        item->setObjectName(QString::fromLatin1(DateKindItems[kind].Name));
        connect(item, &QAction::triggered, this, [this, kind] { SetDateKind(kind); });
    }
    m_btnPeriod->setMenu(menu);
    layout->addWidget(m_btnPeriod);
    SearchOnEnter(m_btnPeriod);
}

// The kind is stored for Request, the button shows the entry's caption and its tooltip the entry's
// hint.
void TReportSectionForm::SetDateKind(int kind) {
    m_dateKind = kind;
    const TDateKindItem& item = DateKindItems[kind];
    m_btnPeriod->setText(
        FormCaption(QString::fromLatin1(item.Name), QString::fromUtf8(item.Caption)));
    // The default hint is the title, a grave accent and a body, as in "Booking Time`Please
    // click..."; a translated hint without an accent gives a plain title tooltip.
    const QString hint =
        FormCaption(QString::fromLatin1(item.HintKey),
                    QString::fromLatin1(item.HintTitle) +
                        QStringLiteral("`Please click the right arrow to change the period type"));
    // A hint is a title and a body joined by a grave accent.
    const QString title = hint.section(u'`', 0, 0);
    // Everything after the first accent is the body, so further accents stay part of it.
    const QString body = hint.section(u'`', 1);
    m_btnPeriod->setToolTip(
        body.isEmpty()
            ? title
            : QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), body.toHtmlEscaped()));
}

// Menu entries are recaptioned by object name, then the kind goes back to booking time, so a
// language change resets the user's date kind.
void TReportSectionForm::LoadDateKindCaptions() {
    for (QAction* item : m_btnPeriod->menu()->actions()) {
        for (const TDateKindItem& known : DateKindItems) {
            if (item->objectName() == QString::fromLatin1(known.Name)) {
                Caption(item, QString::fromUtf8(known.Caption));
            }
        }
    }
    SetDateKind(ReportDateKind::BookingTime);
}

// The field owns its filter, so none outlives its field.
void TReportSectionForm::SearchOnEnter(QWidget* field) {
    field->installEventFilter(new TEnterSearches(field, m_searchAction));
}

// Sections that keep their period across language changes select it only here, after the captions
// have filled the period list.
void TReportSectionForm::InitSection() {
    LoadSectionCaptions();
    if (m_period && !m_definition.PeriodOnLanguage) {
        m_period->SelectPeriod(m_definition.InitialPeriod);
    }
}

void TReportSectionForm::LoadSectionCaptions() {
    Caption(findChild<QGroupBox*>(QStringLiteral("grpGroups")), m_definition.Title);
    // Captions applied by object name to this form's labels and box.
    const std::pair<const char*, const char*> captions[] = {
        {"lblPeriod", "&Period"},
        {"lblFrom", "&From"},
        {"lblTo", "&To"},
        {"lblOccupancyDate", "&Date"},
        {"chkOnlyCheckOut", "On&ly CheckOut Status"},
    };
    for (const auto& [name, text] : captions) {
        ApplyCaption(this, QString::fromLatin1(name), QString::fromLatin1(text));
    }
    if (m_definition.Filter) {
        ApplyCaption(this, m_definition.Filter->Label, m_definition.Filter->LabelCaption);
    }
    Caption(m_searchAction, QStringLiteral("Search(F5)"));
    Caption(m_exportAction, QStringLiteral("&Export..."));
    // The period list is recaptioned first; sections with PeriodOnLanguage then reselect their
    // initial entry on each language change.
    if (m_period) {
        m_period->LoadCaptions();
        if (m_definition.PeriodOnLanguage) {
            m_period->SelectPeriod(m_definition.InitialPeriod);
        }
    }
    if (m_btnPeriod) {
        LoadDateKindCaptions();
    }
    if (m_keyFigures) {
        m_keyFigures->LoadCaptions(this);
    }
    // The footer is rebuilt before FitColumns because widths include footer texts, and the chart
    // is drawn last with texts in the new language.
    m_dataSource->LoadCaptions(this);
    LoadFooter();
    FitColumns();
    DrawChart();
}

// Formats each total: a count reads ",0 " and its caption, as in "12 Room(s)"; a money sum puts
// its caption before the money format; any other sum takes ",0", a space and the caption. A total
// whose column is unknown falls to the last case.
void TReportSectionForm::LoadFooter() {
    TGridFooter* footer = GridFooter(m_grid);
    footer->Clear();
    for (const TReportTotal& total : m_definition.Totals) {
        const TReportColumn* column = nullptr;
        for (const TReportColumn& known : m_definition.Columns) {
            if (known.Column == total.Column) {
                column = &known;
            }
        }
        const QString caption = total.Caption.Key.isEmpty()
                                    ? QString()
                                    : FormCaption(total.Caption.Key, total.Caption.Default);
        QString format;
        if (total.Kind == TGridFooter::TKind::Count) {
            format = QStringLiteral(",0 ") + caption;
        } else if (column && column->Kind == TReportValue::Money) {
            format = caption + m_dataSource->NumberFormat(column->Kind);
        } else {
            format = m_dataSource->NumberFormat(TReportValue::Count) +
                     (caption.isEmpty() ? QString() : u' ' + caption);
        }
        footer->AddTotal(total.Kind, format, total.Column);
    }
}

// A refresh reruns the search with whatever the pane now holds.
void TReportSectionForm::RefreshSection() {
    m_searchAction->trigger();
}

// A Day section searches From to the same day; otherwise the period selector gives both dates.
TReportRequest TReportSectionForm::Request() const {
    TReportRequest request;
    if (m_edtDay) {
        request.From = m_edtDay->date();
        request.To = request.From;
    } else {
        request.From = m_period->From();
        request.To = m_period->To();
    }
    if (m_edtFilter) {
        request.Filter = m_edtFilter->text().trimmed();
    }
    // The date kind is copied even in sections without the menu, where it keeps its initial value;
    // the box's flag is false where there is no box.
    request.DateKind = m_dateKind;
    request.OnlyCheckOut = m_chkOnlyCheckOut && m_chkOnlyCheckOut->isChecked();
    return request;
}

// The loader refills the list before key figures, widths, footer and chart, all of which read the
// new rows.
void TReportSectionForm::SearchActionExecute() {
    const TReportRequest request = Request();
    m_definition.Load(Stores(), m_list, request);
    if (m_keyFigures) {
        m_keyFigures->Load(request.Filter, request.From, request.To);
    }
    FitColumns();
    GridFooter(m_grid)->update();
    DrawChart();
}

void TReportSectionForm::FitColumns() {
    // Columns fit their caption, their cells and their total in the current language.
    m_grid->resizeColumnsToContents();
    const TGridFooter* footer = GridFooter(m_grid);
    QHeaderView* header = m_grid->horizontalHeader();
    for (const TReportTotal& total : m_definition.Totals) {
        // A column is widened to fit its total's text plus 12 pixels of margin, but never
        // narrowed.
        const int needed = footer->fontMetrics().horizontalAdvance(footer->Text(total.Column)) + 12;
        if (header->sectionSize(total.Column) < needed) {
            header->resizeSection(total.Column, needed);
        }
    }
}

// A modal export dialog over the grid, naming the output after the definition's ExportName.
void TReportSectionForm::ExportExcelActionExecute() {
    TExportForm form(this);
    form.Setup(m_grid, m_definition.ExportName);
    ExecDialog(form);
}

// Chart texts are looked up again on each draw, so the chart follows the current language.
void TReportSectionForm::DrawChart() {
    TChartTexts texts;
    texts.Title = FormCaption(m_definition.ChartTitle.Key, m_definition.ChartTitle.Default);
    texts.ValueName = FormCaption(m_definition.ChartValue.Key, m_definition.ChartValue.Default);
    for (const TReportCaption& category : m_definition.ChartCategories) {
        texts.Categories << FormCaption(category.Key, category.Default);
    }
    m_chart->Draw(*m_dataSource, texts);
}
