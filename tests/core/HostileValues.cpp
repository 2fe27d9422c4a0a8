/*
 * Runs multilingual, accented and SQL-special text through the search, duplicate-name, login and
 * password-digest operations and checks the exact results. Searchers() and the name checks pair a
 * store step with a query step for each record kind. Each test loops over those kinds and builds a
 * fresh TTestDatabase for each one, logged in as admin before anything is saved. NamesOf sorts the
 * names a search returns, so they compare equal to the expected lists whatever order the rows come
 * back in. The digest test calls Password directly and uses no database.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestDatabase.h"
#include "guests/Company.h"
#include "guests/Guest.h"
#include "rooms/RoomType.h"
#include "rooms/Service.h"
#include "security/Password.h"
#include "security/Role.h"
#include "security/Staff.h"
#include "settings/Lookup.h"

namespace {

// The names every search is tried on: several alphabets, accents, and the characters that are
// wild cards or quotes in SQL.
const QStringList StoredNames = {QStringLiteral("Иван Петров"),    QStringLiteral("Zoë Müller"),
                                 QStringLiteral("José Muñoz"),     QStringLiteral("Joan 50% Off"),
                                 QStringLiteral("O'Brien \"Bo\""), QStringLiteral("Ølstrøm_Łódź"),
                                 QStringLiteral("ΣΟΦΊΑ Παππά"),    QStringLiteral("Straße 9")};

// Saves a room type first and gives the room the ID that SaveRoomType fills in, because the room
// is stored with a RoomTypeID. The type's name gets a prefix, so it is never the same as the
// room's own name. ASSERT_TRUE in a void helper returns only from this helper, not from the
// calling test.
void AddRoom(TFrameManager& fm, const QString& name) {
    TRoomType roomType;
    roomType.Name = QStringLiteral("Type of ") + name;
    QString rackRateID;
    ASSERT_TRUE(fm.Rooms().SaveRoomType(roomType, rackRateID));
    TRoom room;
    room.Name = name;
    room.RoomTypeID = roomType.ID;
    ASSERT_TRUE(fm.Rooms().SaveRoom(room));
}

// One search operation: stores the names its way, then returns the names found for a text.
struct TSearcher {
    const char* Name;
    // Add stores one name as a new record of the kind. Find searches that kind for a text and
    // returns the sorted names it found.
    std::function<void(TFrameManager&, const QString&)> Add;
    std::function<QStringList(TFrameManager&, const QString&)> Find;
};

// Takes any list type that has Count() and Items(i) with a Name. Sorting lets the result be
// compared with an expected list regardless of row order.
template <typename List>
QStringList NamesOf(const List& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        names << list.Items(i).Name;
    }
    names.sort();
    return names;
}

// Adapts a search of the form bool(fm, list, text) to the Find signature. A failed search is
// recorded as a non-fatal failure, and the names in the list are still returned, so the case
// comparison runs as well.
template <typename List, typename Search>
std::function<QStringList(TFrameManager&, const QString&)> Finder(Search search) {
    return [search](TFrameManager& fm, const QString& text) {
        List list;
        EXPECT_TRUE(search(fm, list, text)) << "the search itself failed";
        return NamesOf(list);
    };
}

// Built once, on the first call, as a function-local static and then reused. The lambdas capture
// nothing that changes, so the same entries serve every fresh database.
const std::vector<TSearcher>& Searchers() {
    static const std::vector<TSearcher> searchers = {
        {"guests",
         [](TFrameManager& fm, const QString& name) {
             TGuest guest;
             guest.Name = name;
             ASSERT_TRUE(fm.Guests().SaveGuest(guest));
         },
         Finder<TGuestList>([](TFrameManager& fm, TGuestList& list, const QString& text) {
             return fm.Guests().SearchGuests(list, text, {}, {});
         })},
        {"companies",
         [](TFrameManager& fm, const QString& name) {
             TCompany company;
             company.Name = name;
             ASSERT_TRUE(fm.Guests().SaveCompany(company));
         },
         Finder<TCompanyList>([](TFrameManager& fm, TCompanyList& list, const QString& text) {
             return fm.Guests().SearchCompanies(list, text);
         })},
        {"services",
         [](TFrameManager& fm, const QString& name) {
             TService service;
             service.Name = name;
             ASSERT_TRUE(fm.Services().SaveService(service));
         },
         Finder<TServiceList>([](TFrameManager& fm, TServiceList& list, const QString& text) {
             return fm.Services().SearchServices(list, text, {});
         })},
        {"room types",
         [](TFrameManager& fm, const QString& name) {
             TRoomType roomType;
             roomType.Name = name;
             QString rackRateID;
             ASSERT_TRUE(fm.Rooms().SaveRoomType(roomType, rackRateID));
         },
         Finder<TRoomTypeList>([](TFrameManager& fm, TRoomTypeList& list, const QString& text) {
             return fm.Rooms().SearchRoomTypes(list, text);
         })},
        {"rooms", AddRoom,
         Finder<TRoomList>([](TFrameManager& fm, TRoomList& list, const QString& text) {
             return fm.Rooms().SearchRooms(list, text);
         })},
        {"roles",
         [](TFrameManager& fm, const QString& name) {
             TRole role;
             role.Name = name;
             ASSERT_TRUE(fm.Security().SaveRole(role));
         },
         Finder<TRoleList>([](TFrameManager& fm, TRoleList& list, const QString& text) {
             return fm.Security().SearchRoles(list, text);
         })},
    };
    return searchers;
}

TEST(HostileValues, EverySearchIgnoresCaseAndAccentsInEveryAlphabetAndTakesWildCardsLiterally) {
    struct TCase {
        QString Text;
        QStringList Found;
    };
    // Each expected list is exact, so a match on the wrong name, or on an extra name, fails. "5%"
    // must find nothing: as a wild card it would match "Joan 50% Off", but taken literally "5%"
    // does not occur there. "m_l" matches only because "_" is compared as itself after
    // "Ølstrøm_Łódź" folds to "olstrom_lodz". "STRASSE" needs ß to equal ss. A lone backslash,
    // which no stored name contains, must not disturb the query.
    const std::vector<TCase> cases = {
        {QStringLiteral("ИВАН"), {QStringLiteral("Иван Петров")}},
        {QStringLiteral("петров"), {QStringLiteral("Иван Петров")}},
        {QStringLiteral("MÜLLER"), {QStringLiteral("Zoë Müller")}},
        {QStringLiteral("Muller"), {QStringLiteral("Zoë Müller")}},
        {QStringLiteral("zoe"), {QStringLiteral("Zoë Müller")}},
        {QStringLiteral("munoz"), {QStringLiteral("José Muñoz")}},
        {QStringLiteral("JOSÉ"), {QStringLiteral("José Muñoz")}},
        // A decomposed accent (e + combining acute) is the same letter.
        {QStringLiteral("Jose\u0301"), {QStringLiteral("José Muñoz")}},
        {QStringLiteral("σοφια"), {QStringLiteral("ΣΟΦΊΑ Παππά")}},
        {QStringLiteral("ΠΑΠΠΑ"), {QStringLiteral("ΣΟΦΊΑ Παππά")}},
        {QStringLiteral("olstrom_lodz"), {QStringLiteral("Ølstrøm_Łódź")}},
        {QStringLiteral("STRASSE"), {QStringLiteral("Straße 9")}},
        {QStringLiteral("50%"), {QStringLiteral("Joan 50% Off")}},
        {QStringLiteral("n 5"), {QStringLiteral("Joan 50% Off")}},
        {QStringLiteral("5%"), {}},
        {QStringLiteral("m_l"), {QStringLiteral("Ølstrøm_Łódź")}},
        {QStringLiteral("n_p"), {}},
        {QStringLiteral("o'b"), {QStringLiteral("O'Brien \"Bo\"")}},
        {QStringLiteral("\"bo\""), {QStringLiteral("O'Brien \"Bo\"")}},
        {QStringLiteral("'; Drop Table Guest; --"), {}},
        {QStringLiteral("\\"), {}},
        // Far beyond the engine's Like pattern limit: a plain empty result, no error.
        {QString(60000, u'ä'), {}},
        {QStringLiteral("Иван Петров") + QString(60000, u'x'), {}},
    };
    // A new database for each kind keeps one kind's stored names out of another kind's searches.
    // SCOPED_TRACE tags every failure with the kind.
    for (const TSearcher& searcher : Searchers()) {
        SCOPED_TRACE(searcher.Name);
        TTestDatabase db;
        db.LoginAdmin();
        TFrameManager& fm = db.Manager();
        for (const QString& name : StoredNames) {
            searcher.Add(fm, name);
        }
        for (const TCase& c : cases) {
            // Only the first 40 characters go into the trace, so the 60000-character cases do not
            // flood the output.
            SCOPED_TRACE(c.Text.left(40).toStdString());
            EXPECT_EQ(searcher.Find(fm, c.Text), c.Found);
        }
        // Must stay zero: the overlong and quote-laden texts are expected to give ordinary results
        // without anything being reported.
        EXPECT_EQ(db.ErrorReports(), 0);
    }
}

// One duplicate check: stores a name, then asks whether another record may take a name.
struct TNameCheck {
    const char* Name;
    std::function<void(TFrameManager&, const QString&)> Add;
    std::function<bool(TFrameManager&, const QString&)> Exists;
};

TEST(HostileValues, NameChecksIgnoreCaseInEveryAlphabetButNotAccents) {
    const std::vector<TNameCheck> checks = {
        {"room types",
         [](TFrameManager& fm, const QString& name) {
             TRoomType roomType;
             roomType.Name = name;
             QString rackRateID;
             ASSERT_TRUE(fm.Rooms().SaveRoomType(roomType, rackRateID));
         },
         [](TFrameManager& fm, const QString& name) {
             return fm.Rooms().RoomTypeNameExists({}, name);
         }},
        {"rooms", AddRoom,
         [](TFrameManager& fm, const QString& name) {
             return fm.Rooms().RoomNameExists({}, name);
         }},
        {"services",
         [](TFrameManager& fm, const QString& name) {
             TService service;
             service.Name = name;
             ASSERT_TRUE(fm.Services().SaveService(service));
         },
         [](TFrameManager& fm, const QString& name) {
             return fm.Services().ServiceNameExists({}, name);
         }},
        {"code table entries",
         [](TFrameManager& fm, const QString& name) {
             TLookup lookup;
             lookup.LookupName = name;
             // Entries are checked within one lookup type, so the save and the check both use
             // ltBedType.
             lookup.LookupTypeID = ltBedType;
             ASSERT_TRUE(fm.Settings().SaveLookup(lookup));
         },
         [](TFrameManager& fm, const QString& name) {
             return fm.Settings().LookupNameExists({}, ltBedType, name);
         }},
        {"roles",
         [](TFrameManager& fm, const QString& name) {
             TRole role;
             role.Name = name;
             ASSERT_TRUE(fm.Security().SaveRole(role));
         },
         [](TFrameManager& fm, const QString& name) {
             return fm.Security().RoleNameExists({}, name);
         }},
        {"departments",
         [](TFrameManager& fm, const QString& name) {
             TDepartment department;
             department.Name = name;
             ASSERT_TRUE(fm.Security().SaveDepartment(department));
         },
         [](TFrameManager& fm, const QString& name) {
             return fm.Security().DepartmentNameExists({}, name);
         }},
        {"staff logins",
         [](TFrameManager& fm, const QString& name) {
             TStaff staff;
             staff.Name = name;
             ASSERT_TRUE(fm.Security().SaveStaff(staff));
         },
         [](TFrameManager& fm, const QString& name) {
             return fm.Security().StaffNameExists({}, name);
         }},
    };
    const QStringList stored = {QStringLiteral("Étage Suite"), QStringLiteral("Люкс Омега"),
                                QStringLiteral("50% Off")};
    const std::vector<std::pair<QString, bool>> cases = {
        {QStringLiteral("étage suite"), true},
        {QStringLiteral("ÉTAGE SUITE"), true},
        {QStringLiteral("E\u0301tage Suite"), true},
        {QStringLiteral("Etage Suite"), false},
        {QStringLiteral("Étage"), false},
        {QStringLiteral("ЛЮКС ОМЕГА"), true},
        {QStringLiteral("люкс омега"), true},
        {QStringLiteral("50% OFF"), true},
        {QStringLiteral("5_% Off"), false},
    };
    for (const TNameCheck& check : checks) {
        SCOPED_TRACE(check.Name);
        TTestDatabase db;
        db.LoginAdmin();
        for (const QString& name : stored) {
            check.Add(db.Manager(), name);
        }
        for (const auto& [name, exists] : cases) {
            // The name is streamed with the failure because this inner loop has no SCOPED_TRACE of
            // its own.
            EXPECT_EQ(check.Exists(db.Manager(), name), exists) << name.toStdString();
        }
    }
}

TEST(HostileValues, LoginNameIgnoresCaseInEveryAlphabet) {
    TTestDatabase db;
    db.LoginAdmin();
    TStaff staff;
    staff.Name = QStringLiteral("Ёжик Öberg");
    ASSERT_TRUE(db.Manager().Security().SaveStaff(staff));
    // The password is reset before logging in, because the Login calls below pass an empty
    // password and the first one is expected to succeed.
    ASSERT_TRUE(db.Manager().Security().ResetPassword(staff.ID));
    // On success Login returns the name as typed, not as stored. Ё/ё and Ö/ö must fold as case
    // pairs. Below, Е and O stand in for Ё and Ö, so the second login is expected to fail and
    // return an empty string.
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("ёЖИК ÖBERG"), QString()),
              QStringLiteral("ёЖИК ÖBERG"));
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Ежик Oberg"), QString()), QString())
        << "a login name keeps its accents";
}

// Each digest is checked both ways: LegacyDigest must reproduce the stored hex exactly, and Verify
// must accept the plain password against it. €, Œ and ™ have bytes in Windows-1252 but not in
// Latin-1, so these cases tell the two encodings apart.
TEST(HostileValues, LegacyDigestsAreOverWindows1252Bytes) {
    struct TCase {
        QString Password;
        QString Digest;  // MD5 of the password's Windows-1252 bytes followed by the salt
    };
    const std::vector<TCase> cases = {
        {QStringLiteral("n€w pass"), QStringLiteral("ABCD4DC4340118530257725D6A18F66E")},
        {QStringLiteral("Café"), QStringLiteral("5B4DCA09C47D3FDD75B60BA7C13E95A5")},
        {QStringLiteral("Œuvre™"), QStringLiteral("E2509A56E7A858B90F608F01467EC6A1")},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Password::LegacyDigest(c.Password), c.Digest) << c.Password.toStdString();
        EXPECT_TRUE(Password::Verify(c.Password, c.Digest));
    }
    // Characters outside the code page used to become '?': any six of them matched "??????".
    const QString questionMarks = QStringLiteral("611C8C6BE1BA81B230EB19CB5F3E677F");
    EXPECT_TRUE(Password::Verify(QStringLiteral("??????"), questionMarks));
    // Cyrillic and CJK letters have no Windows-1252 byte, and the test treats U+0081 as
    // unencodable too. None of them may verify against the question-mark digest, and LegacyDigest
    // returns an empty string for them instead of substituting characters.
    for (const QString& password : {QStringLiteral("ЖЖЖЖЖЖ"), QStringLiteral("密码密码密码"),
                                    QStringLiteral("\u0081\u0081\u0081\u0081\u0081\u0081")}) {
        EXPECT_FALSE(Password::Verify(password, questionMarks)) << password.toStdString();
        EXPECT_EQ(Password::LegacyDigest(password), QString());
    }
}

}  // namespace
