/*
 * Builds and runs the main window: a ribbon of action buttons above a panel that shows one section
 * at a time. Fixed tables drive it. ActionTable makes each QAction, RibbonLayout places the
 * buttons, and SectionTable ties section forms to buttons and rights; registered factories build
 * sections the first time they are needed. Actions stay disabled until the first show, which
 * enables them, applies rights and the language, and opens the first section the user may open.
 * Rights are checked when buttons are shown and again when an action fires, and a change of
 * language or options re-applies captions to the actions, the ribbon and every section made so
 * far.
 */
#include "shell/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "common/CaptionText.h"
#include "common/DialogBase.h"
#include "common/Icons.h"
#include "common/MessageDialogs.h"
#include "common/Product.h"
#include "common/Ribbon.h"
#include "common/SectionBaseForm.h"
#include "common/UiSeams.h"
#include "guests/CompanyForm.h"
#include "rooms/TaxRatioForm.h"
#include "security/PasswordEditForm.h"
#include "shell/AboutForm.h"
#include "shell/BackupRestore.h"
#include "shell/OptionsForm.h"
#include "shell/WindowPlacement.h"
#include "stores/FrameManager.h"

// One row of ActionTable: Name is the QAction's object name, Button the ribbon button it sits on,
// Caption and the two tip fields the English texts, and Toggle whether the action is checkable.
struct TMainForm::TActionInfo {
    QString Name;
    QString Button;
    QString Caption;
    QString TipTitle;
    QString TipDescription;
    int Digit = 0;  // Ctrl+digit on the main keyboard and the keypad; 0 for none
    bool Toggle = false;
};

