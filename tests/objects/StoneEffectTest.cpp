/*
 * Breaks blocks in a built level and checks what follows: the pieces that fly off, their flight
 * over floors, walls, slopes and water, and what becomes of enemies and pickups on the block.
 * startStoneeffekt puts the pieces into the level's effects, destroyEnemiethroughWall knocks out
 * enemies and pops hidden coins into the same list, and pieces() moves its entries by one frame.
 * For these entries the record's startX and startY are speeds, not places. Where a draw matters,
 * it is pinned after the level is opened and before the call under test, so that the numbers can
 * be worked out.
 */
#include "objects/BuiltLevelTest.h"

#include "hud/gameGUI.h"
#include "objects/gameWater.h"

#include <engine/Audio.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objects_testing {
namespace {

// Opens a small level and puts pieces, blocks and enemies at exact places. Pieces and items stand
// in map coordinates, enemies in those of the scene, so a test passes an enemy's place through
// inScene().
class BrokenBlocks : public BuiltLevelTest {
protected:
    /// Six rows of open air over a solid floor; `setup` and extra layers as asked.
    gameEngine& open(const LevelSetup& setup = {}, bool withWater = false) {
        // Rows count from the top, so row 5 is the floor and its upper edge is at 27.
        std::vector<testing_support::MapLayerText> layers =
            itemsMap({"..........", "..........", "..........", "..........", "..........", "##########"});
        // The pool fills columns 2 to 5: row 3 is its top row and row 4 lies below it.
        if (withWater) {
            layers.push_back(
                layer("Waterbridge",
                      {"..........", "..........", "..........", "..wwww....", "..bbbb....", ".........."},
                      {{'w', 150}, {'b', 168}}));
        }
        return level(layers, setup);
    }

    /// A flying piece on the map at `at` (map coordinates), listed in the effects.
    engine::Sprite* piece(const engine::Vec2& at, float speedX, float speedY, std::int32_t state = 0) {
        engine::Sprite* sprite = engine::Sprite::create();
        LevelObjectRecord& record = objectRecord(sprite);
        // Kind 1 is a piece that has not been in water yet. State 0 is a piece of a block and 2 a
        // pickup, which gains speed faster as it falls.
        record.kind = 1.0f;
        record.state = state;
        record.startX = speedX;
        record.startY = speedY;
        sprite->setPosition(at);
        m_level->tileMap->addChild(sprite, 0);
        m_level->effects.append(sprite);
        return sprite;
    }

    /// A block sprite of the item kind standing on the map at `at`.
    engine::Sprite* block(float kind, const engine::Vec2& at) {
        // The kinds share one picture, so their boxes start out the same size; 0 is a stone, 1 an
        // item block, 2 a coin and 7 another pickup.
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("Item_block_normal_01.png");
        objectRecord(sprite).kind = kind;
        sprite->setPosition(at);
        m_level->tileMap->addChild(sprite, 1);
        m_level->items.append(sprite);
        return sprite;
    }

