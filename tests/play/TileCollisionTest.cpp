// The hero against the tile map: solid tiles, ceilings and the blocks they break, the side push
// at head height, the landing test, slopes and leaving the map.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::kT;
using play_testing::LevelSetup;

// Maps are drawn as rows of characters, the top row first, with a legend that gives a letter its
// gid. Tests build one, put the hero on a cell, step frames and read the level's own fields, so
// exact values hold only for the number of frames stepped before them.
class TileCollision : public play_testing::PlayTest {
protected:
    /// Steps until the block's tile at (3, 2) goes; the frame it went, or 0 after 30 frames.
    int jumpIntoBlock(gameEngine& level) {
        // The loop stops on the very frame the tile goes, because callers check speeds and states
        // that the next frame would already change. Frames count from 1, which leaves 0 free to
        // mean failure.
        for (int frame = 1; frame <= 30; ++frame) {
            frames(1);
            if (level.itemsLayer->getTileGIDAt({3, 2}) == 0) return frame;
        }
        return 0;
    }
};

// Eight rows: a block `b` in row 2 above column 3, the ground in rows 6 and 7.
std::vector<std::string> blockRows() {
    // Rows 3 to 5 are open, which leaves 3 * 27 = 81 points between the ground and the underside
    // of the block.
    return {"........", "........", "...b....", "........", "........", "........", "########", "########"};
}

// Returns the first item whose position lies in the cell, or null, which the callers assert
// against. Rows count from the top while y grows upwards, so the height in tiles is taken from
// `rows`: with 8 rows, y = 148.5 is 5.5 tiles up, and 8 - 5.5 = 2.5 is cut to row 2.
engine::Sprite* itemAtCell(gameEngine& level, int column, int row, int rows) {
    for (engine::Sprite* item : level.items) {
        const engine::Vec2 at = item->getPosition();
        if (static_cast<int>(at.x / kT) == column && static_cast<int>(rows - at.y / kT) == row) return item;
    }
    return nullptr;
}

// gidCollision reads edition and ghoulTownEnabled at the time of the call, so one level serves all
// three columns. Gid 130 is solid except in edition 1, gid 125 only in ghoul mode, and a negative
// or very large gid such as -3 or 9999 gives 0.
TEST_F(TileCollision, SolidTilesDependOnTheLevel) {
    gameEngine& level = play(itemsMap({"....", "####"}));
    // A few gids from each end of the three lists: default, edition 1 and ghoul mode.
    const struct {
        int gid;
        int solidDefault;
        int solidEdition1;
        int solidGhoul;
    } rows[] = {
        {2, 1, 1, 1},   {210, 1, 1, 1}, {42, 1, 1, 1},  {130, 1, 0, 1},  {73, 1, 0, 1},
        {115, 1, 0, 1}, {125, 0, 0, 1}, {116, 0, 0, 1}, {241, 0, 0, 1},  {1, 0, 0, 0},
        {28, 0, 0, 0},  {0, 0, 0, 0},   {-3, 0, 0, 0},  {9999, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gid);
        level.ghoulTownEnabled = false;
        level.edition = 3;
        EXPECT_EQ(level.gidCollision(row.gid), row.solidDefault);
        level.edition = 1;
        EXPECT_EQ(level.gidCollision(row.gid), row.solidEdition1);
        level.edition = 3;
        level.ghoulTownEnabled = true;
        EXPECT_EQ(level.gidCollision(row.gid), row.solidGhoul);
    }
}

