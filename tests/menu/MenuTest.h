#pragma once

#include "app/AppTest.h"

#include <engine/Geometry.h>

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

    /// The picture a sprite shows: its frame's name when it shows a cached frame, else its file.
    [[nodiscard]] static std::string pictureOf(const engine::Node* node);

    int m_menuStartFrame = 0;
};

}  // namespace menu_testing
