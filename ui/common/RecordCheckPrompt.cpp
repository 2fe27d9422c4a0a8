/*
 * Turns a failed record check into a message box, then moves the focus to the first listed
 * non-null widget whose field name equals the problem's field. A check that passes returns true
 * and shows nothing.
 */
#include "common/RecordCheckPrompt.h"

#include <QWidget>

#include "common/MessageDialogs.h"
#include "common/RecordCheck.h"
#include "settings/SettingsStore.h"

bool PassesRecordCheck(const TRecordProblem& problem, const TSettingsStore& settings,
                       QWidget* dialog, TFieldWidgets fields) {
    if (problem.IsOk()) {
        return true;
    }
    ShowInfo(settings.RecordProblemMessage(problem), dialog);
    for (const auto& [field, widget] : fields) {
        if (field == problem.Field && widget) {
            widget->setFocus();
            break;
        }
    }
    return false;
}
