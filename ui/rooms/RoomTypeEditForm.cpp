/*
 * Builds and runs the dialog for one room type, plus helpers that map the smoking flag to a
 * two-item combo box. The constructor creates the widgets and wiring once; Setup must then be
 * called with the record, which it binds, captions, fills and re-checks, and it is called again to
 * reload after a stale save. OK checks the name for clashes, builds a changed copy from the
 * fields, runs the record check and saves through the room store. Only a successful save writes
 * the copy back into the bound record, keeps the returned rack rate ID and accepts.
 */
#include "rooms/RoomTypeEditForm.h"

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
#include "stores/FrameManager.h"

namespace {

QSpinBox* SpinEdit(QWidget* parent, const char* name, int minimum) {
    auto* spin = Named<QSpinBox>(parent, name);
    // The upper bound is 1000 for every count; the minimum is 1 for adults and 0 for children and
    // infants.
    spin->setRange(minimum, 1000);
    return spin;
}

}  // namespace

void FillSmokingCombo(const TDialogBaseForm& form, QComboBox* comboBox) {
    // Refilling clears the selection, so the old index is put back; on the first fill there is
    // none (-1), and the box defaults to item 1, "No".
    const int current = comboBox->currentIndex();
    comboBox->clear();
    comboBox->addItem(form.FormCaption(QStringLiteral("Yes"), QStringLiteral("Yes")));
    comboBox->addItem(form.FormCaption(QStringLiteral("No"), QStringLiteral("No")));
    comboBox->setCurrentIndex(current < 0 ? 1 : current);
}

void SetSmokingChoice(QComboBox* comboBox, int canSmoking) {
    // A flag of 1 selects item 0, "Yes"; any other value, such as 0 or 2, selects item 1, "No".
    comboBox->setCurrentIndex(canSmoking == 1 ? 0 : 1);
}

int SmokingChoice(const QComboBox* comboBox) {
    // Item 0 gives 1; item 1, or no selection at all, gives 0.
    return comboBox->currentIndex() == 0 ? 1 : 0;
}

TRoomTypeEditForm::TRoomTypeEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("RoomTypeEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    auto* lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    auto* lblCode = Named<QLabel>(m_mainPanel, "lblCode");
    m_edtCode = Named<QLineEdit>(m_mainPanel, "edtCode");
    auto* lblBedType = Named<QLabel>(m_mainPanel, "lblBedType");
    m_cbbBedType = Named<QComboBox>(m_mainPanel, "cbbBedType");
    m_bedType.Bind(m_stores, m_cbbBedType, ltBedType);
    m_btnBedType = NewButton(m_mainPanel, "btnBedType");
    m_btnBedType->setText(QStringLiteral("..."));
    auto* lblAdultNum = Named<QLabel>(m_mainPanel, "lblAdultNum");
    m_edtAdultNum = SpinEdit(m_mainPanel, "edtAdultNum", 1);
    auto* lblChildNum = Named<QLabel>(m_mainPanel, "lblChildNum");
    m_edtChildNum = SpinEdit(m_mainPanel, "edtChildNum", 0);
    auto* lblInfantNum = Named<QLabel>(m_mainPanel, "lblInfantNum");
    m_edtInfantNum = SpinEdit(m_mainPanel, "edtInfantNum", 0);
    auto* lblCanSmoking = Named<QLabel>(m_mainPanel, "lblCanSmoking");
    m_cbbCanSmoking = Named<QComboBox>(m_mainPanel, "cbbCanSmoking");

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    AddLabelledRows(grid, {{lblName, m_edtName},
                           {lblCode, m_edtCode},
                           {lblBedType, m_cbbBedType},
                           {lblAdultNum, m_edtAdultNum},
                           {lblChildNum, m_edtChildNum},
                           {lblInfantNum, m_edtInfantNum},
                           {lblCanSmoking, m_cbbCanSmoking}});
    // Row 2 matches the bed type pair's place in the list above, so the "..." button sits beside
    // its combo box.
    grid->addWidget(m_btnBedType, 2, 2);
    grid->setColumnMinimumWidth(1, 200);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TRoomTypeEditForm::UpdateOK);
    connect(m_btnBedType, &QPushButton::clicked, this, [this] { m_bedType.EditTable(this); });
    connect(m_btnOK, &QPushButton::clicked, this, &TRoomTypeEditForm::btnOKClick);
    // OK starts disabled until a name with non-blank text is typed.
    UpdateOK();
}

