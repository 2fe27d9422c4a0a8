/*
 * Carries out the rules every database file follows: files created for the owner only, connections
 * opened with the schema distrusted, upgrades run as one list of statements, and the engine's
 * integrity checks. The shape check reads a file's objects from the catalogue, with the columns
 * and foreign keys of each table, and compares them with a reference shape built by upgrading an
 * in-memory database to the same version. Reference shapes are built once per version and cached,
 * and SchemaTables reads its table list from the same cache. Findings are capped by Note, so a
 * message stays short however broken the file is.
 */
#include "data/DatabaseFile.h"

#include <QFile>
#include <QMap>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <cstring>
#include <map>

#include <sqlite3.h>

#include "data/Schema.h"
#include "data/SqlDialect.h"
#include "data/TextFolding.h"

namespace DatabaseFile {
namespace {

// Passed at creation and set again afterwards, so the file never exists with wider rights than
// read and write for its owner.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// How many findings a message names before it stops.
constexpr int MaxFindings = 3;

// One catalogue entry; columns and foreignKeys are filled only for tables, as lower-cased text, so
// case differences in names never count as findings.
struct TObject {
    QString type;
    QString name;
    QString sql;
    QStringList columns;
    QStringList foreignKeys;

    bool IsVirtual() const {
        // simplified() collapses runs of whitespace, so "CREATE   VIRTUAL TABLE" matches as well.
        return sql.simplified().startsWith(QStringLiteral("create virtual"), Qt::CaseInsensitive);
    }
};

// Objects by type and name; names compare without letter case, as the engine does.
using TShape = QMap<QString, TObject>;

// The name is lower-cased but the type is not: Key("table", "Rooms") gives "table:rooms".
QString Key(const QString& type, const QString& name) {
    return type + u':' + name.toLower();
}

// Rows of a table-valued pragma about one table, each as its values joined.
QStringList PragmaRows(QSqlQuery& query, const QString& table, const QString& schema, int columns) {
    QStringList rows;
    query.addBindValue(table);
    query.addBindValue(schema);
    if (query.exec()) {
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < columns; ++i) {
                values << query.value(i).toString().toLower();
            }
            // A foreign key row becomes e.g. "rooms roomid id cascade no action", so the
            // comparison sees any change in target, column or action.
            rows << values.join(u' ');
        }
    }
    return rows;
}

bool ReadShape(QSqlDatabase& db, const QString& schema, TShape& shape) {
    QSqlQuery objects(db);
    // The engine's own statistics and sequence tables and its automatic indexes are nobody's
    // schema; anything else under a reserved name is a stranger.
    if (!objects.exec(QStringLiteral("Select type, name, sql From \"%1\".sqlite_master Where Not "
                                     "((type = 'table' And name In ('sqlite_sequence', "
                                     "'sqlite_stat1', 'sqlite_stat2', 'sqlite_stat3', "
                                     "'sqlite_stat4')) Or (type = 'index' And sql Is Null And "
                                     "name Like 'sqlite\\_autoindex\\_%' Escape '\\'))")
                          .arg(schema))) {
        // Any objects already read stay in shape; callers treat false as a failed read and do not
        // use it.
        return false;
    }
    while (objects.next()) {
        TObject object{objects.value(0).toString(),
                       objects.value(1).toString(),
                       objects.value(2).toString(),
                       {},
                       {}};
        shape.insert(Key(object.type, object.name), object);
    }
    // Hidden and generated columns count too, and so do foreign keys, whose actions would
    // change other tables.
    QSqlQuery columns(db);
    columns.prepare(QStringLiteral("Select name From pragma_table_xinfo(?, ?)"));
    QSqlQuery foreignKeys(db);
    foreignKeys.prepare(
        QStringLiteral("Select \"table\", \"from\", \"to\", on_update, on_delete "
                       "From pragma_foreign_key_list(?, ?)"));
    for (TObject& object : shape) {
        if (object.type == QStringLiteral("table")) {
            object.columns = PragmaRows(columns, object.name, schema, 1);
            object.foreignKeys = PragmaRows(foreignKeys, object.name, schema, 5);
        }
    }
    return true;
}

