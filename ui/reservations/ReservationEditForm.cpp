/*
 * A modal dialog that adds or edits one reservation: common data, stay and room with its priced
 * nights, guest, billing address, service and payment lines, and totals. Setup must run before the
 * dialog is shown. It reloads the stored booking and fills the editors under m_loading, so change
 * handlers stay quiet, then enables OK. A change to the stay dates or party re-quotes the room
 * through the reservations store, replacing the nights or dropping the room with a note. Every
 * change to nights, lines, discount, tax ratio or tax goes through Recalculate and ApplyTax into
 * the totals. btnOKClick checks, asks, saves, and writes into the caller's record only on success.
 */
#include "reservations/ReservationEditForm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

#include "common/ContactGroups.h"
#include "common/GroupBuilder.h"
#include "common/MessageDialogs.h"
#include "common/MoneyEdit.h"
#include "common/RecordGrid.h"
#include "common/Ribbon.h"
#include "common/StalePrompt.h"
#include "common/UiSeams.h"
#include "data/TextFolding.h"
#include "guests/GridKeyForwarder.h"
#include "guests/GuestSelectForm.h"
#include "reservations/ActionReasons.h"
#include "reservations/ReservationCheck.h"
#include "reservations/ReservationDataSource.h"
#include "reservations/ReservationPaymentEditForm.h"
#include "reservations/ReservationServiceEditForm.h"
#include "reservations/RoomSelectForm.h"
#include "rooms/TaxRatioForm.h"
#include "stores/FrameManager.h"

namespace {

// Each name is the object name given to a widget or action by the Build methods and
// AddLineButtons. LoadCaptions applies every entry with its English fallback.
constexpr struct {
    const char* Name;
    const char* Text;
} ComponentCaptions[] = {
    {"grpCommonInfo", "Common Information"},
    {"lblCode", "Co&de *"},
    {"lblStatus", "Stat&us *"},
    {"lblBuildTime", "Booking Time"},
    {"lblBuilder", "User"},
    {"lblSource", "&Source"},
    {"btnSource", "..."},
    {"lblGuarantee", "Guara&ntee"},
    {"btnGuarantee", "..."},
    {"grpRoomInfo", "Room Information"},
    {"lblCheckIn", "Check &In *"},
    {"btnCheckInToday", "Today"},
    {"lblCheckOut", "Chec&k Out *"},
    {"btnCheckOutToday", "Today"},
    {"lblAdultNo", "Adult No."},
    {"lblChildNo", "Child No."},
    {"lblInfantNo", "Infant No."},
    {"lblRoom", "Room *"},
    {"btnRoom", "..."},
    {"grpServiceInfo", "Service Information"},
    {"grpBillingAddress", "Billing Address"},
    {"lblAddress", "Address"},
    {"lblCity", "City"},
    {"lblState", "State"},
    {"lblCountry", "Country"},
    {"btnCountry", "..."},
    {"lblPostCode", "Post Code"},
    {"grpGuestInfo", "Guest Information"},
    {"lblGuestName", "&Guest Name *"},
    {"btnGuest", "..."},
    {"lblCompany", "Company"},
    {"lblGuestEmail", "E&mail"},
    {"lblGuestPhone", "&Phone"},
    {"lblSpecialDemand", "Special Requirement"},
    {"grpPaymentInfo", "Payment Information"},
    {"grpTotals", "Totals"},
    {"lblRoomTotal", "Room Total"},
    {"lblServiceTotal", "Service Total"},
    {"lblTaxRatio", "Tax"},
    {"btnTaxRatio", "..."},
    {"lblTax", "Tax Total"},
    {"lblDiscount", "Discount"},
    {"lblNetTotal", "Net Total"},
    {"lblTotal", "Total"},
    {"lblPaid", "Paid"},
    {"lblBalance", "Balance"},
    {"btnOK", "&OK"},
    {"btnCancel", "&Cancel"},
    {"AddServiceAction", "&Add Service"},
    {"EditServiceAction", "&Edit Service"},
    {"DeleteServiceAction", "&Delete Service"},
    {"btnAddService", "Add Service"},
    {"AddPaymentAction", "&Add Payment"},
    {"EditPaymentAction", "&Edit Payment"},
    {"DeletePaymentAction", "&Delete Payment"},
    {"btnAddPayment", "Add Payment"},
};

// How many guests the name field offers while the clerk types.
constexpr int GuestCompletions = 8;
// The completion row that stands for a guest of the file: its index in the matches; the last
// row, the new guest, has none.
constexpr int GuestIndexRole = Qt::UserRole + 1;
// The completer matches and inserts this role, the bare name, while the item's text shows the name
// with its details. Choosing a row therefore puts only the name into the field.
constexpr int GuestNameRole = Qt::UserRole + 2;

// What tells guests of one name apart: e-mail, phone and city, those known.
QStringList GuestDetails(const TGuest& guest) {
    QStringList details;
    // The order is e-mail, first phone, city, and empty ones are skipped. A guest with only a city
    // gives a single detail.
    for (const QString& detail : {guest.Email, guest.Phone1, guest.City}) {
        if (!detail.isEmpty()) {
            details << detail;
        }
    }
    return details;
}

QSpinBox* CountEditor(TGroupBuilder& group, const char* label, const char* name) {
    auto* editor = group.Row<QSpinBox>(label, name);
    // Zero up to MaxPersons. A new booking sets adults to 1, and PresetStay clamps its adult count
    // to at least 1.
    editor->setRange(0, MaxPersons);
    return editor;
}

// A date editor with a button beside it that sets today.
QDateEdit* DateEditor(TGroupBuilder& group, const char* label, const char* name,
                      const char* todayName) {
    auto* editor = group.Row<QDateEdit>(label, name);
    editor->setCalendarPopup(true);
    // A fixed year-month-day format whatever the locale.
    editor->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* today = Named<QToolButton>(group.Group(), todayName);
    // Tab goes from date to date; the button is for the mouse.
    today->setFocusPolicy(Qt::NoFocus);
    group.Beside(today);
    // The editor is the connection's context, so the connection ends when the editor goes.
    QObject::connect(today, &QToolButton::clicked, editor,
                     [editor] { editor->setDate(QDate::currentDate()); });
    return editor;
}

void MakeReadOnly(QWidget* editor) {
    // Line edits and spin boxes use their own read-only setter. SetEditReadOnly is applied to
    // every editor, so any other kind gets only that.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setReadOnly(true);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        spin->setReadOnly(true);
    }
    SetEditReadOnly(editor, true);
}

// The add, edit and delete buttons of a list of lines above its grid: the add button with its
// caption in bold, the others as icons with a hint.
struct TLineButtons {
    QPushButton* Add;
    QPushButton* Edit;
    QPushButton* Delete;
    QAction* AddAction;
    QAction* EditAction;
    QAction* DeleteAction;
};

