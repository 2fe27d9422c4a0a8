/*
 * A dialog shown after a PDF invoice or receipt was written. The constructor lays out an icon, a
 * bold message and three buttons. Prepare must then set the file name and fill the message with
 * the document's word. Both open buttons pass a local path to the desktop through the UI hooks and
 * leave the dialog open; Close ends it by rejecting.
 */
#include "documents/PDFConfirmForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "common/MessageDialogs.h"
#include "common/UiSeams.h"

TPDFConfirmForm::TPDFConfirmForm(QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("PDFConfirmForm")) {
    setWindowTitle(QStringLiteral("Invoice/Receipt"));
    auto* picture = Named<QLabel>(this, "imgDocument");
    // The icon takes the style's message-box icon size, so the dialog looks like a standard
    // message.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    m_info = Named<QLabel>(this, "lblInfo");
    m_info->setWordWrap(true);
    m_info->setMinimumWidth(360);
    QFont bold = m_info->font();
    bold.setBold(true);
    m_info->setFont(bold);

    auto* openFile = NewButton(this, "btnOpenFile");
    auto* openFolder = NewButton(this, "btnOpenFolder");
    auto* close = NewButton(this, "btnClose");
    Caption(openFile, QStringLiteral("&Open File"));
    Caption(openFolder, QStringLiteral("Open &Folder"));
    Caption(close, QStringLiteral("&Close"));
    // Open File is the default button, so Enter opens the file.
    openFile->setDefault(true);
    openFile->setAutoDefault(true);
    openFile->setFont(bold);
    connect(openFile, &QPushButton::clicked, this, &TPDFConfirmForm::btnOpenFileClick);
    connect(openFolder, &QPushButton::clicked, this, &TPDFConfirmForm::btnOpenFolderClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* message = new QHBoxLayout;
    message->addWidget(picture);
    message->addWidget(m_info, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openFile);
    buttons->addWidget(openFolder);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
}

void TPDFConfirmForm::Prepare(const QString& kindWord, const QString& fileName) {
    m_fileName = fileName;
    // Every desktop has a PDF reader, so no download address is offered.
    m_info->setText(FillPlaceholder(
        FormCaption(QStringLiteral("lblInfo"),
                    QStringLiteral("Congratulations! The %s has been generated successfully, if "
                                   "you want to read/print it now, please click the [Open File] "
                                   "button to open it, or you can click the [Open Folder] button "
                                   "to browse its folder. If there is no PDF reader on your "
                                   "computer, you can install a free PDF reader from your "
                                   "system's software manager.")),
        kindWord));
}

void TPDFConfirmForm::btnOpenFileClick() {
    Open(m_fileName);
}

void TPDFConfirmForm::btnOpenFolderClick() {
    // The folder is the file's absolute directory, so a relative file name still opens a real
    // folder.
    Open(QFileInfo(m_fileName).absolutePath());
}

void TPDFConfirmForm::Open(const QString& path) {
    // A false return from the desktop call means no application took the path; the message names
    // that path.
    if (!OpenUrl(QUrl::fromLocalFile(path))) {
        ShowInfo(FillPlaceholder(FormCaption(QStringLiteral("OpenFailed"),
                                             QStringLiteral("No application could open %s.")),
                                 path),
                 this);
    }
}