// A broken block's sprite is not destroyed: it is hidden and moved 90000 points to the right,
// which is why the test can still read it after the break.
TEST_F(TileCollision, AJumpIntoAStoneBreaksItForFiftyPointsAndTurnsIntoAFall) {
    gameEngine& level = play(itemsMap(blockRows(), {{'b', 6}}));
    engine::Sprite* stone = itemAtCell(level, 3, 2, 8);
    ASSERT_NE(stone, nullptr);
    const float stoneX = stone->getPositionX();
    placeHero(3, 6);
    frames(2);  // stands
    startJump(true);

    ASSERT_GT(jumpIntoBlock(level), 0) << "the head never reached the stone";
    EXPECT_EQ(m_gui->score, 50);
    EXPECT_FALSE(stone->isVisible());
    EXPECT_FLOAT_EQ(stone->getPositionX(), stoneX + 90000.0f);
    // The jump ended: the fall starts at -2.0 and this frame's gravity adds 0.5.
    EXPECT_FALSE(level.jumpAirborne);
    EXPECT_TRUE(level.fallAirborne);
    EXPECT_FALSE(level.jumpSustain);
    EXPECT_FLOAT_EQ(level.jumpSpeed, 0.0f);
    EXPECT_FLOAT_EQ(level.fallSpeed, -2.5f);
    // Back on the ground with the hole above.
    frames(40);
    EXPECT_FALSE(level.fallAirborne);
    EXPECT_FLOAT_EQ(hero().y, rowTop(6) + 2.0f);
}

TEST_F(TileCollision, AnItemBlockGivesItsPointsWithALabel) {
    gameEngine& level = play(itemsMap(blockRows(), {{'b', 24}}));
    engine::Sprite* block = itemAtCell(level, 3, 2, 8);
    ASSERT_NE(block, nullptr);
    placeHero(3, 6);
    frames(2);
    startJump(true);
    ASSERT_GT(jumpIntoBlock(level), 0);
    EXPECT_GE(m_gui->score, 200);
    EXPECT_FALSE(block->isVisible());
}

TEST_F(TileCollision, ABlockIsFoundByItsCellNotByItsExactPlace) {
    gameEngine& level = play(itemsMap(blockRows(), {{'b', 6}}));
    engine::Sprite* stone = itemAtCell(level, 3, 2, 8);
    ASSERT_NE(stone, nullptr);
    // A stone nudged within its cell (a wobble, rounding) is still the block that breaks.
    stone->setPosition(stone->getPosition() + engine::Vec2{0.4f, -0.3f});
    placeHero(3, 6);
    frames(2);
    startJump(true);
    ASSERT_GT(jumpIntoBlock(level), 0);
    EXPECT_FALSE(stone->isVisible());
    EXPECT_GT(stone->getPositionX(), 90000.0f);
}

TEST_F(TileCollision, ABlockTileWithoutItsObjectBreaksAloneAndLeavesOtherItemsThere) {
    gameEngine& level = play(itemsMap(blockRows(), {{'b', 6}}));
    engine::Sprite* stone = itemAtCell(level, 3, 2, 8);
    ASSERT_NE(stone, nullptr);
    // Only the list entry goes. The tile keeps its gid, so the head still meets a solid block, but
    // no item stands for it.
    level.items.remove(stone);
    // A coin hidden in the same cell is not the block.
    engine::Sprite* coin = engine::Sprite::create();
    objectRecord(coin).kind = 2.0f;
    coin->setPosition(stone->getPosition());
    level.tileMap->addChild(coin, 1);
    level.items.append(coin);
    placeHero(3, 6);
    frames(2);
    startJump(true);

    ASSERT_GT(jumpIntoBlock(level), 0);
    EXPECT_EQ(m_gui->score, 50);
    EXPECT_TRUE(coin->isVisible());
    EXPECT_FLOAT_EQ(coin->getPositionX(), stone->getPositionX());
    EXPECT_TRUE(level.fallAirborne);
}

