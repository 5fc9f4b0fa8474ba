// The object animation ticker and the hero's own animation: frames by phase in both editions'
// phase counts, coins, portals, the shine that leaves other countdowns alone, ambient particles,
// the run cycle, dust, and the hat and helmet over the hero.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using play_testing::kT;
using play_testing::LevelSetup;

// Rows count from the top, so rows 0 to 3 are empty and rows 4 and 5 are solid. Tests that put the
// hero on row 4, or lay ice there, rely on that split.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

/// A level whose ticker is driven by hand, one tick a call, from phase 0.
class Animation : public play_testing::PlayTest {
protected:
    // Plays a fresh level and takes its ticker off the scheduler. Tests may then run real frames
    // or seconds without adding ticks, and the nth call of AnimationFkt is the nth tick.
    gameEngine& tickedLevel(const LevelSetup& setup = {}) {
        gameEngine& level = play(itemsMap(flatRows(30)), setup);
        level.unschedule("AnimationFkt");
        // The phase is a static member, so it outlives a level. Without this reset the second row
        // of a table test would start at whatever phase the first row ended on.
        gameEngine::animationPhase = 0;
        return level;
    }

    // The sprite starts without a frame, so frameOf gives an empty string until the ticker sets
    // one. Tests use that to tell an enemy that was skipped from one that was drawn. The sprite
    // must be in the enemies list as well as a child of the level.
    engine::Sprite* addEnemy(gameEngine& level, float kind) {
        engine::Sprite* enemy = engine::Sprite::create();
        objectRecord(enemy).kind = kind;
        enemy->setPosition(200, 100);
        level.addChild(enemy, 2);
        level.enemies.append(enemy);
        return enemy;
    }

    // Like addEnemy, but the item hangs under the tile map instead of the level and goes into the
    // items list. It has no frame at first either, and its param and state are left for the test
    // to set.
    engine::Sprite* addItem(gameEngine& level, float kind) {
        engine::Sprite* item = engine::Sprite::create();
        objectRecord(item).kind = kind;
        level.tileMap->addChild(item, 1);
        level.items.append(item);
        return item;
    }

    /// The frames `sprite` shows over `ticks` ticks, each read after its tick.
    std::vector<std::string> framesOver(gameEngine& level, const engine::Sprite* sprite, int ticks) {
        std::vector<std::string> shown;
        for (int i = 0; i < ticks; ++i) {
            level.AnimationFkt(0.0f);
            shown.push_back(frameOf(sprite));
        }
        return shown;
    }

    // Fills one number at a time into the pattern, so the pattern must hold exactly one integer
    // conversion: "Snail_red_Move_000%d.png" with {1, 2} gives Snail_red_Move_0001.png and
    // Snail_red_Move_0002.png. A name of 128 characters or more would be cut short by snprintf.
    static std::vector<std::string> names(const char* pattern, const std::vector<int>& numbers) {
        std::vector<std::string> out;
        for (int n : numbers) {
            char name[128];
            std::snprintf(name, sizeof name, pattern, n);
            out.emplace_back(name);
        }
        return out;
    }
};

