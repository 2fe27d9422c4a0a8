/*
 * Drives the guest edit dialog, the guest picker and the company picker against a test database,
 * with typing, key presses, clicks and scripted answers to the dialogs they open. Searches in both
 * pickers wait for a single-shot timer, and Expire fires that timer at once so that each search
 * can be counted and checked without waiting. Every check of stored data reloads the record
 * through Stored or a direct query, never from the object the dialog was given. The fixture logs
 * in as admin before each test, and its helpers save guests and companies through the manager, as
 * the dialogs do.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "guests/Company.h"
#include "guests/CompanyForm.h"
#include "guests/Guest.h"
#include "guests/GuestEditForm.h"
#include "guests/GuestSelectForm.h"
#include "settings/Lookup.h"

namespace {

// Lets a pending search timer expire now, as the event loop would when its time is up.
void Expire(QTimer* timer) {
    // The ASSERTs end the helper early when the timer is missing or idle, so a test can never act
    // as if a search had run.
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    // QTimer emits timeout when it gets a timer event carrying its own id, so sending one
    // synchronously runs the search now and stops a single-shot timer.
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// Returns the first-column text of every row in model order.
QStringList Column0(const QTableView* grid) {
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        texts << grid->model()->index(row, 0).data().toString();
    }
    return texts;
}

// Returns the first-column text of the current row, or an empty string when no row is current.
QString Focused(const QTableView* grid) {
    const QModelIndex current = grid->selectionModel()->currentIndex();
    return current.isValid() ? grid->model()->index(current.row(), 0).data().toString() : QString();
}

class GuestDialogsTest : public ::testing::Test {
protected:
    // Logging in as admin in the constructor means every dialog opened by a test runs as admin.
    GuestDialogsTest() { m_db.LoginAdmin(); }

    // The salutation is set to the name, as the edit dialog does while adding. EXPECT is used
    // instead of ASSERT because ASSERT only works in functions returning void.
    TGuest SaveGuest(const QString& name, const QString& phone = QString(),
                     const QString& email = QString()) {
        TGuest guest;
        guest.Name = name;
        guest.Dear = name;
        guest.Phone1 = phone;
        guest.Email = email;
        EXPECT_TRUE(Manager().Guests().SaveGuest(guest));
        return guest;
    }
    TCompany SaveCompany(const QString& name, const QString& notes = QString()) {
        TCompany company;
        company.Name = name;
        company.Notes = notes;
        EXPECT_TRUE(Manager().Guests().SaveCompany(company));
        return company;
    }
    // Loads the guest again from the database, so checks see what was saved, not the copy the
    // dialog changed.
    TGuest Stored(const QString& id) {
        TGuest guest;
        EXPECT_TRUE(Manager().Guests().LoadGuestByID(guest, id));
        return guest;
    }
    TFrameManager& Manager() { return m_db.Manager(); }

    TTestDatabase m_db;
};

// ---- The guest dialog.

TEST_F(GuestDialogsTest, SalutationFollowsTheNameWhileAddingUntilTheUserTypesInIt) {
    // An empty guest puts the dialog in add mode, where the salutation copies the name.
    TGuest guest;
    TGuestEditForm dialog(m_db.Manager());
    dialog.Setup(guest);
    dialog.show();
    auto* edtName = Find<QLineEdit>(&dialog, QStringLiteral("edtName"));
    auto* edtDear = Find<QLineEdit>(&dialog, QStringLiteral("edtDear"));
    auto* btnOK = Find<QPushButton>(&dialog, QStringLiteral("btnOK"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Guest"));
    EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbGender"))->currentText(),
              QStringLiteral("Male"));
    // OK stays disabled until the name holds more than whitespace.
    EXPECT_FALSE(btnOK->isEnabled());

    TypeInto(edtName, QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(edtDear->text(), QStringLiteral("Ana Ruiz"));
    EXPECT_TRUE(btnOK->isEnabled());
    // A name of spaces alone disables OK again.
    TypeInto(edtName, QStringLiteral("   "));
    EXPECT_FALSE(btnOK->isEnabled());

    TypeInto(edtName, QStringLiteral("Ana"));
    // Typing in the salutation appends to "Ana", giving "Ana R.", and it stops following the name.
    QTest::keyClicks(edtDear, QStringLiteral(" R."));
    EXPECT_EQ(edtDear->text(), QStringLiteral("Ana R."));
    TypeInto(edtName, QStringLiteral("Ana Ruiz Vega"));
    EXPECT_EQ(edtDear->text(), QStringLiteral("Ana R."));

    ClickButton(btnOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TGuest stored = Stored(guest.ID);
    EXPECT_EQ(stored.Name, QStringLiteral("Ana Ruiz Vega"));
    EXPECT_EQ(stored.Dear, QStringLiteral("Ana R."));
    // Gender 0 is the default first entry, "Male".
    EXPECT_EQ(stored.Gender, 0);

    // Editing an existing guest never touches the salutation by itself.
    TGuest existing = SaveGuest(QStringLiteral("Lars Holm"));
    // The salutation differs from the name, so any copying while editing would show.
    existing.Dear = QStringLiteral("Mr Holm");
    existing.Gender = 1;
    ASSERT_TRUE(Manager().Guests().SaveGuest(existing));
    TGuestEditForm editor(m_db.Manager());
    editor.Setup(existing);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Guest"));
    EXPECT_EQ(Find<QComboBox>(&editor, QStringLiteral("cbbGender"))->currentIndex(), 1);
    TypeInto(Find<QLineEdit>(&editor, QStringLiteral("edtName")), QStringLiteral("Lars Holmberg"));
    EXPECT_EQ(Find<QLineEdit>(&editor, QStringLiteral("edtDear"))->text(),
              QStringLiteral("Mr Holm"));
}

// The guest keeps its own copy of the company notes, which becomes editable only once a company is
// linked.
TEST_F(GuestDialogsTest, CompanyNotesAreEditableOnlyWithACompanyAndStayTheGuests) {
    const TCompany acme = SaveCompany(QStringLiteral("Acme Travel"), QStringLiteral("Net 30"));
    SaveCompany(QStringLiteral("Zenith Tours"));
    TGuest guest;
    TGuestEditForm dialog(m_db.Manager());
    dialog.Setup(guest);
    dialog.show();
    auto* edtCompany = Find<QLineEdit>(&dialog, QStringLiteral("edtCompany"));
    auto* memNotes = Find<QPlainTextEdit>(&dialog, QStringLiteral("memCompanyNotes"));
    EXPECT_TRUE(edtCompany->isReadOnly());
    EXPECT_TRUE(memNotes->isReadOnly());

    // The picker is cancelled first: nothing changes.
    {
        // Reject cancels the picker; the scope ends this script before the next one is set up.
        TDialogScript cancel(TDialogScript::Reject);
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnCompany")));
        EXPECT_EQ(cancel.Opened(), QStringList({QStringLiteral("CompanyForm")}));
    }
    EXPECT_TRUE(edtCompany->text().isEmpty());
    EXPECT_TRUE(memNotes->isReadOnly());

    // Types a filter, fires the search timer so the grid fills, then presses OK.
    TDialogScript pick([](QDialog& picker) {
        TypeInto(Find<QLineEdit>(&picker, QStringLiteral("edtFilter")), QStringLiteral("acme"));
        Expire(Find<QTimer>(&picker, QStringLiteral("AutoSearchTimer")));
        return TDialogScript::Click(picker, QStringLiteral("btnOK"));
    });
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnCompany")));
    EXPECT_EQ(edtCompany->text(), QStringLiteral("Acme Travel"));
    EXPECT_EQ(memNotes->toPlainText(), QStringLiteral("Net 30"));
    EXPECT_FALSE(memNotes->isReadOnly());
    EXPECT_TRUE(edtCompany->isReadOnly());

    TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Bea Orsini"));
    memNotes->setFocus();
    // Ctrl+End puts the cursor after the copied notes, so the typed text is appended: "Net 30" +
    // ", invoice monthly".
    QTest::keyClick(memNotes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memNotes, QStringLiteral(", invoice monthly"));
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const TGuest stored = Stored(guest.ID);
    EXPECT_EQ(stored.CompanyID, acme.ID);
    EXPECT_EQ(stored.Company, QStringLiteral("Acme Travel"));
    EXPECT_EQ(stored.CompanyNotes, QStringLiteral("Net 30, invoice monthly"));
    // The company row keeps its original notes; only the guest's copy changed.
    EXPECT_EQ(
        m_db.Scalar(QStringLiteral("Select Notes From Company Where ID = ?"), {acme.ID}).toString(),
        QStringLiteral("Net 30"));

    // The link can be taken away again, notes and all.
    TGuestEditForm again(m_db.Manager());
    // guest now carries the ID from the first save, so this dialog edits the stored guest.
    again.Setup(guest);
    again.show();
    ClickButton(Find<QPushButton>(&again, QStringLiteral("btnCompanyClear")));
    EXPECT_TRUE(Find<QPlainTextEdit>(&again, QStringLiteral("memCompanyNotes"))->isReadOnly());
    // After the link is cleared, the clear button is disabled and the notes are read-only again.
    EXPECT_FALSE(Find<QPushButton>(&again, QStringLiteral("btnCompanyClear"))->isEnabled());
    ClickButton(Find<QPushButton>(&again, QStringLiteral("btnOK")));
    ASSERT_EQ(again.result(), QDialog::Accepted);
    const TGuest cleared = Stored(guest.ID);
    EXPECT_TRUE(cleared.CompanyID.isEmpty());
    EXPECT_TRUE(cleared.Company.isEmpty());
    EXPECT_TRUE(cleared.CompanyNotes.isEmpty());
}

// An expiry date left empty is saved as no date, is shown empty on reopening, and can be set and
// then cleared again.
TEST_F(GuestDialogsTest, PassportExpiryLeftEmptyIsStoredAsNoneAndShownEmptyAgain) {
    TGuest guest;
    {
        TGuestEditForm dialog(m_db.Manager());
        dialog.Setup(guest);
        dialog.show();
        auto* expiry = Find<QDateEdit>(&dialog, QStringLiteral("edtExpirationDate"));
        EXPECT_TRUE(expiry->text().trimmed().isEmpty());
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("No Pass"));
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The column holds this fixed date rather than being empty, and HasExpirationDate then reports
    // no date.
    EXPECT_EQ(
        m_db.Scalar(QStringLiteral("Select ExpirationDate From Guest Where ID = ?"), {guest.ID})
            .toString(),
        QStringLiteral("1899-12-30"));

    TGuest reopened = Stored(guest.ID);
    EXPECT_FALSE(reopened.HasExpirationDate());
    {
        TGuestEditForm dialog(m_db.Manager());
        dialog.Setup(reopened);
        dialog.show();
        auto* expiry = Find<QDateEdit>(&dialog, QStringLiteral("edtExpirationDate"));
        EXPECT_TRUE(expiry->text().trimmed().isEmpty());
        // A date is kept; emptying the editor again removes it.
        ClickButton(Find<QToolButton>(&dialog, QStringLiteral("btnExpirationDateToday")));
        // The today button fills in the current date; the test then picks a leap day.
        EXPECT_EQ(expiry->date(), QDate::currentDate());
        expiry->setDate(QDate(2032, 2, 29));
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    }
    EXPECT_EQ(Stored(guest.ID).ExpirationDate, QDate(2032, 2, 29));
    {
        TGuest dated = Stored(guest.ID);
        TGuestEditForm dialog(m_db.Manager());
        dialog.Setup(dated);
        dialog.show();
        auto* expiry = Find<QDateEdit>(&dialog, QStringLiteral("edtExpirationDate"));
        EXPECT_EQ(expiry->date(), QDate(2032, 2, 29));
        expiry->setFocus();
        // Select-all then Delete empties the editor, which is saved as no date.
        QTest::keyClick(expiry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(expiry, Qt::Key_Delete);
        EXPECT_TRUE(expiry->text().trimmed().isEmpty());
        ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    }
    EXPECT_FALSE(Stored(guest.ID).HasExpirationDate());
}

// A code deleted from its list must still show and be kept for a guest that uses it, and the
// card-expiry lists must keep old stored values.
TEST_F(GuestDialogsTest, CodesAndCardExpiryAreSavedByTheirListsAndNothingStoredIsLost) {
    TLookupList types;
    ASSERT_TRUE(Manager().Settings().LoadLookups(types, ltGuestType));
    ASSERT_GE(types.Count(), 1);
    const TLookup vip = types.Items(0);
    TLookup retired;
    retired.LookupTypeID = ltCreditCardType;
    retired.LookupName = QStringLiteral("Old Card");
    ASSERT_TRUE(Manager().Settings().SaveLookup(retired));
    // The card type is deleted after the guest refers to it, so the dialog meets an ID that is no
    // longer in the list.
    ASSERT_TRUE(Manager().Settings().DeleteLookup(retired.ID));

    TGuest guest = SaveGuest(QStringLiteral("Kofi Mensah"));
    guest.CreditCardTypeID = retired.ID;
    guest.CreditCardType = retired.LookupName;
    guest.ExpireMonth = 3;
    guest.ExpireYear = 2015;
    ASSERT_TRUE(Manager().Guests().SaveGuest(guest));

    TGuestEditForm dialog(m_db.Manager());
    dialog.Setup(guest);
    dialog.show();
    auto* month = Find<QComboBox>(&dialog, QStringLiteral("cbbExpireMonth"));
    auto* year = Find<QComboBox>(&dialog, QStringLiteral("cbbExpireYear"));
    // 13 entries: an empty first one, then months 1 to 12.
    EXPECT_EQ(month->count(), 13);
    EXPECT_EQ(month->itemText(0), QString());
    EXPECT_EQ(month->currentText(), QStringLiteral("3"));
    EXPECT_EQ(year->currentText(), QStringLiteral("2015"));
    const int thisYear = QDate::currentDate().year();
    // The year list covers this year to this year + 10 and no further, yet the stored year 2015 is
    // still shown selected.
    EXPECT_GE(year->findText(QString::number(thisYear)), 1);
    EXPECT_GE(year->findText(QString::number(thisYear + 10)), 1);
    EXPECT_EQ(year->findText(QString::number(thisYear + 11)), -1);
    EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbCreditCardType"))->currentText(),
              QStringLiteral("Old Card"));

    auto* guestType = Find<QComboBox>(&dialog, QStringLiteral("cbbGuestType"));
    EXPECT_EQ(guestType->itemText(0), QString());
    guestType->setCurrentText(vip.LookupName);

    // "..." opens the code table; an entry added there is offered at once.
    TDialogScript script([](QDialog& opened) {
        // The lookup table opens first; btnAdd there opens a second dialog, which the same script
        // answers in the branch below before the table is closed.
        if (opened.objectName() == QStringLiteral("LookupEditForm")) {
            TDialogScript::Click(opened, QStringLiteral("btnAdd"));
            return TDialogScript::Click(opened, QStringLiteral("btnClose"));
        }
        TypeInto(Find<QLineEdit>(&opened, QStringLiteral("edtName")), QStringLiteral("Atlantis"));
        return TDialogScript::Click(opened, QStringLiteral("btnOK"));
    });
    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnCountry")));
    auto* country = Find<QComboBox>(&dialog, QStringLiteral("cbbCountry"));
    // The new country is offered at once; the index must be at least 1 because entry 0 is empty.
    ASSERT_GE(country->findText(QStringLiteral("Atlantis")), 1);
    country->setCurrentText(QStringLiteral("Atlantis"));
    // The guest type chosen earlier survives the country list being refilled.
    EXPECT_EQ(guestType->currentText(), vip.LookupName);

    ClickButton(Find<QPushButton>(&dialog, QStringLiteral("btnOK")));
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const TGuest stored = Stored(guest.ID);
    EXPECT_EQ(stored.GuestTypeID, vip.ID);
    EXPECT_EQ(stored.GuestType, vip.LookupName);
    EXPECT_EQ(stored.Country, QStringLiteral("Atlantis"));
    // The new country has a full-length ID, not an empty one.
    EXPECT_EQ(stored.CountryID.size(), 38);
    EXPECT_EQ(stored.CreditCardTypeID, retired.ID);
    EXPECT_EQ(stored.CreditCardType, QStringLiteral("Old Card"));
    EXPECT_EQ(stored.ExpireMonth, 3);
    EXPECT_EQ(stored.ExpireYear, 2015);
}

TEST_F(GuestDialogsTest, CtrlEnterSavesAndEscapeCancels) {
    TGuest guest;
    {
        TGuestEditForm dialog(m_db.Manager());
        dialog.Setup(guest);
        dialog.show();
        // The dialog is made the active window, so the Esc and Ctrl+Enter key presses reach its
        // shortcuts.
        QApplication::setActiveWindow(&dialog);
        auto* edtName = Find<QLineEdit>(&dialog, QStringLiteral("edtName"));
        TypeInto(edtName, QStringLiteral("Esc Aped"));
        // Esc asks before the typed name is discarded.
        TDialogScript discard;
        QTest::keyClick(edtName, Qt::Key_Escape);
        // Esc with a typed name opens a confirmation; after it the dialog is rejected and nothing
        // is saved.
        EXPECT_EQ(discard.Opened(), QStringList{QStringLiteral("ConfirmDialogForm")});
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(guest.ID.isEmpty());
    TGuestEditForm dialog(m_db.Manager());
    dialog.Setup(guest);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* edtPhone = Find<QLineEdit>(&dialog, QStringLiteral("edtPhone1"));
    TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("Quick Save"));
    TypeInto(edtPhone, QStringLiteral("12"));
    // Ctrl+Return in any field saves, here with the phone field focused.
    QTest::keyClick(edtPhone, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Stored(guest.ID).Phone1, QStringLiteral("12"));
}

// Column widths set in one picker must come back in a new one of the same kind.
TEST_F(GuestDialogsTest, PickersKeepTheirColumnWidths) {
    {
        TGuest guest;
        TGuestSelectForm picker(m_db.Manager());
        picker.Setup(guest, QString());
        Find<QTableView>(&picker, QStringLiteral("GridTable"))
            ->horizontalHeader()
            ->resizeSection(1, 123);
        // The scope destroys both pickers before the new ones are made, so the widths have to
        // outlive the instance.
        TCompany company;
        TCompanyForm companies(m_db.Manager());
        companies.Setup(company);
        Find<QTableView>(&companies, QStringLiteral("GridTable"))
            ->horizontalHeader()
            ->resizeSection(0, 234);
    }
    TGuest guest;
    TGuestSelectForm picker(m_db.Manager());
    picker.Setup(guest, QString());
    EXPECT_EQ(
        Find<QTableView>(&picker, QStringLiteral("GridTable"))->horizontalHeader()->sectionSize(1),
        123);
    TCompany company;
    TCompanyForm companies(m_db.Manager());
    companies.Setup(company);
    EXPECT_EQ(Find<QTableView>(&companies, QStringLiteral("GridTable"))
                  ->horizontalHeader()
                  ->sectionSize(0),
              234);
}

// ---- The guest picker.

TEST_F(GuestDialogsTest, GuestPickerSearchesOnceAfterTheLastKey) {
    // "an" occurs in all three names, ignoring case, while the phone filter "155" later matches
    // only "0155".
    SaveGuest(QStringLiteral("Anders Holm"), QStringLiteral("555 100"));
    SaveGuest(QStringLiteral("Diana Prince"), QStringLiteral("0155"), QStringLiteral("di@isle"));
    SaveGuest(QStringLiteral("Ivan Petrov"), QStringLiteral("999"));

    TGuest chosen;
    TGuestSelectForm picker(m_db.Manager());
    picker.Setup(chosen, QStringLiteral("an"));
    picker.show();
    auto* timer = Find<QTimer>(&picker, QStringLiteral("InputTimer"));
    auto* grid = Find<QTableView>(&picker, QStringLiteral("GridTable"));
    auto* btnOK = Find<QPushButton>(&picker, QStringLiteral("btnOK"));
    QSignalSpy searches(grid->model(), &QAbstractItemModel::modelReset);
    // Each key restarts a 600 ms single-shot timer, so one search runs after the last key.
    EXPECT_EQ(timer->interval(), 600);
    EXPECT_TRUE(timer->isSingleShot());
    // No search has run yet, so the grid is empty and OK is off.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_FALSE(btnOK->isEnabled());

    // The first search runs when the timer started at opening expires, with the preset name.
    Expire(timer);
    // The expired timer runs the first search, using the name given to Setup.
    EXPECT_EQ(searches.count(), 1);
    EXPECT_EQ(Column0(grid), QStringList({"Anders Holm", "Diana Prince", "Ivan Petrov"}));
    EXPECT_TRUE(btnOK->isEnabled());

    auto* edtPhone = Find<QLineEdit>(&picker, QStringLiteral("edtPhone"));
    edtPhone->setFocus();
    QTest::keyClicks(edtPhone, QStringLiteral("155"));
    // Three keys, but no new search yet: the timer was restarted and is still pending.
    EXPECT_EQ(searches.count(), 1);
    EXPECT_TRUE(timer->isActive());
    Expire(timer);
    // Lets any events queued by the search run before the model resets are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(searches.count(), 2);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Column0(grid), QStringList({"Diana Prince"}));

    // F6 empties the fields and schedules a search; F5 runs one at once.
    picker.findChild<QAction*>(QStringLiteral("ClearAction"))->trigger();
    // F6 empties the fields and starts the timer.
    EXPECT_TRUE(edtPhone->text().isEmpty());
    EXPECT_TRUE(Find<QLineEdit>(&picker, QStringLiteral("edtName"))->text().isEmpty());
    EXPECT_TRUE(timer->isActive());
    // F5 searches at once with the empty fields, so all three guests come back and the pending
    // timer is stopped.
    picker.findChild<QAction*>(QStringLiteral("QueryAction"))->trigger();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // Up and Down in a search field move the grid's focus.
    auto* edtName = Find<QLineEdit>(&picker, QStringLiteral("edtName"));
    edtName->setFocus();
    // After a search the first row is current.
    EXPECT_EQ(Focused(grid), QStringLiteral("Anders Holm"));
    QTest::keyClick(edtName, Qt::Key_Down);
    // Two Downs move from the first row to the third; a third Down stays on the last row and Up
    // goes back one.
    QTest::keyClick(edtName, Qt::Key_Down);
    EXPECT_EQ(Focused(grid), QStringLiteral("Ivan Petrov"));
    QTest::keyClick(edtName, Qt::Key_Down);
    EXPECT_EQ(Focused(grid), QStringLiteral("Ivan Petrov"));
    QTest::keyClick(edtName, Qt::Key_Up);
    EXPECT_EQ(Focused(grid), QStringLiteral("Diana Prince"));

    // A double-click on a row chooses it like OK.
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    // The click makes row 1 current; the double-click then accepts it like OK.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(chosen.Name, QStringLiteral("Diana Prince"));
    // The email comes back too, so the whole stored guest is returned, not only the grid's
    // columns.
    EXPECT_EQ(chosen.Email, QStringLiteral("di@isle"));
}

// A fast clerk types a name and presses Enter before the search would have run: the guest of the
// name as typed is taken, never the row highlighted for the text before. With no match the
// picker says so and OK stays off.
TEST_F(GuestDialogsTest, GuestPickerEnterActsOnTheNameAsTyped) {
    SaveGuest(QStringLiteral("Aaron Abbott"));
    SaveGuest(QStringLiteral("Oscar Kowalski"), QStringLiteral("0170"));
    // Two cases: a name that matches a guest, and a name that matches nobody.
    for (const auto& [typed, expected] :
         {std::pair{QStringLiteral("Oscar Kowalski"), QStringLiteral("Oscar Kowalski")},
          std::pair{QStringLiteral("Zed Nobody"), QString()}}) {
        SCOPED_TRACE(qPrintable(typed));
        TGuest chosen;
        TGuestSelectForm picker(m_db.Manager());
        picker.Setup(chosen, QString());
        picker.show();
        auto* timer = Find<QTimer>(&picker, QStringLiteral("InputTimer"));
        auto* btnOK = Find<QPushButton>(&picker, QStringLiteral("btnOK"));
        // The opening search with no name lists every guest and highlights the first, which
        // enables OK.
        Expire(timer);
        EXPECT_TRUE(btnOK->isEnabled());  // Aaron Abbott is highlighted
        auto* edtName = Find<QLineEdit>(&picker, QStringLiteral("edtName"));
        TypeInto(edtName, typed);
        EXPECT_TRUE(timer->isActive());
        // Typing disables OK until the next search, so the row highlighted for the old text can't
        // be chosen by OK.
        EXPECT_FALSE(btnOK->isEnabled());
        // Enter before the timer fires resolves the name as typed, not the highlighted row.
        QTest::keyClick(edtName, Qt::Key_Return);
        EXPECT_EQ(chosen.Name, expected);
        EXPECT_EQ(picker.result(), expected.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        auto* noMatch = Find<QLabel>(&picker, QStringLiteral("lblNoMatch"));
        // With no match the label naming the typed text appears, OK stays off and the result is
        // Rejected.
        EXPECT_EQ(noMatch->isVisibleTo(&picker), expected.isEmpty());
        if (expected.isEmpty()) {
            EXPECT_TRUE(noMatch->text().contains(typed)) << qPrintable(noMatch->text());
            EXPECT_FALSE(btnOK->isEnabled());
        }
    }
}

TEST_F(GuestDialogsTest, GuestPickerAddAndEditReturnTheSavedGuest) {
    const TGuest lars = SaveGuest(QStringLiteral("Lars Holm"));
    // Every edit dialog opened in this test gets " Jr" appended to its name and is then confirmed.
    TDialogScript script([](QDialog& dialog) {
        auto* edtName = Find<QLineEdit>(&dialog, QStringLiteral("edtName"));
        TypeInto(edtName, edtName->text() + QStringLiteral(" Jr"));
        return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
    });
    {
        TGuest chosen;
        TGuestSelectForm picker(m_db.Manager());
        // The name given to Setup, "Nobody", becomes the new guest's name, so the saved name is
        // "Nobody Jr".
        picker.Setup(chosen, QStringLiteral("Nobody"));
        picker.show();
        ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnAdd")));
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(script.Opened(), QStringList({QStringLiteral("GuestEditForm")}));
        // The name searched for is the new guest's name.
        EXPECT_EQ(chosen.Name, QStringLiteral("Nobody Jr"));
        // The added guest is saved with a full-length ID, and that ID is the one returned to the
        // caller.
        EXPECT_EQ(chosen.ID.size(), 38);
        EXPECT_EQ(Stored(chosen.ID).Name, QStringLiteral("Nobody Jr"));
    }
    {
        // The edit starts from the stored guest, even when it changed after the search.
        TGuest chosen;
        TGuestSelectForm picker(m_db.Manager());
        picker.Setup(chosen, QStringLiteral("Lars"));
        picker.show();
        // The search runs first, and the guest's phone is then changed behind the picker's back.
        Expire(Find<QTimer>(&picker, QStringLiteral("InputTimer")));
        TGuest changed = lars;
        changed.Phone1 = QStringLiteral("123");
        ASSERT_TRUE(Manager().Guests().SaveGuest(changed));
        ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnEdit")));
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_EQ(chosen.ID, lars.ID);
        EXPECT_EQ(chosen.Name, QStringLiteral("Lars Holm Jr"));
        // The edited result has both the new phone and the new name, so the edit started from the
        // stored guest, not from the grid row.
        EXPECT_EQ(chosen.Phone1, QStringLiteral("123"));
        EXPECT_EQ(Stored(lars.ID).Name, QStringLiteral("Lars Holm Jr"));
    }
}

// ---- The company picker.

TEST_F(GuestDialogsTest, CompanyPickerListsThirtyByNameAndSearchesOnceAfterTyping) {
    // 45 companies saved in reverse order with zero-padded numbers, so name order matches number
    // order; only Firm 37 gets notes.
    for (int i = 44; i >= 0; --i) {
        SaveCompany(QStringLiteral("Firm %1").arg(i, 2, 10, QLatin1Char('0')),
                    i == 37 ? QStringLiteral("Contact Bea Orsini") : QString());
    }
    TCompany chosen;
    TCompanyForm picker(m_db.Manager());
    picker.Setup(chosen);
    picker.show();
    auto* timer = Find<QTimer>(&picker, QStringLiteral("AutoSearchTimer"));
    auto* grid = Find<QTableView>(&picker, QStringLiteral("GridTable"));
    auto* edtFilter = Find<QLineEdit>(&picker, QStringLiteral("edtFilter"));
    QSignalSpy searches(grid->model(), &QAbstractItemModel::modelReset);
    // The company picker waits 800 ms after the last key.
    EXPECT_EQ(timer->interval(), 800);
    EXPECT_FALSE(Find<QPushButton>(&picker, QStringLiteral("btnOK"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(&picker, QStringLiteral("btnDeleteCompany"))->isEnabled());

    Expire(timer);
    // The first search lists at most 30 companies in name order, Firm 00 to Firm 29, whatever the
    // saving order.
    EXPECT_EQ(grid->model()->rowCount(), 30);
    EXPECT_EQ(Focused(grid), QStringLiteral("Firm 00"));
    EXPECT_EQ(Column0(grid).last(), QStringLiteral("Firm 29"));
    EXPECT_TRUE(Find<QPushButton>(&picker, QStringLiteral("btnEditCompany"))->isEnabled());

    edtFilter->setFocus();
    // "ors" appears only in Firm 37's notes, so the filter also searches the notes.
    QTest::keyClicks(edtFilter, QStringLiteral("ors"));
    EXPECT_EQ(searches.count(), 1);
    Expire(timer);
    QCoreApplication::processEvents();
    EXPECT_EQ(searches.count(), 2);
    EXPECT_EQ(Column0(grid), QStringList({"Firm 37"}));

    // Enter in the filter presses OK.
    QTest::keyClick(edtFilter, Qt::Key_Return);
    // Enter in the filter accepts the current row, and chosen gets its notes as well.
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(chosen.Name, QStringLiteral("Firm 37"));
    EXPECT_EQ(chosen.Notes, QStringLiteral("Contact Bea Orsini"));
}

TEST_F(GuestDialogsTest, CompanyPickerAddsAndEditsCompaniesButNotTheGuestsCopies) {
    // The guest holds its own copies of the company's name and notes, taken when they were linked.
    const TCompany acme = SaveCompany(QStringLiteral("Acme Travel"), QStringLiteral("Net 30"));
    TGuest guest = SaveGuest(QStringLiteral("Bea Orsini"));
    guest.CompanyID = acme.ID;
    guest.Company = acme.Name;
    guest.CompanyNotes = acme.Notes;
    ASSERT_TRUE(Manager().Guests().SaveGuest(guest));

    TCompany chosen;
    TCompanyForm picker(m_db.Manager());
    picker.Setup(chosen);
    picker.show();
    auto* grid = Find<QTableView>(&picker, QStringLiteral("GridTable"));
    Expire(Find<QTimer>(&picker, QStringLiteral("AutoSearchTimer")));
    ASSERT_EQ(Column0(grid), QStringList({"Acme Travel"}));

    {
        TDialogScript edit([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Company"));
            // The spaces around the typed name are trimmed before saving, as the grid and the
            // Company row show.
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                     QStringLiteral("  Acme Voyages  "));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnEditCompany")));
    }
    EXPECT_EQ(Column0(grid), QStringList({"Acme Voyages"}));
    EXPECT_EQ(
        m_db.Scalar(QStringLiteral("Select Name From Company Where ID = ?"), {acme.ID}).toString(),
        QStringLiteral("Acme Voyages"));
    // Renaming a company leaves the guest's stored copy of the old name alone.
    EXPECT_EQ(Stored(guest.ID).Company, QStringLiteral("Acme Travel"));

    {
        TDialogScript add([](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Company"));
            // OK in the add dialog stays off until a name is typed.
            EXPECT_FALSE(Find<QPushButton>(&dialog, QStringLiteral("btnOK"))->isEnabled());
            TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")),
                     QStringLiteral("Zenith Tours"));
            QTest::keyClicks(Find<QPlainTextEdit>(&dialog, QStringLiteral("memNotes")),
                             QStringLiteral("Ask for Ole"));
            return TDialogScript::Click(dialog, QStringLiteral("btnOK"));
        });
        ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnAddCompany")));
    }
    EXPECT_EQ(Find<QLineEdit>(&picker, QStringLiteral("edtFilter"))->text(),
              QStringLiteral("Zenith Tours"));
    // After an add, the filter holds the new name and the search has already run, so no timer is
    // pending and the new row is current.
    EXPECT_FALSE(Find<QTimer>(&picker, QStringLiteral("AutoSearchTimer"))->isActive());
    EXPECT_EQ(Focused(grid), QStringLiteral("Zenith Tours"));
    ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnOK")));
    EXPECT_EQ(chosen.Notes, QStringLiteral("Ask for Ole"));
    // chosen is the saved company with its notes and a full-length ID.
    EXPECT_EQ(chosen.ID.size(), 38);
}

TEST_F(GuestDialogsTest, CompanyPickerDeleteIsStoredAndKeepsTheFocusPosition) {
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"}) {
        SaveCompany(QString::fromLatin1(name));
    }
    TCompany chosen;
    TCompanyForm picker(m_db.Manager());
    picker.Setup(chosen);
    picker.show();
    auto* grid = Find<QTableView>(&picker, QStringLiteral("GridTable"));
    auto* edtFilter = Find<QLineEdit>(&picker, QStringLiteral("edtFilter"));
    Expire(Find<QTimer>(&picker, QStringLiteral("AutoSearchTimer")));
    // Down in the filter moves the grid from the first row to the second.
    QTest::keyClick(edtFilter, Qt::Key_Down);
    ASSERT_EQ(Focused(grid), QStringLiteral("Bravo"));

    {
        // Refusing the confirmation leaves all four rows.
        TDialogScript refuse(TDialogScript::Reject);
        ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnDeleteCompany")));
        EXPECT_EQ(refuse.Messages(),
                  QStringList({QStringLiteral("Are you sure you want to delete this company?")}));
    }
    EXPECT_EQ(grid->model()->rowCount(), 4);

    TDialogScript confirm(TDialogScript::Accept);
    ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnDeleteCompany")));
    EXPECT_EQ(Column0(grid), QStringList({"Alpha", "Charlie", "Delta"}));
    // The row after the deleted one moves into its place and becomes current.
    EXPECT_EQ(Focused(grid), QStringLiteral("Charlie"));
    // The deleted company stays in the table, marked by IsDelete = 1.
    EXPECT_EQ(
        m_db.Scalar(QStringLiteral("Select IsDelete From Company Where Name = 'Bravo'")).toInt(),
        1);
    // The last row deleted moves the focus to the new last row; a new search leaves it out.
    QTest::keyClick(edtFilter, Qt::Key_Down);
    // Two Downs from the third row reach the last row, the fourth; deleting it makes the new last
    // row current.
    QTest::keyClick(edtFilter, Qt::Key_Down);
    ClickButton(Find<QPushButton>(&picker, QStringLiteral("btnDeleteCompany")));
    EXPECT_EQ(Focused(grid), QStringLiteral("Charlie"));
    // A fresh search leaves out both deleted companies.
    picker.Search();
    EXPECT_EQ(Column0(grid), QStringList({"Alpha", "Charlie"}));
    // No error reports were raised anywhere in the test.
    EXPECT_EQ(m_db.ErrorReports(), 0);
}

}  // namespace
