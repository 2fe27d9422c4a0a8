/*
 * Shows room types as tree nodes with their room rates beneath them, and the focused rate's plan
 * in a grid beside the tree. LoadData fills m_roomTypes and m_rates from the stores, and
 * BuildRateTree turns them into nodes. FocusNode then runs lstMainFocusedNodeChanged, which
 * enables the actions by node kind and user rights and loads the plan into m_weeks for the grid's
 * model. Four actions, mirrored by tool buttons and two context menus, open the rate and plan
 * dialogs. Add, edit and delete patch m_rates and the tree in place; room type changes from the
 * database notifier rebuild everything and keep the focus by ID.
 */
#include "rooms/RoomRateSectionForm.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

#include "common/DialogBase.h"
#include "common/MessageDialogs.h"
#include "common/Ribbon.h"
#include "common/TreeNodeText.h"
#include "common/UiSeams.h"
#include "rooms/RatePlanDataSource.h"
#include "rooms/RatePlanEditForm.h"
#include "rooms/RoomRateEditForm.h"
#include "stores/FrameManager.h"

namespace {

// Lower bound for a week row's height; the font-based height wins when it is larger.
constexpr int WeekRowHeight = 50;
// Only the display column is shown. The columns from colRoomRateName to the last are hidden and
// carry each node's name, ID and parent ID as text for lookups.
constexpr int TreeColumnCount = 4;

// The buttons beside the tree mirror their action's enabled state and trigger it.
void FollowAction(QAbstractButton* button, QAction* action) {
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    // QAction::changed reports only later changes, so the button takes the action's current state
    // once here.
    button->setEnabled(action->isEnabled());
}

}  // namespace

