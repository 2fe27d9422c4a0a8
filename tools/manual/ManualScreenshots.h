#pragma once

#include <QDate>
#include <QSize>
#include <QString>

// The pictures of the user manual are taken by the program itself, from a small demo hotel, so
// they always show the program as it is built.

// The day the manual's demo hotel is written for and its screens are taken on: the pictures do
// not change from one build to the next.
QDate ManualDemoDay();
// The size of every picture of the main window.
inline constexpr QSize ManualWindowSize(1280, 800);

// Writes the manual's demo hotel into folder (a new folder, or one without a database).
bool WriteManualDemoHotel(const QString& folder, QString* error);

// Logs in as Admin to a copy of the database in databaseFolder (the original is left as it
// was), switches to the language ("en" or "es") and saves a PNG of the main window with each
// section, and of each dialog the manual shows, into outputFolder. Needs a QApplication; runs
// no event loop of its own. False, with the reason, when a picture could not be taken.
bool MakeManualScreenshots(const QString& databaseFolder, const QString& outputFolder,
                           const QString& language, QString* error);
