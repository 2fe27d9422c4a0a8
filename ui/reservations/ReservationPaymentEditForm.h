#pragma once

#include <array>

#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "reservations/Reservation.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class TFrameManager;
class TMoneyEdit;

// Adds or edits one payment of a reservation in the local currency: pay type, amount, time,
// reference and card details. Nothing is written; the reservation is saved as a whole.
class TReservationPaymentEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TReservationPaymentEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // A payment with an empty ID is new: it gets an ID, now as its time and cash as pay type.
    void Setup(TReservationPayment& payment);

protected:
    // The foreign-currency dialog: the amount is typed in a chosen currency and converted.
    TReservationPaymentEditForm(TFrameManager& stores, QWidget* parent, const QString& name,
                                bool foreign);

    void showEvent(QShowEvent* event) override;

private:
    enum TCode { cdPayType, cdCreditCardType, CodeCount };

    void LoadCaptions(bool adding);
    void ChooseCurrency(int index);
    void UpdateTotal();
    void PayTypeToggled();
    void UpdateOK();
    void btnOKClick();

    const bool m_foreign;
    TReservationPayment* m_payment = nullptr;
    // The paying currency chosen in the currency menu; empty for the local one.
    QString m_currencyID;
    QString m_currencyName;
    QString m_currencySymbol;
    double m_exchangeRate = 0.0;
    std::array<TLookupCombo, CodeCount> m_codes;

    QGroupBox* m_grpPayType = nullptr;
    std::array<QRadioButton*, 5> m_payTypes{};
    QPushButton* m_btnPayType = nullptr;
    QGroupBox* m_grpPayInfo = nullptr;
    QToolButton* m_btnCurrencyType = nullptr;
    TMoneyEdit* m_edtForeignTotal = nullptr;
    TMoneyEdit* m_edtTotal = nullptr;
    QDateEdit* m_edtPayDate = nullptr;
    QTimeEdit* m_edtPayTime = nullptr;
    QGroupBox* m_grpPayDetails = nullptr;
    QLineEdit* m_edtRefNo = nullptr;
    QGroupBox* m_grpCreditCardInfo = nullptr;
    QPushButton* m_btnCreditCardType = nullptr;
    QLineEdit* m_edtCreditCardNo = nullptr;
    QComboBox* m_cbbExpireMonth = nullptr;
    QComboBox* m_cbbExpireYear = nullptr;
    QLineEdit* m_edtNameOnCard = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};

// The payment dialog used while foreign currencies are defined.
class TReservationMCPaymentEditForm : public TReservationPaymentEditForm {
    Q_OBJECT
public:
    explicit TReservationMCPaymentEditForm(TFrameManager& stores, QWidget* parent = nullptr);
};

// Opens the payment dialog that fits the hotel's currencies on a copy of payment; true when
// the user confirmed, and payment then holds the edited copy.
bool EditPayment(TFrameManager& stores, QWidget* parent, TReservationPayment& payment);
