#pragma once

#include <QDateTime>

class QWidget;
class TBackupStore;

// The main window's database actions. Each asks for a file, does the work and tells the user
// how it went. now is the local time the file names are made from.
void BackupDatabase(TBackupStore& backup, QWidget* parent,
                    const QDateTime& now = QDateTime::currentDateTime());
void RestoreDatabase(const TBackupStore& backup, QWidget* parent,
                     const QDateTime& now = QDateTime::currentDateTime());
// Restore before any database is open: the restored copy is opened right away, so no restart
// is asked for. True when a backup was restored.
bool RestoreBackupAtStart(QWidget* parent, const QDateTime& now = QDateTime::currentDateTime());