TRoomRateSectionForm::TRoomRateSectionForm(TFrameManager& stores, QWidget* parent)
    : TSectionBaseForm(stores, parent, QStringLiteral("RoomRateSectionForm")) {
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* grpData = new QGroupBox(splitter);
    grpData->setObjectName(QStringLiteral("grpData"));
    auto* groupLayout = new QVBoxLayout(grpData);
    auto* tools = new QHBoxLayout;
    m_btnAdd = new QToolButton(grpData);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    QFont bold = StandardFont();
    bold.setBold(true);
    m_btnAdd->setFont(bold);
    m_btnEdit = new QToolButton(grpData);
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_btnEdit->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_btnDelete = new QToolButton(grpData);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_btnDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    tools->addWidget(m_btnAdd);
    tools->addWidget(m_btnEdit);
    tools->addWidget(m_btnDelete);
    tools->addStretch();
    groupLayout->addLayout(tools);

    m_lstMain = new QTreeWidget(grpData);
    m_lstMain->setObjectName(QStringLiteral("lstMain"));
    m_lstMain->setColumnCount(TreeColumnCount);
    m_lstMain->setHeaderHidden(true);
    for (int column = colRoomRateName; column < TreeColumnCount; ++column) {
        m_lstMain->setColumnHidden(column, true);
    }
    m_lstMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstMain->setContextMenuPolicy(Qt::CustomContextMenu);
    UseNodeTextDelegate(m_lstMain);
    groupLayout->addWidget(m_lstMain);

    auto* pages = new QTabWidget(splitter);
    pages->setObjectName(QStringLiteral("PageControl"));
    auto* mainTab = new QWidget(pages);
    mainTab->setObjectName(QStringLiteral("MainTab"));
    auto* tabLayout = new QVBoxLayout(mainTab);
    m_grid = new QTableView(mainTab);
    m_grid->setObjectName(QStringLiteral("GridTable"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Any set of day cells may be selected; UpdateActionExecute turns the selection into its
    // bounding rows and columns.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSortingEnabled(false);
    // One line per price pair: a wrapped pair would push the last prices out of the cell.
    m_grid->setWordWrap(false);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Tall enough for the date and the four lines of prices in the standard font.
    m_grid->verticalHeader()->setDefaultSectionSize(
        std::max(WeekRowHeight, QFontMetrics(StandardFont()).lineSpacing() * 6 + 6));
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Four-digit price pairs stay readable; a narrower window scrolls instead.
    m_grid->horizontalHeader()->setMinimumSectionSize(
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("$0,000.00; $0,000.00")) + 8);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // The model is built over m_weeks, which ShowRatePlan refills and lstMainFocusedNodeChanged
    // clears.
    m_dataSource = std::make_unique<TRatePlanRecordDataSource>(m_weeks);
    m_grid->setModel(m_dataSource.get());
    tabLayout->addWidget(m_grid);
    auto* gridButtons = new QHBoxLayout;
    m_btnUpdate = new QPushButton(mainTab);
    m_btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    gridButtons->addStretch();
    gridButtons->addWidget(m_btnUpdate);
    tabLayout->addLayout(gridButtons);
    pages->addTab(mainTab, QString());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 780});

    auto makeAction = [this](const char* name) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        // Every action starts disabled; only EnableRateActions and lstMainFocusedNodeChanged turn
        // them on, by node kind and rights.
        action->setEnabled(false);
        addAction(action);
        return action;
    };
    m_addAction = makeAction("AddAction");
    m_editAction = makeAction("EditAction");
    m_deleteAction = makeAction("DeleteAction");
    m_updateAction = makeAction("UpdateAction");
    FollowAction(m_btnAdd, m_addAction);
    FollowAction(m_btnEdit, m_editAction);
    FollowAction(m_btnDelete, m_deleteAction);
    FollowAction(m_btnUpdate, m_updateAction);
    // Keeps the Update button's text in step with the action's caption whenever captions change.
    connect(m_updateAction, &QAction::changed, m_btnUpdate,
            [this] { m_btnUpdate->setText(m_updateAction->text()); });
    connect(m_addAction, &QAction::triggered, this, &TRoomRateSectionForm::AddActionExecute);
    connect(m_editAction, &QAction::triggered, this, &TRoomRateSectionForm::EditActionExecute);
    connect(m_deleteAction, &QAction::triggered, this, &TRoomRateSectionForm::DeleteActionExecute);
    connect(m_updateAction, &QAction::triggered, this, &TRoomRateSectionForm::UpdateActionExecute);

    m_groupPopupMenu = new QMenu(this);
    m_groupPopupMenu->setObjectName(QStringLiteral("GroupPopupMenu"));
    m_groupPopupMenu->addAction(m_addAction);
    m_groupPopupMenu->addAction(m_editAction);
    m_groupPopupMenu->addAction(m_deleteAction);
    m_ratePlanPopupMenu = new QMenu(this);
    m_ratePlanPopupMenu->setObjectName(QStringLiteral("RatePlanPopupMenu"));
    m_ratePlanPopupMenu->addAction(m_updateAction);

    connect(m_lstMain, &QTreeWidget::currentItemChanged, this,
            &TRoomRateSectionForm::lstMainFocusedNodeChanged);
    connect(m_lstMain, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Right-clicking a node focuses it first so the menu acts on that node; on empty space the
        // current node stays.
        if (QTreeWidgetItem* item = m_lstMain->itemAt(pos)) {
            m_lstMain->setCurrentItem(item);
        }
        m_groupPopupMenu->popup(m_lstMain->viewport()->mapToGlobal(pos + QPoint(5, 0)));
    });
    connect(m_grid, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        m_ratePlanPopupMenu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
}

TRoomRateSectionForm::~TRoomRateSectionForm() = default;

// Order matters here. Data is loaded before the tree is built, and all actions are disabled before
// FocusNode enables the ones the first node allows. With no room types the first node is null,
// which leaves every action off and the grid empty.
void TRoomRateSectionForm::InitSection() {
    // The tree shows every room type: a type saved or deleted anywhere is shown at once.
    const auto followRoomTypes = [this](TRecordKind kind) {
        if (kind == TRecordKind::RoomType) {
            // Only room type records trigger a reload; records of other kinds are ignored here.
            RefreshRoomRates();
        }
    };
    TChangeNotifier* notifier = &Stores().Database().Notifier();
    connect(notifier, &TChangeNotifier::Added, this, followRoomTypes);
    connect(notifier, &TChangeNotifier::Changed, this, followRoomTypes);
    connect(notifier, &TChangeNotifier::Removed, this, followRoomTypes);
    ApplyStandardFont(this);
    LoadSectionCaptions();
    LoadData();
    BuildRateTree();
    m_lstMain->expandAll();
    for (QAction* action : {m_addAction, m_editAction, m_deleteAction, m_updateAction}) {
        action->setEnabled(false);
    }
    FocusNode(m_lstMain->topLevelItem(0));
}

