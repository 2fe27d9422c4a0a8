#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

struct TRole {
    QString ID;
    QString Name;
    QString RightStr;
    QString Description;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TRole)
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

    COLUMN_RECORD(TRight)
};

class TRightList : public TRecordList<TRight> {};

// A permission section: the group under which rights are shown.
struct TSection {
    int ID = 0;
    QString Name;
    QString Description;

    COLUMN_RECORD(TSection)
};

class TSectionList : public TRecordList<TSection> {};
