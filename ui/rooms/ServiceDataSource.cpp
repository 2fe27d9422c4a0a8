/*
 * Supplies the services grid, row by row and role by role, from a shared service list. There are
 * four columns. Name, code and type give the same text for display and edit. The rate column is
 * the only one that answers to alignment, export-format and MoneyRole requests. It also gives
 * different values for display and edit, so the grid shows money while sums and exports get plain
 * numbers.
 */
#include "rooms/ServiceDataSource.h"

#include "common/GridFooter.h"
#include "documents/GridExport.h"
#include "settings/SettingsStore.h"

TServiceDataSource::TServiceDataSource(const TSettingsStore& settings, TServiceList& list,
                                       QObject* parent)
    : TListDataSource(list,
                      {{Name, QStringLiteral("colName"), QStringLiteral("Service Name")},
                       {Code, QStringLiteral("colCode"), QStringLiteral("Code")},
                       {ServiceType, QStringLiteral("colServiceType"), QStringLiteral("Type")},
                       {Rate, QStringLiteral("colRate"), QStringLiteral("Rate")}},
                      parent),
      m_settings(settings) {}

QVariant TServiceDataSource::Value(const TService& record, int column, int role) const {
    if (role == Qt::TextAlignmentRole) {
        // An empty QVariant for the other columns leaves their alignment to the view's default.
        return column == Rate ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    // Exports get the money format from the settings for the rate column only.
    if (role == GridExport::DisplayFormatRole) {
        return column == Rate ? QVariant(m_settings.MoneyFormat()) : QVariant();
    }
    if (role == MoneyRole) {
        return column == Rate ? QVariant::fromValue(record.Rate) : QVariant();
    }
    // Any other role, such as tooltip or font, gets an empty value for every column.
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    switch (column) {
        case Name:
            return record.Name;
        case Code:
            return record.Code;
        case ServiceType:
            return record.ServiceType;
        case Rate:
            if (role == Qt::DisplayRole) {
                return FormatMoney(record.Rate, m_settings.CurrencySymbol());
            }
            // The edit role gives the bare double, so sums and exports work with numbers rather
            // than formatted text.
            return record.Rate.ToDouble();
        default:
            return {};
    }
}
