#pragma once

#include <QIcon>
#include <QString>

// The large ribbon button images, drawn by the program: a coloured tile with a symbol of the
// button's subject. Every ribbon button has its own; an unknown name gives a null icon.
QIcon RibbonIcon(const QString& buttonName);
