#include "data/ServerCopy.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <cmath>

#include "data/DataModule.h"
#include "data/DatabaseFile.h"
#include "data/Schema.h"
#include "data/ServerStatement.h"
#include "data/SqlDialect.h"

namespace ServerCopy {
namespace {

// Parameters bound to one insert of several rows: enough to save most round trips to a server,
// few enough for the driver, whose binding slows down with the values a statement has.
constexpr int ParametersPerInsert = 500;

// The money compared between the file and the copy, beside the row counts.
struct TSum {
    const char* Table;
    const char* Column;
};
constexpr TSum MoneySums[] = {
    {"Reservation", "RoomTotal"},
    {"Reservation", "ServiceTotal"},
    {"Reservation", "Tax"},
    {"Reservation", "Discount"},
    {"Reservation", "Total"},
    {"Reservation", "Paid"},
    {"Reservation", "Balance"},
    {"RoomOccupation", "Rate"},
    {"ReservationService", "Subtotal"},
    {"ReservationPayment", "Total"},
    {"ReservationPayment", "ForeignTotal"},
};

// Names the schema writes in quotes (they are words of the language) keep them, spelled as the
// schema spells them: a quoted name keeps its letter case on the server, while the shape of the
// schema reports names in lower case. The others are written bare, so that an engine folding
// unquoted names finds them.
QString Identifier(const QString& name) {
    static const QHash<QString, QString> quoted = [] {
        QHash<QString, QString> names;
        static const QRegularExpression inQuotes(QStringLiteral("\"(\\w+)\""));
        for (int version = 1; version <= Schema::CurrentVersion(); ++version) {
            for (const QString& statement : Schema::Migration(version)) {
                for (const auto& match : inQuotes.globalMatch(statement)) {
                    names.insert(match.captured(1).toLower(), match.captured(1));
                }
            }
        }
        return names;
    }();
    const auto found = quoted.constFind(name.toLower());
    return found == quoted.constEnd() ? name : u'"' + *found + u'"';
}

QString EngineError(const QSqlQuery& query) {
    return query.lastError().text() + QStringLiteral(" (") + query.lastQuery().left(200) + u')';
}

bool Number(QSqlDatabase db, const QString& sql, double& value, QString& error) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        error = EngineError(query);
        return false;
    }
    value = query.value(0).toDouble();
    return true;
}

// Copies every row of one table, several rows per statement.
bool CopyTable(QSqlDatabase source, QSqlDatabase target, const DatabaseFile::TTableColumns& table,
               QString& error) {
    QStringList names;
    for (const QString& column : table.columns) {
        names << Identifier(column);
    }
    const QString columns = names.join(QStringLiteral(", "));
    const QString tableName = Identifier(table.table);
    const int width = static_cast<int>(table.columns.size());
    const int batchRows = std::max(1, ParametersPerInsert / width);

    QSqlQuery read(source);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("Select %1 From %2").arg(columns, tableName))) {
        error = EngineError(read);
        return false;
    }
    const QString fullBatch = SqlDialect::Insert(tableName, names, batchRows);
    QVariantList pending;
    pending.reserve(batchRows * width);
    // Bound apart from the statement, so that no value (a card number) reaches the server's log.
    const auto flush = [&](bool full) {
        QSqlQuery insert;
        const bool ok = ServerStatement::Exec(
            insert, target,
            full ? fullBatch
                 : SqlDialect::Insert(tableName, names, static_cast<int>(pending.size()) / width),
            pending);
        pending.clear();
        if (!ok) {
            error = EngineError(insert);
        }
        return ok;
    };
    while (read.next()) {
        for (int column = 0; column < width; ++column) {
            pending.append(read.value(column));
        }
        if (pending.size() == batchRows * width && !flush(true)) {
            return false;
        }
    }
    if (read.lastError().isValid()) {
        error = EngineError(read);
        return false;
    }
    return pending.isEmpty() || flush(false);
}

