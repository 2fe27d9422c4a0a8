/*
 * Copies the data module's open database to targetFile, reporting failure through error.
 */
#include "data/Backup.h"
#include "data/DataModule.h"
#include "data/FrameManager.h"

bool TFrameManager::BackupDatabase(const QString& targetFile, QString* error) {
    return Backup::CopyDatabase(m_dataModule.Database(), targetFile, error);
}