// The beetle shows the phase count minus the phase: with eight phases, phase 0 gives 8 and phase 7
// gives 1, and with four, phase 0 gives 4. The snail counts upwards through four frames, so it
// goes round twice in eight phases.
TEST_F(Animation, EnemiesStepThroughTheirFramesOnThePhaseOfTheirEdition) {
    addFrames("StingBeetle_000%d.png", 1, 8);
    addFrames("Snail_red_Move_000%d.png", 1, 4);
    const struct {
        int edition;
        float kind;
        const char* pattern;
        std::vector<int> frames;
    } rows[] = {
        {1, 7.0f, "StingBeetle_000%d.png", {4, 3, 2, 1, 4, 3}},           // four phases, counted down
        {3, 7.0f, "StingBeetle_000%d.png", {8, 7, 6, 5, 4, 3, 2, 1, 8}},  // eight phases
        {3, 3.0f, "Snail_red_Move_000%d.png", {1, 2, 3, 4, 1, 2, 3, 4, 1}},
        {1, 3.0f, "Snail_red_Move_000%d.png", {1, 2, 3, 4, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "edition " << row.edition << ", " << row.pattern);
        LevelSetup setup;
        setup.edition = row.edition;
        gameEngine& level = tickedLevel(setup);
        engine::Sprite* enemy = addEnemy(level, row.kind);
        // The length of the expected list sets the number of ticks. Each list is longer than one
        // full cycle, so the wrap is checked too: the ninth beetle tick in edition 3 is back at
        // phase 0 and frame 8.
        EXPECT_EQ(framesOver(level, enemy, static_cast<int>(row.frames.size())),
                  names(row.pattern, row.frames));
    }
}

// Two toads of the same kind differ only in param, 51 for the sleeping one and 52 for the one
// awake, so param alone must decide which of them is animated.
TEST_F(Animation, HiddenEnemiesAndSleepingToadsKeepTheirFrame) {
    addFrames("Toad_000%d.png", 1, 7);
    gameEngine& level = tickedLevel();
    engine::Sprite* hidden = addEnemy(level, 7.0f);
    hidden->setVisible(false);
    engine::Sprite* sleeping = addEnemy(level, 20.0f);
    objectRecord(sleeping).param = 51.0f;
    engine::Sprite* awake = addEnemy(level, 20.0f);
    objectRecord(awake).param = 52.0f;
    // These three ticks drive all the enemies, although only the hidden one is read after each.
    // The toad that is awake goes through 6, 5 and 4 meanwhile, which is why the checks below need
    // no ticks of their own.
    EXPECT_EQ(framesOver(level, hidden, 3), std::vector<std::string>(3, ""));
    EXPECT_EQ(frameOf(sleeping), "");
    EXPECT_EQ(frameOf(awake), "Toad_0004.png") << "the third step back from 6";
}

// Checks both halves of a tick. A paused tick must neither draw nor advance the phase, or the
// animation would jump when play goes on. The tick that does run draws for phase 0, frame 8, and
// leaves the phase at 1, so drawing comes before counting.
TEST_F(Animation, TheTickerRestsWhileTheInterfaceIsPaused) {
    addFrames("StingBeetle_000%d.png", 1, 8);
    gameEngine& level = tickedLevel();
    engine::Sprite* enemy = addEnemy(level, 7.0f);
    m_gui->busyFlag = true;
    level.AnimationFkt(0.0f);
    EXPECT_EQ(frameOf(enemy), "");
    EXPECT_EQ(gameEngine::animationPhase, 0);
    m_gui->cameraWhilePaused = true;  // the camera runs on while paused: so does the ticker
    level.AnimationFkt(0.0f);
    EXPECT_EQ(frameOf(enemy), "StingBeetle_0008.png");
    EXPECT_EQ(gameEngine::animationPhase, 1);
}

// A frame is 1 + phase + row offset. In edition 3 the first tick flips the offset from 0 to 8,
// giving 1 + 0 + 8 = 9; phase 7 gives 16, and the next phase 0 flips the offset back and gives 1.
// Edition 1 does the same with four phases and an offset of 4.
TEST_F(Animation, CoinsTurnThroughTwoRowsOfFrames) {
    addFrames("pickup_coin_%02d.png", 1, 16);
    const struct {
        int edition;
        std::vector<int> frames;
    } rows[] = {
        {3, {9, 10, 11, 12, 13, 14, 15, 16, 1, 2}},  // the row offset flips at phase 0: 8 frames on
        {1, {5, 6, 7, 8, 1, 2, 3, 4, 5}},            // four phases, half the offset
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        LevelSetup setup;
        setup.edition = row.edition;
        gameEngine& level = tickedLevel(setup);
        engine::Sprite* coin = addItem(level, 2.0f);
        EXPECT_EQ(framesOver(level, coin, static_cast<int>(row.frames.size())),
                  names("pickup_coin_%02d.png", row.frames));
    }
}

TEST_F(Animation, AHiddenItemShowsWhatItWouldShowHadItBeenTickedAllAlong) {
    // Hidden items are left out of the ticker and catch up when they show. Beside each a twin
    // stays shown and is ticked every time: once shown, the hidden one's counts must match it,
    // however long it was hidden (the catch-up leaves out whole periods of a long wait), and so
    // must its picture where the kind draws the same hidden or shown.
    addFrames("pickup_coin_%02d.png", 1, 16);
    addFrames("stone_normal01_%02d.png", 1, 4);
    addFrames("Candle_%d.png", 1, 8);
    addFrames("pickup_shamrock_%02d.png", 1, 6);
    const struct {
        const char* name;
        int edition;
        float kind;
        float param;
        bool drawsHidden;  // its pictures do not depend on whether it shows
    } kinds[] = {
        {"coin", 3, 2.0f, 0.0f, true},           {"shining stone", 3, 0.0f, 1.0f, false},
        {"candle", 2, 6.0f, 0.0f, true},         {"shamrock", 3, 7.0f, 0.0f, false},
        {"animated tile", 3, 9.0f, 0.0f, true},  {"edition 1 coin", 1, 2.0f, 0.0f, true},
    };
    for (const auto& kind : kinds) {
        // None of these waits is a whole number of coin cycles. The cycle is 16 ticks in edition
        // 3, where 70 leaves 6 and 1300 and 2900 leave 4; in edition 1 it is 8 ticks, with the
        // same remainders. A coin that did not catch up would therefore show the wrong picture.
        for (const int hiddenTicks : {3, 70, 1300, 2900}) {
            SCOPED_TRACE(std::string(kind.name) + ", hidden for " + std::to_string(hiddenTicks) + " ticks");
            LevelSetup setup;
            setup.edition = kind.edition;
            gameEngine& level = tickedLevel(setup);
            // Both items start with equal records and see the same ticks, so visibility is the one
            // thing that can drive them apart.
            engine::Sprite* twins[2] = {addItem(level, kind.kind), addItem(level, kind.kind)};
            for (engine::Sprite* item : twins) {
                LevelObjectRecord& r = objectRecord(item);
                r.param = kind.param;
                r.variant = 1;  // the shamrock among the pickups
                r.state = kind.kind == 9.0f ? 1 : 0;
                if (kind.kind == 2.0f) item->setSpriteFrame("pickup_coin_01.png");
            }
            // The twins run together for five ticks first, so the hidden one stops in the middle
            // of its cycle and has to catch up from there, not from zero.
            for (int tick = 0; tick < 5; ++tick) level.AnimationFkt(0.0f);
            twins[1]->setVisible(false);
            for (int tick = 0; tick < hiddenTicks; ++tick) level.AnimationFkt(0.0f);
            // No tick runs between showing the item and the comparison below. The counts have to
            // be right at once, not after the next tick.
            twins[1]->setVisible(true);
            const LevelObjectRecord& shown = objectRecord(twins[0]);
            const LevelObjectRecord& back = objectRecord(twins[1]);
            EXPECT_EQ(back.speed, shown.speed);
            EXPECT_EQ(back.state, shown.state);
            EXPECT_EQ(back.aux, shown.aux);
            EXPECT_EQ(back.group, shown.group);
            // For the shining stone and the shamrock the picture depends on whether the item
            // shows, so for these the comparison ends with the counts.
            if (!kind.drawsHidden) continue;
            EXPECT_EQ(frameOf(twins[1]), frameOf(twins[0]));
            // The rectangle is compared besides the frame name, so a picture that differs just in
            // the part of the texture it shows is caught as well.
            EXPECT_EQ(twins[1]->getTextureRect(), twins[0]->getTextureRect());
            // And from there on they go together.
            level.AnimationFkt(0.0f);
            EXPECT_EQ(frameOf(twins[1]), frameOf(twins[0]));
        }
    }
}

// The eight phases run up to frame 5 and back without showing either end twice: phase 4 gives 5,
// phase 5 gives 4, phase 7 gives 2, and the next round would begin at 1 again.
TEST_F(Animation, PortalsOfEditionTwoSwellAndShrink) {
    addFrames("Portal_Red_00%02d.png", 1, 5);
    LevelSetup setup;
    setup.edition = 2;
    gameEngine& level = tickedLevel(setup);
    engine::Sprite* portal = engine::Sprite::create();
    objectRecord(portal).state = 1;  // red
    portal->setVisible(false);       // edition 2 animates hidden portals too
    level.addChild(portal, 1);
    level.portals.append(portal);
    EXPECT_EQ(framesOver(level, portal, 8), names("Portal_Red_00%02d.png", {1, 2, 3, 4, 5, 4, 3, 2}));
}

// The same state field serves different ends: the shine step of a coloured stone, the count of a
// crumbling or timed one, the number of a pot. The ticker must go by kind and param before it
// touches state, or a shine step would overwrite a count or turn one pot into another.
TEST_F(Animation, TheShineLeavesCrumblingStonesAndPotsTheirOwnCounts) {
    gameEngine& level = tickedLevel();
    engine::Sprite* stone = addItem(level, 0.0f);
    objectRecord(stone).param = 1.0f;  // a coloured stone
    engine::Sprite* crumbling = addItem(level, 0.0f);
    objectRecord(crumbling).param = 5.0f;
    objectRecord(crumbling).state = 31;
    engine::Sprite* timed = addItem(level, 0.0f);
    objectRecord(timed).param = 9.0f;
    objectRecord(timed).state = 4;
    engine::Sprite* pot = addItem(level, 4.0f);
    objectRecord(pot).state = 2;  // the level's second pot
    for (int tick = 1; tick <= 7; ++tick) level.AnimationFkt(0.0f);
    EXPECT_EQ(objectRecord(stone).state, 1) << "a stone's shine step advances every ninth tick";
    // At one step in nine ticks, 90 ticks make ten steps. That is more than the seven values from
    // 0 to 6, so the wrap back to the start lies within the loop.
    for (int tick = 0; tick < 90; ++tick) {
        level.AnimationFkt(0.0f);
        // The range is asserted after each tick, so a step outside it stops the test at the tick
        // where it happens and is not hidden by a later wrap.
        ASSERT_GE(objectRecord(stone).state, 0);
        ASSERT_LE(objectRecord(stone).state, 6);
    }
    EXPECT_EQ(objectRecord(crumbling).state, 31);
    EXPECT_EQ(objectRecord(timed).state, 4);
    EXPECT_EQ(objectRecord(pot).state, 2);
}

TEST_F(Animation, AmbientSnowflakesGoByThemselvesAndLeaveTheTouchListenerOff) {
    addFrames({"world08_snowflake.png"});
    LevelSetup setup;
    setup.levelType = 9;
    gameEngine& level = tickedLevel(setup);
    // This has to come before the next line, which uses the listener through the level's pointer.
    level.registerTouchListener();
    level.touchListener->setEnabled(false);  // as the fade into a boss fight leaves it
    engine::RefPtr<engine::Sprite> cloud(engine::Sprite::create());
    // The count starts one short of 7, so a single tick is enough to let a snowflake go.
    objectRecord(cloud.get()).param = 6.0f;
    level.addChild(cloud.get(), -11);
    level.clouds.append(cloud.get());
    level.AnimationFkt(0.0f);  // the cloud's count reaches 7
    // The reference keeps the flake alive after the level has removed it. Without it, asking for
    // its parent at the end would read a destroyed sprite.
    engine::RefPtr<engine::Sprite> flake;
    for (engine::Node* child : level.getChildren())
        if (frameOf(child) == "world08_snowflake.png") flake.reset(static_cast<engine::Sprite*>(child));
    ASSERT_NE(flake.get(), nullptr);
    EXPECT_FLOAT_EQ(flake->getPositionY(), level.visibleHeight + 40.0f);
    frames(30);
    EXPECT_LT(flake->getPositionY(), level.visibleHeight + 40.0f) << "falling";
    stepSeconds(5.0f);
    EXPECT_EQ(flake->getParent(), nullptr) << "gone at the end of its fall";
    // Creating the flake and removing it must both leave the listener alone. This is checked after
    // the flake has gone, so its end is covered too.
    EXPECT_FALSE(level.touchListener->isEnabled());
}

// Each picture covers five counts and the upper bound belongs to it: 5.0 still shows frame 5,
// while 5.5 shows frame 6. The cycle begins with frames 5 to 8 and goes on with 1 to 4 from 20.5.
// The state is the frame number plus 23, so frame 5 is state 28 and frame 1 is state 24.
TEST_F(Animation, TheRunCycleShowsTheFrameOfItsCount) {
    addFrames("Pim_Run_%04d.png", 1, 8);
    const struct {
        float count;
        const char* frame;
        int state;
    } rows[] = {{0.0f, "Pim_Run_0005.png", 28},  {5.0f, "Pim_Run_0005.png", 28},
                {5.5f, "Pim_Run_0006.png", 29},  {20.0f, "Pim_Run_0008.png", 31},
                {20.5f, "Pim_Run_0001.png", 24}, {35.5f, "Pim_Run_0004.png", 27},
                {40.0f, "Pim_Run_0004.png", 27}};
    gameEngine& level = play(itemsMap(flatRows(30)));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        // The call leaves a running state between 24 and 31 behind, so each row goes back to state
        // 1 to start from the same pose.
        level.heroState = 1;
        level.runFrameCount = row.count;
        level.stepX = 0.0f;
        level.walkAnimation();
        EXPECT_EQ(frameOf(level.heroSprite), row.frame);
        EXPECT_EQ(level.heroState, row.state);
        EXPECT_FLOAT_EQ(level.runFrameCount, row.count + 0.5f) << "the slowest step";
        EXPECT_FLOAT_EQ(level.idleFrame, 1.0f);
    }
    // Past the end the count starts again, the frame stays.
    level.runFrameCount = 40.5f;
    level.walkAnimation();
    EXPECT_FLOAT_EQ(level.runFrameCount, 0.0f);
    EXPECT_EQ(frameOf(level.heroSprite), "Pim_Run_0004.png");
}

