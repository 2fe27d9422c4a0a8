/*
 * Dialog listing the companies that match a filter. Each keystroke restarts a single-shot timer,
 * and its timeout runs Search, which fills m_list for the data source behind the grid. Setup opens
 * the dialog as a picker whose OK copies the focused company into the caller's record.
 * SetupManager hides OK and enables add, edit and delete only for the matching guest-section
 * rights. Add and edit go through TCompanyEditForm and change the list only when that dialog was
 * accepted. One of the two setup calls must come before showing, since Prepare loads captions and
 * widths and starts the first search.
 */
#include "guests/CompanyForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/RecordGrid.h"
#include "common/UiSeams.h"
#include "guests/CompanyDataSource.h"
#include "guests/CompanyEditForm.h"
#include "guests/GridKeyForwarder.h"
#include "stores/FrameManager.h"

namespace {

// Milliseconds of typing pause before a search runs.
constexpr int AutoSearchDelay = 800;

// Rights are looked up under the guest section's form name, so managing companies needs the same
// rights as adding, editing and deleting guests.
bool GuestRight(const TSecurityStore& security, const char* actionName) {
    return security.HasRight(QStringLiteral("GuestSectionForm"), QString::fromLatin1(actionName));
}

}  // namespace

TCompanyForm::TCompanyForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("CompanyForm")),
      m_dataSource(std::make_unique<TCompanyDataSource>(m_list)),
      m_stores(stores) {
    // A search typed and cancelled loses nothing: the companies are saved by their own dialog.
    SetConfirmDiscard(false);
    m_autoSearchTimer = new QTimer(this);
    m_autoSearchTimer->setObjectName(QStringLiteral("AutoSearchTimer"));
    // Single-shot so each start gives one search; a restart while it is pending pushes that search
    // back.
    m_autoSearchTimer->setSingleShot(true);
    m_autoSearchTimer->setInterval(AutoSearchDelay);

    m_grpSearch = new QGroupBox(this);
    m_grpSearch->setObjectName(QStringLiteral("grpSearch"));
    m_lblFilter = new QLabel(m_grpSearch);
    m_lblFilter->setObjectName(QStringLiteral("lblFilter"));
    m_edtFilter = new QLineEdit(m_grpSearch);
    m_edtFilter->setObjectName(QStringLiteral("edtFilter"));
    m_lblFilter->setBuddy(m_edtFilter);
    auto* search = new QHBoxLayout(m_grpSearch);
    search->addWidget(m_lblFilter);
    search->addWidget(m_edtFilter, 1);

    m_grid = NewRecordGrid(this);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(480, 300);
    m_grid->setModel(m_dataSource.get());

    m_btnAddCompany = NewButton(this, "btnAddCompany");
    m_btnEditCompany = NewButton(this, "btnEditCompany");
    m_btnDeleteCompany = NewButton(this, "btnDeleteCompany");
    auto* side = new QVBoxLayout;
    side->addWidget(m_btnAddCompany);
    side->addWidget(m_btnEditCompany);
    side->addWidget(m_btnDeleteCompany);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    body->addLayout(side);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grpSearch);
    layout->addLayout(body);
    layout->addLayout(buttons.Layout);

    auto* keys = new TGridKeyForwarder(m_grid, m_btnOK, this);
    keys->Watch(m_edtFilter);

    // Every text change restarts the timer, so typing "acme" quickly gives one search 800 ms after
    // the last letter, not four.
    connect(m_edtFilter, &QLineEdit::textChanged, m_autoSearchTimer, qOverload<>(&QTimer::start));
    connect(m_autoSearchTimer, &QTimer::timeout, this, &TCompanyForm::Search);
    // The buttons follow the focused row and also a list reset or a removed row, which can leave
    // no row focused.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TCompanyForm::UpdateButtons);
    connect(m_dataSource.get(), &QAbstractItemModel::modelReset, this,
            &TCompanyForm::UpdateButtons);
    connect(m_dataSource.get(), &QAbstractItemModel::rowsRemoved, this,
            &TCompanyForm::UpdateButtons);
    // A double-click takes the same path as the Edit button, including its enabled check.
    OpenOnDoubleClick(m_grid, this, [this] { btnEditCompanyClick(); });
    connect(m_btnOK, &QPushButton::clicked, this, &TCompanyForm::btnOKClick);
    connect(m_btnAddCompany, &QPushButton::clicked, this, &TCompanyForm::btnAddCompanyClick);
    connect(m_btnEditCompany, &QPushButton::clicked, this, &TCompanyForm::btnEditCompanyClick);
    connect(m_btnDeleteCompany, &QPushButton::clicked, this, &TCompanyForm::btnDeleteCompanyClick);
    UpdateButtons();
}

TCompanyForm::~TCompanyForm() {
    // Widths are loaded only in Prepare, so a form that was never set up does not overwrite the
    // stored widths with its defaults.
    if (m_prepared) {
        SaveColumnWidths(objectName(), m_grid);
    }
}

void TCompanyForm::Setup(TCompany& company) {
    m_company = &company;
    Prepare();
}