TLineButtons AddLineButtons(QDialog* dialog, QGroupBox* group, QVBoxLayout* layout,
                            const char* kind) {
    const auto name = [kind](const char* pattern) {
        return QString::fromLatin1(pattern).arg(QLatin1String(kind));
    };
    TLineButtons buttons{};
    buttons.Add = new QPushButton(group);
    buttons.Add->setObjectName(name("btnAdd%1"));
    buttons.Add->setAutoDefault(false);
    QFont bold = buttons.Add->font();
    bold.setBold(true);
    buttons.Add->setFont(bold);
    buttons.Edit = new QPushButton(group);
    buttons.Edit->setObjectName(name("btnEdit%1"));
    buttons.Edit->setAutoDefault(false);
    buttons.Edit->setIcon(dialog->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    buttons.Delete = new QPushButton(group);
    buttons.Delete->setObjectName(name("btnDelete%1"));
    buttons.Delete->setAutoDefault(false);
    buttons.Delete->setIcon(dialog->style()->standardIcon(QStyle::SP_TrashIcon));
    // Each button triggers its action, and the action's enabled state is copied back to the button
    // whenever the action changes. The action is added to the dialog, which also owns it.
    const auto action = [&](const char* pattern, QPushButton* button) {
        auto* created = new QAction(dialog);
        created->setObjectName(name(pattern));
        dialog->addAction(created);
        QObject::connect(button, &QPushButton::clicked, created, &QAction::trigger);
        QObject::connect(created, &QAction::changed, button,
                         [created, button] { button->setEnabled(created->isEnabled()); });
        return created;
    };
    buttons.AddAction = action("Add%1Action", buttons.Add);
    buttons.EditAction = action("Edit%1Action", buttons.Edit);
    buttons.DeleteAction = action("Delete%1Action", buttons.Delete);
    auto* row = new QHBoxLayout;
    row->addWidget(buttons.Add);
    row->addWidget(buttons.Edit);
    row->addWidget(buttons.Delete);
    row->addStretch();
    layout->addLayout(row);
    return buttons;
}

QString RatioText(double ratio) {
    // The ratio is formatted as an amount without a currency symbol, then % is appended.
    return FormatMoney(ratio, QString()) + u'%';
}

// Service and payment lines are added, edited (on a copy) and deleted alike; each returns true
// when the list changed. edit(parent, line) runs the line's dialog.
template <typename T, typename TEdit>
bool AddLine(TRecordList<T>& list, QTableView* grid, T line, TEdit edit, QWidget* parent) {
    // The line is edited before it joins the list, so a cancelled dialog leaves the list
    // untouched. After adding, the focus moves to the new last row.
    if (!edit(parent, line)) {
        return false;
    }
    list.Add(std::move(line));
    FocusGridRow(grid, list.Count() - 1);
    return true;
}

template <typename T, typename TEdit>
bool EditLine(TRecordList<T>& list, QTableView* grid, TListDataSourceBase& source, TEdit edit,
              QWidget* parent) {
    // Works on a copy of the focused line and writes it back only when the dialog is accepted,
    // then refreshes just that row of the source. No focused row, or a row past the list's end,
    // does nothing.
    const int row = FocusedGridRow(grid);
    if (row < 0 || row >= list.Count()) {
        return false;
    }
    T line = list.Items(row);
    if (!edit(parent, line)) {
        return false;
    }
    list.Items(row) = std::move(line);
    source.RefreshRow(row);
    return true;
}

template <typename T>
bool DeleteLine(TRecordList<T>& list, QTableView* grid, const QString& question, QWidget* parent) {
    const int row = FocusedGridRow(grid);
    // The question is asked only for a valid row. After the delete, the same row index is focused,
    // which is the following line when there is one.
    if (row < 0 || row >= list.Count() || !Confirm(question, parent)) {
        return false;
    }
    list.Delete(row);
    FocusGridRow(grid, row);
    return true;
}

}  // namespace

// The three sources are made before the Build methods run, since those set them as the grids'
// models. Common info and guest go on the left, room and billing in the middle, and services and
// payments on the right, which gets 5 of the 9 stretch parts.
TReservationEditForm::TReservationEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("ReservationEditForm")),
      m_nightSource(std::make_unique<TRoomOccupationDataSource>(stores.Settings(), m_nights)),
      m_serviceSource(
          std::make_unique<TReservationServiceDataSource>(stores.Settings(), m_services)),
      m_paymentSource(
          std::make_unique<TReservationPaymentDataSource>(stores.Settings(), m_payments)),
      m_stores(stores) {
    BuildCommonInfo();
    BuildRoomInfo();
    BuildGuestInfo();
    BuildBillingAddress();
    BuildServiceInfo();
    BuildPaymentInfo();
    BuildTotals();

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* left = new QVBoxLayout;
    left->addWidget(m_grpCommonInfo);
    left->addWidget(m_grpGuestInfo, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(m_grpRoomInfo, 1);
    middle->addWidget(m_grpBillingAddress);
    auto* right = new QVBoxLayout;
    right->addWidget(m_grpServiceInfo, 1);
    right->addWidget(m_grpPaymentInfo, 1);
    auto* columns = new QHBoxLayout;
    // The lines of services and payments take the most of the width.
    columns->addLayout(left, 2);
    columns->addLayout(middle, 2);
    columns->addLayout(right, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_grpTotals);
    layout->addLayout(buttons.Layout);

    connect(m_btnOK, &QPushButton::clicked, this, &TReservationEditForm::btnOKClick);
}

TReservationEditForm::~TReservationEditForm() {
    // Widths are saved only once Setup has run (m_target set), so a dialog that was never filled
    // does not store its unfilled widths.
    if (m_target) {
        SaveColumnWidths(objectName(), m_rateTable);
        SaveColumnWidths(objectName(), m_serviceTable);
        SaveColumnWidths(objectName(), m_paymentTable);
    }
}

void TReservationEditForm::BuildCommonInfo() {
    TGroupBuilder group(this, "grpCommonInfo");
    m_edtCode = group.Row<QLineEdit>("lblCode", "edtCode");
    m_cbbStatus = group.Row<QComboBox>("lblStatus", "cbbStatus");
    m_edtBuildTime = group.Row<QLineEdit>("lblBuildTime", "edtBuildTime");
    m_edtBuilder = group.Row<QLineEdit>("lblBuilder", "edtBuilder");
    // Source and guarantee combos are bound to their lookup tables. The button beside each opens
    // that table's editor.
    m_codes[cdSource].Bind(
        m_stores, group.Row<QComboBox>("lblSource", "cbbSource", &m_btnSource, "btnSource"),
        ltSource);
    m_codes[cdGuarantee].Bind(
        m_stores,
        group.Row<QComboBox>("lblGuarantee", "cbbGuarantee", &m_btnGuarantee, "btnGuarantee"),
        ltGuarantee);
    m_grpCommonInfo = group.Group();
    // Code, booking time and user are filled by the form, never typed.
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_edtCode, m_edtBuildTime, m_edtBuilder}) {
        MakeReadOnly(editor);
    }
    // A change to any of these fields re-evaluates OK.
    connect(m_edtCode, &QLineEdit::textChanged, this, &TReservationEditForm::UpdateOK);
    connect(m_edtBuilder, &QLineEdit::textChanged, this, &TReservationEditForm::UpdateOK);
    connect(m_cbbStatus, &QComboBox::currentTextChanged, this, &TReservationEditForm::UpdateOK);
    connect(m_btnSource, &QPushButton::clicked, this,
            [this] { m_codes[cdSource].EditTable(this); });
    connect(m_btnGuarantee, &QPushButton::clicked, this,
            [this] { m_codes[cdGuarantee].EditTable(this); });
}

void TReservationEditForm::BuildRoomInfo() {
    TGroupBuilder group(this, "grpRoomInfo");
    m_edtCheckIn = DateEditor(group, "lblCheckIn", "edtCheckIn", "btnCheckInToday");
    m_edtCheckOut = DateEditor(group, "lblCheckOut", "edtCheckOut", "btnCheckOutToday");
    m_edtAdultNo = CountEditor(group, "lblAdultNo", "edtAdultNo");
    m_edtChildNo = CountEditor(group, "lblChildNo", "edtChildNo");
    m_edtInfantNo = CountEditor(group, "lblInfantNo", "edtInfantNo");
    m_edtRoom = group.Row<QLineEdit>("lblRoom", "edtRoom", &m_btnRoom, "btnRoom");
    MakeReadOnly(m_edtRoom);
    // Read-only and reachable only by a click, so Tab passes over the room field and the room is
    // chosen with its button.
    m_edtRoom->setFocusPolicy(Qt::ClickFocus);
    // Hidden until StayChanged shows a re-pricing or drop message in it.
    m_lblRoomNote = Named<QLabel>(group.Group(), "lblRoomNote");
    m_lblRoomNote->setWordWrap(true);
    m_lblRoomNote->hide();
    group.Wide(m_lblRoomNote);
    m_rateTable = NewRecordGrid(group.Group());
    m_rateTable->setObjectName(QStringLiteral("RateTable"));
    m_rateTable->setModel(m_nightSource.get());
    m_rateTable->setMinimumHeight(100);
    group.Wide(m_rateTable);
    // The last grid row, holding the rate table, takes the spare height.
    group.Grid()->setRowStretch(group.Grid()->rowCount() - 1, 1);
    m_grpRoomInfo = group.Group();

    // Check-in goes through CheckInChanged, which may push check-out forward. Check-out and the
    // counts re-price the room directly.
    connect(m_edtCheckIn, &QDateEdit::dateChanged, this, &TReservationEditForm::CheckInChanged);
    connect(m_edtCheckOut, &QDateEdit::dateChanged, this, &TReservationEditForm::StayChanged);
    for (QSpinBox* count : {m_edtAdultNo, m_edtChildNo, m_edtInfantNo}) {
        connect(count, &QSpinBox::valueChanged, this, &TReservationEditForm::StayChanged);
    }
    // The focus returns to the room button after the picker, whether or not a room was taken.
    connect(m_btnRoom, &QPushButton::clicked, this, [this] {
        btnRoomClick();
        m_btnRoom->setFocus();
    });
}

