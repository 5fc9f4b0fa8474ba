// The hero's run: acceleration, caps and slides, the scroll line, walls, water, springs, hazards,
// tutorial tiles, speed levels and the idle cycles.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "hud/gameTutorial.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"
#include "objects/gameWater.h"

#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::kFrameTime;
using play_testing::kT;
using play_testing::LevelSetup;
using HeroRun = play_testing::PlayTest;

// A run moves speed / 3 * 32 points a second, so 22 gives about 234.7, or roughly 3.9 points a
// frame at 60 frames a second.
constexpr float kRunStep = 22.0f / 3.0f * 32.0f * kFrameTime;  // points a frame at full speed

// Four rows of air over two rows of ground, `width` columns.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

// The cast yields null for children of other types, so nothing but tutorial pictures is counted.
int tutorialsShown(gameEngine& level) {
    int count = 0;
    for (engine::Node* child : level.getChildren())
        if (dynamic_cast<gameTutorial*>(child) != nullptr) ++count;
    return count;
}

// A press leaves a speed of 1, and 21 are missing to 22. At 1 a frame that takes 21 frames, and at
// a quarter a frame on ice 84.
TEST_F(HeroRun, AHeldRunReachesFullSpeedAFrameAtATimeAndFourTimesSlowerOnIce) {
    const struct {
        const char* ground;
        bool ice;
        int frames;  // from the press's speed of 1 to 22
    } rows[] = {{"plain", false, 21}, {"ice", true, 84}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ground);
        const std::string ice = row.ice ? std::string(20, 'i') : std::string(20, '.');
        std::vector<std::string> info(6, std::string(20, '.'));
        // Ice is marked in the Info layer on row 4, the same cells as the top ground row of the
        // Items layer.
        info[4] = ice;
        gameEngine& level =
            play({layer("Items", flatRows(20), {{'#', 2}}), layer("Info", info, {{'i', 172}})});
        placeHero(2, 4);
        level.runSpeedRight = 1.0f;
        level.runTargetBase = 22.0f;
        // Stops one frame short, so that reaching full speed too early fails as surely as reaching
        // it too late.
        frames(row.frames - 1);
        EXPECT_LT(level.runSpeedRight, 22.0f);
        frames(1);
        EXPECT_FLOAT_EQ(level.runSpeedRight, 22.0f);
        frames(10);
        EXPECT_FLOAT_EQ(level.runSpeedRight, 22.0f);
        EXPECT_FLOAT_EQ(level.stepX, 22.0f / 3.0f * 32.0f);
    }
}

// The target stays at 22 in every row, and the hero's condition changes the cap: 26 when faster,
// 10 in water, 15 with both. Forty frames cover the longest climb, the 25 steps from 1 to 26.
TEST_F(HeroRun, RunSpeedCapsOnLandAndInWater) {
    const struct {
        bool faster;
        bool swimming;
        float cap;
    } rows[] = {{false, false, 22.0f}, {true, false, 26.0f}, {false, true, 10.0f}, {true, true, 15.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "faster " << row.faster << ", swimming " << row.swimming);
        gameEngine& level = play(itemsMap(flatRows(40)));
        placeHero(2, 4);
        // Far more frames than the test runs, so the bonus cannot end before the cap is checked.
        level.runFasterFrames = row.faster ? 10000 : 0;
        level.swimming = row.swimming ? 1 : 0;
        level.runSpeedRight = 1.0f;
        level.runTargetBase = 22.0f;
        frames(40);
        EXPECT_FLOAT_EQ(level.runSpeedRight, row.cap);
    }
}

// Letting go of a run of 10 leaves -20, which climbs back to 0 by 1 a frame, or by a quarter on
// ice: 20 and 80 frames. The sign marks the slide and not its direction, so the hero still moves
// right.
TEST_F(HeroRun, AReleasedRunSlidesOutOnePerFrameOrAQuarterOnIce) {
    const struct {
        bool ice;
        int frames;
    } rows[] = {{false, 20}, {true, 80}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ice);
        std::vector<std::string> info(6, std::string(40, '.'));
        if (row.ice) info[4] = std::string(40, 'i');
        gameEngine& level =
            play({layer("Items", flatRows(40), {{'#', 2}}), layer("Info", info, {{'i', 172}})});
        placeHero(2, 4);
        frames(2);
        level.runSpeedRight = -20.0f;  // a run of 10 let go
        frames(row.frames - 1);
        EXPECT_LT(level.runSpeedRight, 0.0f);
        const float sliding = heroMapX();
        frames(1);
        EXPECT_FLOAT_EQ(level.runSpeedRight, 0.0f);
        EXPECT_GT(heroMapX(), sliding) << "the hero slides in the run's direction";
        // One more frame runs before the resting place is noted, because a frame moves the hero by
        // the step worked out in the frame before.
        frames(1);
        const float stopped = heroMapX();
        frames(5);
        EXPECT_FLOAT_EQ(heroMapX(), stopped);
    }
}

