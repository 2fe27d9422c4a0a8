#pragma once

#include <QObject>
#include <QString>

// The kinds of record whose changes are announced.
enum class TRecordKind {
    Room,
    RoomType,
    RoomRate,
    RatePlan,
    Service,
    Guest,
    Company,
    Staff,
    Department,
    Role,
    Currency,
    TaxRatio,
    Setting,
    Lookup,
    Reservation,
};

enum class TChangeType { Added, Changed, Removed };

// Announces, after a commit, which records were added, changed or removed, so views that show
// data another view edits can follow it. Nothing is announced for a change that was rolled back.
// For settings the ID is the section name; for a rate plan it is the ID of its room rate.
class TChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void Emit(TChangeType type, TRecordKind kind, const QString& id);

signals:
    void Added(TRecordKind kind, const QString& id);
    void Changed(TRecordKind kind, const QString& id);
    void Removed(TRecordKind kind, const QString& id);
};
