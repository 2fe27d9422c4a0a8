#pragma once

#include "common/MessageDialogs.h"

// Shown at start when the database cannot be opened: says what is wrong and offers the ways
// on. It comes before any database is open, so its texts are fixed, as those of the error report.
class TDatabaseProblemForm : public TMessageDialogBase {
    Q_OBJECT
public:
    // The dialog's results; closing it (Esc too) ends the start.
    enum TChoice { Close = QDialog::Rejected, OpenFile = 2, Restore, NewHotel };

    // offerNewHotel: the file is missing or empty, so a new hotel can take its place.
    TDatabaseProblemForm(QWidget* parent, const QString& message, bool offerNewHotel);
};
