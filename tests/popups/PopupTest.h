#pragma once

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Host.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>

#include <string>
#include <vector>

#include "app/LaunchedAppTest.h"
#include "map/MapScene.h"

namespace popup_testing {

/// A launched game with the world map live and every picture the popups load on hand (sizes
/// chosen, no pixels). The store's purchase method and the page opener answer quietly.
class PopupTest : public app_testing::LaunchedAppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds the popup over the map at `z` and steps a frame, as an opener does.
    template <class Popup>
    Popup* open(Popup* popup, int z = 99) {
        EXPECT_NE(popup, nullptr);
        if (popup != nullptr) map->addChild(popup, z);
        stepFrames(1);
        return popup;
    }

    /// Times "<name>.mp3" was started since the test began (or since the last clearSounds).
    [[nodiscard]] static int soundsPlayed(const std::string& name);
    static void clearSounds() { engine::AudioEngine::shared().clearCalls(); }
    /// The product ids the store was asked for, in order.
    [[nodiscard]] static std::vector<std::string> purchasesAsked();
    /// A finger taps the middle of the item, where the player sees it.
    static void press(const engine::Node* item);
    /// The middle of a node in world (design) units.
    [[nodiscard]] static engine::Vec2 middleOf(const engine::Node* node);

    /// The first menu item with `tag` under `node`, or null.
    [[nodiscard]] static engine::MenuItem* itemWithTag(const engine::Node* node, int tag);
    /// The texts of the labels right under `node`, in child order.
    [[nodiscard]] static std::vector<std::string> labelTexts(const engine::Node* node);
    /// The picture file a sprite shows ("" for none).
    [[nodiscard]] static std::string pictureOf(const engine::Node* node);
    /// Pins the clock to a local time of 2024 (UTC): day of the year from 0, and the time of day.
    static void pinLocal(int dayOfYear, int hour, int minute, int second);

    MapScene* map = nullptr;
};

}  // namespace popup_testing
