/*
 * Tests the platforms of the level: how a tile type and the settings turn into a kind with start
 * values, and how the object pass then moves a platform, carries or drops the hero and ends the
 * platform's run. A test creates a platform through addPlatform(), which lists it and puts it on
 * the scene, places the hero by hand and runs passes. The pass moves the platform, settles the
 * hero's height on it and leaves the sideways carry in the level for his run step, which ride()
 * stands in for. Kind, speed, param and start position live in the object's record, and the
 * meaning of speed and param changes with the kind.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "objects/gamePlatform.h"
#include "support/Fixtures.h"

#include <engine/FileUtils.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using objects_testing::kT;

// 13.5 - 4 = 9.5 units. A pass puts a standing hero back at this height above a route platform.
constexpr float kOnTop = 0.5f * kT - 4.0f;  // the hero's feet above a platform's position

class Platforms : public objects_testing::LevelObjects {
protected:
    // The base set-up comes first because it provides the level and hero the rest builds on. The
    // chain and rock pictures are written as real files under a resource root, while the platform
    // looks are cached frames of 40 by 10, a size the chain tests count on.
    void SetUp() override {
        LevelObjects::SetUp();
        auto& files = engine::FileUtils::shared();
        files.addResourceRoot(state().dir().file("res"));
        files.setSearchPaths({""});
        const auto png = testing_support::makePngHeader(6, 6);
        for (const char* file : {"BallnChain_chainPart.png", "rockEnemyRound.png", "rockEnemyRound_2.png",
                                 "rockEnemyRound_3.png"})
            state().dir().write(std::string("res/") + file, std::string(png.begin(), png.end()));
        // Purged after the files are written, so that a lookup remembered from before cannot hide
        // them.
        files.purgeCachedEntries();
        for (const char* frame :
             {"Platform1.png", "Platform1a.png", "Platform2_1.png", "Platform2_2.png", "Platform2_1a.png",
              "Platform2_2a.png", "Platform3.png", "Platform3a.png", "Platform4.png", "Platform4a.png",
              "Platform5.png", "Platform5a.png", "Platform7_1.png", "Platform7_2.png", "Platform7_1a.png",
              "Platform7_2a.png", "pickup_coin_01.png", "FlyingPlatform.png", "OneTile_1.png"})
            addFrame(frame, 40, 10);
        addFrame("Pim_Idle_0001.png", 20, 40);
        settings().setInt("QX_Version", 3);
        // Ten empty rows of twenty tiles: nothing solid stops a platform or the hero unless a test
        // sets a tile itself.
        std::vector<std::string> rows(10, std::string(20, '.'));
        useMap(rows, {{'x', 3}});
    }

    /// A platform of tile `type` at `at` in the level, listed last.
    gamePlatform* addPlatform(int type, engine::Vec2 at, const std::vector<engine::Vec2>& route = {}) {
        gamePlatform* platform = gamePlatform::createGamePlatform(type, route);
        // EXPECT rather than ASSERT, because a fatal assertion can be used only in a function
        // returning void.
        EXPECT_NE(platform, nullptr);
        platform->setPosition(at);
        m_level->platforms.append(platform);
        m_level->addChild(platform, 1);
        return platform;
    }

    void standHeroOn(const gamePlatform* platform) {
        m_hero->setPosition(platform->getPositionX(), platform->getPositionY() + kOnTop);
    }

    /// Frames of the pass with the hero carried as his run step does it.
    void ride(int frames) {
        // The order matters: the pass computes this frame's carry, and the hero then takes it. His
        // height needs no help here, as the pass sets it.
        for (int i = 0; i < frames; ++i) {
            pass();
            m_hero->setPosition(m_hero->getPositionX() + m_level->platformCarryX, m_hero->getPositionY());
        }
    }

    /// The tile map's children that are sprites showing `frame`.
    [[nodiscard]] std::vector<engine::Sprite*> halvesShowing(const std::string& frame) const {
        std::vector<engine::Sprite*> found;
        // The map's children also include its tile layers, hence the cast. Unbroken platforms are
        // not found even when they show the same frame, since they are children of the level and
        // not of the map.
        for (engine::Node* child : m_level->tileMap->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr && shows(sprite, frame)) found.push_back(sprite);
        }
        return found;
    }
};

// Checks the record straight after creation, without a pass. For the swinging types the last digit
// comes back as the speed: 13 gives 3, 45 gives 5, 312 gives 2. The added 1000 in 1013 changes
// neither kind nor speed.
TEST_F(Platforms, TileTypesGiveKindsLooksAndStartValues) {
    const struct {
        const char* what;
        int type;
        int edition;
        bool ghoul;
        float kind, speed, param;
        const char* picture;
    } rows[] = {
        {"breaking, large halves", 1, 3, false, 5, 70, 0, "Platform7_1.png"},
        {"the large one sinks in ghoul mode", 1, 3, true, 8, 70, 0, "Platform7_1a.png"},
        {"small halves in edition 1", 1, 1, false, 5, 70, 0, "Platform2_1.png"},
        {"breaking, small halves", 264, 3, false, 5, 70, 0, "Platform2_1.png"},
        {"its edition 2 look", 264, 2, false, 5, 70, 0, "Platform2_1a.png"},
        {"a coin on its route", 2, 3, false, 1, 1, 27, "pickup_coin_01.png"},
        {"falling", 245, 3, false, 3, 0, 0, "Platform4.png"},
        {"falling, edition 1", 63, 1, false, 3, 0, 0, "FlyingPlatform.png"},
        {"falling after a count in ghoul mode", 245, 3, true, 3, 0, 30, "Platform1a.png"},
        {"one tile, ghoul", 63, 3, true, 3, 0, -30, "OneTile_1.png"},
        {"sinking at once, ghoul", 246, 3, true, 3, 0, 0, "Platform4a.png"},
        {"fading", 227, 3, false, 6, 0, 1, "Platform5.png"},
        {"sinking", 228, 3, false, 9, 0, 0, "Platform3.png"},
        {"route", 229, 3, false, 1, 1, 1, "Platform1.png"},
        {"route, ghoul look", 247, 3, true, 1, 1, 1, "Platform1a.png"},
        {"route, edition 1", 265, 1, false, 1, 1, 1, "FlyingPlatform.png"},
        {"swinging", 13, 3, false, 7, 3, 1, "Platform1.png"},
        {"swinging, edition 2", 45, 2, false, 7, 5, 1, "Platform1a.png"},
        {"swinging from 300", 312, 3, false, 7, 2, 1, "Platform1.png"},
        {"swinging once landed", 1013, 3, false, 7, 3, 1, "Platform1.png"},
        {"no kind", 100, 3, false, 0, 0, 0, nullptr},
        {"no kind between", 60, 3, false, 0, 0, 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Both settings must be written before the platform is made, because creation reads them
        // to choose the kind, the start values and the picture.
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        gamePlatform* platform = addPlatform(row.type, {100, 100});
        const LevelObjectRecord& record = objectRecord(platform);
        EXPECT_FLOAT_EQ(record.kind, row.kind);
        EXPECT_FLOAT_EQ(record.speed, row.speed);
        EXPECT_FLOAT_EQ(record.param, row.param);
        if (row.picture != nullptr) {
            EXPECT_TRUE(shows(platform, row.picture));
        }
        EXPECT_EQ(platform->getPlatformKind(), row.type);
    }
}

TEST_F(Platforms, StartFlagsByTileType) {
    gamePlatform* large = addPlatform(1, {100, 100});
    EXPECT_TRUE(large->halfLook);
    EXPECT_EQ(large->getAnchorPoint(), (engine::Vec2{1.0f, 0.45f}));
    ASSERT_EQ(large->getChildrenCount(), 1u);
    // 2.3 and 0.3 tiles are (62.1, 8.1) in the platform's own space. The child carries the rest of
    // the large look.
    EXPECT_EQ(large->getChildren()[0]->getPosition(), (engine::Vec2{2.3f * kT, 0.3f * kT}));
    EXPECT_FALSE(addPlatform(264, {100, 100})->halfLook);

    gamePlatform* coin = addPlatform(2, {100, 100});
    EXPECT_TRUE(coin->started) << "the coin's route starts at once";
    EXPECT_EQ(coin->segmentIndex, 1);
    EXPECT_FALSE(addPlatform(229, {100, 100})->started) << "a route waits for the hero";

    gamePlatform* swing = addPlatform(13, {100, 100});
    // The tens digit gives the swing type and the last digit times 80 the size of the start phase:
    // 13 is type 1 with 3 * 80 = 240, and 1034 is type 3 with 4 * 80 = 320, here negative. The
    // added 1000 makes the swing wait.
    EXPECT_TRUE(swing->swingMoving);
    EXPECT_EQ(swing->swingType, 1);
    EXPECT_FLOAT_EQ(swing->swingPhaseY, 240.0f);
    EXPECT_EQ(swing->swingDirX, -1);
    gamePlatform* waiting = addPlatform(1034, {100, 100});
    EXPECT_FALSE(waiting->swingMoving);
    EXPECT_EQ(waiting->swingType, 3);
    EXPECT_FLOAT_EQ(waiting->swingPhaseX, -320.0f);
    // Has to be asked before the loop below, which makes further swinging platforms.
    EXPECT_EQ(gamePlatform::sharedInstance(), waiting) << "the last swinging platform made";

    const struct {
        int type;
        int variant;
        float phaseX, phaseY;
        int dirX, dirY;
    } variants[] = {
        {312, 1, 0, 160, -1, 1}, {325, 2, -400, 0, 1, -1}, {331, 3, 80, 0, 1, 1},
        {345, 4, 0, -400, 1, 1}, {302, 4, 0, -160, 1, 1},
    };
    // In the three hundreds the tens digit picks the variant: 312 is 1, 325 is 2, 331 is 3 and 345
    // is 4. With a tens digit of 0, 302 also comes out as 4. The phase is again 80 times the last
    // digit, so 325 starts at 400 in size.
    for (const auto& v : variants) {
        SCOPED_TRACE(v.type);
        gamePlatform* p = addPlatform(v.type, {100, 100});
        EXPECT_EQ(p->swingType, 1);
        EXPECT_EQ(p->swingVariant, v.variant);
        EXPECT_FLOAT_EQ(p->swingPhaseX, v.phaseX);
        EXPECT_FLOAT_EQ(p->swingPhaseY, v.phaseY);
        EXPECT_EQ(p->swingDirX, v.dirX);
        EXPECT_EQ(p->swingDirY, v.dirY);
    }

    // 20000 on top of a swing type makes a rolling rock that keeps the swing's size: 20013 has
    // speed 3, as 13 has, but kind 10 instead of 7. 21013 adds the waiting 1000 as well.
    gamePlatform* rock = addPlatform(20013, {100, 100});
    EXPECT_TRUE(rock->isRollingRock);
    EXPECT_FLOAT_EQ(objectRecord(rock).kind, 10.0f);
    EXPECT_FLOAT_EQ(objectRecord(rock).speed, 3.0f);
    EXPECT_TRUE(rock->swingMoving);
    EXPECT_FALSE(addPlatform(21013, {100, 100})->swingMoving);
}

// Creating the platform writes the flag. The first one finds it unset and gets 20 frames instead
// of 70; the second, made a moment later in the same level, already finds "true".
TEST_F(Platforms, TheTutorialsFirstPlayBreaksSooner) {
    m_gui->levelNumber = 805;
    EXPECT_FLOAT_EQ(objectRecord(addPlatform(264, {100, 100})).speed, 20.0f);
    EXPECT_EQ(settings().getString("firstTimeTutorialFlag"), "true");
    EXPECT_FLOAT_EQ(objectRecord(addPlatform(264, {100, 100})).speed, 70.0f) << "only the first play";
}

TEST_F(Platforms, TheRouteEndsAtItsMarkOrAfter200Points) {
    std::vector<engine::Vec2> long_(250);
    // Counting from i + 1 keeps (0, 0) out of the route, because that point would end it at once.
    for (std::size_t i = 0; i < long_.size(); ++i) long_[i] = {static_cast<float>(i + 1), 0.0f};
    EXPECT_EQ(addPlatform(229, {0, 0}, long_)->getPathLength(), 200u) << "never beyond its 200 points";

    const struct {
        std::vector<engine::Vec2> route;
        std::size_t count;
        bool ends;
        float fall;
    } rows[] = {
        {{{27, 0}, {54, 0}, {0, 0}, {81, 0}}, 2, false, 0.0f},
        {{{27, 0}, {54, 0}, {54, 0}}, 3, true, 0.0f},
        {{{27, 0}, {54, 0}, {54, 0}, {54, 0}}, 4, true, 0.1f},
        {{}, 0, false, 0.0f},
    };
    // The first row stops at (0, 0), so the point behind it is not counted. A point given twice in
    // a row counts and marks the route's end; given a third time it also arms the fall with a
    // start speed of 0.1.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        gamePlatform* p = addPlatform(229, {0, 0}, row.route);
        EXPECT_EQ(p->getPathLength(), row.count);
        EXPECT_EQ(p->routeEnds, row.ends);
        EXPECT_FLOAT_EQ(p->fallSpeed, row.fall);
    }
}

// Route points are offsets from where the platform starts, not from the point before. From (200,
// 100) the points (27, 0) and (27, 27) lead to (227, 100) and then (227, 127). A straight segment
// of one tile takes 27 passes, so 54 passes finish the way out and 54 more the way back.
TEST_F(Platforms, ARoutePlatformWaitsForTheHeroThenCarriesHimAlongItsRoute) {
    gamePlatform* platform = addPlatform(229, {200, 100}, {{27, 0}, {27, 27}});
    pass(10);
    EXPECT_EQ(platform->getPosition(), (engine::Vec2{200, 100})) << "nobody has stood on it";
    standHeroOn(platform);
    ride(1);
    EXPECT_TRUE(m_level->onPlatform);
    EXPECT_FLOAT_EQ(m_level->platformCarryX, 1.0f) << "27 units over 27 frames";
    EXPECT_FLOAT_EQ(m_level->platformCarryY, 0.0f);
    EXPECT_FLOAT_EQ(m_hero->getPositionY(), 100.0f + kOnTop);
    ride(26);
    EXPECT_NEAR(platform->getPositionX(), 227.0f, 1e-3f);
    ride(27);
    EXPECT_NEAR(platform->getPositionY(), 127.0f, 1e-3f) << "straight up in a tile's frames";
    EXPECT_NEAR(m_hero->getPositionY(), 127.0f + kOnTop, 1e-3f) << "the hero rides on top";
    EXPECT_NEAR(m_hero->getPositionX(), 227.0f, 1e-3f);
    // No end mark after a repeated point: it turns back the way it came.
    ride(54);
    EXPECT_NEAR(platform->getPositionX(), 200.0f, 1e-3f);
    EXPECT_NEAR(platform->getPositionY(), 100.0f, 1e-3f);
    ride(27);
    EXPECT_NEAR(platform->getPositionX(), 227.0f, 1e-3f) << "and out again";
}

// Both axes share the 30 frames, 27 / 30 = 0.9 a frame on each, so the platform is a little faster
// along the diagonal than the 1 unit a frame of a straight segment.
TEST_F(Platforms, ADiagonalSegmentTakes30Frames) {
    gamePlatform* platform = addPlatform(229, {200, 100}, {{27, 27}});
    standHeroOn(platform);
    ride(1);
    EXPECT_FLOAT_EQ(m_level->platformCarryX, 0.9f);
    EXPECT_FLOAT_EQ(m_level->platformCarryY, 0.9f);
}

TEST_F(Platforms, ARouteThatEndsStaysAndAnArmedOneFalls) {
    gamePlatform* stays = addPlatform(229, {100, 100}, {{27, 0}, {27, 0}});
    gamePlatform* falls = addPlatform(229, {300, 100}, {{27, 0}, {27, 0}, {27, 0}});
    // Started by hand, so the hero does not have to stand on two platforms.
    stays->started = true;
    falls->started = true;
    // 81 is three times 27, one segment's frames for each point of the longer route. Its end is
    // then just reached and the fall has not begun, so the next 20 passes hold the whole drop: 20
    // * 0.1 + 0.03 * (1 + ... + 20) = 2 + 6.3 = 8.3 units. The speed grows before it is applied,
    // which makes the first step 0.13 and not 0.1.
    pass(81);
    EXPECT_TRUE(stays->routeEndReached);
    EXPECT_TRUE(falls->routeEndReached);
    pass(20);
    EXPECT_NEAR(stays->getPositionX(), 127.0f, 1e-3f);
    EXPECT_NEAR(stays->getPositionY(), 100.0f, 1e-3f);
    // 0.13, 0.16, ... 0.70: an armed fall gathers speed.
    EXPECT_NEAR(falls->getPositionY(), 100.0f - (20 * 0.1f + 0.03f * 210), 1e-3f);
    const float y = falls->getPositionY();
    const float speed = falls->fallSpeed;
    pass();
    EXPECT_NEAR(falls->getPositionY(), y - (speed + 0.03f), 1e-4f);
}

// One touch is enough to start the count. The touching pass and the 68 after it make 69, with the
// platform still in place; the 70th breaks it. The break moves the platform to a height of 20000
// instead of deleting it, and ends the walk, so a platform listed later misses that one frame.
TEST_F(Platforms, ABreakingPlatformTouchedOnceBreaks70FramesLater) {
    gamePlatform* platform = addPlatform(264, {200, 100});
    platform->setTag(42);
    // Listed after it, a coin route that moves from the start.
    gamePlatform* after = addPlatform(2, {400, 100}, {{27, 0}, {54, 0}, {81, 0}});
    standHeroOn(platform);
    pass();
    m_hero->setPosition(-5000, -5000);  // he has left it
    pass(68);
    EXPECT_FLOAT_EQ(platform->getPositionY(), 100.0f);
    EXPECT_TRUE(halvesShowing("Platform2_1.png").empty());
    (void)played();
    const float afterX = after->getPositionX();
    pass();
    EXPECT_FLOAT_EQ(platform->getPositionY(), 20000.0f) << "out of play";
    EXPECT_FLOAT_EQ(after->getPositionX(), afterX) << "the walk ends at the break";
    EXPECT_EQ(played(), (std::vector<std::string>{"PlatformBreaks.mp3"}));
    EXPECT_EQ(m_level->heroPlatformTag, 42);
    EXPECT_EQ(halvesShowing("Platform2_1.png").size(), 1u);
    EXPECT_EQ(halvesShowing("Platform2_2.png").size(), 1u);
    pass();
    EXPECT_NE(after->getPositionX(), afterX) << "the next frame it moves again";
}

TEST_F(Platforms, TheHalvesTumble) {
    m_level->tileMap->setPosition(-50.0f, 10.0f);
    gamePlatform* small = addPlatform(264, {200, 100});
    gamePlatform* large = addPlatform(1, {300, 100});
    small->setTag(1);
    large->setTag(2);
    // Speed is the number of frames to wait and param the running count, so 1 and 1 make the break
    // due in the next pass. The two platforms get a pass each, because a walk does not go on past
    // a break.
    objectRecord(small).speed = 1.0f;  // breaks on the first frame
    objectRecord(small).param = 1.0f;
    pass();
    objectRecord(large).speed = 1.0f;
    objectRecord(large).param = 1.0f;
    pass();
    const auto one = [this](const char* frame) {
        const std::vector<engine::Sprite*> found = halvesShowing(frame);
        EXPECT_EQ(found.size(), 1u) << frame;
        return found.empty() ? nullptr : found[0];
    };
    engine::Sprite* smallLeft = one("Platform2_1.png");
    engine::Sprite* smallRight = one("Platform2_2.png");
    // Held here so that they can be asked after the level has let them go.
    const engine::RefPtr<engine::Sprite> largeLeft(one("Platform7_1.png"));
    const engine::RefPtr<engine::Sprite> largeRight(one("Platform7_2.png"));
    ASSERT_TRUE(smallLeft && smallRight && largeLeft.get() && largeRight.get());
    // The halves hang on the map, which stands at (-50, 10), so the platform's (200, 100) becomes
    // (250, 90) there. 1.35 tiles are 36.45 units, which puts the halves at 213.55 and 286.45.
    EXPECT_NEAR(smallLeft->getPositionX(), 250.0f - 1.35f * kT, 1e-3f) << "in the map's space";
    EXPECT_NEAR(smallRight->getPositionX(), 250.0f + 1.35f * kT, 1e-3f);
    EXPECT_FLOAT_EQ(smallLeft->getPositionY(), 90.0f);
    EXPECT_EQ(smallLeft->getAnchorPoint(), (engine::Vec2{0.1f, 0.5f}));
    EXPECT_EQ(smallRight->getAnchorPoint(), (engine::Vec2{0.9f, 0.5f}));
    EXPECT_EQ(smallLeft->getLocalZOrder(), 3);

    // The pass that broke the large platform has already stepped one frame of 1/60 s, so this
    // brings its halves to exactly half a second, the end of their first turn.
    stepSeconds(0.5f - 1.0f / 60.0f);  // the large halves' first turn
    EXPECT_NEAR(largeLeft->getRotation(), 120.0f, 0.5f);
    EXPECT_NEAR(largeRight->getRotation(), -120.0f, 0.5f);
    EXPECT_LT(largeLeft->getPositionY(), 90.0f) << "falling";
    stepSeconds(0.6f);
    EXPECT_EQ(largeLeft->getParent(), nullptr) << "the large halves are gone after a second";
    EXPECT_EQ(largeRight->getParent(), nullptr);
    // About 2.1 seconds have now passed since the breaks, enough for the small halves' five turns,
    // which add up to 100 degrees, and for their fade.
    stepSeconds(1.0f);
    EXPECT_NEAR(smallLeft->getRotation(), 100.0f, 0.5f);  // +120 -60 +45 -20 +15
    EXPECT_NEAR(smallRight->getRotation(), -100.0f, 0.5f);
    EXPECT_EQ(smallLeft->getOpacity(), 0);
    EXPECT_EQ(smallLeft->getParent(), m_level->tileMap) << "the small halves stay, unseen";
}

// The hero starts 15.5 units above the platform with the marks of a fall set, and one pass has to
// clear them together. Leaving the fall speed or stepY in place would push him on through the
// platform in his next step.
TEST_F(Platforms, LandingFromAFallStopsTheHeroOnTop) {
    gamePlatform* platform = addPlatform(245, {200, 100});  // falling
    platform->setTag(7);
    standHeroOn(platform);
    m_hero->setPositionY(m_hero->getPositionY() + 6.0f);
    m_level->fallAirborne = true;
    m_level->fallSpeed = -4.0f;
    m_level->stepY = -100.0f;
    m_level->jumpPhase = 2;
    m_level->swimming = 3;
    m_level->heroState = 5;
    pass();
    EXPECT_TRUE(m_level->onPlatform);
    EXPECT_FALSE(m_level->fallAirborne);
    EXPECT_FLOAT_EQ(m_level->fallSpeed, 0.0f);
    EXPECT_FLOAT_EQ(m_level->jumpSpeed, 0.0f);
    EXPECT_FLOAT_EQ(m_level->stepY, 0.0f);
    EXPECT_EQ(m_level->jumpPhase, 1);
    EXPECT_EQ(m_level->swimming, 0);
    EXPECT_EQ(m_level->heroState, 1) << "standing still";
    EXPECT_TRUE(shows(m_hero, "Pim_Idle_0001.png"));
    EXPECT_EQ(m_hero->getLocalZOrder(), 3);
    EXPECT_EQ(m_level->heroPlatformTag, 7);
    // That is 8.5 units above the platform's position after the pass, one less than the height
    // standHeroOn() gives.
    EXPECT_NEAR(m_hero->getPositionY(), platform->getPositionY() + 0.5f * kT - 5.0f, 1e-3f);
    EXPECT_EQ(played(), (std::vector<std::string>{"LandPlatform.mp3"}));
}

// The last two rows lie on either side of the range in which a platform takes the hero: 9.5 + 11 =
// 20.5 units above its position is too high and 9.5 - 8 = 1.5 too low. In the other rows he stands
// at the right height and something else refuses him. Earlier platforms stay listed, so each is
// moved far down before the next row, where it could otherwise catch him.
TEST_F(Platforms, WhoDoesNotStand) {
    const struct {
        const char* what;
        bool rising, bubble;
        int opacity;
        float dy;
    } rows[] = {
        {"rising in a jump", true, false, 255, 0},
        {"in the play-on bubble", false, true, 255, 0},
        {"on a platform faded out", false, false, 0, 0},
        {"too high above it", false, false, 255, 11},
        {"too low", false, false, 255, -8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        gamePlatform* platform = addPlatform(229, {200, 100});
        platform->setOpacity(row.opacity);
        standHeroOn(platform);
        m_hero->setPositionY(m_hero->getPositionY() + row.dy);
        m_level->jumpAirborne = row.rising;
        m_level->inBubble = row.bubble;
        const float heroY = m_hero->getPositionY();
        pass();
        EXPECT_FALSE(m_level->onPlatform);
        EXPECT_FLOAT_EQ(m_hero->getPositionY(), heroY);
        platform->setPositionY(-10000.0f);  // this edition walks hidden platforms too
    }
}

// The dip takes ten passes down and ten back. The first step is 10/11 of a unit; steps shrinking
// by 1/11 from there add up to 55/11 = 5, the depth seen after the tenth pass. The 21st pass shows
// that it stops at the old height.
TEST_F(Platforms, AHardLandingDipsThePlatformFiveUnitsAndBack) {
    gamePlatform* platform = addPlatform(229, {200, 100});  // a route without points: it only dips
    standHeroOn(platform);
    m_level->fallAirborne = true;
    m_level->fallSpeed = -5.0f;
    std::vector<float> heights;
    for (int i = 0; i < 21; ++i) {
        pass();
        heights.push_back(platform->getPositionY());
    }
    EXPECT_NEAR(heights[9], 95.0f, 1e-3f) << "down 5";
    EXPECT_NEAR(heights[19], 100.0f, 1e-3f) << "and back";
    EXPECT_NEAR(heights[20], 100.0f, 1e-3f);
    EXPECT_NEAR(heights[0], 100.0f - 10.0f / 11.0f, 1e-4f);
}

TEST_F(Platforms, NoDipForASoftLandingOrOneFromThePlatformBefore) {
    const struct {
        float fallSpeed;
        bool onPlatformBefore;
    } rows[] = {{-2.0f, false}, {-5.0f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fallSpeed);
        gamePlatform* platform = addPlatform(229, {200, 100});
        standHeroOn(platform);
        // Set as the frame before left it. The pass reads it to tell a fresh landing from a hero
        // who was already being carried, and the second row's hard fall of -5 is heard but causes
        // no dip because of it.
        m_level->onPlatform = row.onPlatformBefore;
        m_level->fallAirborne = true;
        m_level->fallSpeed = row.fallSpeed;
        (void)played();
        pass();
        EXPECT_EQ(platform->dipCounter, 0);
        EXPECT_FLOAT_EQ(platform->getPositionY(), 100.0f);
        EXPECT_EQ(played().empty(), row.fallSpeed > -3.0f) << "only a hard landing is heard";
        platform->setPositionY(-10000.0f);
    }
}

TEST_F(Platforms, AFadingPlatformDropsTheHero) {
    gamePlatform* platform = addPlatform(227, {200, 100});
    // Speed 1 is the fading-out phase and param the fade's counter. Starting at 20 skips the long
    // wait: the hero is held for four passes and dropped in the fifth, when the opacity has
    // reached 0.
    objectRecord(platform).speed = 1.0f;  // fading out
    objectRecord(platform).param = 20.0f;
    standHeroOn(platform);
    std::vector<bool> stands;
    for (int i = 0; i < 5; ++i) {
        pass();
        stands.push_back(m_level->onPlatform);
    }
    EXPECT_EQ(stands, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(platform->getOpacity(), 0);
}

// The counter starts at 1 and gains 6 a pass: 61 after ten passes, 1 + 6 * 133 = 799 after 133,
// and 805 in the next, which crosses 800 and turns the phase. It runs far beyond the full opacity
// of 255, so the platform stays solid for a good while before it fades.
TEST_F(Platforms, AFadingPlatformFadesInAndOutOnItsOwn) {
    gamePlatform* platform = addPlatform(227, {200, 100});
    pass(10);
    EXPECT_EQ(platform->getOpacity(), 61);  // from 1 up by 6 a frame
    pass(123);                              // 799: still rising
    EXPECT_FLOAT_EQ(objectRecord(platform).speed, 0.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(platform).speed, 1.0f) << "at 800 it turns to fade out";
    platform->setVisible(false);
    const float param = objectRecord(platform).param;
    m_level->edition = 3;  // hidden platforms still move in edition 3, but a hidden one does not fade
    pass(5);
    EXPECT_FLOAT_EQ(objectRecord(platform).param, param);
}

// Under the hero the platform sinks 2 units a pass while param counts down by 1, so ten passes
// give 80 and -10. Without him param moves 4 percent of the way back to 0, from -10 to -9.6, and
// the height rises by twice that step, 0.8. At this rate 200 more passes leave about 0.003 of
// param, inside the tolerance. The carry reads +2 although the platform goes down.
TEST_F(Platforms, ASinkingPlatformSinksUnderTheHeroAndRisesBack) {
    gamePlatform* platform = addPlatform(228, {200, 100});
    standHeroOn(platform);
    pass(10);
    EXPECT_NEAR(platform->getPositionY(), 80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(objectRecord(platform).param, -10.0f);
    EXPECT_FLOAT_EQ(m_level->platformCarryY, 2.0f);
    m_hero->setPosition(-5000, -5000);
    pass();
    EXPECT_NEAR(platform->getPositionY(), 80.0f + 2.0f * 0.4f, 1e-4f);
    EXPECT_NEAR(objectRecord(platform).param, -9.6f, 1e-4f);
    pass(200);
    EXPECT_NEAR(objectRecord(platform).param, 0.0f, 0.01f);
    EXPECT_NEAR(platform->getPositionY(), 100.0f, 0.02f) << "risen back, slower as it nears its place";
}

// The tile at column 8, row 6 spans x 216 to 243 and ends at y 108, just 2 units below the
// platform at (221, 110). The sinking is refused as a whole: the platform keeps its height and
// both carries are 0, but the hero still counts as standing on it.
TEST_F(Platforms, TilesUnderAPlatformStopIt) {
    // A solid tile right under the platform (row 6, whose top is y 81 + 27 = 108 in this map).
    m_level->itemsLayer->setTileGID(3, {8, 6});
    gamePlatform* sinking = addPlatform(228, {8 * kT + 5.0f, 110.0f});
    standHeroOn(sinking);
    pass(5);
    EXPECT_FLOAT_EQ(sinking->getPositionY(), 110.0f);
    EXPECT_TRUE(m_level->onPlatform);
    EXPECT_FLOAT_EQ(m_level->platformCarryX, 0.0f);
    EXPECT_FLOAT_EQ(m_level->platformCarryY, 0.0f);
}

TEST_F(Platforms, AWallAtTheHerosFeetStopsTheCarry) {
    gamePlatform* platform = addPlatform(229, {200, 100}, {{27, 0}});
    standHeroOn(platform);
    pass();
    EXPECT_FLOAT_EQ(m_level->platformCarryX, 1.0f);
    // A solid tile beside his feet: at the hero's x + half a tile, a tile above his feet.
    const engine::Vec2 wall{std::floor((m_hero->getPositionX() + 0.5f * kT) / kT),
                            std::floor(10.0f - (m_hero->getPositionY() + kT - 4.0f) / kT)};
    // With the hero at (200, 109.5) this is column floor(213.5 / 27) = 7 and row floor(10 - 132.5
    // / 27) = 5. Rows count from the top, hence the subtraction from the map's ten. It is set
    // after the first pass, so that the carry of 1 is seen before the wall takes it away.
    m_level->itemsLayer->setTileGID(3, wall);
    pass();
    EXPECT_TRUE(m_level->onPlatform);
    EXPECT_FLOAT_EQ(m_level->platformCarryX, 0.0f);
}

// The second platform stands 3 units higher, close enough for the hero to be on both. Platforms
// are handled in list order and the later one overwrites his height and both carries, so the first
// one's sideways 1 is lost. Changing the order of the list would change whom he follows.
TEST_F(Platforms, TheHeroOnTwoPlatformsFollowsTheLastListed) {
    gamePlatform* first = addPlatform(229, {200, 100}, {{27, 0}});
    gamePlatform* second = addPlatform(229, {200, 103}, {{0, 27}});
    standHeroOn(first);
    pass();
    EXPECT_FLOAT_EQ(m_hero->getPositionY(), second->getPositionY() + kOnTop);
    EXPECT_FLOAT_EQ(m_level->platformCarryX, 0.0f);
    EXPECT_FLOAT_EQ(m_level->platformCarryY, 1.0f);
}

TEST_F(Platforms, TheRollingRockHurtsAndThrowsARisingHeroDown) {
    gamePlatform* rock = addPlatform(20013, {200, 100});
    // Held still so that the rock stays at the hero's place for both passes. The second pass then
    // overlaps him again, and his power stays at 2 because of the invincible frames the first one
    // gave him.
    rock->swingMoving = false;
    m_hero->setPosition(200, 100);
    m_level->jumpAirborne = true;
    m_level->jumpSpeed = 6.0f;
    pass();
    EXPECT_EQ(m_gui->heroPower, 2);
    EXPECT_EQ(m_level->invincibleFrames, 59);
    EXPECT_FALSE(m_level->jumpAirborne);
    EXPECT_TRUE(m_level->fallAirborne);
    EXPECT_FLOAT_EQ(m_level->jumpSpeed, 0.0f);
    EXPECT_FLOAT_EQ(m_level->fallSpeed, -2.0f);
    EXPECT_FALSE(m_level->onPlatform) << "nobody stands on the rock";
    pass();
    EXPECT_EQ(m_gui->heroPower, 2) << "invincible now";
}

TEST_F(Platforms, ASwingingPlatformSwingsAndItsChainHangsFromTheAnchor) {
    gamePlatform* platform = addPlatform(13, {200, 200});
    const engine::Vec2 anchor{200, 200};
    platform->setChains(1, anchor);
    EXPECT_FLOAT_EQ(platform->getPositionY(), 200.0f - 5.0f) << "lowered by half its height";
    ASSERT_NE(platform->chainLinks[0], nullptr);
    ASSERT_NE(platform->chainLinks[1], nullptr) << "a short chain ends in a piece at the anchor";
    // Read after setChains(), which has lowered the platform; the movement below is measured from
    // here.
    const engine::Vec2 start = platform->getPosition();
    // The links are children of the platform, so their positions have to be turned into world
    // coordinates before they can be compared with the anchor. For the end to stay fixed there,
    // the pass must move the links against the platform's own motion.
    const engine::Vec2 anchored = platform->convertToWorldSpace(platform->chainLinks[1]->getPosition());
    EXPECT_NEAR(anchored.x, anchor.x, 1e-3f);
    EXPECT_NEAR(anchored.y, anchor.y, 1e-3f);
    pass();
    // Size 3: the y phase 240 - 1.4 drives y, the x phase -1.4 (mirrored) drives x.
    const float scale = 0.5f * 1.4f / (2.0f * kT);
    // The phase moves by 1.4 a pass and is divided by the size, 3. With a scale of about 0.013 the
    // first pass moves the platform some 0.006 units sideways and 1.03 units up.
    EXPECT_NEAR(platform->getPositionX() - start.x, 1.4f / 3.0f * scale, 1e-5f);
    EXPECT_NEAR(platform->getPositionY() - start.y, 238.6f / 3.0f * scale, 1e-5f);
    pass(200);
    EXPECT_GT(std::fabs(platform->getPositionY() - start.y), 1.0f);
    const engine::Vec2 still = platform->convertToWorldSpace(platform->chainLinks[1]->getPosition());
    EXPECT_NEAR(still.x, anchor.x, 1e-2f) << "the chain stays fixed at its anchor";
    EXPECT_NEAR(still.y, anchor.y, 1e-2f);
}

TEST_F(Platforms, ChainsSpreadEvenlyTowardsTheAnchor) {
    for (const int count : {1, 2, 3, 5}) {
        SCOPED_TRACE(count);
        gamePlatform* platform = addPlatform(13, {200, 100});
        platform->setChains(count, {200, 300});
        const engine::Vec2 centre = platform->convertToWorldSpace({20, 5});
        const float raise = count <= 2 ? 6.0f : 10.0f / static_cast<float>(count + 1);
        for (int k = 1; k <= count; ++k) {
            const float share = static_cast<float>(k) / static_cast<float>(count + 1);
            const engine::Vec2 at = platform->convertToWorldSpace(platform->chainLinks[k - 1]->getPosition());
            EXPECT_NEAR(at.y, centre.y + (300.0f - centre.y) * share - 2.5f + raise, 1e-3f) << k;
            EXPECT_EQ(platform->chainLinks[k - 1]->getLocalZOrder(), -10);
        }
        if (count < 5) {
            EXPECT_EQ(platform->chainLinks[static_cast<std::size_t>(count)] != nullptr, count <= 2);
        }
        platform->setVisible(false);
    }
}

// The last digit of 20 is 0, so the kind is still a swing but its size is 0. The swing divides its
// phase by the size, so this case must not reach that division: a position that is not a number
// would fail the comparison too.
TEST_F(Platforms, ASwingOfSizeZeroHangsStill) {
    gamePlatform* platform = addPlatform(20, {200, 100});
    EXPECT_FLOAT_EQ(objectRecord(platform).kind, 7.0f);
    pass(50);
    EXPECT_EQ(platform->getPosition(), (engine::Vec2{200, 100}));
}

// The landing sets the swing going and the same pass already moves it, so there is no frame of
// delay.
TEST_F(Platforms, AWaitingSwingStartsWhenTheHeroLands) {
    gamePlatform* platform = addPlatform(1013, {200, 100});
    pass(10);
    EXPECT_EQ(platform->getPosition(), (engine::Vec2{200, 100}));
    standHeroOn(platform);
    pass();
    EXPECT_TRUE(platform->swingMoving);
    EXPECT_NE(platform->getPosition(), (engine::Vec2{200, 100}));
}

TEST_F(Platforms, TheRewindPutsARouteBackKeepingItsRouteAndChains) {
    // A speeding route that ends on a repeated point.
    const std::vector<engine::Vec2> route{{27, 0}, {54, 0}, {81, 0}, {108, 0}, {135, 0}, {135, 0}};
    gamePlatform* platform = addPlatform(229, {100, 300}, route);
    objectRecord(platform).switchC = true;
    platform->setChains(3, {100, 400});
    // Values unlike the platform's real position, so that a rewind overwriting them would be
    // noticed.
    objectRecord(platform).startX = 12.0f;
    objectRecord(platform).startY = 34.0f;
    const auto rideToTheEnd = [&]() {
        platform->started = true;
        std::vector<float> frames;
        // The limit of 400 passes ends the loop if the route never reports its end. segmentFrame
        // standing at 0 after a pass marks a change of segment, and segmentFrames is noted at that
        // moment.
        for (int i = 0; i < 400 && !platform->routeEndReached; ++i) {
            pass();
            if (platform->segmentFrame == 0.0f) frames.push_back(platform->segmentFrames);
        }
        return frames;
    };
    const float startX = platform->getPositionX();
    const std::vector<float> first = rideToTheEnd();
    EXPECT_NEAR(platform->getPositionX(), startX + 135.0f, 1e-3f);
    // Fast at first, slower over the last points; the last segment's divisor stays at 1.
    EXPECT_EQ(first, (std::vector<float>{3, 3, 4, 7, 24, 27}));

    // Resets the progress of the run but keeps what creation and setChains() gave the platform.
    // The test puts it back at its start itself, and equal frame counts in the second run show
    // that no leftover progress changes its pace.
    platform->setPlatformAufStart();
    EXPECT_EQ(platform->getPathLength(), 6u) << "the route is kept";
    EXPECT_EQ(platform->chainCount, 3) << "and the chains";
    EXPECT_EQ(platform->lapCount, 0);
    EXPECT_FALSE(platform->started);
    EXPECT_FALSE(platform->routeEndReached);
    EXPECT_EQ(platform->segmentIndex, 0);
    EXPECT_FLOAT_EQ(platform->segmentFrames, kT);
    EXPECT_FLOAT_EQ(objectRecord(platform).startX, 12.0f) << "the rewind places it by these";
    EXPECT_FLOAT_EQ(objectRecord(platform).startY, 34.0f);

    platform->setPositionX(startX);
    EXPECT_EQ(rideToTheEnd(), first) << "the second run is the first one again";
    EXPECT_NEAR(platform->getPositionX(), startX + 135.0f, 1e-3f);
}

TEST_F(Platforms, TheRewindLeavesOtherKindsAlone) {
    gamePlatform* platform = addPlatform(228, {100, 300});
    // Stands for a platform that has sunk partway. A rewind that also reset this kind would lose
    // the depth it still has to rise.
    objectRecord(platform).param = -7.0f;
    platform->setPlatformAufStart();
    EXPECT_FLOAT_EQ(objectRecord(platform).kind, 9.0f);
    EXPECT_FLOAT_EQ(objectRecord(platform).param, -7.0f);
}

TEST_F(Platforms, GhoulOneTilePlatformCountsWobblesAndFalls) {
    settings().setBool("ghoulTownEnabled", true);
    // The flag is set twice because it is read from two places: creation takes the setting, the
    // running level its own field.
    m_level->ghoulTownEnabled = true;
    gamePlatform* platform = addPlatform(63, {200, 200});
    // Its box is one tile wide, half a tile above its position.
    m_hero->setPosition(200.0f, 200.0f + 0.5f * kT + 2.0f);
    // Param starts at -30 and each pass under the hero brings it one nearer to 0: -29 now and -1
    // after 28 more, with the platform only turning up to 3 degrees either way. When it reaches 0
    // the drop begins with 0.13 and gains 0.03 a pass, as a route platform's armed fall does.
    pass();
    EXPECT_TRUE(m_level->onPlatform);
    EXPECT_FLOAT_EQ(m_hero->getPositionY(), 200.0f + 0.5f * kT + 2.0f);
    EXPECT_FLOAT_EQ(objectRecord(platform).param, -29.0f);
    std::vector<float> turns;
    for (int i = 0; i < 28; ++i) {
        pass();
        turns.push_back(platform->getRotation());
    }
    EXPECT_FLOAT_EQ(objectRecord(platform).param, -1.0f);
    EXPECT_FLOAT_EQ(*std::max_element(turns.begin(), turns.end()), 3.0f);
    EXPECT_FLOAT_EQ(*std::min_element(turns.begin(), turns.end()), -3.0f);
    EXPECT_FLOAT_EQ(turns.back(), 0.0f) << "the wobble ends upright";
    EXPECT_FLOAT_EQ(platform->getPositionY(), 200.0f);
    pass();
    EXPECT_NEAR(platform->getPositionY(), 200.0f - 0.13f, 1e-4f) << "then it drops, faster each frame";
    pass();
    EXPECT_NEAR(platform->getPositionY(), 200.0f - 0.13f - 0.16f, 1e-4f);
}

TEST_F(Platforms, PlatformsOutOfPlayOrHiddenAreSkipped) {
    gamePlatform* out = addPlatform(229, {200, 100}, {{27, 0}});
    // A param of 1000 takes the platform out of play although it is visible and started, and this
    // holds in both editions tried below.
    objectRecord(out).param = 1000.0f;
    out->started = true;
    gamePlatform* hidden = addPlatform(229, {300, 100}, {{27, 0}});
    hidden->started = true;
    hidden->setVisible(false);
    m_level->edition = 2;
    pass(5);
    EXPECT_FLOAT_EQ(out->getPositionX(), 200.0f);
    EXPECT_FLOAT_EQ(hidden->getPositionX(), 300.0f);
    m_level->edition = 3;  // this edition moves its platforms out of view too
    pass(5);
    EXPECT_FLOAT_EQ(out->getPositionX(), 200.0f);
    // Five units for the five passes in edition 3. The five before, in edition 2, did not advance
    // the hidden platform at all, or it would stand at 310.
    EXPECT_NEAR(hidden->getPositionX(), 305.0f, 1e-3f);
}

}  // namespace
