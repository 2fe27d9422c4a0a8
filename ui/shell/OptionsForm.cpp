/*
 * Builds the settings dialog and its two pages: one for the currency symbol, foreign currencies,
 * printer kind, default tax and desk rules, and one for the hotel's identity fields and logo. Each
 * page fills its controls from the stored hotel settings in LoadPage, which its constructor calls
 * last. The dialog stacks the pages in one panel and switches between them from the list on the
 * left. On OK it asks each page in turn whether it differs from what is stored, and saves only
 * those pages, stopping at the first refusal. The common page edits its own copy of the
 * currencies, which reaches the database only inside its SavePage transaction, together with the
 * settings.
 */
#include "shell/OptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Config.h"
#include "common/MessageDialogs.h"
#include "common/NumberFormat.h"
#include "common/RecordGrid.h"
#include "common/StalePrompt.h"
#include "common/UiSeams.h"
#include "rooms/SysCurrencyDataSource.h"
#include "rooms/SysCurrencyEditForm.h"
#include "stores/FrameManager.h"

// ---- TOptionBaseFrame

TOptionBaseFrame::TOptionBaseFrame(TFrameManager& stores, QWidget* parent, const QString& name)
    : QWidget(parent), m_stores(stores) {
    // The object name is what TOptionForm matches its pageName against, and the key under which
    // the common page keeps its grid's column widths.
    setObjectName(name);
    ApplyStandardFont(this);
}

void TOptionBaseFrame::Caption(QObject* component, const QString& defaultText) const {
    ApplyCaption(this, component, defaultText);
}

// ---- TCommonOptionFrame

