#pragma once

#include <memory>

#include "common/DialogBase.h"
#include "rooms/Service.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TFrameManager;
class TServiceDataSource;

// Picks a service from the catalogue; the name filter searches 600 ms after the last key.
class TServiceSelectForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TServiceSelectForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TServiceSelectForm() override;

    // service receives the chosen one.
    void Setup(TService& service);

private:
    void LoadCaptions();
    void Search();
    void UpdateButtons();
    void btnOKClick();

    TService* m_service = nullptr;
    TServiceList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TServiceDataSource> m_dataSource;
    QTimer* m_inputTimer = nullptr;
    QLabel* m_lblName = nullptr;
    QLineEdit* m_edtName = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QAction* m_queryAction = nullptr;
    TFrameManager& m_stores;
};
