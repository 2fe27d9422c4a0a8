/*
 * Shows a hotel desk's room-by-night grid and acts on the rooms and stays in it. The search
 * panel's period, guest, room type, adult count and free-only filters feed Refresh. Refresh loads
 * the rooms from the reservations store into m_list, filters that list and shows it through a
 * TRoomSearchDataSource bound to the table view. Column 0 of the model is the room and columns 1
 * to Days() are the nights, so a day index is always the column minus one. Every selection change,
 * menu opening and data change goes through GridPopupMenuPopup, which asks RoomSearchActions what
 * is allowed and sets the actions' enabled state, tooltips and status text. The constructor only
 * builds widgets; the model exists only after InitSection, so several methods return early while
 * m_dataSource is null.
 */
#include "roomsearch/RoomSearchCenterSectionForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include <algorithm>

#include "common/DialogBase.h"
#include "common/MessageBar.h"
#include "common/MessageDialogs.h"
#include "common/RemoteRefresh.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "documents/PrintDocuments.h"
#include "reports/PeriodSelector.h"
#include "reservations/ActionReasons.h"
#include "reservations/Reservation.h"
#include "reservations/ReservationEditForm.h"
#include "rooms/RoomEditForm.h"
#include "rooms/RoomType.h"
#include "roomsearch/RoomSearchDataSource.h"
#include "stores/FrameManager.h"

namespace {

// Minimum sizes in pixels; LayOutColumns widens a column past these when its caption in the
// current language needs more.
constexpr int RoomColumnWidth = 80;
constexpr int DayColumnWidth = 100;
constexpr int RowHeight = 50;
constexpr int HeaderHeight = 40;

// Any nonzero Housekeeping setting counts as on; it decides both whether the grid shows room
// states and whether the clean and dirty actions are shown at all.
bool HousekeepingOn(const TSettingsStore& settings) {
    return settings.Hotel().Housekeeping != 0;
}

}  // namespace