void TRoomRateSectionForm::LoadSectionCaptions() {
    Caption(findChild<QObject*>(QStringLiteral("grpData")), QStringLiteral("Room Rates"));
    Caption(findChild<QObject*>(QStringLiteral("MainTab")), QStringLiteral("Rate Plan"));
    Caption(m_addAction, QStringLiteral("&Add Room Rate Description"));
    Caption(m_editAction, QStringLiteral("&Edit Room Rate Description"));
    Caption(m_deleteAction, QStringLiteral("&Delete Room Rate Description"));
    Caption(m_updateAction, QStringLiteral("&Update Rate"));
    m_btnUpdate->setText(m_updateAction->text());
    m_btnAdd->setText(FormCaption(QStringLiteral("btnAddText"), QStringLiteral("&Add Room Rate")));
    // A hint is a title and a text separated by a grave accent.
    m_btnAdd->setToolTip(ScreenTipHtml(FormCaption(
        QStringLiteral("btnAdd"),
        QStringLiteral("Add Room Rate Description`You can click here to add a room rate name, "
                       "then select it to setup room rates"))));
    m_btnEdit->setToolTip(ScreenTipHtml(FormCaption(
        QStringLiteral("btnEdit"),
        QStringLiteral("Edit Room Rate Description`You can click here to change the current "
                       "selected room rate name"))));
    m_btnDelete->setToolTip(ScreenTipHtml(FormCaption(
        QStringLiteral("btnDelete"),
        QStringLiteral("Delete Selected Room Rate`You can click here to delete the current "
                       "selected room rate"))));
    // The grid model takes its captions from this form.
    m_dataSource->LoadCaptions(this);
}

void TRoomRateSectionForm::RefreshSection() {
    RefreshRoomRates();
}

void TRoomRateSectionForm::ActivateSection() {
    // Other desks may have changed the rates while the section was hidden.
    RefreshRoomRates();
}

// Keeps the focus by ID across a full reload: a rate or type that still exists gets its new node
// focused, otherwise the first type does. FocusNode then reloads the plan, so the grid also shows
// rates changed elsewhere.
void TRoomRateSectionForm::RefreshRoomRates() {
    const QTreeWidgetItem* current = m_lstMain->currentItem();
    const QString focusID = current ? current->text(colRoomRateID) : QString();
    LoadData();
    BuildRateTree();
    m_lstMain->expandAll();
    QTreeWidgetItem* focus = FindNode(focusID);
    if (!focus && m_lstMain->topLevelItemCount() > 0) {
        focus = m_lstMain->topLevelItem(0);
    }
    FocusNode(focus);
}

void TRoomRateSectionForm::LoadData() {
    Stores().Rooms().SearchRoomTypes(m_roomTypes, QString());
    Stores().Rates().LoadRoomRates(m_rates);
}

void TRoomRateSectionForm::BuildRateTree() {
    // The blocker keeps clear() and the new nodes from firing currentItemChanged, which would run
    // lstMainFocusedNodeChanged mid-build; every caller follows with FocusNode. Painting is paused
    // for the same span.
    const QSignalBlocker blocker(m_lstMain);
    m_lstMain->setUpdatesEnabled(false);
    m_lstMain->clear();
    const QIcon typeIcon = style()->standardIcon(QStyle::SP_DirIcon);
    TRoomRateList ratesOfType;
    for (const auto& type : m_roomTypes) {
        auto* node = new QTreeWidgetItem(m_lstMain);
        SetHeadingText(node, colRoomRateDisplayName, type->Name);
        node->setText(colRoomRateName, type->Name);
        node->setText(colRoomRateID, type->ID);
        node->setIcon(colRoomRateDisplayName, typeIcon);
        // AddRateNode finds the type node just added by its ID and hangs each of the type's rates
        // under it.
        m_rates.CopyByRoomType(type->ID, ratesOfType);
        for (const auto& rate : ratesOfType) {
            AddRateNode(*rate);
        }
    }
    m_lstMain->setUpdatesEnabled(true);
    // With no types there is no node to act on; the add action is left for FocusNode to switch
    // off.
    if (m_roomTypes.IsEmpty()) {
        m_editAction->setEnabled(false);
        m_deleteAction->setEnabled(false);
        m_updateAction->setEnabled(false);
    }
}

