/*
 * Implements the guest picker dialog. Each edit in a search field restarts one single-shot timer,
 * whose timeout runs Search. Search refills m_list from the guest store, and the grid shows m_list
 * through m_dataSource. UpdateButtons enables OK only with a focused row and an idle timer, so a
 * pending search blocks picking. OK, Add and Edit each write their guest into the record bound by
 * Setup and accept; before Setup they do nothing.
 */
#include "guests/GuestSelectForm.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "common/PickerActions.h"
#include "common/RecordGrid.h"
#include "common/UiSeams.h"
#include "guests/GridKeyForwarder.h"
#include "guests/GuestDataSource.h"
#include "guests/GuestEditForm.h"
#include "stores/FrameManager.h"

namespace {

// In milliseconds. It becomes the single-shot timer's interval below, and each edit restarts the
// countdown.
constexpr int InputDelay = 600;

}  // namespace

TGuestSelectForm::TGuestSelectForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("GuestSelectForm")),
      m_dataSource(
          std::make_unique<TGuestDataSource>(m_list, TGuestDataSource::TPhoneCaptions::Spaced)),
      m_stores(stores) {
    // A search typed and cancelled loses nothing.
    SetConfirmDiscard(false);
    m_inputTimer = new QTimer(this);
    m_inputTimer->setObjectName(QStringLiteral("InputTimer"));
    // Single shot, so one pause gives one search. start() on each keystroke restarts the countdown
    // rather than queuing more.
    m_inputTimer->setSingleShot(true);
    m_inputTimer->setInterval(InputDelay);

    m_grpOption = Named<QGroupBox>(this, "grpOption");
    m_lblName = Named<QLabel>(m_grpOption, "lblName");
    m_edtName = Named<QLineEdit>(m_grpOption, "edtName");
    m_lblEmail = Named<QLabel>(m_grpOption, "lblEmail");
    m_edtEmail = Named<QLineEdit>(m_grpOption, "edtEmail");
    m_lblPhone = Named<QLabel>(m_grpOption, "lblPhone");
    m_edtPhone = Named<QLineEdit>(m_grpOption, "edtPhone");
    m_lblName->setBuddy(m_edtName);
    m_lblEmail->setBuddy(m_edtEmail);
    m_lblPhone->setBuddy(m_edtPhone);
    m_btnReset = NewButton(m_grpOption, "btnReset");
    auto* search = new QGridLayout(m_grpOption);
    search->addWidget(m_lblName, 0, 0);
    search->addWidget(m_edtName, 0, 1);
    search->addWidget(m_lblEmail, 0, 2);
    search->addWidget(m_edtEmail, 0, 3);
    search->addWidget(m_lblPhone, 0, 4);
    search->addWidget(m_edtPhone, 0, 5);
    search->addWidget(m_btnReset, 0, 6);

    m_grid = NewRecordGrid(this);
    m_grid->setMinimumSize(860, 320);
    m_grid->setModel(m_dataSource.get());
    m_lblNoMatch = Named<QLabel>(this, "lblNoMatch");
    // Plain text, so search text the user typed is shown as typed and not read as markup.
    m_lblNoMatch->setTextFormat(Qt::PlainText);
    m_lblNoMatch->hide();

    m_btnAdd = NewButton(this, "btnAdd");
    m_btnEdit = NewButton(this, "btnEdit");
    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    // Add and Edit go ahead of OK and Cancel in the button row.
    buttons.Layout->insertWidget(0, m_btnAdd);
    buttons.Layout->insertWidget(1, m_btnEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grpOption);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_lblNoMatch);
    layout->addLayout(buttons.Layout);

    const TPickerActions actions = AddPickerActions(this);
    m_queryAction = actions.Query;
    m_clearAction = actions.Clear;

    auto* keys = new TGridKeyForwarder(m_grid, nullptr, this);
    for (QLineEdit* field : {m_edtName, m_edtEmail, m_edtPhone}) {
        keys->Watch(field);
        // The dialog sees each field's key presses itself, so Enter can pick a row (see
        // eventFilter).
        field->installEventFilter(this);
        // qOverload<> selects the argument-free QTimer::start, which restarts the timer with the
        // interval set above.
        connect(field, &QLineEdit::textChanged, m_inputTimer, qOverload<>(&QTimer::start));
        // Because the timer is now active, this disables OK at once, before the new search has
        // run.
        connect(field, &QLineEdit::textChanged, this, &TGuestSelectForm::UpdateButtons);
    }
    connect(m_inputTimer, &QTimer::timeout, this, &TGuestSelectForm::Search);
    connect(m_queryAction, &QAction::triggered, this, &TGuestSelectForm::Search);
    connect(m_clearAction, &QAction::triggered, this, &TGuestSelectForm::ClearFilters);
    connect(m_btnReset, &QPushButton::clicked, this, &TGuestSelectForm::ClearFilters);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TGuestSelectForm::UpdateButtons);
    // A reload can remove the focused row, so the buttons are checked again.
    connect(m_dataSource.get(), &QAbstractItemModel::modelReset, this,
            &TGuestSelectForm::UpdateButtons);
    OpenOnDoubleClick(m_grid, this, [this] { btnOKClick(); });
    connect(m_btnOK, &QPushButton::clicked, this, &TGuestSelectForm::btnOKClick);
    connect(m_btnAdd, &QPushButton::clicked, this, &TGuestSelectForm::btnAddClick);
    connect(m_btnEdit, &QPushButton::clicked, this, &TGuestSelectForm::btnEditClick);

    // The first search runs a moment after the dialog is created, with the preset name.
    m_inputTimer->start();
    // The timer was just started, so OK begins disabled.
    UpdateButtons();
}

