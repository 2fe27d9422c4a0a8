#pragma once

#include "common/DialogBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The free-text note editor; the caller reads the text back after OK and stores it.
class TDescriptionEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TDescriptionEditForm(QWidget* parent = nullptr);

    void Setup(const QString& text);
    QString Text() const;

private:
    void LoadCaptions();

    QLabel* m_lblDescription = nullptr;
    QPlainTextEdit* m_memDescription = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// The notes page under a section's grid: one tab holding the read-only memo and the button that
// opens the note editor.
struct TDescriptionPanel {
    QTabWidget* Tabs;
    QPlainTextEdit* Memo;
    QPushButton* EditButton;
};
TDescriptionPanel NewDescriptionPanel(QWidget* parent);