// Gid 125 is solid only in ghoul mode, as the table in SolidTilesDependOnTheLevel shows, so
// without this setup the head would not be stopped by the tile.
TEST_F(TileCollision, AVanishingBlockEmptiesItsTileAndWaits) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& level = play(itemsMap(blockRows(), {{'b', 125}}), ghoul);
    engine::Sprite* block = itemAtCell(level, 3, 2, 8);
    ASSERT_NE(block, nullptr);
    placeHero(3, 6);
    frames(2);
    startJump(true);

    ASSERT_GT(jumpIntoBlock(level), 0);
    EXPECT_EQ(m_gui->score, 50);
    EXPECT_TRUE(block->isVisible());
    // Unlike a broken stone, this block keeps its visible flag and its place and only turns
    // transparent. Its state is read on the frame the tile empties, before a later frame can
    // change it.
    EXPECT_EQ(block->getOpacity(), 0);
    EXPECT_EQ(objectRecord(block).state, 180);
    EXPECT_LT(block->getPositionX(), 1000.0f);
    EXPECT_TRUE(level.fallAirborne);
}

TEST_F(TileCollision, PlainTerrainOverheadEndsTheJumpWithoutPoints) {
    gameEngine& level = play(itemsMap(blockRows(), {{'b', 2}}));
    placeHero(3, 6);
    frames(2);
    startJump(true);
    int rising = 0;
    // The cap of 30 keeps a jump that does not end from hanging the test; such a jump then fails
    // the limit of 16 below.
    while (rising < 30 && level.jumpAirborne) {
        frames(1);
        ++rising;
    }
    EXPECT_LT(rising, 16) << "the ceiling ends the jump before its apex";
    EXPECT_EQ(itemsGid(3, 2), 2u);
    EXPECT_EQ(m_gui->score, 0);
}

TEST_F(TileCollision, ASolidTileBesideTheRisingHeadPushesTheHeroThreePointsAway) {
    // Column 4 is solid above head height only; the hero stands 5 points left of it.
    gameEngine& level = play(itemsMap(
        {"....#...", "....#...", "....#...", "....#...", "........", "........", "########", "########"}));
    // Column 4 starts 4 * 27 = 108 points into the map, so the hero stands at 101 and is at 98
    // after the push. The map's own x is added because the hero's position is not relative to the
    // map.
    const float x = level.tileMap->getPositionX() + 4 * kT - 7.0f;
    placeHero(3, 6);
    level.heroSprite->setPositionX(x);
    frames(2);
    startJump(false);
    frames(1);
    EXPECT_FLOAT_EQ(hero().x, x - 3.0f);
    frames(1);
    EXPECT_FLOAT_EQ(hero().x, x - 3.0f) << "pushed only while the tile is beside the head";
}

// Half a tile is 13.5 points, so 13 lands and 14 does not, above or below the ground. A landing
// returns 1, sets groundState and ends the fall; a miss returns 0 and leaves the hero falling at
// -3.
TEST_F(TileCollision, TheLandingTestTakesHalfATileEitherWay) {
    gameEngine& level = play(itemsMap({"....", "....", "####"}));
    const struct {
        float offset;
        int landed;
    } rows[] = {{13.0f, 1}, {-13.0f, 1}, {14.0f, 0}, {-14.0f, 0}, {0.0f, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offset);
        level.groundState = 0;
        level.fallAirborne = true;
        level.fallSpeed = -3.0f;
        level.heroSprite->setPositionY(100.0f + row.offset);
        EXPECT_EQ(level.differenz(100.0f), row.landed);
        EXPECT_EQ(level.groundState, row.landed);
        EXPECT_EQ(level.fallAirborne, row.landed == 0);
        EXPECT_FLOAT_EQ(level.fallSpeed, row.landed ? 0.0f : -3.0f);
    }
    // A second landing in a row counts as staying on the ground.
    level.heroSprite->setPositionY(100.0f);
    // The loop's last row landed and left groundState at 1. Two more landings end at 2 and not at
    // 3, so the field tells a fresh landing from standing and does not count frames.
    EXPECT_EQ(level.differenz(100.0f), 1);
    EXPECT_EQ(level.differenz(100.0f), 1);
    EXPECT_EQ(level.groundState, 2);
}

