#pragma once

#include "common/DialogBase.h"
#include "common/LookupEditForm.h"
#include "rooms/RoomRate.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrameManager;
class TRoomTypeList;

// Adds a room rate to a room type or renames an existing one and sets its rate type. The rate
// is changed only when it was saved.
class TRoomRateEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TRoomRateEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // roomTypes are offered by name; a new rate comes with its room type preset, an existing
    // rate keeps its room type.
    void Setup(TRoomRate& rate, const TRoomTypeList& roomTypes);

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TRoomRate* m_rate = nullptr;
    const TRoomTypeList* m_roomTypes = nullptr;
    TLookupCombo m_rateType;
    QWidget* m_mainPanel = nullptr;
    QComboBox* m_cbbRoomType = nullptr;
    QLineEdit* m_edtName = nullptr;
    QComboBox* m_cbbRateType = nullptr;
    QPushButton* m_btnRateType = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
