/*
 * Saves a window's geometry and maximised state under its object name, and shows it again with the
 * title bar kept reachable. ShowWithSavedPlacement reads the saved integers, collects each
 * screen's available area and passes both to FitOnScreens. FitOnScreens picks the screen sharing
 * the widest part of the title strip, shrinks the rectangle to fit that screen and clamps it
 * inside. When width or height is missing, or no screen gives enough grip, the window opens
 * maximised.
 */
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "common/Config.h"

namespace {

// The strip at the top that must stay reachable to move the window.
constexpr int TitleHeight = 24;
// The width of title strip, in pixels, that one screen must hold; a narrower window needs only its
// own width.
constexpr int MinimumGrip = 64;

const QString LeftKey = QStringLiteral("WindowLeft");
const QString TopKey = QStringLiteral("WindowTop");
const QString WidthKey = QStringLiteral("WindowWidth");
const QString HeightKey = QStringLiteral("WindowHeight");
const QString MaximizedKey = QStringLiteral("WindowMaximized");

}  // namespace

std::optional<QRect> FitOnScreens(const QRect& saved, const QList<QRect>& screens) {
    if (!saved.isValid()) {
        return std::nullopt;
    }
    const QRect title(saved.left(), saved.top(), saved.width(), TitleHeight);
    const QRect* best = nullptr;
    int bestGrip = 0;
    for (const QRect& screen : screens) {
        const QRect shared = screen.intersected(title);
        // Overlap counts only when at least half the strip's height (12 rows) is on the screen; a
        // sliver along the edge gives 0.
        const int grip = shared.height() >= TitleHeight / 2 ? shared.width() : 0;
        if (grip > bestGrip) {
            best = &screen;
            bestGrip = grip;
        }
    }
    if (!best || bestGrip < std::min(MinimumGrip, saved.width())) {
        return std::nullopt;
    }
    QRect fitted(saved.topLeft(), saved.size().boundedTo(best->size()));
    // Clamps so the rectangle ends on the screen's last column, e.g. screen 0..1919, width 800,
    // left 1500 gives 1120.
    fitted.moveLeft(std::clamp(fitted.left(), best->left(), best->right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), best->top(), best->bottom() - fitted.height() + 1));
    return fitted;
}

void SaveWindowPlacement(const QWidget& window) {
    const bool maximized = window.isMaximized();
    // A maximised window keeps the size it returns to.
    const QRect normal = maximized ? window.normalGeometry() : window.geometry();
    Config::WriteConfigInts(window.objectName(), {{LeftKey, normal.left()},
                                                  {TopKey, normal.top()},
                                                  {WidthKey, normal.width()},
                                                  {HeightKey, normal.height()},
                                                  {MaximizedKey, maximized ? 1 : 0}});
}

void ShowWithSavedPlacement(QWidget& window) {
    const QHash<QString, int> saved = Config::ReadConfigInts(window.objectName());
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->availableGeometry();
    }
    // A missing left or top reads as 0.
    const std::optional<QRect> placed =
        saved.contains(WidthKey) && saved.contains(HeightKey)
            ? FitOnScreens(QRect(saved.value(LeftKey), saved.value(TopKey), saved.value(WidthKey),
                                 saved.value(HeightKey)),
                           screens)
            : std::nullopt;
    if (!placed) {
        window.showMaximized();
        return;
    }
    window.setGeometry(*placed);
    // The normal geometry is set first, so leaving maximised returns to the fitted rectangle.
    if (saved.value(MaximizedKey) != 0) {
        window.showMaximized();
    } else {
        window.showNormal();
    }
}