void TReservationEditForm::BuildGuestInfo() {
    TGroupBuilder group(this, "grpGuestInfo");
    m_edtGuestName = group.Row<QLineEdit>("lblGuestName", "edtGuestName", &m_btnGuest, "btnGuest");
    m_edtCompany = group.Row<QLineEdit>("lblCompany", "edtCompany");
    m_companyNotesImage = Named<QLabel>(group.Group(), "CompanyNotesImage");
    // The icon is a little smaller than the company field's height, so the row keeps its height.
    const int icon = m_edtCompany->sizeHint().height() - 4;
    m_companyNotesImage->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon, icon));
    group.Beside(m_companyNotesImage);
    m_edtGuestEmail = group.Row<QLineEdit>("lblGuestEmail", "edtGuestEmail");
    m_edtGuestPhone = group.Row<QLineEdit>("lblGuestPhone", "edtGuestPhone");
    m_memSpecialRequirement =
        group.Row<QPlainTextEdit>("lblSpecialDemand", "memSpecialRequirement");
    // Tab leaves the memo instead of inserting a tab character.
    m_memSpecialRequirement->setTabChangesFocus(true);
    m_grpGuestInfo = group.Group();
    m_lblGuestNote = Named<QLabel>(group.Group(), "lblGuestNote");
    m_lblGuestNote->hide();
    group.Wide(m_lblGuestNote);
    MakeReadOnly(m_edtCompany);
    m_edtCompany->setFocusPolicy(Qt::ClickFocus);
    // The guest is typed: the guest file completes the name as it is typed.
    m_guestModel = new QStandardItemModel(this);
    m_guestCompleter = new QCompleter(m_guestModel, this);
    m_guestCompleter->setObjectName(QStringLiteral("GuestCompleter"));
    // Unfiltered popup mode shows every row of the model as it stands. GuestTextEdited refills
    // that model on each edit with the matches the store chose.
    m_guestCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_guestCompleter->setCompletionRole(GuestNameRole);
    // One more than the matches, for the trailing new-guest row.
    m_guestCompleter->setMaxVisibleItems(GuestCompletions + 1);
    m_guestCompleter->setWidget(m_edtGuestName);
    m_guestCompleter->popup()->setObjectName(QStringLiteral("GuestCompletions"));
    // Wide enough for a name with its e-mail and phone, whatever the field's width.
    m_guestCompleter->popup()->setMinimumWidth(m_edtGuestName->fontMetrics().averageCharWidth() *
                                               60);
    // The filter catches Enter in the name field while the popup is closed (see eventFilter).
    m_edtGuestName->installEventFilter(this);
    connect(m_edtGuestName, &QLineEdit::textChanged, this, &TReservationEditForm::UpdateOK);
    // textEdited fires only for the clerk's typing, not for setText in TakeGuest or LoadExisting,
    // so loading a guest does not detach it again.
    connect(m_edtGuestName, &QLineEdit::textEdited, this, &TReservationEditForm::GuestTextEdited);
    connect(m_guestCompleter, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            &TReservationEditForm::GuestCompletionChosen);
    // With the completions open, Enter reaches the field past its event filter.
    connect(m_edtGuestName, &QLineEdit::returnPressed, this, [this] { GuestEnter(); });
    connect(m_btnGuest, &QPushButton::clicked, this, [this] {
        btnGuestClick();
        m_edtGuestName->setFocus();
    });
}

void TReservationEditForm::BuildBillingAddress() {
    const TAddressFields billing = AddBillingAddressGroup(this);
    m_edtAddress = billing.Address;
    m_edtCity = billing.City;
    m_edtState = billing.State;
    m_codes[cdCountry].Bind(m_stores, billing.Country, ltCountry);
    m_btnCountry = billing.btnCountry;
    m_edtPostCode = billing.PostCode;
    m_grpBillingAddress = billing.Group;
    connect(m_edtAddress, &QLineEdit::textChanged, this, &TReservationEditForm::UpdateOK);
    connect(m_btnCountry, &QPushButton::clicked, this,
            [this] { m_codes[cdCountry].EditTable(this); });
    // Runs over every lookup combo, so source and guarantee, bound earlier, get the same width
    // rule as country.
    for (const TLookupCombo& code : m_codes) {
        code.ComboBox()->setMinimumContentsLength(12);
        code.ComboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
}

void TReservationEditForm::BuildServiceInfo() {
    m_grpServiceInfo = Named<QGroupBox>(this, "grpServiceInfo");
    auto* layout = new QVBoxLayout(m_grpServiceInfo);
    const TLineButtons buttons = AddLineButtons(this, m_grpServiceInfo, layout, "Service");
    m_btnAddService = buttons.Add;
    m_btnEditService = buttons.Edit;
    m_btnDeleteService = buttons.Delete;
    m_addServiceAction = buttons.AddAction;
    m_editServiceAction = buttons.EditAction;
    m_deleteServiceAction = buttons.DeleteAction;
    m_serviceTable = NewRecordGrid(m_grpServiceInfo);
    m_serviceTable->setObjectName(QStringLiteral("ServiceTable"));
    m_serviceTable->setModel(m_serviceSource.get());
    m_serviceTable->setMinimumSize(470, 120);
    layout->addWidget(m_serviceTable, 1);
    connect(m_addServiceAction, &QAction::triggered, this,
            &TReservationEditForm::AddServiceActionExecute);
    connect(m_editServiceAction, &QAction::triggered, this,
            &TReservationEditForm::EditServiceActionExecute);
    connect(m_deleteServiceAction, &QAction::triggered, this,
            &TReservationEditForm::DeleteServiceActionExecute);
    // A focus change in either grid re-evaluates edit and delete for both lists.
    connect(m_serviceTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TReservationEditForm::UpdateLineActions);
    OpenOnDoubleClick(m_serviceTable, this, [this] { m_editServiceAction->trigger(); });
}

void TReservationEditForm::BuildPaymentInfo() {
    m_grpPaymentInfo = Named<QGroupBox>(this, "grpPaymentInfo");
    auto* layout = new QVBoxLayout(m_grpPaymentInfo);
    const TLineButtons buttons = AddLineButtons(this, m_grpPaymentInfo, layout, "Payment");
    m_btnAddPayment = buttons.Add;
    m_btnEditPayment = buttons.Edit;
    m_btnDeletePayment = buttons.Delete;
    m_addPaymentAction = buttons.AddAction;
    m_editPaymentAction = buttons.EditAction;
    m_deletePaymentAction = buttons.DeleteAction;
    m_paymentTable = NewRecordGrid(m_grpPaymentInfo);
    m_paymentTable->setObjectName(QStringLiteral("PaymentTable"));
    m_paymentTable->setModel(m_paymentSource.get());
    m_paymentTable->setMinimumSize(470, 120);
    layout->addWidget(m_paymentTable, 1);
    connect(m_addPaymentAction, &QAction::triggered, this,
            &TReservationEditForm::AddPaymentActionExecute);
    connect(m_editPaymentAction, &QAction::triggered, this,
            &TReservationEditForm::EditPaymentActionExecute);
    connect(m_deletePaymentAction, &QAction::triggered, this,
            &TReservationEditForm::DeletePaymentActionExecute);
    connect(m_paymentTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TReservationEditForm::UpdateLineActions);
    OpenOnDoubleClick(m_paymentTable, this, [this] { m_editPaymentAction->trigger(); });
}

void TReservationEditForm::BuildTotals() {
    m_grpTotals = Named<QGroupBox>(this, "grpTotals");
    auto* grid = new QGridLayout(m_grpTotals);
    // Each money editor sits in a label-editor pair of grid columns: labels in columns 0, 2 and 4,
    // editors in 1, 3 and 5.
    const auto money = [this, grid](const char* labelName, const char* name, int row, int column,
                                    bool readOnly) {
        auto* label = Named<QLabel>(m_grpTotals, labelName);
        auto* editor = Named<TMoneyEdit>(m_grpTotals, name);
        label->setBuddy(editor);
        grid->addWidget(label, row, column);
        grid->addWidget(editor, row, column + 1);
        if (readOnly) {
            MakeReadOnly(editor);
        }
        return editor;
    };
    m_edtRoomTotal = money("lblRoomTotal", "edtRoomTotal", 0, 0, true);
    m_edtServiceTotal = money("lblServiceTotal", "edtServiceTotal", 1, 0, true);
    m_edtNetTotal = money("lblNetTotal", "edtNetTotal", 2, 0, true);
    // Discount and tax are the only typed totals; the rest are computed and read-only.
    m_edtDiscount = money("lblDiscount", "edtDiscount", 0, 2, false);
    auto* lblTaxRatio = Named<QLabel>(m_grpTotals, "lblTaxRatio");
    m_cbbTaxRatio = Named<QComboBox>(m_grpTotals, "cbbTaxRatio");
    m_cbbTaxRatio->setMinimumContentsLength(14);
    m_cbbTaxRatio->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblTaxRatio->setBuddy(m_cbbTaxRatio);
    m_btnTaxRatio = NewButton(m_grpTotals, "btnTaxRatio");
    // Three widths of M, enough for the "..." caption.
    m_btnTaxRatio->setFixedWidth(m_btnTaxRatio->fontMetrics().horizontalAdvance(u'M') * 3);
    auto* taxRatio = new QHBoxLayout;
    taxRatio->addWidget(m_cbbTaxRatio, 1);
    taxRatio->addWidget(m_btnTaxRatio);
    grid->addWidget(lblTaxRatio, 1, 2);
    grid->addLayout(taxRatio, 1, 3);
    m_edtTax = money("lblTax", "edtTax", 2, 2, false);
    m_edtTotal = money("lblTotal", "edtTotal", 0, 4, true);
    m_edtPaid = money("lblPaid", "edtPaid", 1, 4, true);
    m_edtBalance = money("lblBalance", "edtBalance", 2, 4, true);
    for (int column : {1, 3, 5}) {
        grid->setColumnStretch(column, 1);
    }

    connect(m_edtDiscount, &TMoneyEdit::valueChanged, this, [this] {
        // m_loading keeps these handlers from recomputing while Setup or PresetStay fills partial
        // values.
        if (!m_loading) {
            Recalculate();
        }
    });
    connect(m_cbbTaxRatio, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading) {
            Recalculate();
        }
    });
    // A tax typed over the computed one is the tax: the total follows it at once.
    connect(m_edtTax, &TMoneyEdit::valueChanged, this, [this] {
        if (!m_loading) {
            ApplyTax();
        }
    });
    connect(m_btnTaxRatio, &QPushButton::clicked, this, &TReservationEditForm::btnTaxRatioClick);
}

