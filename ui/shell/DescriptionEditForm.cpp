/*
 * Builds a dialog for editing a free-text note: a label whose shortcut focuses a plain-text box,
 * above the OK and Cancel row from TDialogBaseForm. Setup refreshes the font and captions and
 * fills the box, and Text reads the box back after the dialog has been accepted.
 */
#include "shell/DescriptionEditForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDescriptionEditForm::TDescriptionEditForm(QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("DescriptionEditForm")) {
    m_lblDescription = new QLabel(this);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_memDescription = new QPlainTextEdit(this);
    m_memDescription->setObjectName(QStringLiteral("memDescription"));
    // Tab moves the focus on to the buttons instead of inserting a tab character into the note.
    m_memDescription->setTabChangesFocus(true);
    m_memDescription->setMinimumSize(360, 180);
    m_lblDescription->setBuddy(m_memDescription);
    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblDescription);
    layout->addWidget(m_memDescription);
    layout->addLayout(buttons.Layout);

    // Only OK is connected here; AddButtonRow has already tied Cancel to reject.
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Captions are loaded here and again in Setup, so the texts follow whatever captions are
    // current when the dialog is filled.
    LoadCaptions();
}

// Call before showing the dialog: it sets the standard font and captions again, then puts text
// into the box.
void TDescriptionEditForm::Setup(const QString& text) {
    ApplyStandardFont(this);
    LoadCaptions();
    m_memDescription->setPlainText(text);
}

QString TDescriptionEditForm::Text() const {
    return m_memDescription->toPlainText();
}

void TDescriptionEditForm::LoadCaptions() {
    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Edit Note")));
    Caption(m_lblDescription, QStringLiteral("&Note"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}
