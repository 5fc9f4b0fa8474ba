#pragma once

#include "level/MakeLevelFixture.h"
#include "level/gameEngine.h"
#include "support/Fixtures.h"

#include <engine/Geometry.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace play_testing {

using level_testing::kT;
using level_testing::LevelSetup;

/// The hero's fixed frame time: its speeds are points per second, moved 1/61 of them a frame.
inline constexpr float kFrameTime = 1.0f / 61.0f;

/// A level built from maps drawn as text, started as loading starts it: on a 480 x 320 view,
/// with the hero's and the effects' frames in the sheet, the level scene running and its step
/// scheduled. Frames are stepped one 1/60 s at a time.
class PlayTest : public level_testing::MakeLevelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the level and starts play; the hero stands where `placeHero` puts it next.
    gameEngine& play(const std::vector<testing_support::MapLayerText>& layers, const LevelSetup& setup = {});
    /// An Items layer from rows with '#' for gid 2 (solid ground), plus what `legend` adds, and an
    /// empty Info layer of the same size.
    static std::vector<testing_support::MapLayerText> itemsMap(std::vector<std::string> rows,
                                                               std::map<char, std::uint32_t> legend = {});

    /// The shield bubble riding on the hero, as loading makes it: hidden.
    void addShield();
    /// Puts the hero's feet 2 points above the top of `groundRow`, in the middle of `column`.
    void placeHero(int column, int groundRow, float aboveStand = 0.0f);
    /// Scene y of the top of a row.
    [[nodiscard]] float rowTop(int row) const;
    /// Scene x of the middle of a column.
    [[nodiscard]] float columnMiddle(int column) const;
    [[nodiscard]] engine::Vec2 hero() const;
    /// The hero's x in the map (scene x less the map's x).
    [[nodiscard]] float heroMapX() const;
    [[nodiscard]] std::uint32_t itemsGid(int column, int row) const;

    /// Starts a jump as the jump button does: rising at 8, factor 60, held or not.
    void startJump(bool held);
    /// Runs `frames` frames.
    static void frames(int count) { stepFrames(count); }
    /// Puts frames of these names (each its own small square of one sheet) into the frame cache,
    /// so sprites can show them and frameOf() can tell them apart.
    void addFrames(const std::vector<std::string>& names);
    /// Frames "pattern" formatted with first .. last.
    void addFrames(const char* pattern, int first, int last);
    /// Times "name.mp3" was played since the last clearSounds().
    [[nodiscard]] static int played(const std::string& name);
    static void clearSounds();

    gameEngine* m_level = nullptr;
};

}  // namespace play_testing