TCommonOptionFrame::TCommonOptionFrame(TFrameManager& stores, QWidget* parent)
    : TOptionBaseFrame(stores, parent, QStringLiteral("CommonOptionFrame")) {
    m_grpCurrency = Named<QGroupBox>(this, "grpCurrency");
    m_lblCurrency = Named<QLabel>(m_grpCurrency, "lblCurrency");
    m_edtCurrency = Named<QLineEdit>(m_grpCurrency, "edtCurrency");
    m_edtCurrency->setMaxLength(255);
    m_lblCurrency->setBuddy(m_edtCurrency);
    auto* currencyLayout = new QHBoxLayout(m_grpCurrency);
    currencyLayout->addWidget(m_lblCurrency);
    currencyLayout->addWidget(m_edtCurrency, 1);

    m_grpForeignCurrencies = Named<QGroupBox>(this, "grpForeignCurrencies");
    m_grid = NewRecordGrid(m_grpForeignCurrencies);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(320, 140);
    m_btnAdd = NewButton(m_grpForeignCurrencies, "btnAdd");
    m_btnEdit = NewButton(m_grpForeignCurrencies, "btnEdit");
    m_btnDelete = NewButton(m_grpForeignCurrencies, "btnDelete");
    auto* currencyButtons = new QVBoxLayout;
    currencyButtons->addWidget(m_btnAdd);
    currencyButtons->addWidget(m_btnEdit);
    currencyButtons->addWidget(m_btnDelete);
    currencyButtons->addStretch();
    auto* foreignLayout = new QHBoxLayout(m_grpForeignCurrencies);
    foreignLayout->addWidget(m_grid, 1);
    foreignLayout->addLayout(currencyButtons);

    m_grpPrinter = Named<QGroupBox>(this, "grpPrinter");
    m_lblPrinterType = Named<QLabel>(m_grpPrinter, "lblPrinterType");
    m_cbbPrinterType = Named<QComboBox>(m_grpPrinter, "cbbPrinterType");
    m_lblPrinterType->setBuddy(m_cbbPrinterType);
    auto* printerLayout = new QHBoxLayout(m_grpPrinter);
    printerLayout->addWidget(m_lblPrinterType);
    printerLayout->addWidget(m_cbbPrinterType, 1);

    m_grpDefaultTax = Named<QGroupBox>(this, "grpDefaultTax");
    m_lblDefaultTax = Named<QLabel>(m_grpDefaultTax, "lblDefaultTax");
    m_cbbDefaultTax = Named<QComboBox>(m_grpDefaultTax, "cbbDefaultTax");
    m_lblDefaultTax->setBuddy(m_cbbDefaultTax);
    auto* defaultTaxLayout = new QHBoxLayout(m_grpDefaultTax);
    defaultTaxLayout->addWidget(m_lblDefaultTax);
    defaultTaxLayout->addWidget(m_cbbDefaultTax, 1);

    m_grpRoomStatus = Named<QGroupBox>(this, "grpRoomStatus");
    m_chkRoomStatus = Named<QCheckBox>(m_grpRoomStatus, "chkRoomStatus");
    (new QVBoxLayout(m_grpRoomStatus))->addWidget(m_chkRoomStatus);
    m_grpCheckInAtCheckInDate = Named<QGroupBox>(this, "grpCheckInAtCheckInDate");
    m_chkCheckInAtCheckInDate =
        Named<QCheckBox>(m_grpCheckInAtCheckInDate, "chkCheckInAtCheckInDate");
    (new QVBoxLayout(m_grpCheckInAtCheckInDate))->addWidget(m_chkCheckInAtCheckInDate);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grpCurrency);
    // Only the foreign currency group has stretch 1, so it takes all the extra height while the
    // other groups keep their size hints.
    layout->addWidget(m_grpForeignCurrencies, 1);
    layout->addWidget(m_grpPrinter);
    layout->addWidget(m_grpDefaultTax);
    layout->addWidget(m_grpRoomStatus);
    layout->addWidget(m_grpCheckInAtCheckInDate);

    // The model is given m_currencies, so the grid shows the page's copy. m_currencies is declared
    // before m_dataSource, so the model is destroyed before the list.
    m_dataSource = std::make_unique<TSysCurrencyDataSource>(m_currencies);
    m_grid->setModel(m_dataSource.get());
    // Moving the focus, resetting the model and removing rows all re-enable or disable Edit and
    // Delete, which act only on a focused row.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TCommonOptionFrame::UpdateButtons);
    connect(m_dataSource.get(), &QAbstractItemModel::modelReset, this,
            &TCommonOptionFrame::UpdateButtons);
    connect(m_dataSource.get(), &QAbstractItemModel::rowsRemoved, this,
            &TCommonOptionFrame::UpdateButtons);
    // A double-click takes the same path as the Edit button, including its check for a focused
    // row.
    OpenOnDoubleClick(m_grid, this, [this] { btnEditClick(); });
    connect(m_btnAdd, &QPushButton::clicked, this, &TCommonOptionFrame::btnAddClick);
    connect(m_btnEdit, &QPushButton::clicked, this, &TCommonOptionFrame::btnEditClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TCommonOptionFrame::btnDeleteClick);
    // LoadPage runs after the model and the connections exist, so signals raised while loading
    // already reach UpdateButtons.
    LoadPage();
}

TCommonOptionFrame::~TCommonOptionFrame() {
    // The widths are saved under the same object name that LoadColumnWidths reads them from in
    // LoadPage.
    SaveColumnWidths(objectName(), m_grid);
}

