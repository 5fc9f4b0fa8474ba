/*
 * Checks what the level's object pass does with the wasp swarm counter and with the four object
 * lists. The fixture runs a level scene, stops its actions, hangs a three-row map under it and
 * leaves the swarm switched off, so a test starts from a quiet level and sets the counter it
 * wants. Tests that count passes go through pass(), which steps a frame after moveItems(). Those
 * that inspect what a single pass leaves behind call moveItems() directly, before a frame can move
 * or fade what it made.
 */
#include "level/gameEngine.h"

#include "support/EngineTest.h"
#include "support/Fixtures.h"

#include <engine/Director.h>
#include <engine/LayerColor.h>
#include <engine/Random.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kW = 480.0f;
constexpr float kH = 320.0f;
constexpr int kWaspSide = 16;  // texture pixels of the fixture's wasp frame

/// A running level scene over a small map drawn as text, its loading chain stopped, with the
/// swarm's wasp frame in the cache; objects are added by hand.
class ObjectPass : public testing_support::EngineTest {
protected:
    void SetUp() override {
        auto& director = engine::Director::getInstance();
        director.setView(engine::View::create("level", {kW, kH}));
        // The frame has to be cached before a swarm is due, because a wasp whose frame is missing
        // is left out of the list. Four bytes a pixel make 16 * 16 * 4 = 1024 bytes.
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(
            kWaspSide, kWaspSide, std::vector<std::uint8_t>(kWaspSide * kWaspSide * 4, 255));
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(texture, {{0, 0}, {kWaspSide, kWaspSide}}), "Wasp_0001.png");
        m_level = static_cast<gameEngine*>(gameEngine::scene());
        director.runWithScene(m_level);
        // The step comes before the stop so that the scene has started and its loading actions
        // exist to be stopped.
        stepFrames(1);
        m_level->stopAllActions();  // no loading stages: the test builds what it needs
        testing_support::MapText map;
        map.layers = {{"Items", {"..........", "..........", "xxxxxxxxxx"}, {{'x', 3}}}};
        m_level->tileMap = engine::TMXTiledMap::createWithMap(testing_support::buildMap(map));
        m_level->addChild(m_level->tileMap, 1);
        // -1 means switched off, and the pass leaves it at -1. A test that wants a swarm
        // overwrites it.
        m_level->waspSwarmCounter = -1;
    }

    /// Runs the pass `passes` times, stepping a frame after each.
    void pass(int passes = 1) {
        for (int i = 0; i < passes; ++i) {
            m_level->moveItems();
            stepFrames(1);
        }
    }

    gameEngine* m_level = nullptr;
};

// 1300 passes reach beyond the 600th and the 1201st, where a running counter would have brought
// two swarms.
TEST_F(ObjectPass, SwarmSwitchedOffNeverComes) {
    pass(1300);
    EXPECT_EQ(m_level->waspSwarmCounter, -1);
    EXPECT_TRUE(m_level->enemies.empty());
}

// The pass compares the counter first and counts afterwards. Starting from 1, pass n finds n, so
// pass 600 finds 600, adds four wasps and resets to 0. Pass 601 then finds 0, and 600 is found
// again 601 passes later, in pass 1201.
TEST_F(ObjectPass, SwarmComesInThe600thPassAndThenEvery601st) {
    m_level->waspSwarmCounter = 1;  // as the builder switches it on
    std::vector<int> swarmPasses;
    for (int n = 1; n <= 1900; ++n) {
        const std::size_t before = m_level->enemies.size();
        pass();
        if (m_level->enemies.size() != before) {
            EXPECT_EQ(m_level->enemies.size(), before + 4) << "pass " << n;
            swarmPasses.push_back(n);
        }
    }
    EXPECT_EQ(swarmPasses, (std::vector<int>{600, 1201, 1802}));
}

TEST_F(ObjectPass, CounterAt599ReachesTheSwarmOnlyInTheNextPass) {
    m_level->waspSwarmCounter = 599;
    pass();
    EXPECT_EQ(m_level->waspSwarmCounter, 600);
    EXPECT_TRUE(m_level->enemies.empty());
    pass();
    EXPECT_EQ(m_level->waspSwarmCounter, 0);
    EXPECT_EQ(m_level->enemies.size(), 4u);
}

