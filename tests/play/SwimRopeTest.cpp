// Swimming, the rope and the swing: swim frames and bubbles, the ring in reach, the hook's flight
// and its strike, the hanging frames, and the pendulum.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using play_testing::kT;
using play_testing::LevelSetup;

/// Ten rows of air over two of ground, with a rope ring high up in column 12.
std::vector<std::string> ringRows() {
    std::vector<std::string> rows(10, std::string(30, '.'));
    // Rows count from the top, so the ring starts in the hero's column, well above the ground.
    // Most tests move it with putRing before they measure anything.
    rows[2][12] = 'O';
    rows.insert(rows.end(), 2, std::string(30, '#'));
    return rows;
}

// Fixture for the rope and swimming tests. The ring's position is relative to the tile map, while
// the hero and the hook are compared on the screen, so the helpers add or subtract the map's
// position whenever they cross between the two.
class SwimRope : public play_testing::PlayTest {
protected:
    gameEngine& ropeLevel(const LevelSetup& setup = {}) {
        // The frames are registered before the level starts, so the animations can find them by
        // name and frameOf can report which one is shown.
        addFrames("Pim_Swim_%04d.png", 1, 6);
        addFrames("Pim_Rope_%04d.png", 1, 11);
        gameEngine& level = play(itemsMap(ringRows(), {{'O', 190}}), setup);
        level.ropeEnabled = setup.edition != 1;  // as loading sets it
        placeHero(12, 10);
        frames(2);  // standing
        clearSounds();
        return level;
    }

    // The map holds a single ring, so index 0 is the only valid ropeIndex in these tests and -1
    // means that no ring is in reach.
    [[nodiscard]] engine::Sprite* ring() const { return m_level->ropeRings.at(0); }
    [[nodiscard]] Vec2 ringOnScreen() const {
        return ring()->getPosition() + m_level->tileMap->getPosition();
    }
    /// Puts the ring so that it stands `by` from the hero.
    void putRing(const Vec2& by) const { ring()->setPosition(hero() + by - m_level->tileMap->getPosition()); }

    /// Hangs the hero from the ring at angle `theta` (radians from the ring's left, rising) and
    /// rope length `length`: the hero's hand line is one tile above its feet.
    void hangAt(float theta, float length) const {
        // At pi/2 the cosine is 0 and the hero hangs straight below the ring. At 1.2 with length
        // 130 it stands about 47 to the left, and its feet are about 121 plus one tile below the
        // ring.
        const Vec2 r = ringOnScreen();
        m_level->heroSprite->setPosition(r.x - length * std::cos(theta), r.y - kT - length * std::sin(theta));
        // Sets the hanging state directly, without the hook's flight. It also puts the hero back
        // on the rope after a step that made it let go, so table rows can follow one another.
        m_level->onRope = true;
        m_level->ropeIndex = 0;
    }

    // Impact puffs share the enemies list and are known by a record of kind 16. Callers compare
    // the count before and after, as other effects may already be there.
    [[nodiscard]] int effectsInEnemies() const {
        int count = 0;
        for (engine::Sprite* enemy : m_level->enemies) {
            const LevelObjectRecord* r = findObjectRecord(enemy);
            if (r != nullptr && r->kind == 16.0f) ++count;
        }
        return count;
    }
};

