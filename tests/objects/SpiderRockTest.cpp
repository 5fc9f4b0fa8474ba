/*
 * Steps the rock and spider enemies of a level frame by frame and checks their motion, sounds and
 * effect on the map against worked numbers. Both run on one counter, the record's param, which
 * tells waiting, falling and climbing apart, so a test picks a phase by the param it starts an
 * enemy with. The fixtures build a ten-column map, place an enemy in column 4 and let pass()
 * advance the frames. The sound checks depend on order: played() hands over what was logged since
 * the last call, so a test empties it just before the frames it wants to hear.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/LayerColor.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using objects_testing::kT;

constexpr float kSpider = 19.0f;
constexpr float kRock = 29.0f;
constexpr int kThreadTag = 250;
constexpr float kColumn4 = 4.5f * kT;  // the centre of column 4
constexpr float kFloorTop = kT;        // the floor is the bottom row

/// A shaft of eight rows under a ceiling, its floor at the bottom; the floor cell of column 4 is
/// `under` (a block, a stone, ...).
class Shaft : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        // rock() sets the rock frame and puffs() looks for the smoke frame by name, so both are
        // registered before a test runs.
        addFrame("SmokePoof0001.png", 20, 20);
        addFrame("rockEnemy_1.png", 54, 54);
    }

    void shaft(int under) {
        // Row 0 is the ceiling and row 7 the floor, so the ceiling's underside is at 7 * 27 = 189
        // and the floor's top at 27. A new call puts back a floor cell that a rock has broken.
        useMap({"##########", "..........", "..........", "..........", "..........", "..........",
                "..........", "####u#####"},
               {{'#', 2}, {'u', under}});
    }

    engine::Sprite* rock(float y, int size = 1, float param = 0.0f) {
        engine::Sprite* r = addEnemy(kRock, kColumn4, y, 2.5f, param);
        r->setSpriteFrame("rockEnemy_1.png");
        // The size decides the wake distance and the fall speed, so it is set before the first
        // frame.
        objectRecord(r).variant = size;
        return r;
    }

    /// An item of the Items cell (4, 7) standing `lift` tiles above the cell's centre, on the map.
    engine::Sprite* itemInFloorCell(float lift, float param = 0.0f) {
        engine::Sprite* item = engine::Sprite::create();
        // The bottom row's centre is at 13.5, so a lift of 0.15 puts the item at 17.55.
        item->setPosition(kColumn4, 0.5f * kT + lift * kT);
        objectRecord(item).param = param;
        m_level->items.append(item);
        m_level->tileMap->addChild(item, 1);
        return item;
    }

    // Tile coordinates count rows from the top, so {4, 7} is the floor cell of an eight-row map.
    [[nodiscard]] int floorGid() const { return static_cast<int>(m_level->itemsLayer->getTileGIDAt({4, 7})); }

    [[nodiscard]] int puffs() const {
        const auto& children = m_level->tileMap->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](engine::Node* n) {
            const auto* sprite = dynamic_cast<engine::Sprite*>(n);
            return sprite != nullptr && shows(sprite, "SmokePoof0001.png");
        }));
    }

    [[nodiscard]] static int count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

TEST_F(Shaft, ARockWaitsAtTheCeilingUntilTheHeroComesNear) {
    const struct {
        int size;
        // Positive is to the left of the rock: size 1 wakes between 81 and 79, size 3 between 131
        // and 129. The last row puts the hero 200 to the right, where the rock starts as well, so
        // the distance is signed.
        float heroLeftBy;
        bool starts;
    } rows[] = {
        {1, 81.0f, false}, {1, 79.0f, true}, {3, 131.0f, false}, {3, 129.0f, true}, {1, -200.0f, true}};
    shaft(2);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "size " << row.size << ", hero " << row.heroLeftBy << " to the left");
        m_level->enemies.clear();
        // -300 is the waiting value; waking writes 175 and leaves the rock in place for that
        // frame.
        engine::Sprite* r = rock(150.0f, row.size, -300.0f);
        m_hero->setPosition(kColumn4 - row.heroLeftBy, 30.0f);
        pass(1);
        EXPECT_FLOAT_EQ(objectRecord(r).param, row.starts ? 175.0f : -300.0f);
        EXPECT_FLOAT_EQ(r->getPositionY(), 150.0f);
    }
}

TEST_F(Shaft, AWokenRockCountsAtTheTopThenSlamsDown) {
    shaft(2);
    // This is the value a woken rock gets: 22 frames take it from 175 to 197 without a move, and
    // the 23rd begins the fall.
    engine::Sprite* r = rock(150.0f, 1, 175.0f);
    pass(22);
    EXPECT_FLOAT_EQ(objectRecord(r).param, 197.0f);
    EXPECT_FLOAT_EQ(r->getPositionY(), 150.0f);
    (void)played();
    pass(1);
    EXPECT_FLOAT_EQ(r->getPositionY(), 150.0f - 2.75f * 2.5f) << "it starts down at 2.75 times its speed";
    EXPECT_EQ(played(), (std::vector<std::string>{"stoneDown.mp3"}));
    // Two more fast frames bring the counter round to 0, the falling value; from then on a frame
    // covers 1.5 * 2.5 = 3.75 instead of 6.875.
    pass(2);
    EXPECT_FLOAT_EQ(objectRecord(r).param, 0.0f) << "falling";
    pass(1);
    EXPECT_FLOAT_EQ(r->getPositionY(), 150.0f - 3 * 2.75f * 2.5f - 1.5f * 2.5f);
}

TEST_F(Shaft, ABigRockFallsSlowlyForItsFirst99Frames) {
    shaft(2);
    engine::Sprite* r = rock(150.0f, 3, 0.0f);
    pass(10);
    // A frame covers 0.3, so ten take it from 150 to 147; a rock of size 1 would have dropped
    // 37.5.
    EXPECT_NEAR(r->getPositionY(), 150.0f - 10 * 0.12f * 2.5f, 1e-3);
}

TEST_F(Shaft, ALandingRockCrushesTheBreakableCellUnderIt) {
    const struct {
        const char* what;
        int gid;
        float lift;  // tiles above the cell's centre where the item stands
        float param;
        bool crushed;
    } rows[] = {
        {"a block", 6, 0.15f, 1.0f, true},
        {"a damaged stone", 42, 0.15f, 5.0f, true},
        {"an item block", 24, 0.0f, 0.0f, true},
        {"a random block", 60, 0.0f, 4.0f, true},
        {"a block whose param spares it", 6, 0.15f, 9.0f, false},
        {"an item block standing off its cell's centre", 24, 0.15f, 0.0f, false},
        {"solid ground that does not break", 2, 0.0f, 0.0f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rock and item of the row before would otherwise take part in this one.
        m_level->enemies.clear();
        m_level->items.clear();
        shaft(row.gid);
        engine::Sprite* item = itemInFloorCell(row.lift, row.param);
        const engine::Vec2 at = item->getPosition();
        engine::Sprite* r = rock(150.0f);
        // At 3.75 a frame the rock is at 30 after 32 frames; the 33rd reaches past the floor's top
        // at 27, so it lands and is set to 29.
        pass(33);
        ASSERT_FLOAT_EQ(objectRecord(r).startX, 1.0f) << "it has landed";
        EXPECT_FLOAT_EQ(r->getPositionY(), kFloorTop + 2.0f) << "set down just above the row line";
        if (row.crushed) {
            EXPECT_EQ(floorGid(), 0) << "the tile is gone";
            EXPECT_FALSE(item->isVisible());
            EXPECT_FLOAT_EQ(item->getPositionX(), at.x + 90000.0f) << "moved out of play";
        } else {
            EXPECT_EQ(floorGid(), row.gid);
            EXPECT_TRUE(item->isVisible());
            EXPECT_EQ(item->getPosition(), at);
        }
    }
}

TEST_F(Shaft, AHiddenBlockUnderARockOpensInstead) {
    m_level->ghoulTownEnabled = true;  // where the disappearing tile is solid
    shaft(125);
    engine::Sprite* item = itemInFloorCell(0.15f, 8.0f);
    rock(150.0f);
    pass(33);
    EXPECT_EQ(floorGid(), 0);
    // Opening differs from crushing: the item turns transparent and its state becomes 180, but it
    // stays visible and in its place.
    EXPECT_EQ(item->getOpacity(), 0);
    EXPECT_EQ(objectRecord(item).state, 180);
    EXPECT_TRUE(item->isVisible());
    EXPECT_FLOAT_EQ(item->getPositionX(), kColumn4);
}

TEST_F(Shaft, OnceAFallTheRockSmokesFlashesAndShakesTheSceneBackToWhereItStood) {
    // The block over solid ground, where the rock lands again once it has broken through.
    useMap({"##########", "..........", "..........", "..........", "..........", "..........", "..........",
            "####b#####", "##########"},
           {{'#', 2}, {'b', 6}});
    engine::Sprite* block = engine::Sprite::create();
    block->setPosition(kColumn4, 1.5f * kT + 0.15f * kT);
    m_level->items.append(block);
    m_level->tileMap->addChild(block, 1);
    // One tile higher than in the shaft, as the block is a row further up, so the fall again takes
    // 33 frames.
    engine::Sprite* r = rock(177.0f);
    const engine::Vec2 scene = m_level->getPosition();
    pass(32);
    (void)played();
    // Counted one frame before the landing, so that the flash shows as exactly one more child.
    const std::size_t children = m_level->getChildrenCount();
    pass(1);
    EXPECT_EQ(puffs(), 4) << "shake size 3 and one more";
    EXPECT_EQ(count(played(), "stoneGround.mp3"), 1);
    ASSERT_EQ(m_level->getChildrenCount(), children + 1) << "the flash";
    engine::LayerColor* flash = nullptr;
    // The flash is picked out by its draw order, 22; if no layer has it, the check below stops the
    // test before the pointer is used.
    for (engine::Node* child : m_level->getChildren()) {
        if (child->getLocalZOrder() == 22) flash = dynamic_cast<engine::LayerColor*>(child);
    }
    ASSERT_NE(flash, nullptr);
    const engine::RefPtr<engine::LayerColor> held(flash);  // to see it gone
    EXPECT_EQ(flash->getPosition(), engine::Vec2(-150.0f, -150.0f));
    bool shook = false;
    // The scene must be back exactly where it began after these 30 frames; shook proves that it
    // moved at all in between.
    for (int i = 0; i < 30; ++i) {
        pass(1);
        shook = shook || !(m_level->getPosition() == scene);
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(m_level->getPosition(), scene);
    EXPECT_EQ(flash->getParent(), nullptr) << "the flash has gone";
    EXPECT_FALSE(block->isVisible());
    EXPECT_EQ(count(played(), "stoneGround.mp3"), 0) << "through the hole it lands again, crushing nothing";
    EXPECT_GE(objectRecord(r).param, 1.0f) << "on the ground, counting to its climb";
    EXPECT_LT(r->getPositionY(), kFloorTop + 3.0f);
    pass(60);
    EXPECT_EQ(puffs(), 0) << "the puffs have gone";
}

// A spider's param picks the phase it starts in: from 96 it goes up, at 100 it climbs until it
// meets the ceiling, from 101 it waits, from 197 it goes down, and 0 is falling.
class Spider : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        useMap({"##########", "..........", "..........", "..........", "..........", "..........",
                "..........", "##########"},
               {{'#', 2}});
    }

    engine::Sprite* spider(float y, float param) {
        engine::Sprite* s = addEnemy(kSpider, kColumn4, y, 2.5f, param);
        // The thread is measured from this height, so it is set before the first frame.
        objectRecord(s).startY = 180.0f;
        auto* thread = engine::LayerColor::create({255, 255, 255, 255}, 1.0f, 1.165f);
        s->addChild(thread, -1, kThreadTag);
        return s;
    }

    [[nodiscard]] static float thread(engine::Sprite* s) { return s->getChildByTag(kThreadTag)->getScaleY(); }
};

TEST_F(Spider, ItsThreadReachesUpToItsStartHeight) {
    engine::Sprite* s = spider(100.0f, 96.0f);
    pass(1);
    // The scale is the gap to the start height less one tile: 180 - 100 - 27 = 53. The first frame
    // only moves the counter on, so the spider is still at 100.
    EXPECT_FLOAT_EQ(thread(s), 180.0f - 100.0f - kT);
    pass(1);  // climbing now
    EXPECT_FLOAT_EQ(s->getPositionY(), 102.5f);
    EXPECT_FLOAT_EQ(thread(s), 180.0f - 102.5f - kT) << "shorter as it climbs";

    engine::Sprite* falling = spider(100.0f, 0.0f);
    pass(1);
    EXPECT_FLOAT_EQ(thread(falling), 180.0f - 97.5f - kT) << "longer as it drops";
    m_level->ghoulTownEnabled = true;
    pass(1);
    // In ghoul mode the same length is divided by 1.35: at height 95 that is 58 / 1.35, about
    // 42.96.
    EXPECT_FLOAT_EQ(thread(falling), (180.0f - 95.0f - kT) / 1.35f);
}

TEST_F(Spider, ItsSoundsPlayOnScreenGoingUpAndInGhoulModeGoingDown) {
    const struct {
        const char* what;
        float y;
        float param;
        bool ghoul;
        std::vector<std::string> sounds;
    } rows[] = {
        {"going up on screen", 100.0f, 96.0f, false, {"SpiderGoesUp.mp3"}},
        {"going up off screen", 400.0f, 96.0f, false, {}},
        {"going down", 100.0f, 197.0f, false, {}},
        {"going down in ghoul mode", 100.0f, 197.0f, true, {"SpiderGoesDown.mp3"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->enemies.clear();
        m_level->ghoulTownEnabled = row.ghoul;
        spider(row.y, row.param);
        (void)played();
        // The sound belongs to the frame in which the counter leaves 96 or 197, so one pass is
        // enough.
        pass(1);
        EXPECT_EQ(played(), row.sounds);
    }
}

TEST_F(Spider, ItClimbsToTheCeilingAndWaitsThereBeforeItDropsAgain) {
    engine::Sprite* s = spider(150.0f, 100.0f);
    int frames = 0;
    // The counter stays at 100 for as long as the climb lasts; the frame limit ends the loop if
    // the ceiling is not reached.
    while (objectRecord(s).param == 100.0f && frames < 100) {
        pass(1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(objectRecord(s).param, 101.0f);
    // The head is 23 above the spider's position and the ceiling's underside at 189; one climbing
    // step of 1.25, half its speed, is allowed for.
    EXPECT_GE(s->getPositionY() + 23.0f, 189.0f - 1.25f) << "its head at the ceiling";
    EXPECT_NEAR(s->getPositionY(), 150.0f + 1.25f * static_cast<float>(frames), 1e-3);
    const float top = s->getPositionY();
    // 96 frames count from 101 to 197 in place; the next three move it by 2.5 each and bring the
    // counter round to 0.
    pass(96);
    EXPECT_FLOAT_EQ(s->getPositionY(), top) << "it waits at the top";
    pass(3);
    EXPECT_FLOAT_EQ(s->getPositionY(), top - 3 * 2.5f);
    EXPECT_FLOAT_EQ(objectRecord(s).param, 0.0f) << "and drops";
}

}  // namespace