// A run of 22 let go gives -44, which the first frame on the ground cuts to -25, or to -10 in the
// super costume. Slides are divided by 10 where runs are divided by 3, so a slide of 25 moves 25 /
// 10 * 32 = 80 points a second.
TEST_F(HeroRun, ASlideOnTheGroundIsHeldToTwentyFiveOrTenInTheSuperCostume) {
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super);
        gameEngine& level = play(itemsMap(flatRows(40)));
        placeHero(2, 4);
        frames(2);
        level.superCostume = super;
        level.runSpeedRight = -44.0f;
        frames(1);
        EXPECT_FLOAT_EQ(level.runSpeedRight, super ? -10.0f : -25.0f);
        EXPECT_FLOAT_EQ(level.stepX, (super ? 10.0f : 25.0f) / 10.0f * 32.0f);
    }
}

// Frames 1 and 2 leave the slide at -20, frame 3 makes it -19 and frame 6 makes it -18. The hero
// starts at the top row so that he is still in the air for all six.
TEST_F(HeroRun, InTheAirASlideDecaysOnlyEveryThirdFrame) {
    gameEngine& level = play(itemsMap(flatRows(40)));
    level.heroSprite->setPosition(columnMiddle(2), rowTop(0));
    level.fallAirborne = true;
    level.runSpeedRight = -20.0f;
    frames(2);
    EXPECT_FLOAT_EQ(level.runSpeedRight, -20.0f);
    frames(1);
    EXPECT_FLOAT_EQ(level.runSpeedRight, -19.0f);
    frames(3);
    EXPECT_FLOAT_EQ(level.runSpeedRight, -18.0f);
}

// Both directions hold a speed for a while. The new run waits at 1 as long as the old slide is
// below 0, and it grows from the very frame that ends the slide: 2 in that frame, then 6 after
// four more.
TEST_F(HeroRun, ReversingAtFullSpeedSlidesOutBeforeTheNewRunGrows) {
    gameEngine& level = play(itemsMap(flatRows(40)));
    placeHero(10, 4);
    frames(2);
    // What a left press leaves of a run of 22 on the ground.
    level.runSpeedRight = -4.0f;
    level.runSpeedLeft = 1.0f;
    frames(3);
    EXPECT_FLOAT_EQ(level.runSpeedRight, -1.0f);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(level.runSpeedRight, 0.0f);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 2.0f);
    frames(4);
    EXPECT_FLOAT_EQ(level.runSpeedLeft, 6.0f);
    // A negative horizontal scale is the mirrored picture, which faces left.
    EXPECT_LT(level.heroSprite->getScaleX(), 0.0f) << "faces left once the run passes 5";
}

// Up to about 190 points on the screen the hero himself moves; beyond that the map moves left
// under him. His place on the map has to grow evenly through both, so it is checked against the
// step count across the change.
TEST_F(HeroRun, PastItsScrollLineTheHeroStaysAndTheLevelScrolls) {
    std::vector<std::string> rows = flatRows(60);
    rows[3][55] = 'g';  // the goal sets how far the level scrolls
    gameEngine& level = play(itemsMap(rows, {{'g', 13}}));
    placeHero(2, 4);
    const float startMapX = heroMapX();
    const float mapX = level.tileMap->getPositionX();
    level.runSpeedRight = 22.0f;
    level.runTargetBase = 22.0f;
    frames(60);
    // The first frame moves by the step of the frame before, none.
    EXPECT_NEAR(heroMapX(), startMapX + 59 * kRunStep, 0.01f);
    EXPECT_GT(hero().x, 190.0f);
    // The step that crosses the line still moves the hero, so he can come to rest up to one step
    // beyond it.
    EXPECT_LE(hero().x, 190.0f + kRunStep);
    EXPECT_LT(level.tileMap->getPositionX(), mapX);
    const float screenX = hero().x;
    frames(10);
    EXPECT_FLOAT_EQ(hero().x, screenX);
    EXPECT_NEAR(heroMapX(), startMapX + 69 * kRunStep, 0.01f);
}

