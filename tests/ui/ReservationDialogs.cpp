/*
 * Drives the reservation, service-line and payment dialogs through their widgets against a test
 * database, and then checks what was stored. The fixture constructor seeds one priced room type
 * with two rooms, a guest linked to a company with notes, two services, a 10% VAT ratio and a euro
 * rate. TScript answers each nested dialog by its object name and accepts any it has no handler
 * for. AnswerPickers makes the guest, room and service pickers take their first row. BookDirectly
 * saves competing bookings without any dialog, and Stored reads one reservation column back for
 * the checks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <functional>
#include <map>

#include "Refusals.h"
#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/MoneyEdit.h"
#include "guests/Company.h"
#include "guests/Guest.h"
#include "reservations/ReservationEditForm.h"
#include "reservations/ReservationPaymentEditForm.h"
#include "reservations/ReservationServiceEditForm.h"
#include "rooms/Currency.h"
#include "rooms/RatePlan.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomType.h"
#include "rooms/Service.h"
#include "rooms/Tax.h"

namespace {

// Read once, when the test binary starts; every date in the fixture and the tests is counted from
// this value.
const QDate Today = QDate::currentDate();

// Wraps TMoney::FromDouble so amounts in checks can be written as plain numbers.
TMoney Money(double value) {
    return TMoney::FromDouble(value);
}

// A missing action stops only this helper, so the calling handler goes on and later checks fail
// instead.
void Trigger(const QObject& dialog, const char* action) {
    auto* found = Find<QAction>(&dialog, QString::fromLatin1(action));
    ASSERT_NE(found, nullptr);
    found->trigger();
}

// Returns TDialogScript::Click's result, so a handler can hand it straight back as the dialog's
// answer.
int Click(QDialog& dialog, const char* button) {
    return TDialogScript::Click(dialog, QString::fromLatin1(button));
}

TMoneyEdit* MoneyField(const QObject& dialog, const char* name) {
    return Find<TMoneyEdit>(&dialog, QString::fromLatin1(name));
}

// A missing editor yields an empty TMoney, which then fails the comparison instead of
// dereferencing null.
TMoney MoneyOf(const QObject& dialog, const char* name) {
    TMoneyEdit* field = MoneyField(dialog, name);
    return field ? field->value() : TMoney();
}

// Types an amount into a money editor as a user would: everything selected, then the keys.
void TypeMoney(TMoneyEdit* edit, const QString& text) {
    // Selecting all text first makes the typed keys replace the old amount rather than add to it.
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Returns an empty string when no line edit has that name.
QString Text(const QObject& dialog, const char* name) {
    auto* field = Find<QLineEdit>(&dialog, QString::fromLatin1(name));
    return field ? field->text() : QString();
}

// Returns false when the widget is missing as well as when it is disabled.
bool Enabled(const QObject& dialog, const char* name) {
    auto* widget = Find<QWidget>(&dialog, QString::fromLatin1(name));
    return widget && widget->isEnabled();
}

// Returns -1 for a missing table, so it can never equal an expected count of 0.
int Rows(const QObject& dialog, const char* grid) {
    auto* table = Find<QTableView>(&dialog, QString::fromLatin1(grid));
    return table ? table->model()->rowCount() : -1;
}

// Answers each dialog by its name; message and confirmation dialogs are accepted.
class TScript {
public:
    using Handler = std::function<int(QDialog&)>;

    // The lambda looks handlers up on every dialog, so handlers added with On after construction
    // still apply.
    TScript()
        : m_script([this](QDialog& dialog) {
              // Lookup is by the dialog's objectName; a name without a handler falls back to
              // TDialogScript::Accept.
              const auto found = m_handlers.find(dialog.objectName());
              return found != m_handlers.end() ? found->second(dialog)
                                               : TDialogScript::Accept(dialog);
          }) {}

    // A second On for the same name replaces the earlier handler.
    void On(const QString& name, Handler handler) { m_handlers[name] = std::move(handler); }
    const TDialogScript& Script() const { return m_script; }

private:
    // Declared before m_script, so the map is built first and exists before the script's lambda
    // can use it.
    std::map<QString, Handler> m_handlers;
    TDialogScript m_script;
};

// Two double rooms priced for two months from today: 60 the first night and 50 later ones for
// one adult. A guest of a company with notes, a breakfast at 19.99, a euro at 1.25 and a tax.
class ReservationDialogsTest : public ::testing::Test {
protected:
    // The double type holds 2 adults and 1 child. The one-adult rates are 60 for the first night
    // and 50 after it, and a child adds 10 per night. Two nights for one adult and one child
    // therefore cost (60 + 10) + (50 + 10) = 130.
    ReservationDialogsTest() {
        m_db.LoginAdmin();
        TFrameManager& fm = m_db.Manager();
        TRoomType type;
        type.Name = QStringLiteral("Double");
        type.AdultNum = 2;
        type.ChildNum = 1;
        QString rack;
        // SaveRoomType fills rack, which names the rate plan that WriteRatePlan writes next.
        EXPECT_TRUE(fm.Rooms().SaveRoomType(type, rack));
        TRatePrices prices;
        prices.SingleFirstRate = Money(60);
        prices.SingleExtensionRate = Money(50);
        prices.MultiFirstRate = Money(80);
        prices.MultiExtensionRate = Money(70);
        prices.ChildFirstRate = Money(10);
        prices.ChildExtensionRate = Money(10);
        // Prices run from Today to 60 days later, which the "past the priced days" case relies on.
        EXPECT_TRUE(fm.Rates().WriteRatePlan(rack, QString(), Today, Today.addDays(60),
                                             {1, 1, 1, 1, 1, 1, 1}, prices));
        // Rooms are saved in order, so m_rooms[0] is 101 and m_rooms[1] is 102, the order in which
        // the pickers' first rows are expected.
        for (const char* name : {"101", "102"}) {
            TRoom room;
            room.Name = QString::fromLatin1(name);
            room.RoomTypeID = type.ID;
            EXPECT_TRUE(fm.Rooms().SaveRoom(room));
            m_rooms << room.ID;
        }
        TCompany company;
        company.Name = QStringLiteral("Acme");
        company.Notes = QStringLiteral("Pays by invoice");
        EXPECT_TRUE(fm.Guests().SaveCompany(company));
        TGuest guest;
        guest.Name = QStringLiteral("Ana Ruiz");
        guest.Email = QStringLiteral("ana@example.com");
        guest.Phone1 = QStringLiteral("555 0101");
        guest.City = QStringLiteral("Sevilla");
        // The guest copies the company's ID, name and notes, which the reservation dialog later
        // shows as the company marker and the edtCompany text.
        guest.CompanyID = company.ID;
        guest.Company = company.Name;
        guest.CompanyNotes = company.Notes;
        EXPECT_TRUE(fm.Guests().SaveGuest(guest));
        // Breakfast's 19.99 rate gives odd subtotals such as 2 × 19.99 = 39.98 and 3 × 19.99 =
        // 59.97.
        TService breakfast;
        breakfast.Name = QStringLiteral("Breakfast");
        breakfast.Code = QStringLiteral("BF");
        breakfast.Rate = Money(19.99);
        EXPECT_TRUE(fm.Services().SaveService(breakfast));
        TService laundry;
        laundry.Name = QStringLiteral("Laundry");
        laundry.Rate = Money(5);
        EXPECT_TRUE(fm.Services().SaveService(laundry));
        // A ratio of 10 is listed in the tax combo as "VAT(10.00%)".
        TTaxRatio vat;
        vat.TaxName = QStringLiteral("VAT");
        vat.TaxRatio = 10;
        EXPECT_TRUE(fm.Rates().SaveTaxRatio(vat));
        // At 1.25 a payment of 100 euros counts as 125 in local money.
        SetEuroRate(1.25);
    }

    // Saves a one-item currency list, so tests see a single currency at index 0.
    void SetEuroRate(double rate) {
        TSysCurrencyList currencies;
        const TSysCurrencyList& cached = m_db.Manager().Rates().Currencies();
        // Starts from the first cached currency, when there is one, so its ID and other fields
        // carry over and only name, symbol and rate change.
        TSysCurrency euro = cached.IsEmpty() ? TSysCurrency() : cached.Items(0);
        euro.Name = QStringLiteral("Euro");
        euro.Symbol = QStringLiteral("€");
        euro.ExchangeRate = rate;
        currencies.Add(euro);
        EXPECT_TRUE(m_db.Manager().Rates().SaveCurrencies(currencies));
    }

    // The tests pass this ID to Trigger as an action name, so the payment dialog's currency
    // actions must be named by currency ID.
    QString EuroID() { return m_db.Manager().Rates().Currencies().Items(0).ID; }

    // The guest picker and the room picker answered with their first rows.
    void AnswerPickers(TScript& script) {
        // Each picker runs its query and then takes whatever row is first, with no filter applied.
        for (const char* picker : {"GuestSelectForm", "RoomSelectForm", "ServiceSelectForm"}) {
            script.On(QString::fromLatin1(picker), [](QDialog& dialog) {
                Trigger(dialog, "QueryAction");
                return Click(dialog, "btnOK");
            });
        }
    }

    // A booking of one room for nights from first on, stored without the dialog.
    TReservation BookDirectly(const QString& roomID, const QDate& first, int nights,
                              const std::function<void(TReservation&)>& change = {}) {
        TReservation reservation;
        // Codes run D1, D2 and so on through m_direct, so several direct bookings in one test get
        // distinct codes.
        reservation.Code = QStringLiteral("D") + QString::number(++m_direct);
        reservation.Status = ReservationStatus::Confirmed;
        reservation.RoomID = roomID;
        // Any room ID other than m_rooms[0] is given the name 102.
        reservation.Room = roomID == m_rooms[0] ? QStringLiteral("101") : QStringLiteral("102");
        reservation.GuestName = QStringLiteral("Other Guest");
        reservation.CheckInDate = first;
        reservation.CheckOutDate = first.addDays(nights);
        reservation.AdultNum = 1;
        // One occupation per night from first on, each at 60; the check-out day itself gets none.
        TRoomOccupationList occupations;
        for (int i = 0; i < nights; ++i) {
            TRoomOccupation& night = occupations.Add({});
            night.RoomID = roomID;
            night.OccupationDate = first.addDays(i);
            night.Rate = Money(60);
        }
        // The change is applied after the nights are built and just before the save, so it can set
        // status, totals or tax but not the nights.
        if (change) {
            change(reservation);
        }
        TReservationPaymentList payments;
        TReservationServiceList services;
        // Saved with no payments and no services; a refused save shows up as a failed expectation
        // here.
        EXPECT_TRUE(m_db.Manager()
                        .Reservations()
                        .SaveReservation(reservation, occupations, payments, services)
                        .IsSaved());
        return reservation;
    }

    // Column names are pasted into the SQL text and only the ID is bound, so callers pass fixed
    // names only.
    QVariant Stored(const QString& column, const QString& id) {
        return m_db.Scalar(QStringLiteral("Select %1 From Reservation Where ID = ?").arg(column),
                           {id});
    }

    TTestDatabase m_db;
    QStringList m_rooms;
    // Counter behind the D-codes handed out by BookDirectly.
    int m_direct = 0;
};

// The whole flow through EditReservation: pick a guest, raise the party, pick a room, add a
// breakfast line and a euro card payment, set the tax and a discount, then save.
TEST_F(ReservationDialogsTest, BooksAWholeReservationAsAUserWould) {
    TScript script;
    AnswerPickers(script);
    // The service line must stay disabled until a service is picked; quantity 2 then doubles the
    // 19.99 rate to 39.98.
    script.On(QStringLiteral("ReservationServiceEditForm"), [](QDialog& dialog) {
        EXPECT_FALSE(Enabled(dialog, "btnOK"));
        Click(dialog, "btnServiceName");
        EXPECT_EQ(Text(dialog, "edtServiceName"), QStringLiteral("Breakfast"));
        EXPECT_EQ(MoneyOf(dialog, "edtSubtotal"), Money(19.99));
        Find<QSpinBox>(&dialog, QStringLiteral("edtQuantity"))->setValue(2);
        EXPECT_EQ(MoneyOf(dialog, "edtSubtotal"), Money(39.98));
        return Click(dialog, "btnOK");
    });
    // Cash is preselected and switched to credit card; 100 euros at 1.25 shows a local total of
    // 125.
    script.On(QStringLiteral("ReservationMCPaymentEditForm"), [this](QDialog& dialog) {
        EXPECT_FALSE(Enabled(dialog, "btnOK"));
        EXPECT_TRUE(Find<QRadioButton>(&dialog, QStringLiteral("edtCash"))->isChecked());
        Find<QRadioButton>(&dialog, QStringLiteral("edtCreditCard"))->setChecked(true);
        // Euro's currency action is found by its ID.
        Trigger(dialog, qPrintable(EuroID()));
        TypeMoney(MoneyField(dialog, "edtForeignTotal"), QStringLiteral("100"));
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(125));
        EXPECT_TRUE(Enabled(dialog, "btnOK"));
        return Click(dialog, "btnOK");
    });
    script.On(QStringLiteral("ReservationEditForm"), [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Reservation"));
        EXPECT_FALSE(Text(dialog, "edtCode").isEmpty());
        EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbStatus"))->currentText(),
                  QStringLiteral("New"));
        EXPECT_FALSE(Enabled(dialog, "btnOK"));

        // The guest picker's first row is Ana, which also brings in the company notes marker.
        Click(dialog, "btnGuest");
        EXPECT_EQ(Text(dialog, "edtGuestName"), QStringLiteral("Ana Ruiz"));
        EXPECT_EQ(Text(dialog, "edtGuestEmail"), QStringLiteral("ana@example.com"));
        EXPECT_EQ(Text(dialog, "edtCity"), QStringLiteral("Sevilla"));
        auto* marker = Find<QLabel>(&dialog, QStringLiteral("CompanyNotesImage"));
        EXPECT_TRUE(marker->isVisibleTo(&dialog));
        EXPECT_TRUE(marker->toolTip().contains(QStringLiteral("Pays by invoice")));
        // No room yet: OK asks for one.
        EXPECT_TRUE(Enabled(dialog, "btnOK"));

        // One child and a check-out two days out give two nights: 60 + 10 = 70, then 50 + 10 = 60.
        Find<QSpinBox>(&dialog, QStringLiteral("edtChildNo"))->setValue(1);
        Find<QDateEdit>(&dialog, QStringLiteral("edtCheckOut"))->setDate(Today.addDays(2));
        Click(dialog, "btnRoom");
        EXPECT_EQ(Text(dialog, "edtRoom"), QStringLiteral("101"));
        // One rate row per night.
        EXPECT_EQ(Rows(dialog, "RateTable"), 2);
        EXPECT_TRUE(Enabled(dialog, "btnOK"));

        // Each button opens a nested dialog that the handlers above answer.
        Click(dialog, "btnAddService");
        Click(dialog, "btnAddPayment");
        EXPECT_EQ(Rows(dialog, "ServiceTable"), 1);
        EXPECT_EQ(Rows(dialog, "PaymentTable"), 1);
        // The tax is chosen by its shown text, "VAT(10.00%)".
        Find<QComboBox>(&dialog, QStringLiteral("cbbTaxRatio"))
            ->setCurrentText(QStringLiteral("VAT(10.00%)"));
        // The net total shows rooms plus services before the discount: 130 + 39.98 = 169.98.
        TypeMoney(MoneyField(dialog, "edtDiscount"), QStringLiteral("10"));
        // Rooms 70 + 60, breakfast 39.98; 10 % of 159.98 after the discount.
        EXPECT_EQ(MoneyOf(dialog, "edtRoomTotal"), Money(130));
        EXPECT_EQ(MoneyOf(dialog, "edtServiceTotal"), Money(39.98));
        EXPECT_EQ(MoneyOf(dialog, "edtNetTotal"), Money(169.98));
        EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(16));
        // Total is 169.98 - 10 + 16 = 175.98, and balance is 175.98 - 125 paid = 50.98.
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(175.98));
        EXPECT_EQ(MoneyOf(dialog, "edtPaid"), Money(125));
        EXPECT_EQ(MoneyOf(dialog, "edtBalance"), Money(50.98));
        return Click(dialog, "btnOK");
    });

    TReservation reservation;
    // Nothing is passed in, so the dialog starts as "Add Reservation", and on success the saved
    // record's ID comes back in reservation.
    ASSERT_TRUE(EditReservation(m_db.Manager(), nullptr, reservation));
    ASSERT_FALSE(reservation.ID.isEmpty());
    const QString id = reservation.ID;
    EXPECT_EQ(Stored(QStringLiteral("Status"), id).toInt(), ReservationStatus::New);
    EXPECT_EQ(Stored(QStringLiteral("Room"), id).toString(), QStringLiteral("101"));
    EXPECT_EQ(Stored(QStringLiteral("GuestName"), id).toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(Stored(QStringLiteral("Company"), id).toString(), QStringLiteral("Acme"));
    EXPECT_EQ(Stored(QStringLiteral("ChildNum"), id).toInt(), 1);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("TaxRatio"), id).toDouble(), 10);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Total"), id).toDouble(), 175.98);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Balance"), id).toDouble(), 50.98);
    // The rates are stored per night in date order: 70 for the first night and 60 for the second.
    EXPECT_EQ(m_db.Rows(QStringLiteral("Select Rate From RoomOccupation Where ReservationID = ? "
                                       "Order By OccupationDate"),
                        {id}),
              QStringList({QStringLiteral("70"), QStringLiteral("60")}));
    EXPECT_EQ(m_db.Rows(QStringLiteral("Select ServiceName, Quantity, Subtotal From "
                                       "ReservationService Where ReservationID = ?"),
                        {id}),
              QStringList{QStringLiteral("Breakfast 2 39.98")});
    // The payment row keeps both the 100 euros and their 125 local value.
    EXPECT_EQ(m_db.Rows(QStringLiteral("Select PayType, CurrencyType, ForeignTotal, Total From "
                                       "ReservationPayment Where ReservationID = ?"),
                        {id}),
              QStringList{QStringLiteral("Credit Card Euro 100 125")});
}

// A change of the stay or the party keeps the room chosen when it is still offered, priced again,
// and drops it with the reason when not; a later change that frees it again brings it back.
TEST_F(ReservationDialogsTest, ChangingTheStayOrThePartyKeepsOrDropsTheRoom) {
    // Room 101 is taken for the single night four days out, which the "into a night sold" case
    // runs into.
    BookDirectly(m_rooms[0], Today.addDays(4), 1);
    // The spin and checkOut lambdas build one step each, so a case can list several steps that run
    // in order.
    const auto spin = [](const char* name, int value) {
        return [name, value](QDialog& dialog) {
            Find<QSpinBox>(&dialog, QString::fromLatin1(name))->setValue(value);
        };
    };
    const auto checkOut = [](int days) {
        return [days](QDialog& dialog) {
            Find<QDateEdit>(&dialog, QStringLiteral("edtCheckOut"))->setDate(Today.addDays(days));
        };
    };
    // Nights is the expected rate-table row count, Total the room total, and Note a phrase
    // expected in RoomNote.
    struct TCase {
        const char* Change;
        std::vector<std::function<void(QDialog&)>> Steps;
        int Nights;  // 0: the room is dropped
        double Total;
        const char* Note;
    };
    // Worked totals: a three-night stay costs 60 + 50 + 50 = 160, and one night with a child costs
    // 60 + 10 = 70. Check-out on day 6 takes in day 4, which is already sold. The type holds 2
    // adults, so 3 adults drop the room. Check-in on day 62 lies past the 60 priced days.
    const std::vector<TCase> cases = {
        {"check-in onto check-out",
         {[](QDialog& dialog) {
             Find<QDateEdit>(&dialog, QStringLiteral("edtCheckIn"))->setDate(Today.addDays(1));
         }},
         1,
         60,
         "re-priced"},
        {"longer stay", {checkOut(3)}, 3, 160, "re-priced"},
        {"two adults", {spin("edtAdultNo", 2)}, 1, 160, "re-priced"},
        {"a child", {spin("edtChildNo", 1)}, 1, 70, "re-priced"},
        {"three adults", {spin("edtAdultNo", 3)}, 0, 0, "does not hold this party"},
        {"an infant", {spin("edtInfantNo", 1)}, 0, 0, "does not hold this party"},
        {"into a night sold", {checkOut(6)}, 0, 0, "another booking holds a night"},
        {"past the priced days",
         {checkOut(70),
          [](QDialog& dialog) {
              Find<QDateEdit>(&dialog, QStringLiteral("edtCheckIn"))->setDate(Today.addDays(62));
          }},
         0,
         0,
         "no rate is priced"},
        {"dropped, then back", {spin("edtAdultNo", 3), spin("edtAdultNo", 2)}, 1, 160, "re-priced"},
    };
    // One script serves every case, since the picker answers do not change between them.
    TScript script;
    AnswerPickers(script);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Change);
        TReservation reservation;
        // A fresh dialog per case, each starting from a new blank reservation.
        TReservationEditForm dialog(m_db.Manager());
        dialog.Setup(reservation);
        Click(dialog, "btnGuest");
        // The picker's first row is 101, and one night of it costs 60 before any change.
        Click(dialog, "btnRoom");
        ASSERT_EQ(Text(dialog, "edtRoom"), QStringLiteral("101"));
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(60));

        for (const auto& step : test.Steps) {
            step(dialog);
        }
        // Rows is the number of priced nights, 0 once the room is dropped.
        EXPECT_EQ(Rows(dialog, "RateTable"), test.Nights);
        EXPECT_EQ(Text(dialog, "edtRoom"), test.Nights ? QStringLiteral("101") : QString());
        EXPECT_EQ(MoneyOf(dialog, "edtRoomTotal"), Money(test.Total));
        // The note always names room 101, whether it is kept or dropped, and Note must appear in
        // it.
        EXPECT_TRUE(dialog.RoomNote().startsWith(QStringLiteral("Room 101 ")))
            << qPrintable(dialog.RoomNote());
        EXPECT_TRUE(dialog.RoomNote().contains(QString::fromLatin1(test.Note)))
            << qPrintable(dialog.RoomNote());
    }
}

// The choices in the status combo depend on the stored status, shown here for each one and for an
// unsaved booking.
TEST_F(ReservationDialogsTest, StatusChoicesFollowTheStoredStatus) {
    TScript script;
    // Unsaved means a blank reservation that was never stored; it still offers New, Confirmed and
    // CheckIn.
    const std::vector<std::pair<int, QStringList>> cases = {
        {ReservationStatus::Unsaved, {"New", "Confirmed", "CheckIn"}},
        {ReservationStatus::New, {"New", "Confirmed", "Modify", "CheckIn", "Cancel", "NoShow"}},
        {ReservationStatus::Modify, {"Confirmed", "Modify", "CheckIn", "Cancel", "NoShow"}},
        {ReservationStatus::CheckIn, {"CheckIn", "CheckOut", "Cancel"}},
        {ReservationStatus::CheckOut, {"CheckOut", "Cancel"}},
        {ReservationStatus::Cancel, {"Cancel"}},
        {ReservationStatus::NoShow, {"NoShow", "Cancel"}},
        {ReservationStatus::Confirmed, {"Confirmed", "Modify", "CheckIn", "Cancel", "NoShow"}},
    };
    // SCOPED_TRACE on the status number shows which case failed.
    for (const auto& [status, choices] : cases) {
        SCOPED_TRACE(status);
        TReservation reservation;
        if (status != ReservationStatus::Unsaved) {
            // Check-in is status × 2 days out, so each stored status gets its own night in room
            // 101 and no two bookings clash.
            reservation = BookDirectly(m_rooms[0], Today.addDays(status * 2), 1);
            // The dialog shows the booking as stored.
            m_db.Scalar(QStringLiteral("Update Reservation Set Status = ? Where ID = ?"),
                        {status, reservation.ID});
        }
        // Setup reads the status that was just written, not the Confirmed that BookDirectly used.
        TReservationEditForm dialog(m_db.Manager());
        dialog.Setup(reservation);
        auto* box = Find<QComboBox>(&dialog, QStringLiteral("cbbStatus"));
        QStringList shown;
        for (int i = 0; i < box->count(); ++i) {
            shown << box->itemText(i);
        }
        EXPECT_EQ(shown, choices);
        // A new booking starts as New; a stored one shows, and keeps, what is stored.
        EXPECT_EQ(
            box->currentText(),
            StatusName(status == ReservationStatus::Unsaved ? ReservationStatus::New : status));
        // Only New and Modify are saved again: a changed e-mail plus OK must raise no message and
        // leave the stored status as it was.
        if (status == ReservationStatus::New || status == ReservationStatus::Modify) {
            Find<QLineEdit>(&dialog, QStringLiteral("edtGuestEmail"))->setText("x@example.com");
            Click(dialog, "btnOK");
            EXPECT_EQ(script.Script().Messages(), QStringList());
            EXPECT_EQ(Stored(QStringLiteral("Status"), reservation.ID).toInt(), status);
        }
    }
}

// A discount beyond the rooms and services is refused in the dialog with the save's reason; the
// dialog stays open with what was typed and nothing is stored.
TEST_F(ReservationDialogsTest, ADiscountBeyondTheBillIsRefused) {
    // After the pickers, one night in 101 costs 60, far below the 5000 discount typed next.
    TScript script;
    AnswerPickers(script);
    TReservation reservation;
    TReservationEditForm dialog(m_db.Manager());
    dialog.Setup(reservation);
    Click(dialog, "btnGuest");
    Click(dialog, "btnRoom");
    TypeMoney(MoneyField(dialog, "edtDiscount"), QStringLiteral("5000"));
    // The refusal is shown through a message dialog that the script accepts and records, and the
    // dialog is not accepted.
    Click(dialog, "btnOK");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(script.Script().Messages().size(), 1);
    EXPECT_TRUE(script.Script().Messages().front().contains(QStringLiteral("discount")));
    EXPECT_EQ(MoneyOf(dialog, "edtDiscount"), Money(5000));
    // No Reservation row exists, since the test never booked directly.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From Reservation")).toInt(), 0);
}

// The tax typed over the computed one is the tax: total and balance follow at once, are stored
// so, and the reservation opens again with it.
TEST_F(ReservationDialogsTest, ATypedTaxIsTheTax) {
    // One night at 60 with VAT 10% gives a tax of 6 before it is typed over.
    TScript script;
    AnswerPickers(script);
    TReservation reservation;
    {
        TReservationEditForm dialog(m_db.Manager());
        dialog.Setup(reservation);
        Click(dialog, "btnGuest");
        Click(dialog, "btnRoom");
        Find<QComboBox>(&dialog, QStringLiteral("cbbTaxRatio"))
            ->setCurrentText(QStringLiteral("VAT(10.00%)"));
        EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(6));
        // Typed 7.5: total 60 + 7.5 = 67.5, and with nothing paid the balance is the same.
        TypeMoney(MoneyField(dialog, "edtTax"), QStringLiteral("7.5"));
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(67.5));
        EXPECT_EQ(MoneyOf(dialog, "edtBalance"), Money(67.5));
        Click(dialog, "btnOK");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The typed tax is stored as it is, not recomputed from the ratio.
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Tax"), reservation.ID).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Total"), reservation.ID).toDouble(), 67.5);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Balance"), reservation.ID).toDouble(), 67.5);

    // The second dialog opens the same, now saved reservation, so its title is "Edit Reservation".
    TReservationEditForm dialog(m_db.Manager());
    dialog.Setup(reservation);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Reservation"));
    EXPECT_EQ(Find<QComboBox>(&dialog, QStringLiteral("cbbStatus"))->currentText(),
              QStringLiteral("New"));
    EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(7.5));
    EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(67.5));
    // A change that recomputes takes the tax from the ratio again.
    TypeMoney(MoneyField(dialog, "edtDiscount"), QStringLiteral("10"));
    // (60 - 10) × 10% = 5 and 50 + 5 = 55; the typed 7.5 is lost.
    EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(5));
    EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(55));
}

// A night of the chosen room taken by another booking since it was picked: the save is refused
// naming room and night, nothing is written, the dialog stays open and another pick saves.
TEST_F(ReservationDialogsTest, ARoomTakenSincePickingIsRefusedAndThePickCanBeRedone) {
    // The dialog picks 101 for today; then BookDirectly saves today's night of 101 for another
    // guest before OK is pressed.
    TScript script;
    AnswerPickers(script);
    TReservation reservation;
    TReservationEditForm dialog(m_db.Manager());
    dialog.Setup(reservation);
    Click(dialog, "btnGuest");
    Click(dialog, "btnRoom");
    // A discount of 5 is typed before the refusal, to show afterwards that it survives.
    TypeMoney(MoneyField(dialog, "edtDiscount"), QStringLiteral("5"));
    ASSERT_EQ(Text(dialog, "edtRoom"), QStringLiteral("101"));
    BookDirectly(m_rooms[0], Today, 1);
    // Only messages from the OK below count, whatever was recorded before.
    const int before = script.Script().Messages().size();

    Click(dialog, "btnOK");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(script.Script().Messages().size(), before + 1);
    const QString message = script.Script().Messages().back();
    EXPECT_TRUE(message.contains(QStringLiteral("101"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(Today.toString(Qt::ISODate))) << qPrintable(message);
    // The one row is the direct booking; the refused dialog wrote none.
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From Reservation")).toInt(), 1);
    EXPECT_EQ(m_db.ErrorReports(), 0);
    // The passed record stays unsaved, with its ID still empty.
    EXPECT_TRUE(reservation.ID.isEmpty());
    EXPECT_EQ(MoneyOf(dialog, "edtDiscount"), Money(5));
    EXPECT_EQ(Text(dialog, "edtGuestName"), QStringLiteral("Ana Ruiz"));

    // A second pick now gets 102, since 101 is no longer free today.
    Click(dialog, "btnRoom");
    EXPECT_EQ(Text(dialog, "edtRoom"), QStringLiteral("102"));
    Click(dialog, "btnOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Stored(QStringLiteral("Room"), reservation.ID).toString(), QStringLiteral("102"));
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Discount"), reservation.ID).toDouble(), 5);
}

// A statement that fails halfway through the save rolls everything back: the error is reported,
// the dialog says nothing was saved and stays open with the lines typed.
TEST_F(ReservationDialogsTest, AFailedSaveKeepsTheDialogOpenAndWritesNothing) {
    // Makes a service insert fail partway through the save, once the reservation and its nights
    // have gone in, and checks that the whole save was undone.
    TScript script;
    AnswerPickers(script);
    // The service line takes the picked service as it is and is accepted.
    script.On(QStringLiteral("ReservationServiceEditForm"), [](QDialog& dialog) {
        Click(dialog, "btnServiceName");
        return Click(dialog, "btnOK");
    });
    // The refusal is named NoServices and targets inserts into ReservationService; DropRefusal
    // below removes it by the same name and table.
    ASSERT_TRUE(AddRefusal(m_db.DataModule().Database(), QStringLiteral("NoServices"),
                           QStringLiteral("Insert"), QStringLiteral("ReservationService")));
    TReservation reservation;
    TReservationEditForm dialog(m_db.Manager());
    dialog.Setup(reservation);
    Click(dialog, "btnGuest");
    Click(dialog, "btnRoom");
    Click(dialog, "btnAddService");

    Click(dialog, "btnOK");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Exactly one error report, for the failed insert.
    EXPECT_EQ(m_db.ErrorReports(), 1);
    ASSERT_FALSE(script.Script().Messages().isEmpty());
    EXPECT_EQ(script.Script().Messages().back(),
              QStringLiteral("The reservation could not be saved. Nothing was changed."));
    // Reservation and RoomOccupation rows come before the service insert, and both being empty
    // shows they were rolled back.
    for (const char* table : {"Reservation", "RoomOccupation", "ReservationService"}) {
        EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
    }
    // The ID stays empty after the failure, which lets the second OK below save it.
    EXPECT_TRUE(reservation.ID.isEmpty());
    EXPECT_EQ(Rows(dialog, "ServiceTable"), 1);
    EXPECT_EQ(Rows(dialog, "RateTable"), 1);

    // With the refusal gone, the same dialog with the same lines saves on the next OK.
    ASSERT_TRUE(DropRefusal(m_db.DataModule().Database(), QStringLiteral("NoServices"),
                            QStringLiteral("ReservationService")));
    Click(dialog, "btnOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Count(*) From ReservationService Where "
                                         "ReservationID = ?"),
                          {reservation.ID})
                  .toInt(),
              1);
}

// A ratio deleted from the tax list since the save keeps the reservation's ratio and tax; it is
// offered as an entry marked as no longer defined and still applies when amounts change.
TEST_F(ReservationDialogsTest, AStoredRatioNoLongerInTheListKeepsTheStoredTax) {
    // 7.5% of the 60 room total is 4.5, giving 64.5 with nothing paid; no tax ratio in the list
    // has 7.5.
    TReservation reservation = BookDirectly(m_rooms[0], Today, 1, [](TReservation& r) {
        r.RoomTotal = Money(60);
        r.TaxRatio = 7.5;
        r.Tax = Money(4.5);
        r.Total = Money(64.5);
        r.Balance = Money(64.5);
    });
    {
        TReservationEditForm dialog(m_db.Manager());
        dialog.Setup(reservation);
        auto* ratios = Find<QComboBox>(&dialog, QStringLiteral("cbbTaxRatio"));
        // The stored ratio is appended as a third entry after None and VAT and is selected.
        EXPECT_EQ(ratios->count(), 3);  // None, VAT and the former ratio
        EXPECT_EQ(ratios->currentIndex(), 2);
        EXPECT_TRUE(ratios->currentText().contains(QStringLiteral("no longer defined")));
        EXPECT_TRUE(ratios->currentText().contains(QStringLiteral("7.50%")));
        EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(4.5));
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(64.5));
        Click(dialog, "btnOK");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("TaxRatio"), reservation.ID).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Tax"), reservation.ID).toDouble(), 4.5);

    TReservationEditForm dialog(m_db.Manager());
    dialog.Setup(reservation);
    // A changed amount recomputes with the kept ratio: (60 - 10) × 7.5% = 3.75, total 53.75.
    TypeMoney(MoneyField(dialog, "edtDiscount"), QStringLiteral("10"));
    EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(3.75));
    EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(53.75));
}

// Checking out with the balance open asks, naming it; "no" keeps the dialog open and the guest in.
// With housekeeping the room is left dirty.
TEST_F(ReservationDialogsTest, CheckOutWithHousekeepingLeavesTheRoomDirty) {
    // With RoomStatus set to 1, housekeeping is on, and a check-out changes the room's status.
    m_db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("RoomStatus"),
                                            1);
    ASSERT_TRUE(m_db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    // The stay is stored checked in, with nothing paid against its one night at 60.
    TReservation reservation = BookDirectly(
        m_rooms[0], Today, 1, [](TReservation& r) { r.Status = ReservationStatus::CheckIn; });
    TScript script;
    bool leave = false;
    // leave decides per OK whether the check-out question is accepted.
    script.On(QStringLiteral("ConfirmDialogForm"), [&leave](QDialog& dialog) {
        return leave ? TDialogScript::Accept(dialog) : TDialogScript::Reject(dialog);
    });
    TReservationEditForm dialog(m_db.Manager());
    dialog.Setup(reservation);
    Find<QComboBox>(&dialog, QStringLiteral("cbbStatus"))
        ->setCurrentText(QStringLiteral("CheckOut"));
    // First "no" and then "yes" on the same open dialog, so the refusal must leave it usable.
    for (const bool answer : {false, true}) {
        leave = answer;
        Click(dialog, "btnOK");
        // A refused question leaves the dialog not accepted, with result Rejected.
        EXPECT_EQ(dialog.result(), answer ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(Stored(QStringLiteral("Status"), reservation.ID).toInt(),
                  answer ? ReservationStatus::CheckOut : ReservationStatus::CheckIn);
    }
    // Each OK asked once, and the first question names the 60 due, formatted by the settings'
    // money format.
    ASSERT_EQ(script.Script().Messages().size(), 2);
    EXPECT_EQ(script.Script().Messages().front(),
              QStringLiteral("%1 is still due. Check out anyway?")
                  .arg(m_db.Manager().Settings().FormatMoney(60.0)));
    // After check-out the room's stored status is 1.
    EXPECT_EQ(
        m_db.Scalar(QStringLiteral("Select Status From Room Where ID = ?"), {m_rooms[0]}).toInt(),
        1);
}

// From the room grid: room, stay and the room's first rate are chosen, for one adult; the clerk
// types a new guest's name, raises the party and saves, with no picker opened.
TEST_F(ReservationDialogsTest, ABookingFromTheGridNeedsOnlyTheGuestAndTheParty) {
    // Only the reservation form is scripted; the check on Opened below fails if any picker
    // appears.
    TScript script;
    script.On(QStringLiteral("ReservationEditForm"), [](QDialog& dialog) {
        // Showing the dialog and processing events lets it place the focus before the check.
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(Text(dialog, "edtRoom"), QStringLiteral("102"));
        EXPECT_EQ(Find<QDateEdit>(&dialog, QStringLiteral("edtCheckIn"))->date(), Today.addDays(3));
        EXPECT_EQ(Rows(dialog, "RateTable"), 2);
        // Room 102 from three to five days out: two nights at 60 + 50 = 110 for one adult.
        EXPECT_EQ(MoneyOf(dialog, "edtRoomTotal"), Money(110));
        auto* name = Find<QLineEdit>(&dialog, QStringLiteral("edtGuestName"));
        EXPECT_EQ(QApplication::focusWidget(), name);
        // A name not on file, with non-ASCII letters, which is then stored unchanged.
        TypeInto(name, QStringLiteral("Zoë Ångström"));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(),
                  Find<QSpinBox>(&dialog, QStringLiteral("edtAdultNo")));
        EXPECT_TRUE(Find<QLabel>(&dialog, QStringLiteral("lblGuestNote"))->isVisibleTo(&dialog));
        // Types into whatever has focus, the adults spin box after Enter; with 2 adults the total
        // becomes 300.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        EXPECT_EQ(MoneyOf(dialog, "edtRoomTotal"), Money(300));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The dialog's own result is passed back, so whether it was accepted is decided by the
        // Return key press above.
        return dialog.result();
    });
    TReservation reservation;
    // The room, check-in and check-out come from the grid selection, so no picker is needed.
    ASSERT_TRUE(NewReservationForStay(
        m_db.Manager(), nullptr, {m_rooms[1], Today.addDays(3), Today.addDays(5)}, reservation));
    EXPECT_EQ(script.Script().Opened(), QStringList{QStringLiteral("ReservationEditForm")});
    EXPECT_EQ(Stored(QStringLiteral("Room"), reservation.ID).toString(), QStringLiteral("102"));
    EXPECT_EQ(Stored(QStringLiteral("AdultNum"), reservation.ID).toInt(), 2);
    EXPECT_EQ(Stored(QStringLiteral("CheckOutDate"), reservation.ID).toString(),
              DateToSQL(Today.addDays(5)));
    // A new guest row was created and linked to the reservation by this ID.
    const QString guestID = Stored(QStringLiteral("GuestID"), reservation.ID).toString();
    EXPECT_EQ(m_db.Scalar(QStringLiteral("Select Name From Guest Where ID = ?"), {guestID}),
              QStringLiteral("Zoë Ångström"));
}

// The guest field completes from the guest file ignoring case and accents; Enter takes the guest
// of the text as typed, and a new guest named like one on file is added only when confirmed.
TEST_F(ReservationDialogsTest, TheGuestIsTypedAndCompleted) {
    // A second guest whose name also starts "Ana" makes the completions ambiguous.
    TGuest other;
    other.Name = QStringLiteral("Anabel Ortiz");
    ASSERT_TRUE(m_db.Manager().Guests().SaveGuest(other));
    TScript script;
    AnswerPickers(script);
    // addTwin answers the confirmation shown when a new guest has the same name as one on file.
    bool addTwin = false;
    script.On(QStringLiteral("ConfirmDialogForm"), [&addTwin](QDialog& dialog) {
        return addTwin ? TDialogScript::Accept(dialog) : TDialogScript::Reject(dialog);
    });
    // The record the dialog saves into lives as long as the dialog.
    const auto open = [](TReservationEditForm& dialog, TReservation& reservation) {
        dialog.Setup(reservation);
        dialog.show();
        Click(dialog, "btnRoom");
        return Find<QLineEdit>(&dialog, QStringLiteral("edtGuestName"));
    };
    // Reads the first column of every completer row, including the trailing "New guest" entry.
    const auto completions = [](const QDialog& dialog) {
        QStringList shown;
        const QAbstractItemModel* model =
            Find<QCompleter>(&dialog, QStringLiteral("GuestCompleter"))->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            shown << model->index(row, 0).data().toString();
        }
        return shown;
    };
    {
        SCOPED_TRACE("a completion");
        TReservation reservation;
        TReservationEditForm dialog(m_db.Manager());
        QLineEdit* name = open(dialog, reservation);
        TypeInto(name, QStringLiteral("ANA"));
        const QStringList shown = completions(dialog);
        // Two guests on file plus the new-guest entry, matched with case ignored: "ANA" finds both
        // Ana Ruiz and Anabel Ortiz.
        ASSERT_EQ(shown.size(), 3);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Ana Ruiz"))) << qPrintable(shown[0]);
        EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Anabel Ortiz")));
        EXPECT_EQ(shown[2], QStringLiteral("New guest 'ANA'"));
        // Enter on a name that only starts like guests on file is a new guest, never the first
        // completion.
        TypeInto(name, QStringLiteral("Ana R"));
        // Enter keeps "Ana R" as typed and shows the new-guest note rather than taking Ana Ruiz.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(Text(dialog, "edtGuestName"), QStringLiteral("Ana R"));
        EXPECT_TRUE(Find<QLabel>(&dialog, QStringLiteral("lblGuestNote"))->isVisibleTo(&dialog));
        // Down moves into the completions; Enter takes the one highlighted.
        TypeInto(name, QStringLiteral("anab"));
        // Keys go to the completer's popup, not the line edit, to choose from the list.
        QTest::keyClick(Find<QCompleter>(&dialog, QStringLiteral("GuestCompleter"))->popup(),
                        Qt::Key_Down);
        QTest::keyClick(Find<QCompleter>(&dialog, QStringLiteral("GuestCompleter"))->popup(),
                        Qt::Key_Return);
        EXPECT_EQ(Text(dialog, "edtGuestName"), QStringLiteral("Anabel Ortiz"));
        // The accented, lower-case "ana ruíz" still matches Ana Ruiz exactly, and her company and
        // e-mail are filled in.
        TypeInto(name, QStringLiteral("ana ruíz"));
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(Text(dialog, "edtGuestName"), QStringLiteral("Ana Ruiz"));
        EXPECT_EQ(Text(dialog, "edtCompany"), QStringLiteral("Acme"));
        EXPECT_EQ(Text(dialog, "edtGuestEmail"), QStringLiteral("ana@example.com"));
    }
    const auto guests = [this] {
        return m_db.Scalar(QStringLiteral("Select Count(*) From Guest Where Name = 'Ana Ruiz'"))
            .toInt();
    };
    // false, then true: a refused twin saves nothing, and a confirmed one adds a second Ana Ruiz.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "a twin confirmed" : "a twin refused");
        addTwin = confirm;
        TReservation reservation;
        TReservationEditForm dialog(m_db.Manager());
        QLineEdit* name = open(dialog, reservation);
        TypeInto(name, QStringLiteral("Ana Ruiz"));
        // The last completion: a new guest of that name.
        auto* completer = dialog.findChild<QCompleter*>(QStringLiteral("GuestCompleter"));
        // Activates the last completer row, the new-guest entry, as if it had been clicked.
        emit completer->activated(completer->model()->index(completer->model()->rowCount() - 1, 0));
        // A new guest brings no company.
        EXPECT_TRUE(Text(dialog, "edtCompany").isEmpty());
        Click(dialog, "btnOK");
        EXPECT_EQ(dialog.result(), confirm ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(guests(), confirm ? 2 : 1);
    }
}

// Edits one service line alone: the catalogue picker, the subtotal as quantity × rate, and the
// empty-quantity rule.
TEST_F(ReservationDialogsTest, ServiceLinePicksFromTheCatalogueAndMultipliesTheRate) {
    TScript script;
    QStringList listed;
    script.On(QStringLiteral("ServiceSelectForm"), [&listed](QDialog& dialog) {
        // The filter "fast" matches Breakfast but not Laundry.
        TypeInto(Find<QLineEdit>(&dialog, QStringLiteral("edtName")), QStringLiteral("fast"));
        Trigger(dialog, "QueryAction");
        auto* grid = Find<QTableView>(&dialog, QStringLiteral("GridTable"));
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            listed << grid->model()->index(row, 0).data().toString();
        }
        return Click(dialog, "btnOK");
    });
    TReservationService line;
    // A currency ID that matches no currency, used to check the dialog passes it through
    // unchanged.
    line.CurrencyID = QStringLiteral("{NOT-A-CURRENCY}");
    TReservationServiceEditForm dialog(m_db.Manager());
    dialog.Setup(line);
    // Setup itself gives a new line an ID and a service time.
    EXPECT_FALSE(line.ID.isEmpty());
    EXPECT_TRUE(line.ServiceTime.isValid());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Service"));
    EXPECT_EQ(Find<QSpinBox>(&dialog, QStringLiteral("edtQuantity"))->value(), 1);
    EXPECT_FALSE(Enabled(dialog, "btnOK"));

    Click(dialog, "btnServiceName");
    EXPECT_EQ(listed, QStringList{QStringLiteral("Breakfast")});
    EXPECT_EQ(Text(dialog, "edtServiceCode"), QStringLiteral("BF"));
    EXPECT_TRUE(Enabled(dialog, "btnOK"));
    auto* quantity = Find<QSpinBox>(&dialog, QStringLiteral("edtQuantity"));
    // 2 × 19.99 = 39.98 and 3 × 19.99 = 59.97.
    quantity->setValue(2);
    EXPECT_EQ(MoneyOf(dialog, "edtSubtotal"), Money(39.98));
    quantity->setValue(3);
    EXPECT_EQ(MoneyOf(dialog, "edtSubtotal"), Money(59.97));
    // An emptied quantity becomes 1 when left.
    quantity->setFocus();
    quantity->selectAll();
    // Delete on the selected text empties the spin box; Return then leaves it.
    QTest::keyClick(quantity, Qt::Key_Delete);
    QTest::keyClick(quantity, Qt::Key_Return);
    EXPECT_EQ(quantity->value(), 1);
    // Set back to 3, so the accepted line stores quantity 3 and subtotal 59.97.
    quantity->setValue(3);
    Click(dialog, "btnOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(line.ServiceName, QStringLiteral("Breakfast"));
    EXPECT_EQ(line.Quantity, 3);
    EXPECT_EQ(line.Subtotal, Money(59.97));
    EXPECT_EQ(line.CurrencyID, QStringLiteral("{NOT-A-CURRENCY}"));
}

// A payment in euros converts at the rate of today, also when it is opened again later.
TEST_F(ReservationDialogsTest, AForeignPaymentConvertsAtTheCurrentRate) {
    // The payment outlives the first dialog, so the second dialog edits what the first one wrote.
    TReservationPayment payment;
    {
        TReservationMCPaymentEditForm dialog(m_db.Manager());
        dialog.Setup(payment);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Payment"));
        EXPECT_EQ(
            Find<QWidget>(&dialog, QStringLiteral("btnCurrencyType"))->property("text").toString(),
            QStringLiteral("Local Currency"));
        // In local currency the foreign amount is the total, 100 = 100.
        TypeMoney(MoneyField(dialog, "edtForeignTotal"), QStringLiteral("100"));
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(100));
        // Switching to euro recomputes the total at 1.25: 100 × 1.25 = 125.
        Trigger(dialog, qPrintable(EuroID()));
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(125));
        Click(dialog, "btnOK");
    }
    EXPECT_EQ(payment.CurrencyTypeID, EuroID());
    EXPECT_EQ(payment.ForeignSymbol, QStringLiteral("€"));
    EXPECT_DOUBLE_EQ(payment.ForeignExchangeRate, 1.25);
    EXPECT_EQ(payment.ForeignTotal, Money(100));
    EXPECT_EQ(payment.Total, Money(125));
    // Cash is the pay type when nothing else is chosen.
    EXPECT_EQ(payment.PayType, QStringLiteral("Cash"));

    // The rate changes after the save; reopening uses 1.3, so 100 × 1.3 = 130, and the payment
    // takes the new rate on OK.
    SetEuroRate(1.3);
    TReservationMCPaymentEditForm dialog(m_db.Manager());
    dialog.Setup(payment);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Payment"));
    EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(130));
    Click(dialog, "btnOK");
    EXPECT_EQ(payment.Total, Money(130));
    EXPECT_DOUBLE_EQ(payment.ForeignExchangeRate, 1.3);
}

// The local payment dialog: OK needs an amount above 0, and the pay type combo is enabled only for
// "other".
TEST_F(ReservationDialogsTest, LocalPaymentNeedsAnAmountAndTakesAnyPayType) {
    TReservationPayment payment;
    TReservationPaymentEditForm dialog(m_db.Manager());
    dialog.Setup(payment);
    EXPECT_FALSE(Enabled(dialog, "btnOK"));
    EXPECT_FALSE(Enabled(dialog, "cbbPayType"));
    // An amount of 0 keeps OK disabled, the same as no amount.
    TypeMoney(MoneyField(dialog, "edtTotal"), QStringLiteral("0"));
    EXPECT_FALSE(Enabled(dialog, "btnOK"));
    TypeMoney(MoneyField(dialog, "edtTotal"), QStringLiteral("40"));
    EXPECT_TRUE(Enabled(dialog, "btnOK"));
    // Picking "other" enables the pay-type combo and shows the choice in bold.
    Find<QRadioButton>(&dialog, QStringLiteral("edtOther"))->setChecked(true);
    EXPECT_TRUE(Enabled(dialog, "cbbPayType"));
    EXPECT_TRUE(Find<QRadioButton>(&dialog, QStringLiteral("edtOther"))->font().bold());
    Click(dialog, "btnOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // "Other" with no type picked stores empty pay type fields, and a local payment has no
    // currency ID.
    EXPECT_TRUE(payment.PayTypeID.isEmpty());
    EXPECT_TRUE(payment.PayType.isEmpty());
    EXPECT_EQ(payment.Total, Money(40));
    EXPECT_TRUE(payment.CurrencyTypeID.isEmpty());
}

// Card expiry: years from this one to ten on; nothing chosen is stored as month 0 of 2010; a
// stored year outside the list is offered and kept.
TEST_F(ReservationDialogsTest, CardExpiryIsStoredAndKept) {
    // The year list runs from this year to ten years on, plus a leading blank entry and, when
    // needed, a stored out-of-range year.
    const int year = Today.year();
    struct TCase {
        const char* Name;
        int StoredMonth;
        int StoredYear;
        QString ChooseMonth;
        QString ChooseYear;
        QString ShownYear;
        int Month;
        int Year;
    };
    // Month and Year are the expected stored values; ShownYear is the year text the combo shows at
    // open, empty meaning none is chosen.
    const std::vector<TCase> cases = {
        {"nothing chosen", 0, 0, {}, {}, {}, 0, 2010},
        {"nothing stored", 0, 2010, {}, {}, {}, 0, 2010},
        {"chosen", 0, 0, "12", QString::number(year + 10), {}, 12, year + 10},
        {"old card kept", 5, 2012, {}, {}, "2012", 5, 2012},
        {"old card renewed", 5, 2012, "3", QString::number(year), "2012", 3, year},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TReservationPayment payment;
        // An ID and a total are set so each case opens as an existing payment with an amount.
        payment.ID = QStringLiteral("{P}");
        payment.Total = Money(10);
        payment.ExpireMonth = test.StoredMonth;
        payment.ExpireYear = test.StoredYear;
        TReservationPaymentEditForm dialog(m_db.Manager());
        dialog.Setup(payment);
        auto* months = Find<QComboBox>(&dialog, QStringLiteral("cbbExpireMonth"));
        auto* years = Find<QComboBox>(&dialog, QStringLiteral("cbbExpireYear"));
        // 13 entries for the months.
        EXPECT_EQ(months->count(), 13);
        // This year sits at index 1, after the blank entry, or at 2 when a stored year such as
        // 2012 is put in first.
        EXPECT_EQ(years->findText(QString::number(year)), test.ShownYear.isEmpty() ? 1 : 2);
        EXPECT_GE(years->findText(QString::number(year + 10)), 1);
        EXPECT_LT(years->findText(QString::number(year + 11)), 0);
        // The stored year is preselected only when it is an old card, and 2010 with no month
        // counts as nothing stored.
        EXPECT_EQ(years->currentText(), test.ShownYear);
        if (!test.ChooseMonth.isEmpty()) {
            months->setCurrentText(test.ChooseMonth);
            years->setCurrentText(test.ChooseYear);
        }
        // OK is clicked in every case, including the ones where nothing was chosen.
        Click(dialog, "btnOK");
        EXPECT_EQ(payment.ExpireMonth, test.Month);
        EXPECT_EQ(payment.ExpireYear, test.Year);
    }
}

// Every caption of the reservation dialogs has its Spanish row.
TEST_F(ReservationDialogsTest, EveryCaptionHasASpanishRow) {
    // Switches the captions to the language at LangIndex 2 and clears the record of missing
    // caption keys before any dialog is built.
    TFrameManager& fm = m_db.Manager();
    fm.Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    fm.Settings().ReloadCaptions();
    // Cleared after the reload, so only keys asked for by the dialogs below are counted.
    fm.Settings().ClearMissingCaptionKeys();
    TScript script;
    AnswerPickers(script);
    script.On(QStringLiteral("ReservationServiceEditForm"), [](QDialog& dialog) {
        Click(dialog, "btnServiceName");
        return Click(dialog, "btnOK");
    });
    script.On(QStringLiteral("ReservationMCPaymentEditForm"), [](QDialog& dialog) {
        TypeMoney(MoneyField(dialog, "edtForeignTotal"), QStringLiteral("10"));
        return Click(dialog, "btnOK");
    });
    {
        // A tax ratio of 3 matches no listed ratio, so the "no longer defined" entry's caption is
        // asked for too.
        TReservation reservation =
            BookDirectly(m_rooms[0], Today, 1, [](TReservation& r) { r.TaxRatio = 3; });
        TReservationEditForm dialog(fm);
        dialog.Setup(reservation);
        // Each button opens or acts on a nested dialog, so the captions they ask for are recorded;
        // the handlers above answer the dialogs that open.
        Click(dialog, "btnAddService");
        Click(dialog, "btnEditService");
        Click(dialog, "btnDeleteService");
        Click(dialog, "btnAddPayment");
        Click(dialog, "btnDeletePayment");
        // A new reservation and a local payment are also opened, since their captions differ from
        // an edited reservation's.
        TReservation added;
        TReservationEditForm adding(fm);
        adding.Setup(added);
        TReservationPayment payment;
        TReservationPaymentEditForm local(fm);
        local.Setup(payment);
    }
    // Copied out of the settings' missing-key set and sorted, so a failure lists the missing keys
    // in a fixed order.
    QStringList missing(fm.Settings().MissingCaptionKeys().begin(),
                        fm.Settings().MissingCaptionKeys().end());
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u'\n'));
}

// A new reservation starts with the hotel's default tax, found by its ID so an edited ratio stays
// the default; a default deleted since is no tax, and not a ratio "no longer defined".
TEST_F(ReservationDialogsTest, ANewReservationStartsWithTheDefaultTax) {
    // A second ratio, City at 4%, so that the default can be set to a ratio other than VAT.
    TFrameManager& fm = m_db.Manager();
    TTaxRatio city;
    city.TaxName = QStringLiteral("City");
    city.TaxRatio = 4;
    ASSERT_TRUE(fm.Rates().SaveTaxRatio(city));
    struct TCase {
        const char* Title;
        std::function<void()> Prepare;
        QString Shown;
        double Tax;
    };
    // Worked taxes on one night at 60: 4% gives 2.4, 5% after editing gives 3, and after deletion
    // there is no tax.
    const std::vector<TCase> cases = {
        {"never chosen", [] {}, QStringLiteral("None"), 0},
        {"chosen",
         [&] {
             fm.Settings().SetSettingStr(QStringLiteral("Config"),
                                         QString::fromLatin1(DefaultTaxRatioSetting), city.ID);
             ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
         },
         QStringLiteral("City(4.00%)"), 2.4},
        {"edited since",
         [&] {
             city.TaxRatio = 5;
             ASSERT_TRUE(fm.Rates().SaveTaxRatio(city));
         },
         QStringLiteral("City(5.00%)"), 3},
        {"deleted since", [&] { ASSERT_TRUE(fm.Rates().DeleteTaxRatio(city.ID)); },
         QStringLiteral("None"), 0},
    };
    // Advanced by 2 before each case, so check-ins fall 2, 4, 6 and 8 days out and the saved
    // bookings never share a night of room 101.
    int night = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        // Prepare runs before the dialog is built, so Setup sees the changed default or ratio.
        c.Prepare();
        TScript script;
        AnswerPickers(script);
        TReservation reservation;
        TReservationEditForm dialog(fm);
        dialog.Setup(reservation);
        auto* ratios = Find<QComboBox>(&dialog, QStringLiteral("cbbTaxRatio"));
        EXPECT_EQ(ratios->currentText(), c.Shown);
        EXPECT_FALSE(ratios->currentText().contains(QStringLiteral("no longer defined")));
        Click(dialog, "btnGuest");
        // Each booking a night of its own, in the same room.
        Find<QDateEdit>(&dialog, QStringLiteral("edtCheckIn"))->setDate(Today.addDays(night += 2));
        Click(dialog, "btnRoom");
        // A single night at the one-adult first rate.
        ASSERT_EQ(MoneyOf(dialog, "edtRoomTotal"), Money(60));
        EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(c.Tax));
        EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(60 + c.Tax));
        Click(dialog, "btnOK");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Total"), reservation.ID).toDouble(), 60 + c.Tax);
    }

    // With a default the clerk can still take the tax off.
    TTaxRatioList ratios;
    // Only two ratios were saved and City has been deleted, so item 0 is taken to be VAT here.
    ASSERT_TRUE(fm.Rates().LoadTaxRatios(ratios));
    const TTaxRatio& vat = ratios.Items(0);
    fm.Settings().SetSettingStr(QStringLiteral("Config"),
                                QString::fromLatin1(DefaultTaxRatioSetting), vat.ID);
    ASSERT_TRUE(fm.Settings().SaveSettingSection(QStringLiteral("Config")));
    TScript script;
    AnswerPickers(script);
    TReservation reservation;
    TReservationEditForm dialog(fm);
    dialog.Setup(reservation);
    Click(dialog, "btnRoom");
    // VAT as the default gives 10% of 60 = 6, before any change by the clerk.
    EXPECT_EQ(MoneyOf(dialog, "edtTax"), Money(6));
    Find<QComboBox>(&dialog, QStringLiteral("cbbTaxRatio"))->setCurrentText(QStringLiteral("None"));
    // Choosing None leaves an empty tax, and the total falls back to the room's 60.
    EXPECT_EQ(MoneyOf(dialog, "edtTax"), TMoney());
    EXPECT_EQ(MoneyOf(dialog, "edtTotal"), Money(60));
}

}  // namespace