// True, with the outcome saying so, when target already holds tables.
bool RefuseNonEmpty(const QSqlDatabase& target, TOutcome& outcome) {
    const QStringList tables = target.tables();
    if (tables.isEmpty()) {
        return false;
    }
    outcome.Result = TResult::TargetNotEmpty;
    // Whole names only, however many there are.
    constexpr qsizetype Shown = 200;
    QString named;
    for (const QString& table : tables) {
        const QString next = named.isEmpty() ? table : QStringLiteral(", ") + table;
        if (named.size() + next.size() > Shown) {
            named += QStringLiteral(", ...");
            break;
        }
        named += next;
    }
    outcome.Detail = named;
    return true;
}

// Copies and verifies inside the open transaction of target; false with outcome filled when the
// copy must not be committed.
bool CopyAndVerify(QSqlDatabase source, QSqlDatabase target, int version, TOutcome& outcome) {
    QString& error = outcome.Detail;
    // A desk starting on the empty database meanwhile waits for the copy and then opens it,
    // instead of filling the database with a new hotel the copy would write over.
    const QString lock = SqlDialect::LockSchema(SqlDialect::EngineOf(target));
    if (!lock.isEmpty() && !DatabaseFile::Exec(target, lock, &error)) {
        return false;
    }
    if (RefuseNonEmpty(target, outcome)) {
        return false;
    }
    if (!DatabaseFile::Upgrade(target, 0, version, &error)) {
        return false;
    }
    const QList<DatabaseFile::TTableColumns> tables = DatabaseFile::SchemaTables(version);
    for (const DatabaseFile::TTableColumns& table : tables) {
        const QString count =
            QStringLiteral("Select Count(*) From %1").arg(Identifier(table.table));
        TCheck check{table.table};
        // Rows the schema itself made (its own bookkeeping) are not the file's.
        double before = 0;
        if (!Number(source, count, check.Source, error) || !Number(target, count, before, error) ||
            !CopyTable(source, target, table, error) ||
            !Number(target, count, check.Target, error)) {
            return false;
        }
        check.Target -= before;
        outcome.Checks.append(check);
    }
    if (!DatabaseFile::Upgrade(target, version, Schema::CurrentVersion(), &error)) {
        return false;
    }
    // What the schema derives from the rows is made from the copied ones.
    for (const QString& statement : Schema::RebuildDerived(SqlDialect::EngineOf(target))) {
        if (!DatabaseFile::Exec(target, statement, &error)) {
            return false;
        }
    }
    for (const TSum& sum : MoneySums) {
        const QString sql =
            QStringLiteral("Select Coalesce(Sum(%1), 0) From %2")
                .arg(QString::fromLatin1(sum.Column), QString::fromLatin1(sum.Table));
        TCheck check{QString::fromLatin1(sum.Table) + u'.' + QString::fromLatin1(sum.Column), 0, 0,
                     true};
        if (!Number(source, sql, check.Source, error) ||
            !Number(target, sql, check.Target, error)) {
            return false;
        }
        outcome.Checks.append(check);
    }
    for (const TCheck& check : outcome.Checks) {
        if (!check.Matches()) {
            outcome.Result = TResult::Mismatch;
            error = QStringLiteral("%1: %2 in the file, %3 in the copy")
                        .arg(check.What)
                        .arg(check.Source, 0, 'f', check.Money ? 2 : 0)
                        .arg(check.Target, 0, 'f', check.Money ? 2 : 0);
            return false;
        }
    }
    // Without it the first searches after the move scan whole indexes of the nights.
    const QString statistics = SqlDialect::RefreshStatistics(SqlDialect::EngineOf(target));
    return statistics.isEmpty() || DatabaseFile::Exec(target, statistics, &error);
}

}  // namespace

bool TCheck::Matches() const {
    // Money is stored to the cent; a sum may differ below it with the order of adding.
    const double scale = Money ? 100.0 : 1.0;
    return std::llround(Source * scale) == std::llround(Target * scale);
}

