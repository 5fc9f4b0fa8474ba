#pragma once

#include "support/EngineTest.h"

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <map>
#include <string>
#include <vector>

class gameEngine;
class gameGUI;
namespace engine {
class Sprite;
}

namespace objects_testing {

/// Design units per tile in every level here.
inline constexpr float kT = 27.0f;

/// A running level scene with its interface and a hero, its loading stopped, over a small map of
/// one Items layer drawn as rows of text (row 0 on top). Creatures and platforms are added by
/// hand where the test wants them; each frame runs the object pass once.
class LevelObjects : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The Items layer from `rows`; `legend` gives each character's gid ('.' is empty).
    void useMap(const std::vector<std::string>& rows, const std::map<char, int>& legend);
    /// A sprite frame of that name and size in the cache, each on its own texture.
    static void addFrame(const std::string& name, int width = 8, int height = 8);
    /// Whether `sprite` shows the cached frame `name`.
    [[nodiscard]] static bool shows(const engine::Sprite* sprite, const std::string& name);
    /// Effects played since the last call, by file name.
    [[nodiscard]] static std::vector<std::string> played();

    /// An enemy of `kind` at (x, y), listed and on the scene, walking by `speed`.
    engine::Sprite* addEnemy(float kind, float x, float y, float speed = 0.0f, float param = 0.0f);
    /// The height at which a walker rests on the tiles of row `row` (0 on top).
    [[nodiscard]] float restOn(int row) const;
    /// The top edge of the tiles of row `row` (0 on top).
    [[nodiscard]] float topOf(int row) const;

    /// Runs the object pass `frames` times, stepping a frame after each.
    void pass(int frames = 1);

    gameEngine* m_level = nullptr;
    gameGUI* m_gui = nullptr;
    engine::Sprite* m_hero = nullptr;
    int m_rows = 0;
};

}  // namespace objects_testing
