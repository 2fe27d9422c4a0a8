/*
 * A dialog that picks one service from the catalogue into a caller's TService. Typing in the name
 * box restarts a single-shot timer, and its timeout or the query action runs Search. Search
 * refills m_list through the services store, and the data source shows that list in the grid. Each
 * focus change or model reset re-decides OK, which copies the focused row out. Setup must run
 * first: without it m_service stays null and OK writes nothing.
 */
#include "reservations/ServiceSelectForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "common/PickerActions.h"
#include "common/RecordGrid.h"
#include "guests/GridKeyForwarder.h"
#include "rooms/ServiceDataSource.h"
#include "stores/FrameManager.h"

namespace {

// Milliseconds of quiet after the last key before a search runs; the same delay holds back the
// first search after opening.
constexpr int InputDelay = 600;

}  // namespace

TServiceSelectForm::TServiceSelectForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("ServiceSelectForm")),
      m_dataSource(std::make_unique<TServiceDataSource>(stores.Settings(), m_list)),
      m_stores(stores) {
    // A filter typed and cancelled loses nothing.
    SetConfirmDiscard(false);
    m_inputTimer = new QTimer(this);
    m_inputTimer->setObjectName(QStringLiteral("InputTimer"));
    // Single-shot, so each change restarts one countdown instead of queueing a search per key.
    m_inputTimer->setSingleShot(true);
    m_inputTimer->setInterval(InputDelay);

    m_lblName = Named<QLabel>(this, "lblName");
    m_edtName = Named<QLineEdit>(this, "edtName");
    m_lblName->setBuddy(m_edtName);
    auto* filter = new QHBoxLayout;
    filter->addWidget(m_lblName);
    filter->addWidget(m_edtName, 1);

    m_grid = NewRecordGrid(this);
    m_grid->setMinimumSize(520, 280);
    m_grid->setModel(m_dataSource.get());

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons.Layout);

    m_queryAction = AddPickerActions(this).Query;
    auto* keys = new TGridKeyForwarder(m_grid, nullptr, this);
    keys->Watch(m_edtName);
    // qOverload<> picks the start() without arguments, so every text change restarts the countdown
    // at the set interval.
    connect(m_edtName, &QLineEdit::textChanged, m_inputTimer, qOverload<>(&QTimer::start));
    connect(m_inputTimer, &QTimer::timeout, this, &TServiceSelectForm::Search);
    connect(m_queryAction, &QAction::triggered, this, &TServiceSelectForm::Search);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TServiceSelectForm::UpdateButtons);
    connect(m_dataSource.get(), &QAbstractItemModel::modelReset, this,
            &TServiceSelectForm::UpdateButtons);
    OpenOnDoubleClick(m_grid, this, [this] { btnOKClick(); });
    connect(m_btnOK, &QPushButton::clicked, this, &TServiceSelectForm::btnOKClick);

    // The first search shows every service a moment after opening.
    m_inputTimer->start();
    // Sets OK's state before the first search has filled the list.
    UpdateButtons();
}

// Widths are saved only when Setup ran, since Setup is where they were loaded.
TServiceSelectForm::~TServiceSelectForm() {
    if (m_service) {
        SaveColumnWidths(objectName(), m_grid);
    }
}

void TServiceSelectForm::Setup(TService& service) {
    m_service = &service;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(this);
    LoadColumnWidths(objectName(), m_grid);
    DefaultColumnWidths(objectName(), m_grid, {200, 80, 120, 100});
}

void TServiceSelectForm::LoadCaptions() {
    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Select a Service")));
    Caption(m_lblName, QStringLiteral("&Filter"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
    m_dataSource->LoadCaptions(this);
    m_dataSource->SetColumnCaption(TServiceDataSource::Name,
                                   FormCaption(QStringLiteral("colName"), QStringLiteral("Name")));
    m_dataSource->SetColumnCaption(
        TServiceDataSource::ServiceType,
        FormCaption(QStringLiteral("colServiceType"), QStringLiteral("Service Type")));
}

// Stopping the timer keeps a pending countdown from searching again after the query action already
// did. The filter is trimmed, so a filter of spaces searches like an empty one.
void TServiceSelectForm::Search() {
    m_inputTimer->stop();
    m_stores.Services().SearchServices(m_list, m_edtName->text().trimmed());
    FocusGridRow(m_grid, 0);
    UpdateButtons();
}

void TServiceSelectForm::UpdateButtons() {
    m_btnOK->setEnabled(FocusedGridRow(m_grid) >= 0);
}

// Returns without closing when Setup never ran or no valid row is focused, such as row -1 after a
// search that found nothing.
void TServiceSelectForm::btnOKClick() {
    const int row = FocusedGridRow(m_grid);
    if (!m_service || row < 0 || row >= m_list.Count()) {
        return;
    }
    *m_service = m_list.Items(row);
    accept();
}