void TRoomTypeEditForm::Setup(TRoomType& roomType) {
    m_roomType = &roomType;
    // Cleared so that a reload after a stale save does not report an older rack rate ID.
    m_rackRateID.clear();
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    m_bedType.SetStored(roomType.BedTypeID, roomType.BedType);
    m_bedType.Load();
    // A new type keeps the spin boxes at their range minimums, 1 adult and 0 children and infants,
    // and gets "No" for smoking.
    if (!roomType.ID.isEmpty()) {
        setWindowTitle(
            FormCaption(QStringLiteral("RoomTypeEdit"), QStringLiteral("Edit RoomType")));
        m_edtName->setText(roomType.Name);
        m_edtCode->setText(roomType.Code);
        m_bedType.Select(roomType.BedType);
        m_edtAdultNum->setValue(roomType.AdultNum);
        m_edtChildNum->setValue(roomType.ChildNum);
        m_edtInfantNum->setValue(roomType.InfantNum);
        SetSmokingChoice(m_cbbCanSmoking, roomType.CanSmoking);
    } else {
        setWindowTitle(FormCaption(QStringLiteral("RoomTypeAdd"), QStringLiteral("Add RoomType")));
        SetSmokingChoice(m_cbbCanSmoking, 0);
    }
    // Needed for a new record, where no text change fires to set the button.
    UpdateOK();
}

void TRoomTypeEditForm::LoadCaptions() {
    ApplyCaption(this, QStringLiteral("lblName"), QStringLiteral("&Name *"));
    ApplyCaption(this, QStringLiteral("lblCode"), QStringLiteral("Co&de"));
    ApplyCaption(this, QStringLiteral("lblBedType"), QStringLiteral("&Bed Type"));
    ApplyCaption(this, QStringLiteral("lblAdultNum"), QStringLiteral("Max &Adult No."));
    ApplyCaption(this, QStringLiteral("lblChildNum"), QStringLiteral("Max C&hild No."));
    ApplyCaption(this, QStringLiteral("lblInfantNum"), QStringLiteral("Max &Infant No."));
    ApplyCaption(this, QStringLiteral("lblCanSmoking"), QStringLiteral("&Smoking Allowed"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
    // Refilled after the captions load, so the Yes/No texts follow them while the selection is
    // kept.
    FillSmokingCombo(*this, m_cbbCanSmoking);
}

void TRoomTypeEditForm::UpdateOK() {
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty());
}

void TRoomTypeEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    // Stops a click before Setup has bound a record, or with a name of blanks only.
    if (!m_roomType || name.isEmpty()) {
        return;
    }
    // The store is given the record's own ID with the name; on a clash the dialog stays open with
    // the focus on the name.
    if (m_stores.Rooms().RoomTypeNameExists(m_roomType->ID, name)) {
        ShowInfo(
            FormCaption(QStringLiteral("RoomTypeExist"), QStringLiteral("This roomtype exists")),
            this);
        m_edtName->setFocus();
        return;
    }
    for (QSpinBox* spin : {m_edtAdultNum, m_edtChildNum, m_edtInfantNum}) {
        ClampSpinEdit(spin);
    }
    // Saved from a copy: a failed save leaves the record as it was and the dialog open.
    TRoomType changed = *m_roomType;
    changed.Name = name;
    changed.Code = m_edtCode->text();
    m_bedType.Read(changed.BedTypeID, changed.BedType);
    changed.AdultNum = m_edtAdultNum->value();
    changed.ChildNum = m_edtChildNum->value();
    changed.InfantNum = m_edtInfantNum->value();
    changed.CanSmoking = SmokingChoice(m_cbbCanSmoking);
    // Each field name is paired with its widget so the check's prompt can point at the right
    // field; a failed check keeps the dialog open.
    if (!PassesRecordCheck(CheckRoomType(changed), m_stores.Settings(), this,
                           {{QStringLiteral("Name"), m_edtName},
                            {QStringLiteral("AdultNum"), m_edtAdultNum},
                            {QStringLiteral("ChildNum"), m_edtChildNum},
                            {QStringLiteral("InfantNum"), m_edtInfantNum},
                            {QStringLiteral("CanSmoking"), m_cbbCanSmoking}})) {
        return;
    }
    QString rackRateID;
    // rackRateID is filled by the save and is only kept when the save succeeds.
    if (!m_stores.Rooms().SaveRoomType(changed, rackRateID)) {
        // On a failed save the callback replaces the bound record with the stored version and
        // reruns Setup, so the fields show the stored data and the dialog stays open.
        HandleStaleSave(m_stores, this, changed, QStringLiteral("RoomType"),
                        [this](const TRoomType& stored) {
                            *m_roomType = stored;
                            Setup(*m_roomType);
                        });
        return;
    }
    *m_roomType = changed;
    m_rackRateID = rackRateID;
    accept();
}
