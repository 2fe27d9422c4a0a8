/*
 * Tests the guest and company stores behind fm.Guests(): saving, loading, searching, notes and
 * deletes, on a TTestDatabase. The search-index tests compare SearchGuests and CompleteGuests with
 * PlainMatch, a reference query that folds each guest's columns through TextFolding. They do this
 * over many scripts and wildcard characters, and again after renames, deletes, additions and a
 * restore from a backup. Deleted guests and companies are left out of searches and loads. Most
 * tests end by checking that no error report was raised.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

#include "TestDatabase.h"
#include "data/Backup.h"
#include "data/TextFolding.h"
#include "guests/Company.h"
#include "guests/Guest.h"

namespace {

// Only name, phones and e-mail are set. ID stays empty, so the first SaveGuest inserts.
TGuest NewGuest(const QString& name, const QString& phone1 = QString(),
                const QString& phone2 = QString(), const QString& email = QString()) {
    TGuest guest;
    guest.Name = name;
    guest.Phone1 = phone1;
    guest.Phone2 = phone2;
    guest.Email = email;
    return guest;
}

// Sorted so the comparison does not depend on the order the search returns.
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
    // SaveGuest writes the new ID back into guest, which is 38 characters long, the length of a
    // braced QUuid string.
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
    // Saving a loaded record, whose ID is set, updates it: Updator is filled and Insertor kept,
    // and the Guest count stays 1.
    ASSERT_TRUE(fm.Guests().SaveGuest(loaded));
    // The raw column is read because the loaded record only reports that there is no date.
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
    // Andrea Gone has phone 555 and "an" in her name, so every search below that would find her
    // shows that deleted guests are not hidden.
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
    // A deleted ID loads nothing and the passed record is left untouched.
    EXPECT_FALSE(fm.Guests().LoadGuestByID(record, gone.ID));
    EXPECT_EQ(record.Name, QStringLiteral("Unchanged"));
    EXPECT_EQ(db.ErrorReports(), 0);
}

QStringList IDs(const TGuestList& list) {
    QStringList ids;
    for (int i = 0; i < list.Count(); ++i) {
        ids << list.Items(i).ID;
    }
    ids.sort();
    return ids;
}

// The IDs of the live guests that the plain matching finds: every guest's columns folded and
// tested, as searches did before they had an index.
QStringList PlainMatch(TTestDatabase& db, const QString& name, const QString& phone,
                       const QString& email) {
    QString sql = QStringLiteral("Select ID From Guest Where IsDelete = 0");
    QVariantList params;
    // A clause is added only for text that is not blank after trimming, with one folded parameter
    // for each placeholder. The phone clause tests Phone1 or Phone2, so it takes two.
    const auto add = [&](const QString& text, const QString& clause, int placeholders) {
        if (!text.trimmed().isEmpty()) {
            sql += QStringLiteral(" And ") + clause;
            for (int i = 0; i < placeholders; ++i) {
                params << TextFolding::SearchParam(text.trimmed());
            }
        }
    };
    add(name, TextFolding::ContainsClause(QStringLiteral("Name")), 1);
    add(email, TextFolding::ContainsClause(QStringLiteral("Email")), 1);
    add(phone,
        QStringLiteral("(%1 Or %2)")
            .arg(TextFolding::ContainsClause(QStringLiteral("Phone1")),
                 TextFolding::ContainsClause(QStringLiteral("Phone2"))),
        2);
    QStringList ids = db.Rows(sql, params);
    ids.sort();
    return ids;
}

// Names, e-mails and phones in many scripts and with the characters a pattern would take as
// wildcards or quotes.
const char* const IndexedNames[][3] = {
    {"Ana Ruiz", "ana.ruiz@mail.example", "+34 600 123 456"},
    {"José Muñoz", "jose_m@mail.example", "0155"},
    {"MÜLLER Jürgen", "j%m@firma.example", "555-1234"},
    {"Weiß Straße", "", "+49 30 1234"},
    {"Søren Ødegård", "soren@fjord.example", ""},
    {"Łucja Kowalska", "", "600"},
    {"İlker Yılmaz", "ilker@mail.example", ""},
    {"Иван Петров", "ivan@mail.example", "+7 495 000"},
    {"Σοφία Παππάς", "", ""},
    {"山田 太郎", "", ""},
    {"김민준", "", ""},
    {"O'Brien \"Bud\"", "o'brien@pub.example", ""},
    {"50% Off_Deal", "a_b@deal.example", ""},
    {"a_b%c", "", "12"},
    {"Ω", "", ""},
    {"Xi", "", ""},
    {"😀 Emoji Guest", "", ""},
    {"Back\\slash Inn", "", ""},
};

// Search texts, each tried as a name, an e-mail and a phone.
const char* const SearchTexts[] = {
    "a",     "ü",    "ss",       "muller", "MÜLL",     "jose", "JOSÉ MU", "weiss", "strasse",
    "soren", "odeg", "lucja",    "yilmaz", "ilker",    "петр", "ΠΑΠΠ",    "山田",  "김민",
    "'",     "o'b",  "\"bud\"",  "\"",     "%",        "50%",  "_",       "f_d",   "a_b%",
    "%c",    "ω",    "xi",       "😀",      "😀 em",     "\\",   "k\\s",    "zzz",   "  ana  ",
    "e",     "ja",   "ana ruiz", "mail",   ".example", "a_b",  "600",     "55",    "+34",
    "0155",  "12",   "4 6",      "%m@",    "a%m",
};

// Every search text finds, as name, e-mail or phone, and as the name being typed, exactly the
// guests that the plain matching finds.
void ExpectSearchesAgree(TTestDatabase& db, const char* when) {
    TFrameManager& fm = db.Manager();
    TGuestList list;
    int found = 0;
    for (const char* raw : SearchTexts) {
        const QString text = QString::fromUtf8(raw);
        // Fields 0, 1 and 2 put the text in name, phone and e-mail in turn, with the other two
        // left empty.
        for (int field = 0; field < 3; ++field) {
            const QString name = field == 0 ? text : QString();
            const QString phone = field == 1 ? text : QString();
            const QString email = field == 2 ? text : QString();
            ASSERT_TRUE(fm.Guests().SearchGuests(list, name, phone, email));
            const QStringList expected = PlainMatch(db, name, phone, email);
            EXPECT_EQ(IDs(list), expected) << when << ": '" << raw << "' as field " << field;
            found += static_cast<int>(expected.size());
        }
        // The limit of 1000 is above the number of guests, so no cap can hide a difference;
        // completion is compared with a name-only match.
        ASSERT_TRUE(fm.Guests().CompleteGuests(list, text, 1000));
        EXPECT_EQ(IDs(list), PlainMatch(db, text, {}, {})) << when << ": typing '" << raw << "'";
    }
    // A test whose texts found nothing would prove nothing.
    EXPECT_GT(found, 50) << when;
    // Several texts together narrow by each.
    ASSERT_TRUE(fm.Guests().SearchGuests(list, QStringLiteral("ana"), QStringLiteral("600"),
                                         QStringLiteral("mail")));
    EXPECT_EQ(IDs(list),
              PlainMatch(db, QStringLiteral("ana"), QStringLiteral("600"), QStringLiteral("mail")))
        << when;
}

std::vector<TGuest> SaveIndexedGuests(TTestDatabase& db) {
    std::vector<TGuest> saved;
    for (const auto& row : IndexedNames) {
        // Rows hold name, e-mail, phone, while NewGuest takes name, phone1, phone2, email, so
        // row[2] comes before row[1].
        TGuest guest = NewGuest(QString::fromUtf8(row[0]), QString::fromUtf8(row[2]), QString(),
                                QString::fromUtf8(row[1]));
        EXPECT_TRUE(db.Manager().Guests().SaveGuest(guest)) << row[0];
        // Keeps the IDs SaveGuest filled in, so later steps can rename or delete guests by
        // position.
        saved.push_back(guest);
    }
    return saved;
}

TEST(GuestSearchIndex, FindsWhatThePlainMatchingFindsAfterSavesAndDeletes) {
    TTestDatabase db;
    db.LoginAdmin();
    std::vector<TGuest> guests = SaveIndexedGuests(db);
    ExpectSearchesAgree(db, "saved");

    // Renamed, moved to the second phone, deleted: the old texts find nothing any more.
    TGuest& renamed = guests[1];
    // guests[1] is José Muñoz. After the rename, "munoz" must find nothing, while "lefevre" finds
    // only this guest despite the accents.
    renamed.Name = QStringLiteral("Zoë Lefèvre");
    renamed.Phone2 = renamed.Phone1;
    renamed.Phone1.clear();
    ASSERT_TRUE(db.Manager().Guests().SaveGuest(renamed));
    ASSERT_TRUE(db.Manager().Guests().DeleteGuest(guests[2].ID));
    ASSERT_TRUE(db.Manager().Guests().DeleteGuest(guests[7].ID));
    TGuest added = NewGuest(QStringLiteral("Jürgen Weiss"), QStringLiteral("0155"));
    ASSERT_TRUE(db.Manager().Guests().SaveGuest(added));
    ExpectSearchesAgree(db, "changed");
    TGuestList list;
    ASSERT_TRUE(db.Manager().Guests().SearchGuests(list, QStringLiteral("munoz"), {}, {}));
    EXPECT_EQ(list.Count(), 0);
    ASSERT_TRUE(db.Manager().Guests().SearchGuests(list, QStringLiteral("lefevre"), {}, {}));
    EXPECT_EQ(IDs(list), QStringList{renamed.ID});

    if (TTestServer::Enabled()) {
        // The test cluster's owner may add the trigram extension: the columns are indexed.
        EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From pg_indexes Where tablename = "
                                           "'guest' And indexname Like 'guestsearch%'"))
                      .toInt(),
                  4);
    } else {
        // One entry for each live guest, none for the deleted.
        EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From GuestSearchName")).toInt(),
                  static_cast<int>(std::size(IndexedNames)) - 1);
    }
    EXPECT_EQ(db.ErrorReports(), 0);
}

TEST(GuestSearchIndex, ARestoreMakesTheIndexFromTheRestoredGuests) {
    SKIP_ON_SERVER();
    TTestDatabase db;
    db.LoginAdmin();
    SaveIndexedGuests(db);
    QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath(QStringLiteral("TuWex.bak"));
    // The backup is then opened as an SQLite file and its index entries are replaced with one
    // foreign row.
    ASSERT_TRUE(db.Manager().Backup().BackupDatabase(backup));
    // A backup whose index lost its entries, or holds strangers' ones: the restore takes neither.
    {
        const QString connection = QStringLiteral("Tamper-") + QUuid::createUuid().toString();
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            file.setDatabaseName(backup);
            ASSERT_TRUE(file.open());
            QSqlQuery query(file);
            ASSERT_TRUE(query.exec(QStringLiteral("Delete From GuestSearchName")));
            ASSERT_TRUE(query.exec(QStringLiteral(
                "Insert Into GuestSearchName(rowid, Name) Values (424242, 'stranger')")));
        }
        QSqlDatabase::removeDatabase(connection);
    }
    ASSERT_EQ(Backup::RestoreDatabase(backup, QDateTime(QDate(2013, 5, 1), QTime(14, 30))),
              Backup::TRestoreResult::Restored);
    db.Restart();
    db.LoginAdmin();
    ExpectSearchesAgree(db, "restored");
    // All 18 guests have entries and the stranger is gone, so the index was built from the
    // restored Guest rows.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From GuestSearchName")).toInt(),
              static_cast<int>(std::size(IndexedNames)));
}

TEST(Guests, NoteIsOneRowPerGuestHoldingTheLastText) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const QString id = QStringLiteral("{GUEST}");
    // An ID with no note gives an empty text. A second save replaces the first, and the table
    // keeps one row.
    EXPECT_EQ(fm.Guests().GetGuestDescription(id), QString());
    ASSERT_TRUE(fm.Guests().SaveGuestDescription(id, QStringLiteral("first")));
    ASSERT_TRUE(fm.Guests().SaveGuestDescription(id, QStringLiteral("second\nline")));
    EXPECT_EQ(fm.Guests().GetGuestDescription(id), QStringLiteral("second\nline"));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From GuestDescription")).toInt(), 1);
}

TEST(Guests, FailedSaveReportsAndLeavesTheRecordUnchanged) {
    TTestDatabase db;
    db.LoginAdmin();
    // Renaming the Guest table makes the insert fail. The record's ID must stay empty, and at
    // least one report is raised.
    db.Scalar(QStringLiteral("Alter Table Guest Rename To GuestMoved"));
    TGuest guest = NewGuest(QStringLiteral("Lost?"));
    EXPECT_FALSE(db.Manager().Guests().SaveGuest(guest));
    EXPECT_TRUE(guest.ID.isEmpty());
    EXPECT_GE(db.ErrorReports(), 1);
}

TEST(Companies, SearchListsAtMostThirtyByNameMatchingNameOrNotes) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    // Companies are saved from 44 down to 0, so insert order is the reverse of name order. Firm 00
    // first and Firm 29 at index 29 then show the results are sorted by name and capped at
    // CompanySearchLimit.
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

    // The padded, lower-case text still finds Firm 40 through its notes alone.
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
    // All 45 rows remain after the delete, so a deleted company is hidden rather than removed.
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Company")).toInt(), 45);
    EXPECT_EQ(db.ErrorReports(), 0);
}

}  // namespace