void TReservationEditForm::Setup(TReservation& reservation) {
    // The booking as stored now, not as a list read it earlier: a check-in or another desk's
    // change since then would otherwise make the save refused, or be shown out of date.
    if (!reservation.ID.isEmpty()) {
        m_stores.Database().LoadByID(reservation, QStringLiteral("Reservation"), reservation.ID);
    }
    // m_target is the caller's record, written only by a successful save. m_reservation is the
    // working copy the editors read from and write to.
    m_target = &reservation;
    m_reservation = reservation;
    // Set before the editors are filled so their change handlers do nothing. It is cleared at the
    // end, before UpdateOK.
    m_loading = true;
    const bool adding = reservation.ID.isEmpty();
    ApplyStandardFont(this);
    LoadCaptions(adding);
    for (QGroupBox* group : {m_grpCommonInfo, m_grpRoomInfo, m_grpGuestInfo}) {
        BoldRequiredLabels(group);
        LimitTextLength(group);
    }
    LimitTextLength(m_grpBillingAddress);
    for (TMoneyEdit* editor : m_grpTotals->findChildren<TMoneyEdit*>()) {
        editor->setSymbol(m_stores.Settings().CurrencySymbol());
    }

    // The stored id and name are given before Load, as TakeGuest also does, so a combo can show
    // the reservation's own code.
    m_codes[cdSource].SetStored(reservation.SourceID, reservation.Source);
    m_codes[cdGuarantee].SetStored(reservation.GuaranteeID, reservation.Guarantee);
    m_codes[cdCountry].SetStored(reservation.CountryID, reservation.Country);
    for (TLookupCombo& code : m_codes) {
        code.Load();
    }
    // The tax ratios are loaded before LoadNew or LoadExisting, which fill the tax combo from
    // them.
    m_stores.Rates().LoadTaxRatios(m_taxRatios);
    QStringList choices;
    // The status choices offered depend on the stored status.
    FillStatusChoices(choices, reservation.Status);
    m_cbbStatus->clear();
    m_cbbStatus->addItems(choices);

    if (adding) {
        LoadNew();
    } else {
        LoadExisting();
    }
    ShowCompanyMarker();
    LoadColumnWidths(objectName(), m_rateTable);
    LoadColumnWidths(objectName(), m_serviceTable);
    LoadColumnWidths(objectName(), m_paymentTable);
    // The default counts match the columns of each source: 2 nights columns, 5 service columns and
    // 4 payment columns.
    DefaultColumnWidths(objectName(), m_rateTable, {100, 90});
    DefaultColumnWidths(objectName(), m_serviceTable, {150, 120, 75, 40, 80});
    DefaultColumnWidths(objectName(), m_paymentTable, {150, 85, 80, 120});
    UpdateLineActions();
    m_loading = false;
    UpdateOK();
}

void TReservationEditForm::PresetStay(const TReservationStayPreset& stay) {
    // Called after Setup for a booking started from a room and dates. m_loading is saved and
    // restored, so the date and count setters do not re-price a room not yet taken. A check-out
    // not after check-in becomes the next day, and adults stay within 1 to MaxPersons, e.g. 0
    // becomes 1.
    const bool loading = m_loading;
    m_loading = true;
    m_edtCheckIn->setDate(stay.CheckIn);
    m_edtCheckOut->setDate(stay.CheckOut > stay.CheckIn ? stay.CheckOut : stay.CheckIn.addDays(1));
    m_edtAdultNo->setValue(std::clamp(stay.Adults, 1, MaxPersons));
    m_loading = loading;
    m_preferredRoomID = stay.RoomID;
    // The preset room is quoted for the stay just set, with no rate and no priced nights.
    const TRoomQuote quote = m_stores.Reservations().QuoteRoom(stay.RoomID, Stay(), QString(), {});
    if (quote.Offer) {
        ApplyOffer(*quote.Offer);
    } else {
        // No offer for that room: the picker is deferred to showEvent, because the dialog is not
        // on screen yet.
        m_pickRoomOnShow = true;
    }
    UpdateOK();
}

QString TReservationEditForm::RoomNote() const {
    // Empty while the note is hidden, so a hidden note is never reported.
    return m_lblRoomNote->isHidden() ? QString() : m_lblRoomNote->text();
}

void TReservationEditForm::showEvent(QShowEvent* event) {
    TDialogBaseForm::showEvent(event);
    if (m_reservation.ID.isEmpty() && m_edtGuestName->text().isEmpty()) {
        // A new booking starts with the guest's name.
        m_edtGuestName->setFocus();
    }
    if (m_pickRoomOnShow) {
        m_pickRoomOnShow = false;
        // After the dialog is on screen, so the room selection opens over it.
        QMetaObject::invokeMethod(
            this, [this] { btnRoomClick(); }, Qt::QueuedConnection);
    }
}

void TReservationEditForm::LoadCaptions(bool adding) {
    setWindowTitle(
        adding
            ? FormCaption(QStringLiteral("ReservationAdd"), QStringLiteral("Add Reservation"))
            : FormCaption(QStringLiteral("ReservationEdit"), QStringLiteral("Edit Reservation")));
    for (const auto& caption : ComponentCaptions) {
        ApplyCaption(this, QString::fromLatin1(caption.Name), QString::fromLatin1(caption.Text));
    }
    // The Add buttons' hint names differ from their object names, because btnAddService and
    // btnAddPayment already hold those buttons' captions. Edit and delete show only icons, so
    // their object names serve for the tooltip.
    for (const auto& [button, name, text] :
         std::initializer_list<std::tuple<QPushButton*, const char*, const char*>>{
             {m_btnAddService, "btnAddServiceHint", "Add service..."},
             {m_btnEditService, "btnEditService", "Edit service..."},
             {m_btnDeleteService, "btnDeleteService", "Delete service"},
             {m_btnAddPayment, "btnAddPaymentHint", "Add payment..."},
             {m_btnEditPayment, "btnEditPayment", "Edit payment..."},
             {m_btnDeletePayment, "btnDeletePayment", "Delete payment"}}) {
        button->setToolTip(FormCaption(QString::fromLatin1(name), QString::fromLatin1(text)));
    }
    m_nightSource->LoadCaptions(this);
    m_serviceSource->LoadCaptions(this);
    m_paymentSource->LoadCaptions(this);
}