struct SlopeCase {
    const char* name;
    std::uint32_t gid;
    // A steep tile climbs 27 points over its width, so its middle lies at 13.5. A half slope
    // spreads that climb over two tiles, with middles at 6.75 and 20.25; adding the 2 points puts
    // the hero at 8.75 or 22.25.
    float surfaceAtMiddle;  // above the slope tile's bottom, the hero in the middle of the tile
    bool runRight;
    float cap;
};

class SlopeCaps : public play_testing::PlayTest, public ::testing::WithParamInterface<SlopeCase> {};

// The hero starts 5 points above the surface, within the 9.2 points a slope reaches, so a single
// frame sets it down exactly.
TEST_P(SlopeCaps, TheHeroStandsOnTheSurfaceAndItsUphillRunIsCapped) {
    const SlopeCase& slope = GetParam();
    gameEngine& level =
        play(itemsMap({"......", "......", "......", "...s..", "######"}, {{'s', slope.gid}}));
    const float surface = rowTop(4) + slope.surfaceAtMiddle;
    placeHero(3, 4);
    level.heroSprite->setPositionY(surface + 5.0f);
    (slope.runRight ? level.runSpeedRight : level.runSpeedLeft) = 20.0f;
    // The target lies above the current run, so an uncapped run would gain 1 and reach 21. A
    // result of 12 or 18 therefore comes from the cap.
    level.runTargetBase = 22.0f;
    frames(1);
    EXPECT_FLOAT_EQ(hero().y, surface);
    EXPECT_FLOAT_EQ(slope.runRight ? level.runSpeedRight : level.runSpeedLeft, slope.cap);
    EXPECT_EQ(level.groundState, 1);
    frames(1);
    EXPECT_EQ(level.groundState, 2);
}

// Surfaces 2 points above the drawn line, half a tile (13.5) into the tile.
INSTANTIATE_TEST_SUITE_P(
    Slopes, SlopeCaps,
    ::testing::Values(SlopeCase{"SteepRising", 101, 13.5f + 2.0f, true, 12.0f},
                      SlopeCase{"SteepFalling", 97, 13.5f + 2.0f, false, 12.0f},
                      SlopeCase{"HalfRisingLow", 28, 6.75f + 2.0f, true, 18.0f},
                      SlopeCase{"HalfRisingHigh", 29, 13.5f + 6.75f + 2.0f, true, 18.0f},
                      SlopeCase{"HalfFallingHigh", 64, 27.0f - 6.75f + 2.0f, false, 18.0f},
                      SlopeCase{"HalfFallingLow", 65, 13.5f - 6.75f + 2.0f, false, 18.0f}),
    [](const ::testing::TestParamInfo<SlopeCase>& param) { return std::string(param.param.name); });

// Gid 101 rises to the right, so a run to the left goes down it. It gains its usual 1 and ends at
// 21 instead of being cut to 12.
TEST_F(TileCollision, RunningDownhillIsNotCapped) {
    gameEngine& level = play(itemsMap({"......", "......", "......", "...s..", "######"}, {{'s', 101}}));
    placeHero(3, 4);
    level.heroSprite->setPositionY(rowTop(4) + 15.5f);
    level.runSpeedLeft = 20.0f;
    level.runTargetBase = 22.0f;
    frames(1);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 21.0f);
}

TEST_F(TileCollision, AHeroTooHighAboveASlopeDoesNotTakeIt) {
    gameEngine& level = play(itemsMap({"......", "......", "......", "...s..", "######"}, {{'s', 101}}));
    placeHero(3, 4);
    // 10 points above the surface: more than the 9.2 a slope reaches.
    level.heroSprite->setPositionY(rowTop(4) + 15.5f + 10.0f);
    level.runSpeedRight = 20.0f;
    level.runTargetBase = 22.0f;
    frames(1);
    EXPECT_EQ(level.groundState, 0);
    EXPECT_FLOAT_EQ(level.runSpeedRight, 21.0f);
}

