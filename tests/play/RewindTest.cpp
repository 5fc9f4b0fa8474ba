// The rewind and the play-on: what is recorded, how far a rewind plays back and where it stops,
// what it clears, a full ring, and the bubble ride with its landing.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/ActionManager.h>
#include <engine/ActionTransform.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using play_testing::kT;
using play_testing::LevelSetup;

constexpr int kGroundRow = 4;  // the top row of ground
// With no frames running between playback steps, the trails' actions are advanced by hand once
// every 12 steps, by `kTrailSeconds`.
constexpr int kTrailSteps = 12;
constexpr float kTrailSeconds = 0.25f;  // a trail's fade and a little more

// Six rows in all: indexes 0 to 3 are air, 4 and 5 are ground, which is what `kGroundRow` relies
// on. Change both together.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

// Drives the recorder directly instead of through frames. The same call, calculateTimeBackArray(),
// adds a record while `rewindActive` is false and plays one back while it is true, so recordAt()
// and playBack() differ in that flag alone. Tests that need an exact number of records set
// `rewindCount` to 0 first, since the frames run in rewindLevel() leave records of their own.
class Rewind : public play_testing::PlayTest {
protected:
    gameEngine& rewindLevel(const LevelSetup& setup = {}, std::vector<std::string> rows = flatRows(80),
                            std::map<char, std::uint32_t> legend = {}) {
        // The swim, rope and run poses are not all in the sheet SetUp makes, and playback shows
        // them by name.
        addFrames("Pim_Swim_%04d.png", 1, 6);
        addFrames("Pim_Rope_%04d.png", 1, 11);
        addFrames("Pim_Run_%04d.png", 1, 8);
        gameEngine& level = play(itemsMap(std::move(rows), std::move(legend)), setup);
        addShield();
        placeHero(6, kGroundRow);
        frames(2);
        // The two frames may have changed the pose; a fixed one lets a test tell whether a rewind
        // set or restored it.
        level.heroSprite->setSpriteFrame("Pim_Idle_0001.png");
        // Drops the sounds of the level's start, so loopsStarted() counts just the music a rewind
        // starts.
        clearSounds();
        return level;
    }

    /// Where the hero's feet stand on the ground in `column`.
    [[nodiscard]] Vec2 onGround(int column) const {
        // The same height as placeHero() gives with nothing added, in scene coordinates.
        return {columnMiddle(column), rowTop(kGroundRow) + 2.0f};
    }

    /// One recorded frame with the hero at `at`, in the air or not.
    void recordAt(const Vec2& at, bool airborne) const {
        m_level->heroSprite->setPosition(at);
        m_level->fallAirborne = airborne;
        // Cleared so that `airborne` alone decides whether the record counts as grounded.
        m_level->jumpAirborne = false;
        // May add nothing: a hero within one unit of the last record and with the same footing is
        // not recorded again.
        m_level->calculateTimeBackArray();
    }

    /// `count` records of a walk along the ground from column 6, 2 units apart, then `air` records
    /// of a rise from the last of them. Where the walk began.
    Vec2 recordWalkThenRise(int count, int air) const {
        // For 60 ground records and 50 in the air, the walk covers x + 0 to x + 118, and the rise
        // goes straight up at x + 120 from 2 to 100 units. Each step is 2 units because a step of
        // 1 would not be recorded.
        const Vec2 start = onGround(6);
        for (int i = 0; i < count; ++i) recordAt(start + Vec2{2.0f * static_cast<float>(i), 0.0f}, false);
        const Vec2 top = start + Vec2{2.0f * static_cast<float>(count), 0.0f};
        for (int i = 0; i < air; ++i) recordAt(top + Vec2{0.0f, 2.0f * static_cast<float>(i + 1)}, true);
        return start;
    }

    /// Plays the rewind back step by step until it ends; the steps it took. The trails each step
    /// leaves fade and go as they would between frames.
    int playBack(int limit = 30000) const {
        int steps = 0;
        // The limit turns a rewind that never ends into a wrong step count instead of a hanging
        // test. It must stay above the ring's capacity, which one test plays back in full.
        while (m_level->rewindActive && steps < limit) {
            m_level->calculateTimeBackArray();
            // Without this the trails would never fade and would pile up on the level over a long
            // rewind.
            if (++steps % kTrailSteps == 0)
                engine::Director::getInstance().getActionManager().update(kTrailSeconds);
        }
        return steps;
    }

