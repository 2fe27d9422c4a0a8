#pragma once

#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "rooms/RoomType.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFrameManager;

// Adds or edits one room type. The record changes only when it was saved; a new type's rack
// rate ID is readable afterwards.
class TRoomTypeEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TRoomTypeEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // An empty ID means a new room type.
    void Setup(TRoomType& roomType);
    const QString& RackRateID() const { return m_rackRateID; }

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TRoomType* m_roomType = nullptr;
    QString m_rackRateID;
    TLookupCombo m_bedType;
    QWidget* m_mainPanel = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QComboBox* m_cbbBedType = nullptr;
    QPushButton* m_btnBedType = nullptr;
    QSpinBox* m_edtAdultNum = nullptr;
    QSpinBox* m_edtChildNum = nullptr;
    QSpinBox* m_edtInfantNum = nullptr;
    QComboBox* m_cbbCanSmoking = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};

// The "Yes"/"No" choice of the smoking boxes: item 0 allows smoking.
void FillSmokingCombo(const TDialogBaseForm& form, QComboBox* comboBox);
void SetSmokingChoice(QComboBox* comboBox, int canSmoking);
int SmokingChoice(const QComboBox* comboBox);
