/*
 * A dialog that edits one code-table entry held by the caller. The constructor wires the fields
 * and the OK button; Setup must be called next to bind the entry, set the captions and fill the
 * fields. Setup runs again when a stale save is reloaded. OK is enabled only while the trimmed
 * name is non-empty. btnOKClick checks the name for duplicates, saves a copy, and writes the copy
 * back to the entry only on success before accepting.
 */
#include "common/TypeEditForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/StalePrompt.h"
#include "stores/FrameManager.h"

TTypeEditForm::TTypeEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("TypeEditForm")), m_stores(stores) {
    m_mainPanel = Named<QWidget>(this, "MainPanel");
    m_lblName = Named<QLabel>(m_mainPanel, "lblName");
    m_edtName = Named<QLineEdit>(m_mainPanel, "edtName");
    m_lblCode = Named<QLabel>(m_mainPanel, "lblCode");
    m_edtCode = Named<QLineEdit>(m_mainPanel, "edtCode");
    m_lblDescription = Named<QLabel>(m_mainPanel, "lblDescription");
    m_memDescription = Named<QPlainTextEdit>(m_mainPanel, "memDescription");
    // Tab moves to the next control instead of typing a tab into the note.
    m_memDescription->setTabChangesFocus(true);
    m_memDescription->setMinimumSize(280, 90);
    // Buddies let the accelerators in the label captions, such as the N of "&Name *", move focus
    // to their fields.
    m_lblName->setBuddy(m_edtName);
    m_lblCode->setBuddy(m_edtCode);
    m_lblDescription->setBuddy(m_memDescription);

    auto* grid = new QGridLayout(m_mainPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_lblName, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(m_lblCode, 1, 0);
    grid->addWidget(m_edtCode, 1, 1);
    grid->addWidget(m_lblDescription, 2, 0, Qt::AlignTop);
    grid->addWidget(m_memDescription, 2, 1);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainPanel);
    layout->addLayout(buttons.Layout);

    connect(m_edtName, &QLineEdit::textChanged, this, &TTypeEditForm::UpdateOK);
    connect(m_btnOK, &QPushButton::clicked, this, &TTypeEditForm::btnOKClick);
    // Run once here so that OK starts disabled while the name is empty.
    UpdateOK();
}

void TTypeEditForm::Setup(TLookup& entry, const QString& typeName) {
    m_entry = &entry;
    m_typeName = typeName;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_mainPanel);
    BoldRequiredLabels(m_mainPanel);
    // An empty ID marks a new entry; its fields are left as they are.
    if (!entry.ID.isEmpty()) {
        m_edtName->setText(entry.LookupName);
        m_edtCode->setText(entry.LookupCode);
        m_memDescription->setPlainText(entry.Description);
        setWindowTitle(FillPlaceholder(
            FormCaption(QStringLiteral("TypeEdit"), QStringLiteral("Edit %s")), typeName));
    } else {
        setWindowTitle(FillPlaceholder(
            FormCaption(QStringLiteral("TypeAdd"), QStringLiteral("Add %s")), typeName));
    }
    // Refreshes OK for the name just filled in.
    UpdateOK();
}

void TTypeEditForm::LoadCaptions() {
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
    Caption(m_lblName, QStringLiteral("&Name *"));
    Caption(m_lblCode, QStringLiteral("Co&de"));
    Caption(m_lblDescription, QStringLiteral("No&te"));
}

void TTypeEditForm::UpdateOK() {
    m_btnOK->setEnabled(!m_edtName->text().trimmed().isEmpty());
}

void TTypeEditForm::btnOKClick() {
    const QString name = m_edtName->text().trimmed();
    // Also returns when Setup was never called, since there is then no entry to save.
    if (!m_entry || name.isEmpty()) {
        return;
    }
    // The entry's own ID and type are passed with the name, so the check concerns names within
    // this code table.
    if (m_stores.Settings().LookupNameExists(m_entry->ID, m_entry->LookupTypeID, name)) {
        ShowInfo(FillPlaceholder(
                     FormCaption(QStringLiteral("TypeExist"), QStringLiteral("This %s exists")),
                     m_typeName),
                 this);
        m_edtName->setFocus();
        return;
    }
    // Saved from a copy, so a failed save leaves the entry as it was and the dialog open.
    TLookup changed = *m_entry;
    changed.LookupName = name;
    changed.LookupCode = m_edtCode->text();
    changed.Description = m_memDescription->toPlainText();
    // A saved entry is always stored with IsDelete cleared.
    changed.IsDelete = 0;
    if (!m_stores.Settings().SaveLookup(changed)) {
        // On a stale refusal, the lambda replaces the entry with the stored record and reruns
        // Setup to show it. In every failing case the dialog stays open.
        HandleStaleSave(m_stores, this, changed, QStringLiteral("Lookup"),
                        [this](const TLookup& stored) {
                            *m_entry = stored;
                            Setup(*m_entry, m_typeName);
                        });
        return;
    }
    *m_entry = changed;
    accept();
}
