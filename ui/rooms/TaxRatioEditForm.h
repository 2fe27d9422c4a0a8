#pragma once

#include "common/DialogBase.h"
#include "rooms/Tax.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFrameManager;
class TMoneyEdit;

// Adds or edits one tax ratio and saves it on OK. Any name and ratio are accepted.
class TTaxRatioEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TTaxRatioEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // The record receives the saved values (and a new ID) only when the save succeeded.
    void Setup(TTaxRatio& taxRatio);

private:
    void LoadCaptions();
    void btnOKClick();

    TTaxRatio* m_taxRatio = nullptr;
    QWidget* m_mainPanel = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblRatio = nullptr;
    QLineEdit* m_edtName = nullptr;
    TMoneyEdit* m_edtRatio = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
