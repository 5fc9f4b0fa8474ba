// The hero's jumps and falls: the apex, the fall limits, landing and its snap, dust, crumbling
// stones and wall cling.
#include "play/PlayTest.h"

#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Director.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using play_testing::kT;
using play_testing::LevelSetup;
using HeroJump = play_testing::PlayTest;

// `height` rows, `width` columns, ground in the last two rows (none when `ground` is false).
std::vector<std::string> openRows(int width, int height, bool ground = true) {
    // Starts as nothing but air; the ground then overwrites the last two rows, so a height below 2
    // must not be combined with ground. With 16 rows the hero stands on row 14.
    std::vector<std::string> rows(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '.'));
    if (ground)
        rows[rows.size() - 1] = rows[rows.size() - 2] = std::string(static_cast<std::size_t>(width), '#');
    return rows;
}

// Runs single frames until the jump flag drops and returns how many it took. A jump that never
// ends comes back as 100, which fails the comparison and does not hang the test.
int framesToApex(gameEngine& level) {
    int count = 0;
    while (level.jumpAirborne && count < 100) {
        engine::Director::getInstance().step(testing_support::kFrame);
        ++count;
    }
    return count;
}

// The frames to the apex follow from the speed lost per frame: 8.0 / 0.5 is exactly 16, and 8.0 /
// 0.52 is about 15.4, so ghoul mode also needs a sixteenth frame. The same frame that ends the
// jump must start the fall and leave the jump speed at exactly 0.
TEST_F(HeroJump, AJumpOfEightTurnsIntoAFallAtItsApex) {
    const struct {
        const char* jump;
        bool ghoul;
        bool held;
        int apex;  // frames
    } rows[] = {
        {"tapped", false, false, 16},             // 8.0 / 0.5
        {"ghoul mode, tapped", true, false, 16},  // 8.0 / 0.52, a smaller last step
        {"held", false, true, 35},  // 11 frames of decay, held from the 11th to the 29th, 5 more
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.jump);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = play(itemsMap(openRows(8, 16)), setup);
        placeHero(3, 14);
        frames(2);
        startJump(row.held);
        EXPECT_EQ(framesToApex(level), row.apex);
        EXPECT_TRUE(level.fallAirborne);
        EXPECT_FLOAT_EQ(level.jumpSpeed, 0.0f);
        EXPECT_GT(hero().y, rowTop(14) + 2.0f);
    }
}

// Gravity adds 0.5 a frame: -2.0 - 27 * 0.5 = -15.5, and the next frame reaches the limit of -16.
// The map has no ground, because a floor below would bring in the lower limit of 14.
TEST_F(HeroJump, InOpenAirTheFallReachesSixteenAfterTwentyEightFramesAndStaysThere) {
    gameEngine& level = play(itemsMap(openRows(8, 26, false)));
    level.heroSprite->setPosition(columnMiddle(3), rowTop(2));
    level.fallAirborne = true;
    level.fallSpeed = -2.0f;  // as the apex leaves it
    frames(27);
    EXPECT_FLOAT_EQ(level.fallSpeed, -15.5f);
    frames(1);
    EXPECT_FLOAT_EQ(level.fallSpeed, -16.0f);
    // The step is the fall speed times 39, here -624.
    EXPECT_FLOAT_EQ(level.stepY, -16.0f * 39.0f);
    frames(10);
    EXPECT_FLOAT_EQ(level.fallSpeed, -16.0f);
}

// The fall may reach -16 high above the floor but has to be back at -14 before it lands. Landing
// puts the feet 2 points above the tile's top and sets the speed to 0.
TEST_F(HeroJump, OverAFloorTheFallIsHeldToFourteenAndLands) {
    gameEngine& level = play(itemsMap(openRows(8, 26)));
    level.heroSprite->setPosition(columnMiddle(3), rowTop(2));
    level.fallAirborne = true;
    level.fallSpeed = -2.0f;
    float fastest = 0.0f;
    float last = 0.0f;
    for (int frame = 0; frame < 200 && level.fallAirborne; ++frame) {
        // Taken before the frame, because the landing frame clears the speed. On leaving the loop
        // it holds the speed the hero came down with.
        last = level.fallSpeed;
        fastest = std::min(fastest, last);
        frames(1);
    }
    ASSERT_FALSE(level.fallAirborne);
    EXPECT_FLOAT_EQ(fastest, -16.0f);
    EXPECT_FLOAT_EQ(last, -14.0f);
    EXPECT_FLOAT_EQ(hero().y, rowTop(24) + 2.0f);
    EXPECT_EQ(level.jumpPhase, 1);
    EXPECT_FLOAT_EQ(level.fallSpeed, 0.0f);
}

