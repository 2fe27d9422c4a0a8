/*
 * Implements the room search section: a period and guest filter beside a grid with one row per
 * room, the room column first and then one column per night. Refresh reloads m_list through the
 * global FrameManager for the chosen dates. It keeps the focused room and night, and reports each
 * double-booked night once. GridPopupMenuPopup recomputes which actions apply to the current cell;
 * it runs on focus changes, refreshes and menu openings. The action handlers work on the current
 * room or cell, or on a run of free nights, and then refresh the grid.
 */
#include "occupancy/RoomSearchCenterSectionForm.h"

#include <QAction>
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
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtGlobal>

#include <algorithm>

#include "common/Values.h"
#include "data/FrameManager.h"
#include "documents/PrintDocuments.h"
#include "occupancy/RoomSearchDataSource.h"
#include "reports/PeriodSelector.h"
#include "reservations/Reservation.h"
#include "reservations/ReservationEditForm.h"
#include "rooms/RoomEditForm.h"
#include "rooms/RoomType.h"
#include "shell/DialogBase.h"
#include "shell/MessageDialogs.h"
#include "shell/UiSeams.h"

namespace {

// Minimum sizes in pixels. LayOutColumns widens a column when its caption needs more, and the
// header grows to fit two caption lines.
constexpr int RoomColumnWidth = 80;
constexpr int DayColumnWidth = 100;
constexpr int RowHeight = 50;
constexpr int HeaderHeight = 40;

// Only the value 1 turns room status on. With no FrameManager, it reads as off.
bool HousekeepingOn() {
    return FrameManager && FrameManager->RoomStatusEnabled() == 1;
}

}  // namespace

TRoomSearchCenterSectionForm::TRoomSearchCenterSectionForm(QWidget* parent)
    : TSectionBaseForm(parent, QStringLiteral("RoomSearchCenterSectionForm")),
      m_today(QDate::currentDate()) {
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* groups = new QGroupBox(splitter);
    groups->setObjectName(QStringLiteral("grpGroups"));
    auto* search = new QVBoxLayout(groups);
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
    auto* btnSearch = new QPushButton(groups);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    search->addWidget(btnSearch);
    search->addStretch();
    // The selector gets the combo and both date edits. Refresh reads the dates from the edits, not
    // from the selector.
    m_period = new TPeriodSelector(TPeriodKind::Future, m_cbbPeriod, m_edtFrom, m_edtTo);

    auto* pages = new QTabWidget(splitter);
    pages->setObjectName(QStringLiteral("PageControl"));
    auto* dataPage = new QWidget(pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* dataLayout = new QVBoxLayout(dataPage);
    m_grid = NewRecordGrid(dataPage);
    // Single cells with extended selection, so a run of nights in one row can be chosen for a new
    // reservation (see SelectedFreeStay).
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setWordWrap(true);
    // Sorting stays off, because a row is found by its index in m_list (IndexOfID, Row) and used
    // as the model row as is.
    m_grid->setSortingEnabled(false);
    // Column positions must stay fixed, since a column number maps straight to a night.
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->horizontalHeader()->setDefaultSectionSize(DayColumnWidth);
    // GridContextMenu picks the room menu or the cell menu from where the click landed.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    dataLayout->addWidget(m_grid);
    pages->addTab(dataPage, QString());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 1000});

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

    m_gridPopupMenu = new QMenu(this);
    m_gridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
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
    m_roomPopupMenu->addAction(m_roomEditAction);
    m_roomPopupMenu->addSeparator();
    // The clean and dirty actions are shared by both menus, so they have one enabled state.
    m_roomPopupMenu->addActions({m_cleanAction, m_dirtyAction});

    connect(btnSearch, &QPushButton::clicked, m_searchAction, &QAction::trigger);
    connect(m_searchAction, &QAction::triggered, this, &TRoomSearchCenterSectionForm::Refresh);
    connect(m_edtGuest, &QLineEdit::returnPressed, m_searchAction, &QAction::trigger);
    // Enter in the period combo or in the date edits runs the search through eventFilter. The
    // guest field uses returnPressed instead.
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
    connect(m_cleanAction, &QAction::triggered, this, [this] { SetRoomStatus(rsClean); });
    connect(m_dirtyAction, &QAction::triggered, this, [this] { SetRoomStatus(rsDirty); });
    // Both menus recompute the action states just before they show.
    connect(m_gridPopupMenu, &QMenu::aboutToShow, this,
            &TRoomSearchCenterSectionForm::GridPopupMenuPopup);
    connect(m_roomPopupMenu, &QMenu::aboutToShow, this,
            &TRoomSearchCenterSectionForm::GridPopupMenuPopup);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            &TRoomSearchCenterSectionForm::GridContextMenu);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Column 0 is the room column, where a double-click does nothing.
        if (index.column() < 1) {
            return;
        }
        // Enabled flags are recomputed for the clicked cell before an action is chosen.
        GridPopupMenuPopup();
        const TSearchCell* cell = CurrentCell();
        // An occupied cell opens its reservation; a free cell, or none, starts a new one.
        QAction* action = cell && !cell->IsFree() ? m_reservationEditAction : m_reservationAction;
        if (action->isEnabled()) {
            action->trigger();
        }
    });
}

