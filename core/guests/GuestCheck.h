#pragma once

#include "common/RecordCheck.h"

struct TCompany;
struct TGuest;

// A guest has a name, a known gender (0 male, 1 female) and a card expiry month from 0 (none)
// to 12.
TRecordProblem CheckGuest(const TGuest& guest);
// A company has a name.
TRecordProblem CheckCompany(const TCompany& company);
