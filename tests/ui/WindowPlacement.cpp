/*
 * Checks where windows reopen. A table of saved rectangles is run through FitOnScreens against two
 * side-by-side screens. A fixture opens, closes and reopens the main window to confirm that its
 * size, position and maximised state come back from the saved placement. Each reopen builds a new
 * window through ShowWithSavedPlacement, after the previous one is closed with its question
 * accepted and then destroyed.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include "TestDatabase.h"
#include "WidgetDriver.h"
#include "common/Config.h"
#include "shell/MainForm.h"
#include "shell/WindowPlacement.h"

namespace {

TEST(FitOnScreens, KeepsWhatIsReachableAndDropsWhatIsGone) {
    // The second screen starts where the first ends, at x 1920, so the desktop spans x 0 to 3200
    // and the second screen is y 0 to 1024.
    const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct {
        const char* Title;
        QRect Saved;
        std::optional<QRect> Placed;
    } cases[] = {
        {"on the first screen", QRect(100, 80, 800, 600), QRect(100, 80, 800, 600)},
        {"on the second screen", QRect(2000, 50, 900, 700), QRect(2000, 50, 900, 700)},
        {"on a screen that is gone", QRect(3400, 100, 800, 600), std::nullopt},
        {"title bar above every screen", QRect(100, -300, 800, 600), std::nullopt},
        {"larger than its screen", QRect(0, 0, 2500, 1400), QRect(0, 0, 1920, 1080)},
        {"hanging off the right edge", QRect(3000, 100, 600, 400), QRect(2600, 100, 600, 400)},
        {"hanging off the bottom", QRect(100, 900, 800, 600), QRect(100, 480, 800, 600)},
        {"nothing saved", QRect(), std::nullopt},
    };
    // Worked cases: a window at x 3000 with width 600 ends at 3600, past 3200, so it moves to x
    // 2600. One at y 900 with height 600 ends at 1500, past 1080, so it moves up to 480. A window
    // at x 3400 lies on no screen and gets no placement.
    for (const auto& [title, saved, placed] : cases) {
        EXPECT_EQ(FitOnScreens(saved, screens), placed) << title;
    }
}

// The main window as the user leaves it is how it comes back at the next start.
class MainWindowPlacementTest : public ::testing::Test {
protected:
    // Every test logs in the admin first, since the main window needs a logged-in user.
    void SetUp() override { m_db.LoginAdmin(); }

    // Closes the window as the user does, confirming the question.
    void CloseConfirmed(std::unique_ptr<TMainForm>& form) {
        // Accepts the question close asks. Resetting the pointer destroys the window, so the next
        // ShowAsAtStart builds a fresh one that only knows the saved placement.
        TDialogScript script(TDialogScript::Accept);
        form->close();
        form.reset();
    }

    std::unique_ptr<TMainForm> ShowAsAtStart() {
        auto form = std::make_unique<TMainForm>(m_db.Manager());
        ShowWithSavedPlacement(*form);
        return form;
    }

    TTestDatabase m_db;
};

// With no placement saved yet, the window starts maximised.
TEST_F(MainWindowPlacementTest, FirstStartIsMaximised) {
    const auto form = ShowAsAtStart();
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(MainWindowPlacementTest, SizePositionAndMaximisedStateComeBack) {
    // The main window is at least 800 pixels wide; the test screen is 800 pixels wide and tall.
    const QRect normal(0, 100, 800, 620);
    auto form = ShowAsAtStart();
    form->showNormal();
    form->setGeometry(normal);
    CloseConfirmed(form);

    // Reopened from the normal geometry saved when the previous window was closed.
    form = ShowAsAtStart();
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->geometry(), normal);

    form->showMaximized();
    CloseConfirmed(form);
    form = ShowAsAtStart();
    EXPECT_TRUE(form->isMaximized());
    // Leaving the maximised state returns to the size it was left with.
    form->showNormal();
    EXPECT_EQ(form->geometry(), normal);
}

TEST_F(MainWindowPlacementTest, AWindowLeftOnAScreenThatIsGoneOpensMaximised) {
    // virtualGeometry spans every screen, so a left edge 200 pixels past its right lies on no
    // screen and the saved rectangle is dropped.
    const QRect everything = QGuiApplication::primaryScreen()->virtualGeometry();
    Config::WriteConfigInts(QStringLiteral("MainForm"),
                            {{QStringLiteral("WindowLeft"), everything.right() + 200},
                             {QStringLiteral("WindowTop"), 50},
                             {QStringLiteral("WindowWidth"), 640},
                             {QStringLiteral("WindowHeight"), 480},
                             {QStringLiteral("WindowMaximized"), 0}});

    const auto form = ShowAsAtStart();
    EXPECT_TRUE(form->isMaximized());
}

}  // namespace
