#pragma once

#include <memory>

#include "common/SectionBaseForm.h"
#include "security/Staff.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class TStaffDataSource;

// The hotel as a tree of departments with their staff counts on the left, the staff of the
// selected department in a grid on the right and the focused member's note below it. The
// built-in department, the built-in administrator and the logged-in user are protected.
class TStaffSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TStaffSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TStaffSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    void RefreshSection() override;
    void ActivateSection() override;

    QTreeWidget* DepartmentTree() const { return m_lstMain; }
    QTableView* Grid() const { return m_grid; }
    QMenu* TreeMenu() const { return m_treeMenu; }

private:
    // Tree columns: the drawn text, then the plain name, the staff count and the ID.
    enum TreeColumn { colDisplay, colTreeName, colCount, colID };

    QAction* MakeAction(const char* name, QPushButton* button = nullptr);
    // Builds the tree again (after any change of departments or staff), keeping the selected
    // node where it still exists, and runs the search.
    void RebuildTree();
    // The department of the selected node; empty for the hotel node or no selection.
    QString SelectedDepartmentID() const;
    bool DepartmentSelected() const;
    QString FocusedStaffID() const;
    void Search(const QString& focusID = QString());
    void UpdateDepartmentActions();
    void UpdateStaffActions();
    void lstMainContextMenu(const QPoint& pos);

    void SearchActionExecute();
    void DepartmentAddActionExecute();
    void DepartmentEditActionExecute();
    void DepartmentDeleteActionExecute();
    void StaffAddActionExecute();
    void StaffEditActionExecute();
    void StaffDeleteActionExecute();
    void ResetPasswordActionExecute();
    void DescriptionEditActionExecute();
    // Shows the note of the focused member and enables the grid's actions.
    void CurrentRowChanged();

    TStaffList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TStaffDataSource> m_dataSource;
    bool m_buildingTree = false;

    QWidget* m_grpGroups = nullptr;
    QTreeWidget* m_lstMain = nullptr;
    QMenu* m_treeMenu = nullptr;
    QTabWidget* m_pages = nullptr;
    QTableView* m_grid = nullptr;
    QTabWidget* m_descriptionTabs = nullptr;
    QPlainTextEdit* m_memDescription = nullptr;
    QAction* m_searchAction = nullptr;
    QAction* m_departmentAddAction = nullptr;
    QAction* m_departmentEditAction = nullptr;
    QAction* m_departmentDeleteAction = nullptr;
    QAction* m_staffAddAction = nullptr;
    QAction* m_staffEditAction = nullptr;
    QAction* m_staffDeleteAction = nullptr;
    QAction* m_resetPasswordAction = nullptr;
    QAction* m_descriptionEditAction = nullptr;
};
