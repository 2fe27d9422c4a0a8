/*
 * Edits one room in a dialog where the room type drives what the room can hold. The constructor
 * builds the named widgets and the layout, and wires the name, type and OK controls. Setup binds
 * the caller's room, loads the room types from the rooms store and fills the fields. Picking a
 * type copies its bed type, capacities and smoking flag into read-only widgets. OK checks the name
 * and the record rules, saves a copy, and only after a successful save writes that copy back into
 * the caller's room and closes.
 */
#include "rooms/RoomEditForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomTypeEditForm.h"
#include "stores/FrameManager.h"

namespace {

// Builds a display-only number with no arrows, no focus and no editing; QSpinBox clamps values to
// 0..1000, so a type storing 1200 adults would show 1000.
QSpinBox* ShownNumber(QWidget* parent, const char* name) {
    auto* spin = Named<QSpinBox>(parent, name);
    spin->setRange(0, 1000);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setFocusPolicy(Qt::NoFocus);
    SetEditReadOnly(spin, true);
    return spin;
}

}  // namespace

TRoomEditForm::TRoomEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("RoomEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    auto* lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    auto* lblCode = Named<QLabel>(m_mainPanel, "lblCode");
    m_edtCode = Named<QLineEdit>(m_mainPanel, "edtCode");
    auto* lblRoomNo = Named<QLabel>(m_mainPanel, "lblRoomNo");
    m_edtRoomNo = Named<QLineEdit>(m_mainPanel, "edtRoomNo");
    auto* lblRoomType = Named<QLabel>(m_mainPanel, "lblRoomType");
    m_cbbRoomType = Named<QComboBox>(m_mainPanel, "cbbRoomType");
    auto* lblBedType = Named<QLabel>(m_mainPanel, "lblBedType");
    m_cbbBedType = Named<QComboBox>(m_mainPanel, "cbbBedType");
    auto* lblAdultNum = Named<QLabel>(m_mainPanel, "lblAdultNum");
    m_edtAdultNum = ShownNumber(m_mainPanel, "edtAdultNum");
    auto* lblChildNum = Named<QLabel>(m_mainPanel, "lblChildNum");
    m_edtChildNum = ShownNumber(m_mainPanel, "edtChildNum");
    auto* lblInfantNum = Named<QLabel>(m_mainPanel, "lblInfantNum");
    m_edtInfantNum = ShownNumber(m_mainPanel, "edtInfantNum");
    auto* lblCanSmoking = Named<QLabel>(m_mainPanel, "lblCanSmoking");
    m_cbbCanSmoking = Named<QComboBox>(m_mainPanel, "cbbCanSmoking");
    // The type decides these; they only show what the room gets.
    m_cbbBedType->setEnabled(false);
    m_cbbCanSmoking->setEnabled(false);

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    AddLabelledRows(grid, {{lblName, m_edtName},
                           {lblCode, m_edtCode},
                           {lblRoomNo, m_edtRoomNo},
                           {lblRoomType, m_cbbRoomType},
                           {lblBedType, m_cbbBedType},
                           {lblAdultNum, m_edtAdultNum},
                           {lblChildNum, m_edtChildNum},
                           {lblInfantNum, m_edtInfantNum},
                           {lblCanSmoking, m_cbbCanSmoking}});
    grid->setColumnMinimumWidth(1, 200);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TRoomEditForm::UpdateOK);
    connect(m_cbbRoomType, &QComboBox::currentIndexChanged, this,
            &TRoomEditForm::cbbRoomTypePropertiesChange);
    connect(m_btnOK, &QPushButton::clicked, this, &TRoomEditForm::btnOKClick);
    // Starts with OK disabled, since no name has been typed yet.
    UpdateOK();
}

void TRoomEditForm::Setup(TRoom& room) {
    // Only the pointer is kept, so the room must outlive the dialog; btnOKClick writes into it.
    m_room = &room;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    // Runs before a type is chosen below, because the combo is rebuilt here and the selection is
    // then looked up by text.
    LoadRoomTypes();
    if (!room.ID.isEmpty()) {
        setWindowTitle(FormCaption(QStringLiteral("RoomEdit"), QStringLiteral("Edit Room")));
        m_edtName->setText(room.Name);
        m_edtCode->setText(room.Code);
        m_edtRoomNo->setText(room.RoomNo);
        // A deleted or missing type shows as none: another one must be chosen.
        const QString typeName = m_roomTypes.NameByID(room.RoomTypeID);
        // findText picks the first entry with that name. Changing the index fires
        // cbbRoomTypePropertiesChange, which fills the bed, capacity and smoking fields from the
        // type, so the stored values written next must come after it to win.
        m_cbbRoomType->setCurrentIndex(typeName.isEmpty() ? -1 : m_cbbRoomType->findText(typeName));
        // What is stored in the room, whatever the type holds now.
        m_cbbBedType->clear();
        m_cbbBedType->addItem(room.BedType);
        m_edtAdultNum->setValue(room.AdultNum);
        m_edtChildNum->setValue(room.ChildNum);
        m_edtInfantNum->setValue(room.InfantNum);
        SetSmokingChoice(m_cbbCanSmoking, room.CanSmoking);
    } else {
        setWindowTitle(FormCaption(QStringLiteral("RoomAdd"), QStringLiteral("Add Room")));
        // A new room starts with no type, so OK stays disabled until one is picked.
        m_cbbRoomType->setCurrentIndex(-1);
        SetSmokingChoice(m_cbbCanSmoking, 0);
    }
    UpdateOK();
}