    [[nodiscard]] engine::Vec2 inScene(const engine::Vec2& onMap) const {
        return onMap + m_level->tileMap->getPosition();
    }
    [[nodiscard]] gameGUI& gui() const { return *m_gui; }
};

TEST_F(BrokenBlocks, FourPiecesFlyFromTheirTabledPlacesAtTheirTabledSpeeds) {
    open();
    // The draw changes the rising speed: the second piece draws 1 here and starts at 4.4, while a
    // draw of 0 gives it 4.3 in the underwater test.
    engine::pinRandom({0, 1, 2, 4});  // one draw per piece
    m_level->startStoneeffekt({100.0f, 80.0f}, 7, 3, 0);
    ASSERT_EQ(m_level->effects.size(), 4u);
    const struct {
        // The places are offsets from the break at (100, 80): the first piece starts 6 to the left
        // and 6.5 up, at (94, 86.5).
        float x, y, speedX, speedY;
    } rows[] = {{94, 86.5f, -0.7f, 4.4f},
                {106, 86.5f, 0.8f, 4.4f},
                {95, 77.5f, -1.5f, 4.0f},
                {105, 77.5f, 1.4f, 4.1f}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* p = m_level->effects[i];
        const LevelObjectRecord& record = objectRecord(p);
        EXPECT_EQ(frameOf(p), "stone_normal_damaged_pieces_0" + std::to_string(i + 1) + ".png");
        EXPECT_FLOAT_EQ(p->getPositionX(), rows[i].x);
        EXPECT_FLOAT_EQ(p->getPositionY(), rows[i].y);
        EXPECT_FLOAT_EQ(record.startX, rows[i].speedX);
        EXPECT_FLOAT_EQ(record.startY, rows[i].speedY);
        EXPECT_FLOAT_EQ(record.kind, 1.0f);
        EXPECT_EQ(record.state, 0);
        EXPECT_EQ(p->getTag(), 100);
        EXPECT_FLOAT_EQ(p->getScale(), 1.1f);
        EXPECT_EQ(p->getParent(), m_level->tileMap);
        EXPECT_EQ(p->getLocalZOrder(), 0);
    }
    EXPECT_EQ(played("DestroyBrickBlock"), 1);
    EXPECT_EQ(played("DestroyItemBlock"), 0);
    EXPECT_EQ(gui().stones, 1);
    EXPECT_EQ(m_level->lastBrokenColour, 3);

    // They live 5 s and fade in 0.4 s; their entries stay.
    stepSeconds(4.9f);
    EXPECT_NE(m_level->effects[0]->getParent(), nullptr);
    // 4.9 s was just inside the life of 5 s; 0.6 more makes 5.5, past the end of the fade at 5.4.
    stepSeconds(0.6f);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m_level->effects[i]->getParent(), nullptr);
        EXPECT_FALSE(m_level->effects[i]->isVisible());
    }
    EXPECT_EQ(m_level->effects.size(), 4u);
}

TEST_F(BrokenBlocks, PieceFramesFollowTheBlockAndTheLook) {
    const struct {
        // Style and colour pick the frame, itemBlock the sound: the sixth row has item pieces with
        // the brick sound. Colour shows for style 0 in the ghoul look, 2 giving B and 4 giving D,
        // while style 4 changes to its "a" frame there.
        int style;
        int colour;
        bool ghoul;
        int itemBlock;
        const char* frame;
        const char* sound;
    } rows[] = {
        {4, 0, false, 1, "Item_block_random_pieces_01.png", "DestroyItemBlock"},
        {4, 0, true, 1, "Item_block_random_pieces_01a.png", "DestroyItemBlock"},
        {0, 2, true, 1, "Item_block_Color_B_pieces_01.png", "DestroyItemBlock"},
        {0, 4, true, 1, "Item_block_Color_D_pieces_01.png", "DestroyItemBlock"},
        {0, 2, false, 1, "Item_block_normal_pieces_01.png", "DestroyItemBlock"},
        {0, 0, true, 0, "Item_block_normal_pieces_01.png", "DestroyBrickBlock"},
        {5, 1, true, 0, "stone_normal_damaged_pieces_01.png", "DestroyBrickBlock"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frame);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        open(setup);
        m_level->startStoneeffekt({100.0f, 80.0f}, row.style, row.colour, row.itemBlock);
        ASSERT_FALSE(m_level->effects.empty());
        EXPECT_EQ(frameOf(m_level->effects[0]), row.frame);
        EXPECT_EQ(played(row.sound), 1);
        // Cleared so that the next row counts its own sound alone.
        engine::AudioEngine::shared().clearCalls();
    }
}

TEST_F(BrokenBlocks, UnderWaterPiecesFlyHalfAsFarThreeQuartersAsHighAndSpinAThirdAsFast) {
    // Type 6 is the underwater level, type 1 the dry one to compare it with.
    for (const int type : {1, 6}) {
        SCOPED_TRACE(type);
        LevelSetup setup;
        setup.levelType = type;
        open(setup);
        engine::pinRandom({0});
        m_level->startStoneeffekt({100.0f, 80.0f}, 7, 0, 0);
        engine::Sprite* second = m_level->effects[1];
        const float under = type == 6 ? 1.0f : 0.0f;
        // Under water the second piece starts at 0.4 sideways and 3.225 up, on land at 0.8 and
        // 4.3.
        EXPECT_FLOAT_EQ(objectRecord(second).startX, 0.8f * (1.0f - 0.5f * under));
        EXPECT_FLOAT_EQ(objectRecord(second).startY, 4.3f * (1.0f - 0.25f * under));
        pieces();
        // The turn per frame is the sideways speed times 9, or times 3 under water. As that speed
        // is halved too, the piece turns 1.2 degrees instead of 7.2.
        EXPECT_NEAR(second->getRotation(), type == 6 ? 0.4f * 3.0f : 0.8f * 9.0f, 1e-4f);
    }
}