namespace {

const QString MainFormName = QStringLiteral("MainForm");

// One ribbon group: its object name and its buttons' names, in the order they appear.
struct TGroupLayout {
    QString Name;
    QStringList Buttons;
};

// One ribbon tab: AlwaysVisible is handed to the ribbon's AddTab, and the groups appear in order.
struct TTabLayout {
    QString Name;
    bool AlwaysVisible = false;
    std::vector<TGroupLayout> Groups;
};

// Buttons are named as in ActionTable's Button field; CreateRibbon finds each button's action
// through that field.
const std::vector<TTabLayout>& RibbonLayout() {
    static const std::vector<TTabLayout> layout = {
        {QStringLiteral("HomeTab"),
         false,
         {{QStringLiteral("ReservationManagerBar"),
           {QStringLiteral("barReservation"), QStringLiteral("barRoomSearchCenter"),
            QStringLiteral("barDirtyList")}},
          {QStringLiteral("HotelManagerBar"),
           {QStringLiteral("barGuest"), QStringLiteral("barCompany"), QStringLiteral("barRoomType"),
            QStringLiteral("barRoomRate"), QStringLiteral("barRoom"), QStringLiteral("barService"),
            QStringLiteral("barTaxRatio"), QStringLiteral("barCurrency")}},
          {QStringLiteral("SystemManagerBar"),
           {QStringLiteral("barStaff"), QStringLiteral("barPermission"),
            QStringLiteral("barCommonOption"), QStringLiteral("barChangePassword")}}}},
        {QStringLiteral("ReportTab"),
         false,
         {{QStringLiteral("ReportBar"),
           {QStringLiteral("barDailyOccupancyReport"), QStringLiteral("barOccupancyRatioReport"),
            QStringLiteral("barReservationReport"), QStringLiteral("barRoomReport"),
            QStringLiteral("barServiceReport"), QStringLiteral("barServiceTypeReport"),
            QStringLiteral("barGuestReport"), QStringLiteral("barCountryReport"),
            QStringLiteral("barDailySaleReport"), QStringLiteral("barMonthlySaleReport")}}}},
        {QStringLiteral("AdminTab"),
         false,
         {{QStringLiteral("DBManagerBar"),
           {QStringLiteral("barBackupDB"), QStringLiteral("barRestoreDB")}}}},
        {QStringLiteral("LanguageTab"),
         true,
         {{QStringLiteral("LanguageBar"),
           {QStringLiteral("barEnglish"), QStringLiteral("barSpanish"),
            QStringLiteral("barSomali")}}}},
        {QStringLiteral("HelpTab"),
         true,
         {{QStringLiteral("HelpBar"), {QStringLiteral("barHelp"), QStringLiteral("barAbout")}}}},
    };
    return layout;
}

// English captions of the tabs and groups.
const QHash<QString, QString>& RibbonCaptions() {
    // Keys are the tab and group object names; these are the default texts when the caption store
    // holds no other.
    static const QHash<QString, QString> captions = {
        {QStringLiteral("HomeTab"), QStringLiteral("Home")},
        {QStringLiteral("ReservationManagerBar"), QStringLiteral("Reservation Management")},
        {QStringLiteral("HotelManagerBar"), QStringLiteral("Hotel Management")},
        {QStringLiteral("SystemManagerBar"), QStringLiteral("System Settings")},
        {QStringLiteral("ReportTab"), QStringLiteral("Reports")},
        {QStringLiteral("ReportBar"), QStringLiteral("Reports And Statistics")},
        {QStringLiteral("AdminTab"), QStringLiteral("Administration")},
        {QStringLiteral("DBManagerBar"), QStringLiteral("Database")},
        {QStringLiteral("LanguageTab"), QStringLiteral("Languages")},
        {QStringLiteral("LanguageBar"), QStringLiteral("Multilanguage Panel")},
        {QStringLiteral("HelpTab"), QStringLiteral("Help")},
        {QStringLiteral("HelpBar"), QStringLiteral("Help")},
    };
    return captions;
}

// Buttons whose action needs "MainForm" + the action name and that open no section.
const QStringList& GuardedMainActions() {
    // Each of these is shown, enabled and run only with the right on the main form's own action of
    // the same name.
    static const QStringList actions = {
        QStringLiteral("CommonOptionAction"), QStringLiteral("ChangePasswordAction"),
        QStringLiteral("BackupDBAction"), QStringLiteral("RestoreDBAction")};
    return actions;
}

// Action is the name of a dialog-opening action; see DialogRights for what opens it.
struct TDialogRight {
    QString Action;
    // Any one of these rights, as form name and action name, opens the dialog.
    std::vector<std::pair<QString, QString>> AnyOf;
};

// Buttons that open a dialog of hotel data: the rights that govern that data elsewhere govern
// the button too. Taxes are chosen while booking, so the booking rights manage them.
const std::vector<TDialogRight>& DialogRights() {
    // An action missing from this table gets false from MayOpenDialog, so its button stays hidden.
    static const std::vector<TDialogRight> rights = {
        {QStringLiteral("CompanyAction"),
         {{QStringLiteral("GuestSectionForm"), QStringLiteral("SearchAction")}}},
        {QStringLiteral("TaxRatioAction"),
         {{QStringLiteral("ReservationSectionForm"), QStringLiteral("AddAction")},
          {QStringLiteral("ReservationSectionForm"), QStringLiteral("EditAction")}}},
        {QStringLiteral("CurrencyAction"), {{MainFormName, QStringLiteral("CommonOptionAction")}}},
    };
    return rights;
}

// Position 0 to 2 maps to language index 1 to 3 in SetLanguage and ApplyLanguage.
const QStringList& LanguageActions() {
    static const QStringList actions = {QStringLiteral("EnglishAction"),
                                        QStringLiteral("SpanishAction"),
                                        QStringLiteral("SomaliAction")};
    return actions;
}

// Filled by RegisterSection; each section form name maps to the factory that builds it, and
// MakeSection reads it when a section is first needed.
QHash<QString, TSectionFactory>& SectionRegistry() {
    static QHash<QString, TSectionFactory> registry;
    return registry;
}

// The contents page of the user manual in the language (Spanish for 2, English otherwise): where
// the installed program keeps it, under the prefix it is installed in, or in the build tree when
// the program runs from there; empty when there is none.
QString ManualPageFile(int langIndex) {
    // Language 2 gives "/manual/es/index.html"; every other index gives "/manual/en/index.html".
    const QString page = QStringLiteral("/manual/%1/index.html")
                             .arg(langIndex == 2 ? QStringLiteral("es") : QStringLiteral("en"));
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvane-frontdesk");
    // The installed share folder is tried first, then the build folder; the first that holds the
    // page is used.
    for (const QString& folder : {installed, QStringLiteral(ORVANE_BUILD_PROGRAM_DIR)}) {
        if (QFileInfo::exists(folder + page)) {
            return QFileInfo(folder + page).absoluteFilePath();
        }
    }
    return {};
}

// All of the main window's captions are looked up under the main form's name.
QString MainCaption(const QString& captionName, const QString& defaultText) {
    return CaptionText(MainFormName, captionName, defaultText);
}

}  // namespace

