/*
 * Checks how puffer fish and wasps move in a built level, when the fish drops its urchins, and
 * when a swarm wasp starts to fly. A test first calls open(), which builds an empty level in or
 * out of the ghoul world, then adds enemies or lets a swarm appear, and advances frame by frame.
 * Positions follow from speed times frames, so a start position can be chosen to put a fish
 * exactly where the rule under test changes its answer.
 */
#include "objects/BuiltLevelTest.h"

#include <engine/Audio.h>
#include <engine/Random.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <vector>

namespace objects_testing {
namespace {

class Fliers : public BuiltLevelTest {
protected:
    gameEngine& open(bool ghoul = false) {
        LevelSetup setup;
        setup.ghoul = ghoul;
        return level(itemsMap({"..........", "..........", "..........", ".........."}), setup);
    }

    // Needs a level from open(). A positive speed flies left, so after n passes the fish is at x -
    // 1.75 n.
    engine::Sprite* puffer(float x) {
        engine::Sprite* fish = addTo(m_level->enemies, 24, {x, 150.0f});
        objectRecord(fish).speed = 1.75f;
        return fish;
    }

    /// The passes (counted from 1) in which a new projectile was listed.
    std::vector<int> dropPasses(int passes) {
        std::vector<int> drops;
        for (int n = 1; n <= passes; ++n) {
            const std::size_t before = m_level->projectiles.size();
            pass();
            // Only the change in size over one pass is seen, so two projectiles made in the same
            // pass give one entry.
            if (m_level->projectiles.size() != before) drops.push_back(n);
        }
        return drops;
    }
};

TEST_F(Fliers, PufferFishDropsAFallingUrchinEvery90Frames) {
    for (const bool ghoul : {false, true}) {
        SCOPED_TRACE(ghoul);
        open(ghoul);
        // The fish flies left; at frame 270 it is still ahead of the hero less a quarter view.
        m_level->heroSprite->setPosition(-200.0f, 0.0f);
        // At frame 270 the fish is at -172.5, still well ahead of the limit at -200 - 120 = -320.
        engine::Sprite* fish = puffer(300.0f);
        EXPECT_EQ(dropPasses(270), (std::vector<int>{90, 180, 270}));
        EXPECT_FLOAT_EQ(fish->getPositionX(), 300.0f - 270 * 1.75f);
        EXPECT_EQ(played("FishDropsBullet"), 3);
        ASSERT_EQ(m_level->projectiles.size(), 3u);
        engine::Sprite* urchin = m_level->projectiles[0];
        const LevelObjectRecord& shot = objectRecord(urchin);
        EXPECT_EQ(shot.state, 1) << "a moving projectile";
        EXPECT_FLOAT_EQ(shot.param, 1.0f);
        EXPECT_FLOAT_EQ(shot.startX, 0.0f);
        EXPECT_FLOAT_EQ(shot.startY, -1.0f);
        EXPECT_FLOAT_EQ(shot.kind, 0.0f);
        EXPECT_FLOAT_EQ(urchin->getScale(), ghoul ? 1.2f : 0.8f);
        EXPECT_EQ(urchin->getParent(), m_level);
        EXPECT_EQ(urchin->getLocalZOrder(), 1);
        EXPECT_EQ(frameOf(urchin), "PufferFish_Urchin.png");
        // Dropped where the fish was in frame 90, falling 1 a frame since, straight down.
        EXPECT_FLOAT_EQ(urchin->getPositionX(), 300.0f - 90 * 1.75f);
        // The urchin already falls in the pass that drops it: frames 90 to 270 are 181 passes of 1
        // each, which brings it to -31.
        EXPECT_FLOAT_EQ(urchin->getPositionY(), 150.0f - 181.0f);
        // The audio engine is shared by both rounds, so its calls are cleared to let the second
        // count its own three.
        engine::AudioEngine::shared().clearCalls();
    }
}

TEST_F(Fliers, PufferFishFarAheadOfTheHeroStillDrops) {
    open();
    m_level->heroSprite->setPosition(0.0f, 0.0f);
    puffer(5000.0f);
    // The distance ahead sets no limit here: at frame 90 the fish is still more than 4800 in front
    // of the hero.
    EXPECT_EQ(dropPasses(90), (std::vector<int>{90}));
}

TEST_F(Fliers, PufferFishLeftBehindDropsAgainOnceTheHeroIsBack) {
    open();
    // More than a quarter of the view (120) behind the hero at its 90th frame: no urchin then.
    m_level->heroSprite->setPosition(400.0f, 0.0f);
    // Starts at 436.5 and is at 279 on frame 90, one unit beyond the limit of 400 - 120 = 280.
    engine::Sprite* fish = puffer(400.0f - 120.0f + 90 * 1.75f - 1.0f);
    EXPECT_TRUE(dropPasses(90).empty());
    EXPECT_FLOAT_EQ(objectRecord(fish).param, 0.0f) << "its clock starts again";
    // The hero now stands at 79, and 90 frames later the fish is at 121.5, ahead of him again.
    m_level->heroSprite->setPosition(fish->getPositionX() - 200.0f, 0.0f);
    EXPECT_EQ(dropPasses(90), (std::vector<int>{90}));
}

TEST_F(Fliers, PufferFishJustWithinAQuarterViewBehindDrops) {
    open();
    m_level->heroSprite->setPosition(400.0f, 0.0f);
    // Starts at 438.5 and is at 281 on frame 90, one unit inside the limit.
    puffer(400.0f - 120.0f + 90 * 1.75f + 1.0f);
    EXPECT_EQ(dropPasses(90), (std::vector<int>{90}));
}

TEST_F(Fliers, GhoulSwarmWaspHoldsItsSpawnPointUntilOpaqueThenFliesWithoutItsLine) {
    open(true);
    engine::pinRandom({100});
    // At 600 the next moveItems() brings a swarm of four.
    m_level->waspSwarmCounter = 600;
    m_level->moveItems();
    ASSERT_EQ(m_level->enemies.size(), 4u);
    engine::Sprite* wasp = m_level->enemies[0];
    const engine::Vec2 spawn{objectRecord(wasp).startX, objectRecord(wasp).startY};
    int firstFlight = 0;
    // The cap of 300 ends the loop if the wasp does not turn opaque; firstFlight then stays 0 and
    // the check for 210 fails.
    for (int frame = 1; frame <= 300 && firstFlight == 0; ++frame) {
        stepFrames(1);
        // Read after the fade has been stepped and before moveItems(), so that it is the opacity
        // moveItems() itself goes by in this frame.
        const bool opaque = wasp->getOpacity() == 255;
        m_level->moveItems();
        if (opaque) {
            firstFlight = frame;
        } else {
            EXPECT_EQ(wasp->getPosition(), spawn) << "frame " << frame;
            EXPECT_TRUE(wasp->getChildByTag(250)->isVisible()) << "the line shows while it waits";
        }
    }
    EXPECT_EQ(firstFlight, 210) << "the 3.5 s fade-in";
    EXPECT_FLOAT_EQ(wasp->getPositionX(), spawn.x - 3.25f);
    EXPECT_FLOAT_EQ(wasp->getPositionY(), spawn.y);
    EXPECT_FALSE(wasp->getChildByTag(250)->isVisible());
}

TEST_F(Fliers, OutsideTheGhoulWorldAWaitingWaspFliesAtOnceAndKeepsItsLine) {
    open(false);
    m_level->waspSwarmCounter = 600;
    m_level->moveItems();
    ASSERT_EQ(m_level->enemies.size(), 4u);
    engine::Sprite* wasp = m_level->enemies[1];  // from the left edge, flying right
    // The wasp appears at 15 and has already flown 3.25 in the same call that made it.
    EXPECT_FLOAT_EQ(wasp->getPositionX(), 15.0f + 3.25f);
    EXPECT_TRUE(wasp->getChildByTag(250)->isVisible());
}

TEST_F(Fliers, WaspsAndRocketsFlyStraightBySpeed) {
    open();
    const struct {
        float speed;
        bool rocket;
    } rows[] = {{3.0f, false}, {-2.25f, false}, {1.75f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        engine::Sprite* wasp = addTo(m_level->enemies, 8, {200.0f, 100.0f});
        objectRecord(wasp).speed = row.speed;
        objectRecord(wasp).switchB = row.rocket;
        pass(10);
        // A positive speed flies left: 3.0 ends at 170 after ten passes, while -2.25 ends at
        // 222.5.
        EXPECT_FLOAT_EQ(wasp->getPositionX(), 200.0f - 10 * row.speed);
        EXPECT_FLOAT_EQ(wasp->getPositionY(), 100.0f);
    }
}

}  // namespace
}  // namespace objects_testing
