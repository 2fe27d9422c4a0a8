#pragma once

#include "common/ListDataSource.h"
#include "rooms/Service.h"

class TSettingsStore;

// The services grid. The rate shows as money in the local currency; its edit value is the
// number, for sums and exports.
class TServiceDataSource : public TListDataSource<TService> {
public:
    enum Column { Name, Code, ServiceType, Rate };

    explicit TServiceDataSource(const TSettingsStore& settings, TServiceList& list,
                                QObject* parent = nullptr);

protected:
    QVariant Value(const TService& record, int column, int role) const override;

private:
    const TSettingsStore& m_settings;
};
