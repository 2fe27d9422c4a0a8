/*
 * Turns one change type into the matching Added, Changed or Removed signal, passing the record
 * kind and ID through unchanged.
 */
#include "data/ChangeNotifier.h"

void TChangeNotifier::Emit(TChangeType type, TRecordKind kind, const QString& id) {
    switch (type) {
        case TChangeType::Added:
            emit Added(kind, id);
            break;
        case TChangeType::Changed:
            emit Changed(kind, id);
            break;
        case TChangeType::Removed:
            emit Removed(kind, id);
            break;
    }
}
