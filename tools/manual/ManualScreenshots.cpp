#include "manual/ManualScreenshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>

#include "common/Config.h"
#include "common/MessageDialogs.h"
#include "common/MoneyEdit.h"
#include "common/Ribbon.h"
#include "common/SectionBaseForm.h"
#include "common/UiSeams.h"
#include "data/DataModule.h"
#include "demo/DemoHotel.h"
#include "guests/Company.h"
#include "rooms/Currency.h"
#include "rooms/RoomRateSectionForm.h"
#include "roomsearch/RoomSearchCenterSectionForm.h"
#include "security/LoginForm.h"
#include "security/Password.h"
#include "security/Rights.h"
#include "security/Role.h"
#include "security/Staff.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"
#include "stores/FrameManager.h"
#include "stores/Seed.h"

namespace {

const QString ConfigSection = QStringLiteral("Config");

// A working hotel of a few floors: enough rows for every grid, quick to write in the build.
TDemoHotelSize ManualHotelSize() {
    TDemoHotelSize size;
    size.Rooms = 24;
    size.Guests = 400;
    size.Years = 1;
    return size;
}

bool Fail(QString* error, const QString& text) {
    if (error) {
        *error = text;
    }
    return false;
}

// The currencies and hotel details a reader of the manual would fill in first.
bool AddHotelDetails(TFrameManager& manager) {
    TSysCurrencyList currencies;
    const struct {
        const char* Name;
        const char* Symbol;
        double Rate;
    } foreign[] = {{"US Dollar", "US$", 0.92}, {"Pound Sterling", "£", 1.17}};
    for (const auto& entry : foreign) {
        TSysCurrency currency;
        currency.Name = QString::fromUtf8(entry.Name);
        currency.Symbol = QString::fromUtf8(entry.Symbol);
        currency.ExchangeRate = entry.Rate;
        currencies.Add(std::move(currency));
    }
    manager.Settings().SetSettingStr(ConfigSection, QStringLiteral("CurrencyMask"),
                                     QStringLiteral("€"));
    const QString company = QStringLiteral("Company");
    const std::pair<const char*, const char*> details[] = {
        {"Name", "Hotel Mirador"},
        {"Address", "Calle del Puerto 12"},
        {"City", "29001 Málaga"},
        {"Phone", "+34 952 000 000"},
        {"TaxName", "NIF"},
        {"TaxNum", "B-00000000"},
        {"WelcomeSlogan", "Thank you for staying with us"}};
    for (const auto& [key, value] : details) {
        manager.Settings().SetSettingStr(company, QString::fromLatin1(key),
                                         QString::fromUtf8(value));
    }
    const std::pair<const char*, const char*> companies[] = {
        {"Atlántica Viajes", "Invoices monthly; contact Elena Vidal"},
        {"Nordlicht Consulting", "Corporate rate, 10% discount"},
        {"Puerto Logistics", "Rooms paid by the company, extras by the guest"}};
    for (const auto& [name, notes] : companies) {
        TCompany firm;
        firm.Name = QString::fromUtf8(name);
        firm.Notes = QString::fromUtf8(notes);
        if (!manager.Guests().SaveCompany(firm)) {
            return false;
        }
    }
    return manager.Settings().SaveSettingSection(ConfigSection) &&
           manager.Settings().SaveSettingSection(company) &&
           manager.Rates().SaveCurrencies(currencies);
}

// A front office and housekeeping with their roles, so the staff and permission pictures show
// more than the built-in administrator.
bool AddStaff(TFrameManager& manager) {
    struct TRoleRow {
        const char* Name;
        const char* Rights;
        const char* Description;
    };
    const TRoleRow roleRows[] = {
        {"Manager",
         "1|2|16|17|18|19|20|21|3|22|23|24|25|4|5|6|7|8|10|11|12|14|15|58|61|53|59|54|55|56|57",
         "Front desk, reports, settings and backups"},
        {"Housekeeping", "6|11", "The dirty room list"}};
    QHash<QString, TRole> roles;
    // The receptionists keep the role every new staff member starts with.
    roles.insert(QStringLiteral("Front Desk"),
                 TRole{BuiltIn::NewStaffRoleID, QStringLiteral("Front Desk"), {}, {}, 0});
    for (const TRoleRow& row : roleRows) {
        TRole role;
        role.Name = QString::fromLatin1(row.Name);
        role.RightStr = QString::fromLatin1(row.Rights);
        role.Description = QString::fromLatin1(row.Description);
        if (!manager.Security().SaveRole(role)) {
            return false;
        }
        roles.insert(role.Name, role);
    }
    QHash<QString, TDepartment> departments;
    for (const char* name : {"Front Office", "Housekeeping"}) {
        TDepartment department;
        department.Name = QString::fromLatin1(name);
        if (!manager.Security().SaveDepartment(department)) {
            return false;
        }
        departments.insert(department.Name, department);
    }
    const struct {
        const char* Name;
        const char* Department;
        const char* Role;
        const char* Phone;
    } staffRows[] = {{"Lucía Romero", "Front Office", "Front Desk", "+34 600 100 201"},
                     {"Daniel Weber", "Front Office", "Front Desk", "+34 600 100 202"},
                     {"Marta Gil", "Front Office", "Manager", "+34 600 100 200"},
                     {"Rosa Medina", "Housekeeping", "Housekeeping", "+34 600 100 210"}};
    for (const auto& row : staffRows) {
        const TDepartment& department = departments[QString::fromLatin1(row.Department)];
        const TRole& role = roles[QString::fromLatin1(row.Role)];
        TStaff staff;
        staff.Name = QString::fromUtf8(row.Name);
        staff.Phone1 = QString::fromLatin1(row.Phone);
        staff.Department = department.Name;
        staff.DepartmentID = department.ID;
        staff.Role = role.Name;
        staff.RoleID = role.ID;
        staff.Password = Password::Hash(QString());
        if (!manager.Security().SaveStaff(staff)) {
            return false;
        }
    }
    return true;
}

// Lets the windows lay themselves out, paint, and run their short search delays.
void Settle(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    } while (!deadline.hasExpired());
}

