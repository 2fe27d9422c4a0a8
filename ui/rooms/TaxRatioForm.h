#pragma once

#include <memory>

#include "common/DialogBase.h"
#include "common/ListDataSource.h"
#include "rooms/Tax.h"

class QPushButton;
class QTableView;
class TFrameManager;

// The tax ratios in the tax ratio dialog's grid.
class TTaxRatioDataSource : public TListDataSource<TTaxRatio> {
public:
    enum Column { TaxName, TaxRatio };

    explicit TTaxRatioDataSource(TTaxRatioList& list, QObject* parent = nullptr);

protected:
    QVariant Value(const TTaxRatio& record, int column, int role) const override;
};

// The list of tax ratios, opened from the reservation dialog: add, edit and delete them. Every
// change is written when it is made; the caller reloads its own list afterwards.
class TTaxRatioForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TTaxRatioForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TTaxRatioForm() override;

    const TTaxRatioList& List() const { return m_list; }

private:
    void LoadCaptions();
    void UpdateButtons();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();

    TTaxRatioList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TTaxRatioDataSource> m_dataSource;
    QTableView* m_grid = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnClose = nullptr;
    TFrameManager& m_stores;
};

// Opens the tax ratio dialog modally.
void OpenTaxRatioDialog(TFrameManager& stores, QWidget* parent);
