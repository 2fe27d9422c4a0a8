/*
 * One stored setting, a text value under a section and an ident, and a list of such settings
 * searchable by that pair.
 */
#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

struct TSysConfig {
    QString ID;
    QString Section;
    QString Ident;
    QString Value;

    COLUMN_RECORD(TSysConfig)
};

class TSysConfigList : public TRecordList<TSysConfig> {
public:
    // Section and Ident compare exactly.
    TSysConfig* Find(const QString& section, const QString& ident);
    const TSysConfig* Find(const QString& section, const QString& ident) const;
};
