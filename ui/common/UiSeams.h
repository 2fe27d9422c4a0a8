#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QDialog;
class QWidget;

// Every modal window, file dialog and desktop hand-off of the program goes through these hooks,
// so tests can answer them instead of blocking on a window.
struct TUiSeams {
    // Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
    std::function<int(QDialog& dialog)> execDialog;
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter)>
        getOpenFileName;
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter)>
        getSaveFileName;
    std::function<bool(const QUrl& url)> openUrl;
};

// The hooks in use; they start out as the real dialogs and desktop calls.
TUiSeams& UiSeams();
// Puts the real dialogs and desktop calls back.
void ResetUiSeams();

int ExecDialog(QDialog& dialog);
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
bool OpenUrl(const QUrl& url);