// On firm ground the step grows with stepX: 0.5 at 50, 0.75 at 120 and 1 at 200. Ice raises the
// slow step to 1.5, but not when runSpeedRight points against stepX, as in braking, and not for a
// hero who is already fast.
TEST_F(Animation, TheRunCycleStepsFasterForAFasterHeroAndSlipsOnIce) {
    const struct {
        const char* ground;
        bool ice;
        float stepX;
        float runSpeed;
        float step;
    } rows[] = {{"slow", false, 50.0f, 5.0f, 0.5f},
                {"slow on ice", true, 50.0f, 5.0f, 1.5f},
                {"on ice, braking", true, 50.0f, -5.0f, 0.5f},
                {"quicker", false, 120.0f, 12.0f, 0.75f},
                {"fast", false, 200.0f, 20.0f, 1.0f},
                {"fast on ice", true, 200.0f, 20.0f, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ground);
        std::vector<std::string> info(6, std::string(30, '.'));
        // Row 4 is the top ground row of flatRows, so the ice marks in the Info layer lie on the
        // very tiles the hero stands on.
        if (row.ice) info[4] = std::string(30, 'i');
        gameEngine& level =
            play({layer("Items", flatRows(30), {{'#', 2}}), layer("Info", info, {{'i', 172}})});
        placeHero(6, 4);
        frames(2);
        // The values are set after the two frames so that those frames cannot change them.
        // Starting at 10 keeps even the largest step, up to 11.5, far from the end of the cycle at
        // 40.
        level.runFrameCount = 10.0f;
        level.stepX = row.stepX;
        level.runSpeedRight = row.runSpeed;
        level.walkAnimation();
        EXPECT_FLOAT_EQ(level.runFrameCount, 10.0f + row.step);
    }
}

