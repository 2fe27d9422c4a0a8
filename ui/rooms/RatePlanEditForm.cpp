/*
 * A dialog whose OK writes one set of eight prices for a room rate and currency to every day of a
 * date range that falls on a ticked weekday. Setup fills the dates, weekday boxes, currency symbol
 * and zeroed prices. OK checks the range and the ticked days, calls the rates store's
 * WriteRatePlan and closes only when that succeeds. The tables below drive the layout: DayInfos
 * gives each weekday's box, action, caption and Alt key. PriceNames and GroupInfos place the price
 * edits in four groups, each with a first night and an extension.
 */
#include "rooms/RatePlanEditForm.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/MoneyEdit.h"
#include "common/StalePrompt.h"
#include "stores/FrameManager.h"

namespace {

// Box and Action are object names; Key is the letter marked in Caption, whose Alt shortcut belongs
// to the action rather than the box.
struct TDayInfo {
    const char* Box;
    const char* Action;
    const char* Caption;
    Qt::Key Key;
};

// Sunday first, as the grid columns and the weekday flags.
const std::array<TDayInfo, DaysPerWeek> DayInfos = {{
    {"edtSun", "SunAction", "&Sunday", Qt::Key_S},
    {"edtMon", "MonAction", "&Monday", Qt::Key_M},
    {"edtTue", "TueAction", "T&uesday", Qt::Key_U},
    {"edtWed", "WedAction", "W&ednesday", Qt::Key_E},
    {"edtThu", "ThuAction", "T&hursday", Qt::Key_H},
    {"edtFri", "FriAction", "&Friday", Qt::Key_F},
    {"edtSat", "SatAction", "S&aturday", Qt::Key_A},
}};

// Ordered by group, then night: index group*2 is the first night and group*2+1 the extension, the
// order the constructor and Prices both rely on.
const std::array<const char*, 8> PriceNames = {
    "edtSingleFirstRate", "edtSingleExtensionRate", "edtMultiFirstRate",  "edtMultiExtensionRate",
    "edtChildFirstRate",  "edtChildExtensionRate",  "edtInfantFirstRate", "edtInfantExtensionRate"};

struct TGroupInfo {
    const char* Label;
    const char* Caption;
    const char* First;
    const char* Extension;
};

// Each group pairs with two PriceNames entries; its heading becomes the buddy of its first-night
// edit, so the heading's mnemonic focuses that price.
const std::array<TGroupInfo, 4> GroupInfos = {{
    {"lblSingle", "Sin&gle", "lblSingleFirst", "lblSingleExtension"},
    {"lblMulti", "&Twin/Multiple", "lblMultiFirst", "lblMultiExtension"},
    {"lblChild", "Ch&ild", "lblChildFirst", "lblChildExtension"},
    {"lblInfant", "I&nfant", "lblInfantFirst", "lblInfantExtension"},
}};

}  // namespace

