/*
 * Room selection dialog: the dates and party size search the free rooms, and each offer is shown
 * with its price per night. An edit to a field does not search at once. It restarts a single-shot
 * timer, and the search runs when the timer fires, when Query is triggered, or when OK or Enter is
 * pressed while the timer is still pending. Setup sets the stay and runs the first search. A room
 * given to SetPreferredRoom is put first by that search and by every later one. OK is enabled only
 * when the focused offer matches the fields exactly, and the caller reads SelectedOffer after the
 * dialog is accepted.
 */
#include "reservations/RoomSelectForm.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "common/GridFooter.h"
#include "common/PickerActions.h"
#include "common/RecordGrid.h"
#include "guests/GridKeyForwarder.h"
#include "reservations/Reservation.h"
#include "reservations/RoomSelectDataSource.h"
#include "stores/FrameManager.h"

namespace {

// Milliseconds of quiet after the last edit before the search runs.
constexpr int InputDelay = 600;

// Adults start at 1 and children and infants at 0; all three share MaxPersons as their upper
// limit.
QSpinBox* CountEditor(QWidget* parent, const char* name, int minimum) {
    auto* editor = Named<QSpinBox>(parent, name);
    editor->setRange(minimum, MaxPersons);
    return editor;
}

QDateEdit* DateEditor(QWidget* parent, const char* name) {
    auto* editor = Named<QDateEdit>(parent, name);
    editor->setCalendarPopup(true);
    editor->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return editor;
}

}  // namespace

TRoomSelectForm::TRoomSelectForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("RoomSelectForm")),
      m_dataSource(std::make_unique<TRoomSelectDataSource>(stores.Settings(), m_list)),
      m_stores(stores) {
    m_inputTimer = new QTimer(this);
    m_inputTimer->setObjectName(QStringLiteral("InputTimer"));
    m_inputTimer->setSingleShot(true);
    m_inputTimer->setInterval(InputDelay);

    m_grpOption = Named<QGroupBox>(this, "grpOption");
    m_lblCheckIn = Named<QLabel>(m_grpOption, "lblCheckIn");
    m_edtCheckIn = DateEditor(m_grpOption, "edtCheckIn");
    m_lblCheckOut = Named<QLabel>(m_grpOption, "lblCheckOut");
    m_edtCheckOut = DateEditor(m_grpOption, "edtCheckOut");
    m_lblAdultNum = Named<QLabel>(m_grpOption, "lblAdultNum");
    m_edtAdultNum = CountEditor(m_grpOption, "edtAdultNum", 1);
    m_lblChildNum = Named<QLabel>(m_grpOption, "lblChildNum");
    m_edtChildNum = CountEditor(m_grpOption, "edtChildNum", 0);
    m_lblInfantNum = Named<QLabel>(m_grpOption, "lblInfantNum");
    m_edtInfantNum = CountEditor(m_grpOption, "edtInfantNum", 0);
    m_edtAdultNum->setValue(1);
    m_btnReset = NewButton(m_grpOption, "btnReset");
    auto* search = new QGridLayout(m_grpOption);
    int column = 0;
    // Each label and its editor sit side by side on row 0, with Reset after them. setBuddy lets a
    // label's shortcut focus its editor.
    for (const auto& [label, editor] :
         std::initializer_list<std::pair<QLabel*, QWidget*>>{{m_lblCheckIn, m_edtCheckIn},
                                                             {m_lblCheckOut, m_edtCheckOut},
                                                             {m_lblAdultNum, m_edtAdultNum},
                                                             {m_lblChildNum, m_edtChildNum},
                                                             {m_lblInfantNum, m_edtInfantNum}}) {
        label->setBuddy(editor);
        search->addWidget(label, 0, column++);
        search->addWidget(editor, 0, column++);
    }
    search->addWidget(m_btnReset, 0, column);

    m_grid = NewRecordGrid(this);
    m_grid->setMinimumSize(640, 300);
    m_grid->setModel(m_dataSource.get());

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grpOption);
    layout->addWidget(m_grid, 1);
    GridFooter(m_grid);
    layout->addLayout(buttons.Layout);

    const TPickerActions actions = AddPickerActions(this);
    m_queryAction = actions.Query;
    m_clearAction = actions.Clear;

    auto* keys = new TGridKeyForwarder(m_grid, nullptr, this);
    for (QWidget* editor : std::initializer_list<QWidget*>{
             m_edtCheckIn, m_edtCheckOut, m_edtAdultNum, m_edtChildNum, m_edtInfantNum}) {
        keys->Watch(editor);
        // Each editor is also filtered by this form, so Return or Enter in it acts as OK.
        editor->installEventFilter(this);
    }
    // Starting the timer makes SelectedOffer return null, so OK is disabled as soon as a field
    // changes and stays disabled until the new search runs.
    auto restart = [this] {
        m_inputTimer->start();
        UpdateButtons();
    };
    // Check-in has its own handler because a change to it may also move check-out.
    connect(m_edtCheckIn, &QDateEdit::dateChanged, this, &TRoomSelectForm::CheckInChanged);
    connect(m_edtCheckOut, &QDateEdit::dateChanged, this, restart);
    for (QSpinBox* count : {m_edtAdultNum, m_edtChildNum, m_edtInfantNum}) {
        connect(count, &QSpinBox::valueChanged, this, restart);
    }
    connect(m_inputTimer, &QTimer::timeout, this, &TRoomSelectForm::Query);
    connect(m_queryAction, &QAction::triggered, this, &TRoomSelectForm::Query);
    connect(m_clearAction, &QAction::triggered, this, &TRoomSelectForm::ClearFilters);
    connect(m_btnReset, &QPushButton::clicked, this, &TRoomSelectForm::ClearFilters);
    // OK follows both the focused row and each reload of the offers.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TRoomSelectForm::UpdateButtons);
    connect(m_dataSource.get(), &QAbstractItemModel::modelReset, this,
            &TRoomSelectForm::UpdateButtons);
    OpenOnDoubleClick(m_grid, this, [this] { btnOKClick(); });
    connect(m_btnOK, &QPushButton::clicked, this, &TRoomSelectForm::btnOKClick);

    ApplyStandardFont(this);
    LoadCaptions();
    UpdateButtons();
}

