#pragma once

#include "level/MakeLevelFixture.h"
#include "level/gameEngine.h"
#include "support/Fixtures.h"

#include <engine/Geometry.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace objects_testing {

using level_testing::kT;
using level_testing::LevelSetup;

/// A level built from maps drawn as text on a 480 x 320 view, running but not stepping itself:
/// each pass() runs the object pass once and then one frame of actions and callbacks, each
/// pieces() the flying pieces once and a frame. The frames of the level objects' effects are in
/// the sheet, and a pine-cone batch is at hand.
class BuiltLevelTest : public level_testing::MakeLevelTest {
protected:
    static constexpr float kViewWidth = 480.0f;
    static constexpr float kViewHeight = 320.0f;

    void SetUp() override;
    void TearDown() override;

    /// Builds and runs the level.
    gameEngine& level(const std::vector<testing_support::MapLayerText>& layers, const LevelSetup& setup = {});
    /// An Items layer from rows ('#' gid 2, solid ground, plus `legend`) and an empty Info layer.
    static std::vector<testing_support::MapLayerText> itemsMap(std::vector<std::string> rows,
                                                               std::map<char, std::uint32_t> legend = {});
    /// Launches the application first with the given memory level, so water areas get their
    /// surfaces. Call before level().
    void launchWithMemoryLevel(int memoryLevel);

    void pass(int passes = 1);
    void pieces(int frames = 1);

    /// A sprite of `frame` (or a bare one) with the record's kind, in the scene at `at` and
    /// listed in `list`.
    engine::Sprite* addTo(ObjectList<engine::Sprite>& list, float kind, const engine::Vec2& at,
                          const char* frame = nullptr);
    /// Scene x of the middle of a column and y of the top of a row.
    [[nodiscard]] float columnMiddle(int column) const;
    [[nodiscard]] float rowTop(int row) const;

    [[nodiscard]] static int played(const std::string& name);

    gameEngine* m_level = nullptr;
    bool m_launched = false;
};

}  // namespace objects_testing