TRatePlanEditForm::TRatePlanEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("RatePlanEditForm")), m_stores(stores) {
    auto* layout = new QVBoxLayout(this);

    auto* dates = new QGridLayout;
    auto* lblBeginDate = Named<QLabel>(this, "lblBeginDate");
    auto* lblEndDate = Named<QLabel>(this, "lblEndDate");
    m_edtBeginDate = AddDateEdit("edtBeginDate", "btnBeginDateToday");
    m_edtEndDate = AddDateEdit("edtEndDate", "btnEndDateToday");
    // Alt+E belongs to Wednesday, so the end date label has no buddy to take it.
    lblBeginDate->setBuddy(m_edtBeginDate);
    dates->addWidget(lblBeginDate, 0, 0);
    dates->addWidget(m_edtBeginDate, 0, 1);
    // The Today buttons were created by AddDateEdit and are found here by their object names.
    dates->addWidget(findChild<QToolButton*>(QStringLiteral("btnBeginDateToday")), 0, 2);
    dates->addWidget(lblEndDate, 1, 0);
    dates->addWidget(m_edtEndDate, 1, 1);
    dates->addWidget(findChild<QToolButton*>(QStringLiteral("btnEndDateToday")), 1, 2);
    // Column 3 takes the spare width, keeping the date controls at their natural size on the left.
    dates->setColumnStretch(3, 1);
    layout->addLayout(dates);

    auto* days = new QHBoxLayout;
    for (int day = 0; day < DaysPerWeek; ++day) {
        const TDayInfo& info = DayInfos[static_cast<std::size_t>(day)];
        QCheckBox* box = Named<QCheckBox>(this, info.Box);
        days->addWidget(box);
        m_days[static_cast<std::size_t>(day)] = box;
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(info.Action));
        // A window-wide Alt+letter toggles the box from anywhere in the dialog; for example, Alt+U
        // toggles Tuesday.
        action->setShortcut(QKeySequence(Qt::ALT | info.Key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, box, &QCheckBox::toggle);
        addAction(action);
        m_dayActions[static_cast<std::size_t>(day)] = action;
    }
    days->addStretch();
    layout->addLayout(days);

    auto* prices = new QGridLayout;
    for (std::size_t group = 0; group < GroupInfos.size(); ++group) {
        const TGroupInfo& info = GroupInfos[group];
        // Each group takes two grid columns: group 2, the child prices, uses columns 4 and 5.
        const int column = static_cast<int>(group) * 2;
        auto* heading = Named<QLabel>(this, info.Label);
        heading->setAlignment(Qt::AlignCenter);
        QFont bold = StandardFont();
        bold.setBold(true);
        heading->setFont(bold);
        prices->addWidget(heading, 0, column, 1, 2);
        prices->addWidget(Named<QLabel>(this, info.First), 1, column);
        prices->addWidget(Named<QLabel>(this, info.Extension), 1, column + 1);
        for (int night = 0; night < 2; ++night) {
            // For example, group 1 at night 1 gives index 3, edtMultiExtensionRate.
            const std::size_t index = group * 2 + static_cast<std::size_t>(night);
            m_prices[index] = AddMoneyEdit(PriceNames[index]);
            prices->addWidget(m_prices[index], 2, column + night);
        }
        heading->setBuddy(m_prices[group * 2]);
    }
    layout->addLayout(prices);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    layout->addLayout(buttons.Layout);
    connect(m_btnOK, &QPushButton::clicked, this, &TRatePlanEditForm::btnOKClick);
    LoadCaptions();
}