void TRoomEditForm::LoadCaptions() {
    ApplyCaption(this, QStringLiteral("lblName"), QStringLiteral("&Name *"));
    ApplyCaption(this, QStringLiteral("lblCode"), QStringLiteral("Co&de"));
    ApplyCaption(this, QStringLiteral("lblRoomNo"), QStringLiteral("&Room No."));
    ApplyCaption(this, QStringLiteral("lblRoomType"), QStringLiteral("Room &Type *"));
    ApplyCaption(this, QStringLiteral("lblBedType"), QStringLiteral("Bed Type"));
    ApplyCaption(this, QStringLiteral("lblAdultNum"), QStringLiteral("Max Adult No."));
    ApplyCaption(this, QStringLiteral("lblChildNum"), QStringLiteral("Max Child No."));
    ApplyCaption(this, QStringLiteral("lblInfantNum"), QStringLiteral("Max Infant No."));
    ApplyCaption(this, QStringLiteral("lblCanSmoking"), QStringLiteral("Smoking Allowed"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
    // Rebuilds the smoking entries; Setup runs this before choosing one with SetSmokingChoice.
    FillSmokingCombo(*this, m_cbbCanSmoking);
}

void TRoomEditForm::LoadRoomTypes() {
    // Keeps the chosen type by its text across the reload: a type still listed is chosen again,
    // and one that is gone leaves the combo on none. The blocker stops cbbRoomTypePropertiesChange
    // and UpdateOK from running while the combo is cleared and refilled, so both callers run
    // UpdateOK themselves afterwards.
    const QString current = m_cbbRoomType->currentText();
    const QSignalBlocker blocker(m_cbbRoomType);
    m_stores.Rooms().SearchRoomTypes(m_roomTypes, QString());
    m_cbbRoomType->clear();
    for (int i = 0; i < m_roomTypes.Count(); ++i) {
        m_cbbRoomType->addItem(m_roomTypes.Items(i).Name);
    }
    m_cbbRoomType->setCurrentIndex(current.isEmpty() ? -1 : m_cbbRoomType->findText(current));
}

void TRoomEditForm::UpdateOK() {
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty() &&
                        !m_cbbRoomType->currentText().isEmpty());
}

void TRoomEditForm::cbbRoomTypePropertiesChange() {
    UpdateOK();
    const TRoomType* type = m_roomTypes.FindByName(m_cbbRoomType->currentText());
    // When the shown name finds no type, the read-only fields keep their previous values.
    if (!type) {
        return;
    }
    m_cbbBedType->clear();
    m_cbbBedType->addItem(type->BedType);
    m_edtAdultNum->setValue(type->AdultNum);
    m_edtChildNum->setValue(type->ChildNum);
    m_edtInfantNum->setValue(type->InfantNum);
    SetSmokingChoice(m_cbbCanSmoking, type->CanSmoking);
}

void TRoomEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    const TRoomType* type = m_roomTypes.FindByName(m_cbbRoomType->currentText());
    // Repeats the UpdateOK checks and also requires that the name in the combo still finds a type
    // in m_roomTypes.
    if (!m_room || name.isEmpty() || !type) {
        return;
    }
    // The room's own ID is passed so that its current name does not count as a clash.
    if (m_stores.Rooms().RoomNameExists(m_room->ID, name)) {
        ShowInfo(FormCaption(QStringLiteral("RoomExist"), QStringLiteral("This room exists")),
                 this);
        m_edtName->setFocus();
        return;
    }
    // Only name, code, number and type come from the form; bed type, capacities and smoking are
    // carried over from the room as it was.
    TRoom changed = *m_room;
    changed.Name = name;
    changed.Code = m_edtCode->text();
    changed.RoomNo = m_edtRoomNo->text();
    changed.RoomTypeID = type->ID;
    changed.RoomType = type->Name;
    if (!PassesRecordCheck(CheckRoom(changed), m_stores.Settings(), this,
                           {{QStringLiteral("RoomTypeID"), m_cbbRoomType}})) {
        return;
    }
    if (!m_stores.Rooms().SaveRoom(changed)) {
        // When HandleStaleSave reports the case handled, the dialog stays open. Its callback
        // replaces the caller's room with the stored record and re-runs Setup so the form shows
        // it.
        if (HandleStaleSave(m_stores, this, changed, QStringLiteral("Room"),
                            [this](const TRoom& stored) {
                                *m_room = stored;
                                Setup(*m_room);
                            })) {
            return;
        }
        // The type may have been deleted meanwhile: show the current types, none chosen.
        LoadRoomTypes();
        // Warns only when the chosen type's name is missing from the reloaded list; either way the
        // dialog stays open.
        if (!m_roomTypes.FindByName(changed.RoomType)) {
            ShowInfo(FormCaption(QStringLiteral("RoomTypeMissing"),
                                 QStringLiteral("This room type no longer exists")),
                     this);
        }
        UpdateOK();
        return;
    }
    *m_room = changed;
    accept();
}
