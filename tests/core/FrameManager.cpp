/*
 * Tests for the statement runners on TFrameManager's database object. A failing OpenQuery or
 * ExecSQL returns false, raises exactly one error report and sets LastError. Bound values reach
 * the table unchanged, and the error reporter's answer decides whether a close request fires.
 * LoadCaches goes on past a cache whose table is gone. Transaction commits only when the body
 * returns true and no statement inside it failed, nested ones included. Each test builds its own
 * TTestDatabase, and the assertions compare against the running count in db.ErrorReports().
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "TestDatabase.h"
#include "common/Values.h"

namespace {

// A statement run outside the manager, for setting up what a test needs.
void Raw(TTestDatabase& db, const QString& sql) {
    // The statement goes straight to the data module's connection, so it does not pass through the
    // manager's error reporting. ASSERT_TRUE in a void helper only leaves this helper on failure;
    // the calling test goes on.
    QSqlQuery query(db.DataModule().Database());
    ASSERT_TRUE(query.exec(sql)) << qPrintable(sql);
}

// Binds the name as a parameter. Transaction uses it to see whether both 'T' rows landed or
// neither did.
int LookupsNamed(TTestDatabase& db, const QString& name) {
    return db.Scalar(QStringLiteral("Select Count(*) From Lookup Where LookupName = ?"), {name})
        .toInt();
}

// Only ID and LookupName are placeholders and every other column is a constant, so each use binds
// exactly two values: ID, then name.
const QString InsertLookup = QStringLiteral(
    "Insert Into Lookup(ID, LookupName, LookupCode, Description, LookupTypeID, IsDelete) "
    "Values(?, ?, '', '', 1, 0)");

// Each case fails in its own way: a missing table, a wrong column, or too few bound values. Each
// must add exactly one to the report count and leave LastError set. The good query at the end
// shows the earlier failures leave the connection usable and raise no further report.
TEST(StatementRunners, AFailureIsReportedOnceAndReturnsFalse) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const struct {
        const char* name;
        std::function<bool()> run;
    } cases[] = {
        {"OpenQuery",
         [&] {
             QSqlQuery query;
             return fm.Database().OpenQuery(query, QStringLiteral("Select * From NoSuchTable"));
         }},
        {"ExecSQL",
         [&] { return fm.Database().ExecSQL(QStringLiteral("Delete From NoSuchTable")); }},
        {"OpenQuery with a wrong column",
         [&] {
             QSqlQuery query;
             return fm.Database().OpenQuery(query, QStringLiteral("Select Nonsense From Staff"));
         }},
        {"ExecSQL with a value missing",
         [&] {
             QSqlQuery query;
             // InsertLookup has two placeholders but gets one value, so this failure comes from
             // binding, not from the table.
             return fm.Database().ExecSQL(query, InsertLookup, {QStringLiteral("{X}")});
         }},
    };
    // reports is raised before each comparison, so after the four cases it stands four above where
    // it started.
    int reports = db.ErrorReports();
    for (const auto& c : cases) {
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_EQ(db.ErrorReports(), ++reports) << c.name;
        EXPECT_FALSE(fm.Database().LastError().isEmpty()) << c.name;
    }
    QSqlQuery query;
    EXPECT_TRUE(fm.Database().OpenQuery(
        query, QStringLiteral("Select Name From Staff Where Name = ?"), {QStringLiteral("Admin")}));
    EXPECT_TRUE(query.next());
    EXPECT_EQ(db.ErrorReports(), reports);
}

TEST(StatementRunners, BoundValuesAreStoredAsTheyAre) {
    TTestDatabase db;
    // The name holds a quote, a semicolon, a comment marker and a percent sign. The Staff count
    // after the insert shows no part of it ran as a statement.
    const QString name = QStringLiteral("O'Brien; Drop Table Staff; -- 50%");
    ASSERT_TRUE(db.Manager().Database().ExecSQL(InsertLookup, {QStringLiteral("{Q}"), name}));
    EXPECT_EQ(
        db.Scalar(QStringLiteral("Select LookupName From Lookup Where ID = '{Q}'")).toString(),
        name);
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Staff")).toInt(), 1);

    // A text that was never set is an empty text, not NULL.
    ASSERT_TRUE(db.Manager().Database().ExecSQL(InsertLookup, {QStringLiteral("{N}"), QString()}));
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Lookup Where ID = '{N}' And "
                                       "LookupName = ''"))
                  .toInt(),
              1);
    // An empty QString bound to "ID <> ?" compares against '', which '{N}' differs from, so the
    // row is found. Bound as NULL, the comparison would be unknown and return no row.
    QSqlQuery query;
    EXPECT_TRUE(
        db.Manager().Database().OpenQuery(query,
                                          QStringLiteral("Select ID From Lookup Where ID <> ? And "
                                                         "ID = '{N}'"),
                                          {QString()}));
    EXPECT_TRUE(query.next()) << "\"ID <> ?\" with an empty ID matches";
}

// Values reach the database whole whatever they hold: the server gets them written into the
// statement, so quotes, backslashes and placeholders inside them must stay text.
TEST(StatementRunners, ValuesOfEveryKindComeBackAsWritten) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    // Returns the stored LookupName, or an invalid QVariant when no row has that ID; the NUL
    // branch below uses this to tell a refused insert from a stored one.
    const auto stored = [&](const QString& id) {
        QSqlQuery query;
        EXPECT_TRUE(fm.Database().OpenQuery(
            query, QStringLiteral("Select LookupName From Lookup Where ID = ?"), {id}));
        return query.next() ? query.value(0) : QVariant();
    };
    // Numbers go into the text column LookupName and are compared through toString.
    // 9007199254740993 is 2^53 + 1, so it only comes back as written if it never passes through a
    // double.
    const QVariant texts[] = {
        QStringLiteral("back\\slash \\' and \\\\"),
        QStringLiteral("a ? b ?? c"),
        QStringLiteral("$$ dollar $tag$ \"quoted\""),
        QStringLiteral("tab\tnew\nline"),
        QStringLiteral("' or '1'='1"),
        QStringLiteral("Hôtel Ωμέγα 東京 🏨"),
        7,
        -12.5,
        Q_INT64_C(9007199254740993),
    };
    int n = 0;
    for (const QVariant& value : texts) {
        // IDs run {T1}, {T2}, … in array order, so {T7} is the row holding the integer 7.
        const QString id = QStringLiteral("{T%1}").arg(++n);
        ASSERT_TRUE(fm.Database().ExecSQL(InsertLookup, {id, value}))
            << qPrintable(value.toString());
        EXPECT_EQ(stored(id).toString(), value.toString());
    }
    // A number finds the text it was stored as; a "?" written in the statement is no placeholder.
    QSqlQuery query;
    // The two placeholders take 7 and '{T7}'. If the quoted '?' took a value, the bindings would
    // fall out of step and the count would not be 1.
    ASSERT_TRUE(fm.Database().OpenQuery(
        query,
        QStringLiteral("Select Count(*) From Lookup Where LookupName = ? And "
                       "Description <> '?' And ID = ?"),
        {7, QStringLiteral("{T7}")}));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);

    // A text the engine cannot hold whole is refused, never cut short.
    const QString nul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    // Either outcome passes. A stored value must be the whole text; a refused one must raise a
    // report and leave no row. The count of 1 is absolute because nothing earlier in this test
    // failed.
    if (fm.Database().ExecSQL(InsertLookup, {QStringLiteral("{NUL}"), nul})) {
        EXPECT_EQ(stored(QStringLiteral("{NUL}")).toString(), nul);
    } else {
        EXPECT_EQ(db.ErrorReports(), 1);
        EXPECT_FALSE(stored(QStringLiteral("{NUL}")).isValid());
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("Select Count(*) From Staff")).toInt(), 1);
}

TEST(StatementRunners, AnswerCloseRequestsTheClose) {
    TTestDatabase db;
    int closeRequests = 0;
    bool answer = false;
    // The reporter's return value stands for the user's answer: false goes on, true fires the
    // close request.
    db.Manager().Database().SetErrorReporter([&] { return answer; });
    db.Manager().Database().SetCloseRequest([&] { ++closeRequests; });
    db.Manager().Database().ExecSQL(QStringLiteral("Delete From NoSuchTable"));
    EXPECT_EQ(closeRequests, 0) << "Continue";
    answer = true;
    db.Manager().Database().ExecSQL(QStringLiteral("Delete From NoSuchTable"));
    EXPECT_EQ(closeRequests, 1) << "Close";
    // Called directly with answer still true, ShowErrorReport returns true and asks for a second
    // close.
    EXPECT_TRUE(db.Manager().Database().ShowErrorReport());
    EXPECT_EQ(closeRequests, 2);
}

TEST(LoadCaches, AFailingLoadLeavesItsCacheEmptyAndStartUpGoesOn) {
    TTestDatabase db;
    // The settings are saved first so that the later LoadCaches has a currency mask and language
    // to read back.
    db.Manager().Settings().SetSettingStr(QStringLiteral("Config"), QStringLiteral("CurrencyMask"),
                                          QStringLiteral("EUR "));
    db.Manager().Settings().SetSettingInt(QStringLiteral("Config"), QStringLiteral("LangIndex"), 2);
    ASSERT_TRUE(db.Manager().Settings().SaveSettingSection(QStringLiteral("Config")));
    // Dropped behind the running program's back: an open refuses a file without the table.
    Raw(db, QStringLiteral("Drop Table SysCurrency"));
    const int reports = db.ErrorReports();

    // Exactly one report is expected. Currencies stays empty, while Staff, Roles, the lookup
    // titles and the currency mask still load.
    db.Manager().LoadCaches();
    EXPECT_EQ(db.ErrorReports(), reports + 1) << "one report for the failing statement";
    EXPECT_EQ(db.Manager().Rates().Currencies().Count(), 0);
    // The caches before and after the failing one are filled.
    EXPECT_EQ(db.Manager().Security().Staff().Count(), 1);
    EXPECT_EQ(db.Manager().Security().Roles().Count(), 2);
    EXPECT_EQ(db.Manager().Settings().LookupTypeNames(10).Title, QStringLiteral("País"));
    EXPECT_EQ(db.Manager().Settings().CurrencySymbol(), QStringLiteral("EUR "));
}

// Each case starts from no 'T' rows and expects two after a commit or none after a rollback. A
// nested Transaction that fails rolls back the outer one, even though the outer body ignores the
// inner result and returns a successful insert.
TEST(Transaction, EverythingOrNothing) {
    TTestDatabase db;
    TFrameManager& fm = db.Manager();
    const struct {
        const char* name;
        std::function<bool()> body;
        bool committed;
    } cases[] = {
        {"all statements succeed",
         [&] {
             // NewGuid gives each insert its own ID, so both rows can exist together.
             return fm.Database().ExecSQL(InsertLookup, {NewGuid(), QStringLiteral("T")}) &&
                    fm.Database().ExecSQL(InsertLookup, {NewGuid(), QStringLiteral("T")});
         },
         true},
        {"a statement fails after a write",
         [&] {
             fm.Database().ExecSQL(InsertLookup, {NewGuid(), QStringLiteral("T")});
             fm.Database().ExecSQL(QStringLiteral("Delete From NoSuchTable"));
             return true;  // even a body that ignores the failure is rolled back
         },
         false},
        {"the body gives up",
         [&] {
             fm.Database().ExecSQL(InsertLookup, {NewGuid(), QStringLiteral("T")});
             return false;
         },
         false},
        {"a nested transaction fails",
         [&] {
             fm.Database().ExecSQL(InsertLookup, {NewGuid(), QStringLiteral("T")});
             fm.Database().Transaction(
                 [&] { return fm.Database().ExecSQL(QStringLiteral("Delete From NoSuchTable")); });
             return fm.Database().ExecSQL(InsertLookup, {NewGuid(), QStringLiteral("T")});
         },
         false},
    };
    for (const auto& c : cases) {
        Raw(db, QStringLiteral("Delete From Lookup Where LookupName = 'T'"));
        EXPECT_EQ(fm.Database().Transaction(c.body), c.committed) << c.name;
        EXPECT_EQ(LookupsNamed(db, QStringLiteral("T")), c.committed ? 2 : 0) << c.name;
    }
    // The connection is usable afterwards, outside any transaction.
    EXPECT_TRUE(fm.Database().ExecSQL(InsertLookup, {NewGuid(), QStringLiteral("After")}));
    // The row is counted only after a restart, so it must have been committed rather than merely
    // seen inside an open transaction.
    db.Restart();
    EXPECT_EQ(LookupsNamed(db, QStringLiteral("After")), 1);
}

}  // namespace
