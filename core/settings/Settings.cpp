#include "settings/Settings.h"

void TSysConfig::LoadFromRow(const QSqlRecord& row) {
    ID = FieldStr(row, "ID");
    Section = FieldStr(row, "Section");
    Ident = FieldStr(row, "Ident");
    Value = FieldStr(row, "Value");
}

TSysConfig* TSysConfigList::Find(const QString& section, const QString& ident) {
    return FindWhere([&](const TSysConfig& c) { return c.Section == section && c.Ident == ident; });
}

const TSysConfig* TSysConfigList::Find(const QString& section, const QString& ident) const {
    return FindWhere([&](const TSysConfig& c) { return c.Section == section && c.Ident == ident; });
}
