/*
 * Lists reservations filtered by a period (booking time, check-in date or check-out date), guest
 * name and room, or by one of today's quick views, and shows the focused reservation's services
 * and payments in two detail tabs. InitSection builds the search pane, detail tabs, buttons, menu
 * and quick-view buttons first, then creates the three data sources, so the grids have models only
 * after their widgets exist. UpdateActions gives every action either an enabled state or a
 * disabled state with a reason tooltip, and the check-in, check-out and print handlers check that
 * state again before calling the reservation store. After a save, m_saved carries the reservation
 * to RecordsChanged. If the reloaded list lacks it, the message bar offers to widen the period and
 * show it.
 */
#include "reservations/ReservationSectionForm.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <utility>

#include "common/Config.h"
#include "common/DialogBase.h"
#include "common/GridFooter.h"
#include "common/MessageBar.h"
#include "common/MessageDialogs.h"
#include "common/RecordGrid.h"
#include "common/Ribbon.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "documents/ExportForm.h"
#include "documents/PrintDocuments.h"
#include "guests/GridKeyForwarder.h"
#include "reports/PeriodSelector.h"
#include "reservations/ActionReasons.h"
#include "reservations/ReservationDataSource.h"
#include "reservations/ReservationEditForm.h"
#include "rooms/RoomType.h"
#include "stores/FrameManager.h"

namespace {

const QString FormName = QStringLiteral("ReservationSectionForm");

// Cancelled and no-show reservations stay listed but no longer hold their room: grey text.
class TReservationListDataSource : public TReservationDataSource {
public:
    using TReservationDataSource::TReservationDataSource;

protected:
    // Only the foreground role is changed. An empty QVariant keeps the view's default text colour
    // for reservations that hold their room, and every other role comes from the base data source.
    QVariant Value(const TReservation& record, int column, int role) const override {
        if (role == Qt::ForegroundRole) {
            return ReservationStatus::HoldsRoom(record.Status) ? QVariant()
                                                               : QVariant(QColor(128, 128, 128));
        }
        return TReservationDataSource::Value(record, column, role);
    }
};

// One entry per period type: the menu action's object name, its default caption, the caption key
// of its hint, and the hint's default title.
struct TPeriodType {
    const char* Action;
    const char* Caption;
    const char* HintKey;
    const char* HintTitle;
};

// By the stored period type: booking time, check-in date, check-out date.
constexpr TPeriodType PeriodTypes[] = {
    {"barBookTime", "&Booking Time", "BookTimeHint", "Booking Time"},
    {"barCheckIn", "Check &In", "CheckInHint", "Check In Date"},
    {"barCheckOut", "Check &Out", "CheckOutHint", "Check Out Date"},
};

// Clamps the configured value to an index of PeriodTypes and of the period action group. For
// example, 5 or -1 become 0, booking time.
int StoredPeriodType() {
    const int type = Config::GetPeriod();
    return type == 1 || type == 2 ? type : 0;
}

// Rights are looked up under this form's name and the action's object name, for example
// "EditAction".
bool Allowed(const TSecurityStore& security, const char* action) {
    return security.HasRight(FormName, QString::fromLatin1(action));
}

// The date of the reservation that the period type lists it by.
QDate PeriodDate(const TReservation& reservation, int periodType) {
    // Period type 0 and any unknown value use the day part of the booking time.
    switch (periodType) {
        case 1:
            return reservation.CheckInDate;
        case 2:
            return reservation.CheckOutDate;
        default:
            return reservation.BuildTime.date();
    }
}

// A disabled action says why in its tooltip; an offered one shows its caption.
void Offer(QAction* action, const QString& reason) {
    // An empty reason enables the action, and a non-empty one disables it and becomes its tooltip.
    action->setEnabled(reason.isEmpty());
    action->setToolTip(reason);
}

// The button shows the tooltip of the action it runs.
void MirrorToolTip(QAction* action, QPushButton* button) {
    // QAction::changed also fires when Offer sets a new tooltip, so the button follows each new
    // reason. Only the tooltip is mirrored here; the button's text and enabled state stay with the
    // base.
    QObject::connect(action, &QAction::changed, button,
                     [action, button] { button->setToolTip(action->toolTip()); });
}

}  // namespace