// Type nodes leave colParentID empty and rate nodes fill it with the room type ID, which is how
// FocusedRate, EnableRateActions and the action handlers tell the two kinds apart. A rate whose
// type has no node is not shown and yields nullptr.
QTreeWidgetItem* TRoomRateSectionForm::AddRateNode(const TRoomRate& rate) {
    QTreeWidgetItem* parent = nullptr;
    for (int i = 0; i < m_lstMain->topLevelItemCount(); ++i) {
        if (m_lstMain->topLevelItem(i)->text(colRoomRateID) == rate.RoomTypeID) {
            parent = m_lstMain->topLevelItem(i);
            break;
        }
    }
    if (!parent) {
        return nullptr;
    }
    auto* node = new QTreeWidgetItem(parent);
    SetItemText(node, colRoomRateDisplayName, rate.Name, -1, rate.Status == 1);
    node->setText(colRoomRateName, rate.Name);
    node->setText(colRoomRateID, rate.ID);
    node->setText(colParentID, rate.RoomTypeID);
    node->setIcon(colRoomRateDisplayName, style()->standardIcon(QStyle::SP_FileIcon));
    return node;
}

void TRoomRateSectionForm::FocusNode(QTreeWidgetItem* node) {
    {
        // The tree may already hold that node as current without having said so (a rebuild
        // runs silently), so the change is announced here once.
        const QSignalBlocker blocker(m_lstMain);
        m_lstMain->setCurrentItem(node);
    }
    lstMainFocusedNodeChanged();
}

// Walks every node in tree order and returns the first whose ID matches; an empty ID matches
// nothing.
QTreeWidgetItem* TRoomRateSectionForm::FindNode(const QString& id) const {
    if (id.isEmpty()) {
        return nullptr;
    }
    for (QTreeWidgetItemIterator it(m_lstMain); *it; ++it) {
        if ((*it)->text(colRoomRateID) == id) {
            return *it;
        }
    }
    return nullptr;
}

const TRoomRate* TRoomRateSectionForm::FocusedRate() const {
    const QTreeWidgetItem* node = m_lstMain->currentItem();
    if (!node || node->text(colParentID).isEmpty()) {
        return nullptr;
    }
    return m_rates.FindByID(node->text(colRoomRateID));
}

// Rights are looked up under this section's object name and the action's object name, such as
// AddAction.
bool TRoomRateSectionForm::Allowed(const char* action) const {
    return Stores().Security().HasRight(objectName(), QString::fromLatin1(action));
}

void TRoomRateSectionForm::ShowRatePlan(const TRoomRate& rate) {
    m_grid->setUpdatesEnabled(false);
    Stores().Rates().LoadRatePlan(m_weeks, rate.ID,
                                  Stores().Rates().CurrencySymbol(rate.CurrencyID), Today());
    m_grid->setUpdatesEnabled(true);
}

// Add works from any node, since a rate node gives its parent type; edit and delete need a rate
// node.
void TRoomRateSectionForm::EnableRateActions() {
    const QTreeWidgetItem* node = m_lstMain->currentItem();
    const bool rateNode = node && !node->text(colParentID).isEmpty();
    m_addAction->setEnabled(node && Allowed("AddAction"));
    m_editAction->setEnabled(rateNode && Allowed("EditAction"));
    m_deleteAction->setEnabled(rateNode && Allowed("DeleteAction"));
}

void TRoomRateSectionForm::lstMainFocusedNodeChanged() {
    EnableRateActions();
    if (const TRoomRate* rate = FocusedRate()) {
        ShowRatePlan(*rate);
        m_updateAction->setEnabled(Allowed("UpdateAction"));
    } else {
        m_weeks.Clear();
        m_updateAction->setEnabled(false);
    }
}

// The dialog saves the new rate itself. On acceptance the rate is appended to m_rates and given a
// node without a reload, then focused so the grid loads its plan.
void TRoomRateSectionForm::AddActionExecute() {
    const QTreeWidgetItem* node = m_lstMain->currentItem();
    if (!m_addAction->isEnabled() || !node) {
        return;
    }
    TRoomRate rate;
    // A type node gives its own ID and a rate node its parent's, so the new rate lands under the
    // same type.
    rate.RoomTypeID =
        node->text(colParentID).isEmpty() ? node->text(colRoomRateID) : node->text(colParentID);
    TRoomRateEditForm dialog(Stores(), this);
    dialog.Setup(rate, m_roomTypes);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    const TRoomRate& added = m_rates.Add(rate);
    QTreeWidgetItem* addedNode = AddRateNode(added);
    m_lstMain->expandAll();
    if (addedNode) {
        FocusNode(addedNode);
    }
}