// Every right check in the window goes through the security store.
bool TMainForm::HasRight(const QString& formName, const QString& actionName) const {
    return m_stores.Security().HasRight(formName, actionName);
}

// One matching right is enough: the tax dialog opens with either the Add right or the Edit right
// on reservations.
bool TMainForm::MayOpenDialog(const QString& actionName) const {
    for (const TDialogRight& entry : DialogRights()) {
        if (entry.Action == actionName) {
            return std::any_of(entry.AnyOf.begin(), entry.AnyOf.end(), [this](const auto& right) {
                return HasRight(right.first, right.second);
            });
        }
    }
    return false;
}

// Built once. Each entry's index is also its slot in m_sections and the index captured by its
// action's connection in CreateActions.
const std::vector<TSectionEntry>& TMainForm::SectionTable() {
    static const std::vector<TSectionEntry> table = [] {
        const QString search = QStringLiteral("SearchAction");
        std::vector<TSectionEntry> entries = {
            {QStringLiteral("ReservationSectionForm"), QStringLiteral("barReservation"),
             QStringLiteral("ReservationAction"), QStringLiteral("ReservationSectionForm"), search},
            {QStringLiteral("RoomSearchCenterSectionForm"), QStringLiteral("barRoomSearchCenter"),
             QStringLiteral("RoomSearchAction"), QStringLiteral("RoomSearchCenterSectionForm"),
             search},
            {QStringLiteral("DirtyListSectionForm"), QStringLiteral("barDirtyList"),
             QStringLiteral("DirtyListAction"), QStringLiteral("DirtyListSectionForm"), search},
            {QStringLiteral("GuestSectionForm"), QStringLiteral("barGuest"),
             QStringLiteral("GuestAction"), QStringLiteral("GuestSectionForm"), search},
            {QStringLiteral("RoomTypeSectionForm"), QStringLiteral("barRoomType"),
             QStringLiteral("RoomTypeAction"), QStringLiteral("RoomTypeSectionForm"), search},
            {QStringLiteral("RoomRateSectionForm"), QStringLiteral("barRoomRate"),
             QStringLiteral("RoomRateAction"), QStringLiteral("RoomRateSectionForm"), search},
            {QStringLiteral("RoomSectionForm"), QStringLiteral("barRoom"),
             QStringLiteral("RoomAction"), QStringLiteral("RoomSectionForm"), search},
            {QStringLiteral("ServiceSectionForm"), QStringLiteral("barService"),
             QStringLiteral("ServiceAction"), QStringLiteral("ServiceSectionForm"), search},
            {QStringLiteral("StaffSectionForm"), QStringLiteral("barStaff"),
             QStringLiteral("StaffAction"), QStringLiteral("StaffSectionForm"), search},
            {QStringLiteral("PermissionSectionForm"), QStringLiteral("barPermission"),
             QStringLiteral("PermissionAction"), QStringLiteral("PermissionSectionForm"), search},
        };
        // Reports are opened by a right on the main window's own action.
        for (const char* report :
             {"DailyOccupancy", "OccupancyRatio", "Reservation", "Room", "Service", "ServiceType",
              "Guest", "Country", "DailySale", "MonthlySale"}) {
            // "Room" gives the form RoomReportSectionForm, the button barRoomReport and the action
            // RoomReportAction, guarded by the main form's RoomReportAction right.
            const QString subject = QString::fromLatin1(report) + QStringLiteral("Report");
            entries.push_back({subject + QStringLiteral("SectionForm"),
                               QStringLiteral("bar") + subject, subject + QStringLiteral("Action"),
                               MainFormName, subject + QStringLiteral("Action")});
        }
        return entries;
    }();
    return table;
}

