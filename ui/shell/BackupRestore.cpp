#include "shell/BackupRestore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/Backup.h"
#include "data/FrameManager.h"
#include "shell/MessageDialogs.h"
#include "shell/UiSeams.h"

namespace {

const QString Section = QStringLiteral("BackupRestore");

QString Text(const QString& key, const QString& defaultText) {
    return FrameManager ? FrameManager->GetCaption(Section, key, defaultText) : defaultText;
}

QString FileDialogFilter() {
    return Backup::FileFilter();
}

}  // namespace

void BackupDatabase(QWidget* parent, const QDateTime& now) {
    if (!FrameManager) {
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString target = GetSaveFileName(
        parent, Text(QStringLiteral("BackupTitle"), QStringLiteral("Backup Database")),
        QDir(folder).filePath(Backup::ProposedBackupName(now)), FileDialogFilter());
    if (target.isEmpty()) {
        return;
    }
    if (QFileInfo(target).suffix().isEmpty()) {
        target += QStringLiteral(".bak");
    }
    if (FrameManager->BackupDatabase(target)) {
        ShowInfo(Text(QStringLiteral("BackupSuccess"),
                      QStringLiteral("The backup operation has been completed successfully.")),
                 parent);
    } else {
        ShowInfo(Text(QStringLiteral("BackupFailed"),
                      QStringLiteral("Failed to backup, Please try again.")),
                 parent);
    }
}

void RestoreDatabase(QWidget* parent, const QDateTime& now) {
    const QString source = GetOpenFileName(
        parent, Text(QStringLiteral("RestoreTitle"), QStringLiteral("Restore Database")),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), FileDialogFilter());
    if (source.isEmpty()) {
        return;
    }
    if (Backup::RestoreDatabase(source, now) == Backup::TRestoreResult::Restored) {
        ShowInfo(Text(QStringLiteral("RestoreSuccess"),
                      QStringLiteral("The restore operation has been completed successfully, "
                                     "please restart the application.")),
                 parent);
    } else {
        ShowInfo(Text(QStringLiteral("RestoreFailed"),
                      QStringLiteral("Failed to restore, Please try again.")),
                 parent);
    }
}
