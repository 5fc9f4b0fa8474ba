#pragma once

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/SpriteBatchNode.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Sprite;
class Texture2D;
}  // namespace engine

namespace level_testing {

inline constexpr float kT = 27.0f;

/// How the level is set up before it is built: what loading would have read.
struct LevelSetup {
    int edition = 3;
    bool ghoul = false;
    int levelType = 1;
    int level = 5;
    int tutorial = 0;
    bool daily = false;
    int selectedLevel = 0;
};

/// A level scene built from maps drawn as text, with a small sheet of named frames, the pictures
/// of the builder's batches and an enemy batch, as loading leaves them.
class MakeLevelTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A fresh level scene with its map from `layers`, built.
    gameEngine& build(const std::vector<testing_support::MapLayerText>& layers, const LevelSetup& setup = {});

    static testing_support::MapLayerText layer(const std::string& name, std::vector<std::string> rows,
                                               std::map<char, std::uint32_t> legend);

    /// Centre of cell (x, y) in map coordinates for a map `h` rows high.
    static engine::Vec2 centre(int x, int y, int h) {
        return {static_cast<float>(x) * kT + kT / 2, static_cast<float>(h - y) * kT - kT / 2};
    }
    /// The same centre for a child of the scene: the level moves the map one tile left.
    static engine::Vec2 sceneCentre(int x, int y, int h) {
        return {centre(x, y, h).x - kT, centre(x, y, h).y};
    }
    /// The walk's running number of cell (x, y): columns from the left, rows from the bottom,
    /// one more row and column than the map.
    static int cellTag(int x, int y, int h) { return x * (h + 1) + (h - y) + 1; }

    /// Where the builder put `node`: a world node less the move the camera made as the level
    /// settled after the build (the map's own move from where the builder left it); a child of
    /// the map as it stands.
    [[nodiscard]] engine::Vec2 placed(const engine::Node* node) const;

    /// A white sheet `sheetSide` pixels square cut into `frameSide` frames named `names`, row by
    /// row, each added to the frame cache and to the names `frameOf` knows.
    engine::Texture2D* addFrameSheet(int sheetSide, int frameSide, std::span<const std::string_view> names);

    /// The name of the sheet frame the sprite shows; empty for none of the sheet.
    [[nodiscard]] std::string frameOf(const engine::Node* node) const;

    engine::RefPtr<gameEngine> m_scene;
    engine::RefPtr<gameGUI> m_gui;
    engine::RefPtr<engine::SpriteBatchNode> m_enemyBatch;
    std::vector<std::string> m_frameNames;
    bool m_wideScreen = false;  ///< the next level is built for a screen twice as wide as high
};

}  // namespace level_testing