TEST_F(BrokenBlocks, DailyLevelsCountItemBlocksAndStonesAndMarkTheBreak) {
    const struct {
        // The daily counters go by style, since itemBlock is 0 in these rows: 0 counts an item
        // block, 7 a stone, and 4 neither.
        int style;
        int items;
        int stones;
    } rows[] = {{0, 1, 0}, {4, 0, 0}, {7, 0, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.style);
        LevelSetup setup;
        setup.daily = true;
        open(setup);
        // Set to 1 beforehand, so that the break can be seen to clear it.
        m_level->cleanNoBrick = 1;
        m_level->startStoneeffekt({100.0f, 80.0f}, row.style, 0, 0);
        EXPECT_EQ(m_level->missionDestroyedItem, row.items);
        EXPECT_EQ(m_level->missionDestroyedBlock, row.stones);
        EXPECT_EQ(m_level->cleanNoBrick, 0);
    }
    open();
    m_level->cleanNoBrick = 1;
    m_level->startStoneeffekt({100.0f, 80.0f}, 7, 0, 0);
    EXPECT_EQ(m_level->missionDestroyedBlock, 0) << "only daily levels count";
    EXPECT_EQ(m_level->cleanNoBrick, 1);
}

TEST_F(BrokenBlocks, PiecesFallFasterEachFrameUpToAQuarterTile) {
    open();
    engine::Sprite* block = piece({100.0f, 100.0f}, 0.0f, 0.0f);
    engine::Sprite* pickup = piece({200.0f, 100.0f}, 0.0f, 0.0f, 2);
    pieces();
    // The move comes before the pull: a still piece stays put in its first frame and just gains
    // speed, then falls by 0.15 in the second.
    EXPECT_FLOAT_EQ(block->getPositionY(), 100.0f);
    EXPECT_FLOAT_EQ(objectRecord(block).startY, -0.15f);
    EXPECT_FLOAT_EQ(objectRecord(pickup).startY, -0.2f);
    pieces();
    EXPECT_FLOAT_EQ(block->getPositionY(), 100.0f - 0.15f);
    objectRecord(block).startY = -6.7f;
    pieces();
    // The pull would make it -6.85, which is held at a quarter of 27, so -6.75.
    EXPECT_FLOAT_EQ(objectRecord(block).startY, -0.25f * kT);
    EXPECT_FLOAT_EQ(pickup->getRotation(), 0.0f) << "only block pieces spin";
}

TEST_F(BrokenBlocks, PiecesBounceOnTheFloorAndOffCeilingsAndWalls) {
    open();
    // The floor row's top is at y 27; a piece 3 above it probes 5 below, into the floor.
    engine::Sprite* falling = piece({100.0f, 30.0f}, 1.0f, -2.0f);
    pieces();
    // The bounce keeps 0.8 of the sideways speed and turns a fall of 2 into a rise of 0.8, four
    // tenths of it. The rise is applied in the same frame and the pull taken off afterwards, which
    // leaves 0.65.
    EXPECT_FLOAT_EQ(objectRecord(falling).startX, 0.8f);
    EXPECT_FLOAT_EQ(falling->getPositionY(), 30.0f + 0.8f);
    EXPECT_FLOAT_EQ(objectRecord(falling).startY, 0.8f - 0.15f);

    // A still piece that only just lies on the floor stays still.
    engine::Sprite* resting = piece({200.0f, 30.0f}, 0.0f, -0.1f);
    pieces();
    // An ordinary bounce would lift it by 0.04, so slow contact has to be handled apart from it,
    // or pieces would keep trembling on the floor.
    EXPECT_FLOAT_EQ(resting->getPositionY(), 30.0f);
}