const std::vector<TMainForm::TActionInfo>& TMainForm::ActionTable() {
    // same uses the caption as the tip title too; the rows written out in full have a tip title of
    // their own.
    auto same = [](const QString& name, const QString& button, const QString& caption,
                   const QString& description, int digit, bool toggle) {
        return TActionInfo{name, button, caption, caption, description, digit, toggle};
    };
    // The table's order is the order the actions are created and their captions applied.
    static const std::vector<TActionInfo> table = {
        same("ReservationAction", "barReservation", "Reservations", {}, 1, true),
        same("RoomSearchAction", "barRoomSearchCenter", "Room/Bed Search Center", {}, 2, true),
        same("DirtyListAction", "barDirtyList", "Dirty Room List", {}, 0, true),
        same("GuestAction", "barGuest", "Guests", {}, 3, true),
        same("CompanyAction", "barCompany", "Companies",
             "Add, change and delete the companies your guests travel for", 0, false),
        same("RoomTypeAction", "barRoomType", "Room Types", {}, 0, true),
        same("RoomRateAction", "barRoomRate", "Room Rates", {}, 4, true),
        same("RoomAction", "barRoom", "Rooms/Beds", {}, 5, true),
        same("ServiceAction", "barService", "Services", {}, 6, true),
        same("TaxRatioAction", "barTaxRatio", "Taxes",
             "Add, change and delete the tax ratios offered for reservations", 0, false),
        same("CurrencyAction", "barCurrency", "Currencies",
             "Add, change and delete the foreign currencies you accept and their exchange "
             "rates",
             0, false),
        same("StaffAction", "barStaff", "Staff Management", "Manage your staff", 7, true),
        same("PermissionAction", "barPermission", "Permissions", "Setup your permissions", 8, true),
        same("CommonOptionAction", "barCommonOption", "Settings",
             "Setup your currency symbol and hotel information.", 9, false),
        same("ChangePasswordAction", "barChangePassword", "Change My Password",
             "You can change your login password", 0, false),
        {"DailyOccupancyReportAction", "barDailyOccupancyReport", "Daily Occupancy",
         "Daily Occupancy Report",
         "With this report, you can view which room is occupied by which guest at specified "
         "date.",
         0, true},
        {"OccupancyRatioReportAction", "barOccupancyRatioReport", "Occupancy Ratio",
         "Occupancy Ratio Report",
         "You can get the vacancy ratio and occupancy ratio of your hotel through this report.", 0,
         true},
        same("ReservationReportAction", "barReservationReport", "Reservation Report",
             "This report shows all reservation details", 0, true),
        same("RoomReportAction", "barRoomReport", "Room Report", "This report shows top rooms", 0,
             true),
        same("ServiceReportAction", "barServiceReport", "Service Report",
             "This report shows top services", 0, true),
        same("ServiceTypeReportAction", "barServiceTypeReport", "Service Type Report",
             "This report shows top service types", 0, true),
        same("GuestReportAction", "barGuestReport", "Guest Report", "This report shows top guests",
             0, true),
        same("CountryReportAction", "barCountryReport", "Country Report",
             "This report shows top countries", 0, true),
        same("DailySaleReportAction", "barDailySaleReport", "Daily Sale Report",
             "This report shows daily reservation quantity and total", 0, true),
        same("MonthlySaleReportAction", "barMonthlySaleReport", "Monthly Sale Report",
             "This report shows monthly reservation quantity and total", 0, true),
        same("BackupDBAction", "barBackupDB", "Backup Database", {}, 0, false),
        same("RestoreDBAction", "barRestoreDB", "Restore Database", {}, 0, false),
        same("HelpAction", "barHelp", "Online Help", {}, 0, false),
        same("AboutAction", "barAbout", "About", {}, 0, false),
        {"EnglishAction", "barEnglish", "English", "English interface", {}, 0, true},
        {"SpanishAction", "barSpanish", "Spanish", "Spanish interface", {}, 0, true},
        {"SomaliAction", "barSomali", "Somali", "Somali interface", {}, 0, true},
    };
    return table;
}

// Only form names listed in SectionTable and factories that are not empty are accepted; anything
// else returns false and leaves the registry as it was.
bool TMainForm::RegisterSection(const QString& formName, TSectionFactory factory) {
    const auto& table = SectionTable();
    const bool known = std::any_of(table.begin(), table.end(), [&](const TSectionEntry& entry) {
        return entry.FormName == formName;
    });
    if (!known || !factory) {
        return false;
    }
    SectionRegistry().emplace(formName, std::move(factory));
    return true;
}

// Removing a factory does not delete a section already made from it.
void TMainForm::UnregisterSection(const QString& formName) {
    SectionRegistry().remove(formName);
}

