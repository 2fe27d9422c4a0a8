/*
 * Holds one process-wide set of hooks for modal dialogs, file dialogs and opening URLs, built on
 * first use from the real Qt calls. The wrappers look the set up on every call, so a hook replaced
 * by a test applies from the next call on. ResetUiSeams restores the real hooks.
 */
#include "common/UiSeams.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>

namespace {

TUiSeams RealSeams() {
    TUiSeams seams;
    seams.execDialog = [](QDialog& dialog) { return dialog.exec(); };
    seams.getOpenFileName = [](QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
    seams.getSaveFileName = [](QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    };
    seams.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return seams;
}

}  // namespace

TUiSeams& UiSeams() {
    // A function-local static, built once on the first call.
    static TUiSeams seams = RealSeams();
    return seams;
}

void ResetUiSeams() {
    // Assigns a fresh set over the shared one, undoing any replaced hook.
    UiSeams() = RealSeams();
}

int ExecDialog(QDialog& dialog) {
    return UiSeams().execDialog(dialog);
}

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
    return UiSeams().getOpenFileName(parent, caption, folder, filter);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
    return UiSeams().getSaveFileName(parent, caption, folder, filter);
}

bool OpenUrl(const QUrl& url) {
    return UiSeams().openUrl(url);
}
