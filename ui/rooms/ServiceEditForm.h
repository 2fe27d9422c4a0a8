#pragma once

#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "rooms/Service.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TFrameManager;
class TMoneyEdit;

// Adds or edits one service with its price in the local currency. The record changes only when
// it was saved.
class TServiceEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TServiceEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // An empty ID means a new service.
    void Setup(TService& service);

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TService* m_service = nullptr;
    TLookupCombo m_serviceType;
    QWidget* m_mainPanel = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QComboBox* m_cbbServiceType = nullptr;
    QPushButton* m_btnServiceType = nullptr;
    TMoneyEdit* m_edtRate = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
