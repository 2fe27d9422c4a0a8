#pragma once

#include <QString>

#include "common/RecordList.h"

struct TSysConfig {
    QString ID;
    QString Section;
    QString Ident;
    QString Value;

    void LoadFromRow(const QSqlRecord& row);
};

class TSysConfigList : public TRecordList<TSysConfig> {
public:
    // Section and Ident compare exactly.
    TSysConfig* Find(const QString& section, const QString& ident);
    const TSysConfig* Find(const QString& section, const QString& ident) const;
};
