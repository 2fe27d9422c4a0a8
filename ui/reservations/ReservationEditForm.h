#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "common/LookupEditForm.h"
#include "reservations/Reservation.h"
#include "rooms/Tax.h"
#include "shell/DialogBase.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TMoneyEdit;
class TReservationPaymentDataSource;
class TReservationServiceDataSource;
class TRoomOccupationDataSource;

// Where a new reservation from the room grid starts: that room, that stay.
struct TReservationStayPreset {
    QString RoomID;
    QDate CheckIn;
    QDate CheckOut;
};

// Books or changes one reservation: booking data, guest, stay and room with the price of every
// night, services, payments, discount and tax, every total recomputed after each change. OK
// saves it; a save that is refused or fails keeps the dialog open with what was typed.
class TReservationEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TReservationEditForm(QWidget* parent = nullptr);
    ~TReservationEditForm() override;

    // An empty ID books a new reservation and draws its code now. reservation receives what
    // was stored when the save succeeds.
    void Setup(TReservation& reservation);
    // Sets the stay of a new reservation and opens the room selection for it as soon as the
    // dialog shows, with the offers of roomID first.
    void PresetStay(const TReservationStayPreset& stay);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum TCode { cdSource, cdGuarantee, cdCountry, CodeCount };

    void BuildCommonInfo();
    void BuildRoomInfo();
    void BuildGuestInfo();
    void BuildBillingAddress();
    void BuildServiceInfo();
    void BuildPaymentInfo();
    void BuildTotals();
    void LoadCaptions(bool adding);
    void LoadExisting();
    void LoadNew();
    void FillTaxRatios(double storedRatio);
    std::optional<double> SelectedTaxRatio() const;

    void CheckInChanged();
    void DropRoom();
    void Recalculate();
    void ApplyTax();
    void UpdateOK();
    void UpdateLineActions();
    void ShowCompanyMarker();

    void btnRoomClick();
    void btnGuestClick();
    void btnTaxRatioClick();
    void AddServiceActionExecute();
    void EditServiceActionExecute();
    void DeleteServiceActionExecute();
    void AddPaymentActionExecute();
    void EditPaymentActionExecute();
    void DeletePaymentActionExecute();
    void LinesChanged();
    void btnOKClick();

    TReservation* m_target = nullptr;
    // The copy being edited; the caller's record changes only after a save.
    TReservation m_reservation;
    bool m_loading = false;
    bool m_pickRoomOnShow = false;
    QString m_preferredRoomID;
    std::array<TLookupCombo, CodeCount> m_codes;
    TTaxRatioList m_taxRatios;
    // A stored ratio the tax list no longer has: offered as one more entry after the list.
    std::optional<double> m_formerRatio;
    TRoomOccupationList m_nights;
    TReservationServiceList m_services;
    TReservationPaymentList m_payments;
    // Declared after the lists: they detach from the lists before the lists go.
    std::unique_ptr<TRoomOccupationDataSource> m_nightSource;
    std::unique_ptr<TReservationServiceDataSource> m_serviceSource;
    std::unique_ptr<TReservationPaymentDataSource> m_paymentSource;

    QGroupBox* m_grpCommonInfo = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QComboBox* m_cbbStatus = nullptr;
    QLineEdit* m_edtBuildTime = nullptr;
    QLineEdit* m_edtBuilder = nullptr;
    QPushButton* m_btnSource = nullptr;
    QPushButton* m_btnGuarantee = nullptr;

    QGroupBox* m_grpRoomInfo = nullptr;
    QDateEdit* m_edtCheckIn = nullptr;
    QDateEdit* m_edtCheckOut = nullptr;
    QSpinBox* m_edtAdultNo = nullptr;
    QSpinBox* m_edtChildNo = nullptr;
    QSpinBox* m_edtInfantNo = nullptr;
    QLineEdit* m_edtRoom = nullptr;
    QPushButton* m_btnRoom = nullptr;
    QTableView* m_rateTable = nullptr;

    QGroupBox* m_grpGuestInfo = nullptr;
    QLineEdit* m_edtGuestName = nullptr;
    QPushButton* m_btnGuest = nullptr;
    QLineEdit* m_edtCompany = nullptr;
    QLabel* m_companyNotesImage = nullptr;
    QLineEdit* m_edtGuestEmail = nullptr;
    QLineEdit* m_edtGuestPhone = nullptr;
    QPlainTextEdit* m_memSpecialRequirement = nullptr;

    QGroupBox* m_grpBillingAddress = nullptr;
    QLineEdit* m_edtAddress = nullptr;
    QLineEdit* m_edtCity = nullptr;
    QLineEdit* m_edtState = nullptr;
    QPushButton* m_btnCountry = nullptr;
    QLineEdit* m_edtPostCode = nullptr;

    QGroupBox* m_grpServiceInfo = nullptr;
    QTableView* m_serviceTable = nullptr;
    QPushButton* m_btnAddService = nullptr;
    QPushButton* m_btnEditService = nullptr;
    QPushButton* m_btnDeleteService = nullptr;
    QAction* m_addServiceAction = nullptr;
    QAction* m_editServiceAction = nullptr;
    QAction* m_deleteServiceAction = nullptr;

    QGroupBox* m_grpPaymentInfo = nullptr;
    QTableView* m_paymentTable = nullptr;
    QPushButton* m_btnAddPayment = nullptr;
    QPushButton* m_btnEditPayment = nullptr;
    QPushButton* m_btnDeletePayment = nullptr;
    QAction* m_addPaymentAction = nullptr;
    QAction* m_editPaymentAction = nullptr;
    QAction* m_deletePaymentAction = nullptr;

    QGroupBox* m_grpTotals = nullptr;
    TMoneyEdit* m_edtRoomTotal = nullptr;
    TMoneyEdit* m_edtServiceTotal = nullptr;
    TMoneyEdit* m_edtNetTotal = nullptr;
    TMoneyEdit* m_edtDiscount = nullptr;
    QComboBox* m_cbbTaxRatio = nullptr;
    QPushButton* m_btnTaxRatio = nullptr;
    TMoneyEdit* m_edtTax = nullptr;
    TMoneyEdit* m_edtTotal = nullptr;
    TMoneyEdit* m_edtPaid = nullptr;
    TMoneyEdit* m_edtBalance = nullptr;

    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// Opens the reservation dialog on a copy of `reservation` (an empty ID books a new one; the
// dialog draws the code). True when the user saved; `reservation` then holds what was stored.
bool EditReservation(QWidget* parent, TReservation& reservation);
// A new reservation whose stay is already set; the room selection dialog opens at once for that
// stay with the preset room's offers first, so one more click books it.
bool NewReservationForStay(QWidget* parent, const TReservationStayPreset& stay,
                           TReservation& reservation);