TRoomSelectForm::~TRoomSelectForm() {
    // Widths are saved under the object name and restored by Setup under the same name.
    SaveColumnWidths(objectName(), m_grid);
}

void TRoomSelectForm::Setup(int adults, int children, const QString& reservationID, int infants,
                            const QDate& checkIn, const QDate& checkOut) {
    m_reservationID = reservationID;
    // Blocking the date editors keeps CheckInChanged from correcting the given check-out and keeps
    // the timer from starting. The count setters are not blocked and may start it, but Query below
    // stops it.
    const QSignalBlocker blockIn(m_edtCheckIn);
    const QSignalBlocker blockOut(m_edtCheckOut);
    m_edtCheckIn->setDate(checkIn);
    m_edtCheckOut->setDate(checkOut);
    m_edtAdultNum->setValue(adults);
    m_edtChildNum->setValue(children);
    m_edtInfantNum->setValue(infants);
    LoadColumnWidths(objectName(), m_grid);
    DefaultColumnWidths(objectName(), m_grid, {120, 160});
    // The offers of the stay asked for are shown at once, never an empty or older list.
    Query();
}

void TRoomSelectForm::SetPreferredRoom(const QString& roomID) {
    m_preferredRoomID = roomID;
}

const TRoomSelect* TRoomSelectForm::SelectedOffer() const {
    const int row = FocusedGridRow(m_grid);
    // Null while a search is pending or no valid row is focused.
    if (m_inputTimer->isActive() || row < 0 || row >= m_list.Count()) {
        return nullptr;
    }
    // Never an offer priced for another stay or party than the one shown.
    const TRoomSelect& offer = m_list.Items(row);
    // Example: if the grid still lists offers for 2 adults while the field says 3, there is no
    // selection.
    const bool current =
        offer.CheckInDate == m_edtCheckIn->date() && offer.CheckOutDate == m_edtCheckOut->date() &&
        offer.AdultNum == m_edtAdultNum->value() && offer.ChildNum == m_edtChildNum->value() &&
        offer.InfantNum == m_edtInfantNum->value();
    return current ? &offer : nullptr;
}