    /// Sounds started looping since the last clearSounds().
    [[nodiscard]] static int loopsStarted() {
        const auto& calls = engine::AudioEngine::shared().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const engine::AudioCall& call) {
            return call.op == engine::AudioOp::Play && call.loop;
        }));
    }

    engine::Sprite* addEnemy(float kind, const Vec2& at, int tag = engine::Node::kInvalidTag) const {
        engine::Sprite* enemy = engine::Sprite::create();
        objectRecord(enemy).kind = kind;
        enemy->setPosition(at);
        enemy->setTag(tag);
        // A child of the level, not of the map, so `at` is in scene coordinates like the hero's
        // position.
        m_level->addChild(enemy, 2);
        // The level finds enemies through this list; a sprite that is merely a child would not be
        // cleared away.
        m_level->enemies.append(enemy);
        return enemy;
    }
};

TEST_F(Rewind, ARecordComesOnlyWhenSomethingMovedMoreThanOneUnitOrTheGroundChanged) {
    gameEngine& level = rewindLevel();
    const std::int32_t standing = level.rewindCount;
    // The frames already run must have left a record, or the unchanged count below would prove
    // nothing.
    ASSERT_GE(standing, 1);
    frames(30);
    EXPECT_EQ(level.rewindCount, standing) << "a hero standing still adds nothing";

    // The limit itself is excluded: exactly 1 unit gives no record and 2 units give one. In the
    // last row the hero stays in place and just the footing changes.
    const struct {
        const char* name;
        Vec2 move;
        bool airborne;
        int records;
    } rows[] = {{"still", {0.0f, 0.0f}, false, 0},
                {"one unit right", {1.0f, 0.0f}, false, 0},
                {"two units right", {2.0f, 0.0f}, false, 1},
                {"two units up", {0.0f, 2.0f}, false, 1},
                {"into the air", {0.0f, 0.0f}, true, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Vec2 base = onGround(10);
        // Brings hero and footing back to the base, so that the next call differs from the last
        // record by this row's change alone. It may add a record itself, hence the count is read
        // after it.
        recordAt(base, false);
        const std::int32_t before = level.rewindCount;
        recordAt(base + row.move, row.airborne);
        EXPECT_EQ(level.rewindCount - before, row.records);
    }

    // The map moving counts as well.
    const Vec2 base = onGround(12);
    recordAt(base, false);
    const std::int32_t before = level.rewindCount;
    // The hero keeps his scene position while the map slides 3 units under him, so the map's
    // movement alone must cause the record.
    level.tileMap->setPositionX(level.tileMap->getPositionX() - 3.0f);
    recordAt(base, false);
    EXPECT_EQ(level.rewindCount - before, 1);
    const RewindRecord* newest = level.newestRewindRecord();
    ASSERT_NE(newest, nullptr);
    // Records hold whole units, cut towards zero, so positions read from them are compared with
    // truncated values.
    EXPECT_FLOAT_EQ(newest->mapX, std::trunc(level.tileMap->getPositionX()));
    EXPECT_FLOAT_EQ(newest->heroX, std::trunc(base.x));
    EXPECT_TRUE(newest->grounded);
}

// The two rows show both sides of the rule. With ground everywhere the rewind stops at the minimum
// of 31. With 50 air records at the end it is past 31 while still in the air and goes on to the
// 51st, the first on the ground.
TEST_F(Rewind, ARewindPlaysAtLeastThirtyOneFramesAndStopsAtTheFirstGroundedRecordAfter) {
    const struct {
        const char* name;
        int ground;
        int air;
        int steps;
    } rows[] = {{"all on the ground", 60, 0, 31}, {"a long jump at the end", 60, 50, 51}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& level = rewindLevel();
        const Vec2 start = recordWalkThenRise(row.ground, row.air);
        // Read before the rewind is bought, so the difference afterwards is the number of records
        // used up.
        const std::int32_t held = level.rewindCount;
        level.buytimeBack();
        EXPECT_TRUE(level.rewindActive);
        EXPECT_EQ(playBack(), row.steps);
        EXPECT_EQ(loopsStarted(), 1) << "the level's music again";
        EXPECT_FALSE(level.rewindActive);
        EXPECT_EQ(level.rewindCount, held - row.steps);
        // The hero stands where the last played record had it, one tile up, falling.
        const int played = row.steps - row.air;  // ground records played back
        // In the first row 31 ground records are played, so the last is number 60 - 31 = 29, at x
        // + 58. In the second just one is, number 59, at x + 118.
        const Vec2 at = start + Vec2{2.0f * static_cast<float>(row.ground - played), 0.0f};
        EXPECT_FLOAT_EQ(hero().x, std::trunc(at.x));
        EXPECT_FLOAT_EQ(hero().y, std::trunc(at.y) + kT);
        EXPECT_TRUE(level.fallAirborne);
        EXPECT_FALSE(level.jumpAirborne);
        EXPECT_GE(level.invincibleFrames, 50);
        EXPECT_EQ(frameOf(level.heroSprite), "Pim_Idle_0001.png");
    }
}

TEST_F(Rewind, WithoutAGroundedRecordTheRewindRunsBackToTheFirstRecord) {
    gameEngine& level = rewindLevel();
    const Vec2 first = onGround(20) + Vec2{0.0f, 40.0f};
    // Removes the records left by the level's first frames, which might be grounded and stop the
    // rewind early.
    level.rewindCount = 0;
    for (int i = 0; i < 40; ++i) recordAt(first + Vec2{2.0f * static_cast<float>(i), 0.0f}, true);
    level.buytimeBack();
    // The 40th step plays the last record and ends the rewind in the same step, since the minimum
    // of 31 is already behind it.
    EXPECT_EQ(playBack(), 40);
    EXPECT_EQ(level.rewindCount, 0);
    EXPECT_FLOAT_EQ(hero().x, std::trunc(first.x));
    EXPECT_FLOAT_EQ(hero().y, std::trunc(first.y) + kT);
}

// Ten records are fewer than the minimum of 31, so the rewind cannot end by its usual rule. The
// step that finds no record left has to end it and still do the full hand-over: raise the hero,
// protect him, let go of the rope and let him fall.
TEST_F(Rewind, ARewindThatRunsOutOfRecordsEarlyStillHandsTheHeroBack) {
    gameEngine& level = rewindLevel();
    level.rewindCount = 0;
    const Vec2 first = onGround(20) + Vec2{0.0f, 40.0f};
    for (int i = 0; i < 10; ++i) recordAt(first + Vec2{2.0f * static_cast<float>(i), 0.0f}, true);
    // Starts from zero so that the 50 seen at the end must have been given by the rewind.
    level.invincibleFrames = 0;
    level.onRope = true;
    level.buytimeBack();
    EXPECT_EQ(playBack(), 11) << "ten records, then the end";
    EXPECT_FLOAT_EQ(hero().x, std::trunc(first.x));
    EXPECT_FLOAT_EQ(hero().y, std::trunc(first.y) + kT);
    EXPECT_EQ(level.invincibleFrames, 50);
    EXPECT_FALSE(level.onRope);
    EXPECT_TRUE(level.fallAirborne);
}

TEST_F(Rewind, AFullRingOverwritesItsOldestRecordsAndStillRewinds) {
    gameEngine& level = rewindLevel();
    level.rewindCount = 0;
    const int capacity = static_cast<int>(gameEngine::kRewindCapacity);
    const Vec2 first = onGround(2) + Vec2{0.0f, 40.0f};
    const auto xOf = [&first](int record) { return first.x + 2.0f * static_cast<float>(record); };
    // Every record is in the air, so no grounded one can stop the playback before the whole ring
    // has been used.
    for (int i = 0; i < capacity + 10; ++i) recordAt({xOf(i), first.y}, true);
    EXPECT_EQ(level.rewindCount, capacity);
    ASSERT_NE(level.newestRewindRecord(), nullptr);
    // Records are numbered from 0, so the last of capacity + 10 is number capacity + 9.
    EXPECT_FLOAT_EQ(level.newestRewindRecord()->heroX, std::trunc(xOf(capacity + 9)));

    level.buytimeBack();
    EXPECT_EQ(playBack(), capacity);
    EXPECT_FALSE(level.rewindActive);
    // The ten oldest records made room for the newest: the rewind ends at the eleventh.
    EXPECT_FLOAT_EQ(hero().x, std::trunc(xOf(10)));
}

TEST_F(Rewind, ThePlayOnDropsTheNewestRecordButNeverGoesBelowNone) {
    gameEngine& level = rewindLevel();
    level.rewindCount = 0;
    const Vec2 first = onGround(20) + Vec2{0.0f, 40.0f};
    // The records lie at x + 0, 4, 8, 12 and 16. Dropping the newest makes x + 12 the first one
    // played back.
    for (int i = 0; i < 5; ++i) recordAt(first + Vec2{4.0f * static_cast<float>(i), 0.0f}, true);
    level.calculatePlayOnForward();
    EXPECT_EQ(level.rewindCount, 4);
    // The play-on has put the hero into the bubble; both flags are cleared so that the rewind
    // starts outside the ride.
    level.inBubble = level.bubbleHold = false;
    level.buytimeBack();
    level.calculateTimeBackArray();
    EXPECT_FLOAT_EQ(hero().x, std::trunc(first.x + 12.0f)) << "the moment of death is not played back";

    // One step does not finish this rewind, so it is ended by hand before the empty case is set
    // up.
    level.rewindActive = false;
    level.rewindCount = 0;
    level.calculatePlayOnForward();
    EXPECT_EQ(level.rewindCount, 0);
    EXPECT_EQ(level.newestRewindRecord(), nullptr);
    level.inBubble = level.bubbleHold = false;
    const float x = hero().x;
    level.buytimeBack();
    level.calculateTimeBackArray();
    EXPECT_FALSE(level.rewindActive) << "nothing to play: the rewind ends at once";
    EXPECT_FLOAT_EQ(hero().x, x);
}

// Each row stores one state in a single record, then changes the hero to another state and
// picture. The pose shown after one step can therefore come from the record alone.
TEST_F(Rewind, PlaybackShowsThePoseOfEachRecordAndLeavesAFadingTrail) {
    const struct {
        int state;
        const char* frame;
    } rows[] = {{2, "Pim_Idle_0002.png"}, {5, "Pim_Jump_0002.png"},   {7, "Pim_Dead.png"},
                {9, "Pim_Swim_0002.png"}, {20, "Pim_Rope_0008.png"},  {27, "Pim_Run_0004.png"},
                {32, "Pim_Run_0008.png"}, {35, "Pim_Idle2_0003.png"}, {41, "Pim_Idle_0005.png"}};
    gameEngine& level = rewindLevel();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        level.rewindCount = 0;
        // Has to be set before recordAt(), which stores the state along with the position.
        level.heroState = row.state;
        recordAt(onGround(10) + Vec2{0.0f, 30.0f}, true);
        level.heroState = 1;
        level.heroSprite->setSpriteFrame("Pim_Idle_0001.png");
        const Vec2 before = hero();
        // A copy of the children from before the step; whatever is new afterwards is the trail.
        const std::vector<engine::Node*> children = level.getChildren();
        level.buytimeBack();
        level.calculateTimeBackArray();
        EXPECT_EQ(frameOf(level.heroSprite), row.frame);
        std::vector<const engine::Node*> trails;
        for (const engine::Node* child : level.getChildren()) {
            if (std::find(children.begin(), children.end(), child) == children.end()) trails.push_back(child);
        }
        ASSERT_EQ(trails.size(), 1U);
        // No actions are advanced between the step and this check, so this is the opacity the fade
        // starts from.
        EXPECT_EQ(trails[0]->getOpacity(), 75);
        EXPECT_FLOAT_EQ(trails[0]->getPositionX(), before.x);
        EXPECT_EQ(frameOf(trails[0]), row.frame) << "the trail shows the played-back pose";
        // The single record is used up but the rewind is still running. Left on, the next row's
        // recordAt() would play back instead of recording.
        level.rewindActive = false;
    }
}