// Builds the search panel, the grid, the actions and both menus and wires their signals; the data
// source is created later in InitSection.
TRoomSearchCenterSectionForm::TRoomSearchCenterSectionForm(TFrameManager& stores, QWidget* parent)
    : TSectionBaseForm(stores, parent, QStringLiteral("RoomSearchCenterSectionForm")),
      m_today(QDate::currentDate()) {
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* groups = new QGroupBox(splitter);
    groups->setObjectName(QStringLiteral("grpGroups"));
    auto* search = new QVBoxLayout(groups);
    // The label becomes the field's buddy, so the "&" mnemonic in its caption moves focus to the
    // field; both get object names because LoadSectionCaptions finds its widgets by name.
    auto addField = [groups, search](const char* labelName, QWidget* field, const char* name) {
        auto* label = new QLabel(groups);
        label->setObjectName(QString::fromLatin1(labelName));
        field->setObjectName(QString::fromLatin1(name));
        label->setBuddy(field);
        search->addWidget(label);
        search->addWidget(field);
    };
    m_cbbPeriod = new QComboBox(groups);
    m_edtFrom = new QDateEdit(groups);
    m_edtTo = new QDateEdit(groups);
    m_edtGuest = new QLineEdit(groups);
    m_edtGuest->setMaxLength(255);
    addField("lblPeriod", m_cbbPeriod, "cbbPeriod");
    addField("lblFrom", m_edtFrom, "edtFrom");
    addField("lblTo", m_edtTo, "edtTo");
    addField("lblGuest", m_edtGuest, "edtGuest");
    m_cbbRoomType = new QComboBox(groups);
    addField("lblRoomType", m_cbbRoomType, "cbbRoomType");
    m_edtAdults = new QSpinBox(groups);
    // Zero is the lowest value and is shown as the "Any" special text, so Filter passes 0 when no
    // party size is asked for.
    m_edtAdults->setRange(0, 99);
    addField("lblAdults", m_edtAdults, "edtAdults");
    m_chkFreeOnly = new QCheckBox(groups);
    m_chkFreeOnly->setObjectName(QStringLiteral("chkFreeOnly"));
    search->addWidget(m_chkFreeOnly);
    auto* btnSearch = new QPushButton(groups);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    search->addWidget(btnSearch);
    search->addStretch();
    // The period selector ties the period combo to the two date edits, which Refresh reads as the
    // shown range.
    m_period = new TPeriodSelector(TPeriodKind::Future, m_cbbPeriod, m_edtFrom, m_edtTo);

    auto* pages = new QTabWidget(splitter);
    pages->setObjectName(QStringLiteral("PageControl"));
    auto* dataPage = new QWidget(pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* dataLayout = new QVBoxLayout(dataPage);
    auto* buttons = new QHBoxLayout;
    dataLayout->addLayout(buttons);
    m_messageBar = new TMessageBar(dataPage);
    dataLayout->addWidget(m_messageBar);
    m_grid = NewRecordGrid(dataPage);
    // The delegate takes over the drawing of every cell.
    m_grid->setItemDelegate(new TRoomSearchBarDelegate(m_grid));
    m_grid->setShowGrid(false);
    // The grid is filtered so Return and Enter open or book the selection instead of moving the
    // cursor; the adults box is filtered so focusing it selects its number.
    m_grid->installEventFilter(this);
    m_edtAdults->installEventFilter(this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Extended selection lets a run of nights, or cells in several rooms, be selected;
    // CurrentSelection decides whether that makes a bookable stay.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setWordWrap(true);
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    // Fixed row height keeps each room's bars the same size whatever their text needs.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->horizontalHeader()->setDefaultSectionSize(DayColumnWidth);
    // A custom menu lets GridContextMenu choose the room menu or the stay menu by the column
    // clicked.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    dataLayout->addWidget(m_grid);
    pages->addTab(dataPage, QString());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 1000});

    // Each action carries an object name so LoadSectionCaptions can set its caption by name.
    m_searchAction = MakeAction("SearchAction");
    m_reservationAction = MakeAction("ReservationAction");
    m_reservationEditAction = MakeAction("ReservationEditAction");
    m_roomEditAction = MakeAction("RoomEditAction");
    m_printInvoiceAction = MakeAction("PrintInvoiceAction");
    m_printReceiptAction = MakeAction("PrintReceiptAction");
    m_checkInAction = MakeAction("CheckInAction");
    m_checkOutAction = MakeAction("CheckOutAction");
    m_cleanAction = MakeAction("CleanAction");
    m_dirtyAction = MakeAction("DirtyAction");
    // The desk's everyday actions as buttons over the grid; disabled ones say why on hover.
    for (const auto& [name, action] :
         {std::pair{"btnNewReservation", m_reservationAction},
          std::pair{"btnEditReservation", m_reservationEditAction},
          std::pair{"btnCheckIn", m_checkInAction}, std::pair{"btnCheckOut", m_checkOutAction}}) {
        auto* button = new QToolButton(dataPage);
        button->setObjectName(QString::fromLatin1(name));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    // The clean and dirty actions sit in both menus, so one enabled state serves the stay menu and
    // the room menu.
    m_gridPopupMenu = new QMenu(this);
    m_gridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    m_gridPopupMenu->setToolTipsVisible(true);
    m_gridPopupMenu->addAction(m_reservationAction);
    m_gridPopupMenu->addSeparator();
    m_gridPopupMenu->addAction(m_reservationEditAction);
    m_gridPopupMenu->addSeparator();
    m_gridPopupMenu->addActions({m_printInvoiceAction, m_printReceiptAction});
    m_gridPopupMenu->addSeparator();
    m_gridPopupMenu->addActions({m_checkInAction, m_checkOutAction});
    m_gridPopupMenu->addSeparator();
    m_gridPopupMenu->addActions({m_cleanAction, m_dirtyAction});
    m_roomPopupMenu = new QMenu(this);
    m_roomPopupMenu->setObjectName(QStringLiteral("RoomPopupMenu"));
    m_roomPopupMenu->setToolTipsVisible(true);
    m_roomPopupMenu->addAction(m_roomEditAction);
    m_roomPopupMenu->addSeparator();
    m_roomPopupMenu->addActions({m_cleanAction, m_dirtyAction});

    // The button and Return in the guest field both go through the search action, so a search
    // always runs the one Refresh.
    connect(btnSearch, &QPushButton::clicked, m_searchAction, &QAction::trigger);
    connect(m_searchAction, &QAction::triggered, this, &TRoomSearchCenterSectionForm::Refresh);
    connect(m_edtGuest, &QLineEdit::returnPressed, m_searchAction, &QAction::trigger);
    // A filter applies as soon as it changes.
    connect(m_cbbRoomType, &QComboBox::currentIndexChanged, this,
            &TRoomSearchCenterSectionForm::Refresh);
    // Every step of the spin box refreshes the grid, as the room type and free-only filters do.
    connect(m_edtAdults, &QSpinBox::valueChanged, this, &TRoomSearchCenterSectionForm::Refresh);
    connect(m_chkFreeOnly, &QCheckBox::toggled, this, &TRoomSearchCenterSectionForm::Refresh);
    // The period fields have no change signal wired; Return in any of them triggers the search
    // through eventFilter.
    for (QWidget* field : {static_cast<QWidget*>(m_cbbPeriod), static_cast<QWidget*>(m_edtFrom),
                           static_cast<QWidget*>(m_edtTo)}) {
        field->installEventFilter(this);
    }
    connect(m_reservationAction, &QAction::triggered, this,
            &TRoomSearchCenterSectionForm::ReservationActionExecute);
    connect(m_reservationEditAction, &QAction::triggered, this,
            &TRoomSearchCenterSectionForm::ReservationEditActionExecute);
    connect(m_roomEditAction, &QAction::triggered, this,
            &TRoomSearchCenterSectionForm::RoomEditActionExecute);
    connect(m_printInvoiceAction, &QAction::triggered, this,
            [this] { PrintActionExecute(TDocumentKind::Invoice); });
    connect(m_printReceiptAction, &QAction::triggered, this,
            [this] { PrintActionExecute(TDocumentKind::Receipt); });
    connect(m_checkInAction, &QAction::triggered, this,
            &TRoomSearchCenterSectionForm::CheckInActionExecute);
    connect(m_checkOutAction, &QAction::triggered, this,
            &TRoomSearchCenterSectionForm::CheckOutActionExecute);
    // Both status actions act on the current row's room; see SetRoomStatus.
    connect(m_cleanAction, &QAction::triggered, this, [this] { SetRoomStatus(rsClean); });
    connect(m_dirtyAction, &QAction::triggered, this, [this] { SetRoomStatus(rsDirty); });
    // Recomputing just before a menu opens means its items match the cell that was right-clicked.
    connect(m_gridPopupMenu, &QMenu::aboutToShow, this,
            &TRoomSearchCenterSectionForm::GridPopupMenuPopup);
    connect(m_roomPopupMenu, &QMenu::aboutToShow, this,
            &TRoomSearchCenterSectionForm::GridPopupMenuPopup);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            &TRoomSearchCenterSectionForm::GridContextMenu);
    // A double click does what Enter does in the grid: open a stay, edit a room or book.
    connect(m_grid, &QTableView::doubleClicked, this,
            &TRoomSearchCenterSectionForm::ActivateSelection);
}

// m_dataSource holds a reference to m_list, so the grid must drop the model before the form's
// members are destroyed.
TRoomSearchCenterSectionForm::~TRoomSearchCenterSectionForm() {
    // The grid lets go of the data source before the list it shows goes.
    m_grid->setModel(nullptr);
}

// The action is parented to and added to the form, so it lives as long as the form and the form
// owns it.
QAction* TRoomSearchCenterSectionForm::MakeAction(const char* name) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    addAction(action);
    return action;
}