// The counterpart of the scroll test: once the map may move no further, the run has to go back
// into the hero's own screen position, or he would stand still at the line.
TEST_F(HeroRun, WithoutScrollRoomTheHeroRunsOnPastTheLine) {
    gameEngine& level = play(itemsMap(flatRows(60)));
    placeHero(2, 4);
    // Without a goal the scroll end is the map's own start: the world may scroll no further left
    // than one frame's step past it.
    const float scrollEnd = level.scrollEndX + level.visibleWidth - 480.0f;
    level.runSpeedRight = 22.0f;
    level.runTargetBase = 22.0f;
    frames(60);
    EXPECT_GT(hero().x, 190.0f + kRunStep);
    EXPECT_GE(level.tileMap->getPositionX(), scrollEnd - kRunStep);
}

// He may come to within one step of the wall but not enter it. The further 120 frames catch a slow
// creep, where a small speed that keeps growing again would push him in bit by bit.
TEST_F(HeroRun, ARunStopsAtAWallAndNeverWorksIntoIt) {
    const struct {
        const char* side;
        int wallColumn;
        bool right;
    } rows[] = {{"right", 10, true}, {"left", 2, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.side);
        std::vector<std::string> map = flatRows(14);
        for (int r = 0; r < 4; ++r)
            map[static_cast<std::size_t>(r)][static_cast<std::size_t>(row.wallColumn)] = '#';
        gameEngine& level = play(itemsMap(map));
        placeHero(6, 4);
        (row.right ? level.runSpeedRight : level.runSpeedLeft) = 22.0f;
        level.runTargetBase = 22.0f;
        frames(60);
        // The side probe, 10.5 points out from the hero's middle, stays out of the wall.
        const float wallEdge = row.right ? row.wallColumn * kT : (row.wallColumn + 1) * kT;
        const float probe = heroMapX() + (row.right ? 10.5f : -10.5f);
        // The two sides differ at the edge itself: a point exactly on 10 * kT already belongs to
        // column 10, the right wall, while one exactly on 3 * kT is just clear of column 2, the
        // left wall.
        EXPECT_TRUE(row.right ? probe < wallEdge : probe >= wallEdge) << probe;
        EXPECT_NEAR(probe, wallEdge, kRunStep);
        EXPECT_LE(row.right ? level.runSpeedRight : level.runSpeedLeft, 2.0f);
        const float x = heroMapX();
        frames(120);
        EXPECT_FLOAT_EQ(heroMapX(), x);
    }
}

// Standing on the spring tile is enough, without the jump button. The throw and its first decay
// fall into one frame, so the speed seen is 13.0 and not 13.5.
TEST_F(HeroRun, ASpringUnderTheFeetThrowsTheHeroUpWithoutAPress) {
    std::vector<std::string> rows = flatRows(8);
    rows[4][3] = 's';
    gameEngine& level = play(itemsMap(rows, {{'s', 210}}));
    placeHero(3, 4);
    const float y = hero().y;
    frames(1);
    EXPECT_TRUE(level.jumpAirborne);
    EXPECT_FALSE(level.fallAirborne);
    EXPECT_FLOAT_EQ(level.jumpSpeed, 13.5f - 0.5f) << "13.5, less this frame's decay";
    EXPECT_EQ(level.jumpPhase, 1);
    EXPECT_EQ(level.heroState, 4);
    EXPECT_EQ(played("Sprungfeder"), 1);
    int puffs = 0;
    for (engine::Sprite* enemy : level.enemies) {
        const LevelObjectRecord* record = findObjectRecord(enemy);
        // A param of 4 is the start of a puff's count, so the four found here are new and have not
        // been stepped yet.
        if (record != nullptr && record->kind == 16.0f && record->param == 4.0f) ++puffs;
    }
    EXPECT_EQ(puffs, 4);
    frames(10);
    EXPECT_GT(hero().y, y + 50.0f);
}