// Only default captions are registered here, keyed by the object names that InitSection and its
// helpers give the widgets and actions they build.
TReservationSectionForm::TReservationSectionForm(TFrameManager& stores, QWidget* parent)
    : TListSectionForm(stores, parent, FormName, {}) {
    SetCaptionDefaults({
        {QStringLiteral("grpGroups"), QStringLiteral("Reservations")},
        {QStringLiteral("lblFrom"), QStringLiteral("&From")},
        {QStringLiteral("lblTo"), QStringLiteral("&To")},
        {QStringLiteral("lblGuest"), QStringLiteral("&Guest")},
        {QStringLiteral("lblRoom"), QStringLiteral("&Room")},
        {QStringLiteral("DataPage"), QStringLiteral("Reservations")},
        {QStringLiteral("AddAction"), QStringLiteral("&Add")},
        {QStringLiteral("EditAction"), QStringLiteral("&Edit")},
        {QStringLiteral("DeleteAction"), QStringLiteral("&Delete")},
        {QStringLiteral("InvoiceAction"), QStringLiteral("Print &Invoice")},
        {QStringLiteral("ReceiptAction"), QStringLiteral("Print &Receipt")},
        {QStringLiteral("CheckInAction"), QStringLiteral("&Check In")},
        {QStringLiteral("CheckOutAction"), QStringLiteral("Check &Out")},
        {QStringLiteral("ServiceTab"), QStringLiteral("Services")},
        {QStringLiteral("PaymentTab"), QStringLiteral("Payments")},
        {QStringLiteral("barBookTime"), QStringLiteral("&Booking Time")},
        {QStringLiteral("barCheckIn"), QStringLiteral("Check &In")},
        {QStringLiteral("barCheckOut"), QStringLiteral("Check &Out")},
        {QStringLiteral("btnArrivalsToday"), QStringLiteral("Arrivals today")},
        {QStringLiteral("btnDeparturesToday"), QStringLiteral("Departures today")},
        {QStringLiteral("btnInHouse"), QStringLiteral("In house")},
    });
}

// m_dataSource is set last in InitSection, so when it exists all three grids exist too. The models
// are detached because the data source members are destroyed before the child grids, which would
// otherwise keep pointers to them.
TReservationSectionForm::~TReservationSectionForm() {
    // The widths are kept here, while the grids still have their data sources.
    if (m_dataSource) {
        SaveColumnWidths(objectName(), Grid());
        SaveColumnWidths(objectName(), m_serviceTable);
        SaveColumnWidths(objectName(), m_paymentTable);
        Grid()->setModel(nullptr);
        m_serviceTable->setModel(nullptr);
        m_paymentTable->setModel(nullptr);
    }
}

// The widgets must exist before ChoosePeriodType, which checks an action of m_periodGroup and
// writes m_btnPeriod's text.
void TReservationSectionForm::InitSection() {
    ApplyStandardFont(this);
    BuildSearchPane();
    BuildDetailTabs();
    BuildButtonsAndMenu();
    BuildQuickViews();
    ChoosePeriodType(StoredPeriodType());

    // Each column entry maps a data source field to a grid column's object name and its default
    // header. m_services and m_payments are filled by FocusChanged.
    m_serviceSource = std::make_unique<TReservationServiceDataSource>(
        Stores().Settings(), m_services,
        std::vector<TDataColumn>{
            {TReservationServiceDataSource::ServiceTime, QStringLiteral("colServiceServiceTime"),
             QStringLiteral("Date")},
            {TReservationServiceDataSource::ServiceName, QStringLiteral("colServiceName"),
             QStringLiteral("Name")},
            {TReservationServiceDataSource::Rate, QStringLiteral("colServiceUnitPrice"),
             QStringLiteral("Rate")},
            {TReservationServiceDataSource::Quantity, QStringLiteral("colServiceQuantity"),
             QStringLiteral("Quantity")},
            {TReservationServiceDataSource::Subtotal, QStringLiteral("colServiceSubtotal"),
             QStringLiteral("Subtotal")}});
    m_paymentSource =
        std::make_unique<TReservationPaymentDataSource>(Stores().Settings(), m_payments);
    m_serviceTable->setModel(m_serviceSource.get());
    m_paymentTable->setModel(m_paymentSource.get());
    LoadColumnWidths(objectName(), m_serviceTable);
    LoadColumnWidths(objectName(), m_paymentTable);
    // The default widths are listed in column order: five for the service grid and four for the
    // payment grid.
    DefaultColumnWidths(objectName(), m_serviceTable, {150, 200, 100, 70, 110});
    DefaultColumnWidths(objectName(), m_paymentTable, {150, 120, 110, 300});

    // This data source is created last. LoadSectionCaptions and the destructor test it to know
    // that the grids have their models.
    m_dataSource = std::make_unique<TReservationListDataSource>(Stores().Settings(), m_list);
    SetupGrid(m_dataSource.get(), TReservationDataSource::Code, QStringLiteral("ReservationTotal"));
    DefaultColumnWidths(
        objectName(), Grid(),
        {100, 70, 150, 160, 130, 100, 100, 60, 60, 60, 90, 80, 80, 90, 90, 90, 160, 150, 100});
    FollowOtherDesks({TRecordKind::Reservation, TRecordKind::Guest, TRecordKind::Room});
}

