#pragma once

#include <QObject>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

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

// A change another desk committed. The server tells which record it was; the file only that
// something changed, and then Kind is empty.
struct TRemoteChange {
    std::optional<TRecordKind> Kind;
    TChangeType Type = TChangeType::Changed;
    QString ID;

    // Whether a view showing records of these kinds should read them again.
    bool Concerns(const std::vector<TRecordKind>& kinds) const {
        return !Kind || std::find(kinds.begin(), kinds.end(), *Kind) != kinds.end();
    }
};

Q_DECLARE_METATYPE(TRemoteChange)

// Announces, after a commit, which records were added, changed or removed, so views that show
// data another view edits can follow it. Nothing is announced for a change that was rolled back.
// For settings the ID is the section name; for a rate plan it is the ID of its room rate.
class TChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void Emit(TChangeType type, TRecordKind kind, const QString& id);
    void EmitRemote(const TRemoteChange& change) { emit RemoteChanged(change); }

signals:
    void Added(TRecordKind kind, const QString& id);
    void Changed(TRecordKind kind, const QString& id);
    void Removed(TRecordKind kind, const QString& id);
    // Once the views of this desk watch the others (TDatabase::WatchOtherDesks).
    void RemoteChanged(const TRemoteChange& change);
};