void TRoomRateSectionForm::EditActionExecute() {
    QTreeWidgetItem* node = m_lstMain->currentItem();
    const TRoomRate* stored = FocusedRate();
    if (!m_editAction->isEnabled() || !node || !stored) {
        return;
    }
    // Edits a copy, because the dialog writes into the rate only after saving, and m_rates may be
    // reloaded by a notifier refresh while the modal dialog runs.
    TRoomRate rate = *stored;
    TRoomRateEditForm dialog(Stores(), this);
    dialog.Setup(rate, m_roomTypes);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    SetItemText(node, colRoomRateDisplayName, rate.Name, -1, rate.Status == 1);
    node->setText(colRoomRateName, rate.Name);
    // Looks the rate up again by ID rather than through the earlier pointer, for the same reason.
    if (TRoomRate* target =
            m_rates.FindWhere([&](const TRoomRate& r) { return r.ID == rate.ID; })) {
        *target = rate;
    }
    // Repaints the grid; the plan itself is not reloaded.
    m_grid->viewport()->update();
}

void TRoomRateSectionForm::DeleteActionExecute() {
    QTreeWidgetItem* node = m_lstMain->currentItem();
    if (!m_deleteAction->isEnabled() || !node || node->text(colParentID).isEmpty()) {
        return;
    }
    if (!Confirm(FormCaption(QStringLiteral("RoomRateDelete"),
                             QStringLiteral("Are you sure you want to delete this rate?")),
                 this)) {
        return;
    }
    // The store changes first: if DeleteRoomRate fails, m_rates and the tree stay untouched.
    // Otherwise m_rates loses the rate before its node is removed.
    const QString id = node->text(colRoomRateID);
    if (!Stores().Rates().DeleteRoomRate(id)) {
        return;
    }
    m_rates.Delete(m_rates.IndexOfID(id));
    {
        // Deleting the current node moves the focus. The blocker holds back that signal until
        // m_rates and the tree agree, and the call below then announces the change once.
        const QSignalBlocker blocker(m_lstMain);
        delete node;
    }
    // The focus has moved to a neighbour; the grid follows it.
    lstMainFocusedNodeChanged();
}

// A week row starts on its Sunday cell when that cell holds a day not before today. Otherwise the
// current week's Sunday is used: on a Wednesday WeekdayIndex gives 3, so the start is three days
// back.
QDate TRoomRateSectionForm::WeekStart(int row, const QDate& today) const {
    const TRatePlanCell* sunday = m_dataSource->Cell(row, TRatePlanRecordDataSource::colSun);
    if (sunday && sunday->HasDay() && sunday->RateDate >= today) {
        return sunday->RateDate;
    }
    // The first week starts before today: its Sunday is the one that begins the current week.
    return today.addDays(-WeekdayIndex(today));
}

void TRoomRateSectionForm::UpdateActionExecute() {
    const TRoomRate* focused = FocusedRate();
    if (!m_updateAction->isEnabled() || !focused) {
        return;
    }
    // Copied for the same reason as in EditActionExecute, since the focused pointer may not
    // survive the dialog.
    const TRoomRate rate = *focused;
    TRatePlanEditForm dialog(Stores(), this);
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        // With no cells selected, the invalid dates make the dialog propose today to today + 365
        // days, with all seven weekdays ticked.
        dialog.Setup(rate.ID, rate.CurrencyID, QDate(), QDate(), 0, DaysPerWeek - 1);
    } else {
        // The selection's bounding box gives the first and last week rows and the first and last
        // weekday columns, where column 0 is Sunday.
        int r1 = selected.first().row();
        int r2 = r1;
        int c1 = selected.first().column();
        int c2 = c1;
        for (const QModelIndex& index : selected) {
            r1 = std::min(r1, index.row());
            r2 = std::max(r2, index.row());
            c1 = std::min(c1, index.column());
            c2 = std::max(c2, index.column());
        }
        const QDate today = Today();
        // For example, cells picked on Tuesday of the first row and Thursday of the second give
        // begin = that row's Sunday + 2 and end = the next row's Sunday + 4, with Tuesday to
        // Thursday ticked. Both dates are raised to today, so a day already past is never
        // proposed.
        const QDate begin = std::max(WeekStart(r1, today).addDays(c1), today);
        const QDate end = std::max(WeekStart(r2, today).addDays(c2), today);
        dialog.Setup(rate.ID, rate.CurrencyID, begin, end, c1, c2);
    }
    if (ExecDialog(dialog) == QDialog::Accepted) {
        // Reloads the plan so the grid shows the newly written prices.
        ShowRatePlan(rate);
    }
}
