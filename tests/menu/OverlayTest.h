#pragma once

#include "support/EngineTest.h"

#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/Texture2D.h>

#include <string>
#include <vector>

namespace engine {
class Node;
class Texture2D;
class Scene;
}  // namespace engine

namespace overlay_testing {

/// The layers laid over the menus (comics, credits, options) on a running scene of a chosen size:
/// pictures are sheet frames or files of the sizes the test names; the effects that play are
/// recorded.
class OverlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override;

    /// A screen of this size and a fresh running scene; SetUp makes one of 480 x 320.
    void useScreen(float width, float height);
    /// A frame of its own size in the sprite-frame cache.
    void addFrame(const std::string& name, float width, float height);
    /// A picture file of this size under the resource root.
    void addFile(const std::string& name, int width, int height);
    /// Runs `scene` as the running scene (one frame stepped).
    void run(engine::Scene* scene);
    [[nodiscard]] engine::Scene* scene() const { return m_scene; }

    /// Names of the effects played so far, in order (without ".mp3").
    [[nodiscard]] static std::vector<std::string> effectsPlayed();
    /// How often the effect `name` was played so far.
    [[nodiscard]] static int timesPlayed(const std::string& name);
    static void forgetEffects();

    /// Where a node's anchor lies on the screen.
    [[nodiscard]] static engine::Vec2 onScreen(const engine::Node* node);

private:
    engine::Scene* m_scene = nullptr;
    engine::RefPtr<engine::Texture2D> m_sheet;
};

}  // namespace overlay_testing