void TReservationEditForm::LoadExisting() {
    const TReservation& r = m_reservation;
    m_edtCode->setText(r.Code);
    // Opening a reservation never changes it: the stored status is shown and kept.
    m_cbbStatus->setCurrentIndex(std::max(0, m_cbbStatus->findText(StatusName(r.Status))));
    m_edtBuildTime->setText(r.BuildTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    m_edtBuilder->setText(r.Builder);
    m_edtGuestName->setText(r.GuestName);
    m_edtCompany->setText(r.Company);
    m_edtGuestEmail->setText(r.GuestEmail);
    m_edtGuestPhone->setText(r.GuestPhone);
    m_edtAddress->setText(r.Address);
    m_edtCity->setText(r.City);
    m_edtState->setText(r.State);
    m_edtPostCode->setText(r.PostCode);
    m_memSpecialRequirement->setPlainText(r.SpecialRequest);
    m_edtRoom->setText(r.Room);
    m_codes[cdSource].Select(r.Source);
    m_codes[cdGuarantee].Select(r.Guarantee);
    m_codes[cdCountry].Select(r.Country);
    m_edtCheckIn->setDate(r.CheckInDate);
    m_edtCheckOut->setDate(r.CheckOutDate);
    m_edtAdultNo->setValue(r.AdultNum);
    m_edtChildNo->setValue(r.ChildNum);
    m_edtInfantNo->setValue(r.InfantNum);

    // Lines load straight into the lists the three grids show.
    m_stores.Reservations().LoadRoomOccupations(m_nights, r.ID);
    m_stores.Reservations().LoadReservationServices(m_services, r.ID);
    m_stores.Reservations().LoadReservationPayments(m_payments, r.ID);
    // Row 0 is focused in each grid, so edit and delete have a line at once when UpdateLineActions
    // reads the focus.
    FocusGridRow(m_rateTable, 0);
    FocusGridRow(m_serviceTable, 0);
    FocusGridRow(m_paymentTable, 0);

    m_edtDiscount->setValue(r.Discount);
    // Discount and ratio are set first, so Recalculate derives the tax from them. If the stored
    // tax differs, e.g. 28 typed and saved where the ratio gives 30, 28 is put back and the totals
    // follow it.
    FillTaxRatios(r.TaxRatio);
    Recalculate();
    // A tax typed at an earlier save stays what was stored.
    if (m_edtTax->value() != r.Tax) {
        m_edtTax->setValue(r.Tax);
        ApplyTax();
    }
}

void TReservationEditForm::LoadNew() {
    TReservation& r = m_reservation;
    // The number is used up now, even when the booking is then cancelled.
    m_edtCode->setText(m_stores.Reservations().MakeReservationCode(
        m_stores.Settings().NextBillNo(QStringLiteral("Reservation"))));
    m_cbbStatus->setCurrentIndex(
        std::max(0, m_cbbStatus->findText(StatusName(ReservationStatus::New))));
    // Booking time and user are set on the working copy, so they go into the save.
    r.BuildTime = QDateTime::currentDateTime();
    r.BuilderID = m_stores.Security().CurrentStaff().ID;
    r.Builder = m_stores.Security().CurrentStaff().Name;
    m_edtBuildTime->setText(r.BuildTime.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    m_edtBuilder->setText(r.Builder);
    const QDate today = QDate::currentDate();
    // A new booking starts as a one-night stay from today.
    m_edtCheckIn->setDate(today);
    m_edtCheckOut->setDate(today.addDays(1));
    m_edtAdultNo->setValue(1);
    // The hotel's default tax; none when it was never chosen or has been deleted since.
    FillTaxRatios(
        m_taxRatios.RatioAt(m_taxRatios.IndexOfID(m_stores.Settings().Hotel().DefaultTaxRatioID)));
    Recalculate();
}

void TReservationEditForm::FillTaxRatios(double storedRatio) {
    // Signals are blocked, so rebuilding the list does not run Recalculate on each change.
    const QSignalBlocker block(m_cbbTaxRatio);
    m_cbbTaxRatio->clear();
    // Each entry carries the index of its ratio in the list; "None" none, a former ratio -1.
    m_cbbTaxRatio->addItem(FormCaption(QStringLiteral("NoTax"), QStringLiteral("None")));
    int match = 0;
    for (int i = 0; i < m_taxRatios.Count(); ++i) {
        const TTaxRatio& tax = m_taxRatios.Items(i);
        m_cbbTaxRatio->addItem(tax.TaxName + u'(' + RatioText(tax.TaxRatio) + u')', i);
        // Entries match within 0.01, and the last matching entry wins: a stored 7.5 matches an
        // entry of 7.499 but not 7.48.
        if (std::abs(tax.TaxRatio - storedRatio) < 0.01) {
            match = m_cbbTaxRatio->count() - 1;
        }
    }
    // A ratio deleted from the list since the reservation was saved stays its ratio; a ratio of
    // 0 is no tax.
    if (match == 0 && std::abs(m_formerRatio.value_or(storedRatio)) >= 0.005) {
        // The first former ratio is kept. Once m_formerRatio is set, it takes the stored ratio's
        // place in the test above, so any later refill that matches no entry adds and selects that
        // same former ratio again.
        m_formerRatio = m_formerRatio.value_or(storedRatio);
        m_cbbTaxRatio->addItem(
            FillPlaceholder(FormCaption(QStringLiteral("TaxRatioRemoved"),
                                        QStringLiteral("%s (no longer defined)")),
                            RatioText(*m_formerRatio)),
            -1);
        match = m_cbbTaxRatio->count() - 1;
    }
    m_cbbTaxRatio->setCurrentIndex(match);
}

std::optional<double> TReservationEditForm::SelectedTaxRatio() const {
    // The None entry has no data, which gives nullopt, meaning no tax. A list index gives that
    // entry's ratio, and -1 gives the former ratio. An index no longer inside the list gives
    // nullopt.
    const QVariant entry = m_cbbTaxRatio->currentData();
    if (!entry.isValid()) {
        return std::nullopt;
    }
    const int index = entry.toInt();
    if (index >= 0 && index < m_taxRatios.Count()) {
        return m_taxRatios.Items(index).TaxRatio;
    }
    return index < 0 ? m_formerRatio : std::nullopt;
}

void TReservationEditForm::CheckInChanged() {
    if (m_loading) {
        return;
    }
    // When check-in reaches or passes check-out, check-out moves to the next day. For example,
    // check-in on the 12th with check-out on the 10th sets check-out to the 13th.
    if (m_edtCheckIn->date() >= m_edtCheckOut->date()) {
        // Its own change handler prices the room again.
        m_edtCheckOut->setDate(m_edtCheckIn->date().addDays(1));
        return;
    }
    StayChanged();
}

TStayRequest TReservationEditForm::Stay() const {
    return {m_edtCheckIn->date(),  m_edtCheckOut->date(),  m_edtAdultNo->value(),
            m_edtChildNo->value(), m_edtInfantNo->value(), m_reservation.ID};
}

void TReservationEditForm::StayChanged() {
    // Re-quotes the current room, or the last dropped one, for the new stay. Nights already priced
    // are passed by date to QuoteRoom, together with the rate in use. An offer replaces the nights
    // and shows a plain note. Any refusal drops the room, keeps it in m_droppedRoomID for the next
    // change to try again, and shows a warning with the reason.
    if (m_loading) {
        return;
    }
    // After a drop the reservation has no room, so the dropped one is tried. Setting the stay
    // back, for example, can restore it.
    const QString roomID = m_reservation.RoomID.isEmpty() ? m_droppedRoomID : m_reservation.RoomID;
    const QString room = m_reservation.RoomID.isEmpty() ? m_droppedRoom : m_reservation.Room;
    if (roomID.isEmpty()) {
        return;
    }
    const TStayRequest stay = Stay();
    // A stay of no nights is not quoted and leaves the room and nights as they are.
    if (stay.CheckOut <= stay.CheckIn) {
        return;
    }
    const QString stayText = StayDatesText(stay.CheckIn, stay.CheckOut);
    std::map<QDate, TMoney> priced;
    for (const auto& night : m_nights) {
        priced.emplace(night->OccupationDate, night->Rate);
    }
    const TRoomQuote quote = m_stores.Reservations().QuoteRoom(roomID, stay, m_roomRateID, priced);
    if (quote.Offer) {
        ApplyOffer(*quote.Offer);
        ShowRoomNote(
            FormCaption(QStringLiteral("RoomRepriced"), QStringLiteral("Room %1 re-priced for %2"))
                .arg(room, stayText),
            false);
        return;
    }
    QString why;
    switch (quote.Block) {
        case TRoomQuoteBlock::TooSmall:
            why = FormCaption(QStringLiteral("DropTooSmall"),
                              QStringLiteral("it does not hold this party"));
            break;
        case TRoomQuoteBlock::Taken:
            why = FormCaption(QStringLiteral("DropTaken"),
                              QStringLiteral("another booking holds a night of it"));
            break;
        case TRoomQuoteBlock::NoRoom:
            why = FormCaption(QStringLiteral("DropGone"), QStringLiteral("it no longer exists"));
            break;
        // A quote that gives no offer and no particular block reads like NoRate.
        case TRoomQuoteBlock::None:
        case TRoomQuoteBlock::NoRate:
            why = FormCaption(QStringLiteral("DropNoRate"),
                              QStringLiteral("no rate is priced on every night"));
            break;
    }
    DropRoom();
    // Recorded after DropRoom, which clears the reservation's room fields but not these two.
    m_droppedRoomID = roomID;
    m_droppedRoom = room;
    ShowRoomNote(
        FormCaption(QStringLiteral("RoomDropped"), QStringLiteral("Room %1 dropped for %2: %3"))
            .arg(room, stayText, why),
        true);
}

void TReservationEditForm::ApplyOffer(const TRoomSelect& offer) {
    // Takes the offer's room, type and rate and forgets any dropped room. The nights are rebuilt
    // from the offer with the reservation's id and currency, then the totals are recomputed.
    m_roomRateID = offer.RoomRateID;
    m_droppedRoomID.clear();
    m_droppedRoom.clear();
    m_reservation.RoomID = offer.RoomID;
    m_reservation.Room = offer.Room;
    m_reservation.RoomTypeID = offer.RoomTypeID;
    m_reservation.RoomType = offer.RoomType;
    m_edtRoom->setText(offer.Room);
    m_nights.Assign(OfferNights(offer, m_reservation.ID, m_reservation.CurrencyID));
    FocusGridRow(m_rateTable, 0);
    Recalculate();
}

void TReservationEditForm::DropRoom() {
    // Clears the room and its nights; the recomputed totals then lose the room part.
    m_edtRoom->clear();
    m_reservation.RoomID.clear();
    m_reservation.Room.clear();
    m_reservation.RoomTypeID.clear();
    m_reservation.RoomType.clear();
    m_nights.Clear();
    Recalculate();
}

void TReservationEditForm::ShowRoomNote(const QString& text, bool warning) {
    m_lblRoomNote->setText(text);
    // Warnings show in red; an empty text hides the label.
    m_lblRoomNote->setStyleSheet(warning ? QStringLiteral("color: #a00000;") : QString());
    m_lblRoomNote->setVisible(!text.isEmpty());
}

void TReservationEditForm::Recalculate() {
    // ReservationTotals derives every computed total from the three lists, the discount and the
    // selected ratio. The tax editor is written with its signals blocked, so its handler does not
    // run ApplyTax as well, and any typed tax gives way to the computed one. ApplyTax then follows
    // once.
    const TReservationTotals totals = ReservationTotals(m_nights, m_services, m_payments,
                                                        m_edtDiscount->value(), SelectedTaxRatio());
    m_edtRoomTotal->setValue(totals.RoomTotal);
    m_edtServiceTotal->setValue(totals.ServiceTotal);
    m_edtNetTotal->setValue(totals.NetTotal);
    m_edtPaid->setValue(totals.Paid);
    {
        const QSignalBlocker block(m_edtTax);
        m_edtTax->setValue(totals.Tax);
    }
    ApplyTax();
}

void TReservationEditForm::ApplyTax() {
    // Total is net minus discount plus tax, and balance is total minus paid. Net 345, discount 20,
    // tax 32.50 and paid 100 give a total of 357.50 and a balance of 257.50.
    const TMoney total = m_edtNetTotal->value() - m_edtDiscount->value() + m_edtTax->value();
    m_edtTotal->setValue(total);
    m_edtBalance->setValue(total - m_edtPaid->value());
    // Reached from Recalculate too, so every totals change re-checks OK.
    UpdateOK();
}

void TReservationEditForm::UpdateOK() {
    // Without a room OK asks for one: the stay is known, so the choice is one more key.
    m_btnOK->setEnabled(
        !m_edtCode->text().isEmpty() && !m_edtGuestName->text().trimmed().isEmpty() &&
        !m_cbbStatus->currentText().isEmpty() && m_edtCheckIn->date() < m_edtCheckOut->date());
}

void TReservationEditForm::UpdateLineActions() {
    // A focused row is not enough on its own: an empty list disables edit and delete.
    const bool service = FocusedGridRow(m_serviceTable) >= 0 && !m_services.IsEmpty();
    m_editServiceAction->setEnabled(service);
    m_deleteServiceAction->setEnabled(service);
    const bool payment = FocusedGridRow(m_paymentTable) >= 0 && !m_payments.IsEmpty();
    m_editPaymentAction->setEnabled(payment);
    m_deletePaymentAction->setEnabled(payment);
}

void TReservationEditForm::ShowCompanyMarker() {
    const TReservation& r = m_reservation;
    // The marker shows only for a company that is linked and has notes. The tooltip passes company
    // and notes to ScreenTipHtml, joined by a backtick.
    const bool notes = !r.CompanyID.isEmpty() && !r.CompanyNotes.isEmpty();
    m_companyNotesImage->setVisible(notes);
    m_companyNotesImage->setToolTip(notes ? ScreenTipHtml(r.Company + u'`' + r.CompanyNotes)
                                          : QString());
}

bool TReservationEditForm::btnRoomClick() {
    // Returns true only when an offer is taken. The picker starts from the dialog's party and
    // dates. It prefers the current room, or, with none, the room the stay was preset for.
    TRoomSelectForm picker(m_stores, this);
    picker.Setup(m_edtAdultNo->value(), m_edtChildNo->value(), m_reservation.ID,
                 m_edtInfantNo->value(), m_edtCheckIn->date(), m_edtCheckOut->date());
    picker.SetPreferredRoom(m_reservation.RoomID.isEmpty() ? m_preferredRoomID
                                                           : m_reservation.RoomID);
    if (ExecDialog(picker) != QDialog::Accepted || !picker.SelectedOffer()) {
        return false;
    }
    const TRoomSelect offer = *picker.SelectedOffer();
    {
        // The offer's stay and party, without pricing the room chosen before for them.
        const QSignalBlocker blockIn(m_edtCheckIn);
        const QSignalBlocker blockOut(m_edtCheckOut);
        const QSignalBlocker blockAdults(m_edtAdultNo);
        const QSignalBlocker blockChildren(m_edtChildNo);
        const QSignalBlocker blockInfants(m_edtInfantNo);
        m_edtCheckIn->setDate(offer.CheckInDate);
        m_edtCheckOut->setDate(offer.CheckOutDate);
        m_edtAdultNo->setValue(offer.AdultNum);
        m_edtChildNo->setValue(offer.ChildNum);
        m_edtInfantNo->setValue(offer.InfantNum);
    }
    ApplyOffer(offer);
    // A room taken from the picker clears any re-pricing or drop note.
    ShowRoomNote(QString(), false);
    return true;
}

void TReservationEditForm::btnGuestClick() {
    TGuest guest;
    TGuestSelectForm picker(m_stores, this);
    // The name in the field seeds the picker. A cancel leaves the guest as it was.
    picker.Setup(guest, m_edtGuestName->text());
    if (ExecDialog(picker) != QDialog::Accepted) {
        return;
    }
    TakeGuest(guest);
}

void TReservationEditForm::TakeGuest(const TGuest& guest) {
    // Copies a chosen guest into the reservation and into the guest and billing fields, and ends
    // any typed-guest state. The country is selected by the name the table gives the guest's
    // country id. When the table lacks it but the guest has a country name, that id and name are
    // stored into the combo first, so it can show them.
    TReservation& r = m_reservation;
    m_typedGuest = false;
    m_lblGuestNote->hide();
    r.GuestID = guest.ID;
    r.GuestName = guest.Name;
    r.CompanyID = guest.CompanyID;
    r.Company = guest.Company;
    r.CompanyNotes = guest.CompanyNotes;
    // setText does not emit textEdited, so GuestTextEdited does not detach the guest just taken.
    m_edtGuestName->setText(guest.Name);
    m_edtCompany->setText(guest.Company);
    ShowCompanyMarker();
    m_edtGuestEmail->setText(guest.Email);
    m_edtGuestPhone->setText(guest.Phone1);
    m_edtAddress->setText(guest.Address);
    m_edtCity->setText(guest.City);
    m_edtState->setText(guest.State);
    m_edtPostCode->setText(guest.PostCode);
    TLookupCombo& country = m_codes[cdCountry];
    const QString name = country.List().NameByID(guest.CountryID);
    if (name.isEmpty() && !guest.Country.isEmpty()) {
        country.SetStored(guest.CountryID, guest.Country);
        country.Load();
    }
    country.Select(name.isEmpty() ? guest.Country : name);
}

void TReservationEditForm::GuestTextEdited(const QString& text) {
    // Whatever guest was chosen, the name typed now is another one until it is chosen.
    m_guestEdited = true;
    // Any keystroke detaches the guest: its id and company go, and so does the typed-guest note.
    TReservation& r = m_reservation;
    r.GuestID.clear();
    r.CompanyID.clear();
    r.Company.clear();
    r.CompanyNotes.clear();
    m_edtCompany->clear();
    ShowCompanyMarker();
    m_typedGuest = false;
    m_lblGuestNote->hide();
    m_guestModel->clear();
    const QString typed = text.trimmed();
    // Blank text hides the popup and leaves the model empty.
    if (typed.isEmpty()) {
        m_guestCompleter->popup()->hide();
        return;
    }
    // The store is asked for up to GuestCompletions guests for the trimmed text. m_guestMatches is
    // refilled on every edit and read by GuestCompletionChosen and ChooseTypedGuest, so the
    // indexes put in the model hold until the next edit.
    m_stores.Guests().CompleteGuests(m_guestMatches, typed, GuestCompletions);
    for (int i = 0; i < m_guestMatches.Count(); ++i) {
        const TGuest& guest = m_guestMatches.Items(i);
        auto* item = new QStandardItem(
            (QStringList{guest.Name} + GuestDetails(guest)).join(QStringLiteral(" \u00b7 ")));
        item->setData(i, GuestIndexRole);
        item->setData(guest.Name, GuestNameRole);
        m_guestModel->appendRow(item);
    }
    auto* add = new QStandardItem(FillPlaceholder(
        FormCaption(QStringLiteral("NewGuest"), QStringLiteral("New guest '%s'")), typed));
    add->setData(-1, GuestIndexRole);
    add->setData(typed, GuestNameRole);
    QFont italic = add->font();
    italic.setItalic(true);
    add->setFont(italic);
    m_guestModel->appendRow(add);
    m_guestCompleter->complete();
    // Nothing is highlighted until the clerk moves into the list: Enter then takes the name as
    // typed, never the first completion.
    m_guestCompleter->popup()->setCurrentIndex(QModelIndex());
}

void TReservationEditForm::GuestCompletionChosen(const QModelIndex& index) {
    // A row from the matches reloads that guest by id before taking it. The new-guest row, or an
    // index outside the matches, puts its name into the field and keeps it as a new guest, even
    // when a stored guest bears that name.
    const int match = index.data(GuestIndexRole).toInt();
    if (match >= 0 && match < m_guestMatches.Count()) {
        // As stored now, with its company, not only as the completion listed it.
        TGuest guest = m_guestMatches.Items(match);
        m_stores.Guests().LoadGuestByID(guest, guest.ID);
        TakeGuest(guest);
    } else {
        m_edtGuestName->setText(index.data(GuestNameRole).toString());
        ChooseTypedGuest(true);
    }
    // Moves on either way, closing the popup.
    FocusAfterGuest();
}

void TReservationEditForm::ChooseTypedGuest(bool newGuest) {
    // Compares the typed name with the matches, folded for case and accents, so "Jose" equals
    // "JOSÉ". A single guest of that name is taken from the store, unless a new guest was asked
    // for. With none or several of that name, the name stays typed, and the note says the guest is
    // added at save.
    const QString typed = m_edtGuestName->text().trimmed();
    if (typed.isEmpty()) {
        return;
    }
    // Typed without accents, as the guest search is.
    const QString key = TextFolding::FoldText(typed, TextFolding::Fold::CaseAccents);
    const TGuest* named = nullptr;
    int sameName = 0;
    for (const auto& guest : m_guestMatches) {
        if (TextFolding::FoldText(guest->Name, TextFolding::Fold::CaseAccents) == key) {
            named = guest.get();
            ++sameName;
        }
    }
    if (sameName == 1 && !newGuest) {
        TGuest chosen = *named;
        m_stores.Guests().LoadGuestByID(chosen, chosen.ID);
        TakeGuest(chosen);
        return;
    }
    m_reservation.GuestID.clear();
    m_reservation.GuestName = typed;
    m_typedGuest = true;
    m_lblGuestNote->setText(FormCaption(
        QStringLiteral("GuestWillBeAdded"),
        QStringLiteral("A new guest: added to the guest file when the booking is saved.")));
    m_lblGuestNote->show();
}

void TReservationEditForm::FocusAfterGuest() {
    m_guestCompleter->popup()->hide();
    // Booked from the grid the stay is set; otherwise the stay comes next.
    QWidget* next = !m_preferredRoomID.isEmpty() || !m_reservation.ID.isEmpty()
                        ? static_cast<QWidget*>(m_edtAdultNo)
                        : static_cast<QWidget*>(m_edtCheckIn);
    next->setFocus(Qt::TabFocusReason);
    // A date field selects its first part by itself; a whole selected date takes no digit.
    if (auto* spin = qobject_cast<QSpinBox*>(next)) {
        spin->selectAll();
    }
}

// Returns whether Enter was used here. It returns false, letting Enter go on, when a guest is
// already chosen, a typed guest is already kept, or the name is blank. A highlighted completion
// counts as chosen; otherwise the typed name is matched.
bool TReservationEditForm::GuestEnter() {
    if (!m_reservation.GuestID.isEmpty() || m_typedGuest ||
        m_edtGuestName->text().trimmed().isEmpty()) {
        return false;
    }
    // The popup's current row counts only while the popup is visible.
    const QModelIndex current = m_guestCompleter->popup()->isVisible()
                                    ? m_guestCompleter->popup()->currentIndex()
                                    : QModelIndex();
    if (current.isValid()) {
        GuestCompletionChosen(current);
        return true;
    }
    // Typing fetched the guests of the text as it stands; a name not typed here (a stored
    // reservation's) is looked up now.
    if (!m_guestEdited) {
        m_stores.Guests().CompleteGuests(m_guestMatches, m_edtGuestName->text(), GuestCompletions);
    }
    ChooseTypedGuest(false);
    FocusAfterGuest();
    return true;
}

bool TReservationEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edtGuestName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the name chooses the guest of the text as typed, never the dialog's OK.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && GuestEnter()) {
            return true;
        }
    }
    // Every other event, and an Enter that GuestEnter leaves alone, goes to the base filter.
    return TDialogBaseForm::eventFilter(watched, event);
}