TMainForm::TMainForm(TFrameManager& stores, QWidget* parent)
    : QMainWindow(parent), m_stores(stores) {
    setObjectName(MainFormName);
    setWindowTitle(ApplicationTitle);
    setMinimumSize(800, 600);
    ApplyStandardFont(this);
    // One empty slot per SectionTable entry; sections are made on demand.
    m_sections.assign(SectionTable().size(), nullptr);

    CreateActions();
    CreateRibbon();

    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    centralLayout->addWidget(m_ribbon);
    m_mainPanel = new QWidget(central);
    m_mainPanel->setObjectName(QStringLiteral("MainPanel"));
    m_panelLayout = new QVBoxLayout(m_mainPanel);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(m_mainPanel, 1);
    setCentralWidget(central);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("MainStatusBar"));
    m_statusBar->addWidget(new QLabel(m_statusBar), 1);
    setStatusBar(m_statusBar);

    ApplyMainCaptions();
    // The sections follow what the other desks change.
    m_stores.Database().WatchOtherDesks();
}

// Sections are freed here and in closeEvent; FreeSections leaves null slots behind, so a second
// call deletes nothing.
TMainForm::~TMainForm() {
    FreeSections();
}

void TMainForm::CreateActions() {
    for (const TActionInfo& info : ActionTable()) {
        auto* action = new QAction(this);
        action->setObjectName(info.Name);
        action->setIcon(RibbonIcon(info.Button));
        action->setCheckable(info.Toggle);
        if (info.Digit > 0) {
            // Key_0 plus the digit: 3 gives Key_3, bound both as Ctrl+3 on the main keyboard and
            // as Ctrl+3 on the keypad.
            const auto key = static_cast<Qt::Key>(Qt::Key_0 + info.Digit);
            action->setShortcuts({QKeySequence(QKeyCombination(Qt::ControlModifier, key)),
                                  QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key)});
        }
        // The actions stay inactive until the window is shown after login.
        action->setEnabled(false);
        addAction(action);
        // Actions are kept by object name; every later lookup by name relies on these rows.
        m_actions.insert(info.Name, action);
    }
    // F5 is not in ActionTable: it has no ribbon button and no caption.
    auto* refresh = new QAction(this);
    refresh->setObjectName(QStringLiteral("RefreshAction"));
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setEnabled(false);
    addAction(refresh);
    m_actions.insert(refresh->objectName(), refresh);

    const auto& sections = SectionTable();
    // The index is captured, so ShowSectionAt looks the entry up again and checks the right each
    // time the action fires.
    for (std::size_t index = 0; index < sections.size(); ++index) {
        connect(m_actions.value(sections[index].ActionName), &QAction::triggered, this,
                [this, index] { ShowSectionAt(index); });
    }
    for (int language = 0; language < LanguageActions().size(); ++language) {
        // Action 0 sets language 1, action 1 language 2, and so on.
        connect(m_actions.value(LanguageActions()[language]), &QAction::triggered, this,
                [this, language] { SetLanguage(language + 1); });
    }
    connect(refresh, &QAction::triggered, this, &TMainForm::RefreshActionExecute);
    connect(m_actions.value(QStringLiteral("HelpAction")), &QAction::triggered, this,
            &TMainForm::HelpActionExecute);
    connect(m_actions.value(QStringLiteral("AboutAction")), &QAction::triggered, this,
            &TMainForm::AboutActionExecute);
    connect(m_actions.value(QStringLiteral("ChangePasswordAction")), &QAction::triggered, this,
            &TMainForm::ChangePasswordActionExecute);
    connect(m_actions.value(QStringLiteral("CommonOptionAction")), &QAction::triggered, this,
            &TMainForm::CommonOptionActionExecute);
    connect(m_actions.value(QStringLiteral("TaxRatioAction")), &QAction::triggered, this,
            &TMainForm::TaxRatioActionExecute);
    connect(m_actions.value(QStringLiteral("CurrencyAction")), &QAction::triggered, this,
            &TMainForm::CurrencyActionExecute);
    connect(m_actions.value(QStringLiteral("CompanyAction")), &QAction::triggered, this,
            &TMainForm::CompanyActionExecute);
    // The right is checked again when the action fires, not only when the button is shown.
    connect(m_actions.value(QStringLiteral("BackupDBAction")), &QAction::triggered, this, [this] {
        if (HasRight(MainFormName, QStringLiteral("BackupDBAction"))) {
            BackupDatabase(m_stores.Backup(), this);
        }
    });
    connect(m_actions.value(QStringLiteral("RestoreDBAction")), &QAction::triggered, this, [this] {
        if (HasRight(MainFormName, QStringLiteral("RestoreDBAction"))) {
            RestoreDatabase(m_stores.Backup(), this);
        }
    });
}

