#pragma once

#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <cstdint>
#include <string>

class gameEngine;

namespace level_testing {

/// Seconds from the level scene's first frame to its stage D.
inline constexpr float kStageDAt = 1.75f;

/// A fresh engine with a 480 x 320 view and a resource folder of small pictures and maps made
/// in code; the level scene finds them through the search paths.
class LevelTest : public testing_support::EngineTest {
protected:
    void SetUp() override;

    /// Writes a file into the resource folder.
    void writeResource(const std::string& name, const std::string& bytes) const;
    /// Writes a picture of that size (header only) into the resource folder.
    void writePicture(const std::string& name, int width, int height) const;
    /// Writes a map of one "Items" and one "Info" layer, `width` x `height` tiles, every Items
    /// cell holding `marker`, drawn from `tileset`.
    void writeMap(const std::string& name, int width, int height, std::uint32_t marker = 1,
                  const std::string& tileset = "TileMap_1.png") const;

    /// A new level scene run by the director; after one frame its loading screen is up.
    gameEngine* startLevel();
    /// Runs frames until stage D has run (at most a few seconds of them).
    static void runToPlay();
};

}  // namespace level_testing