// The search delay of the pickers is under a second; other windows only need their events run.
int SettleTime(const QWidget& window) {
    return window.objectName().endsWith(QStringLiteral("SelectForm")) ||
                   window.objectName() == QStringLiteral("CompanyForm")
               ? 1000
               : 100;
}

QString MessageText(const QDialog& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts.join(u' ');
}

// Moves every date field of the section by the same number of days, so the section shows the
// period around the demo hotel's day instead of around today. The later end moves first when
// moving on, the earlier when moving back, so a period never turns round on the way.
void MoveDates(QWidget& section, int days) {
    QList<QDateEdit*> fields = section.findChildren<QDateEdit*>();
    std::sort(fields.begin(), fields.end(), [days](const QDateEdit* a, const QDateEdit* b) {
        return days > 0 ? a->date() > b->date() : a->date() < b->date();
    });
    for (QDateEdit* field : fields) {
        field->setDate(field->date().addDays(days));
    }
}

// New payments and services are stamped with the current day and time: the pictures show the
// demo hotel's day at a fixed time instead.
void FixClock(QWidget& dialog) {
    for (QDateEdit* field : dialog.findChildren<QDateEdit*>()) {
        if (field->date() == QDate::currentDate()) {
            field->setDate(ManualDemoDay());
        }
    }
    for (QTimeEdit* field : dialog.findChildren<QTimeEdit*>()) {
        field->setTime(QTime(10, 30));
    }
}

template <typename T>
T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// The ribbon shows the tab that holds the section's button, as after a click on it.
void ShowButtonTab(TMainForm& form, const QString& buttonName) {
    TRibbon* ribbon = form.Ribbon();
    for (QWidget* widget = ribbon->Button(buttonName); widget; widget = widget->parentWidget()) {
        if (ribbon->indexOf(widget) >= 0) {
            ribbon->setCurrentWidget(widget);
            return;
        }
    }
}

