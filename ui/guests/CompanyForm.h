#pragma once

#include <memory>

#include "common/DialogBase.h"
#include "guests/Company.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TCompanyDataSource;
class TFrameManager;

// The company picker: finds companies by a part of their name or notes (at most 30 at a time,
// 800 ms after the last key), and adds, edits and deletes them. OK copies the focused company
// into the caller's record. Opened to manage the companies, it picks nothing and offers only
// the changes the guest rights allow.
class TCompanyForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TCompanyForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TCompanyForm() override;

    void Setup(TCompany& company);
    void SetupManager();
    // Runs the search with the current filter now.
    void Search();

private:
    void Prepare();
    void LoadCaptions();
    void UpdateButtons();
    void FocusID(const QString& id);
    void btnOKClick();
    void btnAddCompanyClick();
    void btnEditCompanyClick();
    void btnDeleteCompanyClick();

    TCompany* m_company = nullptr;
    bool m_managing = false;
    bool m_prepared = false;
    TCompanyList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TCompanyDataSource> m_dataSource;
    QTimer* m_autoSearchTimer = nullptr;
    QGroupBox* m_grpSearch = nullptr;
    QLabel* m_lblFilter = nullptr;
    QLineEdit* m_edtFilter = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnAddCompany = nullptr;
    QPushButton* m_btnEditCompany = nullptr;
    QPushButton* m_btnDeleteCompany = nullptr;
    TFrameManager& m_stores;
};