void TCommonOptionFrame::LoadPage() {
    // TOptionForm reads PageCaption right after building the pages, to fill its list, so the
    // caption must be set during construction.
    SetPageCaption(::FormCaption(this, QStringLiteral("Caption"), QStringLiteral("Common")));
    Caption(m_grpCurrency, QStringLiteral("Currency (Need Restart *)"));
    Caption(m_lblCurrency, QStringLiteral("Currency &Symbol"));
    Caption(m_grpForeignCurrencies, QStringLiteral("Foreign Currencies"));
    const std::pair<QPushButton*, const char*> buttons[] = {
        {m_btnAdd, "Add Currency"}, {m_btnEdit, "Edit Currency"}, {m_btnDelete, "Delete Currency"}};
    for (const auto& [button, text] : buttons) {
        Caption(button, QString::fromLatin1(text));
        // The tooltip is read back from the button after Caption, so it repeats whatever text
        // Caption left on it.
        button->setToolTip(button->text());
    }
    m_dataSource->LoadCaptions(this);
    Caption(m_grpPrinter, QStringLiteral("Invoice/Receipt Printer"));
    Caption(m_lblPrinterType, QStringLiteral("Printer &Type"));
    // The combo is cleared first so that a repeated LoadPage does not add the items twice. The
    // stored Printer value is used as the item index, so Normal must stay at 0 and Thermal at 1.
    m_cbbPrinterType->clear();
    m_cbbPrinterType->addItem(
        ::FormCaption(this, QStringLiteral("Normal"), QStringLiteral("Normal")));
    m_cbbPrinterType->addItem(
        ::FormCaption(this, QStringLiteral("Thermal"), QStringLiteral("Thermal (80mm)")));
    Caption(m_grpDefaultTax, QStringLiteral("Tax"));
    Caption(m_lblDefaultTax, QStringLiteral("&Default Tax For New Reservations"));
    Caption(m_grpRoomStatus, QStringLiteral("Room Status"));
    Caption(m_chkRoomStatus, QStringLiteral("&Enable Room Clean/Dirty Status"));
    Caption(m_grpCheckInAtCheckInDate, QStringLiteral("Check In At Check In Date"));
    Caption(m_chkCheckInAtCheckInDate, QStringLiteral("Check In &Must Be At Check In Date"));

    m_currencies.AssignList(Stores().Rates().Currencies());
    LoadColumnWidths(objectName(), m_grid);
    const THotelSettings& hotel = Stores().Settings().Hotel();
    m_edtCurrency->setText(hotel.CurrencySymbol);
    // A stored value outside 0..1 leaves no item selected; Edited then turns the resulting -1 into
    // 0.
    m_cbbPrinterType->setCurrentIndex(hotel.Printer);
    m_chkRoomStatus->setChecked(hotel.Housekeeping);
    m_chkCheckInAtCheckInDate->setChecked(hotel.CheckInOnArrivalDay);
    FillDefaultTax();
    FocusGridRow(m_grid, 0);
}

void TCommonOptionFrame::FillDefaultTax() {
    // The ratios are kept in a member so StoredDefaultTaxID checks the stored ID against the same
    // list that the combo shows.
    Stores().Rates().LoadTaxRatios(m_taxRatios);
    m_cbbDefaultTax->clear();
    // The first item carries an empty ID, so choosing it stores no default tax.
    m_cbbDefaultTax->addItem(::FormCaption(this, QStringLiteral("NoTax"), QStringLiteral("None")),
                             QString());
    for (const auto& tax : m_taxRatios) {
        // Each label is the tax name followed by its formatted ratio in parentheses, and the item
        // data is the tax ID that Edited stores.
        m_cbbDefaultTax->addItem(
            tax->TaxName + u'(' + FormatNumber(QStringLiteral(",0.00%"), tax->TaxRatio) + u')',
            tax->ID);
    }
    // findData gives -1 when the ID is not among the items, and max turns that into 0, the "None"
    // item. An empty ID from StoredDefaultTaxID also finds "None" at index 0.
    m_cbbDefaultTax->setCurrentIndex(std::max(0, m_cbbDefaultTax->findData(StoredDefaultTaxID())));
}

QString TCommonOptionFrame::StoredDefaultTaxID() const {
    const QString& id = Stores().Settings().Hotel().DefaultTaxRatioID;
    // A stored ID that names no loaded tax counts as none. Otherwise IsModified would compare that
    // ID with the empty data of "None" and report a change on every OK.
    return m_taxRatios.FindByID(id) ? id : QString();
}