// Edition 1 has no single frames here: the four running poses are rectangles of one picture, two
// across and two down, all 41 by 53. The states are the same 28 to 31, but there are just these
// four.
TEST_F(Animation, EditionOneRunsOnRectanglesOfTheHerosPicture) {
    const struct {
        float count;
        engine::Rect rect;
        int state;
    } rows[] = {{0.0f, {kT - 7, 1, 41, 53}, 28},
                {7.0f, {182, 1, 41, 53}, 29},
                {13.0f, {182, 2 * kT + 1, 41, 53}, 30},
                {19.0f, {kT - 7, 2 * kT + 1, 41, 53}, 31}};
    LevelSetup setup;
    setup.edition = 1;
    gameEngine& level = play(itemsMap(flatRows(30)), setup);
    // A blank picture of 256 by 256 pixels at four bytes each. The test compares rectangles and
    // never looks at pixels, so the content does not matter.
    level.heroSprite->setTexture(
        engine::Texture2D::createWithPixels(256, 256, std::vector<std::uint8_t>(256 * 256 * 4)));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        level.heroState = 1;
        level.runFrameCount = row.count;
        level.walkAnimation();
        EXPECT_EQ(level.heroSprite->getTextureRect(), row.rect);
        EXPECT_EQ(level.heroState, row.state);
        EXPECT_FLOAT_EQ(level.runFrameCount, row.count + 1.0f) << "one count a call, whatever the speed";
    }
    // The cycle is shorter than in the other test: a count of 24 goes back to 0 instead of on to
    // 25.
    level.runFrameCount = 24.0f;
    level.walkAnimation();
    EXPECT_FLOAT_EQ(level.runFrameCount, 0.0f);
}