// The edit starts at today; its Today button, found later by todayName, sets it back to the
// current date.
QDateEdit* TRatePlanEditForm::AddDateEdit(const char* name, const char* todayName) {
    auto* edit = Named<QDateEdit>(this, name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setDate(QDate::currentDate());
    auto* today = Named<QToolButton>(this, todayName);
    connect(today, &QToolButton::clicked, edit, [edit] { edit->setDate(QDate::currentDate()); });
    return edit;
}

TMoneyEdit* TRatePlanEditForm::AddMoneyEdit(const char* name) {
    auto* edit = Named<TMoneyEdit>(this, name);
    // Prices run from zero to TMoney::Limit, so none can be negative.
    edit->setRange(0.0, TMoney::Limit);
    return edit;
}

// firstWeekday and lastWeekday are Sunday-first indexes, and the boxes in that inclusive range are
// ticked: 1 and 5 tick Monday to Friday, and a first above the last ticks none. An invalid begin
// date becomes today, and an invalid end date 365 days after today.
void TRatePlanEditForm::Setup(const QString& roomRateId, const QString& currencyId,
                              const QDate& beginDate, const QDate& endDate, int firstWeekday,
                              int lastWeekday) {
    m_roomRateId = roomRateId;
    m_currencyId = currencyId;
    ApplyStandardFont(this);
    LoadCaptions();
    const QString symbol = m_stores.Rates().CurrencySymbol(currencyId);
    for (TMoneyEdit* edit : m_prices) {
        edit->setSymbol(symbol);
        edit->setValue(TMoney());
    }
    const QDate today = QDate::currentDate();
    m_edtBeginDate->setDate(beginDate.isValid() ? beginDate : today);
    m_edtEndDate->setDate(endDate.isValid() ? endDate : today.addDays(365));
    for (int day = 0; day < DaysPerWeek; ++day) {
        m_days[static_cast<std::size_t>(day)]->setChecked(day >= firstWeekday &&
                                                          day <= lastWeekday);
    }
}

void TRatePlanEditForm::LoadCaptions() {
    setWindowTitle(FormCaption(QStringLiteral("Caption"), QStringLiteral("Edit Rate Plan")));
    ApplyCaption(this, QStringLiteral("lblBeginDate"), QStringLiteral("&Begin Date"));
    // Alt+E toggles Wednesday, so this label shows its caption without the mnemonic mark.
    QString endDate = FormCaption(QStringLiteral("lblEndDate"), QStringLiteral("&End Date"));
    // A doubled && is parked as a placeholder while the single marks are removed, then put back as
    // one &: "&End && Start" becomes "End & Start".
    endDate.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&');
    findChild<QLabel*>(QStringLiteral("lblEndDate"))
        ->setText(endDate.replace(QStringLiteral("\x01"), QStringLiteral("&")));
    ApplyCaption(this, QStringLiteral("btnBeginDateToday"), QStringLiteral("Today"));
    ApplyCaption(this, QStringLiteral("btnEndDateToday"), QStringLiteral("Today"));
    for (int day = 0; day < DaysPerWeek; ++day) {
        const TDayInfo& info = DayInfos[static_cast<std::size_t>(day)];
        QCheckBox* box = m_days[static_cast<std::size_t>(day)];
        Caption(box, QString::fromLatin1(info.Caption));
        // The day's action owns its Alt key; the box only shows the letter.
        box->setShortcut(QKeySequence());
    }
    for (const TGroupInfo& info : GroupInfos) {
        ApplyCaption(this, QString::fromLatin1(info.Label), QString::fromLatin1(info.Caption));
        ApplyCaption(this, QString::fromLatin1(info.First), QStringLiteral("1st Night"));
        ApplyCaption(this, QString::fromLatin1(info.Extension), QStringLiteral("Extension"));
    }
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TRatePlanEditForm::showEvent(QShowEvent* event) {
    TDialogBaseForm::showEvent(event);
    // Focus lands on the single first-night price with its text selected, so typing replaces it at
    // once.
    m_prices[0]->setFocus();
    m_prices[0]->selectAll();
}

QDate TRatePlanEditForm::BeginDate() const {
    return m_edtBeginDate->date();
}

QDate TRatePlanEditForm::EndDate() const {
    return m_edtEndDate->date();
}

// One flag per weekday, 1 when ticked and 0 otherwise, in the Sunday-first order of m_days.
TWeekdayFlags TRatePlanEditForm::Weekdays() const {
    TWeekdayFlags flags{};
    for (std::size_t day = 0; day < flags.size(); ++day) {
        flags[day] = m_days[day]->isChecked() ? 1 : 0;
    }
    return flags;
}

// The edits are read in PriceNames order, so index 0 is the single first night and index 7 the
// infant extension.
TRatePrices TRatePlanEditForm::Prices() const {
    TRatePrices prices;
    prices.SingleFirstRate = m_prices[0]->value();
    prices.SingleExtensionRate = m_prices[1]->value();
    prices.MultiFirstRate = m_prices[2]->value();
    prices.MultiExtensionRate = m_prices[3]->value();
    prices.ChildFirstRate = m_prices[4]->value();
    prices.ChildExtensionRate = m_prices[5]->value();
    prices.InfantFirstRate = m_prices[6]->value();
    prices.InfantExtensionRate = m_prices[7]->value();
    return prices;
}

void TRatePlanEditForm::btnOKClick() {
    const QDate begin = BeginDate();
    const QDate end = EndDate();
    // A one-day range, with begin equal to end, passes this check.
    if (end < begin) {
        ShowInfo(FormCaption(QStringLiteral("RatePlanDateError"),
                             QStringLiteral("The end date must not be before the begin date.")),
                 this);
        m_edtEndDate->setFocus();
        return;
    }
    // A range in which no day is ticked would write nothing: say so instead of closing as if
    // prices had been stored.
    const TWeekdayFlags weekdays = Weekdays();
    bool anyDay = false;
    // The walk stops at the first day whose weekday is ticked; a Saturday-to-Sunday range with
    // only Monday ticked finds none and is refused.
    for (QDate day = begin; day <= end && !anyDay; day = day.addDays(1)) {
        anyDay = weekdays[static_cast<std::size_t>(WeekdayIndex(day))] == 1;
    }
    if (!anyDay) {
        ShowInfo(FormCaption(QStringLiteral("RatePlanNoDay"),
                             QStringLiteral("No day from the begin date to the end date is a "
                                            "ticked day of the week.")),
                 this);
        return;
    }
    // A failed write has been reported; the dialog stays open with the entered prices.
    if (!m_stores.Rates().WriteRatePlan(m_roomRateId, m_currencyId, begin, end, weekdays,
                                        Prices())) {
        // When the failure was a refusal over a stale record, the user is offered a reload with
        // the settings' message for that record.
        if (const std::optional<TStoredChange> stale = m_stores.Database().TakeStaleRefusal()) {
            OfferReload(this, m_stores.Settings().StaleRecordMessage(*stale), {}, false);
        }
        return;
    }
    // Closes as accepted only after a successful write.
    accept();
}
