#pragma once

#include "common/DialogBase.h"
#include "rooms/RoomType.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFrameManager;

// Adds or edits one room. Capacity, bed and smoking are shown read-only: a room takes them from
// its room type. The record changes only when it was saved.
class TRoomEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TRoomEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // An empty ID means a new room.
    void Setup(TRoom& room);

private:
    void LoadCaptions();
    void LoadRoomTypes();
    void UpdateOK();
    void cbbRoomTypePropertiesChange();
    void btnOKClick();

    TRoom* m_room = nullptr;
    TRoomTypeList m_roomTypes;
    QWidget* m_mainPanel = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QLineEdit* m_edtRoomNo = nullptr;
    QComboBox* m_cbbRoomType = nullptr;
    QComboBox* m_cbbBedType = nullptr;
    QSpinBox* m_edtAdultNum = nullptr;
    QSpinBox* m_edtChildNum = nullptr;
    QSpinBox* m_edtInfantNum = nullptr;
    QComboBox* m_cbbCanSmoking = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
