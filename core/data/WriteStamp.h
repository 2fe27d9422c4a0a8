#pragma once

#include <QDateTime>
#include <QString>

// Who writes a row, and when.
struct TWriteStamp {
    QString Time;
    QString StaffID;
    QString Staff;

    // The present moment, by one member of staff.
    static TWriteStamp Now(const QString& staffID, const QString& staff);
};

// What is stored of a record whose save from an older copy was refused: whether it is still
// there, deleted or not, and who changed it last and when.
struct TStoredChange {
    bool Found = false;
    bool Deleted = false;
    QDateTime ChangedAt;
    QString ChangedBy;
};

// The moment of a change as a desk reads it: the time alone for today's changes, which are the
// ones a desk runs into, the date with it for older ones.
QString ChangeTimeText(const QDateTime& when);
