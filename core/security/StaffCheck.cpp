/*
 * Each check passes the record's Name, under the field name "Name", to RecordCheck::NotEmpty and
 * returns the problem it gives unchanged.
 */
#include "security/StaffCheck.h"

#include "security/Role.h"
#include "security/Staff.h"

TRecordProblem CheckStaff(const TStaff& staff) {
    return RecordCheck::NotEmpty(QStringLiteral("Name"), staff.Name);
}

TRecordProblem CheckDepartment(const TDepartment& department) {
    return RecordCheck::NotEmpty(QStringLiteral("Name"), department.Name);
}

TRecordProblem CheckRole(const TRole& role) {
    return RecordCheck::NotEmpty(QStringLiteral("Name"), role.Name);
}
