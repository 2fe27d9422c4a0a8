#pragma once

#include "common/RecordCheck.h"

struct TDepartment;
struct TRole;
struct TStaff;

// A member of staff, a department and a role each have a name.
TRecordProblem CheckStaff(const TStaff& staff);
TRecordProblem CheckDepartment(const TDepartment& department);
TRecordProblem CheckRole(const TRole& role);
