#include <gtest/gtest.h>

#include <algorithm>

#include "TestDatabase.h"
#include "guests/Company.h"
#include "guests/Guest.h"

namespace {

TGuest NewGuest(const QString& name, const QString& phone1 = QString(),
                const QString& phone2 = QString(), const QString& email = QString()) {
    TGuest guest;
    guest.Name = name;
    guest.Phone1 = phone1;
    guest.Phone2 = phone2;
    guest.Email = email;
    return guest;
}

QStringList Names(const TGuestList& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        names << list.Items(i).Name;
    }
    names.sort();
    return names;
}

TEST(Guests, SaveInsertsThenUpdatesEveryFieldWithTheAuditColumns) {
    TTestDatabase db;
    db.LoginAdmin();
    TFrameManager& fm = db.Manager();

    TGuest guest = NewGuest(QStringLiteral("Ana Ruiz"), QStringLiteral("555-1"),
                            QStringLiteral("555-2"), QStringLiteral("ana@mail.example"));
    guest.Gender = 1;
    guest.Code = QStringLiteral("M-7");
    guest.Dear = QStringLiteral("Ana");
    guest.Identifier = QStringLiteral("ID9");
    guest.PassportNo = QStringLiteral("P123");
    guest.PassportCountry = QStringLiteral("Spain");
    guest.ExpirationDate = QDate(2031, 5, 17);
    guest.GuestTypeID = QStringLiteral("{GT}");
    guest.GuestType = QStringLiteral("VIP");
    guest.CompanyID = QStringLiteral("{CO}");
    guest.Company = QStringLiteral("Acme");
    guest.CompanyNotes = QStringLiteral("Net 30\nAsk for Bea");
    guest.CreditCardTypeID = QStringLiteral("{CC}");
    guest.CreditCardType = QStringLiteral("Visa");
    guest.CreditCardNo = QStringLiteral("4111");
    guest.ExpireMonth = 11;
    guest.ExpireYear = 2029;
    guest.NameOnCard = QStringLiteral("A RUIZ");
    guest.Address = QStringLiteral("Calle 1");
    guest.City = QStringLiteral("Sevilla");
    guest.State = QStringLiteral("AN");
    guest.CountryID = QStringLiteral("{ES}");
    guest.Country = QStringLiteral("Spain");
    guest.PostCode = QStringLiteral("41001");
    ASSERT_TRUE(fm.Guests().SaveGuest(guest));
    ASSERT_EQ(guest.ID.size(), 38);

    TGuest loaded;
    ASSERT_TRUE(fm.Guests().LoadGuestByID(loaded, guest.ID));
    EXPECT_EQ(loaded.Name, guest.Name);
    EXPECT_EQ(loaded.Gender, 1);
    EXPECT_EQ(loaded.ExpirationDate, QDate(2031, 5, 17));
    EXPECT_EQ(loaded.CompanyNotes, guest.CompanyNotes);
    EXPECT_EQ(loaded.ExpireMonth, 11);
    EXPECT_EQ(loaded.ExpireYear, 2029);
    EXPECT_EQ(loaded.PostCode, QStringLiteral("41001"));
    EXPECT_EQ(loaded.CreditCardType, QStringLiteral("Visa"));
    EXPECT_EQ(loaded.Insertor, QStringLiteral("Admin"));
    EXPECT_EQ(loaded.InsertorID, fm.Security().CurrentStaff().ID);
    EXPECT_TRUE(loaded.InsertTime.isValid());
    EXPECT_TRUE(loaded.Updator.isEmpty());

    // No expiry is stored as the "no date" day and reads back as none.
    loaded.ExpirationDate = QDate();
    loaded.Name = QStringLiteral("Ana Ruiz Vega");
    ASSERT_TRUE(fm.Guests().SaveGuest(loaded));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select ExpirationDate From Guest Where ID = ?"), {guest.ID})
                  .toString(),
              QStringLiteral("1899-12-30"));
    TGuest again;
    ASSERT_TRUE(fm.Guests().LoadGuestByID(again, guest.ID));
    EXPECT_FALSE(again.HasExpirationDate());
    EXPECT_EQ(again.Name, QStringLiteral("Ana Ruiz Vega"));
    EXPECT_EQ(again.Insertor, QStringLiteral("Admin"));
    EXPECT_EQ(again.Updator, QStringLiteral("Admin"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Guest")).toInt(), 1);
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(Guests, SearchFiltersByNameEmailAndEitherPhone) {
    TTestDatabase db;
    db.LoginAdmin();
    TFrameManager& fm = db.Manager();
    for (TGuest guest : {NewGuest(QStringLiteral("Anders Holm"), QStringLiteral("555 100")),
                         NewGuest(QStringLiteral("Diana Prince"), QString(), QStringLiteral("0155"),
                                  QStringLiteral("diana@isle.example")),
                         NewGuest(QStringLiteral("Ivan Petrov"), QStringLiteral("5550")),
                         NewGuest(QStringLiteral("Joan 50% Off"), QStringLiteral("777"), QString(),
                                  QStringLiteral("joan_b@mail.example")),
                         NewGuest(QStringLiteral("Hank Ransom"), QStringLiteral("999"))}) {
        ASSERT_TRUE(fm.Guests().SaveGuest(guest));
    }
    TGuest gone = NewGuest(QStringLiteral("Andrea Gone"), QStringLiteral("555"));
    ASSERT_TRUE(fm.Guests().SaveGuest(gone));
    ASSERT_TRUE(fm.Guests().DeleteGuest(gone.ID));

    struct TCase {
        const char* Name;
        const char* Phone;
        const char* Email;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"an", "55", "", {"Anders Holm", "Diana Prince", "Ivan Petrov"}},
        {"hank", "55", "", {}},
        {"", "", "", {"Anders Holm", "Diana Prince", "Hank Ransom", "Ivan Petrov", "Joan 50% Off"}},
        {"  ANDERS ", "", "", {"Anders Holm"}},
        {"", "", "ISLE", {"Diana Prince"}},
        {"50%", "", "", {"Joan 50% Off"}},
        {"", "", "n_b", {"Joan 50% Off"}},
        {"", "", "a%m", {}},
        {"", "0155", "", {"Diana Prince"}},
    };
    TGuestList list;
    for (const TCase& c : cases) {
        ASSERT_TRUE(fm.Guests().SearchGuests(list, QString::fromUtf8(c.Name),
                                             QString::fromUtf8(c.Phone),
                                             QString::fromUtf8(c.Email)));
        EXPECT_EQ(Names(list), c.Expected) << c.Name << "|" << c.Phone << "|" << c.Email;
    }

    // A deleted guest cannot be loaded either; the record is left as it was.
    TGuest record = NewGuest(QStringLiteral("Unchanged"));
    EXPECT_FALSE(fm.Guests().LoadGuestByID(record, gone.ID));
    EXPECT_EQ(record.Name, QStringLiteral("Unchanged"));
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(Guests, NoteIsOneRowPerGuestHoldingTheLastText) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const QString id = QStringLiteral("{GUEST}");
    EXPECT_EQ(fm.Guests().GetGuestDescription(id), QString());
    ASSERT_TRUE(fm.Guests().SaveGuestDescription(id, QStringLiteral("first")));
    ASSERT_TRUE(fm.Guests().SaveGuestDescription(id, QStringLiteral("second\nline")));
    EXPECT_EQ(fm.Guests().GetGuestDescription(id), QStringLiteral("second\nline"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From GuestDescription")).toInt(), 1);
}

TEST(Guests, FailedSaveReportsAndLeavesTheRecordUnchanged) {
    TTestDatabase db;
    db.LoginAdmin();
    db.Scalar(QStringLiteral("Alter Table Guest Rename To GuestMoved"));
    TGuest guest = NewGuest(QStringLiteral("Lost?"));
    EXPECT_FALSE(db.Manager().Guests().SaveGuest(guest));
    EXPECT_TRUE(guest.ID.isEmpty());
    EXPECT_GE(db.ErrorReports(), 1);
}

TEST(Companies, SearchListsAtMostThirtyByNameMatchingNameOrNotes) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    for (int i = 44; i >= 0; --i) {
        TCompany company;
        company.Name = QStringLiteral("Firm %1").arg(i, 2, 10, QLatin1Char('0'));
        company.Notes = i == 40 ? QStringLiteral("Contact: Bea Orsini") : QString();
        ASSERT_TRUE(fm.Guests().SaveCompany(company));
    }
    TCompanyList list;
    ASSERT_TRUE(fm.Guests().SearchCompanies(list, QString()));
    ASSERT_EQ(list.Count(), CompanySearchLimit);
    EXPECT_EQ(list.Items(0).Name, QStringLiteral("Firm 00"));
    EXPECT_EQ(list.Items(29).Name, QStringLiteral("Firm 29"));

    ASSERT_TRUE(fm.Guests().SearchCompanies(list, QStringLiteral("  orsini ")));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).Name, QStringLiteral("Firm 40"));

    // An update keeps the ID; a delete hides the company from every later search.
    TCompany changed = list.Items(0);
    changed.Name = QStringLiteral("Aardvark Ltd");
    ASSERT_TRUE(fm.Guests().SaveCompany(changed));
    EXPECT_EQ(changed.ID, list.Items(0).ID);
    ASSERT_TRUE(fm.Guests().SearchCompanies(list, QString()));
    EXPECT_EQ(list.Items(0).Name, QStringLiteral("Aardvark Ltd"));
    ASSERT_TRUE(fm.Guests().DeleteCompany(changed.ID));
    ASSERT_TRUE(fm.Guests().SearchCompanies(list, QStringLiteral("Aardvark")));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Company")).toInt(), 45);
    EXPECT_EQ(db.ErrorReports(), 0);
}

}  // namespace