bool TReservationEditForm::CreateTypedGuest(TReservation& saved) {
    // Runs from btnOKClick after the checks and questions, just before the reservation is saved.
    // It returns true with nothing to do unless the name was kept as typed and no guest id is set.
    // The new guest is built from the values being saved.
    if (!m_typedGuest || !saved.GuestID.isEmpty()) {
        return true;
    }
    TGuest guest;
    guest.Name = m_edtGuestName->text().trimmed();
    guest.Email = saved.GuestEmail;
    guest.Phone1 = saved.GuestPhone;
    guest.Address = saved.Address;
    guest.City = saved.City;
    guest.State = saved.State;
    guest.PostCode = saved.PostCode;
    guest.CountryID = saved.CountryID;
    guest.Country = saved.Country;
    TGuestList same;
    m_stores.Guests().FindSameGuests(same, guest.Name, guest.Email, guest.Phone1);
    // When FindSameGuests returns any guest, the first one is named with its details. Declining
    // puts the focus back on the name and stops the save.
    if (!same.IsEmpty()) {
        const TGuest& first = same.Items(0);
        const QStringList details = GuestDetails(first);
        const QString who =
            first.Name + (details.isEmpty()
                              ? QString()
                              : QStringLiteral(" (") + details.join(QStringLiteral(", ")) + u')');
        if (!Confirm(FillPlaceholder(FormCaption(QStringLiteral("GuestExists"),
                                                 QStringLiteral("The guest file already holds %s. "
                                                                "Add another guest of that name?")),
                                     who),
                     this)) {
            m_edtGuestName->setFocus();
            return false;
        }
    }
    // A failed guest save also stops the reservation save.
    if (!m_stores.Guests().SaveGuest(guest)) {
        return false;
    }
    // Both the copy being saved and the working copy take the new id, and the typed state ends. A
    // retry after a refused save therefore does not add the guest again.
    saved.GuestID = guest.ID;
    saved.GuestName = guest.Name;
    m_reservation.GuestID = guest.ID;
    m_reservation.GuestName = guest.Name;
    m_typedGuest = false;
    m_lblGuestNote->hide();
    return true;
}

