#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "common/Money.h"

class TRoomOccupationList;

// Consecutive nights of a stay at one price: what a bill prints as one room line.
struct TNightRun {
    QDate FirstNight;
    int Nights = 0;
    TMoney Rate;

    QDate LastNight() const { return FirstNight.addDays(Nights - 1); }
    TMoney Amount() const { return Rate * Nights; }
};

// The nights in date order, grouped into runs of consecutive dates at equal prices; a gap in the
// dates or a change of price starts a new run. Deleted nights count like live ones: the nights
// of a cancelled stay still make up its bill.
std::vector<TNightRun> NightRuns(const TRoomOccupationList& nights);
// The runs a bill prints as its room lines: those of the nights when they make up the stored room
// total; none otherwise (no nights, or nights that disagree with it), and the bill then prints the
// whole stay as one line at its average price.
std::vector<TNightRun> RoomLineRuns(const TRoomOccupationList& nights, TMoney roomTotal);

// "18–20 Dec 2026", "30 Nov – 2 Dec 2026", "30 Dec 2026 – 2 Jan 2027" or "18 Dec 2026" for one
// night; monthNames holds the twelve short month names.
QString RunDatesText(const TNightRun& run, const QStringList& monthNames);