// The limit is strict and measured as a straight line: 120 across and 88 up is about 148.8 and
// counts, exactly 150 does not. A ring 100 below is near enough but is refused for being below.
// That last row follows two hits, so it also shows the index being cleared.
TEST_F(SwimRope, ARingIsInReachOnlyAboveTheHeroAndNearerThan150) {
    gameEngine& level = ropeLevel();
    const struct {
        const char* name;
        Vec2 by;
        int index;
    } rows[] = {{"150 above: out of reach", {0.0f, 150.0f}, -1},
                {"149 above: taken", {0.0f, 149.0f}, 0},
                {"149 to the side and above", {120.0f, 88.0f}, 0},
                {"100 below", {0.0f, -100.0f}, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        putRing(row.by);
        frames(1);
        EXPECT_EQ(level.ropeIndex, row.index);
    }
}

TEST_F(SwimRope, TheRingInReachLightsUpAndDimsAgainWhenLeftBehind) {
    gameEngine& level = ropeLevel();
    putRing({0.0f, 100.0f});
    frames(1);
    ASSERT_EQ(level.ropeIndex, 0);
    EXPECT_EQ(ring()->getTag(), 0) << "highlighted";
    // Twenty frames give the fade time to finish, so the end values can be compared exactly: full
    // opacity at normal size when lit, invisible at one and a half times the size when dimmed.
    frames(20);
    EXPECT_EQ(ring()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(ring()->getScaleX(), 1.0f);

    putRing({0.0f, 200.0f});
    frames(1);
    EXPECT_EQ(level.ropeIndex, -1);
    EXPECT_EQ(ring()->getTag(), 1) << "dimmed";
    frames(20);
    EXPECT_EQ(ring()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(ring()->getScaleX(), 1.5f);
}

// hookExtension is the share of the way flown, in percent. It grows by 20 a call, or by 10 in
// ghoul mode, so the ring is reached after 5 or 10 calls.
TEST_F(SwimRope, TheHookFliesToItsRingAndStrikesItOnce) {
    const struct {
        bool ghoul;
        int framesToRing;
    } rows[] = {{false, 5}, {true, 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ghoul ? "ghoul mode" : "other levels");
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = ropeLevel(setup);
        putRing({60.0f, 100.0f});
        // The first call, made while the hero is off the rope, creates the sprites. It has to come
        // before the shot is set up, since hookSprite is used right below.
        level.calcSeil();  // the rope is made, hidden
        ASSERT_NE(level.hookSprite, nullptr);
        EXPECT_FALSE(level.hookSprite->isVisible());
        // The jump press shoots the hook.
        level.hookSprite->setOpacity(255);
        level.onRope = true;
        level.ropeIndex = 0;
        level.hookExtension = 0.0f;
        const int effects = effectsInEnemies();
        // Stops one call short of the ring, at 80 or 90 percent, to show that neither the sound
        // nor the impact comes early.
        for (int frame = 1; frame < row.framesToRing; ++frame) level.calcSeil();
        EXPECT_LT(level.hookExtension, 100.0f);
        EXPECT_EQ(played("ShootHookImpact"), 0);
        level.calcSeil();
        EXPECT_FLOAT_EQ(level.hookExtension, 100.0f);
        EXPECT_EQ(played("ShootHookImpact"), 1);
        EXPECT_EQ(frameOf(level.heroSprite), "Pim_Rope_0001.png");
        // The hanging state 14 comes right after the six swim states, 8 to 13.
        EXPECT_EQ(level.heroState, 14);
        EXPECT_EQ(effectsInEnemies(), effects + 1) << "the impact puff";
        EXPECT_NEAR(level.hookSprite->getPositionX(), ringOnScreen().x, 0.01f);
        EXPECT_NEAR(level.hookSprite->getPositionY(), ringOnScreen().y, 0.01f);
        // The extension stays at 100 while the hero hangs, so these calls check that the strike
        // belongs to the arrival and not to every call at full length.
        for (int frame = 0; frame < 10; ++frame) level.calcSeil();
        EXPECT_EQ(played("ShootHookImpact"), 1) << "once a shot";

        level.onRope = false;
        level.calcSeil();
        EXPECT_FALSE(level.hookSprite->isVisible());
        // Leaving the rope must hide the links along with the hook, or a loose line would stay on
        // the screen.
        for (const engine::Sprite* link : level.ropeLinks) EXPECT_FALSE(link->isVisible());
        clearSounds();
    }
}

TEST_F(SwimRope, TheRopeLineRunsFromTheHandAsFarAsTheHookHasFlown) {
    gameEngine& level = ropeLevel();
    putRing({60.0f, 100.0f});
    level.calcSeil();
    level.onRope = true;
    level.ropeIndex = 0;
    level.hookExtension = 0.0f;
    level.calcSeil();
    level.calcSeil();  // 40 percent of the way
    // The rope starts at the hand, 7 to the right of the hero's position and 5 less than a tile
    // above it. The vector below points from the ring to the hand, so points along the rope are
    // found by subtracting a share of it.
    const Vec2 hand = hero() + Vec2{7.0f, kT - 5.0f};
    const Vec2 way = hand - ringOnScreen();
    EXPECT_NEAR(level.hookSprite->getPositionX(), (hand - way * 0.4f).x, 0.01f);
    EXPECT_NEAR(level.hookSprite->getPositionY(), (hand - way * 0.4f).y, 0.01f);
    // The factor 57.29578 turns radians into degrees.
    const float turn = 180.0f - std::atan2(way.y, way.x) * 57.29578f;
    EXPECT_NEAR(level.hookSprite->getRotation(), turn, 0.01f);
    int shown = 0;
    for (const engine::Sprite* link : level.ropeLinks) {
        if (!link->isVisible()) continue;
        // Links sit at every 7 percent of the whole way, not of the part flown. At 40 percent
        // those at 0, 7, 14, 21, 28 and 35 show, and the one at 42 stays hidden.
        const Vec2 at = hand - way * (0.07f * static_cast<float>(shown));
        EXPECT_NEAR(link->getPositionX(), at.x, 0.01f);
        EXPECT_NEAR(link->getPositionY(), at.y, 0.01f);
        ++shown;
    }
    EXPECT_EQ(shown, 6) << "links at 0, 7, ... 35 percent";
}

// Eight steps of five counts run forwards and back through five frames without repeating either
// end. A hero with running speed uses frames 1 to 5, one at rest uses 7 to 11.
TEST_F(SwimRope, HangingFramesStepEveryFiveCountsAndTheCycleRestartsAtForty) {
    const struct {
        bool pushed;
        std::vector<std::string> frames;
    } rows[] = {{false,
                 {"Pim_Rope_0007.png", "Pim_Rope_0008.png", "Pim_Rope_0009.png", "Pim_Rope_0010.png",
                  "Pim_Rope_0011.png", "Pim_Rope_0010.png", "Pim_Rope_0009.png", "Pim_Rope_0008.png"}},
                {true,
                 {"Pim_Rope_0001.png", "Pim_Rope_0002.png", "Pim_Rope_0003.png", "Pim_Rope_0004.png",
                  "Pim_Rope_0005.png", "Pim_Rope_0004.png", "Pim_Rope_0003.png", "Pim_Rope_0002.png"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pushed ? "pushed" : "at rest");
        gameEngine& level = ropeLevel();
        level.onRope = true;
        level.runSpeedRight = row.pushed ? 5.0f : 0.0f;
        level.runFrameCount = 0.0f;
        std::vector<std::string> shown;
        for (int count = 1; count <= 40; ++count) {
            level.schwingAnimation();
            // Sampling on each fifth count gives one name per step. The 40th call still shows the
            // last frame of the cycle, although it also sets the counter back to 0.
            if (count % 5 == 0) shown.push_back(frameOf(level.heroSprite));
        }
        EXPECT_EQ(shown, row.frames);
        EXPECT_FLOAT_EQ(level.runFrameCount, 0.0f);
        EXPECT_FLOAT_EQ(level.idleFrame, 1.0f);
    }
}

// Each step damps the speed by 0.995, then adds a pull of 1 towards the bottom, or 0.5 when the
// hero pushes outwards. High on either side the result is braked by 0.97, and near the end by a
// further 0.95. At the left end, -10 becomes -8.95, then about -8.68, then about -8.25. Positive
// speed moves to the right.
TEST_F(SwimRope, OneSwingStepPullsTowardsTheBottomAndBrakesNearTheEnds) {
    // theta is the hero's angle seen from the ring: below pi/2 it hangs left of the ring.
    const struct {
        const char* name;
        float theta;
        float speed;
        float pushLeft;
        float pushRight;
        float after;
    } rows[] = {
        {"left side, pulled right", 1.2f, 0.0f, 0.0f, 0.0f, 1.0f},
        {"left side, pushed left", 1.2f, 0.0f, 5.0f, 0.0f, 0.5f},
        {"left side, damped", 1.2f, 10.0f, 0.0f, 0.0f, 10.0f * 0.995f + 1.0f},
        {"far left, rising", 0.6f, -10.0f, 0.0f, 0.0f, (-10.0f * 0.995f + 1.0f) * 0.97f},
        {"at the left end", 0.2f, -10.0f, 0.0f, 0.0f, (-10.0f * 0.995f + 1.0f) * 0.97f * 0.95f},
        {"right side, pulled left", 2.0f, 0.0f, 0.0f, 0.0f, -1.0f},
        {"right side, pushed right", 2.0f, 0.0f, 0.0f, 5.0f, -0.5f},
        {"far right, rising", 2.5f, 10.0f, 0.0f, 0.0f, (10.0f * 0.995f - 1.0f) * 0.97f},
        {"at the right end", 3.0f, 10.0f, 0.0f, 0.0f, (10.0f * 0.995f - 1.0f) * 0.97f * 0.95f},
    };
    gameEngine& level = ropeLevel();
    putRing({0.0f, 200.0f});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Places the hero afresh for each row, so the angle is the one in the table and not the
        // result of the previous step.
        hangAt(row.theta, 130.0f);
        level.swingSpeed = row.speed;
        level.runSpeedLeft = row.pushLeft;
        level.runSpeedRight = row.pushRight;
        (void)level.calcSchwingen();
        EXPECT_NEAR(level.swingSpeed, row.after, 1e-4f);
        EXPECT_TRUE(level.onRope);
    }
}

// Letting go needs both a turn of direction and a place near the bottom, which is at about 1.571.
// At 1.6 a speed of 0.5 becomes 0.4975 - 1 = -0.5025 and the hero drops off; a speed of 3 stays
// positive. At 2.0 the speed turns as well, but too far from the bottom.
TEST_F(SwimRope, TheHeroLetsGoWhereTheSwingTurnsBackNearTheBottom) {
    const struct {
        float theta;
        float speed;
        bool lets;
    } rows[] = {{1.6f, 0.5f, true}, {1.6f, 3.0f, false}, {1.2f, 0.5f, false}, {2.0f, 0.5f, false}};
    gameEngine& level = ropeLevel();
    putRing({0.0f, 200.0f});
    // Without a push from the hero the full pull of 1 applies, on which these signs depend.
    level.runSpeedLeft = level.runSpeedRight = 0.0f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.theta);
        SCOPED_TRACE(row.speed);
        hangAt(row.theta, 130.0f);
        level.swingSpeed = row.speed;
        (void)level.calcSchwingen();
        EXPECT_EQ(level.onRope, !row.lets);
    }
}

// The length changes by 0.7 a step towards the allowed band, and a length inside it, such as 130,
// is left alone.
TEST_F(SwimRope, TheRopeCreepsTowardsItsBandAndTheCorrectionIsTheLevelsOffset) {
    const struct {
        float length;
        float after;
    } rows[] = {{200.0f, 199.3f}, {100.0f, 100.7f}, {130.0f, 130.0f}};
    gameEngine& level = ropeLevel();
    putRing({0.0f, 250.0f});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        hangAt(1.0f, row.length);
        level.swingSpeed = 0.0f;
        // The starting speed of 0 still picks up the pull of 1, but that motion runs along the arc
        // and hardly changes the length, which the tolerance allows for.
        const Vec2 offset = level.calcSchwingen();
        // The level moves by the offset, so the hero's place in it moves the other way.
        const Vec2 placed = hero() - offset;
        // Lengths are measured from the hero's feet to a point one tile below the ring, which
        // equals the distance from the hand line to the ring itself and matches hangAt.
        const Vec2 hand = ringOnScreen() - Vec2{0.0f, kT};
        EXPECT_NEAR(std::hypot(placed.x - hand.x, placed.y - hand.y), row.after, 0.01f);
    }
}