void TReservationEditForm::btnTaxRatioClick() {
    // The selection is remembered as a ratio before the tax table may change, then reselected
    // after the reload; None comes back as 0. The combo was refilled with its signals blocked, so
    // Recalculate runs here.
    const std::optional<double> ratio = SelectedTaxRatio();
    OpenTaxRatioDialog(m_stores, this);
    m_stores.Rates().LoadTaxRatios(m_taxRatios);
    FillTaxRatios(ratio.value_or(0.0));
    Recalculate();
}

std::function<bool(QWidget*, TReservationService&)> TReservationEditForm::ServiceEditor() const {
    // A service is charged on a day of the stay as the dialog shows it now.
    const TServiceStay stay{m_edtCheckIn->date(), m_edtCheckOut->date(),
                            StatusCode(m_cbbStatus->currentText())};
    return [this, stay](QWidget* parent, TReservationService& line) {
        return EditServiceLine(m_stores, parent, line, stay);
    };
}

void TReservationEditForm::AddServiceActionExecute() {
    // A new line carries the reservation's id and currency; for a new reservation the id is still
    // empty.
    TReservationService line;
    line.ReservationID = m_reservation.ID;
    line.CurrencyID = m_reservation.CurrencyID;
    if (AddLine(m_services, m_serviceTable, std::move(line), ServiceEditor(), this)) {
        LinesChanged();
    }
}

