/*
 * Supplies the company picker's grid with display text for two columns, the company name and its
 * notes, by answering the shared list data source's per-cell Value calls.
 */
#include "guests/CompanyDataSource.h"

TCompanyDataSource::TCompanyDataSource(TCompanyList& list, QObject* parent)
    : TListDataSource(list,
                      {{Name, QStringLiteral("colName"), QStringLiteral("Company Name")},
                       {Notes, QStringLiteral("colNotes"), QStringLiteral("Company Notes")}},
                      parent) {}

QVariant TCompanyDataSource::Value(const TCompany& record, int column, int role) const {
    // Only display text comes from here; any other role gets an empty value, so the grid uses its
    // own defaults for it.
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Notes:
            // One line per row: the grid shows the first line of several.
            return QString(record.Notes).replace(u'\n', u' ');
        default:
            return {};
    }
}