// The vertical part of the correction is passed on as jump or fall state, and exactly one of the
// two may be set. Both cases run on the same level, so the second also shows that the flag and
// speed of the first are cleared.
TEST_F(SwimRope, BelowTheRingTheHeroRisesAboveItFalls) {
    gameEngine& level = ropeLevel();
    putRing({0.0f, 250.0f});
    hangAt(1.0f, 200.0f);  // the rope is too long: the hero is pulled up
    (void)level.calcSchwingen();
    EXPECT_TRUE(level.jumpAirborne);
    EXPECT_FALSE(level.fallAirborne);
    EXPECT_GT(level.jumpSpeed, 0.0f);
    EXPECT_LE(level.jumpSpeed, 7.5f);
    EXPECT_FLOAT_EQ(level.fallSpeed, 0.0f);

    hangAt(1.0f, 100.0f);  // too short: the hero drops
    (void)level.calcSchwingen();
    EXPECT_TRUE(level.fallAirborne);
    EXPECT_FALSE(level.jumpAirborne);
    EXPECT_LT(level.fallSpeed, 0.0f);
    EXPECT_FLOAT_EQ(level.jumpSpeed, 0.0f);
}

// Runs whole frames to check that the single steps add up to a real swing. The hero starts about
// 91 left of the ring, and both positions are taken in the map, so scrolling does not affect the
// comparison.
TEST_F(SwimRope, OnTheRopeTheHeroSwingsThroughTheBottomToTheOtherSide) {
    gameEngine& level = ropeLevel();
    putRing({100.0f, 200.0f});
    hangAt(0.8f, 130.0f);
    level.swingSpeed = 0.0f;
    const float ringX = ring()->getPositionX();
    const float start = heroMapX();
    ASSERT_LT(start, ringX);
    float furthest = start;
    for (int frame = 0; frame < 45; ++frame) {
        frames(1);
        // The furthest point is kept because the hero may already be on its way back when the loop
        // ends.
        furthest = std::max(furthest, heroMapX());
    }
    EXPECT_GT(furthest, ringX) << "past the bottom of the swing";
}

