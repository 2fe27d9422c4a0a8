#pragma once

#include "common/DialogBase.h"
#include "reservations/Reservation.h"
#include "reservations/ServiceStay.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFrameManager;
class TMoneyEdit;

// Adds or edits one service line of a reservation: the service picked from the catalogue, the day
// it was used (within the stay), its rate and quantity. Nothing is written; the reservation is
// saved as a whole.
class TReservationServiceEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TReservationServiceEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // A line with an empty ID is new: it gets an ID and the time of now, on the day the stay
    // proposes.
    void Setup(TReservationService& line, const TServiceStay& stay = {});

private:
    void LoadCaptions(bool adding);
    void UpdateSubtotal();
    void UpdateOK();
    void btnServiceNameClick();
    void btnOKClick();

    TReservationService* m_line = nullptr;
    bool m_subtotalValid = true;
    QGroupBox* m_grpService = nullptr;
    QLineEdit* m_edtServiceName = nullptr;
    QPushButton* m_btnServiceName = nullptr;
    QLineEdit* m_edtServiceCode = nullptr;
    QLineEdit* m_edtServiceType = nullptr;
    QDateEdit* m_edtServiceDate = nullptr;
    TMoneyEdit* m_edtRate = nullptr;
    QSpinBox* m_edtQuantity = nullptr;
    TMoneyEdit* m_edtSubtotal = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};

// Opens the service line dialog on a copy of line, its day kept within stay; true when the user
// confirmed, and line then holds the edited copy.
bool EditServiceLine(TFrameManager& stores, QWidget* parent, TReservationService& line,
                     const TServiceStay& stay);
