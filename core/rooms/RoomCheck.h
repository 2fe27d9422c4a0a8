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
// A room has a name and a room type.
TRecordProblem CheckRoom(const TRoom& room);
// A room rate has a name and a room type.
TRecordProblem CheckRoomRate(const TRoomRate& rate);
// A service has a name and a price from 0 to the money limit.
TRecordProblem CheckService(const TService& service);
// A tax ratio has a name and a finite ratio from 0 to the money limit.
TRecordProblem CheckTaxRatio(const TTaxRatio& taxRatio);
// A currency has a name, a symbol and an exchange rate above 0 within the money limit.
TRecordProblem CheckCurrency(const TSysCurrency& currency);