TEST_F(SwimRope, SwimFramesFollowTheCountWhileTheHeroSwimsInTheAir) {
    gameEngine& level = ropeLevel();
    level.swimming = 1;
    level.fallAirborne = true;
    level.runFrameCount = 0.0f;
    const char* expected[] = {"Pim_Swim_0001.png", "Pim_Swim_0002.png", "Pim_Swim_0003.png",
                              "Pim_Swim_0004.png", "Pim_Swim_0005.png", "Pim_Swim_0006.png"};
    for (int count = 1; count <= 30; ++count) {
        level.swimAnimation();
        SCOPED_TRACE(count);
        // Whole-number division gives five calls to a frame: calls 1 to 5 show the first, call 6
        // shows the second with state 9, and call 30 shows the sixth with state 13.
        EXPECT_EQ(frameOf(level.heroSprite), expected[(count - 1) / 5]);
        EXPECT_EQ(level.heroState, 8 + (count - 1) / 5);
    }
    // Unlike the hanging cycle, which resets within its last call, the stroke needs one more call,
    // the 31st, to return to 0.
    level.swimAnimation();
    EXPECT_FLOAT_EQ(level.runFrameCount, 0.0f) << "the stroke starts again";

    // Standing in water, no stroke is drawn.
    level.fallAirborne = false;
    level.swimAnimation();
    EXPECT_FLOAT_EQ(level.runFrameCount, 0.0f);
}

// Over 70 calls the faster rate yields two bubbles and the slower one a single bubble. Swimming in
// the air is not enough on its own: in level type 1 the batch exists but stays as it was.
TEST_F(SwimRope, BubblesRiseInTheUnderwaterWorldFasterWhileTheHeroSwimsInTheAir) {
    const struct {
        const char* name;
        int levelType;
        bool inAir;
        int bubbles;
    } rows[] = {{"underwater, swimming in the air", 6, true, 2},
                {"underwater, standing", 6, false, 1},
                {"another world", 1, true, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.levelType = row.levelType;
        gameEngine& level = ropeLevel(setup);
        ASSERT_NE(level.bubbleBatch, nullptr);
        level.swimming = 1;
        level.fallAirborne = row.inAir;
        // This counter is static and carries over from one level to the next, so it is reset to
        // give every row the same start.
        gameEngine::swimBubbleCounter = 0;
        const std::size_t before = level.bubbleBatch->getChildrenCount();
        for (int call = 0; call < 70; ++call) level.swimAnimation();
        EXPECT_EQ(level.bubbleBatch->getChildrenCount() - before, static_cast<std::size_t>(row.bubbles));
    }
}

}  // namespace