// With a step of 1, 26 calls cover two stretches of 13 counts and so give two puffs. The speed
// must be above 12: a hero at exactly 12 raises none and keeps his idle variant.
TEST_F(Animation, AFastHeroKicksUpDustEveryThirteenCounts) {
    // Counts the puffs still hanging on the map. Children without a record are passed over, which
    // is why this uses the lookup that can return null. No frame runs between the calls and the
    // count, so no puff can have faded away by then.
    const auto dust = [](const gameEngine& level) {
        int puffs = 0;
        for (const engine::Node* child : level.tileMap->getChildren()) {
            const LevelObjectRecord* r = findObjectRecord(child);
            if (r != nullptr && r->kind == 2.0f && r->param == 4.0f) ++puffs;
        }
        return puffs;
    };
    for (const float speed : {12.0f, 13.0f}) {
        SCOPED_TRACE(speed);
        gameEngine& level = play(itemsMap(flatRows(30)));
        level.runSpeedRight = speed;
        level.stepX = 200.0f;  // a step of 1 a call
        // The start value differs from 0 so that the reset, which happens for the faster hero, can
        // be seen.
        level.idleVariant = 2;
        for (int call = 0; call < 26; ++call) level.walkAnimation();
        EXPECT_EQ(dust(level), speed > 12.0f ? 2 : 0);
        EXPECT_EQ(level.idleVariant, speed > 12.0f ? 0 : 2);
    }
}

