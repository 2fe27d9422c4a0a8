/*
 * Shows the entries of a lookup list in three grid columns, name, code and description. Only the
 * display role yields data; any other role or column gives an empty QVariant.
 */
#include "common/LookupDataSource.h"

// Each column is listed with its Column value, a component name and an English caption, in the
// order of the enum.
TLookupDataSource::TLookupDataSource(TLookupList& list, QObject* parent)
    : TListDataSource(
          list,
          {{LookupName, QStringLiteral("colName"), QStringLiteral("Name")},
           {LookupCode, QStringLiteral("colCode"), QStringLiteral("Code")},
           {Description, QStringLiteral("colDescription"), QStringLiteral("Description")}},
          parent) {}

QVariant TLookupDataSource::Value(const TLookup& record, int column, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case LookupName:
            return record.LookupName;
        case LookupCode:
            return record.LookupCode;
        case Description:
            return record.Description;
        default:
            return {};
    }
}
