#pragma once

#include <functional>
#include <initializer_list>

#include "data/ChangeNotifier.h"

class QAbstractScrollArea;
class QWidget;

// Several changes another desk commits within this many milliseconds make one reload.
constexpr int RemoteRefreshDelay = 100;

// Calls reload when another desk changed records of the kinds the section shows, once for a burst
// of changes. A hidden section is left alone: it reads its records anew when it is shown. While a
// modal dialog is open the reload waits for it to close, since the code that opened it may hold
// rows of the section's list by their position.
void ReloadOnRemoteChange(QWidget* section, TChangeNotifier& notifier,
                          std::initializer_list<TRecordKind> kinds, std::function<void()> reload);

// Runs reload and puts the view's scroll bars back where they were, so the rows the user was
// looking at stay in place.
void KeepScrollPosition(QAbstractScrollArea* view, const std::function<void()>& reload);