const TShape& ReferenceShape(int version) {
    // A node map: references handed out stay valid as versions are added.
    static std::map<int, TShape> shapes;
    const auto found = shapes.find(version);
    if (found != shapes.end()) {
        return found->second;
    }
    TShape shape;
    {
        // The connection name carries a fresh UUID so it never clashes with a connection already
        // open; Close removes it before the scope ends.
        QSqlDatabase db;
        if (Open(db, QStringLiteral("OrvaneSchema-") + QUuid::createUuid().toString(),
                 QStringLiteral(":memory:"))) {
            // Version 0 is an empty database, so this replays every migration up to version.
            Upgrade(db, 0, version, nullptr);
            ReadShape(db, QStringLiteral("main"), shape);
            Close(db);
        }
    }
    // When the open fails, the empty shape is still cached, and that version's reference stays
    // empty from then on.
    return shapes.emplace(version, shape).first->second;
}

QString Describe(const TObject& object) {
    return QStringLiteral("%1 \"%2\"").arg(object.type, object.name);
}

// With MaxFindings at 3, the fourth call appends "..." and every later call adds nothing, so a
// list holds at most four entries.
void Note(QStringList& findings, const QString& finding) {
    if (findings.size() < MaxFindings) {
        findings << finding;
    } else if (findings.size() == MaxFindings) {
        findings << QStringLiteral("...");
    }
}

}  // namespace

bool CreatePrivateFile(const QString& fileName) {
    QFile file(fileName);
    // NewOnly makes the open fail when the name exists already, so an existing file is never
    // truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly)) {
        return false;
    }
    file.close();
    // A umask can only take permissions away; the owner still needs both.
    return QFile::setPermissions(fileName, OwnerOnly);
}

void RemoveWithJournals(const QString& fileName) {
    // The empty suffix removes the database itself; journals that do not exist are skipped without
    // error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        QFile::remove(fileName + QString::fromLatin1(suffix));
    }
}

bool HasSqliteHeader(const QString& fileName) {
    QFile file(fileName);
    // The expected 16 bytes are the 15 letters and the string's terminating NUL, which the format
    // writes too.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

bool Open(QSqlDatabase& db, const QString& connection, const QString& fileName,
          const QString& options) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(fileName);
    db.setConnectOptions(options);
    if (!db.open()) {
        return false;
    }
    // Functions named by a file's triggers, views and defaults run only when harmless.
    QSqlQuery query(db);
    return query.exec(QStringLiteral("Pragma trusted_schema = Off"));
}

void Close(QSqlDatabase& db) {
    const QString connection = db.connectionName();
    db.close();
    // The handle is dropped before removeDatabase, as Qt requires that no QSqlDatabase still
    // refers to a connection it removes.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection);
}

sqlite3* EngineHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The type-name check keeps the cast below to a driver whose handle really holds a sqlite3
    // pointer; any other driver gives null.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool Exec(QSqlDatabase& db, const QString& sql, QString* error) {
    QSqlQuery query(db);
    if (query.exec(sql)) {
        return true;
    }
    if (error) {
        *error = query.lastError().text() + QStringLiteral(" [") + sql.simplified() + u']';
    }
    return false;
}

// A from 2 to 4 runs the migrations of versions 3 and 4 and then the mark; with both equal only
// the mark runs.
bool Upgrade(QSqlDatabase& db, int fromVersion, int toVersion, QString* error) {
    const SqlDialect::TEngine engine = SqlDialect::EngineOf(db);
    // The schema's own statements fold texts (the guest search index is filled so), whoever
    // opened the file.
    if (engine == SqlDialect::TEngine::File && !TextFolding::Register(db)) {
        if (error) {
            *error = QStringLiteral("the text functions cannot be registered");
        }
        return false;
    }
    QStringList statements;
    if (fromVersion == 0 && engine == SqlDialect::TEngine::Server) {
        statements = SqlDialect::ServerPreamble();
    }
    for (int target = fromVersion + 1; target <= toVersion; ++target) {
        for (const QString& statement : Schema::Migration(target, engine)) {
            statements << SqlDialect::SchemaStatement(statement, engine);
        }
    }
    statements << SqlDialect::MarkSchema(toVersion, engine);
    // Stops at the first failing statement; what ran before stays until the caller's transaction
    // rolls it back.
    for (const QString& statement : statements) {
        if (!Exec(db, statement, error)) {
            return false;
        }
    }
    return true;
}