TOutcome CopyDatabase(const QString& sourceFile, QSqlDatabase target) {
    TOutcome outcome;
    int version = 0;
    if (TMainDataModule::CheckDatabaseFile(sourceFile, &outcome.Detail, &version) !=
        TMainDataModule::OpenResult::Opened) {
        outcome.Result = TResult::SourceNotDatabase;
        return outcome;
    }
    if (!target.isOpen()) {
        outcome.Detail = target.lastError().text();
        return outcome;
    }
    QSqlDatabase source;
    if (!DatabaseFile::Open(source, QStringLiteral("OrvaneCopy-") + QUuid::createUuid().toString(),
                            sourceFile, QStringLiteral("QSQLITE_OPEN_READONLY"))) {
        outcome.Detail = source.lastError().text();
        DatabaseFile::Close(source);
        return outcome;
    }
    // One read transaction: the counts and sums are of the very rows copied, even while a
    // desk still works on the file.
    if (!source.transaction()) {
        outcome.Detail = source.lastError().text();
    } else if (!target.transaction()) {
        outcome.Detail = target.lastError().text();
        source.rollback();
    } else {
        if (CopyAndVerify(source, target, version, outcome)) {
            if (target.commit()) {
                outcome.Result = TResult::Copied;
            } else {
                outcome.Detail = target.lastError().text();
            }
        }
        if (outcome.Result != TResult::Copied) {
            target.rollback();
        }
        source.rollback();
    }
    DatabaseFile::Close(source);
    return outcome;
}

TOutcome CopyToServer(const QString& sourceFile, const TDatabaseSettings& settings) {
    TOutcome outcome;
    QSqlDatabase target;
    const QString connection = QStringLiteral("OrvaneCopyTarget-") + QUuid::createUuid().toString();
    if (TMainDataModule::OpenServer(target, connection, settings, &outcome.Detail) !=
        TMainDataModule::OpenResult::Opened) {
        outcome.Result = TResult::Unreachable;
        return outcome;
    }
    outcome = CopyDatabase(sourceFile, target);
    DatabaseFile::Close(target);
    return outcome;
}

QString ServerTarget(const TDatabaseSettings& settings) {
    return QStringLiteral("the database \"%1\" on the server %2, port %3")
        .arg(settings.Name, settings.HostText(), settings.PortText());
}

QString OutcomeMessage(const TOutcome& outcome, const QString& sourceFile, const QString& target) {
    const QString file = QDir::toNativeSeparators(sourceFile);
    switch (outcome.Result) {
        case TResult::Copied: {
            double rows = 0;
            for (const TCheck& check : outcome.Checks) {
                if (!check.Money) {
                    rows += check.Source;
                }
            }
            return QStringLiteral(
                       "The database \"%1\" was copied to %2: %3 rows, the row count "
                       "of every table and the money of reservations, nights, "
                       "services and payments checked equal.")
                .arg(file, target)
                .arg(rows, 0, 'f', 0);
        }
        case TResult::SourceNotDatabase:
            return QStringLiteral(
                       "\"%1\" is not an intact Orvane Front Desk database%2. "
                       "Nothing was copied.")
                .arg(file, outcome.Detail.isEmpty() ? QString()
                                                    : QStringLiteral(" (%1)").arg(outcome.Detail));
        case TResult::TargetNotEmpty:
            return QStringLiteral(
                       "Nothing was copied: %1 is not empty (it holds %2). A hotel is "
                       "copied only into a new, empty database, and nothing was written.")
                .arg(target, outcome.Detail);
        case TResult::Mismatch:
            return QStringLiteral(
                       "The copy of \"%1\" to %2 did not match the file (%3), so it "
                       "was undone; the server database is as it was.")
                .arg(file, target, outcome.Detail);
        case TResult::Unreachable:
            return QStringLiteral("Cannot connect to %1: %2. Nothing was copied.")
                .arg(target, outcome.Detail);
        case TResult::Failed:
            break;
    }
    return QStringLiteral(
               "The database \"%1\" could not be copied to %2: %3. The server "
               "database is as it was.")
        .arg(file, target, outcome.Detail);
}

}  // namespace ServerCopy
