#pragma once

#include <QString>

#include <vector>

#include "common/RecordCheck.h"

class TDatabase;

// A record's reference to a row of another table by its ID; an empty ID refers to nothing.
struct TReference {
    QString Field;
    QString Table;
    QString ID;
};

// The first reference whose row is unknown or deleted, as a NotFound problem naming its field.
// A reference the stored row (table, id) of the record already holds passes even so: a record
// kept from before a deletion can still be edited. Run inside the save's transaction, in one
// statement (two when a reference is not live), whatever the references. checked is false when
// a statement failed; its error report is then pending.
TRecordProblem CheckReferences(TDatabase& db, const std::vector<TReference>& references,
                               const QString& table, const QString& id, bool& checked);