TEST_F(Rewind, PlaybackTakesTheWorldBackAndMendsCrumbledStones) {
    std::vector<std::string> rows = flatRows(80);
    // Replaces one ground tile in column 15 by a stone, which the level makes into an object of
    // its items list.
    rows[kGroundRow][15] = 'S';
    gameEngine& level = rewindLevel({}, rows, {{'S', 42}});
    engine::Sprite* stone = nullptr;
    for (engine::Sprite* item : level.items) {
        const LevelObjectRecord* r = findObjectRecord(item);
        if (r != nullptr && r->param == 5.0f) stone = item;
    }
    ASSERT_NE(stone, nullptr);
    // Drawn off its cell, as a stone's picture may be: the cell is the record's, not the picture's.
    stone->setPositionY(stone->getPositionY() + 0.6f * kT);
    engine::Sprite* enemy = addEnemy(2.0f, {300.0f, 150.0f});
    level.rewindCount = 0;
    // The state to return to: the map where it is now and the stone whole.
    recordAt(onGround(10) + Vec2{0.0f, 30.0f}, true);
    const Vec2 map = level.tileMap->getPosition();

    // The world scrolls on and the stone crumbles away.
    level.shiftWorld(-100.0f, 0.0f);
    // Crumbles the stone by hand in the three places playback has to mend: the record's state, the
    // sprite's visibility and the tile in the layer.
    objectRecord(stone).state = 10;
    stone->setVisible(false);
    level.itemsLayer->removeTileAt({15.0f, static_cast<float>(kGroundRow)});
    recordAt(onGround(10) + Vec2{10.0f, 30.0f}, true);

    level.buytimeBack();
    level.calculateTimeBackArray();  // the newest record: the world as it is
    level.calculateTimeBackArray();
    EXPECT_FLOAT_EQ(level.tileMap->getPositionX(), std::trunc(map.x));
    // The map returns to a whole number and the enemy moves by the same amount, so it is off by
    // the map's lost fraction. With the map at -12.4 it ends at -12, and the enemy at 300.4.
    EXPECT_NEAR(enemy->getPositionX(), 300.0f - (map.x - std::trunc(map.x)), 1e-3f);
    EXPECT_TRUE(stone->isVisible());
    EXPECT_EQ(objectRecord(stone).state, 91);
    EXPECT_EQ(frameOf(stone), "stone_normal_damaged_01.png");
    EXPECT_EQ(itemsGid(15, kGroundRow), 42u);
    EXPECT_EQ(itemsGid(0, 0), 0u) << "the stone goes back to its own cell only";
    // The picture was moved up by 0.6 of a tile, more than half, so a cell worked out from the
    // sprite would be the one above.
    EXPECT_EQ(itemsGid(15, kGroundRow - 1), 0u) << "not to the cell under its picture";
}