// Order matters here: setModel replaces the view's selection model, so the selection signals can
// only be connected after it. FillRoomTypes must run before LoadSectionCaptions so the combo has
// the "all" item whose text that method sets.
void TRoomSearchCenterSectionForm::InitSection() {
    ApplyStandardFont(this);
    m_gridPopupMenu->setFont(font());
    m_roomPopupMenu->setFont(font());
    // The data source reads m_list, which Refresh reloads in place, so the model and the form
    // always see the same list.
    m_dataSource = new TRoomSearchDataSource(Stores().Settings(), m_list, this);
    m_grid->setModel(m_dataSource);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TRoomSearchCenterSectionForm::GridPopupMenuPopup);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TRoomSearchCenterSectionForm::GridPopupMenuPopup);
    FillRoomTypes();
    LoadSectionCaptions();
    // Today and the two weeks a desk books into; a calendar week shows only past days on Sunday.
    m_period->SelectPeriod(PeriodIndex(TPeriodList::Future, QStringLiteral("Next 14 days")));
    // Sets the actions' state for an empty grid before the first refresh gives the grid a
    // selection.
    GridPopupMenuPopup();
    // Another desk's bookings, stays and room states show while the grid is in view, the focused
    // night and the selection kept.
    ReloadOnRemoteChange(
        this, Stores().Database().Notifier(),
        {TRecordKind::Reservation, TRecordKind::Room, TRecordKind::RoomType, TRecordKind::Guest},
        [this] {
            // Room types are refilled first so a renamed or deleted type is reflected before the
            // grid is reloaded with the chosen filter.
            FillRoomTypes();
            KeepScrollPosition(m_grid, [this] { Refresh(); });
        });
}

// Sets each caption by object name through ApplyCaption; the texts keep their "&" mnemonics.
void TRoomSearchCenterSectionForm::LoadSectionCaptions() {
    const std::initializer_list<std::pair<const char*, const char*>> captions = {
        {"grpGroups", "Room Search Center"},
        {"lblPeriod", "&Period"},
        {"lblFrom", "&From"},
        {"lblTo", "&To"},
        {"lblGuest", "&Guest"},
        {"lblRoomType", "Room t&ype"},
        {"lblAdults", "&Adults"},
        {"chkFreeOnly", "Free rooms &only"},
        {"SearchAction", "Search(F5)"},
        {"ReservationAction", "&New Reservation"},
        {"ReservationEditAction", "&Edit Reservation Details"},
        {"RoomEditAction", "E&dit Room Details"},
        {"PrintInvoiceAction", "Print &Invoice"},
        {"PrintReceiptAction", "Print &Receipt"},
        {"CheckInAction", "&Check In"},
        {"CheckOutAction", "Check &Out"},
        {"CleanAction", "Set this room as C&lean"},
        {"DirtyAction", "Set this room as &Dirty"},
    };
    for (const auto& [name, text] : captions) {
        ApplyCaption(this, QString::fromLatin1(name), QString::fromLatin1(text));
    }
    // The search button has no caption of its own and mirrors the search action's text.
    findChild<QPushButton*>(QStringLiteral("btnSearch"))->setText(m_searchAction->text());
    m_chkFreeOnly->setToolTip(
        FormCaption(QStringLiteral("FreeOnlyHint"),
                    QStringLiteral("Only rooms free on every night shown, or on the selected "
                                   "nights when several are selected")));
    m_edtAdults->setSpecialValueText(
        FormCaption(QStringLiteral("AnyAdults"), QStringLiteral("Any")));
    // Item 0 is the "all" entry that FillRoomTypes always adds, with an empty ID as its data.
    m_cbbRoomType->setItemText(
        0, FormCaption(QStringLiteral("AllRoomTypes"), QStringLiteral("All room types")));
    if (auto* pages = findChild<QTabWidget*>(QStringLiteral("PageControl"))) {
        pages->setTabText(0, FormCaption(QStringLiteral("DataPage"), QStringLiteral("Data")));
    }
    m_period->LoadCaptions();
    // Header captions and column widths belong to the model, so they are only set once InitSection
    // has created it.
    if (m_dataSource) {
        m_dataSource->LoadCaptions(this);
        LayOutColumns();
    }
}

void TRoomSearchCenterSectionForm::RefreshSection() {
    Refresh();
}

// Room types are refilled on every activation, because they may have changed while the form was
// hidden.
void TRoomSearchCenterSectionForm::ActivateSection() {
    FillRoomTypes();
    Refresh();
}

// Rebuilds the room type list and keeps the chosen type by its ID. If the query fails the combo is
// left as it was. The signal blocker stops currentIndexChanged from firing a Refresh for each
// rebuild step. The text of item 0 is reused so a translated caption survives the rebuild. If the
// chosen type is gone, findData gives -1 and std::max selects item 0, the "all" entry; for example
// a deleted type "T7" falls back to all room types.
void TRoomSearchCenterSectionForm::FillRoomTypes() {
    TRoomTypeList types;
    if (!Stores().Rooms().SearchRoomTypes(types, QString())) {
        return;
    }
    const QString chosen = m_cbbRoomType->currentData().toString();
    const QSignalBlocker quiet(m_cbbRoomType);
    const QString all = m_cbbRoomType->count() > 0 ? m_cbbRoomType->itemText(0)
                                                   : FormCaption(QStringLiteral("AllRoomTypes"),
                                                                 QStringLiteral("All room types"));
    m_cbbRoomType->clear();
    m_cbbRoomType->addItem(all, QString());
    for (const auto& type : types) {
        m_cbbRoomType->addItem(type->Name, type->ID);
    }
    m_cbbRoomType->setCurrentIndex(std::max(0, m_cbbRoomType->findData(chosen)));
}

// Pins the date the grid and the action rules use as today; after this call Refresh no longer
// takes today from the clock.
void TRoomSearchCenterSectionForm::SetToday(const QDate& today) {
    m_today = today;
    m_todayFixed = true;
    if (m_dataSource) {
        m_dataSource->SetToday(today);
    }
}