TEST_F(Animation, TheHatSitsByThePoseAndBecomesAHelmetWithFourHearts) {
    addFrames({"Pim_Hat_Standard.png", "Pim_Hat_Idle2.png", "Pim_Hat_Dead.png", "Pim_Helm_Standard.png",
               "Pim_Helm_Idle2.png", "Pim_Helm_Dead.png"});
    // Positions are in tiles and are multiplied by kT for the check. The hat follows the running
    // pose closely: from state 28 to 29 it drops from 1.52 to 1.495 tiles. The two rows for state
    // 7 differ only in hearts, so they show that hearts choose between hat and helmet while the
    // pose chooses the place.
    const struct {
        int state;
        int hearts;
        const char* frame;
        float x;  // tiles
        float y;
        float rotation;
    } rows[] = {
        {1, 3, "Pim_Hat_Standard.png", 2.37f, 1.464f, 0},
        {4, 3, "Pim_Hat_Standard.png", 2.33f, 1.485f, -19},
        {5, 1, "Pim_Hat_Standard.png", 2.395f, 1.46f, 18},
        {10, 3, "Pim_Hat_Standard.png", 2.74f, 1.25f, 16},
        {16, 2, "Pim_Hat_Standard.png", 2.32f, 1.48f, -18},
        {28, 3, "Pim_Hat_Standard.png", 2.37f, 1.52f, 0},
        {29, 3, "Pim_Hat_Standard.png", 2.37f, 1.495f, 0},
        {33, 3, "Pim_Hat_Idle2.png", 2.375f, 1.48f, 0},
        {39, 4, "Pim_Helm_Idle2.png", 2.375f, 1.48f, 0},
        {41, 4, "Pim_Helm_Standard.png", 2.37f, 1.424f, 0},
        {7, 4, "Pim_Helm_Dead.png", 2.375f, 1.48f, 0},
        {7, 3, "Pim_Hat_Dead.png", 2.375f, 1.48f, 0},
    };
    gameEngine& level = play(itemsMap(flatRows(30)));
    // The frame must already be registered by addFrames, as the sprite is looked up by frame name.
    // One sprite serves all rows, so the last one also checks that a helmet turns back into a hat.
    engine::Sprite* hat = engine::Sprite::createWithSpriteFrameName("Pim_Hat_Standard.png");
    level.heroSprite->addChild(hat, 1);
    level.hatSprite = hat;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "state " << row.state << ", hearts " << row.hearts);
        level.heroState = row.state;
        m_gui->heroPower = row.hearts;
        level.pimAnimation();
        EXPECT_EQ(frameOf(hat), row.frame);
        EXPECT_NEAR(hat->getPositionX(), row.x * kT, 1e-4);
        EXPECT_NEAR(hat->getPositionY(), row.y * kT, 1e-4);
        EXPECT_FLOAT_EQ(hat->getRotation(), row.rotation);
    }
}