TRoomSearchCenterSectionForm::~TRoomSearchCenterSectionForm() {
    // The grid lets go of the data source before the list it shows goes.
    m_grid->setModel(nullptr);
}

QAction* TRoomSearchCenterSectionForm::MakeAction(const char* name) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    addAction(action);
    return action;
}

void TRoomSearchCenterSectionForm::InitSection() {
    ApplyStandardFont(this);
    m_gridPopupMenu->setFont(font());
    m_roomPopupMenu->setFont(font());
    // The data source is created here, not in the constructor. Until then, the methods that check
    // m_dataSource return early or return empty values.
    m_dataSource = new TRoomSearchDataSource(m_list, this);
    m_grid->setModel(m_dataSource);
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TRoomSearchCenterSectionForm::GridPopupMenuPopup);
    LoadSectionCaptions();
    // Today and the two weeks a desk books into; a calendar week shows only past days on Sunday.
    m_period->SelectPeriod(PeriodIndex(TPeriodList::Future, QStringLiteral("Next 14 days")));
    GridPopupMenuPopup();
}

void TRoomSearchCenterSectionForm::LoadSectionCaptions() {
    const std::initializer_list<std::pair<const char*, const char*>> captions = {
        {"grpGroups", "Room Search Center"},
        {"lblPeriod", "&Period"},
        {"lblFrom", "&From"},
        {"lblTo", "&To"},
        {"lblGuest", "&Guest"},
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
    // The button copies the action's text, so both always show the same caption.
    findChild<QPushButton*>(QStringLiteral("btnSearch"))->setText(m_searchAction->text());
    if (auto* pages = findChild<QTabWidget*>(QStringLiteral("PageControl"))) {
        pages->setTabText(0, FormCaption(QStringLiteral("DataPage"), QStringLiteral("Data")));
    }
    m_period->LoadCaptions();
    if (m_dataSource) {
        m_dataSource->LoadCaptions(this);
        // Captions change the header's size hints, so the columns are laid out again.
        LayOutColumns();
    }
}

void TRoomSearchCenterSectionForm::RefreshSection() {
    Refresh();
}

void TRoomSearchCenterSectionForm::ActivateSection() {
    Refresh();
}

// Pins today: later refreshes stop reading the clock.
void TRoomSearchCenterSectionForm::SetToday(const QDate& today) {
    m_today = today;
    m_todayFixed = true;
    if (m_dataSource) {
        m_dataSource->SetToday(today);
    }
}

void TRoomSearchCenterSectionForm::Refresh() {
    if (!m_dataSource) {
        return;
    }
    if (!m_todayFixed) {
        m_today = QDate::currentDate();
        m_dataSource->SetToday(m_today);
    }
    // The focused room and night stay focused across a refresh.
    const TRoomSearch* room = CurrentRoom();
    const QString roomID = room ? room->ID : QString();
    const QDate night = m_dataSource->Night(CurrentColumn());

    const QDate from = m_edtFrom->date();
    const QDate to = m_edtTo->date();
    // Set before the load, so the data source knows the shape of the columns that the new list
    // fills.
    m_dataSource->SetShowRoomStatus(HousekeepingOn());
    m_dataSource->SetPeriod(from, to);
    std::vector<TNightClash> clashes;
    // The load also collects nights on which one room holds two live stays.
    FrameManager->LoadRoomSearchList(m_list, m_edtGuest->text().trimmed(), from, to, &clashes);
    LayOutColumns();

    // An empty or vanished room ID finds no row, and the focus is then left as it is.
    const int row = m_list.IndexOfID(roomID);
    if (row >= 0) {
        const QModelIndex index =
            m_dataSource->index(row, std::max(m_dataSource->ColumnOf(night), 0));
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_grid->scrollTo(index);
    }
    GridPopupMenuPopup();
    ReportClashes(clashes);
}

void TRoomSearchCenterSectionForm::LayOutColumns() {
    QHeaderView* header = m_grid->horizontalHeader();
    // Never narrower than the caption in the current language.
    header->resizeSection(TRoomSearchDataSource::Room,
                          std::max(RoomColumnWidth, header->sectionSizeHint(0)));
    // Night columns run from 1 to Days inclusive: with 14 days, columns 1 to 14.
    for (int column = 1; column <= m_dataSource->Days(); ++column) {
        header->resizeSection(column, std::max(DayColumnWidth, header->sectionSizeHint(column)));
    }
    // Two lines of caption: the date and the weekday.
    header->setFixedHeight(std::max(HeaderHeight, 2 * header->fontMetrics().height() + 10));
}

void TRoomSearchCenterSectionForm::ReportClashes(const std::vector<TNightClash>& clashes) {
    QStringList lines;
    for (const TNightClash& clash : clashes) {
        // The key joins room, night and both reservation IDs. m_reportedClashes persists across
        // refreshes, so each clash is logged and shown once per form instance.
        const QString key = clash.RoomID + u'|' + DateToSQL(clash.Night) + u'|' +
                            clash.ShownReservationID + u'|' + clash.OtherReservationID;
        if (m_reportedClashes.contains(key)) {
            continue;
        }
        m_reportedClashes.insert(key);
        qWarning("Room %s holds two live stays on %s: %s (shown) and %s", qPrintable(clash.Room),
                 qPrintable(DateToSQL(clash.Night)), qPrintable(clash.ShownReservationID),
                 qPrintable(clash.OtherReservationID));
        lines << clash.Room + QStringLiteral(": ") +
                     QLocale().toString(clash.Night, QLocale::ShortFormat);
    }
    // When every clash was reported before, no message box appears.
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
    // The filter is installed only on the period combo and the two date edits.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_searchAction->trigger();
            return true;
        }
    }
    return TSectionBaseForm::eventFilter(watched, event);
}