// Reloads the grid for the current filters and puts the focus and the selection back where they
// were.
void TRoomSearchCenterSectionForm::Refresh() {
    if (!m_dataSource) {
        return;
    }
    if (!m_todayFixed) {
        m_today = QDate::currentDate();
        m_dataSource->SetToday(m_today);
    }
    // The focused room and night, and the nights selected in that room, stay so across a refresh.
    const TRoomSearch* room = CurrentRoom();
    // The room is remembered by ID and the night by date, because the reload replaces m_list and
    // the old row and column numbers can point elsewhere.
    const QString roomID = room ? room->ID : QString();
    const QDate night = m_dataSource->Night(CurrentColumn());
    const int currentRow = CurrentRow();
    // Only nights selected in the focused room's row are kept; column 0 is the room column and is
    // skipped.
    QList<QDate> selectedNights;
    // Stays true when no night is selected, and turns false as soon as one kept night is booked or
    // has no cell.
    bool selectedFree = true;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes()) {
        if (room && index.row() == currentRow && index.column() >= 1) {
            selectedNights << m_dataSource->Night(index.column());
            const TSearchCell* cell = m_dataSource->Cell(index.row(), index.column());
            selectedFree = selectedFree && cell && cell->IsFree();
        }
    }
    // The filter is built before the reload because SelectedNights reads the selection of the grid
    // about to be replaced.
    const TRoomSearchFilter filter = Filter();

    const QDate from = m_edtFrom->date();
    const QDate to = m_edtTo->date();
    // The data source's period and room state display are set before the list is loaded, so the
    // model's day columns match the new list.
    m_dataSource->SetShowRoomStatus(HousekeepingOn(Stores().Settings()));
    m_dataSource->SetPeriod(from, to);
    std::vector<TNightClash> clashes;
    // The store also reports rooms that hold two live stays on one night; ReportClashes shows them
    // after the grid is in place.
    Stores().Reservations().LoadRoomSearchList(m_list, m_edtGuest->text().trimmed(), from, to,
                                               &clashes);
    FilterRoomSearch(m_list, filter, from);
    // The number of day columns can change with the period, so the columns are sized again on each
    // refresh.
    LayOutColumns();

    // A candidate row passes only when Cell gives a free cell for every remembered night; with no
    // remembered nights std::all_of yields true.
    const auto nightsFree = [this, &selectedNights](int candidate) {
        return std::all_of(selectedNights.begin(), selectedNights.end(), [&](const QDate& day) {
            const TSearchCell* cell = m_dataSource->Cell(candidate, m_dataSource->ColumnOf(day));
            return cell && cell->IsFree();
        });
    };
    // IndexOfID returns a negative row when the room is no longer in the filtered list.
    int row = m_list.IndexOfID(roomID);
    // Example: nights 3 to 5 were free and selected in room 101, then "Free rooms only" was ticked
    // and room 101 dropped out. IndexOfID returns -1, so the first row shown with nights 3 to 5
    // free takes the selection.
    if (!selectedNights.isEmpty() && selectedFree && (row < 0 || !nightsFree(row))) {
        // Nights chosen before a filter for the party or for free rooms move to the first room
        // shown that has them free, so the stay is still there to book.
        row = -1;
        // The loop stops at the first matching row; if none matches, row stays -1 and the grid is
        // left without a selection.
        for (int candidate = 0; candidate < m_list.Count() && row < 0; ++candidate) {
            row = nightsFree(candidate) ? candidate : -1;
        }
    }
    if (row >= 0) {
        // The focus returns to the remembered night's column, or to the room column when ColumnOf
        // gives a negative column for a night no longer shown.
        const QModelIndex index =
            m_dataSource->index(row, std::max(m_dataSource->ColumnOf(night), 0));
        QItemSelectionModel* selection = m_grid->selectionModel();
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        for (const QDate& selected : selectedNights) {
            const int column = m_dataSource->ColumnOf(selected);
            // A column of 0 or less is either the room column or a night outside the new period,
            // and is not reselected.
            if (column > 0) {
                selection->select(m_dataSource->index(row, column), QItemSelectionModel::Select);
            }
        }
        m_grid->scrollTo(index);
    }
    // The selection signals do not fire when no row is found, so the action state is recomputed
    // here in any case.
    GridPopupMenuPopup();
    ReportClashes(clashes);
}

// Returns the earliest and the latest selected night across every selected cell, in any row; the
// room column has no valid night and is ignored. Example: nights 10, 12 and 11 selected give the
// pair (10, 12). The pair holds the last night, not the checkout date.
std::pair<QDate, QDate> TRoomSearchCenterSectionForm::SelectedNights() const {
    QDate first;
    QDate last;
    if (m_dataSource) {
        for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes()) {
            const QDate night = m_dataSource->Night(index.column());
            if (night.isValid() && (!first.isValid() || night < first)) {
                first = night;
            }
            if (night.isValid() && (!last.isValid() || night > last)) {
                last = night;
            }
        }
    }
    if (first == last) {
        return {};  // one night or none: the filter asks about the whole period
    }
    return {first, last};
}

// FreeFrom and FreeTo are only filled when free-only is ticked; an empty pair makes the filter
// check the whole period.
TRoomSearchFilter TRoomSearchCenterSectionForm::Filter() const {
    TRoomSearchFilter filter;
    filter.RoomTypeID = m_cbbRoomType->currentData().toString();
    filter.Adults = m_edtAdults->value();
    filter.FreeOnly = m_chkFreeOnly->isChecked();
    if (filter.FreeOnly) {
        std::tie(filter.FreeFrom, filter.FreeTo) = SelectedNights();
    }
    return filter;
}