void TMainForm::CreateRibbon() {
    m_ribbon = new TRibbon(this);
    // Maps button names to action names, because the ribbon layout only knows buttons.
    QHash<QString, QString> actionOfButton;
    for (const TActionInfo& info : ActionTable()) {
        actionOfButton.insert(info.Button, info.Name);
    }
    for (const TTabLayout& tabLayout : RibbonLayout()) {
        TRibbonTab* tab = m_ribbon->AddTab(tabLayout.Name, tabLayout.AlwaysVisible);
        for (const TGroupLayout& groupLayout : tabLayout.Groups) {
            TRibbonGroup* group = tab->AddGroup(groupLayout.Name);
            for (const QString& button : groupLayout.Buttons) {
                group->AddButton(button, m_actions.value(actionOfButton.value(button)));
            }
        }
    }
    // Hidden here and again at the end of ApplyRights, so the Somali button never shows.
    m_ribbon->Button(QStringLiteral("barSomali"))->setVisible(false);
    m_ribbon->UpdateVisibility();
}

void TMainForm::ApplyMainCaptions() {
    for (const TActionInfo& info : ActionTable()) {
        QAction* action = m_actions.value(info.Name);
        action->setText(MainCaption(info.Name, info.Caption));
        // The screen tip is named after the button's subject: "barStaff" has "stStaff".
        const QString tip = QStringLiteral("st") + info.Button.mid(3);
        // The tooltip is the title, a backquote, then the description when there is one:
        // "Taxes`Add, change and ..." with a description, "Reservations`" without.
        QString hint = MainCaption(tip, info.TipTitle) + u'`';
        if (!info.TipDescription.isEmpty()) {
            hint += MainCaption(tip + QStringLiteral("Description"), info.TipDescription);
        }
        action->setToolTip(hint);
    }
    // Tab and group captions fall back to RibbonCaptions; a name missing there gets an empty
    // default.
    for (TRibbonTab* tab : m_ribbon->Tabs()) {
        m_ribbon->SetTabCaption(
            tab, MainCaption(tab->objectName(), RibbonCaptions().value(tab->objectName())));
        for (TRibbonGroup* group : tab->Groups()) {
            group->SetCaption(
                MainCaption(group->objectName(), RibbonCaptions().value(group->objectName())));
        }
    }
}

// Prepare runs only on the first show, after the base class has shown the window.
void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_prepared) {
        m_prepared = true;
        Prepare();
    }
}

// Order: every action is enabled first, then ApplyRights disables and hides those the user may not
// use, then captions are applied, and only then are sections made.
void TMainForm::Prepare() {
    for (QAction* action : std::as_const(m_actions)) {
        action->setEnabled(true);
    }
    ApplyRights();
    ApplyLanguage();
    CreateSections();
}

// Opens the first section, in table order, that has a factory and that the user may open; the
// others wait until they are first used.
void TMainForm::CreateSections() {
    // Set before MakeSection runs, because MakeSection makes nothing while this is false.
    m_sectionsMade = true;
    for (std::size_t index = 0; index < m_sections.size(); ++index) {
        if (TSectionBaseForm* section = MakeSection(index)) {
            ShowSection(section);
            break;
        }
    }
}

TSectionBaseForm* TMainForm::MakeSection(std::size_t index) {
    // Each section is made when it is first needed: one that is never opened loads nothing.
    if (m_sections[index] || !m_sectionsMade) {
        // A made section is returned as it is. Before CreateSections, or after FreeSections, this
        // returns the slot, which is null then.
        return m_sections[index];
    }
    const TSectionEntry& entry = SectionTable()[index];
    const TSectionFactory factory = SectionRegistry().value(entry.FormName);
    // Without a factory or the right, null is returned and nothing is cached, so a later call
    // tries again.
    if (!factory || !HasRight(entry.RightForm, entry.RightAction)) {
        return nullptr;
    }
    TSectionBaseForm* section = factory(*this, m_mainPanel);
    if (!section) {
        return nullptr;
    }
    // The section is reparented to the panel whatever parent the factory gave it, and stays hidden
    // until ShowSection puts it in the layout.
    section->setParent(m_mainPanel);
    section->hide();
    // InitSection runs first, then LanguageChanged, so a new section starts with the current
    // language's captions.
    section->InitSection();
    section->LanguageChanged();
    m_sections[index] = section;
    return section;
}

