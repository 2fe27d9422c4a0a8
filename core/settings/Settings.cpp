/*
 * Maps TSysConfig to the ID, Section, Ident and Value columns, and finds a setting by section and
 * ident through FindWhere, as either a mutable or a const pointer.
 */
#include "settings/Settings.h"

const TColumnTable<TSysConfig>& TSysConfig::ColumnTable() {
    using C = TColumnsOf<TSysConfig>;
    static const TColumnTable<TSysConfig> table = {
        C::Field<&TSysConfig::ID>("ID"),
        C::Field<&TSysConfig::Section>("Section"),
        C::Field<&TSysConfig::Ident>("Ident"),
        C::Field<&TSysConfig::Value>("Value"),
    };
    return table;
}

TSysConfig* TSysConfigList::Find(const QString& section, const QString& ident) {
    return FindWhere([&](const TSysConfig& c) { return c.Section == section && c.Ident == ident; });
}

const TSysConfig* TSysConfigList::Find(const QString& section, const QString& ident) const {
    return FindWhere([&](const TSysConfig& c) { return c.Section == section && c.Ident == ident; });
}
