/*
 * Builds the dialog shown when a record changed in storage while the user edited it: the message,
 * an optional read-only list of differences, and either Reload and Keep buttons or a single OK.
 * OfferReload runs it modally and reports whether Reload was chosen. FieldCaption gives a field's
 * label text without its accelerator and trailing marks.
 */
#include "common/StalePrompt.h"

#include <QPlainTextEdit>
#include <QStyle>

#include "common/CaptionText.h"
#include "common/UiSeams.h"

namespace {

// Captions are looked up under this form's name, with the given text as the fallback.
QString Caption(const char* name, const char* text) {
    return CaptionText(QStringLiteral("StaleRecordForm"), QString::fromUtf8(name),
                       QString::fromUtf8(text));
}

}  // namespace

TStaleRecordForm::TStaleRecordForm(QWidget* parent, const QString& message,
                                   const QStringList& differences, bool canReload)
    : TMessageDialogBase(parent, QStringLiteral("StaleRecordForm")) {
    AddMessageLabel(QStringLiteral("lblInfo"), message);
    // With no differences, the title and the list are left out entirely.
    if (!differences.isEmpty()) {
        auto* title = new QLabel(Caption("lblDifferences",
                                         "What you typed \u2192 what is stored now (reloading "
                                         "shows the stored values; type yours again where "
                                         "needed):"),
                                 this);
        title->setObjectName(QStringLiteral("lblDifferences"));
        title->setWordWrap(true);
        AddWidget(title);
        auto* list = new QPlainTextEdit(differences.join(u'\n'), this);
        list->setObjectName(QStringLiteral("memDifferences"));
        list->setReadOnly(true);
        list->setMinimumSize(420, 120);
        AddWidget(list);
    }
    if (canReload) {
        AddButton(QStringLiteral("btnReload"), Caption("btnReload", "&Reload"), true, Accepted);
    }
    // Without a reload, this single button becomes the default and reads OK; in both cases it
    // rejects, so OfferReload returns false.
    AddButton(QStringLiteral("btnCancel"),
              canReload ? Caption("btnCancel", "&Keep what I typed") : Caption("btnOK", "OK"),
              !canReload, Rejected);
    Finish(QStyle::SP_MessageBoxWarning);
}

bool OfferReload(QWidget* parent, const QString& message, const QStringList& differences,
                 bool canReload) {
    TStaleRecordForm form(parent, message, differences, canReload);
    // True only when the dialog ends Accepted, which is what the Reload button is set to give.
    return ExecDialog(form) == QDialog::Accepted;
}

QString FieldCaption(const QWidget* dialog, const QString& column) {
    // For example, column "Name" looks for the label "lblName"; a missing label gives an empty
    // string.
    const auto* label = dialog->findChild<QLabel*>(QStringLiteral("lbl") + column);
    if (label == nullptr) {
        return {};
    }
    QString text = label->text();
    text.remove(u'&');
    // A label text of "&Name *:" loses the "&" first, then ':', '*' and ' ' from its end, one
    // character at a time, leaving "Name".
    while (text.endsWith(u'*') || text.endsWith(u':') || text.endsWith(u' ')) {
        text.chop(1);
    }
    return text;
}