THotelSettings TCommonOptionFrame::Edited() const {
    // Starts from the stored settings, so the fields this page does not show keep their stored
    // values when the whole struct is saved.
    THotelSettings hotel = Stores().Settings().Hotel();
    hotel.CurrencySymbol = m_edtCurrency->text();
    // currentIndex is -1 when no item is selected, which is saved as 0.
    hotel.Printer = std::max(0, m_cbbPrinterType->currentIndex());
    hotel.DefaultTaxRatioID = m_cbbDefaultTax->currentData().toString();
    hotel.Housekeeping = m_chkRoomStatus->isChecked();
    hotel.CheckInOnArrivalDay = m_chkCheckInAtCheckInDate->isChecked();
    return hotel;
}

void TCommonOptionFrame::ActivatePage() {
    m_edtCurrency->setFocus();
}

bool TCommonOptionFrame::IsModified() const {
    const THotelSettings& stored = Stores().Settings().Hotel();
    const THotelSettings edited = Edited();
    // The symbol is trimmed before the comparison, so spaces typed around the stored symbol do not
    // count as a change. The tax is compared with StoredDefaultTaxID, and the currencies with the
    // cached list.
    return edited.CurrencySymbol.trimmed() != stored.CurrencySymbol ||
           edited.Printer != stored.Printer || edited.DefaultTaxRatioID != StoredDefaultTaxID() ||
           edited.Housekeeping != stored.Housekeeping ||
           edited.CheckInOnArrivalDay != stored.CheckInOnArrivalDay ||
           m_currencies.Differs(Stores().Rates().Currencies());
}

bool TCommonOptionFrame::SavePage() {
    const THotelSettings edited = Edited();
    // The settings and the currencies are one change: both are written or neither.
    return Stores().Database().Transaction([&] {
        // Because of &&, SaveCurrencies is not attempted once SaveHotel fails. The transaction's
        // result is what btnOKClick sees.
        return Stores().Settings().SaveHotel(edited) &&
               Stores().Rates().SaveCurrencies(m_currencies);
    });
}

void TCommonOptionFrame::UpdateButtons() {
    // FocusedGridRow is negative when no row has the focus.
    const bool focused = FocusedGridRow(m_grid) >= 0;
    m_btnEdit->setEnabled(focused);
    m_btnDelete->setEnabled(focused);
}

void TCommonOptionFrame::btnAddClick() {
    TSysCurrency currency;
    TSysCurrencyEditForm dialog(Stores(), this);
    dialog.Setup(currency);
    // The new currency joins the list only when the dialog is accepted; on Cancel it is dropped.
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    m_currencies.Add(std::move(currency));
    // The added currency is last, at index Count() - 1, and gets the focus.
    FocusGridRow(m_grid, m_currencies.Count() - 1);
}

void TCommonOptionFrame::btnEditClick() {
    const int row = FocusedGridRow(m_grid);
    if (row < 0) {
        return;
    }
    // The dialog edits a copy, so Cancel leaves the row as it was. On accept the copy is assigned
    // back and only that row is refreshed.
    TSysCurrency copy = m_currencies.Items(row);
    TSysCurrencyEditForm dialog(Stores(), this);
    dialog.Setup(copy);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        m_currencies.Items(row).Assign(copy);
        m_dataSource->RefreshRow(row);
    }
}

void TCommonOptionFrame::btnDeleteClick() {
    const int row = FocusedGridRow(m_grid);
    if (row < 0) {
        return;
    }
    if (!Confirm(::FormCaption(this, QStringLiteral("DeleteCurrency"),
                               QStringLiteral("Are you sure you want to delete this currency?")),
                 this)) {
        return;
    }
    m_currencies.DeleteAt(row);
    // The focus stays at the same index, or moves to the new last row. With 5 rows, deleting index
    // 4 leaves 4 rows, and min(4, 3) focuses index 3.
    FocusGridRow(m_grid, std::min(row, m_currencies.Count() - 1));
}

