/*
 * Builds the start-time database problem dialog on TMessageDialogBase: the message, a line of
 * choices worded by offerNewHotel, and buttons whose results are TChoice values the caller acts
 * on. The third AddButton argument is true only for Restore when no new hotel is offered, and only
 * for Close when one is.
 */
#include "shell/DatabaseProblemForm.h"

#include <QStyle>

TDatabaseProblemForm::TDatabaseProblemForm(QWidget* parent, const QString& message,
                                           bool offerNewHotel)
    : TMessageDialogBase(parent, QStringLiteral("DatabaseProblemForm")) {
    AddMessageLabel(QStringLiteral("lblInfo"), message);
    AddMessageLabel(QStringLiteral("lblChoices"),
                    offerNewHotel ? QStringLiteral("You can open the database file, restore a "
                                                   "backup, or start a new, empty hotel.")
                                  : QStringLiteral("You can open another database file or "
                                                   "restore a backup."));
    AddButton(QStringLiteral("btnOpenFile"), QStringLiteral("&Open Database..."), false, OpenFile);
    AddButton(QStringLiteral("btnRestore"), QStringLiteral("&Restore Backup..."), !offerNewHotel,
              Restore);
    // The new-hotel button exists only with offerNewHotel, so the NewHotel result can come only
    // then.
    if (offerNewHotel) {
        AddButton(QStringLiteral("btnNewHotel"), QStringLiteral("&New Empty Hotel..."), false,
                  NewHotel);
    }
    AddButton(QStringLiteral("btnClose"), QStringLiteral("&Close"), offerNewHotel, Close);
    Finish(QStyle::SP_MessageBoxWarning);
}
