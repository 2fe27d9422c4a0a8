/*
 * Dialog that adds or edits one company record. Setup binds the dialog to the caller's record and
 * fills the fields, and only a non-blank name enables OK. OK checks a changed copy and stores it;
 * only a successful save writes that copy back into the caller's record and closes the dialog. A
 * failed save goes to the stale-save prompt with a callback that may replace the record with the
 * stored version and refill the form through Setup.
 */
#include "guests/CompanyEditForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "guests/GuestCheck.h"
#include "stores/FrameManager.h"

TCompanyEditForm::TCompanyEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("CompanyEditForm")), m_stores(stores) {
    m_mainPanel = new QWidget(this);
    m_mainPanel->setObjectName(QStringLiteral("MainPanel"));
    m_lblName = new QLabel(m_mainPanel);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_edtName = new QLineEdit(m_mainPanel);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lblTaxNumber = new QLabel(m_mainPanel);
    m_lblTaxNumber->setObjectName(QStringLiteral("lblTaxNumber"));
    m_edtTaxNumber = new QLineEdit(m_mainPanel);
    m_edtTaxNumber->setObjectName(QStringLiteral("edtTaxNumber"));
    m_lblNotes = new QLabel(m_mainPanel);
    m_lblNotes->setObjectName(QStringLiteral("lblNotes"));
    m_memNotes = new QPlainTextEdit(m_mainPanel);
    m_memNotes->setObjectName(QStringLiteral("memNotes"));
    // Tab leaves the notes box instead of typing a tab character, so keyboard users can reach the
    // buttons.
    m_memNotes->setTabChangesFocus(true);
    m_memNotes->setMinimumSize(320, 120);
    // Buddies make each label's & mnemonic move the focus to its field.
    m_lblName->setBuddy(m_edtName);
    m_lblTaxNumber->setBuddy(m_edtTaxNumber);
    m_lblNotes->setBuddy(m_memNotes);

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_lblName, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(m_lblTaxNumber, 1, 0);
    grid->addWidget(m_edtTaxNumber, 1, 1);
    grid->addWidget(m_lblNotes, 2, 0, Qt::AlignTop);
    grid->addWidget(m_memNotes, 2, 1);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    // Each change to the name re-runs UpdateOK, so OK follows the name as it is typed.
    connect(m_edtName, &QLineEdit::textChanged, this, &TCompanyEditForm::UpdateOK);
    connect(m_btnOK, &QPushButton::clicked, this, &TCompanyEditForm::btnOKClick);
    UpdateOK();
}

// Must run before the dialog is shown: until then m_company is null and OK does nothing. An empty
// ID means a new company, so the fields stay blank and the title says Add.
void TCompanyEditForm::Setup(TCompany& company) {
    m_company = &company;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    if (!company.ID.isEmpty()) {
        m_edtName->setText(company.Name);
        m_edtTaxNumber->setText(company.TaxNumber);
        m_memNotes->setPlainText(company.Notes);
        setWindowTitle(FormCaption(QStringLiteral("CompanyEdit"), QStringLiteral("Edit Company")));
    } else {
        setWindowTitle(FormCaption(QStringLiteral("CompanyAdd"), QStringLiteral("Add Company")));
    }
    // The fields were just filled without the user typing, so OK is brought in line with the
    // loaded name here.
    UpdateOK();
}

void TCompanyEditForm::LoadCaptions() {
    Caption(m_lblName, QStringLiteral("Company &Name *"));
    Caption(m_lblTaxNumber, QStringLiteral("&Tax number"));
    Caption(m_lblNotes, QStringLiteral("Note&s"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

// A name made only of spaces counts as empty, which matches the trimming btnOKClick applies before
// it saves.
void TCompanyEditForm::UpdateOK() {
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty());
}

void TCompanyEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    if (!m_company || name.isEmpty()) {
        return;
    }
    // Saved from a copy: a failed save leaves the record as it was and the dialog open.
    TCompany changed = *m_company;
    changed.Name = name;
    changed.TaxNumber = m_edtTaxNumber->text().trimmed();
    changed.Notes = m_memNotes->toPlainText();
    // The name field is passed with the "Name" key so a check failing on that field can point the
    // user at it.
    if (!PassesRecordCheck(CheckCompany(changed), m_stores.Settings(), this,
                           {{QStringLiteral("Name"), m_edtName}})) {
        return;
    }
    if (!m_stores.Guests().SaveCompany(changed)) {
        // The callback lets the prompt replace the caller's record with the stored version and
        // reload the form from it, so the user continues from the current data.
        HandleStaleSave(m_stores, this, changed, QStringLiteral("Company"),
                        [this](const TCompany& stored) {
                            *m_company = stored;
                            Setup(*m_company);
                        });
        return;
    }
    *m_company = changed;
    accept();
}
