/*
 * Declares the guest dialog. Setup binds it to a TGuest that the caller owns. The widget pointers
 * below hold one group of fields each. The private handlers react to name and company edits, to
 * the company picker and to the OK action. m_codes holds one lookup combo per code list, indexed
 * by TCode.
 */
#pragma once

#include <array>

#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "guests/Guest.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFrameManager;

// Adds or edits one guest: common, contact, billing, passport, company and card data. The record
// changes only when it was saved.
class TGuestEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    // stores is kept by reference in m_stores, so the frame manager must outlive the dialog.
    explicit TGuestEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // An empty ID adds a guest.
    void Setup(TGuest& guest);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // CodeCount is not a code list: it sizes m_codes, so a new list belongs before it.
    enum TCode { cdGuestType, cdCountry, cdCreditCardType, CodeCount };

    void LoadCaptions();
    void NameChanged();
    void CompanyTextChanged();
    void UpdateOK();
    void btnCompanyClick();
    void OKActionExecute();

    // Set by Setup to the caller's record and null until then, so that record must outlive the
    // dialog.
    TGuest* m_guest = nullptr;
    QString m_companyID;
    // While adding, the salutation copies the name until the user types into it.
    bool m_dearFollowsName = false;
    // One combo per TCode value, addressed as m_codes[cdCountry] and so on.
    std::array<TLookupCombo, CodeCount> m_codes;

    QGroupBox* m_grpCommonInfo = nullptr;
    QGroupBox* m_grpContactInfo = nullptr;
    QGroupBox* m_grpBillingAddress = nullptr;
    QGroupBox* m_grpPassportInfo = nullptr;
    QGroupBox* m_grpCompanyInfo = nullptr;
    QGroupBox* m_grpCreditCardInfo = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QLineEdit* m_edtDear = nullptr;
    QComboBox* m_cbbGender = nullptr;
    QLineEdit* m_edtIdentifier = nullptr;
    QPushButton* m_btnType = nullptr;
    QLineEdit* m_edtPhone1 = nullptr;
    QLineEdit* m_edtPhone2 = nullptr;
    QLineEdit* m_edtEmail = nullptr;
    QLineEdit* m_edtAddress = nullptr;
    QLineEdit* m_edtCity = nullptr;
    QLineEdit* m_edtState = nullptr;
    QPushButton* m_btnCountry = nullptr;
    QLineEdit* m_edtPostCode = nullptr;
    QLineEdit* m_edtPassportNo = nullptr;
    QLineEdit* m_edtPassportCountry = nullptr;
    QDateEdit* m_edtExpirationDate = nullptr;
    QLineEdit* m_edtCompany = nullptr;
    QPushButton* m_btnCompany = nullptr;
    QPushButton* m_btnCompanyClear = nullptr;
    QPlainTextEdit* m_memCompanyNotes = nullptr;
    QPushButton* m_btnCreditCardType = nullptr;
    QLineEdit* m_edtCreditCardNo = nullptr;
    QComboBox* m_cbbExpireMonth = nullptr;
    QComboBox* m_cbbExpireYear = nullptr;
    QLineEdit* m_edtNameOnCard = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QAction* m_okAction = nullptr;
    QAction* m_cancelAction = nullptr;
    // A reference member, so the dialog can be neither default-built nor reassigned.
    TFrameManager& m_stores;
};