// A section with a tree shows the records of a node: the first room rate with its prices, the
// staff of the front office.
void FocusTreeNode(QWidget& section) {
    auto* tree = Child<QTreeWidget>(section, "lstMain");
    if (!tree || tree->topLevelItemCount() == 0 || tree->topLevelItem(0)->childCount() == 0) {
        return;
    }
    QTreeWidgetItem* node = tree->topLevelItem(0)->child(0);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        for (int column = 0; column < (*it)->columnCount(); ++column) {
            if ((*it)->text(column) == QStringLiteral("Front Office")) {
                node = *it;
            }
        }
    }
    tree->setCurrentItem(node);
}

// The permission list opens on the built-in administrator, whose role cannot be edited: the
// pictures show the manager's.
void FocusEditableRole(QWidget& section) {
    auto* grid = Child<QTableView>(section, "GridTable");
    if (!grid || section.objectName() != QStringLiteral("PermissionSectionForm")) {
        return;
    }
    const QModelIndexList found =
        grid->model()->match(grid->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Manager"),
                             1, Qt::MatchExactly);
    if (!found.isEmpty()) {
        grid->setCurrentIndex(found.first());
    }
}

// Reports cover the demo hotel's month, the monthly sales its year.
void SetReportPeriod(QWidget& section) {
    auto* from = Child<QDateEdit>(section, "edtFrom");
    auto* to = Child<QDateEdit>(section, "edtTo");
    if (!from || !to || !section.objectName().endsWith(QStringLiteral("ReportSectionForm"))) {
        return;
    }
    const QDate day = ManualDemoDay();
    const bool wholeYear = section.objectName() == QStringLiteral("MonthlySaleReportSectionForm");
    const QDate first = wholeYear ? QDate(day.year(), 1, 1) : QDate(day.year(), day.month(), 1);
    const QDate last = wholeYear ? QDate(day.year(), 12, 31) : first.addMonths(1).addDays(-1);
    to->setDate(last);
    from->setDate(first);
}

class TScreenshotRun {
public:
    TScreenshotRun(const QString& outputFolder, int langIndex)
        : m_folder(outputFolder), m_langIndex(langIndex) {}

    bool Run(QString* error);

private:
    using THandler = std::function<void(QDialog& dialog)>;

    void Save(QWidget& widget, const QString& name);
    void Trigger(QWidget& parent, const char* actionName);
    void Click(QWidget& parent, const char* buttonName);
    int ShowDialog(QDialog& dialog);
    void ShootLogin(TFrameManager& manager);
    void ShootSections(TMainForm& form);
    void ShootSettings(TMainForm& form);
    void ShootDocuments(TMainForm& form);
    void SaveTicket(const QString& device, const QString& name);

    QString m_folder;
    int m_langIndex;
    QHash<QString, THandler> m_handlers;
    QStringList m_problems;
};

void TScreenshotRun::Save(QWidget& widget, const QString& name) {
    const QString fileName = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(fileName, "PNG")) {
        m_problems << QStringLiteral("Cannot write ") + fileName;
    }
}

void TScreenshotRun::Trigger(QWidget& parent, const char* actionName) {
    auto* action = Child<QAction>(parent, actionName);
    if (!action || !action->isEnabled()) {
        m_problems << QStringLiteral("%1: %2 is not there or not enabled")
                          .arg(parent.objectName(), QString::fromLatin1(actionName));
        return;
    }
    action->trigger();
}

void TScreenshotRun::Click(QWidget& parent, const char* buttonName) {
    auto* button = Child<QAbstractButton>(parent, buttonName);
    if (!button || !button->isEnabled()) {
        m_problems << QStringLiteral("%1: %2 is not there or not enabled")
                          .arg(parent.objectName(), QString::fromLatin1(buttonName));
        return;
    }
    button->click();
}

