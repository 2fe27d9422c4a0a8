#pragma once

#include "common/DialogBase.h"
#include "settings/Lookup.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFrameManager;

// Adds or edits one code-table entry. The entry is changed only when it was saved.
class TTypeEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TTypeEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // typeName is the code table's display name, used in the title and the duplicate message.
    void Setup(TLookup& entry, const QString& typeName);

private:
    void LoadCaptions();
    void UpdateOK();
    void btnOKClick();

    TLookup* m_entry = nullptr;
    QString m_typeName;
    QWidget* m_mainPanel = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblCode = nullptr;
    QLabel* m_lblDescription = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtCode = nullptr;
    QPlainTextEdit* m_memDescription = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
