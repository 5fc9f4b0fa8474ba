#pragma once

#include "app/AppTest.h"

#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/Geometry.h>
#include <engine/Host.h>

#include <gtest/gtest.h>

#include <string>

class MenuScene;

namespace engine {
class Node;
}

namespace menu_testing {

/// A launched game whose resources hold every picture, sheet frame and font the main menu asks
/// for, each of a known size, with the clock pinned. Settings written after launch() reach the
/// menus that openMenu() makes.
class MenuTest : public app_testing::AppTest {
protected:
    void SetUp() override;

    /// Starts the game on a window of `pixels` (960 x 640: a 480 x 320 phone screen).
    void launchOn(const engine::Size& pixels = {960.0f, 640.0f});
    /// Ends the game (as the process ends) so that launchOn() may start it on another window.
    void restart();
    /// A new main menu as the running scene, on its first frame.
    MenuScene& openMenu();
    /// Steps until `seconds` have passed since openMenu() put the menu on the stage.
    void stepToMenuSecond(float seconds);
    /// A menu whose loading has finished.
    MenuScene& loadedMenu();
    /// A loaded menu whose per-frame step (the clouds' and sprites' drift, the headline's flicker)
    /// was stopped in the frame step D started it, so its layout shows where it was placed.
    MenuScene& loadedMenuHeldStill();

    /// The back key in each menu state of a loaded menu (`loaded()` gives a fresh one each time):
    /// the state it leads to, and whether the app quits at once (from the main screen).
    template <class Loaded>
    void expectBackKeyByMenuState(Loaded loaded) {
        const struct {
            int state;
            int stateAfter;
            bool quits;
        } rows[] = {{0, 0, true}, {1, 0, true}, {3, 1, false}, {4, 3, false}, {7, 7, false}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.state);
            auto& menu = loaded();
            menu.buttonsEnabled = true;
            menu.menuState = row.state;
            engine::clearHostCallLog();
            input().keyReleased(engine::KeyCode::None);
            EXPECT_EQ(menu.menuState, row.state) << "only the back key counts";
            input().keyReleased(engine::KeyCode::Back);
            EXPECT_EQ(menu.menuState, row.stateAfter);
            EXPECT_EQ(callsOf("exitApp").size(), row.quits ? 1U : 0U);
        }
    }

    /// The picture a sprite shows: its frame's name when it shows a cached frame, else its file.
    [[nodiscard]] static std::string pictureOf(const engine::Node* node);

    int m_menuStartFrame = 0;
};

}  // namespace menu_testing