// Every dialog is shown, pictured under its own name (or as its handler says) and closed
// without its OK: nothing is saved. A message means the screens are not what the manual shows.
int TScreenshotRun::ShowDialog(QDialog& dialog) {
    if (qobject_cast<TMessageDialogBase*>(&dialog)) {
        m_problems << dialog.objectName() + QStringLiteral(": ") + MessageText(dialog);
        return QDialog::Rejected;
    }
    dialog.show();
    FixClock(dialog);
    Settle(SettleTime(dialog));
    const THandler handler = m_handlers.value(dialog.objectName());
    if (handler) {
        handler(dialog);
    } else {
        Save(dialog, dialog.objectName());
    }
    dialog.hide();
    return QDialog::Rejected;
}

void TScreenshotRun::ShootLogin(TFrameManager& manager) {
    TLoginForm login(manager);
    login.show();
    Settle(SettleTime(login));
    Save(login, login.objectName());
    login.hide();
    if (manager.Security().Login(QStringLiteral("Admin"), QString()).isEmpty()) {
        m_problems << QStringLiteral("Admin cannot log in with an empty password");
    }
}

// The main window with each section, and the edit dialog of each list's focused row; the
// reservation dialog also opens its room, service and payment dialogs.
void TScreenshotRun::ShootSections(TMainForm& form) {
    const int days = static_cast<int>(QDate::currentDate().daysTo(ManualDemoDay()));
    m_handlers.insert(QStringLiteral("ReservationEditForm"), [this](QDialog& dialog) {
        Save(dialog, dialog.objectName());
        Click(dialog, "btnGuest");
        Click(dialog, "btnRoom");
        Trigger(dialog, "AddServiceAction");
        Click(dialog, "btnAddPayment");
    });
    // The guest's company is chosen from the company list.
    m_handlers.insert(QStringLiteral("GuestEditForm"), [this](QDialog& dialog) {
        Save(dialog, dialog.objectName());
        Click(dialog, "btnCompany");
    });
    // A payment in the first foreign currency.
    m_handlers.insert(QStringLiteral("ReservationMCPaymentEditForm"), [this](QDialog& dialog) {
        auto* currencies = Child<QToolButton>(dialog, "btnCurrencyType");
        auto* amount = Child<TMoneyEdit>(dialog, "edtForeignTotal");
        if (currencies && currencies->menu() && currencies->menu()->actions().size() > 1 &&
            amount) {
            currencies->menu()->actions().at(1)->trigger();
            amount->setValue(TMoney::FromCents(20000));
            Settle(100);
        }
        Save(dialog, dialog.objectName());
    });
    for (const TSectionEntry& entry : TMainForm::SectionTable()) {
        TSectionBaseForm* section = form.Section(entry.FormName);
        if (!section) {
            m_problems << entry.FormName + QStringLiteral(" was not created");
            continue;
        }
        form.ShowSection(section);
        if (auto* searchCenter = qobject_cast<TRoomSearchCenterSectionForm*>(section)) {
            searchCenter->SetToday(ManualDemoDay());
        } else if (auto* rates = qobject_cast<TRoomRateSectionForm*>(section)) {
            rates->SetToday(ManualDemoDay());
        }
        ShowButtonTab(form, entry.ButtonName);
        MoveDates(*section, days);
        SetReportPeriod(*section);
        section->RefreshSection();
        FocusTreeNode(*section);
        FocusEditableRole(*section);
        Settle(100);
        Save(form, entry.FormName);
        // The edit dialogs of the focused row.
        for (const char* name : {"EditAction", "StaffEditAction", "UpdateAction"}) {
            auto* action = Child<QAction>(*section, name);
            if (action && action->isEnabled()) {
                action->trigger();
            }
        }
    }
}

// The settings on both pages, and a foreign currency.
void TScreenshotRun::ShootSettings(TMainForm& form) {
    m_handlers.insert(QStringLiteral("OptionForm"), [this](QDialog& dialog) {
        Save(dialog, dialog.objectName());
        Click(dialog, "btnEdit");
        if (auto* pages = Child<QListWidget>(dialog, "lstFrameList")) {
            pages->setCurrentRow(1);
            Settle(100);
            Save(dialog, QStringLiteral("CompanyOptionForm"));
        }
    });
    form.Action(QStringLiteral("CommonOptionAction"))->trigger();
    form.Action(QStringLiteral("ChangePasswordAction"))->trigger();
}