// Needs m_dataSource; it is only called after the checks in Refresh and LoadSectionCaptions. The
// header gets two text lines plus 10 pixels, at least HeaderHeight; with a 16-pixel font that is 2
// * 16 + 10 = 42 pixels.
void TRoomSearchCenterSectionForm::LayOutColumns() {
    QHeaderView* header = m_grid->horizontalHeader();
    // Never narrower than the caption in the current language.
    header->resizeSection(TRoomSearchDataSource::Room,
                          std::max(RoomColumnWidth, header->sectionSizeHint(0)));
    // Each day column uses the wider of DayColumnWidth and the header's size hint for its caption.
    for (int column = 1; column <= m_dataSource->Days(); ++column) {
        header->resizeSection(column, std::max(DayColumnWidth, header->sectionSizeHint(column)));
    }
    // Two lines of caption: the date and the weekday.
    header->setFixedHeight(std::max(HeaderHeight, 2 * header->fontMetrics().height() + 10));
}

void TRoomSearchCenterSectionForm::ReportClashes(const std::vector<TNightClash>& clashes) {
    QStringList lines;
    for (const TNightClash& clash : clashes) {
        // The key joins the room, the night and both reservation IDs, so the same clash between
        // the same two stays counts once.
        const QString key = clash.RoomID + u'|' + DateToSQL(clash.Night) + u'|' +
                            clash.ShownReservationID + u'|' + clash.OtherReservationID;
        // m_reportedClashes lives as long as the form, so a clash is logged and shown only on the
        // first refresh that finds it; later refreshes stay quiet about it.
        if (m_reportedClashes.contains(key)) {
            continue;
        }
        m_reportedClashes.insert(key);
        qWarning("Room %s holds two live stays on %s: %s (shown) and %s", qPrintable(clash.Room),
                 qPrintable(DateToSQL(clash.Night)), qPrintable(clash.ShownReservationID),
                 qPrintable(clash.OtherReservationID));
        // Each line of the message gives the room name and the night in the locale's short date
        // form.
        lines << clash.Room + QStringLiteral(": ") +
                     QLocale().toString(clash.Night, QLocale::ShortFormat);
    }
    // No message when every clash found has been reported before.
    if (lines.isEmpty()) {
        return;
    }
    ShowInfo(FormCaption(QStringLiteral("NightClash"),
                         QStringLiteral("These rooms hold two stays on the same night; the grid "
                                        "shows one of them. Please correct the reservations:")) +
                 u'\n' + lines.join(u'\n'),
             this);
}

bool TRoomSearchCenterSectionForm::eventFilter(QObject* watched, QEvent* event) {
    // The select-all is posted to run after the focus change has been fully handled, so it is not
    // undone by the click that gave the focus.
    if (watched == m_edtAdults && event->type() == QEvent::FocusIn) {
        // A click into the party takes the whole number, so the next key replaces it.
        QTimer::singleShot(0, m_edtAdults, &QSpinBox::selectAll);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed by returning true: in the grid they activate the
        // selection, and in the adults box and the period fields they run the search.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_grid) {
                ActivateSelection();
            } else {
                m_searchAction->trigger();
            }
            return true;
        }
    }
    return TSectionBaseForm::eventFilter(watched, event);
}

// Returns -1 without a model, without a current index, or when the current index points past the
// rows of the reloaded list.
int TRoomSearchCenterSectionForm::CurrentRow() const {
    if (!m_dataSource) {
        return -1;
    }
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    return current.isValid() && current.row() < m_dataSource->rowCount() ? current.row() : -1;
}

// Gives -1 whenever CurrentRow does; column 0 is the room column, and columns from 1 on are
// nights.
int TRoomSearchCenterSectionForm::CurrentColumn() const {
    if (CurrentRow() < 0) {
        return -1;
    }
    return m_grid->selectionModel()->currentIndex().column();
}

const TRoomSearch* TRoomSearchCenterSectionForm::CurrentRoom() const {
    return m_dataSource ? m_dataSource->Row(CurrentRow()) : nullptr;
}

const TSearchCell* TRoomSearchCenterSectionForm::CurrentCell() const {
    return m_dataSource ? m_dataSource->Cell(CurrentRow(), CurrentColumn()) : nullptr;
}