int TRoomSearchCenterSectionForm::CurrentRow() const {
    if (!m_dataSource) {
        return -1;
    }
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    // A current index beyond the row count, left from a longer list, counts as no row.
    return current.isValid() && current.row() < m_dataSource->rowCount() ? current.row() : -1;
}

int TRoomSearchCenterSectionForm::CurrentColumn() const {
    // With no valid row, the column is reported as -1 as well.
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

void TRoomSearchCenterSectionForm::GridPopupMenuPopup() {
    TRoomSearchActionInput input;
    const QString form = objectName();
    // form is captured by reference, so the function is only valid while this call runs.
    input.HasRight = [&form](const QString& action) {
        return FrameManager && FrameManager->HasRight(form, action);
    };
    input.Row = CurrentRoom();
    input.Cell = CurrentCell();
    input.Housekeeping = HousekeepingOn();
    // The setting is read on every recompute and defaults to 0, meaning off.
    input.CheckInAtCheckInDate =
        FrameManager && FrameManager->GetSettingInt(QStringLiteral("Config"),
                                                    QStringLiteral("CheckInAtCheckInDate"), 0) == 1;
    input.Today = m_today;
    const TRoomSearchActionState state = RoomSearchActions(input);
    m_reservationAction->setEnabled(state.NewReservation);
    m_reservationEditAction->setEnabled(state.EditReservation);
    m_printInvoiceAction->setEnabled(state.PrintInvoice);
    m_printReceiptAction->setEnabled(state.PrintReceipt);
    m_checkInAction->setEnabled(state.CheckIn);
    m_checkOutAction->setEnabled(state.CheckOut);
    m_roomEditAction->setEnabled(state.EditRoom);
    // With housekeeping off, clean and dirty are hidden from both menus, not just disabled.
    m_cleanAction->setVisible(state.RoomStatusVisible);
    m_dirtyAction->setVisible(state.RoomStatusVisible);
    m_cleanAction->setEnabled(state.RoomStatusVisible && state.SetClean);
    m_dirtyAction->setEnabled(state.RoomStatusVisible && state.SetDirty);
}

void TRoomSearchCenterSectionForm::GridContextMenu(const QPoint& pos) {
    const QModelIndex index = m_grid->indexAt(pos);
    // A click on the room column opens the room menu; any other cell, or empty space, opens the
    // cell menu.
    QMenu* menu = index.isValid() && index.column() == TRoomSearchDataSource::Room
                      ? m_roomPopupMenu
                      : m_gridPopupMenu;
    menu->popup(m_grid->viewport()->mapToGlobal(pos));
}

std::optional<TRoomSearchCenterSectionForm::TFreeStay>
TRoomSearchCenterSectionForm::SelectedFreeStay() const {
    if (!m_dataSource) {
        return std::nullopt;
    }
    // With no selection, the current cell alone counts as the selection.
    QModelIndexList cells = m_grid->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        const QModelIndex current = m_grid->selectionModel()->currentIndex();
        if (current.isValid()) {
            cells << current;
        }
    }
    if (cells.isEmpty()) {
        return std::nullopt;
    }
    // All cells must be free and in one row, with no gaps. Columns 3, 4 and 5 give first 3 and
    // last 5, and 5 − 3 + 1 = 3 cells. Columns 3 and 5 alone give 3 ≠ 2, so no stay.
    const int row = cells.front().row();
    int first = cells.front().column();
    int last = first;
    for (const QModelIndex& index : cells) {
        const TSearchCell* cell = m_dataSource->Cell(index.row(), index.column());
        if (index.row() != row || !cell || !cell->IsFree()) {
            return std::nullopt;
        }
        first = std::min(first, index.column());
        last = std::max(last, index.column());
    }
    if (last - first + 1 != cells.size()) {
        return std::nullopt;  // a gap, or a night chosen twice
    }
    // Check-out is the day after the last selected night.
    return TFreeStay{m_dataSource->Row(row)->ID, m_dataSource->Night(first),
                     m_dataSource->Night(last).addDays(1)};
}