void TReservationSectionForm::BuildSearchPane() {
    QVBoxLayout* search = SearchLayout();
    // The base's name pane is reused. Its name field and label are renamed so that captions and
    // rights use this section's guest names.
    QWidget* pane = NameEdit()->parentWidget();
    pane->setObjectName(QStringLiteral("grpGroups"));
    // The base's name field is this section's guest field.
    NameEdit()->setObjectName(QStringLiteral("edtGuest"));
    pane->findChild<QLabel*>(QStringLiteral("lblName"))->setObjectName(QStringLiteral("lblGuest"));

    m_btnPeriod = Named<QToolButton>(pane, "btnPeriod");
    // With MenuButtonPopup plus clicked connected to showMenu, both the button face and its arrow
    // open the period type menu.
    m_btnPeriod->setPopupMode(QToolButton::MenuButtonPopup);
    m_btnPeriod->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_btnPeriod->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* popupMenu1 = new QMenu(m_btnPeriod);
    popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The group makes the three checkable actions exclusive. Each lambda captures its loop index,
    // which matches the PeriodTypes index and the stored period type.
    m_periodGroup = new QActionGroup(this);
    for (int type = 0; type < 3; ++type) {
        auto* action = new QAction(popupMenu1);
        m_periodGroup->addAction(action);
        action->setObjectName(QString::fromLatin1(PeriodTypes[type].Action));
        action->setCheckable(true);
        popupMenu1->addAction(action);
        connect(action, &QAction::triggered, this, [this, type] { ChoosePeriodType(type); });
    }
    m_btnPeriod->setMenu(popupMenu1);
    connect(m_btnPeriod, &QToolButton::clicked, m_btnPeriod, &QToolButton::showMenu);

    m_cbbBookTime = Named<QComboBox>(pane, "cbbBookTime");
    auto* lblFrom = Named<QLabel>(pane, "lblFrom");
    m_edtFrom = Named<QDateEdit>(pane, "edtFrom");
    auto* lblTo = Named<QLabel>(pane, "lblTo");
    m_edtTo = Named<QDateEdit>(pane, "edtTo");
    lblFrom->setBuddy(m_edtFrom);
    lblTo->setBuddy(m_edtTo);
    m_periodSelector =
        new TPeriodSelector(TPeriodKind::Bookings, m_cbbBookTime, m_edtFrom, m_edtTo);
    // The selector drives the combo and both date fields and starts on its first period.
    m_periodSelector->SelectPeriod(0);
    // A period being set means the period is wanted again, not one of today's views.
    connect(m_periodSelector, &TPeriodSelector::PeriodChanged, this,
            [this] { ChooseView(TReservationView::Period); });

    // These widgets go to the top of the search layout in this order, above the base's own fields.
    int at = 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{m_btnPeriod, m_cbbBookTime, lblFrom,
                                                           m_edtFrom, lblTo, m_edtTo}) {
        search->insertWidget(at++, widget);
    }
    // The room label and field are placed directly after the guest field.
    at = search->indexOf(NameEdit()) + 1;
    auto* lblRoom = Named<QLabel>(pane, "lblRoom");
    m_edtRoom = Named<QLineEdit>(pane, "edtRoom");
    m_edtRoom->setMaxLength(255);
    lblRoom->setBuddy(m_edtRoom);
    search->insertWidget(at++, lblRoom);
    search->insertWidget(at, m_edtRoom);
    connect(m_edtRoom, &QLineEdit::returnPressed, SearchAction(), &QAction::trigger);
    // Combo and date fields have no Enter signal of their own.
    for (QWidget* field : std::initializer_list<QWidget*>{m_cbbBookTime, m_edtFrom, m_edtTo}) {
        // eventFilter turns Enter in these fields into a search.
        field->installEventFilter(this);
    }
}

void TReservationSectionForm::BuildDetailTabs() {
    auto* tabs = findChild<QTabWidget*>(QStringLiteral("DescriptionPageControl"));
    auto addGrid = [tabs](int index, const char* pageName, const char* gridName) {
        auto* page = Named<QWidget>(tabs, pageName);
        auto* layout = new QVBoxLayout(page);
        QTableView* grid = NewRecordGrid(page);
        grid->setObjectName(QString::fromLatin1(gridName));
        layout->addWidget(grid);
        // The two pages are inserted at positions 0 and 1, ahead of any tab already in the
        // control. Their titles are left empty here.
        tabs->insertTab(index, page, QString());
        return grid;
    };
    m_serviceTable = addGrid(0, "ServiceTab", "ServiceTable");
    m_paymentTable = addGrid(1, "PaymentTab", "PaymentTable");
    tabs->setCurrentIndex(0);
}