TEST_F(BrokenBlocks, PiecesTurnAtWallsAndStopRisingUnderCeilings) {
    open();
    m_level->itemsLayer->setTileGID(2, {5, 2});  // a solid cell: x 135..162, y 81..108
    // It starts 3 left of the cell and moves right, so the wall turns its sideways speed round in
    // full.
    engine::Sprite* toWall = piece({132.0f, 95.0f}, 1.0f, 0.5f);
    pieces();
    EXPECT_FLOAT_EQ(objectRecord(toWall).startX, -1.0f);
    engine::Sprite* toCeiling = piece({148.0f, 78.0f}, 0.5f, 2.0f);
    pieces();
    // From 3 below the cell, the rise of 2 becomes a fall of 0.1, and with the pull the speed is
    // -0.25.
    EXPECT_FLOAT_EQ(objectRecord(toCeiling).startY, 2.0f * -0.05f - 0.15f);
}

TEST_F(BrokenBlocks, APieceSplashesIntoWaterOnceAndIsSlowedThere) {
    open({}, true);
    auto* water = dynamic_cast<gameWater*>(m_level->waters[0]);
    ASSERT_NE(water, nullptr);
    // The pool's first row is row 3 (y 54..81), from column 2.
    engine::Sprite* p = piece({100.0f, 70.0f}, 1.0f, -3.0f);
    pieces();
    const LevelObjectRecord& record = objectRecord(p);
    // The kind goes from 1 to 2 with the splash; the second step below, taken at kind 2, makes no
    // other.
    EXPECT_FLOAT_EQ(record.kind, 2.0f);
    EXPECT_EQ(p->getOpacity(), 200);
    EXPECT_FLOAT_EQ(record.startX, 0.94f);
    // The splash is placed in the water's own coordinates, so the water's position is taken off.
    EXPECT_FLOAT_EQ(water->lastSplashX(), 100.0f - water->getPositionX());
    // The strength is fifty times the speed after it was cut from -3 to -1; with the uncut speed
    // it would be -150.
    EXPECT_FLOAT_EQ(water->lastSplashStrength(), -50.0f) << "its sinking speed raised to -1";
    EXPECT_FLOAT_EQ(record.startY, -1.0f - 0.15f);
    water->makeSplashAt(-1.0f, 999.0f);  // a mark: no splash since, if it stays
    pieces();
    EXPECT_FLOAT_EQ(water->lastSplashStrength(), 999.0f);
    // The drag works again in the second frame: 0.94 * 0.94 = 0.8836. The record is held by
    // reference, so it shows the state after that step.
    EXPECT_NEAR(record.startX, 0.94f * 0.94f, 1e-6f);
}

TEST_F(BrokenBlocks, PiecesSlideDownSlopes) {
    const struct {
        int gid;
        int edition;
        bool ghoul;
        float speedX;
        engine::Vec2 offset;  // in the cell, up from its bottom
        float wantSpeedX;
        // How far the slope lifts the piece, without the bounce. On the gentle slope the line at
        // 20 across is 10 high, so a piece at 4 is raised by 6.
        float wantLift;
        bool pushed;
    } rows[] = {
        // Steep towards -x: turned that way, then pushed by 0.5; position kept.
        {101, 3, false, 0.2f, {20, 5}, -1.0f, 0.0f, true},
        // Over the line of the same slope: no push.
        {101, 3, false, 0.2f, {5, 20}, 0.2f, 0.0f, false},
        // Gentle towards -x: raised onto its line (half of fx), pushed by 0.35.
        {28, 3, false, 0.0f, {20, 4}, -0.35f, 6.0f, true},
        // Edition 1 ignores the gentle ones.
        {28, 1, false, 0.0f, {20, 4}, 0.0f, 0.0f, false},
        // Always inside, raised by 2, towards +x.
        {82, 3, false, 1.0f, {10, 20}, 1.35f, 2.0f, true},
        // In the ghoul world a slow piece against the push stops dead.
        {101, 3, true, 0.5f, {20, 5}, 0.0f, 0.0f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gid);
        LevelSetup setup;
        setup.edition = row.edition;
        setup.ghoul = row.ghoul;
        open(setup);
        // Set after open(), since each row opens its own level and the tile has to be in that
        // one's map.
        m_level->itemsLayer->setTileGID(static_cast<std::uint32_t>(row.gid), {3, 2});  // x 81..108, y 81..108
        const engine::Vec2 at{81.0f + row.offset.x, 81.0f + row.offset.y};
        engine::Sprite* p = piece(at, row.speedX, -1.0f);
        pieces();
        const LevelObjectRecord& record = objectRecord(p);
        EXPECT_NEAR(record.startX, row.wantSpeedX, 1e-5f);
        // A piece that is not pushed moves by its full speed of -1, so the bounce checks do not
        // apply to it.
        if (!row.pushed) {
            EXPECT_FLOAT_EQ(p->getPositionY(), at.y - 1.0f) << "falls on";
            continue;
        }
        // The pieces arrive at -1 and bounce with four tenths of that, 0.4; the ghoul row has no
        // bounce.
        const float bounced = row.ghoul ? 0.0f : 0.4f;
        // The fall of 1 is not applied on a slope: the gentle row ends 6 + 0.4 = 6.4 above its
        // start.
        EXPECT_NEAR(p->getPositionY(), at.y + row.wantLift + bounced, 1e-4f);
        EXPECT_NEAR(record.startY, bounced - 0.15f, 1e-5f);
    }
}

