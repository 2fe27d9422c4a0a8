#include "data/Backup.h"
#include "data/DataModule.h"
#include "data/FrameManager.h"

bool TFrameManager::BackupDatabase(const QString& targetFile, QString* error) {
    // Statements still open would hold the snapshot back; none are in use between actions.
    m_mainQuery.finish();
    m_controlQuery.finish();
    return Backup::CopyDatabase(m_dataModule.Database(), targetFile, error);
}
