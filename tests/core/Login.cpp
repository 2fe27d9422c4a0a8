/*
 * Tests the security service's login path against a fresh test database in each test. Covered are
 * the built-in admin with an empty password, refused attempts, upgrading a legacy digest to
 * Argon2id, the empty-password hint, rights taken from the role row, and password change and
 * reset. The helpers write staff rows straight into the Staff table and read the stored password
 * back, so each test can see what Login, ChangePassword and ResetPassword wrote. Names match
 * without regard to case, and Login returns the name as it was typed.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "TestDatabase.h"
#include "common/Values.h"
#include "security/Password.h"
#include "security/Rights.h"

namespace {

// Defaults describe an active, undeleted staff member in the new-staff role. Aggregate
// initialisation can therefore give just a name and password; {name, pw, 0} makes a blocked row
// and {name, pw, 1, 1} a deleted one.
struct TStaffRow {
    QString Name;
    QString Password;  // as stored
    int Status = 1;
    int IsDelete = 0;
    QString RoleID = BuiltIn::NewStaffRoleID;
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions returning
// void. Returns the generated ID so callers can read the row back.
QString AddStaff(TTestDatabase& db, const TStaffRow& row) {
    const QString id = NewGuid();
    QSqlQuery query(db.DataModule().Database());
    query.prepare(
        QStringLiteral("Insert Into Staff(ID, Name, Password, RoleID, Status, IsDelete) "
                       "Values(?, ?, ?, ?, ?, ?)"));
    // The bind order must follow the column list in the statement, since the placeholders are
    // positional.
    for (const QVariant& value :
         QVariantList{id, row.Name, row.Password, row.RoleID, row.Status, row.IsDelete}) {
        query.addBindValue(value);
    }
    EXPECT_TRUE(query.exec());
    return id;
}

QString StoredPassword(TTestDatabase& db, const QString& id) {
    return db.Scalar(QStringLiteral("Select Password From Staff Where ID = ?"), {id}).toString();
}

// Checks only the encoded-hash prefix, not that the rest is a valid hash.
bool IsArgon2id(const QString& stored) {
    return stored.startsWith(QStringLiteral("$argon2id$"));
}

// The stored Name is "Admin" while Login echoes the typed "aDMIN", which shows the lookup ignores
// case but the return value is the input. After a successful login the admin's stored password is
// in Argon2id form.
TEST(Login, BuiltInAdminLogsInWithEmptyPasswordAndGetsEveryRight) {
    TTestDatabase db;
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("aDMIN"), QString()),
              QStringLiteral("aDMIN"));
    EXPECT_EQ(db.Manager().Security().CurrentStaff().ID, BuiltIn::AdminStaffID);
    EXPECT_EQ(db.Manager().Security().CurrentStaff().Name, QStringLiteral("Admin"));
    EXPECT_EQ(db.Manager().Security().RightsText(), Rights::RightsToActions(Rights::AllRights()));
    EXPECT_TRUE(db.Manager().Security().HasRight(QStringLiteral("MainForm"),
                                                 QStringLiteral("RoomReportAction")));
    EXPECT_TRUE(IsArgon2id(StoredPassword(db, BuiltIn::AdminStaffID)));
    EXPECT_EQ(db.ErrorReports(), 0);
}

// Each case is refused for a different reason: a wrong password, an unknown name, Status 0,
// IsDelete 1, and a name held by two rows differing only in case. Every refusal must leave no
// current staff and no rights.
TEST(Login, RefusedAttemptsChangeNothing) {
    TTestDatabase db;
    const QString secret = Password::Hash(QStringLiteral("secret"));
    AddStaff(db, {QStringLiteral("Blocked"), secret, 0});
    AddStaff(db, {QStringLiteral("Gone"), secret, 1, 1});
    AddStaff(db, {QStringLiteral("Twin"), secret});
    // This second row also verifies "secret" through its legacy digest, so the refusal of "Twin"
    // comes from the duplicate name, not from the password.
    AddStaff(db, {QStringLiteral("twin"), Password::LegacyDigest(QStringLiteral("secret"))});
    const struct {
        const char* name;
        const char* password;
    } cases[] = {
        {"Admin", "x"},     {"Nobody", ""},     {"Blocked", "secret"},
        {"Gone", "secret"}, {"Twin", "secret"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db.Manager().Security().Login(QString::fromLatin1(c.name),
                                                QString::fromLatin1(c.password)),
                  QString())
            << c.name;
        EXPECT_TRUE(db.Manager().Security().CurrentStaff().ID.isEmpty()) << c.name;
        EXPECT_TRUE(db.Manager().Security().RightsText().isEmpty()) << c.name;
    }
    EXPECT_EQ(db.ErrorReports(), 0);

    // Repeats a refusal while someone is logged in, to show a failed attempt does not log the
    // current user out.
    db.LoginAdmin();
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Gone"), QStringLiteral("secret")),
              QString());
    EXPECT_EQ(db.Manager().Security().CurrentStaff().ID, BuiltIn::AdminStaffID)
        << "a refused login keeps the current user";
}

TEST(Login, ALegacyDigestLogsInOnceAndIsUpgraded) {
    TTestDatabase db;
    const QString digest = Password::LegacyDigest(QStringLiteral("s3cret"));
    // The legacy digest is the MD5 hex of the password with a fixed suffix appended.
    EXPECT_EQ(digest, Password::MD5Hex(QStringLiteral("s3cretTuWex")));
    EXPECT_EQ(Password::LegacyDigest(QString()), QStringLiteral("A8C85A90EB2F06C2762E16906666A2EA"))
        << "the empty password is the digest of the salt alone";
    const QString id = AddStaff(db, {QStringLiteral("Maria"), digest});

    // A wrong password must not trigger the rewrite that a correct one does.
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("maria"), QStringLiteral("wrong")),
              QString());
    EXPECT_EQ(StoredPassword(db, id), digest) << "a refused attempt upgrades nothing";

    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("maria"), QStringLiteral("s3cret")),
              QStringLiteral("maria"));
    const QString upgraded = StoredPassword(db, id);
    EXPECT_TRUE(IsArgon2id(upgraded)) << qPrintable(upgraded);
    // The in-memory staff record takes the same upgraded string, so later password checks in this
    // session see the new form.
    EXPECT_EQ(db.Manager().Security().CurrentStaff().Password, upgraded);
    EXPECT_TRUE(Password::Verify(QStringLiteral("s3cret"), upgraded));

    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Maria"), QStringLiteral("s3cret")),
              QStringLiteral("Maria"));
    // A second login over an Argon2id string leaves the stored value byte for byte unchanged.
    EXPECT_EQ(StoredPassword(db, id), upgraded) << "an Argon2id string is kept";
}

// The login window decides on its hint about the empty Admin password without Argon2id work;
// an empty password stored under a salt of its own (as older versions wrote it) is found only
// by logging in, which stores it as today's.
TEST(Login, AnEmptyPasswordIsToldWithoutVerifying) {
    const QString saltedEmpty = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$c3Xs5Rs9bAIj6bnph35RuA$"
        "qGxL6RVD2WS9bTtNxsO77UqVXxo3FSLZrXlI8Jdyr5s");
    const struct {
        const char* what;
        QString stored;
        bool empty;
    } cases[] = {
        {"today's empty", Password::Hash(QString()), true},
        {"legacy empty", Password::LegacyDigest(QString()), true},
        {"set", Password::Hash(QStringLiteral("x")), false},
        {"legacy set", Password::LegacyDigest(QStringLiteral("x")), false},
        {"salted empty", saltedEmpty, false},
        {"nothing", QString(), false},
    };
    for (const auto& c : cases) {
        // IsEmptyPassword is true for Hash("") and for the legacy empty digest but false for
        // saltedEmpty, which also verifies "". So it compares the stored string against those
        // fixed forms rather than running the hash.
        EXPECT_EQ(Password::IsEmptyPassword(c.stored), c.empty) << c.what;
    }
    // Hashing the empty password gives the same string on every call; that is what makes the
    // string comparison above possible.
    EXPECT_EQ(Password::Hash(QString()), Password::Hash(QString()));
    EXPECT_TRUE(Password::Verify(QString(), Password::Hash(QString())));
    EXPECT_FALSE(Password::Verify(QStringLiteral(" "), Password::Hash(QString())));
    EXPECT_TRUE(Password::Verify(QString(), saltedEmpty));

    TTestDatabase db;
    EXPECT_TRUE(db.Manager().Security().AdminPasswordIsEmpty());
    {
        QSqlQuery query(db.DataModule().Database());
        query.prepare(QStringLiteral("Update Staff Set Password = ? Where ID = ?"));
        query.addBindValue(saltedEmpty);
        query.addBindValue(BuiltIn::AdminStaffID);
        ASSERT_TRUE(query.exec());
    }
    EXPECT_FALSE(db.Manager().Security().AdminPasswordIsEmpty());
    // Logging in with the empty password rewrites the salted form to Hash(""), after which the
    // hint recognises it again.
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Admin"), QString()),
              QStringLiteral("Admin"));
    EXPECT_EQ(StoredPassword(db, BuiltIn::AdminStaffID), Password::Hash(QString()));
    EXPECT_TRUE(db.Manager().Security().AdminPasswordIsEmpty());
}

// Rights come from the staff row's role. A missing role gives no rights but still lets the user
// log in. A role row marked IsDelete 1 still supplies its rights.
TEST(Login, RightsComeFromTheRoleRow) {
    TTestDatabase db;
    const QString pw = Password::Hash(QString());
    {
        QSqlQuery query(db.DataModule().Database());
        ASSERT_TRUE(query.exec(QStringLiteral(
            "Insert Into Role(ID, Name, RightStr, IsDelete) Values('{OLD}', 'Old', '3|22', 1)")));
    }
    const struct {
        const char* user;
        const char* roleId;
        const char* rightsText;
    } cases[] = {
        {"NoRole", "{MISSING}", ""},
        {"OldRole", "{OLD}", "GuestSectionForm.SearchAction;GuestSectionForm.AddAction;"},
    };
    for (const auto& c : cases) {
        // Every user gets Hash(""), so each logs in with an empty password and only the role
        // differs.
        AddStaff(db, {QString::fromLatin1(c.user), pw, 1, 0, QString::fromLatin1(c.roleId)});
        ASSERT_EQ(db.Manager().Security().Login(QString::fromLatin1(c.user), QString()),
                  QString::fromLatin1(c.user));
        EXPECT_EQ(db.Manager().Security().RightsText(), QString::fromLatin1(c.rightsText))
            << c.user;
    }
}

// ChangePassword returns the user's name on success and an empty string when refused. It is
// refused when nobody is logged in and when the old password is wrong, and a refusal leaves the
// stored value as it was.
TEST(Login, ChangePasswordNeedsTheOldOne) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    EXPECT_EQ(fm.Security().ChangePassword(QString(), QStringLiteral("new")), QString())
        << "nobody is logged in";
    db.LoginAdmin();
    const QString before = StoredPassword(db, BuiltIn::AdminStaffID);

    EXPECT_EQ(fm.Security().ChangePassword(QStringLiteral("wrong"), QStringLiteral("new")),
              QString());
    EXPECT_EQ(StoredPassword(db, BuiltIn::AdminStaffID), before);

    // The admin's old password is empty. The new one includes a non-Latin-1 character to show it
    // survives hashing and a later login.
    EXPECT_EQ(fm.Security().ChangePassword(QString(), QStringLiteral("n€w pass")),
              QStringLiteral("Admin"));
    const QString after = StoredPassword(db, BuiltIn::AdminStaffID);
    EXPECT_TRUE(IsArgon2id(after));
    EXPECT_NE(after, before);
    // The empty password no longer works. Refused logins keep the current user, so the next line
    // still runs as Admin.
    EXPECT_EQ(fm.Security().Login(QStringLiteral("Admin"), QString()), QString());
    EXPECT_EQ(fm.Security().Login(QStringLiteral("Admin"), QStringLiteral("n€w pass")),
              QStringLiteral("Admin"));
    EXPECT_EQ(db.ErrorReports(), 0);
}

// Whether the stored value was a legacy digest or an Argon2id hash, a reset replaces it with an
// Argon2id hash of the empty password. After that the old password is refused.
TEST(Login, ResetPasswordStoresTheHashOfTheEmptyPassword) {
    TTestDatabase db;
    const QString legacy =
        AddStaff(db, {QStringLiteral("Ana"), Password::LegacyDigest(QStringLiteral("x"))});
    const QString modern =
        AddStaff(db, {QStringLiteral("Luis"), Password::Hash(QStringLiteral("y"))});
    for (const QString& id : {legacy, modern}) {
        ASSERT_TRUE(db.Manager().Security().ResetPassword(id));
        EXPECT_TRUE(IsArgon2id(StoredPassword(db, id)));
    }
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Ana"), QString()),
              QStringLiteral("Ana"));
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Luis"), QString()),
              QStringLiteral("Luis"));
    EXPECT_EQ(db.Manager().Security().Login(QStringLiteral("Luis"), QStringLiteral("y")),
              QString());
}

}  // namespace
