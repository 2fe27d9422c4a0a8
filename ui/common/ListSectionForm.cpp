/*
 * Builds the shared layout of a list section: a search panel on the left and, on the right, a tab
 * with the record grid and its add, edit and delete buttons above a notes panel. Each button is
 * driven by a QAction. UpdateActions enables those actions from the layout options, the focused
 * row and the user's rights for this form. SetupGrid attaches the data source, and until it runs
 * Reload does nothing. Derived forms supply records and edits through LoadList, RecordID,
 * AddRecord, EditRecord, DeleteRecord and the description methods. Adds, edits and deletes end in
 * Reload, which refocuses a record by its ID.
 */
#include "common/ListSectionForm.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/DescriptionEditForm.h"
#include "common/DialogBase.h"
#include "common/GridFooter.h"
#include "common/ListDataSource.h"
#include "common/RecordGrid.h"
#include "common/RemoteRefresh.h"
#include "common/UiSeams.h"
#include "stores/FrameManager.h"

namespace {

// English defaults keyed by object name. Derived forms add entries or override them through
// SetCaptionDefaults.
const QHash<QString, QString>& BaseCaptions() {
    static const QHash<QString, QString> captions = {
        {QStringLiteral("lblName"), QStringLiteral("&Name")},
        {QStringLiteral("SearchAction"), QStringLiteral("Search(F5)")},
        {QStringLiteral("AddAction"), QStringLiteral("&Add...")},
        {QStringLiteral("EditAction"), QStringLiteral("&Edit...")},
        {QStringLiteral("DeleteAction"), QStringLiteral("Delete")},
        {QStringLiteral("DescriptionTab"), QStringLiteral("Notes")},
        {QStringLiteral("DescriptionEditAction"), QStringLiteral("Edit...")},
    };
    return captions;
}

}  // namespace

TListSectionForm::TListSectionForm(TFrameManager& stores, QWidget* parent, const QString& name,
                                   TLayoutOptions options)
    : TSectionBaseForm(stores, parent, name),
      m_options(options),
      m_captionDefaults(BaseCaptions()) {
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    m_grpData = new QGroupBox(splitter);
    m_grpData->setObjectName(QStringLiteral("grpData"));
    m_searchLayout = new QVBoxLayout(m_grpData);
    auto* lblName = new QLabel(m_grpData);
    lblName->setObjectName(QStringLiteral("lblName"));
    m_edtName = new QLineEdit(m_grpData);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setMaxLength(255);
    lblName->setBuddy(m_edtName);
    auto* btnSearch = new QPushButton(m_grpData);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    m_searchLayout->addWidget(lblName);
    m_searchLayout->addWidget(m_edtName);
    m_searchLayout->addWidget(btnSearch);
    m_searchLayout->addStretch();

    auto* right = new QSplitter(Qt::Vertical, splitter);
    m_pages = new QTabWidget(right);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    auto* dataPage = new QWidget(m_pages);
    dataPage->setObjectName(QStringLiteral("DataPage"));
    auto* dataLayout = new QVBoxLayout(dataPage);
    m_grid = NewRecordGrid(dataPage);
    dataLayout->addWidget(m_grid);

    auto* buttons = new QHBoxLayout;
    auto* btnAdd = new QPushButton(dataPage);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    auto* btnEdit = new QPushButton(dataPage);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    auto* btnDelete = new QPushButton(dataPage);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    buttons->addStretch();
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    // Hidden buttons still have actions. UpdateActions checks the same options, so those actions
    // stay disabled.
    btnAdd->setVisible(m_options.Add);
    btnEdit->setVisible(m_options.Edit);
    btnDelete->setVisible(m_options.Delete);
    dataLayout->addLayout(buttons);
    m_pages->addTab(dataPage, QString());

    const TDescriptionPanel description = NewDescriptionPanel(right);
    m_descriptionTabs = description.Tabs;
    m_memDescription = description.Memo;
    QPushButton* btnDescriptionEdit = description.EditButton;
    m_descriptionTabs->setVisible(m_options.Description);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 1);
    // The search panel keeps its width when the window grows and the grid side takes the extra
    // space. On the right, extra height is split 3 to 1 between the pages and the notes.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 800});

    m_searchAction = MakeAction(QStringLiteral("SearchAction"), btnSearch);
    m_addAction = MakeAction(QStringLiteral("AddAction"), btnAdd);
    m_editAction = MakeAction(QStringLiteral("EditAction"), btnEdit);
    m_deleteAction = MakeAction(QStringLiteral("DeleteAction"), btnDelete);
    m_descriptionEditAction =
        MakeAction(QStringLiteral("DescriptionEditAction"), btnDescriptionEdit);

    connect(m_searchAction, &QAction::triggered, this, &TListSectionForm::SearchActionExecute);
    connect(m_addAction, &QAction::triggered, this, &TListSectionForm::AddActionExecute);
    connect(m_editAction, &QAction::triggered, this, &TListSectionForm::EditActionExecute);
    connect(m_deleteAction, &QAction::triggered, this, &TListSectionForm::DeleteActionExecute);
    connect(m_descriptionEditAction, &QAction::triggered, this,
            &TListSectionForm::DescriptionEditActionExecute);
    connect(m_edtName, &QLineEdit::returnPressed, m_searchAction, &QAction::trigger);
    // A double-click only edits when the action is enabled, so it obeys the same rights and
    // options as the button.
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_editAction->isEnabled()) {
            m_editAction->trigger();
        }
    });
}

