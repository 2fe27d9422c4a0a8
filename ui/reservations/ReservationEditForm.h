#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "guests/Guest.h"
#include "reservations/Reservation.h"
#include "reservations/RoomSelect.h"
#include "rooms/Tax.h"

class QAction;
class QComboBox;
class QCompleter;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class TFrameManager;
class TMoneyEdit;
class TReservationPaymentDataSource;
class TReservationServiceDataSource;
class TRoomOccupationDataSource;

// Where a new reservation from the room grid starts: that room, that stay, that many adults.
struct TReservationStayPreset {
    QString RoomID;
    QDate CheckIn;
    QDate CheckOut;
    int Adults = 1;
};

// Books or changes one reservation: booking data, guest, stay and room with the price of every
// night, services, payments, discount and tax, every total recomputed after each change. OK
// saves it; a save that is refused or fails keeps the dialog open with what was typed.
class TReservationEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TReservationEditForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TReservationEditForm() override;

    // An empty ID books a new reservation and draws its code now. reservation receives what
    // was stored when the save succeeds.
    void Setup(TReservation& reservation);
    // Sets the stay and party of a new reservation with the room's first offer already chosen; when
    // the room has none, the room selection opens for the stay as soon as the dialog shows, with
    // the room's offers first.
    void PresetStay(const TReservationStayPreset& stay);
    // The line next to the room that says what the last change of stay or party did to it.
    QString RoomNote() const;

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
    // The stay or party changed: the room chosen is priced again, or dropped with the reason.
    void StayChanged();
    TStayRequest Stay() const;
    void ApplyOffer(const TRoomSelect& offer);
    void DropRoom();
    void ShowRoomNote(const QString& text, bool warning);
    // The guest field: completions for the text typed, and the choice of one.
    void GuestTextEdited(const QString& text);
    void GuestCompletionChosen(const QModelIndex& index);
    // The guest of the name as typed: the one guest of the file with exactly that name, unless a
    // new guest is asked for; otherwise a new guest of that name.
    void ChooseTypedGuest(bool newGuest);
    void TakeGuest(const TGuest& guest);
    void FocusAfterGuest();
    // Enter in the guest field: the completion highlighted, else the guest of the name as typed.
    // False when there is nothing to choose, so Enter goes on to OK.
    bool GuestEnter();
    // A guest typed but not in the guest file is created as the booking is saved, after a
    // possible double of an existing guest was confirmed. False keeps the dialog open.
    bool CreateTypedGuest(TReservation& saved);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Recalculate();
    void ApplyTax();
    void UpdateOK();
    void UpdateLineActions();
    void ShowCompanyMarker();

    // Opens the room selection; true when an offer was chosen.
    bool btnRoomClick();
    void btnGuestClick();
    void btnTaxRatioClick();
    std::function<bool(QWidget*, TReservationService&)> ServiceEditor() const;
    std::function<bool(QWidget*, TReservationPayment&)> PaymentEditor() const;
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
    // The room a booking from the grid was preset for; empty for any other booking.
    QString m_preferredRoomID;
    // The rate of the offer chosen in this dialog; a stored reservation does not keep it.
    QString m_roomRateID;
    // A room dropped by a change of stay or party comes back when a later change frees it.
    QString m_droppedRoomID;
    QString m_droppedRoom;
    // The guest typed: a new one to create on save while no guest of the file is chosen.
    bool m_typedGuest = false;
    // The name was typed over in this dialog; until then the stored guest stays as it is.
    bool m_guestEdited = false;
    TGuestList m_guestMatches;
    QStandardItemModel* m_guestModel = nullptr;
    QCompleter* m_guestCompleter = nullptr;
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
    QLabel* m_lblRoomNote = nullptr;
    QTableView* m_rateTable = nullptr;

    QGroupBox* m_grpGuestInfo = nullptr;
    QLineEdit* m_edtGuestName = nullptr;
    QPushButton* m_btnGuest = nullptr;
    QLabel* m_lblGuestNote = nullptr;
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
    TFrameManager& m_stores;
};

// Opens the reservation dialog on a copy of `reservation` (an empty ID books a new one; the
// dialog draws the code). True when the user saved; `reservation` then holds what was stored.
bool EditReservation(TFrameManager& stores, QWidget* parent, TReservation& reservation);
// A new reservation whose room, stay and party are already set, priced at the room's first
// rate.
bool NewReservationForStay(TFrameManager& stores, QWidget* parent,
                           const TReservationStayPreset& stay, TReservation& reservation);
