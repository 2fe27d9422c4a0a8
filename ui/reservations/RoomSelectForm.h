#pragma once

#include <QDate>

#include <memory>

#include "common/DialogBase.h"
#include "reservations/RoomSelect.h"

class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;
class TFrameManager;
class TRoomSelectDataSource;

// The room selection dialog: the free rooms for a stay and party, each with the prices of its
// room rates night by night. The search runs on opening and 600 ms after the last change of a
// date or count (at once on Enter); OK takes only an offer for the stay and party shown.
class TRoomSelectForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TRoomSelectForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TRoomSelectForm() override;

    // reservationID is the reservation being edited (empty for a new one): its own nights do
    // not make its room taken.
    void Setup(int adults, int children, const QString& reservationID, int infants,
               const QDate& checkIn, const QDate& checkOut);
    // The offers of that room come first in every search, the first of them focused.
    void SetPreferredRoom(const QString& roomID);
    // The focused offer; none when no row is focused.
    const TRoomSelect* SelectedOffer() const;

private:
    void LoadCaptions();
    void Query();
    void ShowNightColumns();
    void CheckInChanged();
    void ClearFilters();
    void UpdateButtons();
    void btnOKClick();
    // Enter in a date or count searches for them first when they changed.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_reservationID;
    QString m_preferredRoomID;
    TRoomSelectList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TRoomSelectDataSource> m_dataSource;
    QTimer* m_inputTimer = nullptr;
    QGroupBox* m_grpOption = nullptr;
    QLabel* m_lblCheckIn = nullptr;
    QLabel* m_lblCheckOut = nullptr;
    QLabel* m_lblAdultNum = nullptr;
    QLabel* m_lblChildNum = nullptr;
    QLabel* m_lblInfantNum = nullptr;
    QDateEdit* m_edtCheckIn = nullptr;
    QDateEdit* m_edtCheckOut = nullptr;
    QSpinBox* m_edtAdultNum = nullptr;
    QSpinBox* m_edtChildNum = nullptr;
    QSpinBox* m_edtInfantNum = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnReset = nullptr;
    QAction* m_queryAction = nullptr;
    QAction* m_clearAction = nullptr;
    TFrameManager& m_stores;
};
