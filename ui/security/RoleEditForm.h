#pragma once

#include "common/DialogBase.h"
#include "security/Role.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameManager;

// Adds or edits a role: its name, description and the rights it grants, ticked in a tree of
// rights grouped by permission section. A section node is ticked when all its rights are, partly
// ticked when some are; ticking a section ticks or clears all its rights.
class TRoleEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TRoleEditForm(TFrameManager& stores, QWidget* parent = nullptr);

    // The role changes only when it was saved.
    void Setup(TRole& role);

private:
    enum TreeColumn { colName, colID };

    void LoadCaptions();
    void BuildTree();
    void CheckRights(const QString& rightStr);
    // IDs of the ticked rights in tree order, joined by "|".
    QString CheckedRights() const;
    void UpdateParentState(QTreeWidgetItem* parent);
    void lstRightItemChanged(QTreeWidgetItem* item, int column);
    void UpdateOK();
    void btnOKClick();

    TRole* m_role = nullptr;
    TRightList m_rights;
    TSectionList m_sections;
    // Set while the program itself changes check states, so only the user's toggles propagate.
    bool m_settingChecks = false;
    QWidget* m_mainPanel = nullptr;
    QLabel* m_lblName = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLabel* m_lblDescription = nullptr;
    QPlainTextEdit* m_memDescription = nullptr;
    QTreeWidget* m_lstRight = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TFrameManager& m_stores;
};
