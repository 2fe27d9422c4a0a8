#pragma once

#include <QString>

#include "common/DialogBase.h"

class QLabel;

// Tells that an invoice or receipt was written and offers to open the file or its folder with
// the desktop's own applications.
class TPDFConfirmForm : public TDialogBaseForm {
    Q_OBJECT
public:
    explicit TPDFConfirmForm(QWidget* parent = nullptr);

    // kindWord names the document in the message ("invoice", "receipt").
    void Prepare(const QString& kindWord, const QString& fileName);

private:
    void btnOpenFileClick();
    void btnOpenFolderClick();
    void Open(const QString& path);

    QLabel* m_info;
    QString m_fileName;
};
