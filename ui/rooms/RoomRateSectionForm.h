#pragma once

#include <memory>

#include "common/SectionBaseForm.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"

class QAction;
class QMenu;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class TRatePlanRecordDataSource;

// The room rates of every room type in a tree, and for the focused rate its prices of the next
// 1001 days as a calendar of weeks. A block of days selected in the calendar proposes the range
// and weekdays of the rate plan dialog. Room types saved or deleted anywhere show at once.
class TRoomRateSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    // The tree's columns; only the first is shown.
    enum TreeColumn { colRoomRateDisplayName, colRoomRateName, colRoomRateID, colParentID };

    explicit TRoomRateSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TRoomRateSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    void RefreshSection() override;
    void ActivateSection() override;

    // Reloads types and rates, keeping the focused node.
    void RefreshRoomRates();

    // The first day of the calendar and of a proposed range; the system date unless set.
    void SetToday(const QDate& today) { m_today = today; }
    QDate Today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

    QTreeWidget* Tree() const { return m_lstMain; }
    QTableView* Grid() const { return m_grid; }

private:
    void LoadData();
    void BuildRateTree();
    QTreeWidgetItem* AddRateNode(const TRoomRate& rate);
    // Makes node (none clears the focus) the focused node and shows what belongs to it.
    void FocusNode(QTreeWidgetItem* node);
    QTreeWidgetItem* FindNode(const QString& id) const;
    // The rate of the focused node; none for a room type node or no focus.
    const TRoomRate* FocusedRate() const;
    void ShowRatePlan(const TRoomRate& rate);
    void EnableRateActions();
    void lstMainFocusedNodeChanged();
    void AddActionExecute();
    void EditActionExecute();
    void DeleteActionExecute();
    void UpdateActionExecute();
    // The first day of a grid row's week from today on.
    QDate WeekStart(int row, const QDate& today) const;
    bool Allowed(const char* action) const;

    TRoomTypeList m_roomTypes;
    TRoomRateList m_rates;
    TRatePlanRecordList m_weeks;
    QDate m_today;
    // Declared after the list it shows: it detaches from the list before the list goes.
    std::unique_ptr<TRatePlanRecordDataSource> m_dataSource;

    QTreeWidget* m_lstMain = nullptr;
    QTableView* m_grid = nullptr;
    QToolButton* m_btnAdd = nullptr;
    QToolButton* m_btnEdit = nullptr;
    QToolButton* m_btnDelete = nullptr;
    QPushButton* m_btnUpdate = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_updateAction = nullptr;
    QMenu* m_groupPopupMenu = nullptr;
    QMenu* m_ratePlanPopupMenu = nullptr;
};