// Computes what may be done at the current cell and selection, and sets each action's enabled
// state, its reasons and the status bar text. It is connected to the selection changes and to both
// menus' aboutToShow, and is called after every change of data. Rights are checked per action name
// against the form's object name.
void TRoomSearchCenterSectionForm::GridPopupMenuPopup() {
    TRoomSearchActionInput input;
    const QString form = objectName();
    input.HasRight = [this, &form](const QString& action) {
        return Stores().Security().HasRight(form, action);
    };
    input.Row = CurrentRoom();
    input.Cell = CurrentCell();
    const TSelectedStay selection = CurrentSelection();
    input.Selection = selection.Block;
    input.Housekeeping = HousekeepingOn(Stores().Settings());
    input.CheckInAtCheckInDate = Stores().Settings().Hotel().CheckInOnArrivalDay;
    input.Today = m_today;
    const TRoomSearchActionState state = RoomSearchActions(input);
    m_reservationAction->setEnabled(state.NewReservation);
    m_reservationEditAction->setEnabled(state.EditReservation);
    m_printInvoiceAction->setEnabled(state.PrintInvoice);
    m_printReceiptAction->setEnabled(state.PrintReceipt);
    m_checkInAction->setEnabled(state.CheckIn);
    m_checkOutAction->setEnabled(state.CheckOut);
    m_roomEditAction->setEnabled(state.EditRoom);
    // The status actions are hidden unless RoomSearchActions makes them visible, and enabled only
    // when visible and allowed.
    m_cleanAction->setVisible(state.RoomStatusVisible);
    m_dirtyAction->setVisible(state.RoomStatusVisible);
    m_cleanAction->setEnabled(state.RoomStatusVisible && state.SetClean);
    m_dirtyAction->setEnabled(state.RoomStatusVisible && state.SetDirty);

    // Why each action is not offered, on hover and in the status bar.
    const bool booked = input.Cell && !input.Cell->IsFree();
    // Maps a refusal reason to text: a missing right or a missing reservation have fixed texts,
    // and a refusal by selection or reservation rules uses the text made for that action.
    auto why = [&](TGridReason reason, const QString& ruleText) {
        switch (reason) {
            case TGridReason::None:
                return QString();
            case TGridReason::NoRight:
                return NoRightText();
            case TGridReason::NoReservation:
                return NoReservationText();
            case TGridReason::Selection:
            case TGridReason::Reservation:
                return ruleText;
        }
        return QString();
    };
    const QString newWhy = why(state.NewReservationWhy, StayBlockText(state.StayBlock));
    // The check-in text reads the room name and the cell's arrival date, so it is only built when
    // the cell holds a stay.
    const QString checkInWhy =
        why(state.CheckInWhy,
            booked ? CheckInBlockText(state.CheckInBlock, input.Row->Name, input.Cell->CheckInDate)
                   : QString());
    const QString checkOutWhy = why(state.CheckOutWhy, CheckOutBlockText(state.CheckOutBlock));
    // Edit and print have no rule of their own: on a booked cell a refusal is put down to a
    // missing right, and anywhere else to there being no reservation.
    const QString stayWhy = booked ? NoRightText() : NoReservationText();
    for (const auto& [action, reason] :
         {std::pair{m_reservationAction, newWhy}, std::pair{m_checkInAction, checkInWhy},
          std::pair{m_checkOutAction, checkOutWhy},
          std::pair{m_reservationEditAction, state.EditReservation ? QString() : stayWhy},
          std::pair{m_printInvoiceAction, state.PrintInvoice ? QString() : stayWhy},
          std::pair{m_printReceiptAction, state.PrintReceipt ? QString() : stayWhy}}) {
        // An empty tooltip shows the action's own text.
        action->setToolTip(reason);
        // The same reason goes into the tooltip and the status tip, so the menus and the buttons
        // both show it.
        action->setStatusTip(reason);
    }

    // The status bar tells what holds the desk back where it stands: a selection that books
    // nothing, or a stay that can be neither checked in nor out.
    const bool manyCells = m_grid->selectionModel()->selectedIndexes().size() > 1;
    // The new-reservation reason shows only when the selection itself blocks booking; a lone click
    // on a free cell, which gives NoNight, is not reported. Example: two cells selected where one
    // night is taken gives the "already taken" text. On a booked cell where neither check-in nor
    // check-out is allowed, the reason from the reservation rules is shown instead.
    QString status;
    if (state.NewReservationWhy == TGridReason::Selection &&
        state.StayBlock != TStayBlock::NoNight && (manyCells || !booked)) {
        status = newWhy;
    } else if (booked && !state.CheckIn && !state.CheckOut) {
        // A check-in refusal by the reservation rules takes precedence; otherwise the check-out
        // reason is shown.
        status = state.CheckInWhy == TGridReason::Reservation ? checkInWhy : checkOutWhy;
    }
    // The status bar is only written when the text changes, not on each selection change.
    if (status != m_statusText) {
        m_statusText = status;
        ShowStatusText(this, status);
    }
    // A message put up by a failed booking attempt is hidden once the selection no longer blocks
    // booking. Messages about saved bookings clear m_selectionMessage, so they stay up.
    if (m_selectionMessage && state.NewReservationWhy != TGridReason::Selection) {
        m_selectionMessage = false;
        m_messageBar->hide();
    }
}

// Gives the text for a selection that makes no bookable stay; TStayBlock::None gives an empty
// string.
QString TRoomSearchCenterSectionForm::StayBlockText(TStayBlock block) const {
    switch (block) {
        case TStayBlock::None:
            break;
        case TStayBlock::NoNight:
            return FormCaption(QStringLiteral("SelectNights"),
                               QStringLiteral("Select the free nights to book in a room's row."));
        case TStayBlock::TakenNight:
            return FormCaption(
                QStringLiteral("SelectionTaken"),
                QStringLiteral("The selection holds a night that is already taken: select free "
                               "nights only."));
        case TStayBlock::SeveralRooms:
            return FormCaption(
                QStringLiteral("SelectionRooms"),
                QStringLiteral("The selection spans several rooms: a booking is for one room."));
        case TStayBlock::Gap:
            return FormCaption(QStringLiteral("SelectionGap"),
                               QStringLiteral("The selected nights have a gap: select nights "
                                              "that follow each other."));
    }
    return {};
}

// Only a click on the room column opens the room menu; a click on a night or outside any cell
// opens the stay menu.
void TRoomSearchCenterSectionForm::GridContextMenu(const QPoint& pos) {
    const QModelIndex index = m_grid->indexAt(pos);
    QMenu* menu = index.isValid() && index.column() == TRoomSearchDataSource::Room
                      ? m_roomPopupMenu
                      : m_gridPopupMenu;
    menu->popup(m_grid->viewport()->mapToGlobal(pos));
}

// Turns the selected cells into a stay through SelectedStay. With nothing selected the current
// cell stands in, and with neither the list of cells is empty. Each column is turned into a day
// index by subtracting one, so the room column becomes -1.
TSelectedStay TRoomSearchCenterSectionForm::CurrentSelection() const {
    if (!m_dataSource) {
        return {};
    }
    QModelIndexList indexes = m_grid->selectionModel()->selectedIndexes();
    if (indexes.isEmpty()) {
        const QModelIndex current = m_grid->selectionModel()->currentIndex();
        if (current.isValid()) {
            indexes << current;
        }
    }
    std::vector<TGridCell> cells;
    cells.reserve(static_cast<std::size_t>(indexes.size()));
    for (const QModelIndex& index : indexes) {
        cells.push_back({index.row(), index.column() - 1});
    }
    return SelectedStay(m_list, cells);
}

// Example: nights in columns 3 to 5 give FirstDay 2 and LastDay 4, so check-in is Night(3) and
// check-out is Night(5) plus one day, the morning after the last night.
std::optional<TRoomSearchCenterSectionForm::TFreeStay>
TRoomSearchCenterSectionForm::SelectedFreeStay() const {
    const TSelectedStay stay = CurrentSelection();
    if (stay.Block != TStayBlock::None) {
        return std::nullopt;
    }
    return TFreeStay{m_dataSource->Row(stay.Row)->ID, m_dataSource->Night(stay.FirstDay + 1),
                     m_dataSource->Night(stay.LastDay + 1).addDays(1)};
}