TEST_F(BrokenBlocks, WhatStandsOnABrokenBlockIsKnockedOut) {
    const struct {
        float kind;
        // Kind 28 is listed twice, as it is knocked out in edition 1 and left alone in edition 3.
        int edition;
        bool knocked;
    } rows[] = {{2, 3, true},   {3, 3, true},   {4, 3, true},   {7, 3, true},  {8, 3, true},
                {11, 3, true},  {12, 3, true},  {20, 3, true},  {21, 3, true}, {1000, 3, true},
                {10, 3, false}, {13, 3, false}, {28, 3, false}, {28, 1, true}, {5, 3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        LevelSetup setup;
        setup.edition = row.edition;
        open(setup);
        engine::Sprite* b = block(0, {100.0f, 60.0f});
        engine::Sprite* onTop = addTo(m_level->enemies, row.kind, inScene({100.0f, 70.0f}));
        // It stands 60 to the right of the block, more than two tiles, so the break must leave it
        // alone whatever its kind.
        engine::Sprite* aside = addTo(m_level->enemies, row.kind, inScene({160.0f, 70.0f}));
        m_level->destroyEnemiethroughWall(b);
        EXPECT_EQ(b->getLocalZOrder(), 2);
        // 215 is the kind of a knocked-out enemy, which is also turned upside down and lifted by
        // half a tile, 13.5.
        EXPECT_FLOAT_EQ(objectRecord(onTop).kind, row.knocked ? 215.0f : row.kind);
        EXPECT_FLOAT_EQ(onTop->getScaleY(), row.knocked ? -1.0f : 1.0f);
        EXPECT_FLOAT_EQ(onTop->getPositionY(), inScene({100.0f, 70.0f}).y + (row.knocked ? 13.5f : 0.0f));
        EXPECT_EQ(gui().kills, row.knocked ? 1 : 0);
        // 100 points shown with a points label, which adds half again.
        EXPECT_EQ(gui().score, row.knocked ? 150 : 0);
        EXPECT_FLOAT_EQ(objectRecord(aside).kind, row.kind);
    }
}

TEST_F(BrokenBlocks, InTheGhoulWorldKnockedOutEnemiesVanish) {
    LevelSetup setup;
    setup.ghoul = true;
    open(setup);
    engine::Sprite* b = block(0, {100.0f, 60.0f});
    engine::Sprite* beetle = addTo(m_level->enemies, 2, inScene({100.0f, 70.0f}));
    m_level->destroyEnemiethroughWall(b);
    // Here the enemy is made transparent as well, while its kind still becomes 215.
    EXPECT_EQ(beetle->getOpacity(), 0);
    EXPECT_FLOAT_EQ(objectRecord(beetle).kind, 215.0f);
}

TEST_F(BrokenBlocks, DailyLevelsCountTheKnockedOutKinds) {
    LevelSetup setup;
    setup.daily = true;
    open(setup);
    m_level->cleanNoKill = 1;
    engine::Sprite* b = block(0, {100.0f, 60.0f});
    // The seven stand on one spot, so a single break takes them together. Their order matters: the
    // two shells of kind 1000 are reached below as entries 4 and 5.
    for (const float kind : {2.0f, 3.0f, 4.0f, 7.0f, 1000.0f, 1000.0f, 8.0f}) {
        addTo(m_level->enemies, kind, inScene({100.0f, 70.0f}));
    }
    objectRecord(m_level->enemies[4]).param = 1.0f;  // a red snail's shell
    objectRecord(m_level->enemies[5]).param = 2.0f;  // a blue one
    m_level->destroyEnemiethroughWall(b);
    EXPECT_EQ(m_level->missionKilledBeetle, 1);
    // Each colour gets two: one snail of kind 3 or 4, and the shell whose param names that colour.
    EXPECT_EQ(m_level->missionKilledRedSnail, 2);
    EXPECT_EQ(m_level->missionKilledBlueSnail, 2);
    EXPECT_EQ(m_level->missionKilledStachel, 1);
    EXPECT_EQ(m_level->cleanNoKill, 0);
    // Kind 8 adds to the kills but to none of the mission counters checked here.
    EXPECT_EQ(gui().kills, 7);
}

TEST_F(BrokenBlocks, AHiddenCoinPopsOutOnlyRightAboveABrokenItemBlock) {
    open();
    engine::pinRandom({25});  // sideways (25 / 20) - 1.25 = 0
    engine::Sprite* itemBlock = block(1, {100.0f, 60.0f});
    engine::Sprite* hidden = block(2, {100.0f, 66.0f});
    hidden->setOpacity(0);
    // At the same height but 3 to the side, to show how narrow the reach of a pop is.
    engine::Sprite* offside = block(2, {103.0f, 66.0f});
    offside->setOpacity(0);
    engine::Sprite* shown = block(7, {100.0f, 66.0f});
    m_level->destroyEnemiethroughWall(itemBlock);
    const LevelObjectRecord& popped = objectRecord(hidden);
    EXPECT_EQ(hidden->getOpacity(), 255);
    // State 2 makes the coin a flying pickup, and its entry in the effects lets pieces() move it.
    EXPECT_EQ(popped.state, 2);
    EXPECT_FLOAT_EQ(popped.speed, 1.5f);
    EXPECT_FLOAT_EQ(popped.startY, 5.5f);
    EXPECT_FLOAT_EQ(popped.startX, 0.0f);
    // The coin is lifted by 6.75 at once, before its rising speed of 5.5 is first used.
    EXPECT_FLOAT_EQ(hidden->getPositionY(), 66.0f + 0.25f * kT);
    EXPECT_EQ(hidden->getLocalZOrder(), 2);
    EXPECT_GT(hidden->getNumberOfRunningActions(), 0u) << "the flip";
    EXPECT_TRUE(m_level->effects.contains(hidden));
    EXPECT_EQ(offside->getOpacity(), 0) << "not straight above";
    EXPECT_FALSE(m_level->effects.contains(offside));
    EXPECT_FLOAT_EQ(objectRecord(shown).startY, 5.5f) << "a visible pickup is only bumped";
    EXPECT_FALSE(m_level->effects.contains(shown));

    // Over a stone nothing pops.
    engine::Sprite* stone = block(0, {200.0f, 60.0f});
    engine::Sprite* coin = block(2, {200.0f, 66.0f});
    coin->setOpacity(0);
    m_level->destroyEnemiethroughWall(stone);
    EXPECT_EQ(coin->getOpacity(), 0);
}

TEST_F(BrokenBlocks, AnUnseenPickupWhoseShapedBoxReachesTheBlockFromFarIsBumped) {
    open();
    engine::Sprite* itemBlock = block(1, {100.0f, 60.0f});
    const engine::Vec2 far{100.0f + 12.0f * kT, 66.0f};  // further than a pickup is wide
    const struct {
        const char* name;
        engine::Vec2 at;
        bool reaches;
        // Changes the pickup's box but not its position, which stays 324 to the right of the
        // block. A search that went by position alone would miss the first three rows.
        void (*shape)(engine::Sprite&);
    } rows[] = {
        {"stretched", far, true, [](engine::Sprite& s) { s.setScaleX(100.0f); }},
        {"stretched up, then turned on its side", far, true,
         [](engine::Sprite& s) {
             s.setScaleY(100.0f);
             // The turn lays the long side level, so that it reaches along x towards the block;
             // the stretch alone would only make the box taller.
             s.setRotation(90.0f);
         }},
        {"anchored off its box", far, true,
         [](engine::Sprite& s) {
             // An anchor of 40.5 instead of 0.5 puts the box 40 of its own widths to the left of
             // the position.
             s.setAnchorPoint({40.5f, 0.5f});
         }},
        {"as it was", far, false, [](engine::Sprite&) {}},
    };
    std::vector<engine::Sprite*> pickups;
    for (const auto& row : rows) {
        engine::Sprite* pickup = block(7, row.at);
        row.shape(*pickup);
        pickup->setVisible(false);  // out of the view: culled
        pickups.push_back(pickup);
    }
    m_level->destroyEnemiethroughWall(itemBlock);
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Makes sure that the shape really brings the boxes together, or leaves them apart in the
        // last row, before the bump is judged.
        ASSERT_EQ(pickups[i]->getBoundingBox().intersectsRect(itemBlock->getBoundingBox()), rows[i].reaches);
        EXPECT_FLOAT_EQ(objectRecord(pickups[i]).startY, rows[i].reaches ? 5.5f : 0.0f);
    }
}

