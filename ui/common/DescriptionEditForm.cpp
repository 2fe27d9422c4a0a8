/*
 * Provides a small modal note editor and a builder for the read-only note tab shown under a
 * section's grid. The editor is filled with Setup and read back with Text after it closes with OK.
 * The tab holds a memo that cannot be edited, beside a button that a caller connects to open the
 * editor. Both set only object names and leave the tab title empty, so their captions are applied
 * by name.
 */
#include "common/DescriptionEditForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The object name "DescriptionEditForm" is the key the captions are looked up under.
TDescriptionEditForm::TDescriptionEditForm(QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("DescriptionEditForm")) {
    m_lblDescription = new QLabel(this);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_memDescription = new QPlainTextEdit(this);
    m_memDescription->setObjectName(QStringLiteral("memDescription"));
    // With this set, Tab moves focus on to the buttons instead of typing a tab into the note.
    m_memDescription->setTabChangesFocus(true);
    m_memDescription->setMinimumSize(360, 180);
    // The buddy makes the mnemonic in "&Note" move focus to the memo.
    m_lblDescription->setBuddy(m_memDescription);
    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblDescription);
    layout->addWidget(m_memDescription);
    layout->addLayout(buttons.Layout);

    // Only OK is connected here; AddButtonRow already connects Cancel to reject.
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    LoadCaptions();
}

// The font and captions are applied again each time, before the text is placed, so every use shows
// the current ones.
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

// The tab title and the button text are left empty here; captioning "DescriptionTab" by name sets
// the tab's title through ApplyCaption.
TDescriptionPanel NewDescriptionPanel(QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("DescriptionPageControl"));
    auto* page = new QWidget(tabs);
    page->setObjectName(QStringLiteral("DescriptionTab"));
    auto* layout = new QHBoxLayout(page);
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(QStringLiteral("memDescription"));
    // SetEditReadOnly also gives the memo the application's button colour, so it looks different
    // from an editable field.
    SetEditReadOnly(memo, true);
    auto* editButton = new QPushButton(page);
    editButton->setObjectName(QStringLiteral("btnDescriptionEdit"));
    layout->addWidget(memo, 1);
    layout->addWidget(editButton, 0, Qt::AlignTop);
    // addTab moves the page into the tab widget's internal stacked widget, which is why
    // ApplyCaption looks two parents up for a tab page.
    tabs->addTab(page, QString());
    return {tabs, memo, editButton};
}
