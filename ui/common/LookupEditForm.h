#pragma once

#include <memory>

#include "common/DialogBase.h"
#include "settings/Lookup.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TFrameManager;
class TLookupDataSource;

// The entries of one code table: add, edit and delete them. Every change is written when it is
// made, so closing needs nothing saved.
class TLookupEditForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TLookupEditForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TLookupEditForm() override;

    void Setup(int typeId, const QString& title, const QString& columnCaption);

private:
    void LoadCaptions();
    void UpdateActions();
    void AddActionExecute();
    void EditActionExecute();
    void DeleteActionExecute();

    int m_typeId = ltNone;
    TLookupList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TLookupDataSource> m_dataSource;
    QWidget* m_headPanel = nullptr;
    QLabel* m_lblCaption = nullptr;
    QTableView* m_grid = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnClose = nullptr;
    TFrameManager& m_stores;
};

// Fills a drop-down with the names of the list, after one empty item so a field can be cleared.
void FillLookupCombo(const TLookupList& list, QComboBox* comboBox);

// Opens the lookup dialog of one code table modally; the caller reloads its own list afterwards.
void OpenLookupDialog(TFrameManager& stores, int typeId, const QString& title,
                      const QString& columnCaption, QWidget* parent);

// The code-table drop-down of an edit dialog: the entries of one lookup type after an empty item.
// A stored name its table no longer has (an entry deleted since the record was saved) stays
// offered and reads back with its stored ID, so saving the record does not drop it. An editable
// drop-down also takes a name typed freely, read back without ID.
class TLookupCombo {
public:
    void Bind(TFrameManager& stores, QComboBox* comboBox, int typeId);
    // The record's choice as saved; set it before Load.
    void SetStored(const QString& id, const QString& name);
    // Reloads the entries; the current choice stays chosen, under its new name when renamed.
    void Load();
    // Chooses the entry of that name; the empty item when there is none.
    void Select(const QString& name);
    // Opens the lookup dialog of the type over parent, then reloads.
    void EditTable(QWidget* parent);
    // The chosen entry's ID and name; both empty for the empty item.
    void Read(QString& id, QString& name) const;
    const TLookupList& List() const { return m_list; }
    QComboBox* ComboBox() const { return m_comboBox; }

private:
    TFrameManager* m_stores = nullptr;
    QComboBox* m_comboBox = nullptr;
    int m_typeId = ltNone;
    TLookupList m_list;
    QString m_storedID;
    QString m_storedName;
};
