/*
 * Tests the main window against a test database, with a section that logs its calls registered
 * under four section names in SetUp. Each of those sections appends "Name.Call" to the fixture's
 * shared m_log, so a test can compare the exact order of Init, Captions, Activate and Deactivate
 * calls. LoginWith rewrites the admin role's rights and the RoomStatus setting before logging in,
 * and ShowForm builds a fresh window from that login. The tests then check ribbon visibility,
 * section switching, language changes, closing, and the dialogs and URLs seen through
 * TDialogScript and UiSeams. TearDown destroys the form before removing the factories; the last
 * test registers the program's own sections instead.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "common/Icons.h"
#include "common/Product.h"
#include "common/Ribbon.h"
#include "common/SectionBaseForm.h"
#include "common/UiSeams.h"
#include "guests/Company.h"
#include "guests/CompanyForm.h"
#include "security/Rights.h"
#include "shell/MainForm.h"
#include "shell/OptionsForm.h"
#include "shell/SectionRegistry.h"

namespace {

// A section that writes down every call the main window makes on it.
class TTestSection : public TSectionBaseForm {
public:
    // The section keeps only a reference to the fixture's log, so the log must outlive every
    // section made here; TearDown resets the form first.
    TTestSection(TFrameManager& stores, QWidget* parent, const QString& name, QStringList& log)
        : TSectionBaseForm(stores, parent, name), m_log(log) {}

    void InitSection() override { Note(QStringLiteral("Init")); }
    void LoadSectionCaptions() override { Note(QStringLiteral("Captions")); }
    void RefreshSection() override { Note(QStringLiteral("Refresh")); }
    void ActivateSection() override { Note(QStringLiteral("Activate")); }
    void DeactivateSection() override { Note(QStringLiteral("Deactivate")); }

private:
    // Entries read like "GuestSectionForm.Activate": the object name the tests expect for the
    // section, a dot, then the call.
    void Note(const QString& call) { m_log << objectName() + u'.' + call; }

    QStringList& m_log;
};

// The four names that get a logging factory; right 6 still shows barRoom, but no factory is
// registered for it, so that button opens nothing.
const QStringList TestSections = {
    QStringLiteral("ReservationSectionForm"), QStringLiteral("GuestSectionForm"),
    QStringLiteral("StaffSectionForm"), QStringLiteral("DailyOccupancyReportSectionForm")};

// findChildren ignores visibility, so hidden buttons are listed too and every test can check each
// button's state.
QStringList AllButtons(const TRibbon* ribbon) {
    QStringList names;
    for (const TRibbonButton* button : ribbon->findChildren<TRibbonButton*>()) {
        names << button->objectName();
    }
    return names;
}

class MainFormTest : public ::testing::Test {
protected:
    // Registration must succeed for every name. The lambda captures this, so every section the
    // window makes, whenever it makes it, writes into this test's m_log.
    void SetUp() override {
        for (const QString& name : TestSections) {
            ASSERT_TRUE(TMainForm::RegisterSection(
                name, [this, name](TMainForm& mainForm, QWidget* parent) {
                    return new TTestSection(mainForm.Stores(), parent, name, m_log);
                }));
        }
    }

    // The form and its sections go before the factories whose lambdas capture this fixture, so the
    // next test registers each name afresh.
    void TearDown() override {
        m_form.reset();
        for (const QString& name : TestSections) {
            TMainForm::UnregisterSection(name);
        }
    }

    // Logs in as a user whose role grants exactly these rights.
    void LoginWith(const QString& rightStr, int roomStatus = 0) {
        // A null QString, as in the "no rights" case, is written as an empty string rather than a
        // null value. RoomStatus is saved before LoginAdmin, so the login sees both the new rights
        // and the setting. An ASSERT here returns only from this helper.
        m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                    {rightStr.isNull() ? QStringLiteral("") : rightStr, BuiltIn::AdminRoleID});
        m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"),
                                                QStringLiteral("RoomStatus"), roomStatus);
        ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
        m_db.LoginAdmin();
    }

    // Each call replaces the previous form; the new one is built before the old one is destroyed.
    // Waiting for activation lets key clicks reach the window. EXPECT rather than ASSERT lets the
    // reference be returned even on a timeout.
    TMainForm& ShowForm() {
        m_form = std::make_unique<TMainForm>(m_db.Manager());
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        return *m_form;
    }

    // Looks the button up by object name under the form currently shown.
    TRibbonButton* Button(const QString& name) { return Find<TRibbonButton>(m_form.get(), name); }
    // Empty when no section is shown, for example when the rights grant no section.
    QString Current() const {
        return m_form->CurrentSection() ? m_form->CurrentSection()->objectName() : QString();
    }

    TTestDatabase m_db;
    QStringList m_log;
    std::unique_ptr<TMainForm> m_form;
};

// One row of the rights table. RightStr lists right numbers separated by "|", RoomStatus is the
// setting saved before login, and Title names the case in failure traces.
struct TRightsCase {
    const char* Title;
    QString RightStr;
    int RoomStatus;
    QStringList Buttons;  // shown besides the language and help buttons
    QStringList Tabs;     // shown besides the language and help tabs
    QStringList Groups;   // shown besides the language and help groups
};

// The four buttons in "always" stay visible whatever the rights; every other button must be
// visible exactly when its case lists it.
TEST_F(MainFormTest, RibbonShowsOnlyWhatTheRightsAllow) {
    const QStringList always = {QStringLiteral("barEnglish"), QStringLiteral("barSpanish"),
                                QStringLiteral("barHelp"), QStringLiteral("barAbout")};
    // In the last case "x" is not a number, and neither it nor the "0" and "62" pieces adds any
    // button: the listed buttons are those of rights 1, 14, 12 and 11. The housekeeping pair shows
    // that RoomStatus 1 adds barDirtyList and the ReservationManagerBar group to right 6.
    const std::vector<TRightsCase> cases = {
        {"no rights", {}, 1, {}, {}, {}},
        {"only the settings",
         QStringLiteral("10"),
         0,
         {QStringLiteral("barCommonOption"), QStringLiteral("barCurrency")},
         {QStringLiteral("HomeTab")},
         {QStringLiteral("SystemManagerBar"), QStringLiteral("HotelManagerBar")}},
        {"rooms without housekeeping",
         QStringLiteral("6"),
         0,
         {QStringLiteral("barRoom")},
         {QStringLiteral("HomeTab")},
         {QStringLiteral("HotelManagerBar")}},
        {"rooms with housekeeping",
         QStringLiteral("6"),
         1,
         {QStringLiteral("barRoom"), QStringLiteral("barDirtyList")},
         {QStringLiteral("HomeTab")},
         {QStringLiteral("HotelManagerBar"), QStringLiteral("ReservationManagerBar")}},
        {"odd pieces are ignored",
         QStringLiteral("1|x|0|62|14|12|11"),
         0,
         {QStringLiteral("barReservation"), QStringLiteral("barDailyOccupancyReport"),
          QStringLiteral("barBackupDB"), QStringLiteral("barChangePassword")},
         {QStringLiteral("HomeTab"), QStringLiteral("ReportTab"), QStringLiteral("AdminTab")},
         {QStringLiteral("ReservationManagerBar"), QStringLiteral("SystemManagerBar"),
          QStringLiteral("ReportBar"), QStringLiteral("DBManagerBar")}},
    };
    // Each case logs in again and builds a new window, so no visibility carries over from the
    // previous case.
    for (const TRightsCase& rightsCase : cases) {
        SCOPED_TRACE(rightsCase.Title);
        LoginWith(rightsCase.RightStr, rightsCase.RoomStatus);
        ShowForm();
        TRibbon* ribbon = m_form->Ribbon();
        for (const QString& name : AllButtons(ribbon)) {
            EXPECT_EQ(!Button(name)->isHidden(),
                      rightsCase.Buttons.contains(name) || always.contains(name))
                << qPrintable(name);
        }
        // The language and help tabs, with every group in them, must be shown in all cases; any
        // other tab or group must be shown exactly when the case lists it.
        for (TRibbonTab* tab : ribbon->Tabs()) {
            const bool fixed = tab->objectName() == QStringLiteral("LanguageTab") ||
                               tab->objectName() == QStringLiteral("HelpTab");
            EXPECT_EQ(ribbon->IsTabShown(tab), fixed || rightsCase.Tabs.contains(tab->objectName()))
                << qPrintable(tab->objectName());
            for (TRibbonGroup* group : tab->Groups()) {
                EXPECT_EQ(!group->isHidden(),
                          fixed || rightsCase.Groups.contains(group->objectName()))
                    << qPrintable(group->objectName());
            }
        }
    }
}

// With every right and housekeeping on, all buttons but barSomali are visible. The count of 32
// includes that hidden one, because AllButtons lists hidden buttons as well.
TEST_F(MainFormTest, AllRightsShowEveryButtonButSomali) {
    LoginWith(Rights::AllRights(), 1);
    ShowForm();
    for (const QString& name : AllButtons(m_form->Ribbon())) {
        EXPECT_EQ(Button(name)->isHidden(), name == QStringLiteral("barSomali"))
            << qPrintable(name);
    }
    EXPECT_EQ(AllButtons(m_form->Ribbon()).size(), 32);
}

// Rights 10 and 11 grant no section. F5 and the guest action must then do nothing, and an empty
// log shows that no section was even created.
TEST_F(MainFormTest, NoSectionRightLeavesTheWorkingAreaEmpty) {
    LoginWith(QStringLiteral("10|11"));
    ShowForm();
    EXPECT_EQ(m_form->CurrentSection(), nullptr);
    EXPECT_TRUE(m_form->Sections().isEmpty());
    QTest::keyClick(m_form.get(), Qt::Key_F5);
    m_form->Action(QStringLiteral("GuestAction"))->trigger();
    EXPECT_EQ(m_form->CurrentSection(), nullptr);
    EXPECT_TRUE(m_log.isEmpty()) << qPrintable(m_log.join(u' '));
}

// Only the first section is made at login; the others when first opened, and once.
TEST_F(MainFormTest, SectionsAreCreatedOnceAndShownOneAtATime) {
    // Rights 1, 3, 6 and 8: reservations, guests, rooms (no section registered) and staff.
    LoginWith(QStringLiteral("1|3|6|8"));
    // At login only the reservation section is made, and it receives Init, Captions and Activate
    // in that order.
    ShowForm();
    EXPECT_EQ(m_log, (QStringList{"ReservationSectionForm.Init", "ReservationSectionForm.Captions",
                                  "ReservationSectionForm.Activate"}));
    EXPECT_EQ(Current(), QStringLiteral("ReservationSectionForm"));
    EXPECT_TRUE(Button(QStringLiteral("barReservation"))->isChecked());
    EXPECT_EQ(m_form->Section(QStringLiteral("DailyOccupancyReportSectionForm")), nullptr);

    m_log.clear();
    // A section opened for the first time gets Init and Captions before the old section is
    // deactivated, then its own Activate.
    ClickButton(Button(QStringLiteral("barGuest")));
    EXPECT_EQ(m_log,
              (QStringList{"GuestSectionForm.Init", "GuestSectionForm.Captions",
                           "ReservationSectionForm.Deactivate", "GuestSectionForm.Activate"}));
    m_log.clear();
    // Going back and forth reuses the sections already made: only Deactivate and Activate are
    // logged, with no second Init.
    ClickButton(Button(QStringLiteral("barReservation")));
    ClickButton(Button(QStringLiteral("barGuest")));
    EXPECT_EQ(m_log,
              (QStringList{"GuestSectionForm.Deactivate", "ReservationSectionForm.Activate",
                           "ReservationSectionForm.Deactivate", "GuestSectionForm.Activate"}));
    EXPECT_EQ(Current(), QStringLiteral("GuestSectionForm"));
    EXPECT_TRUE(m_form->CurrentSection()->isVisible());
    EXPECT_FALSE(m_form->Section(QStringLiteral("ReservationSectionForm"))->isVisible());
    // Sections are placed in the widget named MainPanel, and only the current one is visible.
    EXPECT_EQ(m_form->CurrentSection()->parentWidget()->objectName(), QStringLiteral("MainPanel"));
    EXPECT_TRUE(Button(QStringLiteral("barGuest"))->isChecked());
    EXPECT_FALSE(Button(QStringLiteral("barReservation"))->isChecked());

    // Pressing the visible section's button again keeps it pressed and changes nothing.
    m_log.clear();
    ClickButton(Button(QStringLiteral("barGuest")));
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_TRUE(Button(QStringLiteral("barGuest"))->isChecked());

    // A section without a factory has its button, which does nothing.
    ASSERT_FALSE(Button(QStringLiteral("barRoom"))->isHidden());
    // Right 6 shows barRoom, but with no factory for it the click leaves the guest section current
    // and barRoom unchecked.
    ClickButton(Button(QStringLiteral("barRoom")));
    EXPECT_EQ(Current(), QStringLiteral("GuestSectionForm"));
    EXPECT_FALSE(Button(QStringLiteral("barRoom"))->isChecked());
    EXPECT_TRUE(Button(QStringLiteral("barGuest"))->isChecked());

    // The log was cleared before the two clicks, and they added nothing, so F5 shows exactly one
    // Refresh, sent to the current section only.
    QTest::keyClick(m_form.get(), Qt::Key_F5);
    EXPECT_EQ(m_log, QStringList{"GuestSectionForm.Refresh"});

    // Ctrl+digit on the main keyboard and on the keypad.
    m_log.clear();
    // Ctrl+7 opens the staff section, making it with Init and Captions. Ctrl with the keypad 1
    // returns to the reservation section, which is already made and is only activated.
    QTest::keyClick(m_form.get(), Qt::Key_7, Qt::ControlModifier);
    EXPECT_EQ(Current(), QStringLiteral("StaffSectionForm"));
    QTest::keyClick(m_form.get(), Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Current(), QStringLiteral("ReservationSectionForm"));
    EXPECT_EQ(m_log,
              (QStringList{"StaffSectionForm.Init", "StaffSectionForm.Captions",
                           "GuestSectionForm.Deactivate", "StaffSectionForm.Activate",
                           "StaffSectionForm.Deactivate", "ReservationSectionForm.Activate"}));
}

// With right 1 alone the guest button is hidden, and Ctrl+3, whether typed on the main keyboard or
// the keypad, must neither make nor show the guest section.
TEST_F(MainFormTest, ShortcutOfAHiddenButtonDoesNothing) {
    LoginWith(QStringLiteral("1"));
    ShowForm();
    ASSERT_EQ(Current(), QStringLiteral("ReservationSectionForm"));
    QTest::keyClick(m_form.get(), Qt::Key_3, Qt::ControlModifier);
    QTest::keyClick(m_form.get(), Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Current(), QStringLiteral("ReservationSectionForm"));
    EXPECT_EQ(m_form->Section(QStringLiteral("GuestSectionForm")), nullptr);
    EXPECT_FALSE(m_log.contains(QStringLiteral("GuestSectionForm.Activate")));
}

// With only right 14 the daily occupancy report is the first section shown and its button is
// checked, while barOccupancyRatioReport stays hidden.
TEST_F(MainFormTest, ReportSectionsFollowTheirMainFormRight) {
    LoginWith(QStringLiteral("14"));
    ShowForm();
    EXPECT_EQ(Current(), QStringLiteral("DailyOccupancyReportSectionForm"));
    EXPECT_TRUE(Button(QStringLiteral("barDailyOccupancyReport"))->isChecked());
    EXPECT_TRUE(Button(QStringLiteral("barOccupancyRatioReport"))->isHidden());
}

// The guest section is opened first, so two sections exist before the switch; the log is cleared
// so only the recaptioning shows.
TEST_F(MainFormTest, SpanishRecaptionsTheRibbonAndEverySectionAndIsKept) {
    LoginWith(Rights::AllRights(), 1);
    ShowForm();
    ClickButton(Button(QStringLiteral("barGuest")));
    m_log.clear();

    ClickButton(Button(QStringLiteral("barSpanish")));

    EXPECT_TRUE(Button(QStringLiteral("barSpanish"))->isChecked());
    EXPECT_FALSE(Button(QStringLiteral("barEnglish"))->isChecked());
    // Hidden sections made so far are re-captioned as well, in table order; one made later
    // starts in the language chosen.
    EXPECT_EQ(m_log, (QStringList{"ReservationSectionForm.Captions", "GuestSectionForm.Captions"}));
    m_log.clear();
    ClickButton(Button(QStringLiteral("barStaff")));
    // Only the first two entries are compared; the Deactivate and Activate calls of the switch
    // follow them.
    EXPECT_EQ(m_log.mid(0, 2), (QStringList{"StaffSectionForm.Init", "StaffSectionForm.Captions"}));
    // Index 2 is Spanish here, and index 1 is English, as the switch back at the end shows.
    EXPECT_EQ(m_db.Manager().Settings().LangIndex(), 2);

    // Reads the Spanish caption table from the resources. Lines split on a tab, and rows without
    // exactly two fields, such as a trailing empty line, are skipped.
    QFile file(QStringLiteral(":/captions/es/MainForm.tsv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QHash<QString, QString> spanish;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList row = QString::fromUtf8(line).split(u'\t');
        if (row.size() == 2) {
            spanish.insert(row[0], row[1]);
        }
    }
    TRibbon* ribbon = m_form->Ribbon();
    for (const QString& name : AllButtons(ribbon)) {
        // A button's caption is keyed by its default action's object name, not by the button's own
        // name.
        const QString action = Button(name)->defaultAction()->objectName();
        // A long caption is shown on two lines, each narrower than the whole.
        const QString shown = Button(name)->text();
        // Line breaks in a wrapped caption are compared as spaces against the single-line table
        // entry.
        EXPECT_EQ(QString(shown).replace(u'\n', u' '), spanish.value(action)) << qPrintable(name);
        if (shown.contains(u'\n')) {
            const QFontMetrics metrics = Button(name)->fontMetrics();
            for (const QString& line : shown.split(u'\n')) {
                EXPECT_LT(metrics.horizontalAdvance(line),
                          metrics.horizontalAdvance(spanish.value(action)))
                    << qPrintable(name);
            }
        }
        // Screen-tip keys are "st" plus the button name without its "bar" prefix: barStaff gives
        // "stStaff". The tip must open with that title, HTML-escaped and in bold.
        EXPECT_TRUE(Button(name)->ScreenTip().startsWith(
            QStringLiteral("<b>%1</b>")
                .arg(spanish.value(QStringLiteral("st") + name.mid(3)).toHtmlEscaped())))
            << qPrintable(name);
    }
    for (TRibbonTab* tab : ribbon->Tabs()) {
        EXPECT_EQ(ribbon->tabText(ribbon->indexOf(tab)), spanish.value(tab->objectName()));
        for (TRibbonGroup* group : tab->Groups()) {
            EXPECT_EQ(group->Caption(), spanish.value(group->objectName()));
        }
    }
    EXPECT_EQ(Button(QStringLiteral("barStaff"))->ScreenTip(),
              QStringLiteral("<b>Gestión de personal</b><br/>Gestione su personal"));

    // The choice is this desk's, kept in its "Config.ini"; the hotel's language is left alone.
    EXPECT_EQ(Config::ReadConfigInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 0), 2);
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From SysConfig Where [Section] = "
                                         "'Config' And Ident = 'LangIndex' And [Value] = '2'"))
                  .toInt(),
              0);
    // The form is destroyed and the database restarted before a fresh login, so the Spanish choice
    // must come back from the config file alone.
    m_form.reset();
    m_db.Restart();
    m_db.LoginAdmin();
    EXPECT_EQ(m_db.Manager().Settings().LangIndex(), 2);
    ShowForm();
    EXPECT_TRUE(Button(QStringLiteral("barSpanish"))->isChecked());
    EXPECT_EQ(Button(QStringLiteral("barGuest"))->text(), QStringLiteral("Huéspedes"));

    // Switching back to English recaptions the buttons and screen tips and stores index 1.
    ClickButton(Button(QStringLiteral("barEnglish")));
    EXPECT_EQ(Button(QStringLiteral("barGuest"))->text(), QStringLiteral("Guests"));
    EXPECT_EQ(Button(QStringLiteral("barStaff"))->ScreenTip(),
              QStringLiteral("<b>Staff Management</b><br/>Manage your staff"));
    EXPECT_EQ(m_db.Manager().Settings().LangIndex(), 1);
}

// Both sections exist after login, and the QPointer turns null once the guest section is deleted.
TEST_F(MainFormTest, ClosingAsksFirstAndFreesTheSections) {
    LoginWith(QStringLiteral("1|3"));
    ShowForm();
    QPointer<TSectionBaseForm> guests = m_form->Section(QStringLiteral("GuestSectionForm"));
    ASSERT_FALSE(guests.isNull());
    {
        // The script lives only within these braces, so it answers the exit question for this one
        // close only.
        TDialogScript script(TDialogScript::Reject);
        EXPECT_FALSE(m_form->close());
        EXPECT_EQ(script.Messages(),
                  QStringList{QStringLiteral("Are you sure you want to exit this application?")});
    }
    // After the refusal the window is still shown and the guest section still exists.
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_FALSE(guests.isNull());
    {
        TDialogScript script(TDialogScript::Accept);
        EXPECT_TRUE(m_form->close());
    }
    // After the acceptance the window is hidden, the sections are freed and no current section is
    // left.
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_TRUE(guests.isNull());
    EXPECT_EQ(m_form->CurrentSection(), nullptr);
}

// Right 11 shows barChangePassword. Help must open exactly one local file through the openUrl
// seam, while About and the password dialog are opened and rejected through the script.
TEST_F(MainFormTest, HelpAboutAndPasswordOpenTheirWindows) {
    LoginWith(QStringLiteral("11"));
    ShowForm();
    QList<QUrl> opened;
    TDialogScript script(TDialogScript::Reject);
    UiSeams().openUrl = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    ClickButton(Button(QStringLiteral("barHelp")));
    ClickButton(Button(QStringLiteral("barAbout")));
    ClickButton(Button(QStringLiteral("barChangePassword")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(script.Opened(),
              (QStringList{QStringLiteral("AboutForm"), QStringLiteral("PasswordEditForm")}));
}

TEST_F(MainFormTest, HelpOpensTheManualOfTheLanguageOrSaysNoBrowserStarted) {
    struct TCase {
        int LangIndex;
        bool BrowserStarts;
        QString Page;
        QString Message;
    };
    LoginWith(QStringLiteral("1"));
    ShowForm();
    // c refers to an element of the braced list, which lives for the whole loop, so the seam
    // lambda may capture it by reference.
    for (const TCase& c :
         {TCase{1, true, QStringLiteral("/manual/en/index.html"), {}},
          TCase{2, true, QStringLiteral("/manual/es/index.html"), {}},
          TCase{1, false, QStringLiteral("/manual/en/index.html"),
                QStringLiteral("No web browser could be started to show the user manual ")}}) {
        SCOPED_TRACE(c.LangIndex);
        // Triggering the language action directly switches the language before help is asked for
        // the manual.
        m_form
            ->Action(c.LangIndex == 2 ? QStringLiteral("SpanishAction")
                                      : QStringLiteral("EnglishAction"))
            ->trigger();
        QList<QUrl> opened;
        TDialogScript script;
        UiSeams().openUrl = [&opened, &c](const QUrl& url) {
            opened << url;
            return c.BrowserStarts;
        };
        ClickButton(Button(QStringLiteral("barHelp")));
        ASSERT_EQ(opened.size(), 1);
        const QString file = opened[0].toLocalFile();
        EXPECT_TRUE(file.endsWith(c.Page)) << qPrintable(file);
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        // The manual page opened must be in the chosen language, checked through its lang
        // attribute.
        EXPECT_TRUE(page.readAll().contains(c.LangIndex == 2 ? "lang=\"es\"" : "lang=\"en\""));
        // When the seam reports that no browser started, exactly one message must follow, and it
        // must name the file with native separators.
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(script.Messages().isEmpty());
        } else {
            ASSERT_EQ(script.Messages().size(), 1);
            EXPECT_TRUE(script.Messages()[0].startsWith(c.Message));
            EXPECT_TRUE(script.Messages()[0].contains(QDir::toNativeSeparators(file)));
        }
    }
}

// Rights 1, 6 and 10 with RoomStatus 0 keep barDirtyList hidden until the settings change.
TEST_F(MainFormTest, SettingsReapplyRightsAndReactivateTheSection) {
    LoginWith(QStringLiteral("1|6|10"), 0);
    ShowForm();
    ASSERT_TRUE(Button(QStringLiteral("barDirtyList"))->isHidden());
    m_log.clear();
    // The settings are saved while the dialog is open.
    TDialogScript script([this](QDialog& dialog) {
        m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"),
                                                QStringLiteral("RoomStatus"), 1);
        EXPECT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
        return TDialogScript::Reject(dialog);
    });
    // Ctrl+9 opens the options dialog. Even though the dialog is rejected, the saved RoomStatus 1
    // is applied: barDirtyList appears, and the current section gets a single Activate with no
    // Deactivate.
    QTest::keyClick(m_form.get(), Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(script.Opened(), QStringList{"OptionForm"});
    EXPECT_FALSE(Button(QStringLiteral("barDirtyList"))->isHidden());
    EXPECT_EQ(m_log, QStringList{"ReservationSectionForm.Activate"});
}

// Taxes, currencies and companies have buttons of their own, offered by the rights that govern
// that data elsewhere: taxes by adding or editing reservations, currencies by the settings,
// companies by the guest section.
TEST_F(MainFormTest, TaxCurrencyAndCompanyButtonsFollowTheirRights) {
    struct TCase {
        QString RightStr;
        QStringList Shown;
    };
    const QStringList buttons = {QStringLiteral("barTaxRatio"), QStringLiteral("barCurrency"),
                                 QStringLiteral("barCompany")};
    const QStringList dialogs = {QStringLiteral("TaxRatioForm"), QStringLiteral("OptionForm"),
                                 QStringLiteral("CompanyForm")};
    // Rights 16 or 17 show barTaxRatio, 10 shows barCurrency and 3 shows barCompany. Rights 1, 18
    // and 19 show none of the three, and neither do 22, 23 and 24 without right 3.
    for (const TCase& c : {TCase{QStringLiteral("16"), {QStringLiteral("barTaxRatio")}},
                           TCase{QStringLiteral("17"), {QStringLiteral("barTaxRatio")}},
                           TCase{QStringLiteral("1|18|19"), {}},
                           TCase{QStringLiteral("10"), {QStringLiteral("barCurrency")}},
                           TCase{QStringLiteral("3"), {QStringLiteral("barCompany")}},
                           TCase{QStringLiteral("22|23|24"), {}}}) {
        SCOPED_TRACE(qPrintable(c.RightStr));
        LoginWith(c.RightStr);
        ShowForm();
        TDialogScript script(TDialogScript::Reject);
        QStringList expected;
        // Each action is triggered even when its button is hidden. The expected dialog list is
        // built in button order, so a refused action must open nothing.
        for (qsizetype index = 0; index < buttons.size(); ++index) {
            TRibbonButton* button = Button(buttons[index]);
            EXPECT_EQ(!button->isHidden(), c.Shown.contains(buttons[index]))
                << qPrintable(buttons[index]);
            // The action itself refuses too, as a shortcut would reach it.
            button->defaultAction()->trigger();
            if (c.Shown.contains(buttons[index])) {
                expected << dialogs[index];
            }
        }
        EXPECT_EQ(script.Opened(), expected);
    }
}

// From the ribbon the company list manages the companies: nothing to pick, and only the changes
// the guest rights allow.
TEST_F(MainFormTest, TheCompanyButtonManagesCompaniesWithinTheGuestRights) {
    // One saved company gives the grid a row at index (0, 0) to click and double-click.
    TCompany acme;
    acme.Name = QStringLiteral("Acme");
    ASSERT_TRUE(m_db.Manager().Guests().SaveCompany(acme));
    struct TCase {
        QString RightStr;
        bool Add, Edit, Delete;
    };
    // Rights 22, 23 and 24, each added to right 3, enable adding, editing and deleting in turn.
    for (const TCase& c : {TCase{QStringLiteral("3"), false, false, false},
                           TCase{QStringLiteral("3|22"), true, false, false},
                           TCase{QStringLiteral("3|22|23|24"), true, true, true}}) {
        SCOPED_TRACE(qPrintable(c.RightStr));
        LoginWith(c.RightStr);
        ShowForm();
        TDialogScript script([&](QDialog& dialog) {
            // Any other dialog, such as the edit form opened by the double-click, is simply
            // rejected.
            if (dialog.objectName() != QStringLiteral("CompanyForm")) {
                return TDialogScript::Reject(dialog);
            }
            auto& companies = dynamic_cast<TCompanyForm&>(dialog);
            // Search fills the grid. Opened from the ribbon, the list hides OK and labels Cancel
            // "&Close", since nothing is being picked.
            companies.Search();
            EXPECT_EQ(companies.windowTitle(), QStringLiteral("Companies"));
            EXPECT_TRUE(Find<QPushButton>(&dialog, QStringLiteral("btnOK"))->isHidden());
            EXPECT_EQ(Find<QPushButton>(&dialog, QStringLiteral("btnCancel"))->text(),
                      QStringLiteral("&Close"));
            const auto enabled = [&](const char* name) {
                return Find<QPushButton>(&dialog, QString::fromLatin1(name))->isEnabled();
            };
            EXPECT_EQ(enabled("btnAddCompany"), c.Add);
            EXPECT_EQ(enabled("btnEditCompany"), c.Edit);
            EXPECT_EQ(enabled("btnDeleteCompany"), c.Delete);
            // Enter in the filter picks nothing; a double-click edits only with the right.
            QTest::keyClick(Find<QLineEdit>(&dialog, QStringLiteral("edtFilter")), Qt::Key_Return);
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            // Showing the dialog lays out the grid, so the first cell has a real rectangle whose
            // center can be clicked.
            dialog.show();
            auto* grid = Find<QTableView>(&dialog, QStringLiteral("GridTable"));
            const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
            return TDialogScript::Reject(dialog);
        });
        // The edit form appears in the opened list only when the double-click was allowed by the
        // edit right.
        ClickButton(Button(QStringLiteral("barCompany")));
        QStringList expected{QStringLiteral("CompanyForm")};
        if (c.Edit) {
            expected << QStringLiteral("CompanyEditForm");
        }
        EXPECT_EQ(script.Opened(), expected);
    }
}

// The currency button opens the settings where the foreign currencies are kept, in their list.
TEST_F(MainFormTest, TheCurrencyButtonOpensTheSettingsAtTheForeignCurrencies) {
    // Right 10 offers barCurrency. The options must open on the CommonOptionFrame page.
    LoginWith(QStringLiteral("10"));
    ShowForm();
    QStringList focused;
    TDialogScript script([&](QDialog& dialog) {
        EXPECT_EQ(dynamic_cast<TOptionForm&>(dialog).CurrentPage()->objectName(),
                  QStringLiteral("CommonOptionFrame"));
        dialog.show();
        // Processing events after show lets the focus settle before the focus widget is read; it
        // must be GridTable inside grpForeignCurrencies.
        QApplication::processEvents();
        if (const QWidget* widget = dialog.focusWidget()) {
            focused << widget->objectName() << widget->parent()->objectName();
        }
        return TDialogScript::Reject(dialog);
    });
    ClickButton(Button(QStringLiteral("barCurrency")));
    EXPECT_EQ(focused,
              (QStringList{QStringLiteral("GridTable"), QStringLiteral("grpForeignCurrencies")}));
}

TEST_F(MainFormTest, TaxCurrencyAndCompanyWindowsHaveEverySpanishCaption) {
    LoginWith(Rights::AllRights());
    // Saved: the settings are read again before the options open.
    m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"),
                                            2);
    ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    // The captions are reloaded in Spanish and the missing-key record is cleared, so only keys
    // looked up while the three windows open are counted.
    m_db.Manager().Settings().ReloadCaptions();
    m_db.Manager().Settings().ClearMissingCaptionKeys();
    ShowForm();
    TDialogScript script(TDialogScript::Reject);
    for (const char* button : {"barTaxRatio", "barCurrency", "barCompany"}) {
        ClickButton(Button(QString::fromLatin1(button)));
    }
    EXPECT_EQ(script.Opened(),
              (QStringList{QStringLiteral("TaxRatioForm"), QStringLiteral("OptionForm"),
                           QStringLiteral("CompanyForm")}));
    // The missing keys are sorted so that a failure message lists them in a stable order.
    QStringList missing(m_db.Manager().Settings().MissingCaptionKeys().begin(),
                        m_db.Manager().Settings().MissingCaptionKeys().end());
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u'\n'));
}

// A grave accent splits the hint into a bold title and a body. Text without one comes back as it
// went in, a trailing accent gives the bold title alone, and &, < and > are escaped in both parts.
TEST(RibbonTest, ScreenTipSplitsTitleAndBodyAtTheGraveAccent) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Staff`Manage your staff"),
         QStringLiteral("<b>Staff</b><br/>Manage your staff")},
        {QStringLiteral("Plain hint"), QStringLiteral("Plain hint")},
        {QStringLiteral("Title only`"), QStringLiteral("<b>Title only</b>")},
        {QStringLiteral("R&D <x>`a < b"), QStringLiteral("<b>R&amp;D &lt;x&gt;</b><br/>a &lt; b")},
    };
    for (const auto& [hint, html] : cases) {
        EXPECT_EQ(ScreenTipHtml(hint), html) << qPrintable(hint);
    }
}

// Each icon is drawn at 32 by 32 and its raw pixel bytes are used as a key. An identical image
// reports the name of the earlier button that had it. An unknown name must give a null icon.
TEST_F(MainFormTest, EveryButtonHasItsOwnIcon) {
    LoginWith(Rights::AllRights());
    ShowForm();
    QHash<QByteArray, QString> seen;
    for (const QString& name : AllButtons(m_form->Ribbon())) {
        const QIcon icon = Button(name)->icon();
        ASSERT_FALSE(icon.isNull()) << qPrintable(name);
        const QImage image = icon.pixmap(32, 32).toImage();
        EXPECT_EQ(image.size(), QSize(32, 32));
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()),
                              image.sizeInBytes());
        EXPECT_FALSE(seen.contains(bits))
            << qPrintable(name) << " looks like " << qPrintable(seen.value(bits));
        seen.insert(bits, name);
    }
    EXPECT_TRUE(RibbonIcon(QStringLiteral("barUnknown")).isNull());
}

}  // namespace

// F5 belongs to the main window alone: with the focus in a section's list or search field it
// refreshes that section, for every section of the program.
TEST(MainFormRefresh, F5WithTheFocusInsideEverySectionRefreshesIt) {
    // This test uses no fixture: it gives the admin role every right with housekeeping on and
    // registers the program's own sections through RegisterSections.
    TTestDatabase db;
    db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
              {Rights::AllRights(), BuiltIn::AdminRoleID});
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"),
                                          1);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    db.LoginAdmin();
    RegisterSections();
    // Outlives the form: the models announce a reset once more while the form is destroyed.
    int reloads = 0;
    {
        TMainForm form(db.Manager());
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_FALSE(form.Sections().isEmpty());
        // Each section is shown in turn, and its counter starts again from zero.
        for (TSectionBaseForm* section : form.Sections()) {
            form.ShowSection(section);
            // A reload shows as a reset or a change of the models behind the section's lists.
            reloads = 0;
            // Only models of views in the main window are watched. The section is the context
            // object, so each connection ends when the section is destroyed.
            for (const QAbstractItemView* view : section->findChildren<QAbstractItemView*>()) {
                if (QAbstractItemModel* model = view->model(); model && view->window() == &form) {
                    QObject::connect(model, &QAbstractItemModel::modelReset, section,
                                     [&reloads] { ++reloads; });
                    QObject::connect(model, &QAbstractItemModel::layoutChanged, section,
                                     [&reloads] { ++reloads; });
                }
            }
            QList<QWidget*> targets;
            // Targets are the visible, focusable item views and line edits of the section in the
            // main window; widgets in other windows are skipped.
            for (QWidget* widget : section->findChildren<QWidget*>()) {
                const bool field =
                    qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QLineEdit*>(widget);
                if (field && widget->isVisible() && widget->window() == &form &&
                    widget->focusPolicy() != Qt::NoFocus) {
                    targets << widget;
                }
            }
            ASSERT_FALSE(targets.isEmpty()) << qPrintable(section->objectName());
            for (QWidget* target : targets) {
                SCOPED_TRACE(qPrintable(section->objectName() + u'/' + target->objectName()));
                target->setFocus();
                const int before = reloads;
                // F5 pressed with the focus in each target must cause at least one more reset or
                // layout change.
                QTest::keyClick(target, Qt::Key_F5);
                EXPECT_GT(reloads, before);
            }
        }
    }
    // Every registered section is removed after the form is gone, so later tests start with an
    // empty table.
    for (const TSectionEntry& entry : TMainForm::SectionTable()) {
        TMainForm::UnregisterSection(entry.FormName);
    }
}