TListSectionForm::~TListSectionForm() {
    // Widths are saved only when a data source was set up, since only then were they loaded.
    if (m_dataSource) {
        SaveColumnWidths(objectName(), m_grid);
    }
}

QAction* TListSectionForm::MakeAction(const QString& name, QPushButton* button) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    addAction(action);
    // The button mirrors its action's text and enabled state.
    auto sync = [action, button] {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    // The button shows no text until the action's text is set. Every later change to the action's
    // text or enabled state is copied to the button.
    connect(action, &QAction::changed, button, sync);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return action;
}

void TListSectionForm::SetupGrid(TListDataSourceBase* dataSource, int countColumn,
                                 const QString& countKey) {
    m_dataSource = dataSource;
    m_countColumn = countColumn;
    m_countKey = countKey;
    m_grid->setModel(dataSource);
    // Both a focus move and a model reset update the notes and the actions.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TListSectionForm::CurrentRowChanged);
    connect(dataSource, &QAbstractItemModel::modelReset, this,
            &TListSectionForm::CurrentRowChanged);
    // Captions are loaded before widths and data, so headers are in the current language when the
    // first rows appear.
    LoadSectionCaptions();
    LoadColumnWidths(objectName(), m_grid);
    Reload();
}

void TListSectionForm::SetCaptionDefaults(const QHash<QString, QString>& defaults) {
    // insert replaces an existing key, so a derived form's entry wins over a base default of the
    // same name.
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        m_captionDefaults.insert(it.key(), it.value());
    }
}

void TListSectionForm::LoadSectionCaptions() {
    for (auto it = m_captionDefaults.cbegin(); it != m_captionDefaults.cend(); ++it) {
        // The data tab is a page rather than a captioned widget, so its caption becomes the first
        // tab's text.
        if (it.key() == QStringLiteral("DataPage")) {
            m_pages->setTabText(0, FormCaption(it.key(), it.value()));
        } else {
            ApplyCaption(this, it.key(), it.value());
        }
    }
    if (!m_dataSource) {
        return;
    }
    m_dataSource->LoadCaptions(this);
    if (m_countColumn >= 0) {
        // The footer is cleared first, so loading captions again does not add a second count.
        GridFooter(m_grid)->Clear();
        AddFooterCount(m_grid,
                       QStringLiteral(",0 ") + FormCaption(m_countKey, QStringLiteral("Record(s)")),
                       m_countColumn);
    }
}

void TListSectionForm::RefreshSection() {
    // Reloads and puts the focus back on the record that had it, found by ID.
    Reload(FocusedRow() >= 0 ? RecordID(FocusedRow()) : QString());
}

void TListSectionForm::ActivateSection() {
    // The first showing does not reload. Each later showing does.
    if (m_shownBefore) {
        RefreshSection();
    }
    m_shownBefore = true;
}

QString TListSectionForm::NameFilter() const {
    return m_edtName->text().trimmed();
}

void TListSectionForm::FollowOtherDesks(std::initializer_list<TRecordKind> kinds) {
    ReloadOnRemoteChange(this, Stores().Database().Notifier(), kinds, [this] {
        // m_otherDeskRefresh is true only while this reload runs.
        m_otherDeskRefresh = true;
        const int row = FocusedRow();
        const QString id = row >= 0 ? RecordID(row) : QString();
        KeepScrollPosition(m_grid, [this, row, &id] {
            Reload(id);
            // When the other desk removed the focused record, the focus stays where it was.
            const int count = m_dataSource->rowCount();
            const int now = FocusedRow();
            if (!id.isEmpty() && count > 0 && (now < 0 || RecordID(now) != id)) {
                // The focus goes to the same row number, clamped to the last row. For example, if
                // the focus was on row 7 of 8 and its record was removed, 7 rows remain and the
                // focus goes to row min(7, 6) = 6.
                FocusRow(std::min(row, count - 1));
            }
        });
        m_otherDeskRefresh = false;
    });
}