// The start matches the SteepRising case, where the hero is set down and slowed to 12, so the
// edition alone makes the difference.
TEST_F(TileCollision, Edition1HasNoSlopes) {
    LevelSetup edition1;
    edition1.edition = 1;
    gameEngine& level =
        play(itemsMap({"......", "......", "......", "...s..", "######"}, {{'s', 101}}), edition1);
    placeHero(3, 4);
    const float surface = rowTop(4) + 15.5f;
    level.heroSprite->setPositionY(surface + 5.0f);
    level.runSpeedRight = 20.0f;
    level.runTargetBase = 22.0f;
    frames(1);
    EXPECT_NE(hero().y, surface);
    EXPECT_FLOAT_EQ(level.runSpeedRight, 21.0f);
    EXPECT_EQ(level.groundState, 0);
}

TEST_F(TileCollision, FallingOutOfTheMapKillsTheHeroOnceItIsATileBelowIt) {
    gameEngine& level = play(itemsMap({"....", "....", "...."}));
    // With the bottom of the map at y = 0 the limit is one tile, -27: the hero at -20 lives
    // through the next frame, the one at -28 dies.
    level.tileMap->setPositionY(0.0f);
    level.heroSprite->setPosition(60.0f, -20.0f);
    level.fallAirborne = true;
    frames(1);
    EXPECT_NE(level.heroState, 7) << "off the map but not yet a tile below it";
    const engine::Vec2 diedAt{60.0f, -kT - 1.0f};
    level.heroSprite->setPosition(diedAt);
    frames(1);
    EXPECT_EQ(level.heroState, 7);
    EXPECT_TRUE(m_gui->gameOverShown);
    // Only the death plays from now on: the hero hops up and falls to 300 below where it died.
    EXPECT_GT(hero().y, diedAt.y);
    // Together with the frame of the death this makes 90 frames, after which the hero is at -28 -
    // 300 = -328. The 10 frames that follow show that it stays there.
    frames(89);
    EXPECT_FLOAT_EQ(hero().x, diedAt.x);
    EXPECT_FLOAT_EQ(hero().y, diedAt.y - 300.0f);
    frames(10);
    EXPECT_FLOAT_EQ(hero().y, diedAt.y - 300.0f);
}

// A slide is stored as a negative speed of twice the run: 12 becomes -24 and 8 becomes -16. The
// held direction is released with it.
TEST_F(TileCollision, StopMovementTurnsARunIntoASlideAndARiseIntoAFall) {
    gameEngine& level = play(itemsMap({"....", "....", "####"}));
    level.jumpAirborne = false;
    level.fallAirborne = false;
    level.runSpeedRight = 12.0f;
    level.rightHeld = true;
    EXPECT_EQ(level.stopMovement(), 0);
    EXPECT_FLOAT_EQ(level.runSpeedRight, -24.0f);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 0.0f);
    EXPECT_FALSE(level.rightHeld);

    // In the air nothing stops, unless a tutorial pauses the level.
    level.runSpeedLeft = 8.0f;
    level.runSpeedRight = 0.0f;
    level.jumpAirborne = true;
    level.stopMovement();
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 8.0f);
    EXPECT_TRUE(level.jumpAirborne);
    level.tutorialPause = 1;
    level.stopMovement();
    EXPECT_FLOAT_EQ(level.runSpeedLeft, -16.0f);
    EXPECT_FALSE(level.jumpAirborne);
    EXPECT_TRUE(level.fallAirborne);

    // A speed level never stops.
    level.speedLevel = true;
    // tutorialPause is still 1 from above and would allow the stop even in the air, so the speed
    // level takes precedence over it.
    level.runSpeedRight = 22.0f;
    level.stopMovement();
    EXPECT_FLOAT_EQ(level.runSpeedRight, 22.0f);
}

}  // namespace
