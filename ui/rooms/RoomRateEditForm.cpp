/*
 * Edits a room rate's name, room type and rate type in a dialog. Setup binds the caller's rate and
 * the room type list, fills the type combo in list order with each type's ID as item data, and
 * loads the rate types into the lookup combo. OK builds a copy from the form, checks it and saves
 * it through the rates store, and only then writes it into the caller's rate. A failed save leaves
 * the caller's rate unchanged and the dialog open.
 */
#include "rooms/RoomRateEditForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "rooms/RoomCheck.h"
#include "rooms/RoomType.h"
#include "stores/FrameManager.h"

TRoomRateEditForm::TRoomRateEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("RoomRateEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    auto* lblRoomType = Named<QLabel>(m_mainPanel, "lblRoomType");
    m_cbbRoomType = Named<QComboBox>(m_mainPanel, "cbbRoomType");
    auto* lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    auto* lblRateType = Named<QLabel>(m_mainPanel, "lblRateType");
    m_cbbRateType = Named<QComboBox>(m_mainPanel, "cbbRateType");
    // m_rateType fills the rate type combo and, on OK, reads the chosen ID and name back.
    m_rateType.Bind(m_stores, m_cbbRateType, ltRoomRateType);
    m_btnRateType = NewButton(m_mainPanel, "btnRateType");
    m_btnRateType->setFixedWidth(28);
    m_edtName->setMinimumWidth(220);
    // The buddies let the & mnemonics in the captions move focus to each field.
    lblRoomType->setBuddy(m_cbbRoomType);
    lblName->setBuddy(m_edtName);
    lblRateType->setBuddy(m_cbbRateType);

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lblRoomType, 0, 0);
    grid->addWidget(m_cbbRoomType, 0, 1, 1, 2);
    grid->addWidget(lblName, 1, 0);
    grid->addWidget(m_edtName, 1, 1, 1, 2);
    grid->addWidget(lblRateType, 2, 0);
    grid->addWidget(m_cbbRateType, 2, 1);
    grid->addWidget(m_btnRateType, 2, 2);
    grid->setColumnStretch(1, 1);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TRoomRateEditForm::UpdateOK);
    connect(m_cbbRoomType, &QComboBox::currentIndexChanged, this, &TRoomRateEditForm::UpdateOK);
    connect(m_btnRateType, &QPushButton::clicked, this, [this] { m_rateType.EditTable(this); });
    connect(m_btnOK, &QPushButton::clicked, this, &TRoomRateEditForm::btnOKClick);
    UpdateOK();
}

void TRoomRateEditForm::Setup(TRoomRate& rate, const TRoomTypeList& roomTypes) {
    m_rate = &rate;
    m_roomTypes = &roomTypes;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);

    m_cbbRoomType->clear();
    for (const auto& type : roomTypes) {
        // The combo rows follow roomTypes one for one. btnOKClick relies on that, reading the
        // chosen type by combo index from the same list.
        m_cbbRoomType->addItem(type->Name, type->ID);
    }
    // findData returns -1 when the rate's room type ID is empty or not listed, which leaves no
    // type chosen and OK disabled.
    m_cbbRoomType->setCurrentIndex(m_cbbRoomType->findData(rate.RoomTypeID));
    // A rate type deleted since is not kept: the rate then shows and saves none.
    m_rateType.Load();
    m_rateType.Select(m_rateType.List().NameByID(rate.RateTypeID));
    if (!rate.ID.isEmpty()) {
        setWindowTitle(
            FormCaption(QStringLiteral("RoomRateEdit"), QStringLiteral("Edit Room Rate")));
        m_edtName->setText(rate.Name);
        // A rate stays with its room type: its plan rows carry that type.
        m_cbbRoomType->setEnabled(false);
    } else {
        setWindowTitle(FormCaption(QStringLiteral("RoomRateAdd"), QStringLiteral("Add Room Rate")));
        m_edtName->clear();
        m_cbbRoomType->setEnabled(true);
    }
    UpdateOK();
}

void TRoomRateEditForm::LoadCaptions() {
    ApplyCaption(this, QStringLiteral("lblRoomType"), QStringLiteral("Room &Type *"));
    ApplyCaption(this, QStringLiteral("lblName"), QStringLiteral("Rate &Name *"));
    ApplyCaption(this, QStringLiteral("lblRateType"), QStringLiteral("&Rate Type"));
    m_btnRateType->setText(QStringLiteral("..."));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TRoomRateEditForm::UpdateOK() {
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty() &&
                        m_cbbRoomType->currentIndex() >= 0);
}

void TRoomRateEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    const int typeIndex = m_cbbRoomType->currentIndex();
    // The bounds check guards the direct index into m_roomTypes, which Setup must have set.
    if (!m_rate || name.isEmpty() || typeIndex < 0 || !m_roomTypes ||
        typeIndex >= m_roomTypes->Count()) {
        return;
    }
    // Saved from a copy, so a failed save leaves the rate as it was and the dialog open.
    TRoomRate changed = *m_rate;
    const TRoomType& type = m_roomTypes->Items(typeIndex);
    changed.RoomTypeID = type.ID;
    changed.RoomType = type.Name;
    changed.Name = name;
    m_rateType.Read(changed.RateTypeID, changed.RateType);
    // Every save marks the rate with Status 1, which the section tree passes on when drawing the
    // rate's node.
    changed.Status = 1;
    if (!PassesRecordCheck(CheckRoomRate(changed), m_stores.Settings(), this,
                           {{QStringLiteral("RoomTypeID"), m_cbbRoomType}})) {
        return;
    }
    if (!m_stores.Rates().SaveRoomRate(changed)) {
        // The dialog stays open here whatever HandleStaleSave decides; its callback, if run,
        // copies the stored rate into the caller's and refreshes the form.
        HandleStaleSave(m_stores, this, changed, QStringLiteral("RoomRate"),
                        [this](const TRoomRate& stored) {
                            *m_rate = stored;
                            Setup(*m_rate, *m_roomTypes);
                        });
        return;
    }
    *m_rate = changed;
    accept();
}
