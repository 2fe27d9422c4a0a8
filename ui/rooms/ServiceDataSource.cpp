#include "rooms/ServiceDataSource.h"

#include "common/GridFooter.h"
#include "documents/GridExport.h"
#include "stores/FrameManager.h"

TServiceDataSource::TServiceDataSource(TServiceList& list, QObject* parent)
    : TListDataSource(list,
                      {{Name, QStringLiteral("colName"), QStringLiteral("Service Name")},
                       {Code, QStringLiteral("colCode"), QStringLiteral("Code")},
                       {ServiceType, QStringLiteral("colServiceType"), QStringLiteral("Type")},
                       {Rate, QStringLiteral("colRate"), QStringLiteral("Rate")}},
                      parent) {}

QVariant TServiceDataSource::Value(const TService& record, int column, int role) const {
    if (role == Qt::TextAlignmentRole) {
        return column == Rate ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    if (role == GridExport::DisplayFormatRole) {
        return column == Rate && FrameManager ? QVariant(FrameManager->Settings().MoneyFormat())
                                              : QVariant();
    }
    if (role == MoneyRole) {
        return column == Rate ? QVariant::fromValue(record.Rate) : QVariant();
    }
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
            if (role == Qt::DisplayRole && FrameManager) {
                return FormatMoney(record.Rate, FrameManager->Settings().CurrencySymbol());
            }
            return record.Rate.ToDouble();
        default:
            return {};
    }
}
