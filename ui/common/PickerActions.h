#pragma once

#include <QAction>
#include <QDialog>
#include <QKeySequence>

// The search (F5) and clear-filters (F6) actions every pick dialog offers, by their names.
struct TPickerActions {
    QAction* Query = nullptr;
    QAction* Clear = nullptr;
};

inline TPickerActions AddPickerActions(QDialog* dialog) {
    const auto add = [dialog](const char* name, Qt::Key key) {
        auto* action = new QAction(dialog);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        dialog->addAction(action);
        return action;
    };
    return {add("QueryAction", Qt::Key_F5), add("ClearAction", Qt::Key_F6)};
}
