/*
 * Runs the user-facing backup and restore steps. A server database gets an explanation of the
 * server's own tools. A local one goes through a file dialog in the Documents folder and then the
 * backup layer, and each outcome is reported with a caption from the BackupRestore section.
 * Restore at start skips the server check and reports only failure, leaving success to the caller
 * through the return value.
 */
#include "shell/BackupRestore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#include "common/CaptionText.h"
#include "common/DialogBase.h"
#include "common/MessageDialogs.h"
#include "common/UiSeams.h"
#include "data/Backup.h"
#include "data/BackupStore.h"

namespace {

const QString Section = QStringLiteral("BackupRestore");

// Looks up a caption under this file's section, with the given English text as its default.
QString Text(const QString& key, const QString& defaultText) {
    return CaptionText(Section, key, defaultText);
}

QString FileDialogFilter() {
    return Backup::FileFilter();
}

QString RestoreFailedText() {
    return Text(QStringLiteral("RestoreFailed"),
                QStringLiteral("Failed to restore, Please try again."));
}

// A server database is copied and put back by the server's own tools, which also know the
// other desks working on it: the program explains that instead of asking for a file. True when
// it did.
bool ExplainedServerCopies(const TBackupStore& backup, QWidget* parent, const QString& key,
                           const QString& defaultText) {
    if (!backup.IsServerDatabase()) {
        return false;
    }
    // The message's %s is filled with the server database's name.
    ShowInfo(FillPlaceholder(Text(key, defaultText), backup.ServerDatabaseName()), parent);
    return true;
}

// Asks for a backup and restores it: whether it was restored, nothing when the user cancelled.
std::optional<bool> AskAndRestore(QWidget* parent, const QDateTime& now) {
    // Starts in the Documents folder with the backup file filter; an empty path means the user
    // cancelled.
    const QString source = GetOpenFileName(
        parent, Text(QStringLiteral("RestoreTitle"), QStringLiteral("Restore Database")),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), FileDialogFilter());
    if (source.isEmpty()) {
        return std::nullopt;
    }
    // Any result other than Restored counts as a failure.
    return Backup::RestoreDatabase(source, now) == Backup::TRestoreResult::Restored;
}

}  // namespace

void BackupDatabase(TBackupStore& backup, QWidget* parent, const QDateTime& now) {
    if (ExplainedServerCopies(
            backup, parent, QStringLiteral("ServerBackup"),
            QStringLiteral("The hotel's database %s is kept on a PostgreSQL server, so it is not "
                           "copied into a file here. Back it up on the server with its own "
                           "tool, for example: pg_dump --format=custom --file=hotel.dump "
                           "DATABASE"))) {
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Proposes a name built from now in the Documents folder. An empty result means the user
    // cancelled, and nothing happens.
    QString target = GetSaveFileName(
        parent, Text(QStringLiteral("BackupTitle"), QStringLiteral("Backup Database")),
        QDir(folder).filePath(Backup::ProposedBackupName(now)), FileDialogFilter());
    if (target.isEmpty()) {
        return;
    }
    // A name without an extension gets .bak, so hotel becomes hotel.bak, while hotel.dump keeps
    // its own extension.
    if (QFileInfo(target).suffix().isEmpty()) {
        target += QStringLiteral(".bak");
    }
    QString problem;
    bool damaged = false;
    // Three outcomes: success, a damaged database whose integrity problem text is shown, or a
    // plain failure.
    if (backup.BackupDatabase(target, &problem, &damaged)) {
        ShowInfo(Text(QStringLiteral("BackupSuccess"),
                      QStringLiteral("The backup operation has been completed successfully.")),
                 parent);
    } else if (damaged) {
        ShowInfo(FillPlaceholder(Text(QStringLiteral("BackupDamaged"),
                                      QStringLiteral("The database is damaged, so no backup was "
                                                     "made (the integrity check found: %s). "
                                                     "Please restore the last good backup.")),
                                 problem),
                 parent);
    } else {
        ShowInfo(Text(QStringLiteral("BackupFailed"),
                      QStringLiteral("Failed to backup, Please try again.")),
                 parent);
    }
}

void RestoreDatabase(const TBackupStore& backup, QWidget* parent, const QDateTime& now) {
    if (ExplainedServerCopies(
            backup, parent, QStringLiteral("ServerRestore"),
            QStringLiteral("The hotel's database %s is kept on a PostgreSQL server, so a backup "
                           "file is not restored here. Restore a backup made with pg_dump on the "
                           "server with its own tool, for example: pg_restore --clean "
                           "--dbname=DATABASE hotel.dump, while no desk is working, then start "
                           "the program again."))) {
        return;
    }
    const std::optional<bool> restored = AskAndRestore(parent, now);
    // Cancelling the file dialog ends here without a message.
    if (!restored) {
        return;
    }
    ShowInfo(*restored ? Text(QStringLiteral("RestoreSuccess"),
                              QStringLiteral("The restore operation has been completed "
                                             "successfully, please restart the application."))
                       : RestoreFailedText(),
             parent);
}

// True only when a chosen backup was restored. A cancel returns false without a message, and
// success shows none, leaving the next step to the caller.
bool RestoreBackupAtStart(QWidget* parent, const QDateTime& now) {
    const std::optional<bool> restored = AskAndRestore(parent, now);
    if (restored && !*restored) {
        ShowInfo(RestoreFailedText(), parent);
    }
    return restored.value_or(false);
}
