#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/ColumnTable.h"
#include "common/DialogBase.h"
#include "common/MessageDialogs.h"
#include "data/Database.h"
#include "data/WriteStamp.h"
#include "settings/SettingsStore.h"
#include "stores/FrameManager.h"

// Tells that a save was refused because another desk changed or deleted the record since the
// dialog opened it, lists what was typed beside what is stored, and offers to reload the stored
// record (not for a deleted one) or to go back to what was typed.
class TStaleRecordForm : public TMessageDialogBase {
    Q_OBJECT
public:
    TStaleRecordForm(QWidget* parent, const QString& message, const QStringList& differences,
                     bool canReload);
};

// True when the user chose to reload.
bool OfferReload(QWidget* parent, const QString& message, const QStringList& differences,
                 bool canReload);

// The caption of the dialog's label of a column ("lbl" + its name), without its accelerator
// and marks; empty when the dialog shows no such label.
QString FieldCaption(const QWidget* dialog, const QString& column);

// "Field: yours "typed", stored "stored"" for each written column the dialog labels whose values
// differ.
template <typename Record>
QStringList RecordDifferences(const Record& typed, const Record& stored, const QWidget* dialog) {
    QStringList lines;
    for (const TColumn<Record>& column : Record::ColumnTable()) {
        const QString caption = FieldCaption(dialog, QString::fromLatin1(column.Name));
        const QString mine = column.Write(typed).toString();
        const QString theirs = column.Write(stored).toString();
        if (column.Use != TColumnUse::ReadOnly && !caption.isEmpty() && mine != theirs) {
            lines << QStringLiteral("%1: \u201c%2\u201d \u2192 \u201c%3\u201d")
                         .arg(caption, mine, theirs);
        }
    }
    return lines;
}

// When stale holds the refusal of a save of typed (a row of table) because another desk changed
// the record meanwhile: says who and when and, on the user's word, reads the stored record and
// shows it in the dialog (show(record)). False when there is no such refusal.
template <typename Record, typename Show>
bool HandleStaleRefusal(TFrameManager& stores, TDialogBaseForm* dialog,
                        const std::optional<TStoredChange>& stale, const Record& typed,
                        const QString& table, Show show) {
    if (!stale) {
        return false;
    }
    Record stored;
    const bool loaded =
        stale->Found && !stale->Deleted && stores.Database().LoadByID(stored, table, typed.ID);
    if (OfferReload(dialog, stores.Settings().StaleRecordMessage(*stale),
                    loaded ? RecordDifferences(typed, stored, dialog) : QStringList(), loaded) &&
        loaded) {
        show(stored);
        dialog->TakeFieldsAsShown();
    }
    return true;
}

// The same after a save of typed failed, for the refusal it left with the database: false when
// it failed for another reason, which was reported where it happened.
template <typename Record, typename Show>
bool HandleStaleSave(TFrameManager& stores, TDialogBaseForm* dialog, const Record& typed,
                     const QString& table, Show show) {
    return HandleStaleRefusal(stores, dialog, stores.Database().TakeStaleRefusal(), typed, table,
                              show);
}
