#pragma once

#include <memory>

#include "common/DialogBase.h"
#include "guests/Guest.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TFrameManager;
class TGuestDataSource;

// The guest picker: finds guests by name, e-mail and phone 600 ms after the last key (at once on
// Enter), and returns the chosen, a newly added or a just edited guest in the caller's record.
// OK waits for the search of what is typed: it never takes a row listed for an older text.
class TGuestSelectForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TGuestSelectForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TGuestSelectForm() override;

    // guest receives the result; initialName presets the name filter.
    void Setup(TGuest& guest, const QString& initialName);

private:
    void LoadCaptions();
    void Search();
    void ClearFilters();
    void UpdateButtons();
    void btnOKClick();
    void btnAddClick();
    void btnEditClick();
    // Enter in a search field acts on the result for the text as typed.
    bool eventFilter(QObject* watched, QEvent* event) override;

    TGuest* m_guest = nullptr;
    TGuestList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TGuestDataSource> m_dataSource;
    QTimer* m_inputTimer = nullptr;
    QGroupBox* m_grpOption = nullptr;
    QLabel* m_lblName = nullptr;
    QLabel* m_lblEmail = nullptr;
    QLabel* m_lblPhone = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtEmail = nullptr;
    QLineEdit* m_edtPhone = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_lblNoMatch = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QAction* m_queryAction = nullptr;
    QAction* m_clearAction = nullptr;
    TFrameManager& m_stores;
};