// The action is added to the form so its shortcut works in this window. When a button is given,
// the button copies the action's text, enabled state and tooltip on every change, and a click
// triggers the action, so Offer on the action also governs the button.
QAction* TReservationSectionForm::NewAction(const char* name, QPushButton* button) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    addAction(action);
    if (button) {
        connect(action, &QAction::changed, button, [action, button] {
            button->setText(action->text());
            button->setEnabled(action->isEnabled());
            button->setToolTip(action->toolTip());
        });
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    return action;
}

void TReservationSectionForm::BuildButtonsAndMenu() {
    QWidget* dataPage = Grid()->parentWidget();
    auto* btnAdd = dataPage->findChild<QPushButton*>(QStringLiteral("btnAdd"));
    QBoxLayout* buttons = nullptr;
    // The button row is the layout that directly holds btnAdd. If several do, the last one found
    // is used.
    for (QBoxLayout* row : dataPage->findChildren<QBoxLayout*>()) {
        if (row->indexOf(btnAdd) >= 0) {
            buttons = row;
        }
    }
    m_exportImage = Named<QToolButton>(dataPage, "ExportImage");
    m_exportImage->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_exportImage->setAutoRaise(true);
    // The export button goes first in the row, and the four new buttons are appended after the
    // base's buttons.
    buttons->insertWidget(0, m_exportImage);
    connect(m_exportImage, &QToolButton::clicked, this, &TReservationSectionForm::ExportImageClick);
    auto* btnCheckIn = NewButton(dataPage, "btnCheckIn");
    auto* btnCheckOut = NewButton(dataPage, "btnCheckOut");
    auto* btnInvoice = NewButton(dataPage, "btnInvoice");
    auto* btnReceipt = NewButton(dataPage, "btnReceipt");
    for (QPushButton* button : {btnCheckIn, btnCheckOut, btnInvoice, btnReceipt}) {
        buttons->addWidget(button);
    }
    // The base's buttons keep their own text and enabled state and only take over the tooltip that
    // UpdateActions writes to their actions.
    const std::pair<QAction*, const char*> baseButtons[] = {
        {AddAction(), "btnAdd"}, {EditAction(), "btnEdit"}, {DeleteAction(), "btnDelete"}};
    for (const auto& [action, name] : baseButtons) {
        MirrorToolTip(action, dataPage->findChild<QPushButton*>(QString::fromLatin1(name)));
    }
    MirrorToolTip(DescriptionEditAction(),
                  findChild<QPushButton*>(QStringLiteral("btnDescriptionEdit")));

    m_invoiceAction = NewAction("InvoiceAction", btnInvoice);
    m_receiptAction = NewAction("ReceiptAction", btnReceipt);
    m_checkInAction = NewAction("CheckInAction", btnCheckIn);
    m_checkOutAction = NewAction("CheckOutAction", btnCheckOut);
    connect(m_invoiceAction, &QAction::triggered, this, [this] { Print(TDocumentKind::Invoice); });
    connect(m_receiptAction, &QAction::triggered, this, [this] { Print(TDocumentKind::Receipt); });
    connect(m_checkInAction, &QAction::triggered, this,
            &TReservationSectionForm::CheckInActionExecute);
    connect(m_checkOutAction, &QAction::triggered, this,
            &TReservationSectionForm::CheckOutActionExecute);

    m_gridPopupMenu = new QMenu(this);
    m_gridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    m_gridPopupMenu->addAction(m_invoiceAction);
    m_gridPopupMenu->addAction(m_receiptAction);
    m_gridPopupMenu->addSeparator();
    m_gridPopupMenu->addAction(AddAction());
    m_gridPopupMenu->addAction(EditAction());
    m_gridPopupMenu->addAction(DeleteAction());
    m_gridPopupMenu->addSeparator();
    m_gridPopupMenu->addAction(m_checkInAction);
    m_gridPopupMenu->addAction(m_checkOutAction);
    m_gridPopupMenu->setToolTipsVisible(true);
    // Menus are windows of their own and do not take the section's font.
    ApplyStandardFont(m_gridPopupMenu);
    ApplyStandardFont(m_btnPeriod->menu());
    // Edit is bold in the menu because it is what Enter and a double-click run on a row.
    QFont bold = m_gridPopupMenu->font();
    bold.setBold(true);
    EditAction()->setFont(bold);
    Grid()->installEventFilter(this);
    Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    // customContextMenuRequested gives viewport coordinates for a table view, so the position is
    // mapped from the viewport, not from the grid.
    connect(Grid(), &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        m_gridPopupMenu->popup(Grid()->viewport()->mapToGlobal(pos));
    });

    // The bar sits at the top of the data page, above the grid. ReportHiddenBooking fills it and
    // LoadList hides it.
    m_messageBar = new TMessageBar(dataPage);
    static_cast<QBoxLayout*>(dataPage->layout())->insertWidget(0, m_messageBar);
}