// Feet 9.1 points above the tile are pulled down onto it, and feet at 9.2 fall on. Feet at 0.5 are
// lifted instead, since a landing ends 2 points above the top wherever it began.
TEST_F(HeroJump, AFallLandsWithinNinePointTwoOfTheGroundAndGoesOnAbove) {
    const struct {
        float above;  // the hero's feet above the tile's top
        bool lands;
    } rows[] = {{9.1f, true}, {9.2f, false}, {2.0f, true}, {0.5f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.above);
        gameEngine& level = play(itemsMap(openRows(8, 6)));
        // Pinned because the limit is tested to a tenth of a point: the feet are then at 63.1 and
        // 63.2.
        ASSERT_FLOAT_EQ(rowTop(4), 54.0f);
        const float y = rowTop(4) + row.above;
        level.heroSprite->setPosition(columnMiddle(3), y);
        level.fallAirborne = true;
        level.fallSpeed = -2.0f;
        frames(1);
        EXPECT_EQ(level.fallAirborne, !row.lands);
        EXPECT_FLOAT_EQ(hero().y, row.lands ? rowTop(4) + 2.0f : y);
        // A fall that goes on gains speed in this frame but has not moved yet, which is why the
        // height is still the starting one.
        EXPECT_FLOAT_EQ(level.fallSpeed, row.lands ? 0.0f : -2.5f);
    }
}

// The rows sit half a unit either side of the limit: outside ghoul mode -4.5 raises nothing and
// -5.0 does; in ghoul mode the change lies between -11.5 and -12.0. The landing sound plays in all
// four.
TEST_F(HeroJump, AHardLandingRaisesDust) {
    const struct {
        float fall;
        bool ghoul;
        bool dust;
    } rows[] = {{-4.5f, false, false}, {-5.0f, false, true}, {-11.5f, true, false}, {-12.0f, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.fall << (row.ghoul ? " ghoul" : ""));
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = play(itemsMap(openRows(8, 6)), setup);
        // Five points up is within landing reach, so the first frame lands with the speed given
        // here.
        level.heroSprite->setPosition(columnMiddle(3), rowTop(4) + 5.0f);
        level.fallAirborne = true;
        level.fallSpeed = row.fall;
        clearSounds();
        frames(1);
        EXPECT_FALSE(level.fallAirborne);
        EXPECT_EQ(played("Land"), 1);
        EXPECT_EQ(level.landingDust, row.dust);
        int puffs = 0;
        // The puffs are found among the enemies by their record of kind 16; entries without a
        // record are passed over.
        for (engine::Sprite* enemy : level.enemies)
            if (findObjectRecord(enemy) != nullptr && findObjectRecord(enemy)->kind == 16.0f) ++puffs;
        EXPECT_EQ(puffs, row.dust ? 4 : 0);
    }
}

// The spring takes the place of a ground tile, so the hero comes down on something solid and is
// thrown up again. The loop stops at the throw, and no landing sound may have slipped in before
// it.
TEST_F(HeroJump, LandingOnASpringPlaysNoLandingSound) {
    std::vector<std::string> rows = openRows(8, 6);
    rows[4][3] = 's';
    gameEngine& level = play(itemsMap(rows, {{'s', 210}}));
    level.heroSprite->setPosition(columnMiddle(3), rowTop(4) + 30.0f);  // above the spring's reach
    level.fallAirborne = true;
    level.fallSpeed = -8.0f;
    clearSounds();
    for (int frame = 0; frame < 20 && !level.jumpAirborne; ++frame) frames(1);
    EXPECT_TRUE(level.jumpAirborne) << "the spring threw the hero";
    EXPECT_EQ(played("Land"), 0);
}