// ---- TCompanyOptionForm

TCompanyOptionForm::TCompanyOptionForm(TFrameManager& stores, QWidget* parent)
    : TOptionBaseFrame(stores, parent, QStringLiteral("CompanyOptionForm")) {
    m_grpCompany = Named<QGroupBox>(this, "grpCompany");
    auto* grid = new QGridLayout(m_grpCompany);
    using TText = QString THotelSettings::*;
    const auto addField = [&](const char* label, const char* edit, TText value, int row,
                              int column) {
        auto* caption = Named<QLabel>(m_grpCompany, label);
        auto* field = Named<QLineEdit>(m_grpCompany, edit);
        caption->setBuddy(field);
        grid->addWidget(caption, row, column);
        // A field in column 0 spans columns 1 to 3, the full width beside its label. Every call
        // here passes column 0.
        grid->addWidget(field, row, column + 1, 1, column == 0 ? 3 : 1);
        m_fields.push_back({value, field});
    };
    addField("lblName", "edtName", &THotelSettings::HotelName, 0, 0);
    addField("lblAddress", "edtAddress", &THotelSettings::Address, 1, 0);
    addField("lblCity", "edtCity", &THotelSettings::City, 2, 0);
    addField("lblPhone", "edtPhone", &THotelSettings::Phone, 3, 0);
    // This label has no buddy and no entry in m_fields. The tax name and tax number share row 4 in
    // one horizontal layout.
    grid->addWidget(Named<QLabel>(m_grpCompany, "lblTax"), 4, 0);
    auto* taxRow = new QHBoxLayout;
    const auto addTaxField = [&](const char* label, const char* edit, TText value) {
        auto* caption = Named<QLabel>(m_grpCompany, label);
        auto* field = Named<QLineEdit>(m_grpCompany, edit);
        caption->setBuddy(field);
        taxRow->addWidget(caption);
        taxRow->addWidget(field, 1);
        m_fields.push_back({value, field});
    };
    addTaxField("lblTaxName", "edtTaxName", &THotelSettings::TaxName);
    addTaxField("lblTaxNum", "edtTaxNum", &THotelSettings::TaxNumber);
    grid->addLayout(taxRow, 4, 1, 1, 3);
    addField("lblWelcomeSlogan", "edtWelcomeSlogan", &THotelSettings::WelcomeSlogan, 5, 0);

    m_lblLOGO = Named<QLabel>(m_grpCompany, "lblLOGO");
    m_LOGOImage = Named<QLabel>(m_grpCompany, "LOGOImage");
    // The size is fixed, and ShowLogo scales the picture into exactly this size.
    m_LOGOImage->setFixedSize(240, 100);
    m_LOGOImage->setFrameShape(QFrame::StyledPanel);
    m_LOGOImage->setAlignment(Qt::AlignCenter);
    m_btnBrowse = NewButton(m_grpCompany, "btnBrowse");
    m_lblLOGO->setBuddy(m_btnBrowse);
    grid->addWidget(m_lblLOGO, 6, 0, Qt::AlignTop);
    grid->addWidget(m_LOGOImage, 6, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_btnBrowse, 6, 3, Qt::AlignTop);
    // The empty stretching row 7 keeps the fields at the top of the group.
    grid->setRowStretch(7, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grpCompany);
    LimitTextLength(m_grpCompany);
    connect(m_btnBrowse, &QPushButton::clicked, this, &TCompanyOptionForm::btnBrowseClick);
    LoadPage();
}

QString TCompanyOptionForm::LogoFileName() {
    // The logo is a file beside the database, not a setting. Browse writes it at once, so neither
    // Cancel nor SavePage affects it.
    return Config::GetDBFolder() + QStringLiteral("Logo.jpg");
}

