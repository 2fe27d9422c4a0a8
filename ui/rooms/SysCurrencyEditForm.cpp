/*
 * Adds or edits one foreign currency, entirely in memory. Name, symbol and a rate above zero are
 * required. UpdateOK enforces this on every keystroke, and btnOKClick enforces it again. OK runs
 * the currency record check on a copy. It then gives a new currency a GUID and only then writes
 * the copy into the caller's record. Nothing is saved to a store here.
 */
#include "rooms/SysCurrencyEditForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MoneyEdit.h"
#include "common/RecordCheckPrompt.h"
#include "common/Values.h"
#include "rooms/RoomCheck.h"
#include "stores/FrameManager.h"

TSysCurrencyEditForm::TSysCurrencyEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("SysCurrencyEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    m_lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    m_edtName->setMinimumWidth(200);
    m_lblSymbol = Named<QLabel>(m_mainPanel, "lblSymbol");
    m_edtSymbol = Named<QLineEdit>(m_mainPanel, "edtSymbol");
    m_lblExchangeRate = Named<QLabel>(m_mainPanel, "lblExchangeRate");
    m_edtExchangeRate = Named<TMoneyEdit>(m_mainPanel, "edtExchangeRate");
    // The rate keeps ExchangeRateDecimals decimals rather than the money editor's usual precision.
    m_edtExchangeRate->setDecimals(ExchangeRateDecimals);
    // The editor allows 0, but OK stays disabled until the rate is above 0.
    m_edtExchangeRate->setRange(0.0, TMoney::Limit);

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    AddLabelledRows(grid, {{m_lblName, m_edtName},
                           {m_lblSymbol, m_edtSymbol},
                           {m_lblExchangeRate, m_edtExchangeRate}});

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TSysCurrencyEditForm::UpdateOK);
    connect(m_edtSymbol, &QLineEdit::textChanged, this, &TSysCurrencyEditForm::UpdateOK);
    // Followed while typing, so OK is enabled as soon as a rate above 0 is typed.
    connect(m_edtExchangeRate, &TMoneyEdit::numberChanged, this, &TSysCurrencyEditForm::UpdateOK);
    connect(m_btnOK, &QPushButton::clicked, this, &TSysCurrencyEditForm::btnOKClick);
    // All three fields start empty, so OK starts disabled.
    UpdateOK();
}

void TSysCurrencyEditForm::Setup(TSysCurrency& currency) {
    m_currency = &currency;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    if (!currency.ID.isEmpty()) {
        m_edtName->setText(currency.Name);
        m_edtSymbol->setText(currency.Symbol);
        // setNumber loads the stored double. The caption is set after the fields in both branches.
        m_edtExchangeRate->setNumber(currency.ExchangeRate);
        setWindowTitle(FormCaption(QStringLiteral("EditCaption"), QStringLiteral("Edit Currency")));
    } else {
        setWindowTitle(FormCaption(QStringLiteral("AddCaption"), QStringLiteral("Add Currency")));
    }
    UpdateOK();
}

void TSysCurrencyEditForm::LoadCaptions() {
    Caption(m_lblName, QStringLiteral("&Name *"));
    Caption(m_lblSymbol, QStringLiteral("&Symbol *"));
    Caption(m_lblExchangeRate, QStringLiteral("&Exchange Rate *"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TSysCurrencyEditForm::UpdateOK() {
    // A rate of 0.0 keeps OK disabled even when name and symbol are filled.
    const double rate = m_edtExchangeRate->number();
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty() &&
                        !m_edtSymbol->text().trimmed().isEmpty() && rate > 0.0);
}

void TSysCurrencyEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    const QString symbol = m_edtSymbol->text().trimmed();
    const double rate = m_edtExchangeRate->number();
    // Repeats the UpdateOK rules and also covers a click before Setup.
    if (!m_currency || name.isEmpty() || symbol.isEmpty() || rate <= 0.0) {
        return;
    }
    // The currencies are saved with the options; checked here so the options never refuse them.
    TSysCurrency changed = *m_currency;
    changed.Name = name;
    changed.Symbol = symbol;
    changed.ExchangeRate = rate;
    // Only Name and ExchangeRate are tied to editors; the check's other findings have no field to
    // focus.
    if (!PassesRecordCheck(CheckCurrency(changed), m_stores.Settings(), this,
                           {{QStringLiteral("Name"), m_edtName},
                            {QStringLiteral("ExchangeRate"), m_edtExchangeRate}})) {
        return;
    }
    // No store assigns an ID in this flow, so a new currency gets its GUID here. An existing ID is
    // kept.
    if (changed.ID.isEmpty()) {
        changed.ID = NewGuid();
    }
    *m_currency = changed;
    accept();
}