TEST_F(BrokenBlocks, ABrokenBlockLooksOnlyAtWhatStandsNearIt) {
    open();
    engine::Sprite* itemBlock = block(1, {100.0f, 60.0f});
    engine::Sprite* hidden = block(2, {100.0f, 66.0f});
    hidden->setOpacity(0);
    // A long level's worth of hidden coins and unseen beetles far to the right.
    for (int i = 0; i < 3000; ++i) {
        // The first pair stands 300 to the right of the block and the others follow one tile
        // apart, well out of its reach.
        const float x = 400.0f + static_cast<float>(i) * kT;
        engine::Sprite* coin = block(2, {x, 66.0f});
        coin->setOpacity(0);
        coin->setVisible(false);
        addTo(m_level->enemies, 2, inScene({x, 70.0f}))->setVisible(false);
    }
    // Each index's count starts at the whole level, as a gather across all of it leaves it.
    std::vector<engine::Node*> all;
    m_level->itemsIndex.gather(-1.0e9f, 1.0e9f, all);
    ASSERT_GE(m_level->itemsIndex.lastNearCount(), 3000u);
    m_level->enemiesIndex.gather(-1.0e9f, 1.0e9f, all);
    ASSERT_GE(m_level->enemiesIndex.lastNearCount(), 3000u);
    // The break has to ask both indexes again over a narrow range; otherwise the counts would
    // still stand at 3000 or more and the checks below would fail.
    m_level->destroyEnemiethroughWall(itemBlock);
    EXPECT_EQ(hidden->getOpacity(), 255) << "the coin above pops";
    EXPECT_LT(m_level->itemsIndex.lastNearCount(), 20u) << "of 3000 items out of the view";
    EXPECT_LT(m_level->enemiesIndex.lastNearCount(), 20u) << "of 3000 enemies out of the view";
}

TEST_F(BrokenBlocks, PoppedCoinsRiseAndFall) {
    open();
    engine::pinRandom({25});
    engine::Sprite* itemBlock = block(1, {100.0f, 60.0f});
    engine::Sprite* coin = block(2, {100.0f, 66.0f});
    coin->setOpacity(0);
    m_level->destroyEnemiethroughWall(itemBlock);
    // Read after the pop, which has already lifted the coin from 66 to 72.75.
    const float y = coin->getPositionY();
    pieces();
    EXPECT_FLOAT_EQ(coin->getPositionY(), y + 5.5f);
    // A popped coin loses 0.2 a frame, not the 0.15 of a block piece, so 5.5 becomes 5.3.
    EXPECT_FLOAT_EQ(objectRecord(coin).startY, 5.5f - 0.2f);
}

}  // namespace
}  // namespace objects_testing
