#include "data/SqlDialect.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include "data/Schema.h"

namespace SqlDialect {

namespace {

// Case-insensitive, accent-sensitive comparison, as the file's NoCase is for A-Z.
const QString NoCaseCollation = QStringLiteral("orvane_nocase");
// Unicode case mapping; the server's byte-order collation maps A-Z only.
const QString UnicodeCollation = QStringLiteral("orvane_unicode");

const QString VersionKey = QStringLiteral("SchemaVersion");
const QString ApplicationKey = QStringLiteral("ApplicationId");

}  // namespace

// Any driver other than QPSQL counts as the file engine.
TEngine EngineOf(const QSqlDatabase& db) {
    return db.driverName() == QStringLiteral("QPSQL") ? TEngine::Server : TEngine::File;
}

// The order matters: the lookahead makes the first replacement skip Text already followed by '
// Collate', so a NoCase column is left for the second. For example 'Name Text Collate NoCase, Note
// Text, Rate Real' becomes 'Name Text Collate orvane_nocase, Note Text Collate "C", Rate Double
// Precision'. The patterns match case-sensitively.
QString SchemaStatement(const QString& statement, TEngine engine) {
    if (engine == TEngine::File) {
        return statement;
    }
    static const QRegularExpression noCase(QStringLiteral("\\bCollate NoCase\\b"));
    static const QRegularExpression plainText(QStringLiteral("\\bText\\b(?! Collate)"));
    static const QRegularExpression real(QStringLiteral("\\bReal\\b"));
    QString text = statement;
    text.replace(plainText, QStringLiteral("Text Collate \"C\""));
    text.replace(noCase, QStringLiteral("Collate ") + NoCaseCollation);
    text.replace(real, QStringLiteral("Double Precision"));
    return text;
}

QStringList ServerPreamble() {
    // The search form drops combining marks after decomposition, folds case and spells out the
    // letters people type without their stroke, as the program's own folding does.
    static const QString searchForm = QStringLiteral(
        "Create Function FoldSearch(t Text) Returns Text Language sql Immutable Strict "
        "Parallel Safe As $$ Select translate(replace(replace(replace(replace(lower("
        "regexp_replace(normalize(t, NFD) Collate \"C\", "
        "'[\\u0300-\\u036F\\u0483-\\u0489\\u1AB0-\\u1AFF\\u1DC0-\\u1DFF\\u20D0-\\u20FF"
        "\\u3099-\\u309A\\uFE20-\\uFE2F]', '', 'g') Collate %1), "
        "'ß', 'ss'), 'æ', 'ae'), 'œ', 'oe'), 'þ', 'th'), 'øłđðıςſ', 'olddiσs') $$");
    // The list is in creation order: the functions use the Unicode collation and FoldContains
    // calls FoldSearch. The NoCase collation is nondeterministic at ICU secondary strength, so
    // case differences compare equal; FoldContains is not Strict and wraps its test in Coalesce,
    // so a null argument gives False rather than null.
    return {
        QStringLiteral("Create Collation If Not Exists %1 (provider = icu, locale = "
                       "'und-u-ks-level2', deterministic = false)")
            .arg(NoCaseCollation),
        QStringLiteral("Create Collation If Not Exists %1 (provider = icu, locale = 'und')")
            .arg(UnicodeCollation),
        QStringLiteral("Create Function FoldCase(t Text) Returns Text Language sql Immutable "
                       "Strict Parallel Safe As $$ Select replace(replace(lower(normalize(t, NFC) "
                       "Collate %1), 'ς', 'σ'), 'ſ', 's') $$")
            .arg(UnicodeCollation),
        searchForm.arg(UnicodeCollation),
        QStringLiteral("Create Function FoldContains(hay Text, needle Text) Returns Boolean "
                       "Language sql Immutable Parallel Safe As $$ Select Coalesce(strpos("
                       "FoldSearch(hay) Collate \"C\", FoldSearch(needle) Collate \"C\") > 0, "
                       "False) $$"),
    };
}

// The numbers are formatted into the text, not bound; on the server each mark is an upsert, so
// running the statements again only overwrites the values.
QStringList MarkSchema(int version, TEngine engine) {
    if (engine == TEngine::File) {
        return {QStringLiteral("Pragma application_id = %1").arg(Schema::ApplicationId),
                QStringLiteral("Pragma user_version = %1").arg(version)};
    }
    const QString mark = QStringLiteral(
        "Insert Into DbMeta(Key, \"Value\") Values('%1', '%2') On Conflict(Key) Do Update Set "
        "\"Value\" = excluded.\"Value\"");
    return {mark.arg(ApplicationKey).arg(Schema::ApplicationId), mark.arg(VersionKey).arg(version)};
}

// Both outputs start at 0, which a missing row or empty result also leaves; false only when a
// statement fails, with error filled when given. A server schema without the DbMeta table reads as
// 0 and 0 and succeeds.
bool ReadSchemaMarks(QSqlDatabase& db, int* applicationId, int* version, QString* error) {
    *applicationId = 0;
    *version = 0;
    QSqlQuery query(db);
    const auto read = [&](const QString& sql, int* value) {
        if (!query.exec(sql)) {
            if (error) {
                *error = query.lastError().text();
            }
            return false;
        }
        *value = query.next() ? query.value(0).toInt() : 0;
        return true;
    };
    if (EngineOf(db) == TEngine::File) {
        return read(QStringLiteral("Pragma application_id"), applicationId) &&
               read(QStringLiteral("Pragma user_version"), version);
    }
    // The name is compared in lower case because the server folds unquoted identifiers, so DbMeta
    // is stored as dbmeta.
    int hasMeta = 0;
    if (!read(QStringLiteral("Select Count(*) From information_schema.tables Where table_schema = "
                             "current_schema() And table_name = 'dbmeta'"),
              &hasMeta)) {
        return false;
    }
    if (hasMeta == 0) {
        return true;
    }
    const QString mark = QStringLiteral("Select \"Value\" From DbMeta Where Key = '%1'");
    // Value is read through toInt, so text that is not a number reads as 0.
    return read(mark.arg(ApplicationKey), applicationId) && read(mark.arg(VersionKey), version);
}

// For example 3 columns and 2 rows give '(?, ?, ?), (?, ?, ?)'.
QString Placeholders(qsizetype columns, qsizetype rows) {
    const QString row =
        u'(' + QStringList(columns, QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    return QStringList(rows, row).join(QStringLiteral(", "));
}

// For example Insert("Guest", {"Id", "Name"}, 2) gives 'Insert Into Guest(Id, Name) Values (?, ?),
// (?, ?)'.
QString Insert(const QString& table, const QStringList& columns, qsizetype rows) {
    return QStringLiteral("Insert Into %1(%2) Values ")
               .arg(table, columns.join(QStringLiteral(", "))) +
           Placeholders(columns.size(), rows);
}

// Each updated column takes the value of the row that was refused (excluded), and extraAssignments
// is appended as given. For example key Id and update column Name end the statement with 'On
// Conflict(Id) Do Update Set Name = excluded.Name'.
QString Upsert(const QString& table, const QStringList& columns, const QStringList& keyColumns,
               const QStringList& updateColumns, const QString& extraAssignments) {
    QStringList assignments;
    for (const QString& column : updateColumns) {
        assignments << column + QStringLiteral(" = excluded.") + column;
    }
    if (!extraAssignments.isEmpty()) {
        assignments << extraAssignments;
    }
    return Insert(table, columns) +
           QStringLiteral(" On Conflict(%1) Do Update Set %2")
               .arg(keyColumns.join(QStringLiteral(", ")), assignments.join(QStringLiteral(", ")));
}

QString Limit(int count) {
    return QStringLiteral(" Limit %1").arg(count);
}

// Takes a prefix of the stored text: a value starting 'YYYY-MM-DD' gives all 10 characters for Day
// and 'YYYY-MM' for any other part.
QString DatePart(const QString& column, TDatePart part) {
    return QStringLiteral("Substr(%1, 1, %2)").arg(column).arg(part == TDatePart::Day ? 10 : 7);
}

QString RefreshStatistics(TEngine engine) {
    // The file's search plans need no statistics, and its own table for them is no object of
    // the program's schema.
    return engine == TEngine::File ? QString() : QStringLiteral("Analyze");
}

// A transaction-level advisory lock keyed on the application id, so two connections running this
// on one server queue behind each other, and the commit or rollback releases it.
QString LockSchema(TEngine engine) {
    return engine == TEngine::File
               ? QString()
               : QStringLiteral("Select pg_advisory_xact_lock(%1)").arg(Schema::ApplicationId);
}

// Begin Immediate takes the file's write lock at the start instead of at the first write; on the
// server, repeatable read makes a clashing concurrent write fail with 40001, which ServerFailureOf
// reports as a Conflict.
QString BeginWrite(TEngine engine) {
    return engine == TEngine::File ? QStringLiteral("Begin Immediate")
                                   : QStringLiteral("Begin Isolation Level Repeatable Read");
}

QString Commit() {
    return QStringLiteral("Commit");
}

QString Rollback() {
    return QStringLiteral("Rollback");
}

namespace {

// SQLSTATE codes by class (the first two characters) or in full.
TFailure ServerFailureOf(const QSqlError& error) {
    // Checked in order, so the first list a code is in wins; a unique violation (23505) counts as
    // a Conflict like a serialization failure or a deadlock, and any code left unmatched that is
    // not a connection error is Unexpected.
    const QString state = error.nativeErrorCode();
    if (state == QStringLiteral("40001") || state == QStringLiteral("40P01") ||
        state == QStringLiteral("23505")) {
        return TFailure::Conflict;
    }
    if (state == QStringLiteral("25006") || state == QStringLiteral("42501")) {
        return TFailure::ReadOnly;
    }
    if (state == QStringLiteral("55P03") || state == QStringLiteral("57014")) {
        return TFailure::Locked;
    }
    if (state == QStringLiteral("53100")) {
        return TFailure::DiskFull;
    }
    if (state == QStringLiteral("58030") || state.startsWith(QStringLiteral("XX"))) {
        return TFailure::DiskError;
    }
    // Connection errors, the server shutting down, or a dropped connection the driver saw
    // before any answer.
    if (state.startsWith(QStringLiteral("08")) || state.startsWith(QStringLiteral("57P")) ||
        error.type() == QSqlError::ConnectionError) {
        return TFailure::Disconnected;
    }
    return TFailure::Unexpected;
}

}  // namespace

// Only Conflict is retried; Locked, which includes a statement cancelled for timeout (57014), is
// not.
bool IsRetryable(TFailure failure) {
    return failure == TFailure::Conflict;
}

// On the file the native code is SQLite's numeric result code as text.
TFailure FailureOf(const QSqlError& error, TEngine engine) {
    if (engine == TEngine::Server) {
        return ServerFailureOf(error);
    }
    bool ok = false;
    // Extended result codes carry the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    // For example 517 & 0xFF gives 5, SQLITE_BUSY; a code that is not a number is Unexpected.
    if (!ok) {
        return TFailure::Unexpected;
    }
    // SQLITE_CANTOPEN counts as read-only, like a permission refusal.
    switch (code) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return TFailure::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return TFailure::Locked;
        case SQLITE_FULL:
            return TFailure::DiskFull;
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
            return TFailure::DiskError;
        default:
            return TFailure::Unexpected;
    }
}

}  // namespace SqlDialect