void TCompanyOptionForm::LoadPage() {
    SetPageCaption(
        ::FormCaption(this, QStringLiteral("Caption"), QStringLiteral("Hotel Information")));
    Caption(m_grpCompany, QStringLiteral("Company Information"));
    const std::pair<const char*, const char*> captions[] = {
        {"lblName", "&Name"},     {"lblAddress", "&Address1"},
        {"lblCity", "A&ddress2"}, {"lblPhone", "&Phone"},
        {"lblTax", "Tax"},        {"lblTaxName", "Na&me: "},
        {"lblTaxNum", "N&um: "},  {"lblWelcomeSlogan", "&Slogan"},
        {"lblLOGO", "&LOGO"},     {"btnBrowse", "&Browse"}};
    for (const auto& [name, text] : captions) {
        // The children are looked up by the object names given to Named in the constructor, so
        // each name here must match one there.
        Caption(findChild<QObject*>(QString::fromLatin1(name)), QString::fromLatin1(text));
    }
    const THotelSettings& hotel = Stores().Settings().Hotel();
    for (const TField& field : m_fields) {
        field.Edit->setText(hotel.*field.Value);
    }
    ShowLogo();
}

void TCompanyOptionForm::ActivatePage() {
    // front() always exists, because the constructor adds seven fields; the Name field, added
    // first, gets the focus.
    m_fields.front().Edit->setFocus();
}

bool TCompanyOptionForm::IsModified() const {
    const THotelSettings& hotel = Stores().Settings().Hotel();
    return std::any_of(m_fields.begin(), m_fields.end(), [&hotel](const TField& field) {
        return field.Edit->text() != hotel.*field.Value;
    });
}

bool TCompanyOptionForm::SavePage() {
    // Starts from the stored settings so the common page's values stay as stored. Every field is
    // saved trimmed.
    THotelSettings hotel = Stores().Settings().Hotel();
    for (const TField& field : m_fields) {
        hotel.*field.Value = field.Edit->text().trimmed();
    }
    return Stores().Settings().SaveHotel(hotel);
}