void TReservationEditForm::EditServiceActionExecute() {
    if (EditLine(m_services, m_serviceTable, *m_serviceSource, ServiceEditor(), this)) {
        LinesChanged();
    }
}

void TReservationEditForm::DeleteServiceActionExecute() {
    if (DeleteLine(m_services, m_serviceTable,
                   FormCaption(QStringLiteral("ServiceDelete"),
                               QStringLiteral("Are you sure you want to delete this service?")),
                   this)) {
        LinesChanged();
    }
}

std::function<bool(QWidget*, TReservationPayment&)> TReservationEditForm::PaymentEditor() const {
    return [this](QWidget* parent, TReservationPayment& payment) {
        return EditPayment(m_stores, parent, payment);
    };
}

void TReservationEditForm::AddPaymentActionExecute() {
    TReservationPayment payment;
    // A payment takes the reservation id but no currency.
    payment.ReservationID = m_reservation.ID;
    if (AddLine(m_payments, m_paymentTable, std::move(payment), PaymentEditor(), this)) {
        LinesChanged();
    }
}

void TReservationEditForm::EditPaymentActionExecute() {
    if (EditLine(m_payments, m_paymentTable, *m_paymentSource, PaymentEditor(), this)) {
        LinesChanged();
    }
}

void TReservationEditForm::DeletePaymentActionExecute() {
    if (DeleteLine(m_payments, m_paymentTable,
                   FormCaption(QStringLiteral("PaymentDelete"),
                               QStringLiteral("Are you sure you want to delete this payment?")),
                   this)) {
        LinesChanged();
    }
}

void TReservationEditForm::LinesChanged() {
    // Totals and the edit and delete state follow every line change.
    Recalculate();
    UpdateLineActions();
}

void TReservationEditForm::btnOKClick() {
    // Does nothing before Setup, or while OK is disabled.
    if (!m_target || !m_btnOK->isEnabled()) {
        return;
    }
    // Moving the focus first commits an edit still in progress.
    m_btnOK->setFocus();
    // A reservation without nights opens the room picker first. Cancelling it stops the save with
    // the focus on the room button.
    if (m_nights.IsEmpty() && !btnRoomClick()) {
        m_btnRoom->setFocus();
        return;
    }
    // A name typed but never settled with Enter or a completion is matched now: a single guest of
    // that name is taken, otherwise the name is kept as a new guest.
    if (m_guestEdited && m_reservation.GuestID.isEmpty() && !m_typedGuest) {
        ChooseTypedGuest(false);
    }
    // The copy starts from the working copy, which holds the room, guest and company ids, and
    // takes the editors' values. m_reservation changes only after the store accepts the save.
    TReservation saved = m_reservation;
    saved.Code = m_edtCode->text();
    saved.Status = StatusCode(m_cbbStatus->currentText());
    m_codes[cdSource].Read(saved.SourceID, saved.Source);
    m_codes[cdGuarantee].Read(saved.GuaranteeID, saved.Guarantee);
    m_codes[cdCountry].Read(saved.CountryID, saved.Country);
    saved.CheckInDate = m_edtCheckIn->date();
    saved.CheckOutDate = m_edtCheckOut->date();
    saved.AdultNum = m_edtAdultNo->value();
    saved.ChildNum = m_edtChildNo->value();
    saved.InfantNum = m_edtInfantNo->value();
    saved.GuestEmail = m_edtGuestEmail->text();
    saved.GuestPhone = m_edtGuestPhone->text();
    saved.SpecialRequest = m_memSpecialRequirement->toPlainText();
    saved.Address = m_edtAddress->text();
    saved.City = m_edtCity->text();
    saved.State = m_edtState->text();
    saved.PostCode = m_edtPostCode->text();
    saved.RoomTotal = m_edtRoomTotal->value();
    saved.ServiceTotal = m_edtServiceTotal->value();
    // No tax ratio is stored as 0.
    saved.TaxRatio = SelectedTaxRatio().value_or(0.0);
    saved.Tax = m_edtTax->value();
    saved.Discount = m_edtDiscount->value();
    saved.Total = m_edtTotal->value();
    saved.Paid = m_edtPaid->value();
    saved.Balance = m_edtBalance->value();
    // The store's own rule, before anything is asked or a typed guest is added.
    if (const TRecordProblem problem = CheckReservation(saved, m_nights, m_services, m_payments);
        !problem.IsOk()) {
        // The refusal is shown as a save message, and nothing is asked or written.
        ShowInfo(m_stores.Reservations().ReservationSaveMessage(
                     TReservationSaveResult::Refusal(problem)),
                 this);
        return;
    }
    // Asked only when this save changes the status, as from the list and the grid.
    const int stored = m_reservation.Status;
    // For example, moving a checked-in booking to checked out with 40 still due asks first; saving
    // a booking that is already checked out asks nothing.
    if ((saved.Status == ReservationStatus::CheckOut && stored != ReservationStatus::CheckOut &&
         !ConfirmCheckOut(m_stores.Settings(), saved.Balance, this)) ||
        (saved.Status == ReservationStatus::CheckIn && stored != ReservationStatus::CheckIn &&
         !ConfirmEarlyCheckIn(saved.CheckInDate, QDate::currentDate(), this))) {
        return;
    }
    if (!CreateTypedGuest(saved)) {
        return;
    }

    const TReservationSaveResult result =
        m_stores.Reservations().SaveReservation(saved, m_nights, m_payments, m_services);
    if (!result.IsSaved()) {
        // Nothing was written; everything typed stays for another try.
        if (result.Outcome == TReservationSaveResult::Stale) {
            // The helper gets the stored change and the values meant for saving. Its callback puts
            // the record it read into the caller's reservation and sets the dialog up again from
            // it.
            HandleStaleRefusal(m_stores, this, std::optional<TStoredChange>(result.Stored), saved,
                               QStringLiteral("Reservation"), [this](const TReservation& read) {
                                   *m_target = read;
                                   Setup(*m_target);
                               });
            return;
        }
        ShowInfo(m_stores.Reservations().ReservationSaveMessage(result), this);
        return;
    }
    // Both copies take what was saved, then the dialog closes as accepted.
    m_reservation = saved;
    *m_target = saved;
    accept();
}

bool EditReservation(TFrameManager& stores, QWidget* parent, TReservation& reservation) {
    // The dialog works on a copy, so the caller's reservation changes only when the dialog is
    // accepted. Setup may still reload that copy from the store first.
    TReservation edited = reservation;
    TReservationEditForm dialog(stores, parent);
    dialog.Setup(edited);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    reservation = edited;
    return true;
}

bool NewReservationForStay(TFrameManager& stores, QWidget* parent,
                           const TReservationStayPreset& stay, TReservation& reservation) {
    TReservation edited = reservation;
    // Clearing the id makes Setup take the new-booking path, while the caller's other fields are
    // the starting values. PresetStay runs after Setup, because LoadNew sets the dates and adults
    // to defaults.
    edited.ID.clear();
    TReservationEditForm dialog(stores, parent);
    dialog.Setup(edited);
    dialog.PresetStay(stay);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    reservation = edited;
    return true;
}