void TMainForm::ShowSection(TSectionBaseForm* section) {
    // Only a section held in m_sections that is not already current is switched in; the old one is
    // deactivated, hidden and removed from the layout, so the panel holds one section.
    if (section && section != m_currentSection &&
        std::find(m_sections.begin(), m_sections.end(), section) != m_sections.end()) {
        if (m_currentSection) {
            m_currentSection->DeactivateSection();
            m_currentSection->hide();
            m_panelLayout->removeWidget(m_currentSection);
        }
        m_currentSection = section;
        m_panelLayout->addWidget(section);
        section->show();
        section->ActivateSection();
    }
    // The buttons are marked even when nothing changed, so a checkable button the user just
    // clicked falls back to showing the current section.
    MarkSectionButtons();
}

void TMainForm::ShowSectionAt(std::size_t index) {
    const TSectionEntry& entry = SectionTable()[index];
    // A shortcut must not reach a section the user may not open.
    if (HasRight(entry.RightForm, entry.RightAction)) {
        ShowSection(MakeSection(index));
    } else {
        // Without the right the section stays closed, and re-marking undoes the toggle the click
        // made.
        MarkSectionButtons();
    }
}

void TMainForm::MarkSectionButtons() {
    const auto& table = SectionTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
        // Checked only for the current section; an unmade section is never checked, even when no
        // section is current.
        m_actions.value(table[index].ActionName)
            ->setChecked(m_sections[index] && m_sections[index] == m_currentSection);
    }
}

void TMainForm::ApplyRights() {
    // The dirty list button also needs housekeeping to be on, but its action's enabled state
    // follows the right alone.
    const bool roomStatus = m_stores.Settings().Hotel().Housekeeping;
    for (const TSectionEntry& entry : SectionTable()) {
        const bool allowed = HasRight(entry.RightForm, entry.RightAction);
        const bool shown =
            allowed && (entry.ButtonName != QStringLiteral("barDirtyList") || roomStatus);
        m_ribbon->Button(entry.ButtonName)->setVisible(shown);
        m_actions.value(entry.ActionName)->setEnabled(allowed);
    }
    const auto allow = [this](const QString& actionName, bool allowed) {
        // Every name passed in comes from GuardedMainActions or DialogRights, and each of those is
        // in ActionTable, so a row is always found.
        const TActionInfo& info = *std::find_if(
            ActionTable().begin(), ActionTable().end(),
            [&](const TActionInfo& candidate) { return candidate.Name == actionName; });
        m_ribbon->Button(info.Button)->setVisible(allowed);
        m_actions.value(actionName)->setEnabled(allowed);
    };
    for (const QString& actionName : GuardedMainActions()) {
        allow(actionName, HasRight(MainFormName, actionName));
    }
    for (const TDialogRight& entry : DialogRights()) {
        allow(entry.Action, MayOpenDialog(entry.Action));
    }
    // Done after the loops, so no right can show the Somali button.
    m_ribbon->Button(QStringLiteral("barSomali"))->setVisible(false);
    m_ribbon->UpdateVisibility();
}

void TMainForm::ApplyLanguage() {
    // Language action i is checked when i + 1 equals the stored index: index 2 checks
    // SpanishAction.
    const int langIndex = m_stores.Settings().LangIndex();
    for (int language = 0; language < LanguageActions().size(); ++language) {
        m_actions.value(LanguageActions()[language])->setChecked(language + 1 == langIndex);
    }
    ApplyMainCaptions();
    // Only sections made so far are told; a section made later takes the language in MakeSection.
    for (TSectionBaseForm* section : m_sections) {
        if (section) {
            section->LanguageChanged();
        }
    }
}

void TMainForm::RefreshOptions() {
    // Captions are re-applied only when RefreshOptions returns true, but rights are re-applied
    // every time.
    if (m_stores.RefreshOptions()) {
        ApplyLanguage();
    }
    ApplyRights();
}

void TMainForm::SetLanguage(int langIndex) {
    // The index is stored first and the captions reloaded, so ApplyLanguage reads the new
    // language.
    m_stores.Settings().SetLangIndex(langIndex);
    m_stores.Settings().ReloadCaptions();
    ApplyLanguage();
}

