#pragma once

#include <QString>

#include "common/RecordList.h"

struct TRole {
    QString ID;
    QString Name;
    QString RightStr;
    QString Description;
    int IsDelete = 0;

    void LoadFromRow(const QSqlRecord& row);
};

class TRoleList : public TRecordList<TRole> {
public:
    const TRole* FindByName(const QString& name) const;
};

struct TRight {
    int ID = 0;
    QString Name;
    int SectionID = 0;
    int ListOrder = 0;
    QString Description;

    void LoadFromRow(const QSqlRecord& row);
};

class TRightList : public TRecordList<TRight> {};

// A permission section: the group under which rights are shown.
struct TSection {
    int ID = 0;
    QString Name;
    QString Description;

    void LoadFromRow(const QSqlRecord& row);
};

class TSectionList : public TRecordList<TSection> {};