void TReservationSectionForm::BuildQuickViews() {
    QVBoxLayout* search = SearchLayout();
    QWidget* pane = NameEdit()->parentWidget();
    // After the search button: one click shows what the desk needs today.
    int at = search->indexOf(pane->findChild<QPushButton*>(QStringLiteral("btnSearch"))) + 1;
    const std::pair<const char*, TReservationView> views[] = {
        {"btnArrivalsToday", TReservationView::ArrivalsToday},
        {"btnDeparturesToday", TReservationView::DeparturesToday},
        {"btnInHouse", TReservationView::InHouse},
    };
    for (const auto& [name, view] : views) {
        QPushButton* button = NewButton(pane, name);
        button->setCheckable(true);
        search->insertWidget(at++, button);
        m_viewButtons.emplace_back(button, view);
        // Checking a button chooses its view, and ChooseView reloads on the change. Unchecking
        // goes back to the period view, which ChooseView does not reload, so it is reloaded here.
        // For example, clicking a checked "In house" again shows the period's reservations.
        connect(button, &QPushButton::clicked, this, [this, shows = view](bool checked) {
            ChooseView(checked ? shows : TReservationView::Period);
            if (!checked) {
                RefreshSection();
            }
        });
    }
}

void TReservationSectionForm::LoadSectionCaptions() {
    TListSectionForm::LoadSectionCaptions();
    // Captions can be loaded before InitSection has built this section's widgets. In that case
    // only the base's captions are applied.
    if (!m_btnPeriod) {
        return;
    }
    m_periodSelector->LoadCaptions();
    ShowPeriodType();
    m_exportImage->setToolTip(
        FormCaption(QStringLiteral("ExportImage"), QStringLiteral("Export...")));
    if (m_dataSource) {
        const QString money = Stores().Settings().MoneyFormat();
        for (int column : {TReservationDataSource::Tax, TReservationDataSource::Total,
                           TReservationDataSource::Paid, TReservationDataSource::Balance}) {
            AddFooterSum(Grid(), money, column);
        }
        const QString total =
            Stores().Settings().GetCaption(QStringLiteral("Common"), QStringLiteral("Total"),
                                           QStringLiteral("Total")) +
            QStringLiteral(" = ") + money;
        // The detail footers are cleared before their sums are added again, so a reload of
        // captions, for example after a language change, does not stack a second sum.
        GridFooter(m_serviceTable)->Clear();
        AddFooterSum(m_serviceTable, total, TReservationServiceDataSource::Subtotal);
        GridFooter(m_paymentTable)->Clear();
        AddFooterSum(m_paymentTable, total, TReservationPaymentDataSource::Total);
        m_serviceSource->LoadCaptions(this);
        m_paymentSource->LoadCaptions(this);
        // The reasons in the tooltips and the status bar follow the language.
        UpdateActions();
    }
}

void TReservationSectionForm::ActivateSection() {
    RefreshSection();
}

// The config is written only when the type changes. ShowPeriodType reads it back, so the config is
// what the button shows. periodType must be 0 to 2, as it indexes the group's actions. The list is
// not reloaded here.
void TReservationSectionForm::ChoosePeriodType(int periodType) {
    if (Config::GetPeriod() != periodType) {
        Config::SetPeriod(periodType);
    }
    ChooseView(TReservationView::Period);
    m_periodGroup->actions().at(periodType)->setChecked(true);
    ShowPeriodType();
}

void TReservationSectionForm::ShowPeriodType() {
    const TPeriodType& type = PeriodTypes[StoredPeriodType()];
    const QString action = QString::fromLatin1(type.Action);
    m_btnPeriod->setText(FormCaption(action, QString::fromLatin1(type.Caption)));
    // The hint is looked up by HintKey. Its default joins the period type's title and fixed help
    // text with a backquote, and ScreenTipHtml formats it.
    const QString hint =
        FormCaption(QString::fromLatin1(type.HintKey),
                    QString::fromLatin1(type.HintTitle) +
                        QStringLiteral("`Please click the right arrow to change the period type"));
    m_btnPeriod->setToolTip(ScreenTipHtml(hint));
}

// Each quick-view button is checked only while its own view is chosen. Only a change to a quick
// view reloads. Returning to Period leaves the reload to the caller or the next search, for
// example when PeriodChanged fires while "Arrivals today" is shown.
void TReservationSectionForm::ChooseView(TReservationView view) {
    const bool changed = view != m_view;
    m_view = view;
    for (const auto& [button, shows] : m_viewButtons) {
        button->setChecked(shows == view);
    }
    if (changed && view != TReservationView::Period) {
        RefreshSection();
    }
}

