#pragma once

#include "hud/gameGUI.h"
#include "support/EngineTest.h"

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <string>
#include <vector>

class gameEngine;

namespace engine {
class Scene;
}

namespace hud_testing {

/// The interface layer over a running scene, made from what the settings store holds when
/// make() is called. Every picture the layer asks for by frame is in the cache, the letters are
/// files, and the screen is 480 x 320 unless a test asks for another size first.
class HudTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A screen of this size; call before make().
    void useScreen(float width, float height);
    /// The interface, built and added to the running scene.
    gameGUI& make();
    /// From now on the running scene is a live level scene (its loading stopped); call before
    /// make(). The interface is then the level's, as in a running level.
    gameEngine& inLevel();
    /// Registers a host method of the game's host class answering `value` (void ones just log).
    static void answer(const std::string& name, const std::string& signature, int value = 0);
    /// Calls of one host method so far.
    [[nodiscard]] static std::vector<engine::HostCall> callsOf(const std::string& method);
    /// How often the sound `file` was started so far.
    [[nodiscard]] static int playsOf(const std::string& file);
    /// Frames of 1/60 s, as the level steps them, calling the interface's Update each frame.
    void updateFrames(int frames);

    /// Settings of a level in the ghoulTown look (edition 3).
    void ghoulTownLevel();
    /// Settings of a player with five hearts, on map level 10, playing level 7, with no free
    /// rewinds or rewind tries and ads as they come: what the boards after a loss read.
    static void playerBeforeALoss();

    engine::RefPtr<gameGUI> m_gui;
    engine::Scene* m_scene = nullptr;
    gameEngine* m_level = nullptr;
};

}  // namespace hud_testing
