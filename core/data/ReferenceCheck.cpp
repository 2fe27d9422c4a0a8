/*
 * Checks that the rows a record refers to are live, without refusing references the stored record
 * already holds. One Select counts, per non-empty ID, the live rows with that ID in the referenced
 * table. Only references with a zero count are looked up again, in the record's own stored row. A
 * mismatch yields the first failing field as NotFound.
 */
#include "data/ReferenceCheck.h"

#include <QSqlQuery>
#include <QStringList>

#include "data/Database.h"

TRecordProblem CheckReferences(TDatabase& db, const std::vector<TReference>& references,
                               const QString& table, const QString& id, bool& checked) {
    // Only a failed statement clears checked. An empty result with checked true means the
    // references pass.
    checked = true;
    std::vector<const TReference*> named;
    QStringList counts;
    SqlParams params;
    for (const TReference& reference : references) {
        if (!reference.ID.isEmpty()) {
            named.push_back(&reference);
            // Each non-empty reference adds one subquery, so two references give "Select (…), (…)"
            // with their IDs as params in order.
            counts << QStringLiteral("(Select Count(*) From %1 Where ID = ? And IsDelete = 0)")
                          .arg(reference.Table);
            params << reference.ID;
        }
    }
    // With no non-empty reference there is nothing to check and no statement runs.
    if (named.empty()) {
        return {};
    }
    QSqlQuery live;
    if (!db.OpenQuery(live, QStringLiteral("Select ") + counts.join(QStringLiteral(", ")),
                      params) ||
        !live.next()) {
        checked = false;
        return {};
    }
    std::vector<const TReference*> missing;
    for (std::size_t i = 0; i < named.size(); ++i) {
        // Result column i belongs to named[i], because both follow the same order.
        if (live.value(static_cast<int>(i)).toInt() == 0) {
            missing.push_back(named[i]);
        }
    }
    // Releases the first result before the second query opens.
    live.finish();
    if (missing.empty()) {
        return {};
    }
    QStringList columns;
    for (const TReference* reference : missing) {
        columns << reference->Field;
    }
    QSqlQuery stored;
    if (!db.OpenQuery(stored,
                      QStringLiteral("Select %1 From %2 Where ID = ?")
                          .arg(columns.join(QStringLiteral(", ")), table),
                      {id})) {
        checked = false;
        return {};
    }
    const bool exists = stored.next();
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // A record with no stored row, or whose stored field holds a different ID, fails on its
        // first such missing reference.
        if (!exists || stored.value(static_cast<int>(i)).toString() != missing[i]->ID) {
            return {missing[i]->Field, RecordReason::NotFound, {}};
        }
    }
    return {};
}