// Returning true consumes the key, so the grid or field does not handle it as well. On the grid,
// Delete and Enter run the actions. On the three filtered search fields, Enter runs the search.
// Other events go to the base.
bool TReservationSectionForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == Grid()) {
            if (key == Qt::Key_Delete) {
                DeleteAction()->trigger();
                return true;
            }
            // Enter opens the focused reservation, as a double-click does.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EditAction()->trigger();
                return true;
            }
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchAction()->trigger();
            return true;
        }
    }
    return TListSectionForm::eventFilter(watched, event);
}

void TReservationSectionForm::LoadList() {
    // What the bar said was about the list before this load; another desk's change leaves it be,
    // as the desk did nothing.
    if (!RefreshingForOtherDesk()) {
        m_messageBar->hide();
    }
    // The room text and the quick view are passed along with the name filter and the period, so
    // the store applies every filter.
    Stores().Reservations().LoadReservations(m_list, NameFilter(), m_edtRoom->text(),
                                             m_periodSelector->From(), m_periodSelector->To(),
                                             m_view);
}

// row must index the loaded list.
QString TReservationSectionForm::RecordID(int row) const {
    return m_list.Items(row).ID;
}

QString TReservationSectionForm::AddRecord() {
    return OpenReservation(TReservation());
}

QString TReservationSectionForm::EditRecord(int row) {
    // The dialog works on a copy, so a cancelled edit leaves the listed record as it was.
    TReservation reservation;
    reservation.Assign(m_list.Items(row));
    return OpenReservation(std::move(reservation));
}

// Returns the saved reservation's ID, or an empty string when the dialog was cancelled. A copy is
// kept in m_saved so RecordsChanged can check that the reloaded list shows it.
QString TReservationSectionForm::OpenReservation(TReservation reservation) {
    const bool saved = EditReservation(Stores(), this, reservation);
    // The keyboard carries on in the list, on the saved row once it is reloaded.
    Grid()->setFocus();
    if (!saved) {
        return {};
    }
    m_saved = reservation;
    return reservation.ID;
}

// std::exchange empties m_saved, so each save is checked only once, whether or not the reservation
// is found. A saved reservation found in the list needs no message.
void TReservationSectionForm::RecordsChanged() {
    if (!m_saved) {
        return;
    }
    const TReservation saved = *std::exchange(m_saved, std::nullopt);
    for (int i = 0; i < m_list.Count(); ++i) {
        if (m_list.Items(i).ID == saved.ID) {
            return;
        }
    }
    ReportHiddenBooking(saved);
}

// If the reservation's period date lies outside From to To while the period view is chosen, the
// message says it is outside the period. Otherwise the name or room search, or a quick view, must
// have filtered it out. For example, with check-in as the period type and a period from day 1 to
// day 10, a check-in on day 12 is outside the period.
void TReservationSectionForm::ReportHiddenBooking(const TReservation& saved) {
    const QDate day = PeriodDate(saved, StoredPeriodType());
    // A view of today ignores the period: then the view hides it.
    const bool outsidePeriod = m_view == TReservationView::Period &&
                               (day < m_periodSelector->From() || day > m_periodSelector->To());
    const QString pattern =
        !outsidePeriod
            ? FormCaption(QStringLiteral("SavedFilteredOut"),
                          QStringLiteral("Reservation %s for %s is hidden by the search "
                                         "or the view chosen."))
            : FormCaption(QStringLiteral("SavedNotInPeriod"),
                          QStringLiteral("Reservation %s for %s is not in the period shown."));
    // FillInOrder fills the two %s in order with the code and the stay dates. The lambda holds its
    // own copy of saved, as the bar's button can be clicked after this call has returned.
    m_messageBar->Show(
        FillInOrder(pattern, {saved.Code, StayDatesText(saved.CheckInDate, saved.CheckOutDate)}),
        FormCaption(QStringLiteral("ShowSaved"), QStringLiteral("Show it")),
        [this, saved] { ShowBooking(saved); });
}

// For example, a period from day 10 to day 20 with the date on day 25 becomes day 10 to day 25,
// and a date on day 5 becomes day 5 to day 20. A reversed period first takes the date as its
// start. Reload is given the ID so the list can land on that row.
void TReservationSectionForm::ShowBooking(const TReservation& saved) {
    // The period grows to its date and keeps what it showed; the searches and views go.
    const QDate day = PeriodDate(saved, StoredPeriodType());
    QDate from = m_periodSelector->From();
    QDate to = m_periodSelector->To();
    if (m_periodSelector->IsReversed() || day < from) {
        from = day;
    }
    if (day > to) {
        to = day;
    }
    m_edtFrom->setDate(from);
    m_edtTo->setDate(to);
    ChooseView(TReservationView::Period);
    NameEdit()->clear();
    m_edtRoom->clear();
    Reload(saved.ID);
    Grid()->setFocus();
}