TEST_F(Rewind, TheHopOutOfTheLevelStopsWhenARewindIsBought) {
    gameEngine& level = rewindLevel();
    level.rewindCount = 0;
    const Vec2 at = onGround(10) + Vec2{0.0f, 30.0f};
    recordAt(at, true);
    recordAt(at + Vec2{4.0f, 0.0f}, true);
    // The dead hero hops down and out of the screen.
    level.heroSprite->runAction(engine::JumpBy::create(1.5f, {0.0f, -300.0f}, 250.0f, 1));
    auto& actions = engine::Director::getInstance().getActionManager();
    actions.update(0.2f);
    ASSERT_NE(hero().y, at.y) << "the hop runs";
    level.buytimeBack();
    level.calculateTimeBackArray();
    // The second step reaches the older record, at `at` itself.
    level.calculateTimeBackArray();
    actions.update(1.0f);
    EXPECT_FLOAT_EQ(hero().x, std::trunc(at.x));
    EXPECT_FLOAT_EQ(hero().y, std::trunc(at.y));
}

// Cleared enemies are not removed but moved to x = -999999, so the sprites can still be inspected
// afterwards. The kinds in the table all stand at one spot, so the kind alone decides which are
// cleared.
TEST_F(Rewind, TheEndOfARewindClearsTheEnemiesAroundTheHeroButKeepsSomeKinds) {
    const struct {
        float kind;
        bool cleared;
    } rows[] = {{2.0f, true},   {3.0f, true},   {20.0f, true},  {1.0f, false}, {14.0f, false},
                {15.0f, false}, {17.0f, false}, {26.0f, false}, {29.0f, false}};
    gameEngine& level = rewindLevel();
    level.rewindCount = 0;
    const Vec2 end =
        recordWalkThenRise(40, 0) + Vec2{2.0f * 9.0f, kT};  // where the 31st record back stands, raised
    std::vector<engine::Sprite*> near;
    for (const auto& row : rows) near.push_back(addEnemy(row.kind, end + Vec2{3.0f * kT, kT}));
    engine::Sprite* far = addEnemy(2.0f, end + Vec2{8.0f * kT, 0.0f});
    // Twenty tiles away it is out of reach by itself; it goes because it shares tag 77 with the
    // goblin two tiles from the hero.
    engine::Sprite* partner = addEnemy(5.0f, end + Vec2{20.0f * kT, 0.0f}, 77);
    engine::Sprite* goblin = addEnemy(5.0f, end + Vec2{-2.0f * kT, 0.0f}, 77);
    engine::Sprite* shark = addEnemy(9.0f, end);
    // With this switch set, the shark is not moved away but turned into kind 12.
    objectRecord(shark).switchB = true;
    engine::Sprite* bossBeetle = addEnemy(7.0f, end + Vec2{kT, 0.0f});
    level.countBossBeetle(bossBeetle);
    // Counted but out of reach, so the count must fall from 2 to 1 and not to 0.
    level.countBossBeetle(far);  // stands for a beetle out of reach
    ASSERT_EQ(level.stingBeetleCount, 2);

    level.buytimeBack();
    (void)playBack();
    ASSERT_FLOAT_EQ(hero().x, std::trunc(end.x));
    for (std::size_t i = 0; i < near.size(); ++i) {
        SCOPED_TRACE(rows[i].kind);
        EXPECT_EQ(near[i]->getPositionX() == -999999.0f, rows[i].cleared);
    }
    EXPECT_NE(far->getPositionX(), -999999.0f) << "eight tiles away";
    EXPECT_FLOAT_EQ(goblin->getPositionX(), -999999.0f);
    EXPECT_FLOAT_EQ(partner->getPositionX(), -999999.0f) << "the parts of one creature go together";
    EXPECT_FLOAT_EQ(objectRecord(shark).kind, 12.0f);
    EXPECT_FLOAT_EQ(bossBeetle->getPositionX(), -999999.0f);
    EXPECT_EQ(level.stingBeetleCount, 1) << "a boss beetle cleared away no longer counts as living";
}