void TRoomSelectForm::LoadCaptions() {
    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Select a room")));
    Caption(m_grpOption, QStringLiteral("Search"));
    Caption(m_lblCheckIn, QStringLiteral("Check &In"));
    Caption(m_lblCheckOut, QStringLiteral("Check O&ut"));
    Caption(m_lblAdultNum, QStringLiteral("&Adult No."));
    Caption(m_lblChildNum, QStringLiteral("C&hild No."));
    Caption(m_lblInfantNum, QStringLiteral("&Infant No."));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
    Caption(m_btnReset, QStringLiteral("&Reset"));
    m_dataSource->LoadCaptions(this);
    GridFooter(m_grid)->Clear();
    AddFooterCount(
        m_grid,
        QStringLiteral(",0 ") + FormCaption(QStringLiteral("Count"), QStringLiteral("Record(s)")),
        TRoomSelectDataSource::Room);
}

void TRoomSelectForm::Query() {
    // The pending timer is stopped first, so the search does not repeat and SelectedOffer accepts
    // the result.
    m_inputTimer->stop();
    // Columns are set before the search, so the model has the columns of the new stay when the
    // offers arrive.
    ShowNightColumns();
    m_stores.Reservations().SearchFreeRooms(m_list, m_edtAdultNum->value(), m_edtCheckIn->date(),
                                            m_edtCheckOut->date(), m_edtChildNum->value(),
                                            m_edtInfantNum->value(), m_reservationID, QString());
    if (!m_preferredRoomID.isEmpty()) {
        std::vector<TRoomSelect> offers;
        offers.reserve(static_cast<std::size_t>(m_list.Count()));
        // A two-pass reorder: first the preferred room's offers, then the rest, each group in
        // search order. Example: rooms A, B, C with B preferred become B, A, C.
        for (const bool preferred : {true, false}) {
            for (const auto& offer : m_list) {
                if ((offer->RoomID == m_preferredRoomID) == preferred) {
                    offers.push_back(*offer);
                }
            }
        }
        m_list.Assign(std::move(offers));
    }
    // The first offer is focused, so OK is available at once whenever a room is free.
    FocusGridRow(m_grid, 0);
    UpdateButtons();
}

void TRoomSelectForm::ShowNightColumns() {
    // Example: check-in on the 10th and check-out on the 13th gives 3 nights. Columns FirstNight
    // through FirstNight + 2 are shown, and any later ones are hidden.
    const int nights = static_cast<int>(m_edtCheckIn->date().daysTo(m_edtCheckOut->date()));
    m_dataSource->SetNights(m_edtCheckIn->date(), nights);
    const int shown = TRoomSelectDataSource::FirstNight + m_dataSource->Nights();
    for (int column = TRoomSelectDataSource::FirstNight; column < m_dataSource->columnCount();
         ++column) {
        m_grid->setColumnHidden(column, column >= shown);
    }
}

void TRoomSelectForm::CheckInChanged() {
    // A stay has at least one night: the departure follows an arrival moved onto or past it.
    if (m_edtCheckIn->date() >= m_edtCheckOut->date()) {
        m_edtCheckOut->setDate(m_edtCheckIn->date().addDays(1));
    }
    // Like the other fields, the change waits for the timer before the search runs.
    m_inputTimer->start();
    UpdateButtons();
}

// Only direct children are searched, so the line edits inside the date and spin editors are not
// cleared.
void TRoomSelectForm::ClearFilters() {
    // Only free-text filters directly on the search panel; dates and counts stay.
    for (QLineEdit* filter :
         m_grpOption->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        filter->clear();
    }
}

void TRoomSelectForm::UpdateButtons() {
    m_btnOK->setEnabled(SelectedOffer() != nullptr);
}

void TRoomSelectForm::btnOKClick() {
    if (m_inputTimer->isActive()) {
        // The offers shown are for the stay before the last change: show the new ones first.
        Query();
        return;
    }
    // Otherwise only a current offer closes the dialog; a stale or missing one leaves it open.
    if (SelectedOffer()) {
        accept();
    }
}

bool TRoomSelectForm::eventFilter(QObject* watched, QEvent* event) {
    // The key press is consumed, so the editor does not act on it; a pending edit then runs the
    // search instead of accepting.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOKClick();
            return true;
        }
    }
    return TDialogBaseForm::eventFilter(watched, event);
}