void TRoomSearchCenterSectionForm::FocusStay(const QString& roomID, const QString& reservationID) {
    const int row = m_list.IndexOfID(roomID);
    if (row < 0) {
        return;
    }
    const TRoomSearch& room = m_list.Items(row);
    // When the reservation has no cell in the period, focus falls back to the last night column.
    // Cells[i] maps to column i + 1.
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

TReservation TRoomSearchCenterSectionForm::CurrentReservation() const {
    TReservation reservation;
    const TRoomSearch* room = CurrentRoom();
    const QDate night = m_dataSource ? m_dataSource->Night(CurrentColumn()) : QDate();
    // With no reservation on that night, the ID stays empty; the callers test for that and stop.
    if (room && night.isValid()) {
        FrameManager->LoadReservationByRoomNight(reservation, room->ID, night);
    }
    return reservation;
}

void TRoomSearchCenterSectionForm::AfterReservationSaved(const TReservation& saved) {
    // Refresh comes first, since it restores the old focus; FocusStay then moves focus to the
    // saved stay.
    Refresh();
    FocusStay(saved.RoomID, saved.ID);
}

void TRoomSearchCenterSectionForm::ReservationActionExecute() {
    TReservation reservation;
    const std::optional<TFreeStay> stay = SelectedFreeStay();
    // With no free run selected, EditReservation gets the empty reservation.
    const bool saved = stay ? NewReservationForStay(
                                  this, {stay->RoomID, stay->CheckIn, stay->CheckOut}, reservation)
                            : EditReservation(this, reservation);
    if (saved) {
        AfterReservationSaved(reservation);
    }
}

void TRoomSearchCenterSectionForm::ReservationEditActionExecute() {
    TReservation reservation = CurrentReservation();
    if (reservation.ID.isEmpty()) {
        return;
    }
    if (EditReservation(this, reservation)) {
        AfterReservationSaved(reservation);
    }
}

void TRoomSearchCenterSectionForm::RoomEditActionExecute() {
    const TRoomSearch* current = CurrentRoom();
    if (!current) {
        return;
    }
    TRoom room;
    // Stops when the load fails or finds no room for the ID.
    if (!FrameManager->LoadRoomByID(room, current->ID) || room.ID.isEmpty()) {
        return;
    }
    TRoomEditForm dialog(this);
    dialog.Setup(room);
    if (ExecDialog(dialog) == QDialog::Accepted) {
        Refresh();
    }
}

void TRoomSearchCenterSectionForm::PrintActionExecute(TDocumentKind kind) {
    const TReservation reservation = CurrentReservation();
    if (reservation.ID.isEmpty()) {
        return;
    }
    TReservationServiceList services;
    // Nothing prints when the services cannot be loaded.
    if (!FrameManager->LoadReservationServices(services, reservation.ID)) {
        return;
    }
    PrintReservationDocument(this, kind, reservation, services);
}

void TRoomSearchCenterSectionForm::CheckInActionExecute() {
    const TRoomSearch* room = CurrentRoom();
    const TSearchCell* cell = CurrentCell();
    if (!room || !cell || cell->IsFree()) {
        return;
    }
    const QString roomID = room->ID;
    if (!FrameManager->CheckInReservation(cell->ReservationID, roomID)) {
        // Refused for a room that is not clean; a failed statement has been reported already.
        TRoom stored;
        if (HousekeepingOn() && FrameManager->LoadRoomByID(stored, roomID) &&
            stored.Status != rsClean) {
            ShowInfo(FormCaption(QStringLiteral("CheckIn"),
                                 QStringLiteral("This reservation can't be set as CheckIn, because "
                                                "its room is Dirty, please clean it.")),
                     this);
        }
    }
    // The grid is refreshed whether the check-in succeeded or not.
    Refresh();
}

void TRoomSearchCenterSectionForm::CheckOutActionExecute() {
    const TRoomSearch* room = CurrentRoom();
    const TSearchCell* cell = CurrentCell();
    if (!room || !cell || cell->IsFree()) {
        return;
    }
    FrameManager->CheckOutReservation(cell->ReservationID, room->ID);
    Refresh();
}

void TRoomSearchCenterSectionForm::SetRoomStatus(int status) {
    const int row = CurrentRow();
    TRoomSearch* room = m_dataSource ? m_dataSource->Row(row) : nullptr;
    if (!room || !FrameManager->SetRoomStatus(room->ID, status)) {
        return;
    }
    // The row is updated in place, so the whole list is not reloaded for a status change.
    room->Status = status;
    m_dataSource->RefreshRow(row);
    GridPopupMenuPopup();
}