// The deadly tile is on row 3 although the hero stands on row 4: his feet rest 2 points above the
// ground's top edge and so lie in the row of air above it.
TEST_F(HeroRun, DeadlyWaterAtTheFeetKillsTheHero) {
    std::vector<std::string> water(6, std::string(8, '.'));
    water[3][3] = 'x';
    gameEngine& level = play({layer("Items", flatRows(8), {{'#', 2}}),
                              layer("Info", std::vector<std::string>(6, "........"), {}),
                              layer("Waterbridge", water, {{'x', 169}})});
    placeHero(3, 4);
    level.runSpeedRight = 10.0f;
    frames(1);
    EXPECT_TRUE(m_gui->gameOverShown);
    EXPECT_FLOAT_EQ(level.stepY, 0.0f);
    // The frame of the death still runs the hero's physics; from the next only the death plays:
    // the hero hops straight up and out of the level.
    frames(1);
    EXPECT_EQ(level.heroState, 7);
    const engine::Vec2 dead = hero();
    frames(5);
    // The run of 10 set before the death must not carry him sideways during the hop.
    EXPECT_FLOAT_EQ(hero().x, dead.x);
    EXPECT_GT(hero().y, dead.y);
}

// Covers the way in and the way out. Entering sets the swim counter, moves the hero from height 3
// to -2 so that the water is drawn over him, and splashes the surface; leaving puts the counter
// back to 0 and the height back to 3.
TEST_F(HeroRun, FallingIntoWaterSplashesTheSurfaceAndSwimsBehindIt) {
    const std::vector<std::string> water = {"........", "........", "........", "..wwww..",
                                            "..bbbb..", "........", "........"};
    const std::vector<std::string> items = {"........", "........", "........", "........",
                                            "........", "########", "########"};
    gameEngine& level =
        play({layer("Items", items, {{'#', 2}}), layer("Info", std::vector<std::string>(7, "........"), {}),
              layer("Waterbridge", water, {{'w', 150}, {'b', 168}})});
    // The four surface tiles side by side make one water object, not four.
    ASSERT_EQ(level.waters.size(), 1u);
    auto* surface = dynamic_cast<gameWater*>(level.waters[0]);
    ASSERT_NE(surface, nullptr);
    level.heroSprite->setPosition(columnMiddle(3), rowTop(3) + 20.0f);
    level.fallAirborne = true;
    level.fallSpeed = -2.0f;
    int frame = 0;
    while (level.swimming == 0 && frame < 30) {
        frames(1);
        ++frame;
    }
    ASSERT_NE(level.swimming, 0);
    EXPECT_EQ(level.jumpPhase, 3);
    EXPECT_EQ(level.heroSprite->getLocalZOrder(), -2);
    EXPECT_EQ(played("DiveInWater"), 1);
    EXPECT_LT(surface->lastSplashStrength(), 0.0f) << "twice the falling step";
    // The splash is given in the surface's own coordinates, so its left edge is taken off the
    // hero's place on the map.
    EXPECT_NEAR(surface->lastSplashX(), heroMapX() - surface->getPositionX(), 0.01f);

    // A stroke that takes the feet up through the surface leaves the water.
    level.heroSprite->setPositionY(rowTop(3) - 10.0f);
    level.jumpAirborne = true;
    level.fallAirborne = false;
    level.jumpSpeed = 7.0f;
    // Clears what is left of the dive, so no old downward step acts in the frame that should take
    // him out.
    level.stepY = 0.0f;
    frames(1);
    EXPECT_EQ(level.swimming, 0);
    EXPECT_EQ(level.heroSprite->getLocalZOrder(), 3);
    EXPECT_EQ(level.heroState, 4);
}

// The sign has to fire once and then stay quiet for as long as the hero is around, even after the
// picture has been closed. Only moving far enough away arms it again.
TEST_F(HeroRun, ATutorialSignOpensItsPictureOnceWhileTheHeroStaysNearIt) {
    std::vector<std::string> rows = flatRows(14);
    rows[3][3] = 't';
    gameEngine& level = play(itemsMap(rows, {{'t', 243}}));
    placeHero(3, 4);
    frames(1);
    ASSERT_EQ(tutorialsShown(level), 1);
    ASSERT_NE(gameGUI::newGameTutorial, nullptr);
    EXPECT_EQ(gameGUI::newGameTutorial->tutorialType, 1);
    EXPECT_EQ(gameGUI::newGameTutorial->getLocalZOrder(), 10);
    frames(20);
    EXPECT_EQ(tutorialsShown(level), 1);
    // The picture holds the level until it is touched, once it has faded in.
    frames(40);
    tap({240, 160});
    frames(1);
    ASSERT_EQ(tutorialsShown(level), 0);
    // Two columns away and back it does not open again; three columns away it may.
    placeHero(5, 4);
    // A frame has to run at each place, since the distance to the sign is looked at in the step
    // and not when the hero is moved.
    frames(1);
    placeHero(3, 4);
    frames(1);
    EXPECT_EQ(tutorialsShown(level), 0);
    placeHero(7, 4);
    frames(1);
    placeHero(3, 4);
    frames(1);
    EXPECT_EQ(tutorialsShown(level), 1);
}