// Nothing is deleted unless the user confirms. A refusal returns false, as a failed delete does.
bool TReservationSectionForm::DeleteRecord(int row) {
    if (!Confirm(FormCaption(QStringLiteral("ReservationDelete"),
                             QStringLiteral("Are you sure you want to delete this reservation?")),
                 this)) {
        return false;
    }
    return Stores().Reservations().DeleteReservation(RecordID(row));
}

QString TReservationSectionForm::RecordDescription(int row) const {
    return Stores().Reservations().GetReservationDescription(RecordID(row));
}

bool TReservationSectionForm::SaveRecordDescription(int row, const QString& text) {
    return Stores().Reservations().SaveReservationDescription(RecordID(row), text);
}

// The detail lists are not touched before InitSection has created their sources. With no focused
// row both lists are emptied. The detail grids focus their last row, which is -1 when a list is
// empty, and the footers are repainted to show the new sums.
void TReservationSectionForm::FocusChanged(int row) {
    if (!m_serviceSource) {
        return;
    }
    if (row < 0) {
        m_services.Clear();
        m_payments.Clear();
    } else {
        const QString id = RecordID(row);
        Stores().Reservations().LoadReservationServices(m_services, id);
        Stores().Reservations().LoadReservationPayments(m_payments, id);
    }
    FocusGridRow(m_serviceTable, m_services.Count() - 1);
    FocusGridRow(m_paymentTable, m_payments.Count() - 1);
    GridFooter(m_serviceTable)->update();
    GridFooter(m_paymentTable)->update();
}

// Returns null for no row or a row past the list's end, so callers must check it.
TReservation* TReservationSectionForm::Focused() {
    const int row = FocusedRow();
    return row >= 0 && row < m_list.Count() ? &m_list.Items(row) : nullptr;
}

// With housekeeping off, every room counts as clean.
bool TReservationSectionForm::RoomClean(const TReservation& reservation) const {
    return !Stores().Settings().Hotel().Housekeeping || reservation.RoomState == rsClean;
}

// Today's date is read on each call, so the answer for the same reservation can change once the
// day turns.
TCheckInBlock TReservationSectionForm::CheckInBlockOf(const TReservation& reservation) const {
    const bool mustBeToday = Stores().Settings().Hotel().CheckInOnArrivalDay;
    return CheckInBlock(reservation.Status, RoomClean(reservation), reservation.CheckInDate,
                        QDate::currentDate(), mustBeToday);
}

void TReservationSectionForm::UpdateActions() {
    TListSectionForm::UpdateActions();
    // m_checkInAction is null until BuildButtonsAndMenu has run.
    if (!m_checkInAction) {
        return;
    }
    const TReservation* reservation = Focused();
    // A missing right is told before a missing row: choosing a row would not help.
    auto rowReason = [this, reservation](const char* action) {
        if (!Allowed(Stores().Security(), action)) {
            return NoRightText();
        }
        return reservation ? QString() : NoReservationText();
    };
    Offer(AddAction(), Allowed(Stores().Security(), "AddAction") ? QString() : NoRightText());
    Offer(EditAction(), rowReason("EditAction"));
    Offer(DeleteAction(), rowReason("DeleteAction"));
    Offer(DescriptionEditAction(), rowReason("DescriptionEditAction"));
    Offer(m_invoiceAction, rowReason("InvoiceAction"));
    Offer(m_receiptAction, rowReason("ReceiptAction"));
    // Checking in and out changes the reservation: the edit right covers them.
    QString checkIn = rowReason("EditAction");
    QString checkOut = checkIn;
    if (checkIn.isEmpty()) {
        checkIn = CheckInBlockText(CheckInBlockOf(*reservation), reservation->Room,
                                   reservation->CheckInDate);
        checkOut = CheckOutBlockText(CheckOutBlock(reservation->Status));
    }
    Offer(m_checkInAction, checkIn);
    Offer(m_checkOutAction, checkOut);
    // The status bar is written only while this section is shown.
    if (isVisible()) {
        ShowStatusText(this, StatusReason());
    }
}

// The status bar explains only a focused row that can be neither checked in nor checked out. It
// shows the check-in caption without its '&' and its reason, for example "Check In — " followed by
// the tooltip.
QString TReservationSectionForm::StatusReason() const {
    if (FocusedRow() < 0 || m_checkInAction->isEnabled() || m_checkOutAction->isEnabled()) {
        return {};
    }
    return QString(m_checkInAction->text()).remove(u'&') + QStringLiteral(" \u2014 ") +
           m_checkInAction->toolTip();
}