// The focused reservation's invoice as a PDF (the build turns its page into a picture) and as the
// ticket of an 80 mm thermal printer.
void TScreenshotRun::ShootDocuments(TMainForm& form) {
    TSectionBaseForm* section = form.Section(QStringLiteral("ReservationSectionForm"));
    if (!section) {
        return;
    }
    form.ShowSection(section);
    Settle(100);
    const QString pdf = QDir(m_folder).filePath(QStringLiteral("Invoice.pdf"));
    UiSeams().getSaveFileName = [pdf](QWidget*, const QString&, const QString&, const QString&) {
        return pdf;
    };
    // The confirmation names the file where the build put it: not a picture for the manual.
    m_handlers.insert(QStringLiteral("PDFConfirmForm"), [](QDialog&) {});
    Trigger(*section, "InvoiceAction");
    if (!QFileInfo::exists(pdf)) {
        m_problems << QStringLiteral("No invoice was written to ") + pdf;
    }

    const QString device = QDir(m_folder).filePath(QStringLiteral("ticket.txt"));
    // The printer's device must be there before anything is printed on it.
    if (QFile printer(device); !printer.open(QIODevice::WriteOnly)) {
        m_problems << QStringLiteral("Cannot create ") + device;
        return;
    }
    Config::WriteConfigStr(ConfigSection, QStringLiteral("ThermalPrinter"), device);
    Config::WriteConfigStr(ConfigSection, QStringLiteral("ThermalCodePage"),
                           QStringLiteral("utf-8"));
    form.Stores().Settings().SetSettingInt(ConfigSection, QStringLiteral("Printer"), 1);
    form.Stores().Settings().SaveSettingSection(ConfigSection);
    Trigger(*section, "InvoiceAction");
    form.Stores().Settings().SetSettingInt(ConfigSection, QStringLiteral("Printer"), 0);
    form.Stores().Settings().SaveSettingSection(ConfigSection);
    SaveTicket(device, QStringLiteral("ThermalTicket"));
    QFile::remove(device);
}

// The ticket as the printer prints it: the lines in a fixed-width font on a strip of paper.
void TScreenshotRun::SaveTicket(const QString& device, const QString& name) {
    QFile file(device);
    if (!file.open(QIODevice::ReadOnly)) {
        m_problems << QStringLiteral("Cannot read the ticket from ") + device;
        return;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The paper feed at the end is for the printer.
    lines.removeIf([](const QString& line) { return line.startsWith(QChar(0x1B)); });
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    if (lines.isEmpty()) {
        m_problems << QStringLiteral("The thermal ticket is empty");
        return;
    }
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(15);
    // Measured on a picture, as it is drawn: the screen's resolution may differ.
    const QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(font, &probe);
    int width = 0;
    for (const QString& line : std::as_const(lines)) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    const int margin = 24;
    QImage ticket(width + 2 * margin,
                  static_cast<int>(lines.size()) * metrics.lineSpacing() + 2 * margin,
                  QImage::Format_RGB32);
    ticket.fill(Qt::white);
    QPainter painter(&ticket);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.drawText(margin,
                         margin + static_cast<int>(i) * metrics.lineSpacing() + metrics.ascent(),
                         lines.at(i));
    }
    painter.end();
    const QString fileName = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!ticket.save(fileName, "PNG")) {
        m_problems << QStringLiteral("Cannot write ") + fileName;
    }
}