// Each step uses up two records, so 20 become 18 and then 16. The sound is counted after both
// steps and must have been played once, not once a step.
TEST_F(Rewind, InGhoulModeTheRewindRunsAtDoubleSpeedWithItsSound) {
    LevelSetup setup;
    setup.ghoul = true;
    gameEngine& level = rewindLevel(setup);
    level.rewindCount = 0;
    (void)recordWalkThenRise(0, 20);
    // The counter is static and keeps its value from one level to the next, so it is set to a
    // known start.
    gameEngine::rewindStepCounter = 1;
    level.buytimeBack();
    level.calculateTimeBackArray();
    EXPECT_EQ(level.rewindCount, 18) << "two records in one frame";
    level.calculateTimeBackArray();
    EXPECT_EQ(level.rewindCount, 16);
    EXPECT_EQ(played("rewind"), 1);
}

// Starts from a ride already under way: the hero is 60 units above his stand when the play-on
// takes hold of him. No frame has run since, so tests count the ride's frames from here.
class Bubble : public Rewind {
protected:
    gameEngine& bubbleLevel() {
        gameEngine& level = rewindLevel();
        placeHero(8, kGroundRow, 60.0f);
        level.calculatePlayOnForward();
        return level;
    }
};

TEST_F(Bubble, ThePlayOnLiftsTheHeroIntoTheBubbleProtected) {
    gameEngine& level = bubbleLevel();
    EXPECT_TRUE(level.inBubble);
    EXPECT_TRUE(level.bubbleHold);
    EXPECT_EQ(level.invincibleFrames, 450);
    EXPECT_EQ(level.heroState, 5);
    // With a visible height of 320 this is 200, whatever height the hero was at before.
    EXPECT_FLOAT_EQ(hero().y, 0.625f * level.visibleHeight);
    EXPECT_TRUE(level.bubbleSprite->isVisible());
    EXPECT_EQ(played("StartBubbleBoost"), 1);
    EXPECT_EQ(level.ropeIndex, -1);
}

