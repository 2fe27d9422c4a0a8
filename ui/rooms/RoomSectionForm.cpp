/*
 * Runs the room list section on the shared list-section base: the base drives searching, adding,
 * editing, deleting and notes through the overrides here, which call the room store and the room
 * edit dialog. A pop-up menu with clean and dirty actions is built once in the constructor, but it
 * only appears, and the grid's status column only shows, while the hotel's housekeeping setting is
 * on. ApplyRoomStatusMode reads that setting at init and at every activation. A status change is
 * written to the store first, and only then to the in-memory row, which is repainted.
 */
#include "rooms/RoomSectionForm.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include "common/MessageDialogs.h"
#include "common/UiSeams.h"
#include "rooms/RoomDataSource.h"
#include "rooms/RoomEditForm.h"
#include "stores/FrameManager.h"

TRoomSectionForm::TRoomSectionForm(TFrameManager& stores, QWidget* parent)
    : TListSectionForm(stores, parent, QStringLiteral("RoomSectionForm"), {}) {
    SetCaptionDefaults({
        {QStringLiteral("grpData"), QStringLiteral("Room/Bed")},
        {QStringLiteral("lblName"), QStringLiteral("&Room/Bed")},
        {QStringLiteral("DataPage"), QStringLiteral("Room/Bed")},
    });
    m_mainPopupMenu = new QMenu(this);
    m_mainPopupMenu->setObjectName(QStringLiteral("MainPopupMenu"));
    // The actions start with empty text; LoadSectionCaptions gives them their captions.
    m_cleanAction = m_mainPopupMenu->addAction(QString());
    m_cleanAction->setObjectName(QStringLiteral("CleanAction"));
    m_dirtyAction = m_mainPopupMenu->addAction(QString());
    m_dirtyAction->setObjectName(QStringLiteral("DirtyAction"));
    // Enabling is worked out just before each showing, so it always matches the room focused at
    // that moment.
    connect(m_mainPopupMenu, &QMenu::aboutToShow, this, &TRoomSectionForm::MainPopupMenuPopup);
    connect(m_cleanAction, &QAction::triggered, this, [this] { SetFocusedStatus(rsClean); });
    connect(m_dirtyAction, &QAction::triggered, this, [this] { SetFocusedStatus(rsDirty); });
    connect(Grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The flag is checked as well as the context menu policy, so the menu stays away while the
        // state is switched off.
        if (m_popupAttached) {
            m_mainPopupMenu->popup(Grid()->viewport()->mapToGlobal(pos));
        }
    });
}

TRoomSectionForm::~TRoomSectionForm() = default;

void TRoomSectionForm::InitSection() {
    ApplyStandardFont(this);
    // The data source reads m_list directly and must exist before SetupGrid takes it. The status
    // mode comes after, because it hides a column of the grid that SetupGrid configured.
    m_dataSource = new TRoomDataSource(m_list, this);
    SetupGrid(m_dataSource, TRoomDataSource::Name, QStringLiteral("RoomTotal"));
    ApplyRoomStatusMode();
}

void TRoomSectionForm::LoadSectionCaptions() {
    TListSectionForm::LoadSectionCaptions();
    Caption(m_cleanAction, QStringLiteral("Set it as C&lean"));
    Caption(m_dirtyAction, QStringLiteral("Set it as &Dirty"));
}

void TRoomSectionForm::ActivateSection() {
    // The setting is read again on each activation, so a change to it shows before the list
    // reloads.
    ApplyRoomStatusMode();
    RefreshSection();
}

QMenu* TRoomSectionForm::PopupMenu() const {
    return m_popupAttached ? m_mainPopupMenu : nullptr;
}

void TRoomSectionForm::ApplyRoomStatusMode() {
    // The state is neither shown nor offered while the hotel does not keep it.
    const bool enabled = Stores().Settings().Hotel().Housekeeping;
    m_popupAttached = enabled;
    Grid()->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::NoContextMenu);
    Grid()->setColumnHidden(TRoomDataSource::Status, !enabled);
}

void TRoomSectionForm::MainPopupMenuPopup() {
    const int row = FocusedRow();
    // With no focused row both actions are disabled; a clean room offers only Dirty, and a dirty
    // room only Clean.
    const TRoom* room = row >= 0 ? &m_list.Items(row) : nullptr;
    m_cleanAction->setEnabled(room && room->Status != rsClean);
    m_dirtyAction->setEnabled(room && room->Status != rsDirty);
}

void TRoomSectionForm::SetFocusedStatus(int status) {
    const int row = FocusedRow();
    // Also guards a triggered action that arrives after the mode was switched off.
    if (row < 0 || !m_popupAttached) {
        return;
    }
    TRoom& room = m_list.Items(row);
    // If the store refuses, the row keeps its old status and nothing is repainted.
    if (!Stores().Rooms().SetRoomStatus(room.ID, status)) {
        return;
    }
    room.Status = status;
    // Only this row is redrawn; the list is not searched again.
    m_dataSource->RefreshRow(row);
}

void TRoomSectionForm::LoadList() {
    Stores().Rooms().SearchRooms(m_list, NameFilter());
}

QString TRoomSectionForm::RecordID(int row) const {
    return m_list.Items(row).ID;
}

QString TRoomSectionForm::AddRecord() {
    // The dialog fills this record, and its ID is returned only when the dialog is accepted; a
    // cancel returns an empty string.
    TRoom room;
    TRoomEditForm dialog(Stores(), this);
    dialog.Setup(room);
    return ExecDialog(dialog) == QDialog::Accepted ? room.ID : QString();
}

QString TRoomSectionForm::EditRecord(int row) {
    // A copy, so the dialog never touches the listed row directly.
    TRoom room = m_list.Items(row);
    TRoomEditForm dialog(Stores(), this);
    dialog.Setup(room);
    return ExecDialog(dialog) == QDialog::Accepted ? room.ID : QString();
}

bool TRoomSectionForm::DeleteRecord(int row) {
    // Nothing to ask while a booking holds the room: the desk is told which one.
    if (const QString held = Stores().Rooms().RoomDeleteRefusal(RecordID(row)); !held.isEmpty()) {
        ShowInfo(held, this);
        return false;
    }
    if (!Confirm(FormCaption(QStringLiteral("RoomDelete"),
                             QStringLiteral("Are you sure you want to delete this room?")),
                 this)) {
        return false;
    }
    return Stores().Rooms().DeleteRoom(RecordID(row));
}

QString TRoomSectionForm::RecordDescription(int row) const {
    return Stores().Rooms().GetRoomDescription(RecordID(row));
}

bool TRoomSectionForm::SaveRecordDescription(int row, const QString& text) {
    return Stores().Rooms().SaveRoomDescription(RecordID(row), text);
}