// The action state is recomputed first, so the isEnabled checks below match the current selection.
void TRoomSearchCenterSectionForm::ActivateSelection() {
    GridPopupMenuPopup();
    const int column = CurrentColumn();
    if (column == TRoomSearchDataSource::Room) {
        if (m_roomEditAction->isEnabled()) {
            m_roomEditAction->trigger();
        }
        return;
    }
    const TSearchCell* cell = CurrentCell();
    const bool onStay = cell && !cell->IsFree();
    // A stay under the focus, alone or with nights of its own, is opened; anything else books.
    bool oneStay = onStay;
    // Every selected cell must belong to the focused stay; the && stops before cell is read once
    // oneStay is false, so a free or missing focused cell is never dereferenced.
    for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes()) {
        const TSearchCell* other = m_dataSource->Cell(index.row(), index.column());
        oneStay = oneStay && other && other->ReservationID == cell->ReservationID;
    }
    // A stay whose edit action is disabled is left alone here and does not fall through to
    // booking.
    if (oneStay) {
        if (m_reservationEditAction->isEnabled()) {
            m_reservationEditAction->trigger();
        }
        return;
    }
    if (m_reservationAction->isEnabled()) {
        m_reservationAction->trigger();
        return;
    }
    // Nothing to book: say why rather than open an empty booking.
    m_messageBar->Show(m_reservationAction->toolTip());
    // Marks the message bar as showing a selection message, so GridPopupMenuPopup hides it when
    // the selection can book again.
    m_selectionMessage = true;
}

// Focuses the first night of the given reservation in the room's row. When no cell holds the
// reservation, the last day column is used. Cell i is in column i + 1.
void TRoomSearchCenterSectionForm::FocusStay(const QString& roomID, const QString& reservationID) {
    const int row = m_list.IndexOfID(roomID);
    if (row < 0) {
        return;
    }
    const TRoomSearch& room = m_list.Items(row);
    int column = m_dataSource->Days();
    for (std::size_t i = 0; i < room.Cells.size(); ++i) {
        if (room.Cells[i].ReservationID == reservationID) {
            column = static_cast<int>(i) + 1;
            break;
        }
    }
    const QModelIndex index = m_dataSource->index(row, column);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_grid->scrollTo(index);
    GridPopupMenuPopup();
}

// Loads the reservation of the focused room and night; with no room or no valid night, or when
// nothing is found, the ID stays empty, and callers check for that.
TReservation TRoomSearchCenterSectionForm::CurrentReservation() const {
    TReservation reservation;
    const TRoomSearch* room = CurrentRoom();
    const QDate night = m_dataSource ? m_dataSource->Night(CurrentColumn()) : QDate();
    if (room && night.isValid()) {
        Stores().Reservations().LoadReservationByRoomNight(reservation, room->ID, night);
    }
    return reservation;
}

// Refreshes the grid, then focuses the saved stay or explains why it cannot be seen. A stay that
// holds no room stops here after the refresh.
void TRoomSearchCenterSectionForm::AfterReservationSaved(const TReservation& saved) {
    Refresh();
    if (!ReservationStatus::HoldsRoom(saved.Status)) {
        return;  // a cancelled stay holds no night to show
    }
    // The stay overlaps the period when it arrives by the last shown night and leaves after the
    // first shown day, because the checkout day is not a night of the stay. Example: period 1 to
    // 14 and a stay from 14 to 16 overlap; a stay from 20 to 22 does not. An inverted period never
    // overlaps.
    const bool inPeriod = saved.CheckInDate <= m_edtTo->date() &&
                          saved.CheckOutDate > m_edtFrom->date() &&
                          m_edtFrom->date() <= m_edtTo->date();
    // Inside the period but missing from the list means a filter hides the room.
    if (inPeriod && m_list.IndexOfID(saved.RoomID) >= 0) {
        FocusStay(saved.RoomID, saved.ID);
        return;
    }
    const QString stay = saved.GuestName + QStringLiteral(", ") + saved.Room +
                         QStringLiteral(", ") +
                         StayDatesText(saved.CheckInDate, saved.CheckOutDate);
    const QString text =
        inPeriod ? FormCaption(QStringLiteral("SavedFiltered"),
                               QStringLiteral("The booking (%s) is hidden by the filters."))
                 : FormCaption(QStringLiteral("SavedOutside"),
                               QStringLiteral("The booking (%s) is outside the period shown."));
    // Cleared so a later selection change does not hide this message, since it is not about the
    // selection.
    m_selectionMessage = false;
    // The reservation is captured by value, so the "Show it" button still has it after this call
    // returns.
    m_messageBar->Show(FillPlaceholder(text, stay),
                       FormCaption(QStringLiteral("ShowBooking"), QStringLiteral("Show it")),
                       [this, saved] { ShowStay(saved); });
}

