#pragma once

#include "common/RecordCheck.h"

struct TRoom;
struct TRoomRate;
struct TRoomType;
struct TService;
struct TSysCurrency;
struct TTaxRatio;

// A room type has a name, guests of each kind from 0 to MaxPersons and a smoking flag of 0 or 1.
TRecordProblem CheckRoomType(const TRoomType& roomType);
// A room and a room rate have a room type; the dialogs ask for their names.
TRecordProblem CheckRoom(const TRoom& room);
TRecordProblem CheckRoomRate(const TRoomRate& rate);
// A service has a name and a price from 0 to the money limit.
TRecordProblem CheckService(const TService& service);
// A tax ratio is a finite ratio from 0 to the money limit (its name may be empty).
TRecordProblem CheckTaxRatio(const TTaxRatio& taxRatio);
// A currency has a name and an exchange rate above 0 within the money limit.
TRecordProblem CheckCurrency(const TSysCurrency& currency);
