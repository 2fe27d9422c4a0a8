/*
 * A list section of the rooms the rooms store reports as dirty for the name filter, with an action
 * that sets the focused room clean. The base section is built without description, add, edit or
 * delete, and the constructor reuses its data page, placing the export and clean buttons in the
 * row that holds btnAdd. InitSection creates the data source over m_list and hands it to the grid.
 * The clean action is shared by the button and the context menu, and UpdateActions enables it only
 * for a focused room that is not clean.
 */
#include "rooms/DirtyListSectionForm.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "common/DialogBase.h"
#include "common/UiSeams.h"
#include "documents/ExportForm.h"
#include "rooms/RoomDataSource.h"
#include "stores/FrameManager.h"

TDirtyListSectionForm::TDirtyListSectionForm(TFrameManager& stores, QWidget* parent)
    : TListSectionForm(stores, parent, QStringLiteral("DirtyListSectionForm"),
                       {.Description = false, .Add = false, .Edit = false, .Delete = false}) {
    // The search pane is this section's group of the navigation pane.
    findChild<QGroupBox*>(QStringLiteral("grpData"))->setObjectName(QStringLiteral("grpGroups"));
    // Each default is keyed by an object name set below or by the base form, so these keys must
    // stay in step with the setObjectName calls.
    SetCaptionDefaults({
        {QStringLiteral("grpGroups"), QStringLiteral("Dirty Room List")},
        {QStringLiteral("lblName"), QStringLiteral("&Room/Bed")},
        {QStringLiteral("DataPage"), QStringLiteral("Dirty Room List")},
        {QStringLiteral("CleanAction"), QStringLiteral("Set it as C&lean")},
        {QStringLiteral("btnClean"), QStringLiteral("Set it as C&lean")},
    });

    m_cleanAction = new QAction(this);
    m_cleanAction->setObjectName(QStringLiteral("CleanAction"));
    addAction(m_cleanAction);
    connect(m_cleanAction, &QAction::triggered, this, &TDirtyListSectionForm::CleanActionExecute);

    // Below the grid: the export picture first, the clean button where the record buttons sit.
    QWidget* dataPage = Grid()->parentWidget();
    // btnAdd serves only to find the data page's button row; when no layout contains it, the loop
    // places neither new button in a layout.
    auto* btnAdd = dataPage->findChild<QPushButton*>(QStringLiteral("btnAdd"));
    auto* btnClean = new QPushButton(dataPage);
    btnClean->setObjectName(QStringLiteral("btnClean"));
    m_exportImage = new QToolButton(dataPage);
    m_exportImage->setObjectName(QStringLiteral("ExportImage"));
    m_exportImage->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_exportImage->setAutoRaise(true);
    m_exportImage->setCursor(Qt::PointingHandCursor);
    for (QBoxLayout* row : dataPage->findChildren<QBoxLayout*>()) {
        if (row->indexOf(btnAdd) >= 0) {
            row->insertWidget(0, m_exportImage);
            row->addWidget(btnClean);
            break;
        }
    }
    connect(btnClean, &QPushButton::clicked, m_cleanAction, &QAction::trigger);
    // The button follows the action's enabled state, which UpdateActions switches;
    // QAction::changed fires when that state changes.
    connect(m_cleanAction, &QAction::changed, btnClean,
            [this, btnClean] { btnClean->setEnabled(m_cleanAction->isEnabled()); });
    connect(m_exportImage, &QToolButton::clicked, this, &TDirtyListSectionForm::ExportImageClick);

    m_mainPopupMenu = new QMenu(this);
    m_mainPopupMenu->setObjectName(QStringLiteral("MainPopupMenu"));
    m_mainPopupMenu->addAction(m_cleanAction);
    Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a point in viewport coordinates, so it is mapped from the viewport, not
    // the grid, to place the menu under the cursor.
    connect(Grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        m_mainPopupMenu->popup(Grid()->viewport()->mapToGlobal(pos));
    });
}

TDirtyListSectionForm::~TDirtyListSectionForm() {
    // The widths are kept here, while the grid still has its data source.
    if (Grid()->model()) {
        SaveColumnWidths(objectName(), Grid());
        // Detaching the model here means the grid never holds a pointer to the data source, which
        // is destroyed with the members after this body.
        Grid()->setModel(nullptr);
    }
}

void TDirtyListSectionForm::InitSection() {
    ApplyStandardFont(this);
    m_mainPopupMenu->setFont(font());
    m_dataSource = std::make_unique<TRoomDataSource>(m_list);
    SetupGrid(m_dataSource.get(), TRoomDataSource::Name, QStringLiteral("RoomTotal"));
    ShowColumns();
    FollowOtherDesks({TRecordKind::Room, TRecordKind::RoomType});
}

void TDirtyListSectionForm::ShowColumns() {
    // Hides every column from AdultNum through CanSmoking, which relies on those columns being
    // numbered consecutively.
    for (int column = TRoomDataSource::AdultNum; column <= TRoomDataSource::CanSmoking; ++column) {
        Grid()->setColumnHidden(column, true);
    }
    Grid()->setColumnHidden(TRoomDataSource::Status, !Stores().Settings().Hotel().Housekeeping);
}

void TDirtyListSectionForm::LoadSectionCaptions() {
    TListSectionForm::LoadSectionCaptions();
    // m_exportImage stays null until the constructor creates it, so a caption load before then
    // skips the tooltip.
    if (m_exportImage) {
        m_exportImage->setToolTip(
            FormCaption(QStringLiteral("ExportImage"), QStringLiteral("Export...")));
    }
}

// Column visibility is re-applied before the refresh, so a changed housekeeping setting shows on
// the next visit.
void TDirtyListSectionForm::ActivateSection() {
    ShowColumns();
    RefreshSection();
}

void TDirtyListSectionForm::LoadList() {
    Stores().Rooms().SearchDirtyRooms(m_list, NameFilter());
}

QString TDirtyListSectionForm::RecordID(int row) const {
    return m_list.Items(row).ID;
}

void TDirtyListSectionForm::UpdateActions() {
    TListSectionForm::UpdateActions();
    const int row = FocusedRow();
    // Enabled only for a focused row inside the list whose room is not already clean.
    m_cleanAction->setEnabled(row >= 0 && row < m_list.Count() &&
                              m_list.Items(row).Status != rsClean);
}

void TDirtyListSectionForm::CleanActionExecute() {
    const int row = FocusedRow();
    if (row < 0 || row >= m_list.Count()) {
        return;
    }
    Stores().Rooms().SetRoomStatus(m_list.Items(row).ID, rsClean);
    // A neighbour takes the focus of the room that leaves the list.
    const int keep = row + 1 < m_list.Count() ? row + 1 : row - 1;
    Reload(keep >= 0 ? m_list.Items(keep).ID : QString());
}

void TDirtyListSectionForm::ExportImageClick() {
    TExportForm dialog(this);
    // The grid is exported as it is currently shown, under the name DirtyRoomList.
    dialog.Setup(Grid(), QStringLiteral("DirtyRoomList"));
    ExecDialog(dialog);
}