bool TScreenshotRun::Run(QString* error) {
    if (!QDir().mkpath(m_folder)) {
        return Fail(error, QStringLiteral("Cannot create ") + m_folder);
    }
    TMainDataModule dataModule(Seed::SeedNewDatabase);
    if (dataModule.ConnectDatabase() != TMainDataModule::OpenResult::Opened) {
        return Fail(error, dataModule.LastError());
    }
    TFrameManager manager(dataModule);
    manager.Database().SetErrorReporter([this] {
        m_problems << QStringLiteral("A statement failed");
        return false;
    });
    manager.Database().SetNoticeReporter([this](const QString& text) { m_problems << text; });
    manager.LoadCaches();
    manager.Settings().SetSettingInt(ConfigSection, QStringLiteral("LangIndex"), m_langIndex);
    manager.Settings().SaveSettingSection(ConfigSection);
    manager.Settings().ReloadCaptions();

    const TUiSeams realSeams = UiSeams();
    UiSeams().execDialog = [this](QDialog& dialog) { return ShowDialog(dialog); };
    UiSeams().openUrl = [](const QUrl&) { return true; };
    ShootLogin(manager);
    if (m_problems.isEmpty()) {
        RegisterSections();
        TMainForm form(manager);
        form.resize(ManualWindowSize);
        form.show();
        Settle(100);
        if (form.size() != ManualWindowSize) {
            m_problems << QStringLiteral("The main window cannot be made %1 x %2")
                              .arg(ManualWindowSize.width())
                              .arg(ManualWindowSize.height());
        }
        ShootSections(form);
        ShootSettings(form);
        ShootDocuments(form);
        form.hide();
        form.FreeSections();
    }
    UiSeams() = realSeams;
    if (!m_problems.isEmpty()) {
        return Fail(error, m_problems.join(u'\n'));
    }
    return true;
}

}  // namespace

QDate ManualDemoDay() {
    return QDate(2026, 3, 17);
}

bool WriteManualDemoHotel(const QString& folder, QString* error) {
    if (!CreateDemoHotel(folder, ManualHotelSize(), nullptr, error, ManualDemoDay())) {
        return false;
    }
    TMainDataModule dataModule(Seed::SeedNewDatabase);
    if (dataModule.ConnectDatabase(QDir(folder).filePath(QStringLiteral("KDB.db"))) !=
        TMainDataModule::OpenResult::Opened) {
        return Fail(error, dataModule.LastError());
    }
    TFrameManager manager(dataModule);
    bool failed = false;
    manager.Database().SetErrorReporter([&failed] {
        failed = true;
        return false;
    });
    manager.LoadCaches();
    if (!AddHotelDetails(manager) || !AddStaff(manager) || failed) {
        return Fail(error, QStringLiteral("Cannot write the hotel details into ") + folder);
    }
    return true;
}

// The offscreen platform says for every window that it cannot pass size hints on; in the build
// that would bury what matters.
void QuietOffscreenPlatform() {
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains(QStringLiteral("propagateSizeHints"))) {
                previous(type, context, message);
            }
        });
}

bool MakeManualScreenshots(const QString& databaseFolder, const QString& outputFolder,
                           const QString& language, QString* error) {
    QuietOffscreenPlatform();
    if (language != QStringLiteral("en") && language != QStringLiteral("es")) {
        return Fail(error,
                    QStringLiteral("The language is \"en\" or \"es\", not \"%1\".").arg(language));
    }
    // The run changes settings and column widths: it works on a copy.
    QTemporaryDir work;
    const QString dataFolder = work.filePath(QStringLiteral("data"));
    if (!work.isValid() || !QDir().mkpath(dataFolder)) {
        return Fail(error, QStringLiteral("Cannot create a working folder"));
    }
    for (const QString& name : {QStringLiteral("KDB.db"), QStringLiteral("Config.ini")}) {
        if (!QFile::copy(QDir(databaseFolder).filePath(name), QDir(dataFolder).filePath(name))) {
            return Fail(error, QStringLiteral("Cannot copy %1 from %2").arg(name, databaseFolder));
        }
    }
    QSettings install(work.filePath(QStringLiteral("Install.ini")), QSettings::IniFormat);
    install.setValue(QStringLiteral("Install/DBFolder"), dataFolder);
    install.sync();
    Config::SetProgramFolder(work.path());
    TScreenshotRun run(QDir(outputFolder).absolutePath(), language == QStringLiteral("es") ? 2 : 1);
    return run.Run(error);
}