QString IntegrityProblem(QSqlDatabase& db, bool full) {
    QSqlQuery check(db);
    if (!check.exec(
            QStringLiteral("Pragma %1(%2)")
                .arg(full ? QStringLiteral("integrity_check") : QStringLiteral("quick_check"))
                .arg(MaxFindings))) {
        return check.lastError().text();
    }
    QStringList findings;
    while (check.next()) {
        findings << check.value(0).toString();
    }
    // An intact file answers with a single "ok" row.
    if (findings == QStringList{QStringLiteral("ok")}) {
        return {};
    }
    return findings.isEmpty() ? QStringLiteral("the integrity check gave no answer")
                              : findings.join(QStringLiteral("; "));
}

TShapeProblem ShapeProblem(QSqlDatabase& db, int version, const QString& schema) {
    TShapeProblem problem;
    TShape shape;
    if (!ReadShape(db, schema, shape)) {
        // The read error goes into missing, so IsNone() turns false and the file is not taken as
        // matching.
        problem.missing = db.lastError().text();
        return problem;
    }
    const TShape& reference = ReferenceShape(version);
    QStringList missing;
    QStringList unexpected;
    for (const TObject& wanted : reference) {
        const auto found = shape.constFind(Key(wanted.type, wanted.name));
        if (found == shape.constEnd()) {
            // A missing index costs speed, not data.
            if (wanted.type != QStringLiteral("index")) {
                Note(missing, Describe(wanted));
            }
            continue;
        }
        if (wanted.type == QStringLiteral("table")) {
            // A virtual table's statement names the module that serves it.
            if (found->IsVirtual() != wanted.IsVirtual() ||
                (wanted.IsVirtual() && found->sql.simplified().compare(wanted.sql.simplified(),
                                                                       Qt::CaseInsensitive) != 0)) {
                Note(unexpected, Describe(*found));
            }
            for (const QString& column : wanted.columns) {
                if (!found->columns.contains(column)) {
                    Note(missing, QStringLiteral("column \"%1.%2\"").arg(wanted.name, column));
                }
            }
            // Columns the file has beyond the schema's, hidden and generated ones included, count
            // as unexpected.
            for (const QString& column : found->columns) {
                if (!wanted.columns.contains(column)) {
                    Note(unexpected, QStringLiteral("column \"%1.%2\"").arg(wanted.name, column));
                }
            }
            if (found->foreignKeys != wanted.foreignKeys) {
                Note(unexpected,
                     QStringLiteral("foreign keys of the table \"%1\"").arg(wanted.name));
            }
        } else if (found->sql.simplified().compare(wanted.sql.simplified(), Qt::CaseInsensitive) !=
                   0) {
            // A trigger, view or index of the program's name that does something else.
            Note(unexpected, Describe(*found));
        }
    }
    // Anything of the file with no counterpart in the reference, reserved names other than the
    // filtered engine tables included.
    for (auto it = shape.constBegin(); it != shape.constEnd(); ++it) {
        if (!reference.contains(it.key())) {
            Note(unexpected, Describe(*it));
        }
    }
    problem.missing = missing.join(QStringLiteral(", "));
    problem.unexpected = unexpected.join(QStringLiteral(", "));
    return problem;
}

QList<TTableColumns> SchemaTables(int version) {
    QList<TTableColumns> tables;
    for (const TObject& object : ReferenceShape(version)) {
        if (object.type == QStringLiteral("table") && !object.IsVirtual() &&
            !Schema::IsDerivedTable(object.name)) {
            tables.append({object.name, object.columns});
        }
    }
    return tables;
}

}  // namespace DatabaseFile