// The tile does nothing until a page is waiting. A pending value of 3 marks the page of the C
// setting as shown and leaves B alone; it is then used up, so the tile does not start the page
// again.
TEST_F(HeroRun, ALevelTutorialTileStartsItsPageAndHoldsTheHero) {
    std::vector<std::string> rows = flatRows(14);
    rows[3][4] = 'f';
    gameEngine& level = play(itemsMap(rows, {{'f', 31}}));
    placeHero(4, 4);
    frames(2);
    EXPECT_EQ(level.tutorialPause, 0) << "no page waits";
    level.pendingLevelTutorial = 3;
    level.runSpeedRight = 12.0f;
    frames(1);
    EXPECT_TRUE(settings().getBool("tutLevelCShowed"));
    EXPECT_FALSE(settings().getBool("tutLevelBShowed"));
    EXPECT_EQ(level.tutorialPause, 1);
    EXPECT_EQ(level.pendingLevelTutorial, 0);
    EXPECT_LT(level.runSpeedRight, 0.0f) << "the run was stopped into a slide";
}

// A single tile 34 in the Info layer, here in the far corner, makes the whole level a speed level.
// The run is then set to 22 in the first frame, without a press and without the growth from 1.
TEST_F(HeroRun, ASpeedLevelRunsTheHeroRightAtFullSpeed) {
    std::vector<std::string> info(6, std::string(30, '.'));
    info[0][0] = 'z';
    gameEngine& level = play({layer("Items", flatRows(30), {{'#', 2}}), layer("Info", info, {{'z', 34}})});
    EXPECT_TRUE(level.speedLevel);
    placeHero(2, 4);
    frames(1);
    EXPECT_FLOAT_EQ(level.runSpeedRight, 22.0f);
    EXPECT_FLOAT_EQ(level.runTargetBase, 22.0f);
    frames(5);
    EXPECT_FLOAT_EQ(level.runSpeedRight, 22.0f);
    // Thrown back hard in the air, the run is left to slide out first.
    level.heroSprite->setPositionY(rowTop(0));
    level.fallAirborne = true;
    level.runSpeedRight = -30.0f;
    frames(1);
    // Still beyond -25, so neither the forced run nor the limit for slides on the ground has been
    // applied in the air.
    EXPECT_LT(level.runSpeedRight, -25.0f);
}

// The pinned draw decides the cycle: 50 gives the short one and 9 the long one. Pictures last 7
// frames each. In the long cycle 0002 shows at frame 7 and 0007 at frame 42, five pictures later,
// with states 34 and 39; after that it runs backwards, to 0006 at frame 49.
TEST_F(HeroRun, AStillHeroPlaysTheShortIdleCycleAndOneTimeInNineTheLongOne) {
    const struct {
        std::uint32_t draw;
        int frames;  // after the landing frame
        const char* picture;
        int state;
    } rows[] = {
        {50, 8, "Pim_Idle_0002.png", 2},   {50, 22, "Pim_Idle_0004.png", 40},
        {50, 29, "Pim_Idle_0005.png", 41}, {50, 50, "Pim_Idle_0002.png", 2},
        {9, 7, "Pim_Idle2_0002.png", 34},  {9, 42, "Pim_Idle2_0007.png", 39},
        {9, 49, "Pim_Idle2_0006.png", 38},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.picture << " after " << row.frames);
        // Pinned before the level starts, so no draw made during its start can come from an
        // unpinned generator.
        engine::pinRandom({row.draw});
        gameEngine& level = play(itemsMap(flatRows(8)));
        placeHero(3, 4);
        // The landing frame is run on its own, because the table counts from the frame after it.
        frames(1);
        frames(row.frames);
        EXPECT_EQ(frameOf(level.heroSprite), row.picture);
        EXPECT_EQ(level.heroState, row.state);
    }
}

}  // namespace