TEST_F(Bubble, InTheBubbleTheHeroStaysBetweenEightyAndThirtyBelowTheTop) {
    gameEngine& level = bubbleLevel();
    // Ends the hold at the start of the ride, so that the jump flag can move the hero up and down.
    level.bubbleHold = false;
    float highest = hero().y;
    for (int frame = 0; frame < 120; ++frame) {
        // Set again before each frame, so the rise goes on even if a frame clears the flag.
        level.jumpAirborne = true;  // the jump pressed over and over
        frames(1);
        highest = std::max(highest, hero().y);
    }
    // For a height of 320 the upper limit is 290. Checking the highest point of all the frames
    // also catches a brief overshoot that the last position would hide.
    EXPECT_FLOAT_EQ(highest, level.visibleHeight - 30.0f);
    level.jumpAirborne = false;  // the jump let go
    float lowest = hero().y;
    for (int frame = 0; frame < 150; ++frame) {
        frames(1);
        lowest = std::min(lowest, hero().y);
    }
    EXPECT_FLOAT_EQ(lowest, 80.0f);
    // The two loops run 120 + 150 = 270 frames, well short of the 405 that end the ride.
    EXPECT_TRUE(level.inBubble);
}

// The enemies are added one frame before the end, when the landing place can be worked out from
// the hero's x. Their order in the list matters: kind 1 is passed over, kind 17 is moved aside
// without ending the search, kind 2 is moved and ends it, so kind 3 stays.
TEST_F(Bubble, TheRideEndsAfter405FramesOnTheGroundAheadAndClearsWhatWaitsThere) {
    gameEngine& level = bubbleLevel();
    frames(404);
    EXPECT_TRUE(level.inBubble);
    // Half a tile ahead of the hero, on the top of the ground.
    const Vec2 landing{hero().x + kT / 2.0f, rowTop(kGroundRow)};
    engine::Sprite* kept = addEnemy(1.0f, landing);
    engine::Sprite* plant = addEnemy(17.0f, landing);
    engine::Sprite* beetle = addEnemy(2.0f, landing);
    engine::Sprite* second = addEnemy(3.0f, landing);
    clearSounds();
    frames(1);
    EXPECT_FALSE(level.inBubble);
    EXPECT_FALSE(level.bubbleHold);
    // Had the 450 frames just run down, 45 would be left after 405; the landing therefore gives a
    // fresh protection.
    EXPECT_EQ(level.invincibleFrames, 179);
    EXPECT_EQ(played("EndBubbleBoost"), 1);
    EXPECT_FLOAT_EQ(hero().x, landing.x);
    // The landing puts the hero exactly on the ground's top, not 2 units above it as placeHero()
    // does.
    EXPECT_FLOAT_EQ(hero().y, rowTop(kGroundRow));
    EXPECT_NE(kept->getPositionX(), 100000000.0f);
    EXPECT_FLOAT_EQ(plant->getPositionX(), 100000000.0f) << "moved aside, the search goes on";
    EXPECT_FLOAT_EQ(beetle->getPositionX(), 100000000.0f);
    EXPECT_NE(second->getPositionX(), 100000000.0f) << "only the first enemy goes";
}

TEST_F(Bubble, NearTheRightEdgeTheBubbleAsksForTheGoal) {
    gameEngine& level = bubbleLevel();
    level.heroSprite->setPositionX(level.visibleWidth - 160.0f);
    // Called directly, so no other part of a frame can move the hero between setting his x and the
    // check.
    level.BubbleControl();
    EXPECT_TRUE(level.goalRequest);
    level.heroSprite->setPositionX(level.visibleWidth);
    level.BubbleControl();
    // With a visible width of 480, the hero asks for the goal at 320, and from 480 he is held back
    // to 430.
    EXPECT_FLOAT_EQ(hero().x, level.visibleWidth - 50.0f);
}

}  // namespace