TGuestSelectForm::~TGuestSelectForm() {
    // Widths are saved only for a dialog that went through Setup, which is also where they were
    // loaded.
    if (m_guest) {
        SaveColumnWidths(objectName(), m_grid);
    }
}

void TGuestSelectForm::Setup(TGuest& guest, const QString& initialName) {
    m_guest = &guest;
    ApplyStandardFont(this);
    LoadCaptions();
    LimitTextLength(m_grpOption);
    // Saved widths load first; the default list follows, the same nine widths as the guest section
    // uses.
    LoadColumnWidths(objectName(), m_grid);
    DefaultColumnWidths(objectName(), m_grid, {160, 60, 80, 170, 110, 110, 110, 110, 110});
    // A changed name emits textChanged, which restarts the timer, so the first search uses this
    // name. An empty name emits nothing, and the search started in the constructor still runs.
    m_edtName->setText(initialName);
    UpdateButtons();
}

void TGuestSelectForm::LoadCaptions() {
    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Select a guest")));
    Caption(m_grpOption, QStringLiteral("Search"));
    Caption(m_lblName, QStringLiteral("&Name"));
    Caption(m_lblEmail, QStringLiteral("E&mail"));
    Caption(m_lblPhone, QStringLiteral("&Phone"));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
    Caption(m_btnReset, QStringLiteral("&Reset"));
    Caption(m_btnAdd, QStringLiteral("&Add..."));
    Caption(m_btnEdit, QStringLiteral("&Edit..."));
    m_dataSource->LoadCaptions(this);
}

void TGuestSelectForm::Search() {
    // Stopping the timer first means a search run by Enter or the query action also cancels the
    // pending one, and lets UpdateButtons enable OK again.
    m_inputTimer->stop();
    // The argument order is name, phone, e-mail.
    m_stores.Guests().SearchGuests(m_list, m_edtName->text(), m_edtPhone->text(),
                                   m_edtEmail->text());
    // The first row gets focus, so Enter or OK right after a search takes the top match.
    FocusGridRow(m_grid, 0);
    QStringList typed;
    // Terms are collected in the order name, e-mail, phone. " Ann " as the name and "555" as the
    // phone give "Ann, 555".
    for (const QLineEdit* field : {m_edtName, m_edtEmail, m_edtPhone}) {
        if (!field->text().trimmed().isEmpty()) {
            typed << field->text().trimmed();
        }
    }
    // The joined terms fill the caption's placeholder, so the message names what was searched for.
    m_lblNoMatch->setText(FillPlaceholder(
        FormCaption(QStringLiteral("NoMatch"),
                    QStringLiteral("No guest matches \u201c%s\u201d. Add\u2026 makes a new one.")),
        typed.join(QStringLiteral(", "))));
    // The label shows only when something was typed and nothing matched. With every field empty,
    // an empty list shows no message.
    m_lblNoMatch->setVisible(m_list.IsEmpty() && !typed.isEmpty());
    UpdateButtons();
}

bool TGuestSelectForm::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the watched line edits are handled here; everything else goes to the
    // base filter.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A pending search runs first so the pick uses rows for the current text. Without it,
            // btnOKClick would return at once, because the timer is still active.
            if (m_inputTimer->isActive()) {
                Search();
            }
            btnOKClick();
            // Returning true consumes the key, so Enter is not handled a second time by the field
            // or the dialog.
            return true;
        }
    }
    return TDialogBaseForm::eventFilter(watched, event);
}

void TGuestSelectForm::ClearFilters() {
    // Emptying the fields schedules the next search like typing does.
    m_edtName->clear();
    m_edtEmail->clear();
    m_edtPhone->clear();
}

void TGuestSelectForm::UpdateButtons() {
    const bool focused = FocusedGridRow(m_grid) >= 0;
    // Rows listed for an older text are not offered while the search of the new one waits.
    m_btnOK->setEnabled(focused && !m_inputTimer->isActive());
    // Edit does not wait for the timer: it reloads the guest by ID before editing.
    m_btnEdit->setEnabled(focused);
}

void TGuestSelectForm::btnOKClick() {
    const int row = FocusedGridRow(m_grid);
    // Checked again here, because double-click and Enter reach this method without going through
    // the button's enabled state.
    if (!m_guest || row < 0 || m_inputTimer->isActive()) {
        return;
    }
    *m_guest = m_list.Items(row);
    accept();
}

void TGuestSelectForm::btnAddClick() {
    if (!m_guest) {
        return;
    }
    // Add needs neither a focused row nor a finished search.
    TGuest guest;
    // The name searched for is the name of the guest to add.
    guest.Name = m_edtName->text().trimmed();
    TGuestEditForm dialog(m_stores, this);
    dialog.Setup(guest);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    *m_guest = guest;
    accept();
}

void TGuestSelectForm::btnEditClick() {
    const int row = FocusedGridRow(m_grid);
    if (!m_guest || row < 0) {
        return;
    }
    // Edited as stored now, not as listed when the search ran.
    TGuest guest = m_list.Items(row);
    // The listed row supplies the ID, and the store then fills in the record as it is stored now.
    m_stores.Guests().LoadGuestByID(guest, guest.ID);
    TGuestEditForm dialog(m_stores, this);
    dialog.Setup(guest);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    *m_guest = guest;
    accept();
}