int TListSectionForm::FocusedRow() const {
    return FocusedGridRow(m_grid);
}

void TListSectionForm::FocusRow(int row) {
    // FocusGridRow's own signal is suppressed, then CurrentRowChanged runs once by hand. This way
    // the notes and actions update even when the row number did not change.
    m_movingFocus = true;
    FocusGridRow(m_grid, row);
    m_movingFocus = false;
    CurrentRowChanged();
}

void TListSectionForm::Reload(const QString& focusID) {
    if (!m_dataSource) {
        return;
    }
    // Suppressing the focus handler during LoadList stops a model reset from updating the notes
    // and actions mid-load. FocusRow clears the flag.
    m_movingFocus = true;
    LoadList();
    int row = m_dataSource->rowCount() > 0 ? 0 : -1;
    if (!focusID.isEmpty()) {
        // The search stops before row 0 because 0 is already the default. An ID that is not found
        // leaves the focus on the first row, and an empty list gives -1.
        for (int i = m_dataSource->rowCount() - 1; i > 0; --i) {
            if (RecordID(i) == focusID) {
                row = i;
                break;
            }
        }
    }
    FocusRow(row);
    if (m_countColumn >= 0) {
        // Repaints so the record count in the footer matches the new rows.
        GridFooter(m_grid)->update();
    }
}

void TListSectionForm::CurrentRowChanged() {
    // Ignored while Reload or FocusRow move the focus. Each of them calls it once itself at the
    // end.
    if (m_movingFocus) {
        return;
    }
    const int row = FocusedRow();
    if (m_options.Description) {
        m_memDescription->setPlainText(row >= 0 ? RecordDescription(row) : QString());
    }
    UpdateActions();
    FocusChanged(row);
}

void TListSectionForm::UpdateActions() {
    const QString form = objectName();
    const bool focused = FocusedRow() >= 0;
    // Rights are checked under this form's object name and the action's object name.
    auto allowed = [this, &form](const char* action) {
        return Stores().Security().HasRight(form, QString::fromLatin1(action));
    };
    m_addAction->setEnabled(m_options.Add && allowed("AddAction"));
    // Edit, delete and note editing also need a focused row. Add does not.
    m_editAction->setEnabled(m_options.Edit && focused && allowed("EditAction"));
    m_deleteAction->setEnabled(m_options.Delete && focused && allowed("DeleteAction"));
    m_descriptionEditAction->setEnabled(m_options.Description && focused &&
                                        allowed("DescriptionEditAction"));
}

void TListSectionForm::SearchActionExecute() {
    Reload(FocusedRow() >= 0 ? RecordID(FocusedRow()) : QString());
}

void TListSectionForm::AddActionExecute() {
    if (!m_addAction->isEnabled()) {
        return;
    }
    // An empty ID means nothing was added, so nothing is reloaded. Otherwise Reload focuses the
    // new record.
    const QString id = AddRecord();
    if (!id.isEmpty()) {
        Reload(id);
        RecordsChanged();
    }
}

void TListSectionForm::EditActionExecute() {
    const int row = FocusedRow();
    if (!m_editAction->isEnabled() || row < 0) {
        return;
    }
    const QString id = EditRecord(row);
    if (!id.isEmpty()) {
        Reload(id);
        RecordsChanged();
    }
}

void TListSectionForm::DeleteActionExecute() {
    const int row = FocusedRow();
    if (!m_deleteAction->isEnabled() || row < 0) {
        return;
    }
    if (DeleteRecord(row)) {
        // A delete leaves no ID to keep, so the focus goes to the first row.
        Reload();
        RecordsChanged();
    }
}

void TListSectionForm::DescriptionEditActionExecute() {
    const int row = FocusedRow();
    if (!m_descriptionEditAction->isEnabled() || row < 0) {
        return;
    }
    TDescriptionEditForm editor(this);
    editor.Setup(m_memDescription->toPlainText());
    if (ExecDialog(editor) != QDialog::Accepted) {
        return;
    }
    // The memo shows what is stored: a failed save keeps the old note on screen.
    if (SaveRecordDescription(row, editor.Text())) {
        m_memDescription->setPlainText(RecordDescription(row));
    }
}