// The stone's state counts down from 91, one for each frame the hero stands on it: 90, 60 and 30
// at the three pictures. At frame 80 it is still solid, and at frame 81 its tile leaves the map.
TEST_F(HeroJump, AStoneStoodOnCrumblesInThreeStepsAndFallsAway) {
    std::vector<std::string> rows = openRows(8, 7);
    rows[5][3] = 'c';
    gameEngine& level = play(itemsMap(rows, {{'c', 42}}));
    engine::Sprite* stone = nullptr;
    for (engine::Sprite* item : level.items)
        if (findObjectRecord(item) != nullptr && findObjectRecord(item)->param == 5.0f) stone = item;
    ASSERT_NE(stone, nullptr);
    placeHero(3, 5);
    const struct {
        int frames;  // since the hero stands on it, its state from 91
        const char* picture;
    } steps[] = {{1, "stone_normal_damaged_02.png"},
                 {31, "stone_normal_damaged_03.png"},
                 {61, "stone_normal_damaged_04.png"}};
    int done = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.picture);
        // The table counts from the start, so only the frames still lacking are run: 1, then 30,
        // then 30.
        frames(step.frames - done);
        done = step.frames;
        EXPECT_EQ(frameOf(stone), step.picture);
        EXPECT_EQ(objectRecord(stone).state, 91 - step.frames);
    }
    // Each of the three steps brings one sound and one entry in the effects list.
    EXPECT_EQ(played("StoneLoosePart"), 3);
    EXPECT_EQ(level.effects.size(), 3u);
    frames(80 - done);
    EXPECT_TRUE(stone->isVisible());
    EXPECT_EQ(itemsGid(3, 5), 42u);
    frames(1);
    // Gone for good by its opacity: the culling later in the frame shows whatever lies in view.
    EXPECT_EQ(stone->getOpacity(), 0);
    EXPECT_EQ(itemsGid(3, 5), 0u);
    // The record now holds the cell the stone stood in, column 3 and row 5.
    EXPECT_FLOAT_EQ(objectRecord(stone).startX, 3.0f);
    EXPECT_FLOAT_EQ(objectRecord(stone).startY, 5.0f);
    for (int frame = 0; frame < 60 && hero().y > rowTop(6); ++frame) frames(1);
    EXPECT_FLOAT_EQ(hero().y, rowTop(6) + 2.0f) << "through the stone's cell onto the row below";
}

// The first frame finds the wall but still falls normally, from -2.0 to -2.5, with or without the
// cling. In the second, a clinging hero is set back to -2.0 before gravity takes its 0.5, so he
// stays at -2.5 where a free fall reaches -3.0.
TEST_F(HeroJump, AFallingHeroClingsToAWallBesideItAndSlidesDownSlowly) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        std::vector<std::string> rows = openRows(8, 10);
        // The wall spans all eight rows of air, so he cannot drop past its lower end during the
        // test.
        for (int r = 0; r < 8; ++r) rows[static_cast<std::size_t>(r)][2] = 'w';
        gameEngine& level = play(itemsMap(rows, {{'w', 5}}));
        level.wallClingEnabled = allowed;
        // Ten points into column 3: the side probe half a tile left reaches into the wall.
        level.heroSprite->setPosition(level.tileMap->getPositionX() + 3 * kT + 10.0f, rowTop(2));
        level.fallAirborne = true;
        level.fallSpeed = -2.0f;
        frames(1);
        EXPECT_EQ(level.wallLeft, allowed);
        EXPECT_FLOAT_EQ(level.fallSpeed, -2.5f);
        frames(1);
        if (allowed) {
            EXPECT_FLOAT_EQ(level.fallSpeed, -2.5f) << "the slide replaces the fall, then gravity";
            EXPECT_EQ(level.heroState, 6);
            EXPECT_EQ(frameOf(level.heroSprite), "Pim_Jump_0003.png");
            EXPECT_LT(level.heroSprite->getScaleX(), 0.0f) << "faces the wall";
            EXPECT_EQ(level.jumpPhase, 2);
        } else {
            EXPECT_FLOAT_EQ(level.fallSpeed, -3.0f);
            EXPECT_FALSE(level.wallLeft);
        }
    }
}

}  // namespace