TEST_F(ObjectPass, SwarmWaspsStartAtTheirTabledPlacesAndFadeIn) {
    engine::Sprite* resident = engine::Sprite::create();
    m_level->enemies.append(resident);
    // The values stay below the view height of 320, so reducing them to that range would leave
    // them unchanged. The first wasp then starts at 160 + 0.375 * 40 = 175, the second at 40 +
    // 0.375 * 100 = 77.5.
    const std::vector<std::uint32_t> heights = {40, 100, 7, 319};  // each wasp draws its own
    engine::pinRandom(heights);
    m_level->ghoulTownEnabled = true;  // the swarm's levels: its wasps wait while they fade in
    m_level->waspSwarmCounter = 600;
    // Called without a frame step, so that the opacity of 0 and the start positions are seen
    // before the fade and the flight change them.
    m_level->moveItems();
    ASSERT_EQ(m_level->enemies.size(), 5u);
    EXPECT_EQ(m_level->enemies[0], resident) << "the swarm joins after what was listed";
    // Right edge, upper half; left edge, lower part; right, lower; left, upper; by the fixed rule.
    const struct {
        float x, y, speed, facing;
    } rows[] = {
        {kW - 15, 0.5f * kH + 0.375f * 40, 3.25f, 1.25f},
        {15, 0.125f * kH + 0.375f * 100, -3.25f, -1.25f},
        {kW - 15, 0.125f * kH + 0.375f * 7, 3.25f, 1.25f},
        {15, 0.5f * kH + 0.375f * 319, -3.25f, -1.25f},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* wasp = m_level->enemies[i + 1];
        const LevelObjectRecord& record = objectRecord(wasp);
        EXPECT_FLOAT_EQ(record.kind, 8.0f);
        EXPECT_FLOAT_EQ(record.speed, rows[i].speed);
        EXPECT_FLOAT_EQ(wasp->getPositionX(), rows[i].x);
        EXPECT_FLOAT_EQ(wasp->getPositionY(), rows[i].y);
        EXPECT_FLOAT_EQ(record.startX, rows[i].x);
        EXPECT_FLOAT_EQ(record.startY, rows[i].y);
        EXPECT_FLOAT_EQ(wasp->getScaleX(), rows[i].facing);
        EXPECT_FLOAT_EQ(wasp->getScaleY(), 1.25f);
        EXPECT_EQ(wasp->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
        EXPECT_TRUE(record.switchA) << "waits at its spawn point while it fades in";
        EXPECT_TRUE(wasp->isCascadeColorEnabled());
        EXPECT_EQ(wasp->getOpacity(), 0);
        EXPECT_EQ(wasp->getParent(), m_level) << "flies in screen coordinates, not on the map";
        EXPECT_EQ(wasp->getLocalZOrder(), 2);
        auto* line = dynamic_cast<engine::LayerColor*>(wasp->getChildByTag(250));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getContentSize(), (engine::Size{kW, 1}));
        EXPECT_EQ(line->getAnchorPoint(), (engine::Vec2{0.0f, 0.5f}));
        EXPECT_FALSE(line->isIgnoreAnchorPointForPosition());
        // Half the frame's side, (8, 8), is the wasp's middle; with its anchor at the left end the
        // line reaches out from there.
        EXPECT_EQ(line->getPosition(), (engine::Vec2{kWaspSide / 2.0f, kWaspSide / 2.0f}));
        EXPECT_EQ(line->getLocalZOrder(), -1);
        EXPECT_EQ(line->getColor(), (engine::Color3B{255, 255, 255}));
        EXPECT_EQ(line->getOpacity(), 255);
    }
    stepSeconds(3.5f);
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(m_level->enemies[i]->getOpacity(), 255) << i;
}

// Half a unit of height holds no whole number to draw from, so the random part is 0 and the fixed
// parts remain: 0.5 * 0.5 = 0.25 for the upper place and 0.125 * 0.5 = 0.0625 for the lower. The
// pinned 123 must still be waiting afterwards.
TEST_F(ObjectPass, AViewWithoutAWholeUnitOfHeightGivesTheSwarmNoRandomHeight) {
    m_level->visibleHeight = 0.5f;
    engine::pinRandom({123});
    m_level->waspSwarmCounter = 600;
    m_level->moveItems();
    ASSERT_EQ(m_level->enemies.size(), 4u);
    EXPECT_FLOAT_EQ(m_level->enemies[0]->getPositionY(), 0.25f);
    EXPECT_FLOAT_EQ(m_level->enemies[1]->getPositionY(), 0.0625f);
    EXPECT_EQ(engine::random(), 123) << "no draw was spent on a height";
}

// The counter goes back to 0 even though no wasp was made, so a failed swarm is not tried again in
// the next pass.
TEST_F(ObjectPass, AWaspThatCannotBeMadeIsLeftOut) {
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("Wasp_0001.png");
    m_level->waspSwarmCounter = 600;
    m_level->moveItems();
    EXPECT_EQ(m_level->waspSwarmCounter, 0);
    EXPECT_TRUE(m_level->enemies.empty());
}

TEST_F(ObjectPass, EmptyLevelOnlyCountsTheSwarm) {
    m_level->waspSwarmCounter = 5;
    const std::size_t children = m_level->getChildrenCount();
    m_level->moveItems();
    EXPECT_EQ(m_level->waspSwarmCounter, 6);
    EXPECT_EQ(m_level->getChildrenCount(), children);
}

TEST_F(ObjectPass, EmptySlotsAndHiddenObjectsInEveryListAreSteppedOver) {
    std::vector<engine::RefPtr<engine::Sprite>> gone;
    // Fills a list with kinds 2, 3 and 4, hides the last and keeps a reference to the middle one.
    // That reference outlives its removal, and its place in `gone` follows the order of the fill
    // calls: platforms, enemies, portals, projectiles.
    const auto fill = [&gone](auto& list) {
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* sprite = engine::Sprite::create();
            objectRecord(sprite).kind = static_cast<float>(2 + i);
            if (i == 2) sprite->setVisible(false);
            list.append(sprite);
        }
        gone.emplace_back(static_cast<engine::Sprite*>(list[1]));
    };
    fill(m_level->platforms);
    fill(m_level->enemies);
    fill(m_level->portals);
    fill(m_level->projectiles);
    // A walk further out (an inner walk's caller) empties the slots it takes out.
    auto p = m_level->platforms.walk();
    // These walks are held open until the test ends. While one is open, remove() leaves a null
    // slot instead of closing the gap, and that null is what moveItems() has to step over.
    auto e = m_level->enemies.walk();
    auto o = m_level->portals.walk();
    auto s = m_level->projectiles.walk();
    ASSERT_TRUE(m_level->platforms.remove(gone[0].get()));
    ASSERT_TRUE(m_level->enemies.remove(gone[1].get()));
    ASSERT_TRUE(m_level->portals.remove(gone[2].get()));
    ASSERT_TRUE(m_level->projectiles.remove(gone[3].get()));
    m_level->moveItems();
    // The size still counts the emptied slot, since the outer walk has not ended.
    EXPECT_EQ(m_level->enemies.size(), 3u) << "nothing erased or appended";
    EXPECT_EQ(m_level->enemies[1], nullptr);
}

}  // namespace