// Manager mode: OK is hidden and stays disabled, Cancel is captioned Close, and changes depend on
// rights.
void TCompanyForm::SetupManager() {
    m_managing = true;
    m_btnOK->hide();
    Prepare();
}

void TCompanyForm::Prepare() {
    m_prepared = true;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_grpSearch);
    // Stored widths are loaded first; DefaultColumnWidths then sizes only columns that have no
    // stored width, name 220 and notes 260.
    LoadColumnWidths(objectName(), m_grid);
    DefaultColumnWidths(objectName(), m_grid, {220, 260});
    // The first search runs a moment after opening, like one after typing.
    m_autoSearchTimer->start();
    UpdateButtons();
}

void TCompanyForm::LoadCaptions() {
    setWindowTitle(
        m_managing ? FormCaption(QStringLiteral("ManageCaption"), QStringLiteral("Companies"))
                   : FormCaption(QStringLiteral("Caption"), QStringLiteral("Select a company")));
    Caption(m_grpSearch, QStringLiteral("Search"));
    Caption(m_lblFilter, QStringLiteral("&Filter"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    if (m_managing) {
        // Set directly under its own caption key, so Close and the picker's Cancel can carry
        // different texts.
        m_btnCancel->setText(FormCaption(QStringLiteral("btnClose"), QStringLiteral("&Close")));
    } else {
        Caption(m_btnCancel, QStringLiteral("&Cancel"));
    }
    Caption(m_btnAddCompany, QStringLiteral("&Add Company"));
    Caption(m_btnEditCompany, QStringLiteral("&Edit Company"));
    Caption(m_btnDeleteCompany, QStringLiteral("&Delete Company"));
    m_dataSource->LoadCaptions(this);
}

void TCompanyForm::Search() {
    // Stopping the timer keeps a search that is still pending from running a second time after
    // this one.
    m_autoSearchTimer->stop();
    m_stores.Guests().SearchCompanies(m_list, m_edtFilter->text().trimmed());
    // The first result is focused so OK or Enter picks it without a click.
    FocusGridRow(m_grid, 0);
    UpdateButtons();
}

void TCompanyForm::UpdateButtons() {
    const bool focused = FocusedGridRow(m_grid) >= 0;
    // OK is meant only for picking, and only with a focused row.
    m_btnOK->setEnabled(focused && !m_managing);
    // While picking, add, edit and delete need no rights; while managing, each needs its action
    // right, and edit and delete also need a focused row.
    m_btnAddCompany->setEnabled(!m_managing || GuestRight(m_stores.Security(), "AddAction"));
    m_btnEditCompany->setEnabled(focused &&
                                 (!m_managing || GuestRight(m_stores.Security(), "EditAction")));
    m_btnDeleteCompany->setEnabled(
        focused && (!m_managing || GuestRight(m_stores.Security(), "DeleteAction")));
}

void TCompanyForm::FocusID(const QString& id) {
    const int row = m_list.IndexOfID(id);
    // An ID missing from the results, or an empty one, falls back to the first row.
    FocusGridRow(m_grid, row < 0 ? 0 : row);
    UpdateButtons();
}

void TCompanyForm::btnOKClick() {
    const int row = FocusedGridRow(m_grid);
    if (!m_company || row < 0) {
        return;
    }
    *m_company = m_list.Items(row);
    accept();
}

void TCompanyForm::btnAddCompanyClick() {
    // A default company has an empty ID, so the edit dialog opens in Add mode and the save fills
    // in the ID that FocusID looks for.
    TCompany company;
    TCompanyEditForm dialog(m_stores, this);
    dialog.Setup(company);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    // Filtering on the new name lists it at once, focused for OK.
    m_edtFilter->setText(company.Name);
    Search();
    FocusID(company.ID);
}

void TCompanyForm::btnEditCompanyClick() {
    const int row = FocusedGridRow(m_grid);
    // A double-click must not edit what the button does not offer.
    if (row < 0 || !m_btnEditCompany->isEnabled()) {
        return;
    }
    // The dialog edits a copy, so a cancelled edit leaves the listed row untouched.
    TCompany company = m_list.Items(row);
    TCompanyEditForm dialog(m_stores, this);
    dialog.Setup(company);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    // Only the edited row is written back and redrawn; the list is not searched again, so the row
    // stays even if it no longer matches the filter.
    m_list.Items(row) = company;
    m_dataSource->RefreshRow(row);
}

void TCompanyForm::btnDeleteCompanyClick() {
    const int row = FocusedGridRow(m_grid);
    if (row < 0) {
        return;
    }
    if (!Confirm(FormCaption(QStringLiteral("CompanyDelete"),
                             QStringLiteral("Are you sure you want to delete this company?")),
                 this)) {
        return;
    }
    // The delete is stored; a failed one keeps the row, since the company is still there.
    if (!m_stores.Guests().DeleteCompany(m_list.Items(row).ID)) {
        return;
    }
    m_list.DeleteAt(row);
    // The same index now holds the company that followed the deleted one.
    FocusGridRow(m_grid, row);
    UpdateButtons();
}
