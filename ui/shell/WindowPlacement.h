#pragma once

#include <QList>
#include <QRect>

#include <optional>

class QWidget;

// Where saved is shown on screens (their available areas): moved and shrunk onto the screen
// that holds most of its title bar; none when no screen holds enough of it to grab, as when
// the screen it was on is gone.
std::optional<QRect> FitOnScreens(const QRect& saved, const QList<QRect>& screens);

// A window's size, position and maximised state are kept in "Config.ini", in the section of
// its object name.
void SaveWindowPlacement(const QWidget& window);
// Shows the window as it was saved; maximised when nothing usable was saved.
void ShowWithSavedPlacement(QWidget& window);