// Every listed stay in that room is marked, not only the focused one, so their check-in reasons
// change too.
void TReservationSectionForm::MarkRoomDirty(const QString& roomID) {
    for (int i = 0; i < m_list.Count(); ++i) {
        if (m_list.Items(i).RoomID == roomID) {
            m_list.Items(i).RoomState = rsDirty;
        }
    }
}

void TReservationSectionForm::CheckInActionExecute() {
    TReservation* reservation = Focused();
    // Triggering a disabled action, for example by a shortcut, does nothing.
    if (!m_checkInAction->isEnabled() || !reservation) {
        return;
    }
    // The day may have turned since the row was focused.
    if (const TCheckInBlock block = CheckInBlockOf(*reservation); block != TCheckInBlock::None) {
        ShowInfo(CheckInBlockText(block, reservation->Room, reservation->CheckInDate), this);
        UpdateActions();
        return;
    }
    if (!ConfirmEarlyCheckIn(reservation->CheckInDate, QDate::currentDate(), this)) {
        return;
    }
    const TStatusChangeResult result =
        Stores().Reservations().CheckInReservation(reservation->ID, reservation->RoomID);
    // On success the listed row is updated in place instead of reloading the list. A dirty room or
    // a failure also ends with the rows repainted and the actions recomputed. A wrong status
    // reloads the whole section, which replaces the rows, and so returns early.
    switch (result.Outcome) {
        case TStatusChangeResult::Done:
            reservation->Status = ReservationStatus::CheckIn;
            break;
        case TStatusChangeResult::RoomDirty:
            // The room was made dirty since the list was loaded.
            MarkRoomDirty(reservation->RoomID);
            ShowInfo(FormCaption(QStringLiteral("CheckIn"),
                                 QStringLiteral("This reservation can't be set as CheckIn, "
                                                "because its room is Dirty, please clean it.")),
                     this);
            break;
        case TStatusChangeResult::WrongStatus:
            // Another desk changed the reservation since the list was loaded.
            ShowInfo(Stores().Reservations().StoredStatusMessage(result.Stored), this);
            RefreshSection();
            return;
        case TStatusChangeResult::Failed:
            // The failed statement has been reported already.
            break;
    }
    m_dataSource->RefreshRows();
    UpdateActions();
}

void TReservationSectionForm::CheckOutActionExecute() {
    TReservation* reservation = Focused();
    // The check-out confirmation is given the listed balance, and a refusal stops before the store
    // is called.
    if (!m_checkOutAction->isEnabled() || !reservation ||
        !ConfirmCheckOut(Stores().Settings(), reservation->Balance, this)) {
        return;
    }
    const TStatusChangeResult result =
        Stores().Reservations().CheckOutReservation(reservation->ID, reservation->RoomID);
    // Outcomes other than success and a wrong status leave the listed record as it was but still
    // repaint the rows and recompute the actions.
    if (result.IsDone()) {
        reservation->Status = ReservationStatus::CheckOut;
        // Other stays in that room now wait for housekeeping too.
        if (Stores().Settings().Hotel().Housekeeping) {
            MarkRoomDirty(reservation->RoomID);
        }
    } else if (result.Outcome == TStatusChangeResult::WrongStatus) {
        ShowInfo(Stores().Reservations().StoredStatusMessage(result.Stored), this);
        RefreshSection();
        return;
    }
    m_dataSource->RefreshRows();
    UpdateActions();
}

void TReservationSectionForm::Print(TDocumentKind kind) {
    // Each document kind has its own action, whose enabled state and right decide whether printing
    // may run.
    QAction* action = kind == TDocumentKind::Invoice ? m_invoiceAction : m_receiptAction;
    const TReservation* reservation = Focused();
    if (!action->isEnabled() || !reservation) {
        return;
    }
    // The list holds only what it shows; a document tells the whole booking as stored.
    TReservation stored;
    // If the stored record cannot be loaded, nothing is printed. The currency mark and room state
    // are copied from the listed row, and the services are those FocusChanged loaded for the
    // focused row.
    if (Stores().Database().LoadByID(stored, QStringLiteral("Reservation"), reservation->ID)) {
        stored.CurrencyMark = reservation->CurrencyMark;
        stored.RoomState = reservation->RoomState;
        PrintReservationDocument(Stores(), this, kind, stored, m_services);
    }
}

void TReservationSectionForm::ExportImageClick() {
    // Exports the main reservation grid only, not the detail grids.
    TExportForm dialog(this);
    dialog.Setup(Grid(), QStringLiteral("Reservations"));
    ExecDialog(dialog);
}
