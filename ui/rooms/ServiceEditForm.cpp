/*
 * Adds or edits one service through a dialog. The constructor looks up named child widgets and
 * lays them out. Setup must then bind the dialog to the caller's TService before it runs; until
 * then, OK returns without doing anything. On OK the form trims the name, rejects a name the
 * Services store already knows, and runs the service record check. It then saves a copy through
 * the store. Only after the store accepts the copy is it written back to the caller's record and
 * the dialog accepted.
 */
#include "rooms/ServiceEditForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/MoneyEdit.h"
#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "rooms/RoomCheck.h"
#include "stores/FrameManager.h"

TServiceEditForm::TServiceEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("ServiceEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    auto* lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    auto* lblCode = Named<QLabel>(m_mainPanel, "lblCode");
    m_edtCode = Named<QLineEdit>(m_mainPanel, "edtCode");
    auto* lblServiceType = Named<QLabel>(m_mainPanel, "lblServiceType");
    m_cbbServiceType = Named<QComboBox>(m_mainPanel, "cbbServiceType");
    // Binds the combo to the service-type lookup. The "..." button opens that lookup's table
    // editor through m_serviceType.
    m_serviceType.Bind(m_stores, m_cbbServiceType, ltServiceType);
    m_btnServiceType = NewButton(m_mainPanel, "btnServiceType");
    m_btnServiceType->setText(QStringLiteral("..."));
    auto* lblRate = Named<QLabel>(m_mainPanel, "lblRate");
    m_edtRate = Named<TMoneyEdit>(m_mainPanel, "edtRate");
    m_edtRate->setRange(0.0, TMoney::Limit);

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    AddLabelledRows(grid, {{lblName, m_edtName},
                           {lblCode, m_edtCode},
                           {lblServiceType, m_cbbServiceType},
                           {lblRate, m_edtRate}});
    // The type button goes in row 2, column 2, to the right of the label and field columns.
    grid->addWidget(m_btnServiceType, 2, 2);
    grid->setColumnMinimumWidth(1, 200);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TServiceEditForm::UpdateOK);
    connect(m_btnServiceType, &QPushButton::clicked, this,
            [this] { m_serviceType.EditTable(this); });
    connect(m_btnOK, &QPushButton::clicked, this, &TServiceEditForm::btnOKClick);
    // The name starts empty, so OK starts disabled.
    UpdateOK();
}

void TServiceEditForm::Setup(TService& service) {
    m_service = &service;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    // The rate editor takes the currency symbol from the settings, so prices show in the local
    // currency.
    m_edtRate->setSymbol(m_stores.Settings().CurrencySymbol());
    // The record's stored type ID and name are handed over before Load fills the combo.
    m_serviceType.SetStored(service.ServiceTypeID, service.ServiceType);
    m_serviceType.Load();
    // An empty ID means a new service, and the fields keep their blank values.
    if (!service.ID.isEmpty()) {
        setWindowTitle(FormCaption(QStringLiteral("ServiceEdit"), QStringLiteral("Edit Service")));
        m_edtName->setText(service.Name);
        m_edtCode->setText(service.Code);
        m_serviceType.Select(service.ServiceType);
        m_edtRate->setValue(service.Rate);
    } else {
        setWindowTitle(FormCaption(QStringLiteral("ServiceAdd"), QStringLiteral("Add Service")));
    }
    // OK is re-evaluated here because filling the name does not run through this method on its
    // own.
    UpdateOK();
}

void TServiceEditForm::LoadCaptions() {
    ApplyCaption(this, QStringLiteral("lblName"), QStringLiteral("&Name *"));
    ApplyCaption(this, QStringLiteral("lblCode"), QStringLiteral("Co&de"));
    ApplyCaption(this, QStringLiteral("lblServiceType"), QStringLiteral("&Type"));
    ApplyCaption(this, QStringLiteral("lblRate"), QStringLiteral("&Rate"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TServiceEditForm::UpdateOK() {
    // A name of spaces only counts as empty. For example, "  " trims to "" and keeps OK disabled.
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty());
}

void TServiceEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    // Covers a click before Setup and a blank name.
    if (!m_service || name.isEmpty()) {
        return;
    }
    // The record's own ID is passed with the trimmed name. On a hit, the dialog stays open with
    // focus on the name.
    if (m_stores.Services().ServiceNameExists(m_service->ID, name)) {
        ShowInfo(FormCaption(QStringLiteral("ServiceExist"), QStringLiteral("This service exist")),
                 this);
        m_edtName->setFocus();
        return;
    }
    // Works on a copy, so the caller's record stays unchanged until the save succeeds.
    TService changed = *m_service;
    changed.Name = name;
    changed.Code = m_edtCode->text();
    // Read fills both the type ID and the type name from the combo.
    m_serviceType.Read(changed.ServiceTypeID, changed.ServiceType);
    changed.Rate = m_edtRate->value();
    // The map ties the check's Name and Rate fields to their editors.
    if (!PassesRecordCheck(
            CheckService(changed), m_stores.Settings(), this,
            {{QStringLiteral("Name"), m_edtName}, {QStringLiteral("Rate"), m_edtRate}})) {
        return;
    }
    // A refused save hands HandleStaleSave a callback. The callback replaces the caller's record
    // with the stored one and runs Setup again, refilling the form. The dialog stays open.
    if (!m_stores.Services().SaveService(changed)) {
        HandleStaleSave(m_stores, this, changed, QStringLiteral("Service"),
                        [this](const TService& stored) {
                            *m_service = stored;
                            Setup(*m_service);
                        });
        return;
    }
    *m_service = changed;
    accept();
}
