#pragma once

#include <QString>

#include "common/ColumnTable.h"
#include "common/RecordList.h"

struct TDepartment {
    QString ID;
    QString Name;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TDepartment)
};

class TDepartmentList : public TRecordList<TDepartment> {
public:
    const TDepartment* FindByName(const QString& name) const;
};

// A user of the system. Department, Occupation and Role copy the referenced names at saving.
struct TStaff {
    QString ID;
    QString Name;
    QString Code;
    QString Password;
    QString Department;
    QString DepartmentID;
    QString Occupation;
    QString OccupationID;
    QString Phone1;
    QString Phone2;
    QString Email;
    QString Role;
    QString RoleID;
    int Status = 1;
    int IsDelete = 0;
    // Counted up by every save and delete; a save goes only from the version it read.
    int RowVersion = 0;

    COLUMN_RECORD(TStaff)
};

class TStaffList : public TRecordList<TStaff> {
public:
    const TStaff* FindByName(const QString& name) const;
};
