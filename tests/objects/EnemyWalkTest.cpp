/*
 * Lets walking enemies take one or more frames over small hand-drawn maps and checks their steps,
 * turns, falls, tilt and kind. A map is a list of rows with the top one first, and letters stand
 * for the tile numbers given with it. In a frame a walker looks for walls and ground near its
 * body, may turn round or be set onto the ground, and otherwise moves by its speed or falls. A
 * positive speed goes to the left, so x drops as the enemy walks. Tests that loop over rows hide
 * the used enemy or rebuild the map, so that one case does not disturb the next.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Sprite.h>
#include <engine/TMXLayer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using objects_testing::kT;

// The fall of a walker without ground in one frame. It is constant and does not speed up as the
// fall of a knocked-out enemy does.
constexpr float kFall = 4.51f;

class EnemyWalk : public objects_testing::LevelObjects {};

TEST_F(EnemyWalk, WalkersTurnAtAWallAndStepTwiceTheNewWay) {
    // Walls in columns 3 and 7 of the row above the floor.
    useMap({"..........", "...x...x..", "xxxxxxxxxx"}, {{'x', 3}});
    const float floor = topOf(2);
    // Turning leaves the walker two steps the new way from its start: 118.5 + 2 * 1 = 120.5 at the
    // left wall and 178.5 - 2 * 1 = 176.5 at the right one. The red snail is started at the common
    // resting height and is set lower in the same frame.
    const struct {
        float kind;
        float x, speed;
        float expectX, expectY;
    } rows[] = {
        {2, 118.5f, 1.0f, 120.5f, restOn(2)},          // beetle walking left into column 3
        {2, 178.5f, -1.0f, 176.5f, restOn(2)},         // walking right into column 7
        {3, 118.5f, 1.0f, 120.5f, floor + 0.1f * kT},  // the red snail rests lower
        {4, 118.5f, 1.0f, 120.5f, restOn(2)},
        {7, 118.5f, 1.0f, 120.5f, restOn(2)},
        {14, 118.5f, 1.0f, 120.5f, restOn(2)},
        {18, 118.5f, 1.0f, 120.5f, restOn(2)},  // the piranha only moves sideways
        {450, 118.5f, 1.0f, 120.5f, restOn(2)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        SCOPED_TRACE(row.speed);
        engine::Sprite* walker = addEnemy(row.kind, row.x, restOn(2), row.speed);
        pass();
        EXPECT_FLOAT_EQ(walker->getPositionX(), row.expectX);
        EXPECT_NEAR(walker->getPositionY(), row.expectY, 1e-3f);
        EXPECT_FLOAT_EQ(objectRecord(walker).speed, -row.speed);
        // The sign is flipped, not taken from the direction: the scale ends at -1 for walkers that
        // turned right and for the one that turned left.
        EXPECT_FLOAT_EQ(walker->getScaleX(), -1.0f) << "facing turns with the speed";
        walker->setVisible(false);  // out of the next row's way
    }
}

TEST_F(EnemyWalk, WhatStopsAWalkersBody) {
    // What counts as solid depends on the edition: 146 turns a walker in edition 3 but not in
    // edition 1, and so does 115. A walker that is not stopped takes its plain step from 118.5 to
    // 117.5.
    const struct {
        int gid;
        int edition;
        bool turns;
    } rows[] = {
        {3, 3, true},    {44, 3, true},   {146, 3, true}, {148, 2, true},
        {146, 1, false}, {147, 1, false}, {115, 3, true},  // solid, a slope only under the walker's centre
        {115, 1, false},                                   // edition 1 has no slopes among its solid tiles
        {69, 3, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gid);
        SCOPED_TRACE(row.edition);
        useMap({"..........", "...w......", "xxxxxxxxxx"}, {{'x', 3}, {'w', row.gid}});
        m_level->edition = row.edition;
        engine::Sprite* walker = addEnemy(2, 118.5f, restOn(2), 1.0f);
        pass();
        EXPECT_FLOAT_EQ(walker->getPositionX(), row.turns ? 120.5f : 117.5f);
        walker->setVisible(false);
    }
}

TEST_F(EnemyWalk, AWallBesideTheBodyDoesNotTurnAWalkerOnASlope) {
    // A full slope down to the left under the beetle, a solid tile to its left.
    useMap({"..........", "...xs.....", ".........."}, {{'x', 3}, {'s', 101}});
    // The same x as in the wall test, where the beetle turns. Here its centre is over the slope,
    // so it keeps its speed of 1 and slides down by 0.7 both ways, towards the wall.
    engine::Sprite* beetle = addEnemy(2, 118.5f, 40.0f, 1.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(beetle).speed, 1.0f);
    EXPECT_NEAR(beetle->getPositionX(), 118.5f - 0.7f, 1e-4f);
    EXPECT_NEAR(beetle->getPositionY(), 40.0f - 0.7f, 1e-4f);
}

TEST_F(EnemyWalk, RedSnailTurnsAtTheEdgeWhereABlueSnailWalksOnAndFalls) {
    // A ledge over the floor.
    useMap({"..........", "..........", "....xxxx..", "..........", "xxxxxxxxxx"}, {{'x', 3}});
    const float ledgeRest = topOf(2) + 0.1f * kT;
    // Both start at 118 above the left end of the ledge, which begins at 4 * 27 = 108. The red
    // snail looks ahead for the edge and turns at once, ending at 118 + 2 = 120, while the blue
    // one just steps to 117.
    engine::Sprite* red = addEnemy(3, 118.0f, ledgeRest, 1.0f, 1.0f);
    engine::Sprite* blue = addEnemy(4, 118.0f, restOn(2), 1.0f, 2.0f);
    pass();
    EXPECT_FLOAT_EQ(red->getPositionX(), 120.0f) << "turned back and stepped twice";
    EXPECT_FLOAT_EQ(objectRecord(red).speed, -1.0f);
    EXPECT_FLOAT_EQ(blue->getPositionX(), 117.0f) << "one foot on the ledge still carries it";

    std::vector<float> heights{blue->getPositionY()};
    // One frame has already run, so the loop brings the total to 100 and the blue snail to 118 -
    // 100 = 18.
    for (int frame = 2; frame <= 100; ++frame) {
        pass();
        heights.push_back(blue->getPositionY());
        EXPECT_NEAR(red->getPositionY(), ledgeRest, 1e-3f) << "frame " << frame;
        // The red snail may stick out over either end of the ledge by up to 3 units before it
        // turns.
        EXPECT_GE(red->getPositionX(), 4 * kT - 3.0f);
        EXPECT_LE(red->getPositionX(), 8 * kT + 3.0f);
    }
    EXPECT_FLOAT_EQ(blue->getPositionX(), 18.0f) << "a step every frame, falling or not";
    EXPECT_NEAR(blue->getPositionY(), restOn(4), 1e-3f) << "held 0.17 tile above the floor";
    // The floor is two rows lower: 54 units at 4.51 a frame are just under 12 drops. The last
    // stretch is finished by setting the snail onto the floor, which is not a full drop, so the
    // count is only checked from below.
    int fallFrames = 0;
    for (std::size_t i = 1; i < heights.size(); ++i) {
        const float drop = heights[i - 1] - heights[i];
        if (std::fabs(drop - kFall) < 1e-3f) ++fallFrames;
    }
    EXPECT_GE(fallFrames, 10) << "it falls by 4.51 a frame";
}

TEST_F(EnemyWalk, ARedSnailOverNothingSinksAndKeepsWalking) {
    useMap({"....", "....", "...."}, {});
    // With no ground at all the edge rule must not make the snail turn to and fro on the spot. It
    // sinks 7 units in two frames, less than the 9.02 of the usual fall.
    engine::Sprite* red = addEnemy(3, 60.0f, 60.0f, 1.0f, 1.0f);
    pass(2);
    EXPECT_FLOAT_EQ(red->getPositionX(), 58.0f);
    EXPECT_FLOAT_EQ(red->getPositionY(), 53.0f);
}

TEST_F(EnemyWalk, SlopesMoveTiltAndTuckSnailsIn) {
    addFrame("Snail_red_Move_0001.png");
    addFrame("Snail_blue_Move_0001.png");
    addFrame("Snail_red_IntoShell_0006.png");
    addFrame("Snail_blue_IntoShell_0006.png");
    // The slope factors: a walker's step is multiplied by 0.8 on a half slope and by 0.7 on a full
    // one. A snail tucked in on its way down has its step divided by them instead, so it speeds
    // up.
    const float half = 0.8f;
    const float full = 0.7f;
    // On a full slope the height changes as much as x, on a half slope by half of it: a step of 1
    // on tile 111 gives 0.8 sideways and 0.4 down. A tucked red snail on tile 97 moves 1 / 0.7,
    // about 1.43, both ways. Tucking in needs a snail, a way down, edition 3 and no ghoul mode.
    // The tilt follows the slope and not the direction, so it is the same going up and down.
    const struct {
        const char* what;
        float kind;
        int gid;
        float speed;
        int edition;
        bool ghoul;
        float dx, dy;
        bool tucked;
        float rotation;
    } rows[] = {
        {"blue down a full slope to the left", 4, 101, 1, 3, false, -1 / full, -1 / full, true, -3},
        {"blue up the same slope", 4, 101, -1, 3, false, full, full, false, -3},
        {"red down a full slope to the right", 3, 97, -1, 3, false, 1 / full, -1 / full, true, 3},
        {"red up it", 3, 97, 1, 3, false, -full, full, false, 3},
        {"red down a half slope to the right", 3, 64, -1, 3, false, 1 / half, -0.5f / half, true, 3},
        {"blue down a half slope to the left", 4, 28, 1, 3, false, -1 / half, -0.5f / half, true, -3},
        {"edition 2 never tucks", 4, 101, 1, 2, false, -full, -full, false, -3},
        {"ghoul mode never tucks nor tilts", 4, 101, 1, 3, true, -full, -full, false, 0},
        {"a beetle only slows", 2, 101, 1, 3, false, -full, -full, false, -3},
        {"the boss never tilts", 14, 101, 1, 3, false, -full, -full, false, 0},
        {"111 is a slope outside edition 1", 2, 111, 1, 3, false, -half, -0.5f * half, false, -3},
        {"and empty ground in edition 1", 2, 111, 1, 1, false, -1, -kFall, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        useMap({".......", "..s....", "......."}, {{'s', row.gid}});
        m_level->edition = row.edition;
        m_level->ghoulTownEnabled = row.ghoul;
        engine::Sprite* enemy = addEnemy(row.kind, 67.0f, 45.0f, row.speed, row.kind == 3 ? 1.0f : 2.0f);
        const char* walking = row.kind == 3 ? "Snail_red_Move_0001.png" : "Snail_blue_Move_0001.png";
        const char* shell = row.kind == 3 ? "Snail_red_IntoShell_0006.png" : "Snail_blue_IntoShell_0006.png";
        // The picture is set before the frame, so that a snail that does not tuck in can be seen
        // to have kept it.
        enemy->setSpriteFrame(walking);
        pass();
        EXPECT_NEAR(enemy->getPositionX() - 67.0f, row.dx, 1e-4f);
        EXPECT_NEAR(enemy->getPositionY() - 45.0f, row.dy, 1e-4f);
        EXPECT_FLOAT_EQ(objectRecord(enemy).speed, row.speed) << "the slope scales the step, not the speed";
        EXPECT_FLOAT_EQ(enemy->getRotation(), row.rotation);
        if (row.kind == 3 || row.kind == 4) {
            EXPECT_EQ(objectRecord(enemy).state, row.tucked ? 1 : 0);
            EXPECT_TRUE(shows(enemy, row.tucked ? shell : walking));
        }
        enemy->setVisible(false);
    }
}

TEST_F(EnemyWalk, TiltTurnsTowardsTheSlopeAndEasesBackOnLevelGround) {
    useMap({"...", ".s.", "xxx"}, {{'s', 64}, {'x', 3}});
    // Speed 0 keeps the beetle on the slope tile for all ten frames, so only the tilt changes.
    engine::Sprite* beetle = addEnemy(2, 40.0f, 45.0f, 0.0f);  // standing still on a half slope
    std::vector<float> turns;
    for (int i = 0; i < 10; ++i) {
        pass();
        turns.push_back(beetle->getRotation());
    }
    // The tilt grows by 3 a frame and is cut off at 25, so the step after 24 is just 1.
    EXPECT_EQ(turns, (std::vector<float>{3, 6, 9, 12, 15, 18, 21, 24, 25, 25}));
    // Clearing the cell at column 1, row 1 leaves the floor below. The tilt starts back in the
    // very next frame, 25 - 3 = 22, even while the beetle is still on its way down, and stops at 0
    // instead of going from 1 to -2.
    m_level->itemsLayer->setTileGID(0, {1, 1});  // the slope is gone: the beetle drops to the floor
    turns.clear();
    for (int i = 0; i < 10; ++i) {
        pass();
        turns.push_back(beetle->getRotation());
    }
    EXPECT_EQ(turns, (std::vector<float>{22, 19, 16, 13, 10, 7, 4, 1, 0, 0}));
}

TEST_F(EnemyWalk, GroundSnapHoldsWalkersAboveTheRowLine) {
    // A beetle rests 0.17 * 27 = 4.59 above the floor. From 1.5 it is lifted and from 5 it is
    // lowered to that height; from 6 the floor is out of reach, so it falls to 6 - 4.51 = 1.49 and
    // is not caught in the same frame. The landing sound needs a change of height, so a beetle
    // already at rest makes none.
    const struct {
        float above;  // start height above the floor's top
        float expectY;
        bool landSound;  // in ghoul mode
    } rows[] = {
        {1.5f, 0.17f * kT, true},  // pulled up
        {0.17f * kT, 0.17f * kT, false},
        {5.0f, 0.17f * kT, true},     // the feet probe still reaches the floor
        {6.0f, 6.0f - kFall, false},  // too high: it falls
    };
    for (const bool ghoul : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.above);
            SCOPED_TRACE(ghoul);
            useMap({"....", "....", "xxxx"}, {{'x', 3}});
            m_level->ghoulTownEnabled = ghoul;
            engine::Sprite* beetle = addEnemy(2, 54.0f, topOf(2) + row.above, 0.5f);
            (void)played();
            pass();
            EXPECT_NEAR(beetle->getPositionY(), topOf(2) + row.expectY, 1e-3f);
            EXPECT_FLOAT_EQ(beetle->getPositionX(), 53.5f);
            const std::vector<std::string> sounds = played();
            // The list is checked for being empty first, because front() on an empty vector is
            // undefined.
            const bool landed = !sounds.empty() && sounds.front() == "Land.mp3";
            EXPECT_EQ(landed, ghoul && row.landSound);
            beetle->setVisible(false);
        }
    }
}

TEST_F(EnemyWalk, WalkersWithoutGround) {
    useMap({"....", "....", "...."}, {});
    // A param of -1 switches falling off but not walking. Opacity 0 stops both, so the hidden
    // beetle stays at (50, 50).
    const struct {
        const char* what;
        float kind;
        float param;
        float opacity;
        float dx, dy;
        float kindAfter;
    } rows[] = {
        {"a beetle falls", 2, 0, 255, -1, -kFall, 2},
        {"one that never falls walks on", 2, -1, 255, -1, 0, 2},
        {"a count walks sideways and counts on", 450, 0, 255, -1, 0, 451},
        {"an invisible walker stands", 2, 0, 0, 0, 0, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Sprite* walker = addEnemy(row.kind, 50.0f, 50.0f, 1.0f, row.param);
        walker->setOpacity(static_cast<int>(row.opacity));
        pass();
        EXPECT_FLOAT_EQ(walker->getPositionX(), 50.0f + row.dx);
        EXPECT_FLOAT_EQ(walker->getPositionY(), 50.0f + row.dy);
        EXPECT_FLOAT_EQ(objectRecord(walker).kind, row.kindAfter);
        walker->setVisible(false);
    }
}

TEST_F(EnemyWalk, ACountBelow500StopsWalkingOnTheFirstGround) {
    useMap({"....", "....", "xxxx"}, {{'x', 3}});
    // Both are on the ground from the start. In the first frame 450 still takes its step to 29 and
    // then becomes kind 1, which stands still. 550 is not ended by the ground and walks on, from
    // 80 to 78 in two frames.
    engine::Sprite* low = addEnemy(450, 30.0f, restOn(2), 1.0f);
    engine::Sprite* high = addEnemy(550, 80.0f, restOn(2), 1.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(low).kind, 1.0f);
    EXPECT_FLOAT_EQ(objectRecord(high).kind, 551.0f) << "it counts a step a frame";
    pass();
    EXPECT_FLOAT_EQ(low->getPositionX(), 29.0f) << "kind 1 no longer walks";
    EXPECT_FLOAT_EQ(high->getPositionX(), 78.0f);
}

TEST_F(EnemyWalk, LandingMarksAParamOf50To99) {
    useMap({"....", "....", "xxxx"}, {{'x', 3}});
    // The range includes 50 and ends before 100: 99.5 is still marked with 101, while 49 and 100
    // stay as they are.
    const struct { float param, after; } rows[] = {{49, 49}, {50, 101}, {99.5f, 101}, {100, 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.param);
        engine::Sprite* beetle = addEnemy(2, 54.0f, restOn(2), 0.0f, row.param);
        pass();
        EXPECT_FLOAT_EQ(objectRecord(beetle).param, row.after);
        beetle->setVisible(false);
    }
}

TEST_F(EnemyWalk, TheChasingBeetleSteersToTheHero) {
    useMap({"..........", "..........", "xxxxxxxxxx"}, {{'x', 3}});
    // Outside ghoul mode the beetle takes its full speed of 2 towards the hero at once. In ghoul
    // mode the speed changes by 0.05 a frame up to 1.5: 0.75 becomes 0.70, and -1.48 would be
    // -1.53 but is held at -1.5. At 0.02 the change crosses zero to -0.03, and the facing flips
    // with it.
    const struct {
        bool ghoul;
        float heroDx;
        float speed, facing;
        float speedAfter, facingAfter;
    } rows[] = {
        {false, 100, 1.25f, 1, -2, -1},
        {false, -100, -1.25f, -1, 2, 1},
        {false, 0.5f, 1.25f, 1, 0, 1},  // within a unit it stops dead
        {true, 100, 0.75f, 1, 0.70f, 1},
        {true, 100, 0.02f, 1, -0.03f, -1},
        {true, 100, -1.48f, -1, -1.5f, -1},
        {true, -100, 1.5f, 1, 1.5f, 1},
        {true, -100, -1.0f, -1, -0.95f, -1},
        {true, 0.5f, 0.75f, 1, 0.75f, 1},  // ghoul mode keeps its speed there
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.heroDx);
        SCOPED_TRACE(row.speed);
        m_level->ghoulTownEnabled = row.ghoul;
        engine::Sprite* beetle = addEnemy(28, 135.0f, restOn(2), row.speed);
        beetle->setScaleX(row.facing);
        // The hero is high above the beetle, so they do not touch and only the sideways distance
        // steers it.
        m_hero->setPosition(135.0f + row.heroDx, 200.0f);
        pass();
        EXPECT_NEAR(objectRecord(beetle).speed, row.speedAfter, 1e-5f);
        EXPECT_FLOAT_EQ(beetle->getScaleX(), row.facingAfter);
        // The step already uses the new speed: steering comes before walking in the same frame.
        EXPECT_NEAR(beetle->getPositionX(), 135.0f - row.speedAfter, 1e-4f);
        beetle->setVisible(false);
    }
}

TEST_F(EnemyWalk, ProbesOffTheMapReadEmptyCells) {
    // The map is solid all over, so a probe that was clamped to its edge or wrapped round would
    // find ground and stop the fall.
    useMap({"xxxx", "xxxx", "xxxx"}, {{'x', 3}});
    const float huge = 1.0e8f;
    // These cover each side of the map and values far beyond the range of an int. Turning such a
    // float into an int is undefined in C++, so a place has to be ruled out before a cell number
    // is made from it.
    const engine::Vec2 places[] = {{huge, -huge},     {-huge, huge},
                                   {-3000.0f, 40.0f}, {500.0f, -200.0f},
                                   {40.0f, 5000.0f},  {std::numeric_limits<float>::max(), 0.0f}};
    std::vector<engine::Sprite*> walkers;
    for (const engine::Vec2& at : places) walkers.push_back(addEnemy(2, at.x, at.y, 1.0f));
    pass(3);
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        // Near 1.0e8 neighbouring floats are 8 apart, so a drop of 3 * 4.51 = 13.53 cannot be
        // stored exactly. The comparison allows 4 such gaps, which covers the rounding of the
        // three frames.
        EXPECT_FLOAT_EQ(walkers[i]->getPositionY(), places[i].y - 3 * kFall) << "no ground out there";
    }
}

TEST_F(EnemyWalk, ALevelWithoutMapHasNoGround) {
    // No map is set up here, so the search for ground has to cope with having none and the beetle
    // falls as over empty cells.
    engine::Sprite* beetle = addEnemy(2, 50.0f, 50.0f, 1.0f);
    pass();
    EXPECT_FLOAT_EQ(beetle->getPositionY(), 50.0f - kFall);
}

}  // namespace
