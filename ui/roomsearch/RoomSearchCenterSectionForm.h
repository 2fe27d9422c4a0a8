#pragma once

#include <QDate>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

#include "common/SectionBaseForm.h"
#include "reservations/RoomSearch.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTableView;
class TMessageBar;
class TPeriodSelector;
class TRoomSearchDataSource;
struct TReservation;
enum class TDocumentKind;

// The hotel as a grid of rooms against the nights of a period, each stay a bar across its nights.
// A run of free nights selected in a room's row books that room for that stay (the New
// Reservation button, Enter or a double-click); from a stay the desk edits, checks in and out
// and prints; from the room column it edits the room and, while the hotel keeps it, its
// clean/dirty state. An action that is not offered says why in its tooltip and the status bar.
class TRoomSearchCenterSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    // A run of free nights of one room, as the grid's selection offers it for a booking.
    struct TFreeStay {
        QString RoomID;
        QDate CheckIn;
        QDate CheckOut;
    };

    explicit TRoomSearchCenterSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TRoomSearchCenterSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    void RefreshSection() override;
    void ActivateSection() override;

    // Rebuilds the grid for the period and guest filter shown.
    void Refresh();
    // The day the check-in rule and the bold header use; the system date unless set.
    void SetToday(const QDate& today);

    const TRoomSearchList& List() const { return m_list; }
    TRoomSearchDataSource* DataSource() const { return m_dataSource; }
    QTableView* Grid() const { return m_grid; }
    // The menus of the day cells and of the room column.
    QMenu* GridPopupMenu() const { return m_gridPopupMenu; }
    QMenu* RoomPopupMenu() const { return m_roomPopupMenu; }
    TMessageBar* MessageBar() const { return m_messageBar; }
    // Enables the actions for the focused cell and row, as before a menu shows.
    void GridPopupMenuPopup();
    // Focuses the first night of the reservation in the room's row: the last day column when the
    // row has none of its nights; nothing when the room is not shown.
    void FocusStay(const QString& roomID, const QString& reservationID);
    // The stay the selected cells book: free nights of one row without a gap, or none.
    std::optional<TFreeStay> SelectedFreeStay() const;
    // After a save from the grid: refreshes and focuses the saved stay, or, when the period or
    // the filters hide it, says so in the message bar with a button that shows it.
    void AfterReservationSaved(const TReservation& saved);

private:
    TSelectedStay CurrentSelection() const;
    // The nights the free-rooms filter asks about: the selected nights when they are more than
    // one, else the whole period (an invalid first night).
    std::pair<QDate, QDate> SelectedNights() const;
    TRoomSearchFilter Filter() const;
    void FillRoomTypes();
    // Enter or a double-click on the grid: books the selected free nights, edits the stay under
    // the focus or the room of the room column, or says why the selection books nothing.
    void ActivateSelection();
    QString StayBlockText(TStayBlock block) const;
    // Shows the saved stay in the grid, widening the period and clearing the filters that hide it.
    void ShowStay(const TReservation& saved);
    QAction* MakeAction(const char* name);
    int CurrentRow() const;
    int CurrentColumn() const;
    const TRoomSearch* CurrentRoom() const;
    const TSearchCell* CurrentCell() const;
    void LayOutColumns();
    void ReportClashes(const std::vector<TNightClash>& clashes);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void GridContextMenu(const QPoint& pos);
    // The focused cell's reservation, loaded whole; empty when the night is free.
    TReservation CurrentReservation() const;

    void ReservationActionExecute();
    void ReservationEditActionExecute();
    void RoomEditActionExecute();
    void PrintActionExecute(TDocumentKind kind);
    void CheckInActionExecute();
    void CheckOutActionExecute();
    void SetRoomStatus(int status);

    TRoomSearchList m_list;
    TRoomSearchDataSource* m_dataSource = nullptr;
    QDate m_today;
    bool m_todayFixed = false;
    // Clashes already reported, so each is told once.
    QSet<QString> m_reportedClashes;
    // What the status bar was last told, so moving the focus does not repeat it.
    QString m_statusText;
    // The message bar tells why the selection books nothing until the selection changes.
    bool m_selectionMessage = false;

    QComboBox* m_cbbPeriod = nullptr;
    QDateEdit* m_edtFrom = nullptr;
    QDateEdit* m_edtTo = nullptr;
    QLineEdit* m_edtGuest = nullptr;
    QComboBox* m_cbbRoomType = nullptr;
    QCheckBox* m_chkFreeOnly = nullptr;
    QSpinBox* m_edtAdults = nullptr;
    TMessageBar* m_messageBar = nullptr;
    TPeriodSelector* m_period = nullptr;
    QTableView* m_grid = nullptr;
    QMenu* m_gridPopupMenu = nullptr;
    QMenu* m_roomPopupMenu = nullptr;
    QAction* m_searchAction = nullptr;
    QAction* m_reservationAction = nullptr;
    QAction* m_reservationEditAction = nullptr;
    QAction* m_roomEditAction = nullptr;
    QAction* m_printInvoiceAction = nullptr;
    QAction* m_printReceiptAction = nullptr;
    QAction* m_checkInAction = nullptr;
    QAction* m_checkOutAction = nullptr;
    QAction* m_cleanAction = nullptr;
    QAction* m_dirtyAction = nullptr;
};