void TMainForm::FreeSections() {
    // The current section is cleared and m_sectionsMade is reset before deleting, so no pointer to
    // a deleted section is left and MakeSection returns null until CreateSections runs again.
    m_currentSection = nullptr;
    m_sectionsMade = false;
    for (TSectionBaseForm*& section : m_sections) {
        delete section;
        section = nullptr;
    }
}

// Makes the named section on demand when the user may open it; an unknown name or a refused
// section gives null.
TSectionBaseForm* TMainForm::Section(const QString& formName) {
    const auto& table = SectionTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].FormName == formName) {
            return MakeSection(index);
        }
    }
    return nullptr;
}

// Makes every section the user may open, in table order, not only those opened so far.
QList<TSectionBaseForm*> TMainForm::Sections() {
    QList<TSectionBaseForm*> sections;
    for (std::size_t index = 0; index < m_sections.size(); ++index) {
        if (TSectionBaseForm* section = MakeSection(index)) {
            sections << section;
        }
    }
    return sections;
}

void TMainForm::RefreshActionExecute() {
    RefreshOptions();
    if (m_currentSection) {
        m_currentSection->RefreshSection();
    }
}

void TMainForm::HelpActionExecute() {
    const QString page = ManualPageFile(m_stores.Settings().LangIndex());
    if (page.isEmpty()) {
        ShowInfo(MainCaption(QStringLiteral("HelpMissing"),
                             QStringLiteral("The user manual was not installed with the program.")),
                 this);
        return;
    }
    // When no browser can be started, the message names the manual's path so it can be opened by
    // hand.
    if (!OpenUrl(QUrl::fromLocalFile(page))) {
        ShowInfo(FillPlaceholder(MainCaption(QStringLiteral("HelpNoBrowser"),
                                             QStringLiteral("No web browser could be started to "
                                                            "show the user manual %s.")),
                                 QDir::toNativeSeparators(page)),
                 this);
    }
}

void TMainForm::AboutActionExecute() {
    TAboutForm dialog(this);
    ExecDialog(dialog);
}

void TMainForm::ChangePasswordActionExecute() {
    // The right is checked again when the action fires, as for the other guarded actions.
    if (!HasRight(MainFormName, QStringLiteral("ChangePasswordAction"))) {
        return;
    }
    TPasswordEditForm dialog(m_stores, this);
    ExecDialog(dialog);
}

void TMainForm::CommonOptionActionExecute() {
    if (HasRight(MainFormName, QStringLiteral("CommonOptionAction"))) {
        // An empty name passes no control to focus.
        OpenOptions({});
    }
}

void TMainForm::CurrencyActionExecute() {
    if (MayOpenDialog(QStringLiteral("CurrencyAction"))) {
        // The foreign currencies are kept in the grid of the common page.
        OpenOptions(QStringLiteral("GridTable"));
    }
}

void TMainForm::TaxRatioActionExecute() {
    if (MayOpenDialog(QStringLiteral("TaxRatioAction"))) {
        OpenTaxRatioDialog(m_stores, this);
    }
}

void TMainForm::CompanyActionExecute() {
    if (!MayOpenDialog(QStringLiteral("CompanyAction"))) {
        return;
    }
    TCompanyForm dialog(m_stores, this);
    // The manager is set up before the dialog runs.
    dialog.SetupManager();
    ExecDialog(dialog);
}

void TMainForm::OpenOptions(const QString& focusName) {
    // The dialog shows, and a save keeps, what other desks saved meanwhile.
    RefreshOptions();
    {
        // The block ends the dialog's life before rights are re-applied below.
        TOptionForm dialog(m_stores, this, QStringLiteral("CommonOptionFrame"), focusName);
        ExecDialog(dialog);
    }
    // The settings may have switched room housekeeping on or off, and the visible section may
    // show values that depend on them.
    ApplyRights();
    if (m_currentSection) {
        m_currentSection->ActivateSection();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Declining keeps the window open; otherwise the placement is saved and the sections are freed
    // before the window closes.
    if (!Confirm(MainCaption(QStringLiteral("FormClose"),
                             QStringLiteral("Are you sure you want to exit this application?")),
                 this)) {
        event->ignore();
        return;
    }
    SaveWindowPlacement(*this);
    // Freeing here leaves null slots, so the destructor's FreeSections deletes nothing twice.
    FreeSections();
    event->accept();
}