// The kid's factor of 0.785 applies to the place from the table, not to where the hat is now. If
// it were applied again on each call, the second call would give 0.785 * 0.785, about 0.616, and a
// hat in a pose without a place would creep towards the origin.
TEST_F(Animation, TheKidsHatIsShrunkOnceAndAHatOutsideThePosesStaysPut) {
    addFrames({"Pim_Hat_Standard.png"});
    gameEngine& level = play(itemsMap(flatRows(30)));
    engine::Sprite* hat = engine::Sprite::createWithSpriteFrameName("Pim_Hat_Standard.png");
    level.heroSprite->addChild(hat, 1);
    level.hatSprite = hat;
    level.kidCostume = true;
    level.heroState = 1;
    level.pimAnimation();
    level.pimAnimation();
    EXPECT_NEAR(hat->getPositionX(), 2.37f * kT * 0.785f, 1e-4);
    EXPECT_NEAR(hat->getPositionY(), 1.464f * kT * 0.785f, 1e-4);
    level.heroState = 42;  // a pose the hat has no place for
    const engine::Vec2 before = hat->getPosition();
    for (int frame = 0; frame < 10; ++frame) level.pimAnimation();
    EXPECT_EQ(hat->getPosition(), before);
}

// Swimming, state 10, moves her hat 2 right and 3 down from the 2.74 and 1.25 tiles of the common
// table. In state 33 she keeps the standard hat, where the common table already has the idle one.
TEST_F(Animation, TheGirlsHatSitsLowerWhileSwimmingAndHerIdleStartsLater) {
    // The idle frame is registered although it must not show, so the standard hat in state 33
    // cannot be put down to a missing picture.
    addFrames({"Pim_Hat_Standard.png", "Pim_Hat_Idle2.png"});
    gameEngine& level = play(itemsMap(flatRows(30)));
    engine::Sprite* hat = engine::Sprite::createWithSpriteFrameName("Pim_Hat_Standard.png");
    level.heroSprite->addChild(hat, 1);
    level.hatSprite = hat;
    level.girlCostume = true;
    level.heroState = 10;
    level.pimAnimation();
    EXPECT_NEAR(hat->getPositionX(), 2.74f * kT + 2.0f, 1e-4);
    EXPECT_NEAR(hat->getPositionY(), 1.25f * kT - 3.0f, 1e-4);
    level.heroState = 33;
    level.pimAnimation();
    EXPECT_EQ(frameOf(hat), "Pim_Hat_Standard.png");
}

// Four hearts, a pose with a known place and a registered helmet frame would change the hat in
// edition 3. Here neither its picture nor its odd position of 5, 5 may change.
TEST_F(Animation, EditionsOneAndTwoPlaceNoHat) {
    addFrames({"Pim_Hat_Standard.png", "Pim_Helm_Standard.png"});
    for (const int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        LevelSetup setup;
        setup.edition = edition;
        gameEngine& level = play(itemsMap(flatRows(30)), setup);
        engine::Sprite* hat = engine::Sprite::createWithSpriteFrameName("Pim_Hat_Standard.png");
        hat->setPosition(5, 5);
        level.heroSprite->addChild(hat, 1);
        level.hatSprite = hat;
        level.heroState = 1;
        m_gui->heroPower = 4;
        level.pimAnimation();
        EXPECT_EQ(frameOf(hat), "Pim_Hat_Standard.png");
        EXPECT_EQ(hat->getPosition(), engine::Vec2(5, 5));
    }
}

}  // namespace
