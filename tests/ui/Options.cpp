/*
 * Drives the settings dialog TOptionForm through its widgets against a test database and checks
 * what it persists. SetUp adds triggers that log a label to WriteLog after each insert or update
 * on SysConfig, SysCurrency and ServiceRate. Writes reads those labels back, de-duplicated and
 * sorted, so a test can assert exactly which settings sections or tables OK touched.
 * SaveCurrencies seeds three currencies and then empties the log, and Open shows a fresh dialog on
 * the common page. Pop-up dialogs are answered through TDialogScript and the file picker through
 * UiSeams.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Ribbon.h"
#include "common/UiSeams.h"
#include "rooms/Currency.h"
#include "rooms/Tax.h"
#include "security/Rights.h"
#include "shell/MainForm.h"
#include "shell/OptionsForm.h"

namespace {

// Section names used by SysConfig rows, the settings object and Stored.
const QString Config = QStringLiteral("Config");
const QString Company = QStringLiteral("Company");

// gtest builds a new fixture for each test, so each test starts with its own TTestDatabase and its
// own WriteLog.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every write to the settings and currencies is noted, so a test can tell what was saved.
        m_db.Scalar(QStringLiteral("Create Table WriteLog(What Text)"));
        // Each pair is a table and the SQL expression it logs. For SysConfig the expression reads
        // new.[Section], so saving the Config section logs "SysConfig:Config" and saving the
        // company page logs "SysConfig:Company".
        const std::pair<const char*, const char*> tables[] = {
            {"SysConfig", "'SysConfig:' || new.[Section]"},
            {"SysCurrency", "'SysCurrency'"},
            {"ServiceRate", "'ServiceRate'"}};
        for (const auto& [table, what] : tables) {
            // Two triggers per table, After Insert and After Update, named like
            // LogSysCurrencyUpdate. Deletes are not logged, but a currency marked IsDelete is an
            // update and shows as "SysCurrency".
            for (const char* op : {"Insert", "Update"}) {
                // %2 appears twice, in the trigger name and in the event, and %3 is the logged
                // expression from the table above.
                m_db.Scalar(
                    QStringLiteral("Create Trigger Log%1%2 After %2 On %1 Begin Insert Into "
                                   "WriteLog Values(%3); End")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(op),
                             QString::fromLatin1(what)));
            }
        }
    }

    // Distinct collapses many writes to the same section into one label, and the ordering makes
    // the result independent of the write order. This lets it compare equal to a fixed list such
    // as {"SysConfig:Config"}.
    QStringList Writes() {
        const QString all =
            m_db.Scalar(QStringLiteral("Select group_concat(What, '|') From (Select Distinct What "
                                       "From WriteLog Order By What)"))
                .toString();
        // An empty log gives a null group_concat and an empty string, and splitting that would
        // yield one empty element. So the empty case returns an empty list instead, which lets
        // "nothing written" compare equal to QStringList().
        return all.isEmpty() ? QStringList() : all.split(u'|');
    }

    // Caches A, B and C and clears the log of writing them.
    void SaveCurrencies() {
        TSysCurrencyList list;
        list.Add(TSysCurrency{QStringLiteral("A"), QStringLiteral("Euro"), QStringLiteral("EUR"),
                              1.1, 0, 0});
        list.Add(TSysCurrency{QStringLiteral("B"), QStringLiteral("Pound"), QStringLiteral("GBP"),
                              1.3, 0, 0});
        list.Add(TSysCurrency{QStringLiteral("C"), QStringLiteral("Yen"), QStringLiteral("JPY"),
                              0.01, 0, 0});
        ASSERT_TRUE(m_db.Manager().Rates().SaveCurrencies(list));
        // Clears the log so that saving the seed currencies is not counted as a write made by the
        // dialog.
        m_db.Scalar(QStringLiteral("Delete From WriteLog"));
    }

    // Reads the persisted row straight from SysConfig, so the test sees what OK stored rather than
    // what the settings object holds in memory.
    QString Stored(const QString& section, const QString& ident) {
        return m_db
            .Scalar(
                QStringLiteral("Select [Value] From SysConfig Where [Section] = ? And Ident = ?"),
                {section, ident})
            .toString();
    }

    // The third argument picks the page shown first by its object name. The dialog is owned by the
    // returned pointer, so it is destroyed at the end of the caller's scope or when the pointer is
    // reassigned.
    std::unique_ptr<TOptionForm> Open() {
        auto form = std::make_unique<TOptionForm>(m_db.Manager(), nullptr,
                                                  QStringLiteral("CommonOptionFrame"));
        form->show();
        return form;
    }

    // The database and data manager that every dialog, seeded row and query in the test uses.
    TTestDatabase m_db;
};

// The list of pages drives both the visible page and the group box caption. The page chosen at
// construction is current from the start.
TEST_F(OptionsTest, PagesAndTheirCaptions) {
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Settings"));
    auto* list = Find<QListWidget>(form.get(), QStringLiteral("lstFrameList"));
    auto* caption = Find<QGroupBox>(form.get(), QStringLiteral("grpFrameCaption"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Common"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Hotel Information"));
    EXPECT_EQ(caption->title(), QStringLiteral("Common"));
    EXPECT_EQ(form->CurrentPage()->objectName(), QStringLiteral("CommonOptionFrame"));

    // Changing the list row alone switches the page and retitles the caption, with no button
    // pressed.
    list->setCurrentRow(1);
    EXPECT_EQ(caption->title(), QStringLiteral("Hotel Information"));
    EXPECT_TRUE(Find<QWidget>(form.get(), QStringLiteral("CompanyOptionForm"))->isVisible());
    EXPECT_FALSE(Find<QWidget>(form.get(), QStringLiteral("CommonOptionFrame"))->isVisible());
    // The company page is filled from the stored company settings when the dialog opens.
    EXPECT_EQ(Find<QLineEdit>(form.get(), QStringLiteral("edtName"))->text(),
              QStringLiteral("Velmora Software Ltd"));

    // A dialog that is never shown still reports the page named at construction as current.
    TOptionForm second(m_db.Manager(), nullptr, QStringLiteral("CompanyOptionForm"));
    EXPECT_EQ(second.CurrentPage()->objectName(), QStringLiteral("CompanyOptionForm"));
}

// OK saves only pages whose values changed, and Cancel after a confirmation discards every edit.
TEST_F(OptionsTest, OKWithoutChangesAndCancelWriteNothing) {
    // Seeded currencies make any rewrite of them on OK visible as a "SysCurrency" label.
    SaveCurrencies();
    {
        auto form = Open();
        // Merely visiting the company page must not count as a change.
        Find<QListWidget>(form.get(), QStringLiteral("lstFrameList"))->setCurrentRow(1);
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    EXPECT_EQ(Writes(), QStringList());
    {
        auto form = Open();
        // Edits on both pages, so Cancel has to discard changes on more than one page.
        TypeInto(Find<QLineEdit>(form.get(), QStringLiteral("edtCurrency")), QStringLiteral("K"));
        Find<QCheckBox>(form.get(), QStringLiteral("chkRoomStatus"))->click();
        TypeInto(Find<QLineEdit>(form.get(), QStringLiteral("edtPhone")), QStringLiteral("555"));
        // Cancel asks before the changes are discarded.
        TDialogScript discard;
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnCancel")));
        // Opened lists the object names of the dialogs shown while the script was alive. Here the
        // only one is the confirmation.
        EXPECT_EQ(discard.Opened(), QStringList{QStringLiteral("ConfirmDialogForm")});
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    EXPECT_EQ(Writes(), QStringList());
    // Both the in-memory currency symbol and the stored RoomStatus still hold their defaults after
    // the cancel.
    EXPECT_EQ(m_db.Manager().Settings().CurrencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(m_db.Manager().Settings().GetSettingInt(Config, QStringLiteral("RoomStatus"), 0), 0);
}

TEST_F(OptionsTest, OnlyTheChangedPageIsSaved) {
    SaveCurrencies();
    auto form = Open();
    // The printer choice is stored as its item index. Moving down one item from the first stores
    // "1", the index of the thermal entry checked here.
    auto* printer = Find<QComboBox>(form.get(), QStringLiteral("cbbPrinterType"));
    EXPECT_EQ(printer->itemText(1), QStringLiteral("Thermal (80mm)"));
    printer->setFocus();
    QTest::keyClick(printer, Qt::Key_Down);
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Only the Config section is logged, so the unchanged currency list was not rewritten.
    EXPECT_EQ(Writes(), QStringList({"SysConfig:Config"})) << "the currencies were not changed";
    EXPECT_EQ(Stored(Config, QStringLiteral("Printer")), QStringLiteral("1"));

    // The company page: texts stored trimmed; a name of spaces is stored empty.
    m_db.Scalar(QStringLiteral("Delete From WriteLog"));
    // Reassigning the pointer destroys the first dialog before the second one opens.
    form = Open();
    Find<QListWidget>(form.get(), QStringLiteral("lstFrameList"))->setCurrentRow(1);
    // A name typed as spaces only is trimmed to empty, while the city keeps its text without the
    // surrounding spaces.
    TypeInto(Find<QLineEdit>(form.get(), QStringLiteral("edtName")), QStringLiteral("   "));
    TypeInto(Find<QLineEdit>(form.get(), QStringLiteral("edtCity")),
             QStringLiteral(" Port Louis "));
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
    EXPECT_EQ(Writes(), QStringList({"SysConfig:Company"}));
    EXPECT_EQ(Stored(Company, QStringLiteral("Name")), QString());
    EXPECT_EQ(Stored(Company, QStringLiteral("City")), QStringLiteral("Port Louis"));
    EXPECT_EQ(m_db.Manager().Settings().GetHotelName(), QStringLiteral("Velmora Software Ltd"));
}

TEST_F(OptionsTest, CurrencySymbolAndSwitchesTakeEffectOnOK) {
    auto form = Open();
    // The symbol keeps its trailing space, unlike the company texts, which are trimmed.
    TypeInto(Find<QLineEdit>(form.get(), QStringLiteral("edtCurrency")), QStringLiteral("Rs "));
    Find<QCheckBox>(form.get(), QStringLiteral("chkRoomStatus"))->click();
    Find<QCheckBox>(form.get(), QStringLiteral("chkCheckInAtCheckInDate"))->click();
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
    EXPECT_EQ(Stored(Config, QStringLiteral("CurrencyMask")), QStringLiteral("Rs "));
    EXPECT_EQ(Stored(Config, QStringLiteral("RoomStatus")), QStringLiteral("1"));
    EXPECT_EQ(Stored(Config, QStringLiteral("CheckInAtCheckInDate")), QStringLiteral("1"));
    // The money format is the symbol followed by ",0.00": "Rs " gives "Rs ,0.00". So the format in
    // memory is rebuilt on OK, not only the stored row.
    EXPECT_EQ(m_db.Manager().Settings().MoneyFormat(), QStringLiteral("Rs ,0.00"));
    // The hotel flags in memory are refreshed on OK as well.
    EXPECT_TRUE(m_db.Manager().Settings().Hotel().Housekeeping);
}

TEST_F(OptionsTest, CurrenciesAreEditedOnThePageAndSavedOnOK) {
    SaveCurrencies();
    auto form = Open();
    auto* grid = Find<QTableView>(form.get(), QStringLiteral("GridTable"));
    auto* btnDelete = Find<QPushButton>(form.get(), QStringLiteral("btnDelete"));
    // The three seeded currencies fill the grid in order A, B, C. Column 2 shows the rate with two
    // decimals, so 1.1 appears as "1.10".
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("1.10"));

    // The script reads this flag each time a dialog opens. That lets one script refuse the first
    // delete confirmation and accept the second.
    bool confirm = false;
    // Both editing an existing currency and adding a new one open SysCurrencyEditForm, and each
    // time the script fills it with Dollar, USD and 2.5. Every other dialog is the delete
    // question, answered by the confirm flag.
    TDialogScript script([&](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("SysCurrencyEditForm")) {
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Dollar"));
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtSymbol")), QStringLiteral("USD"));
            auto* rate = Find<QWidget>(&dialog, QStringLiteral("edtExchangeRate"));
            rate->setFocus();
            // Ctrl+A selects the existing rate, so the typed 2.5 replaces it instead of being
            // added to it.
            QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(rate, QStringLiteral("2.5"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        }
        return confirm ? TDialogScript::Accept(dialog) : TDialogScript::Reject(dialog);
    });

    // B: not deleted without confirming, then deleted; the focus stays at its place.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ClickButton(btnDelete);
    EXPECT_EQ(script.Messages().last(),
              QStringLiteral("Are you sure you want to delete this currency?"));
    // A refused confirmation leaves all three rows in place.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    confirm = true;
    ClickButton(btnDelete);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // After B is removed, the current row stays at index 1, which now holds C (Yen).
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("Yen"));

    // A is edited by double-click; D is added and focused.
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    // A click selects A's cell and the double-click opens the edit form on it, which the script
    // renames to Dollar.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("Dollar"));
    TypeInto(Find<QLineEdit>(form.get(), QStringLiteral("edtCurrency")), QStringLiteral("$"));
    // Add opens the same edit form, so the new currency is also named Dollar. It is appended as
    // row 2 and becomes current.
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnAdd")));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // Deletes, edits and additions stay in the page's list until OK, so the table still has three
    // live rows here.
    EXPECT_EQ(
        m_db.Scalar(QStringLiteral("Select Count(*) From SysCurrency Where IsDelete = 0")).toInt(),
        3)
        << "nothing is written before OK";

    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const auto row = [&](const char* sql) { return m_db.Scalar(QString::fromLatin1(sql)); };
    // Deletion is soft: B's row stays in the table with IsDelete set to 1.
    EXPECT_EQ(row("Select IsDelete From SysCurrency Where ID = 'B'").toInt(), 1);
    EXPECT_EQ(row("Select Name From SysCurrency Where ID = 'A'").toString(),
              QStringLiteral("Dollar"));
    EXPECT_DOUBLE_EQ(row("Select ExchangeRate From SysCurrency Where ID = 'A'").toDouble(), 2.5);
    // DisplayOrder follows the grid after the delete. C, now the second row, gets 2, and the added
    // currency, third, gets 3. The added one is found as the Dollar row whose ID is not A.
    EXPECT_EQ(row("Select DisplayOrder From SysCurrency Where ID = 'C'").toInt(), 2);
    EXPECT_EQ(
        row("Select DisplayOrder From SysCurrency Where Name = 'Dollar' And ID <> 'A'").toInt(), 3);
    // The cached list is replaced on OK and holds A, C and the new currency, with C at index 1.
    const TSysCurrencyList& cached = m_db.Manager().Rates().Currencies();
    ASSERT_EQ(cached.Count(), 3);
    EXPECT_EQ(cached.Items(1).ID, QStringLiteral("C"));
    // B is no longer in the cache, so asking for its name gives "Local Currency" instead of
    // "Pound".
    EXPECT_EQ(cached.NameByID(QStringLiteral("B")), QStringLiteral("Local Currency"));
}

TEST_F(OptionsTest, ARefusedSaveKeepsTheDialogOpenAndTheCache) {
    SaveCurrencies();
    // Every update of SysCurrency aborts. Because deleting a currency is an update, the currency
    // part of OK must fail.
    m_db.Scalar(
        QStringLiteral("Create Trigger RefuseCurrency Before Update On SysCurrency "
                       "Begin Select Raise(Abort, 'refused'); End"));
    auto form = Open();
    TypeInto(Find<QLineEdit>(form.get(), QStringLiteral("edtCurrency")), QStringLiteral("K"));
    Find<QCheckBox>(form.get(), QStringLiteral("chkRoomStatus"))->click();
    // A currency goes too, so the currencies are written after the settings.
    TDialogScript confirm;
    auto* grid = Find<QTableView>(form.get(), QStringLiteral("GridTable"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnDelete")));
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
    // A failed save leaves the dialog open and its result not accepted, so the user can retry.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // The failure is reported once through the database's error reporting.
    EXPECT_EQ(m_db.ErrorReports(), 1);
    // The settings rows written before the currencies are rolled back together with their WriteLog
    // rows. The empty log therefore shows the settings write was undone.
    EXPECT_EQ(Writes(), QStringList()) << "the settings went back with the currencies";
    // The settings in memory also keep the old symbol and flags, so memory and database stay in
    // step.
    EXPECT_EQ(m_db.Manager().Settings().CurrencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(m_db.Manager().Settings().GetSettingInt(Config, QStringLiteral("RoomStatus"), 0), 0);
    EXPECT_FALSE(m_db.Manager().Settings().Hotel().Housekeeping);
    // The user's edit survives the failed save.
    EXPECT_EQ(Find<QLineEdit>(form.get(), QStringLiteral("edtCurrency"))->text(),
              QStringLiteral("K"));
}

TEST_F(OptionsTest, TheLogoIsCopiedAtOnce) {
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("hotel.jpg"));
    // A 40×20 JPG saved into a temporary folder serves as the picture the user picks.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(picture, "JPG"));
    // The logo is always copied to Logo.jpg in the database folder.
    const QString logo = m_db.Folder() + QStringLiteral("Logo.jpg");

    QString chosen = picture;
    QString filter;
    // The lambda captures by reference. Each click therefore returns whatever chosen holds at that
    // moment and records the filter the dialog passed.
    UiSeams().getOpenFileName = [&](QWidget*, const QString&, const QString&, const QString& f) {
        filter = f;
        return chosen;
    };
    // The script lives across both dialogs, so its messages accumulate over the whole test.
    TDialogScript script;
    {
        auto form = Open();
        Find<QListWidget>(form.get(), QStringLiteral("lstFrameList"))->setCurrentRow(1);
        auto* image = Find<QLabel>(form.get(), QStringLiteral("LOGOImage"));
        // With no Logo.jpg in the folder, the page shows no picture.
        EXPECT_TRUE(image->pixmap().isNull()) << "no logo yet";
        // A path to a file that does not exist makes the copy fail: no logo is created and one
        // message is shown.
        chosen = pictures.filePath(QStringLiteral("gone.jpg"));
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnBrowse")));
        EXPECT_FALSE(QFile::exists(logo));
        EXPECT_EQ(script.Messages().size(), 1);
        chosen = picture;
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnBrowse")));
        EXPECT_EQ(filter, QStringLiteral("LOGO Files(*.jpg)"));
        // The picture is copied as soon as it is chosen, before OK, and the label shows it at
        // once.
        EXPECT_TRUE(QFile::exists(logo));
        EXPECT_FALSE(image->pixmap().isNull());
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnCancel")));
    }
    EXPECT_TRUE(QFile::exists(logo)) << "Cancel keeps the new logo";
    // The bytes of the copied logo are kept to prove that the later failed and cancelled browses
    // leave the file untouched.
    const QByteArray copied = [&] {
        QFile file(logo);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // A file that cannot be copied is reported and the logo stays as it was; a cancelled
    // browse does nothing.
    chosen = pictures.filePath(QStringLiteral("gone.jpg"));
    auto form = Open();
    Find<QListWidget>(form.get(), QStringLiteral("lstFrameList"))->setCurrentRow(1);
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnBrowse")));
    // The second failed copy adds the same message, so the list now holds two identical texts.
    EXPECT_EQ(script.Messages(),
              QStringList(2, QStringLiteral("The logo could not be copied, please try again.")));
    // An empty answer stands for a cancelled picker.
    chosen.clear();
    ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnBrowse")));
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), copied);
    // The label still shows the logo that was loaded when the page opened.
    EXPECT_FALSE(Find<QLabel>(form.get(), QStringLiteral("LOGOImage"))->pixmap().isNull());
}

TEST_F(OptionsTest, TheDirtyListButtonFollowsTheRoomStatusSwitch) {
    // Giving the admin role every right makes the options action available in the main form after
    // login.
    m_db.Scalar(QStringLiteral("Update Role Set RightStr = ? Where ID = ?"),
                {Rights::AllRights(), BuiltIn::AdminRoleID});
    m_db.LoginAdmin();
    TMainForm mainForm(m_db.Manager());
    mainForm.show();
    // The dirty list button is hidden while the RoomStatus switch is off.
    auto* dirtyList = Find<TRibbonButton>(&mainForm, QStringLiteral("barDirtyList"));
    ASSERT_TRUE(dirtyList->isHidden());

    // Each time the options dialog opens, the script toggles RoomStatus and presses OK. The first
    // trigger turns it on and the second turns it off.
    TDialogScript script([](QDialog& dialog) {
        Find<QCheckBox>(&dialog, QStringLiteral("chkRoomStatus"))->click();
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    mainForm.Action(QStringLiteral("CommonOptionAction"))->trigger();
    // The main form opens the dialog under the object name "OptionForm".
    EXPECT_EQ(script.Opened(), QStringList{"OptionForm"});
    // The main form's ribbon follows the saved switch immediately, without a restart.
    EXPECT_FALSE(dirtyList->isHidden());
    mainForm.Action(QStringLiteral("CommonOptionAction"))->trigger();
    EXPECT_TRUE(dirtyList->isHidden());
    EXPECT_EQ(Stored(Config, QStringLiteral("RoomStatus")), QStringLiteral("0"));
}

// The default tax is one of the tax ratios or none, kept by ID: an edited ratio stays the default
// and a deleted one shows as none without anything being written.
TEST_F(OptionsTest, TheDefaultTaxIsChosenAmongTheRatiosAndKeptByID) {
    // The ratios start with no ID, and SaveTaxRatio fills it in. The later checks rely on vat.ID
    // and city.ID being set by the save.
    TTaxRatio vat{QString(), QStringLiteral("VAT"), 16};
    TTaxRatio city{QString(), QStringLiteral("City"), 5};
    ASSERT_TRUE(m_db.Manager().Rates().SaveTaxRatio(vat));
    ASSERT_TRUE(m_db.Manager().Rates().SaveTaxRatio(city));
    const QString setting = QString::fromLatin1(DefaultTaxRatioSetting);
    const auto shown = [](const TOptionForm& form) {
        return Find<QComboBox>(&form, QStringLiteral("cbbDefaultTax"))->currentText();
    };
    {
        auto form = Open();
        auto* taxes = Find<QComboBox>(form.get(), QStringLiteral("cbbDefaultTax"));
        // The list is "None" followed by each ratio shown as name and percent with two decimals:
        // 16 gives "VAT(16.00%)".
        ASSERT_EQ(taxes->count(), 3);
        EXPECT_EQ(taxes->itemText(0), QStringLiteral("None"));
        EXPECT_EQ(taxes->itemText(1), QStringLiteral("VAT(16.00%)"));
        EXPECT_EQ(taxes->currentIndex(), 0);
        taxes->setFocus();
        // Two steps down from None select the third item, City.
        QTest::keyClick(taxes, Qt::Key_Down);
        QTest::keyClick(taxes, Qt::Key_Down);
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    // The stored default is the ratio's ID, not its caption.
    EXPECT_EQ(Stored(Config, setting), city.ID);

    // The ratio is saved again under the same ID with 7%. The combo finds it by ID and shows the
    // new text, and OK writes nothing because the chosen ID is unchanged.
    city.TaxRatio = 7;
    ASSERT_TRUE(m_db.Manager().Rates().SaveTaxRatio(city));
    m_db.Scalar(QStringLiteral("Delete From WriteLog"));
    {
        auto form = Open();
        EXPECT_EQ(shown(*form), QStringLiteral("City(7.00%)"));
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
    }
    EXPECT_EQ(Writes(), QStringList());

    // Once the ratio is deleted, its ID matches no item and None is shown. OK still leaves the
    // stored ID alone, since the user changed nothing.
    ASSERT_TRUE(m_db.Manager().Rates().DeleteTaxRatio(city.ID));
    {
        auto form = Open();
        EXPECT_EQ(shown(*form), QStringLiteral("None"));
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    EXPECT_EQ(Writes(), QStringList());

    // Back to none.
    m_db.Manager().Settings().SetSettingStr(Config, setting, vat.ID);
    ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(Config));
    {
        auto form = Open();
        EXPECT_EQ(shown(*form), QStringLiteral("VAT(16.00%)"));
        // Choosing None stores an empty string, not the text "None".
        Find<QComboBox>(form.get(), QStringLiteral("cbbDefaultTax"))->setCurrentIndex(0);
        ClickButton(Find<QPushButton>(form.get(), QStringLiteral("btnOK")));
    }
    EXPECT_EQ(Stored(Config, setting), QString());
}

}  // namespace
