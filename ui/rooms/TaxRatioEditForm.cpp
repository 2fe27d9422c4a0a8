/*
 * Adds or edits one tax ratio. The constructor creates its widgets itself rather than looking them
 * up. OK is never disabled, since no field is marked required. On OK the form copies the record
 * and runs the tax-ratio check. It then saves the copy through the Rates store. Only after a
 * successful save does it write the copy back into the caller's record and accept.
 */
#include "rooms/TaxRatioEditForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MoneyEdit.h"
#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "rooms/RoomCheck.h"
#include "stores/FrameManager.h"

TTaxRatioEditForm::TTaxRatioEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("TaxRatioEditForm")), m_stores(stores) {
    m_mainPanel = new QWidget(this);
    m_mainPanel->setObjectName(QStringLiteral("MainPanel"));
    m_lblName = new QLabel(m_mainPanel);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_edtName = new QLineEdit(m_mainPanel);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setMinimumWidth(200);
    m_lblRatio = new QLabel(m_mainPanel);
    m_lblRatio->setObjectName(QStringLiteral("lblRatio"));
    m_edtRatio = new TMoneyEdit(m_mainPanel);
    m_edtRatio->setObjectName(QStringLiteral("edtRatio"));
    // The ratio keeps TaxRatioDecimals decimals, and the percent suffix is display only; the
    // number stays as typed.
    m_edtRatio->setDecimals(TaxRatioDecimals);
    m_edtRatio->setRange(0.0, TMoney::Limit);
    m_edtRatio->setSuffix(QStringLiteral("%"));

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    AddLabelledRows(grid, {{m_lblName, m_edtName}, {m_lblRatio, m_edtRatio}});

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);
    connect(m_btnOK, &QPushButton::clicked, this, &TTaxRatioEditForm::btnOKClick);
}

void TTaxRatioEditForm::Setup(TTaxRatio& taxRatio) {
    m_taxRatio = &taxRatio;
    ApplyStandardFont(this);
    LoadCaptions();
    // No labels are bolded here, unlike the forms with required fields.
    LimitTextLength(m_mainPanel);
    if (!taxRatio.ID.isEmpty()) {
        m_edtName->setText(taxRatio.TaxName);
        m_edtRatio->setNumber(taxRatio.TaxRatio);
        setWindowTitle(
            FormCaption(QStringLiteral("TaxRatioEdit"), QStringLiteral("Edit Tax Ratio")));
    } else {
        setWindowTitle(FormCaption(QStringLiteral("TaxRatioAdd"), QStringLiteral("Add Tax Ratio")));
    }
}

void TTaxRatioEditForm::LoadCaptions() {
    Caption(m_lblName, QStringLiteral("&Name"));
    Caption(m_lblRatio, QStringLiteral("&Ratio"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TTaxRatioEditForm::btnOKClick() {
    if (!m_taxRatio) {
        return;
    }
    TTaxRatio changed = *m_taxRatio;
    // The name is taken as typed, without trimming.
    changed.TaxName = m_edtName->text();
    changed.TaxRatio = m_edtRatio->number();
    // Only the TaxRatio field is tied to an editor for the check's prompts.
    if (!PassesRecordCheck(CheckTaxRatio(changed), m_stores.Settings(), this,
                           {{QStringLiteral("TaxRatio"), m_edtRatio}})) {
        return;
    }
    // A refused save keeps the dialog open with what was typed.
    if (!m_stores.Rates().SaveTaxRatio(changed)) {
        // HandleStaleSave gets a callback. The callback replaces the caller's record with the
        // stored version and runs Setup again to refill the fields.
        HandleStaleSave(m_stores, this, changed, QStringLiteral("TaxRatio"),
                        [this](const TTaxRatio& stored) {
                            *m_taxRatio = stored;
                            Setup(*m_taxRatio);
                        });
        return;
    }
    *m_taxRatio = changed;
    accept();
}
