/*
 * Turns remote-change notices into at most one reload per burst through one single-shot timer that
 * the section owns. It also restores both scroll positions around a reload.
 */
#include "common/RemoteRefresh.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <vector>

void ReloadOnRemoteChange(QWidget* section, TChangeNotifier& notifier,
                          std::initializer_list<TRecordKind> kinds, std::function<void()> reload) {
    auto* timer = new QTimer(section);
    timer->setSingleShot(true);
    timer->setInterval(RemoteRefreshDelay);
    QObject::connect(timer, &QTimer::timeout, section,
                     [section, timer, reload = std::move(reload)] {
                         // A hidden section drops the reload and does not restart the timer.
                         if (!section->isVisible()) {
                             return;
                         }
                         if (QApplication::activeModalWidget()) {
                             // The reload is retried every RemoteRefreshDelay milliseconds until
                             // no modal dialog is open.
                             timer->start();
                             return;
                         }
                         reload();
                     });
    QObject::connect(&notifier, &TChangeNotifier::RemoteChanged, section,
                     [timer, kinds = std::vector<TRecordKind>(kinds)](const TRemoteChange& change) {
                         // While the timer runs, further changes are ignored, because the pending
                         // reload covers them.
                         if (!timer->isActive() && change.Concerns(kinds)) {
                             timer->start();
                         }
                     });
}

void KeepScrollPosition(QAbstractScrollArea* view, const std::function<void()>& reload) {
    const int horizontal = view->horizontalScrollBar()->value();
    const int vertical = view->verticalScrollBar()->value();
    reload();
    // The scroll bar clamps a position beyond the reloaded content's new maximum.
    view->horizontalScrollBar()->setValue(horizontal);
    view->verticalScrollBar()->setValue(vertical);
}