void TCompanyOptionForm::ShowLogo() {
    const QPixmap logo(LogoFileName());
    // The pixmap is null when the file is missing or unreadable; the label is then left empty.
    if (logo.isNull()) {
        m_LOGOImage->clear();
        return;
    }
    m_LOGOImage->setPixmap(
        logo.scaled(m_LOGOImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TCompanyOptionForm::btnBrowseClick() {
    // Only .jpg files are offered, because the copy is always named Logo.jpg.
    const QString source =
        GetOpenFileName(this, QString(), QString(), QStringLiteral("LOGO Files(*.jpg)"));
    if (source.isEmpty()) {
        return;
    }
    const QString target = LogoFileName();
    // The logo itself chosen again: there is nothing to copy.
    if (QFileInfo::exists(source) && QFileInfo::exists(target) &&
        QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        ShowLogo();
        return;
    }
    // Copied beside the logo first, so a failed copy leaves the old logo in place.
    const QString partial = target + QStringLiteral(".new");
    // A leftover .new file from an earlier failed attempt is removed first, because QFile::copy
    // does not overwrite an existing file.
    QFile::remove(partial);
    // QFile::rename fails when the target exists, so the old logo is removed just before the
    // rename. Each step runs only if the one before it succeeded.
    const bool copied = QFile::copy(source, partial) &&
                        (!QFile::exists(target) || QFile::remove(target)) &&
                        QFile::rename(partial, target);
    if (!copied) {
        QFile::remove(partial);
        ShowInfo(::FormCaption(this, QStringLiteral("LogoFailed"),
                               QStringLiteral("The logo could not be copied, please try again.")),
                 this);
    }
    // The label is always redrawn from disk, so after a failure it shows whatever file is left
    // there.
    ShowLogo();
}

// ---- TOptionForm

TOptionForm::TOptionForm(TFrameManager& stores, QWidget* parent, const QString& pageName,
                         const QString& focusName)
    : TDialogBaseForm(parent, QStringLiteral("OptionForm")),
      m_focusName(focusName),
      m_stores(stores) {
    m_lstFrameList = Named<QListWidget>(this, "lstFrameList");
    m_lstFrameList->setFixedWidth(150);
    m_grpFrameCaption = Named<QGroupBox>(this, "grpFrameCaption");
    m_mainPanel = Named<QWidget>(m_grpFrameCaption, "MainPanel");
    auto* panelLayout = new QVBoxLayout(m_mainPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    (new QVBoxLayout(m_grpFrameCaption))->addWidget(m_mainPanel);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* body = new QHBoxLayout;
    body->addWidget(m_lstFrameList);
    body->addWidget(m_grpFrameCaption, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons.Layout);

    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Settings")));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));

    // The pages are children of m_mainPanel, so Qt deletes them with the dialog; m_pages only
    // holds pointers. This order decides both the list order and the save order.
    m_pages = {new TCommonOptionFrame(m_stores, m_mainPanel),
               new TCompanyOptionForm(m_stores, m_mainPanel)};
    int first = 0;
    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        TOptionBaseFrame* page = m_pages[index];
        // Every page starts hidden; ShowPage shows one at a time.
        page->hide();
        panelLayout->addWidget(page);
        m_lstFrameList->addItem(page->PageCaption());
        // An unknown pageName leaves the first page, index 0, to be shown.
        if (page->objectName() == pageName) {
            first = static_cast<int>(index);
        }
    }
    // The dialog keeps one size: room for the largest page.
    QSize largest;
    for (const TOptionBaseFrame* page : m_pages) {
        largest = largest.expandedTo(page->sizeHint());
    }
    m_mainPanel->setMinimumSize(largest);
    // The signal is connected before setCurrentRow, so the initial selection already runs ShowPage
    // and a page is visible.
    connect(m_lstFrameList, &QListWidget::currentRowChanged, this, &TOptionForm::ShowPage);
    connect(m_btnOK, &QPushButton::clicked, this, &TOptionForm::btnOKClick);
    m_lstFrameList->setCurrentRow(first);
}

void TOptionForm::showEvent(QShowEvent* event) {
    TDialogBaseForm::showEvent(event);
    // m_current is null only when no page was ever shown.
    if (!m_current) {
        return;
    }
    m_current->ActivatePage();
    // An empty name would match any child widget in findChild, so focusName counts only when it is
    // given. It overrides the focus that ActivatePage just set.
    if (auto* control = m_current->findChild<QWidget*>(m_focusName);
        control && !m_focusName.isEmpty()) {
        control->setFocus();
    }
}

void TOptionForm::ShowPage(int index) {
    // The list reports -1 when it has no current row; that and any out-of-range index are ignored.
    if (index < 0 || index >= static_cast<int>(m_pages.size())) {
        return;
    }
    if (m_current) {
        m_current->hide();
    }
    m_current = m_pages[static_cast<std::size_t>(index)];
    m_current->show();
    m_grpFrameCaption->setTitle(m_current->PageCaption());
    m_current->ActivatePage();
}

void TOptionForm::btnOKClick() {
    // Focus leaves the field being edited, so what it shows is what is compared and saved.
    m_btnOK->setFocus();
    for (TOptionBaseFrame* page : m_pages) {
        // A page the database refused keeps the dialog open, with everything still typed.
        if (page->IsModified() && !page->SavePage()) {
            // Another desk changed what this page saves since it was opened: nothing was
            // written, and reopening the options shows the stored values.
            if (const std::optional<TStoredChange> stale = m_stores.Database().TakeStaleRefusal()) {
                OfferReload(this, m_stores.Settings().StaleRecordMessage(*stale), {}, false);
            }
            return;
        }
    }
    // The dialog closes only once every modified page has been saved.
    accept();
}