// Clears every filter and the guest text and, if needed, moves the period so the saved stay shows,
// then focuses it.
void TRoomSearchCenterSectionForm::ShowStay(const TReservation& saved) {
    {
        // One refresh once everything is set.
        const QSignalBlocker type(m_cbbRoomType);
        // With the filters' signals blocked, one Refresh runs after all of them are set instead of
        // one for each filter.
        const QSignalBlocker adults(m_edtAdults);
        const QSignalBlocker free(m_chkFreeOnly);
        m_cbbRoomType->setCurrentIndex(0);
        m_edtAdults->setValue(0);
        m_chkFreeOnly->setChecked(false);
        m_edtGuest->clear();
        const QDate from = m_edtFrom->date();
        const QDate to = m_edtTo->date();
        // std::max covers a stay whose checkout equals its check-in, which then counts its arrival
        // day as its last night.
        const QDate lastNight = std::max(saved.CheckInDate, saved.CheckOutDate.addDays(-1));
        // The period moves when the stay starts before it, ends after it, or the period is
        // inverted.
        if (saved.CheckInDate < from || lastNight > to || to < from) {
            // The stay from its first night, in a period as long as the one shown.
            const qint64 days =
                std::max(from.daysTo(to) + 1, saved.CheckInDate.daysTo(lastNight) + 1);
            // Example: 14 days are shown and the stay runs from the 20th to the 25th, with its
            // last night on the 24th. days is max(14, 5) = 14, so the period becomes the 20th to
            // the 33rd day. An inverted period gives a length of zero or less, so the stay's own
            // length is used.
            m_edtFrom->setDate(saved.CheckInDate);
            m_edtTo->setDate(saved.CheckInDate.addDays(days - 1));
        }
    }
    // The period's date edits have no signal wired to Refresh, so the new period only shows once
    // this call runs.
    Refresh();
    FocusStay(saved.RoomID, saved.ID);
    m_grid->setFocus();
}

void TRoomSearchCenterSectionForm::ReservationActionExecute() {
    const std::optional<TFreeStay> stay = SelectedFreeStay();
    if (!stay) {
        m_messageBar->Show(StayBlockText(CurrentSelection().Block));
        m_selectionMessage = true;
        return;
    }
    // If the selection makes no bookable stay, the bar shows the same block text the status bar
    // would show.
    TReservation reservation;
    // The party the grid was filtered for is the party booked.
    if (NewReservationForStay(
            Stores(), this,
            {stay->RoomID, stay->CheckIn, stay->CheckOut, std::max(1, m_edtAdults->value())},
            reservation)) {
        // The party size comes from the adults filter; 0 means any there, so a booking takes at
        // least one adult.
        AfterReservationSaved(reservation);
    }
    m_grid->setFocus();
}

// Does nothing when no reservation lies under the focus; after a successful edit the grid is
// refreshed and the stay is focused again.
void TRoomSearchCenterSectionForm::ReservationEditActionExecute() {
    TReservation reservation = CurrentReservation();
    if (reservation.ID.isEmpty()) {
        return;
    }
    if (EditReservation(Stores(), this, reservation)) {
        AfterReservationSaved(reservation);
    }
    m_grid->setFocus();
}

// The room is loaded from the store by ID rather than taken from the grid's row, and the grid is
// only refreshed when the dialog is accepted.
void TRoomSearchCenterSectionForm::RoomEditActionExecute() {
    const TRoomSearch* current = CurrentRoom();
    if (!current) {
        return;
    }
    TRoom room;
    if (!Stores().Rooms().LoadRoomByID(room, current->ID) || room.ID.isEmpty()) {
        return;
    }
    TRoomEditForm dialog(Stores(), this);
    dialog.Setup(room);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        Refresh();
    }
    m_grid->setFocus();
}

// The services are loaded along with the reservation; if loading them fails, nothing is printed.
void TRoomSearchCenterSectionForm::PrintActionExecute(TDocumentKind kind) {
    const TReservation reservation = CurrentReservation();
    if (reservation.ID.isEmpty()) {
        return;
    }
    TReservationServiceList services;
    if (!Stores().Reservations().LoadReservationServices(services, reservation.ID)) {
        return;
    }
    PrintReservationDocument(Stores(), this, kind, reservation, services);
}

// Only a booked cell can be checked in, and ConfirmEarlyCheckIn is given the cell's arrival date
// and the form's today.
void TRoomSearchCenterSectionForm::CheckInActionExecute() {
    const TRoomSearch* room = CurrentRoom();
    const TSearchCell* cell = CurrentCell();
    if (!room || !cell || cell->IsFree()) {
        return;
    }
    const QString roomID = room->ID;
    if (!ConfirmEarlyCheckIn(cell->CheckInDate, m_today, this)) {
        return;
    }
    const TStatusChangeResult result =
        Stores().Reservations().CheckInReservation(cell->ReservationID, roomID);
    // A failed statement has been reported already.
    if (result.Outcome == TStatusChangeResult::RoomDirty) {
        // A dirty room blocks check-in and is explained with its own message; a wrong stored
        // status uses the store's text for that status.
        ShowInfo(FormCaption(QStringLiteral("CheckIn"),
                             QStringLiteral("This reservation can't be set as CheckIn, because "
                                            "its room is Dirty, please clean it.")),
                 this);
    } else if (result.Outcome == TStatusChangeResult::WrongStatus) {
        ShowInfo(Stores().Reservations().StoredStatusMessage(result.Stored), this);
    }
    // The grid is refreshed whatever the outcome, so it shows the state now stored.
    Refresh();
}

// The check-out confirmation is given the cell's balance; only a wrong stored status is explained
// after the call.
void TRoomSearchCenterSectionForm::CheckOutActionExecute() {
    const TRoomSearch* room = CurrentRoom();
    const TSearchCell* cell = CurrentCell();
    if (!room || !cell || cell->IsFree() ||
        !ConfirmCheckOut(Stores().Settings(), cell->Balance, this)) {
        return;
    }
    const TStatusChangeResult result =
        Stores().Reservations().CheckOutReservation(cell->ReservationID, room->ID);
    if (result.Outcome == TStatusChangeResult::WrongStatus) {
        ShowInfo(Stores().Reservations().StoredStatusMessage(result.Stored), this);
    }
    Refresh();
}

// Writes the room status to the store first; only when that succeeds is the row in m_list changed
// in place and repainted, with no full reload. The actions are recomputed because which of clean
// and dirty is allowed depends on the new status.
void TRoomSearchCenterSectionForm::SetRoomStatus(int status) {
    const int row = CurrentRow();
    TRoomSearch* room = m_dataSource ? m_dataSource->Row(row) : nullptr;
    if (!room || !Stores().Rooms().SetRoomStatus(room->ID, status)) {
        return;
    }
    room->Status = status;
    m_dataSource->RefreshRow(row);
    GridPopupMenuPopup();
}
