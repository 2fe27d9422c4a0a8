#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>

#include "common/SectionBaseForm.h"
#include "data/ChangeNotifier.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class TListDataSourceBase;

// The layout most list sections share: a search pane on the left ("grpData" with "lblName",
// "edtName" and "btnSearch"), and on the right the page "DataPage" with the read-only grid
// "GridTable", its footer and the buttons "btnAdd", "btnEdit", "btnDelete", and, when the records
// keep a note, the tab "DescriptionTab" with the read-only memo "memDescription" and
// "btnDescriptionEdit". The actions are "SearchAction" (F5 reaches it through the main window's
// refresh), "AddAction", "EditAction", "DeleteAction" and "DescriptionEditAction"; each is enabled
// by the user's right under the section's name, the row actions only while a row is focused.
//
// A derived section creates its list and data source, calls SetupGrid from InitSection, and
// supplies the record operations below. After an add or edit the list is reloaded and the focus
// returns to the saved record.
class TListSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    struct TLayoutOptions {
        bool Description = true;  // the Notes tab
        bool Add = true;          // the three buttons of the button panel
        bool Edit = true;
        bool Delete = true;
    };

    TListSectionForm(TFrameManager& stores, QWidget* parent, const QString& name,
                     TLayoutOptions options);
    ~TListSectionForm() override;

    void LoadSectionCaptions() override;
    void RefreshSection() override;
    // Reloads, keeping the focused record: other desks may have changed the records while the
    // section was hidden. The first showing follows the load of its set-up.
    void ActivateSection() override;

    // Reloads the list and focuses the record with that ID (the first row when none matches).
    void Reload(const QString& focusID = QString());
    // The focused row, -1 when the grid is empty.
    int FocusedRow() const;
    void FocusRow(int row);

    QTableView* Grid() const { return m_grid; }
    QLineEdit* NameEdit() const { return m_edtName; }
    QAction* SearchAction() const { return m_searchAction; }
    QAction* AddAction() const { return m_addAction; }
    QAction* EditAction() const { return m_editAction; }
    QAction* DeleteAction() const { return m_deleteAction; }
    QAction* DescriptionEditAction() const { return m_descriptionEditAction; }

protected:
    // Attaches the data source, restores the column widths and puts a row count under
    // countColumn (",0 " followed by the caption countKey, default "Record(s)"); -1 for none.
    void SetupGrid(TListDataSourceBase* dataSource, int countColumn, const QString& countKey);
    // English defaults of the captions of components by name (the base's own and any the
    // section adds); LoadSectionCaptions applies them in the current language.
    void SetCaptionDefaults(const QHash<QString, QString>& defaults);
    // The search pane's layout, for sections that filter on more than a name; its fields should
    // call SearchAction on Enter.
    QVBoxLayout* SearchLayout() const { return m_searchLayout; }
    QTabWidget* PageControl() const { return m_pages; }
    // The trimmed text of "edtName".
    QString NameFilter() const;
    // Reloads the list while it is shown when another desk changed records of these kinds,
    // keeping the focused record and the scroll position.
    void FollowOtherDesks(std::initializer_list<TRecordKind> kinds);
    // Set while such a reload runs.
    bool RefreshingForOtherDesk() const { return m_otherDeskRefresh; }

    // Fills the list from the database with the current filter.
    virtual void LoadList() = 0;
    virtual QString RecordID(int row) const = 0;
    // Open the dialog on a new record / a copy of the row's record; the saved record's ID, or
    // empty when the dialog was cancelled.
    virtual QString AddRecord() { return {}; }
    virtual QString EditRecord(int row) {
        Q_UNUSED(row);
        return {};
    }
    // Asks and deletes; true when something was deleted.
    virtual bool DeleteRecord(int row) {
        Q_UNUSED(row);
        return false;
    }
    virtual QString RecordDescription(int row) const {
        Q_UNUSED(row);
        return {};
    }
    virtual bool SaveRecordDescription(int row, const QString& text) {
        Q_UNUSED(row);
        Q_UNUSED(text);
        return false;
    }
    // After a successful add, edit or delete.
    virtual void RecordsChanged() {}
    // The focused row changed (also to -1); the base has already shown the note and enabled the
    // actions.
    virtual void FocusChanged(int row) { Q_UNUSED(row); }
    // Enables the actions for the rights and the focus; sections with actions of their own
    // extend it.
    virtual void UpdateActions();

private:
    void SearchActionExecute();
    void AddActionExecute();
    void EditActionExecute();
    void DeleteActionExecute();
    void DescriptionEditActionExecute();
    void CurrentRowChanged();
    QAction* MakeAction(const QString& name, QPushButton* button);

    TLayoutOptions m_options;
    QHash<QString, QString> m_captionDefaults;
    QString m_countKey;
    int m_countColumn = -1;
    TListDataSourceBase* m_dataSource = nullptr;
    // While a reload or a focus move is under way the model's reset and the selection's change
    // are not followed: the focused row's details are loaded once, at its end.
    bool m_movingFocus = false;
    bool m_shownBefore = false;
    bool m_otherDeskRefresh = false;

    QGroupBox* m_grpData = nullptr;
    QVBoxLayout* m_searchLayout = nullptr;
    QLineEdit* m_edtName = nullptr;
    QTabWidget* m_pages = nullptr;
    QTableView* m_grid = nullptr;
    QTabWidget* m_descriptionTabs = nullptr;
    QPlainTextEdit* m_memDescription = nullptr;
    QAction* m_searchAction = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_descriptionEditAction = nullptr;
};
