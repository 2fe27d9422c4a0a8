#pragma once

#include "common/DialogBase.h"
#include "rooms/Currency.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFrameManager;
class TMoneyEdit;

// Adds or edits one foreign currency in memory; the options save the list as a whole.
class TSysCurrencyEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TSysCurrencyEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // The currency receives the values (and a new ID) on OK only.
    void Setup(TSysCurrency& currency);

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TFrameManager& m_stores;
    TSysCurrency* m_currency = nullptr;
    QWidget* m_mainPanel = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblSymbol = nullptr;
    QLabel* m_lblExchangeRate = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtSymbol = nullptr;
    TMoneyEdit* m_edtExchangeRate = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
