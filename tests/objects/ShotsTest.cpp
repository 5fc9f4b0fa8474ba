/*
 * Flies cones and enemy projectiles through small levels built from text maps and checks what
 * stops them and what they leave behind. Movement and tile tests place a shot, run frames with
 * pass() and read its visibility and position; the tests of remains hide the shot themselves and
 * call shotAgainstTiles, which takes a hidden shot for a stopped one. Remains land in two lists:
 * spent cones and broken pieces in the level's effects, puffs of smoke or acid in its enemies.
 * open() builds the level and has to come before cone() or projectile(), which work on m_level.
 */
#include "objects/BuiltLevelTest.h"

#include "hud/gameGUI.h"

#include <engine/Audio.h>
#include <engine/Random.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace objects_testing {
namespace {

// Not 0, because lastStoppedShotTag and lastProjectileTag hold 0 when they name no shot.
constexpr int kTag = 41;

// Adds map, shot and puff helpers to the built-level fixture. Positions are scene points, speeds
// are points per frame.
class Shots : public BuiltLevelTest {
protected:
    /// Six empty rows, ten columns; `cells` puts gids into the Items layer by (column, row).
    gameEngine& open(const LevelSetup& setup = {}, const std::map<std::pair<int, int>, int>& cells = {},
                     bool backWall = false) {
        std::vector<std::string> rows(6, "..........");
        std::map<char, std::uint32_t> legend;
        // Cells get the letters a, b, c and so on in the order of the map's keys, one letter per
        // cell even when gids repeat. Columns must lie in 0 to 9 and rows in 0 to 5, as the
        // indexing below checks nothing.
        char mark = 'a';
        for (const auto& [cell, gid] : cells) {
            rows[static_cast<std::size_t>(cell.second)][static_cast<std::size_t>(cell.first)] = mark;
            legend[mark] = static_cast<std::uint32_t>(gid);
            ++mark;
        }
        std::vector<testing_support::MapLayerText> layers = itemsMap(rows, legend);
        if (backWall) {
            std::vector<std::string> back(6, "..........");
            // Row 2, column 4 is the cell (4, 2) that the tests fill, so this wall lies behind
            // their tile.
            back[2][4] = 'b';
            layers.push_back(layer("BackCol2", back, {{'b', 30}}));
        }
        return level(layers, setup);
    }

    /// The hero's pine cone as the shoot control throws it.
    engine::Sprite* cone(const engine::Vec2& at, float speed) {
        engine::Sprite* shot =
            engine::Sprite::createWithTexture(m_level->pineConeBatch->getTexture(), {0.0f, 0.0f, kT, kT});
        LevelObjectRecord& record = objectRecord(shot);
        record.kind = 1.0f;
        record.param = 1.0f;
        record.speed = speed;
        shot->setScale(0.75f);
        shot->setTag(kTag);
        shot->setPosition(at);
        m_level->projectiles.append(shot);
        m_level->addChild(shot, 2);
        return shot;
    }

    /// An enemy projectile with its velocity.
    engine::Sprite* projectile(const engine::Vec2& at, const engine::Vec2& velocity, float kind = 0.0f) {
        engine::Sprite* shot = addTo(m_level->projectiles, kind, at, "PufferFish_Urchin.png");
        LevelObjectRecord& record = objectRecord(shot);
        record.param = 1.0f;
        record.state = 1;
        // The start fields of the record hold the velocity here: {0.5, -1} takes a projectile from
        // (260, 351) to (260.5, 350) in one frame.
        record.startX = velocity.x;
        record.startY = velocity.y;
        return shot;
    }

    /// Scene point `offset` into cell (column, row), up from the cell's bottom.
    [[nodiscard]] engine::Vec2 inCell(int column, int row, const engine::Vec2& offset) const {
        // The cell's left and bottom edges plus the offset; as kT is 27, {13.5, 13.5} is the
        // middle of the cell.
        return {columnMiddle(column) - kT / 2 + offset.x, rowTop(row) - kT + offset.y};
    }

    /// The puffs (smoke, explosion, splash) the stopped shots left in the enemies.
    [[nodiscard]] std::vector<engine::Sprite*> puffs() const {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* enemy : m_level->enemies) {
            // State 1 tells a puff from other entries; null entries are skipped before their
            // record is read.
            if (enemy != nullptr && objectRecord(enemy).state == 1) found.push_back(enemy);
        }
        return found;
    }
    [[nodiscard]] gameGUI& gui() const { return *m_gui; }
};

TEST_F(Shots, AConeMovesOnlyWithinOneVisibleWidthOfTheHero) {
    open();
    // The limit is 480 + 27 / 2 = 493.5, with the picture's width before its scale of 0.75. So the
    // cone at 493 moves to 500 and then waits, while the one at -494 does not move. With the hero
    // at 100 the first cone is 400 away and goes on to 507.
    m_level->heroSprite->setPosition(0.0f, 300.0f);
    // 480 wide view, the cone's picture 27 wide: the band reaches 493.5 from the hero.
    engine::Sprite* near = cone({493.0f, 300.0f}, 7.0f);
    engine::Sprite* far = cone({-494.0f, 300.0f}, -7.0f);
    pass();
    EXPECT_FLOAT_EQ(near->getPositionX(), 500.0f);
    EXPECT_FLOAT_EQ(far->getPositionX(), -494.0f) << "stops in mid-air";
    pass();
    EXPECT_FLOAT_EQ(near->getPositionX(), 500.0f);
    m_level->heroSprite->setPosition(100.0f, 300.0f);
    pass();
    EXPECT_FLOAT_EQ(near->getPositionX(), 507.0f) << "moves on when the hero comes back";
    EXPECT_TRUE(near->isVisible());
}

TEST_F(Shots, EditionOneConesSpinWhileTheyFly) {
    for (const int edition : {1, 3}) {
        SCOPED_TRACE(edition);
        LevelSetup setup;
        setup.edition = edition;
        open(setup);
        engine::Sprite* shot = cone({100.0f, 300.0f}, 7.0f);
        shot->setRotation(90.0f);
        // Three frames turn the cone from 90 to 120 degrees, so edition 1 adds 10 a frame; edition
        // 3 leaves the angle alone.
        pass(3);
        EXPECT_FLOAT_EQ(shot->getRotation(), edition == 1 ? 120.0f : 90.0f);
    }
}

TEST_F(Shots, AProjectileOnTheHeroDisappearsAndLeavesAPuff) {
    open();
    m_gui->heroPower = 3;
    m_level->heroSprite->setPosition(200.0f, 300.0f);
    // Its box starts 4 above it; the hero's reaches 54 up from his feet.
    engine::Sprite* hit = projectile({200.0f, 300.0f + 51.0f}, {0.0f, -1.0f});
    engine::Sprite* miss = projectile({260.0f, 300.0f + 51.0f}, {0.5f, -1.0f});
    // The shot has to move before it is tested: at y 351 its box starts at 355, above the hero's
    // reach of 354, and after one step down it starts at 354, where touching edges already count
    // as a hit.
    pass();
    EXPECT_EQ(m_gui->heroPower, 2) << "one heart for the hit";
    EXPECT_EQ(m_level->invincibleFrames, 59);
    EXPECT_FALSE(hit->isVisible());
    EXPECT_FLOAT_EQ(hit->getPositionY(), 350.0f);
    EXPECT_TRUE(miss->isVisible());
    EXPECT_EQ(miss->getPosition(), (engine::Vec2{260.5f, 350.0f}));
    const std::vector<engine::Sprite*> left = puffs();
    ASSERT_EQ(left.size(), 1u) << "a projectile leaves no spent cone, only its puff";
    EXPECT_EQ(frameOf(left[0]), "SmokePoof0001.png");
    EXPECT_EQ(left[0]->getParent(), m_level);
    EXPECT_EQ(left[0]->getLocalZOrder(), 5);
    // The puff is a child of the level, like the shot, so it takes the shot's position as it is;
    // remains put on the tile map need the map's position taken off.
    EXPECT_EQ(left[0]->getPosition(), hit->getPosition());
    EXPECT_FLOAT_EQ(objectRecord(left[0]).kind, 16.0f);
    EXPECT_FLOAT_EQ(objectRecord(left[0]).param, 4.0f);
    EXPECT_TRUE(m_level->effects.empty());
    pass(3);
    EXPECT_FALSE(hit->isVisible()) << "hidden shots are passed over";
    pass(40);
    EXPECT_EQ(puffs().size(), 0u) << "the effect animator removes the puff at its end";
}

TEST_F(Shots, AProjectileFarFromTheHeroNeitherMovesNorHurts) {
    open();
    m_level->heroSprite->setPosition(-1000.0f, 300.0f);
    m_gui->heroPower = 3;
    engine::Sprite* shot = projectile({-1000.0f + 2.0f * kViewWidth, 330.0f}, {0.0f, -1.0f});
    pass(5);
    EXPECT_FLOAT_EQ(shot->getPositionY(), 330.0f);
    EXPECT_TRUE(shot->isVisible());
    EXPECT_EQ(m_gui->heroPower, 3);
}

// Puts one gid into cell (4, 2) per row, places a shot at a point in that cell and runs one frame.
// The outcome can depend on the gid, the point, the edition, ghoul mode and whose shot it is: gid
// 44 in ghoul mode stops a projectile but lets a cone by. On slopes the point's height decides: in
// gid 65 at x 10, y 5 is inside and y 10 is above.
TEST_F(Shots, TilesStopShotsByTheirRules) {
    const struct {
        const char* name;
        int gid;
        engine::Vec2 offset;  // in cell (4, 2), up from its bottom
        int edition;
        bool ghoul;
        bool heroCone;
        bool stops;
    } rows[] = {
        {"solid", 2, {13, 13}, 3, false, true, true},
        {"solid only in ghoul levels", 125, {13, 13}, 3, false, true, false},
        {"edge, cone in ghoul", 44, {13, 13}, 3, true, true, false},
        {"edge, projectile in ghoul", 44, {13, 13}, 3, true, false, true},
        {"edge, cone elsewhere", 44, {13, 13}, 3, false, true, true},
        {"thin edge", 146, {13, 13}, 3, false, true, true},
        {"thin edge, edition 1", 148, {13, 13}, 1, false, true, false},
        {"corner slope", 46, {13, 13}, 3, false, true, true},
        {"slope 130, edition 1", 130, {13, 13}, 1, false, true, false},
        {"steep slope, inside", 97, {5, 10}, 3, false, true, true},
        {"steep slope, above its line", 97, {20, 13}, 3, false, true, false},
        {"rising slope, inside", 101, {20, 13}, 3, false, true, true},
        {"gentle slope, inside", 111, {20, 2}, 3, false, true, true},
        {"gentle slope 111, edition 1", 111, {20, 2}, 1, false, true, false},
        {"low gentle slope, inside", 65, {10, 5}, 3, false, true, true},
        {"low gentle slope, above", 65, {10, 10}, 3, false, true, false},
        {"open air", 0, {13, 13}, 3, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.edition = row.edition;
        setup.ghoul = row.ghoul;
        open(setup, {{{4, 2}, row.gid}});
        // Near enough to the cell for the shot to be handled; beyond the visible band it would be
        // passed over.
        m_level->heroSprite->setPosition(100.0f, 300.0f);
        const engine::Vec2 at = inCell(4, 2, row.offset);
        // No speed, so the tile is tested at exactly the point given.
        engine::Sprite* shot = row.heroCone ? cone(at, 0.0f) : projectile(at, {0.0f, 0.0f});
        pass();
        EXPECT_EQ(!shot->isVisible(), row.stops);
        EXPECT_EQ(m_level->lastStoppedShotTag, row.stops ? shot->getTag() : 0);
        EXPECT_EQ(played("ShootWall"), row.stops ? 1 : 0);
    }
}

TEST_F(Shots, InTheGhoulWorldASlopeBeforeABackWallLetsShotsThrough) {
    for (const bool backWall : {false, true}) {
        SCOPED_TRACE(backWall);
        LevelSetup setup;
        setup.ghoul = true;
        open(setup, {{{4, 2}, 46}}, backWall);
        m_level->heroSprite->setPosition(100.0f, 300.0f);
        engine::Sprite* shot = cone(inCell(4, 2, {13, 2}), 0.0f);
        pass();
        EXPECT_EQ(shot->isVisible(), backWall);
    }
}

// The first shot is used up; it makes the block transparent, sets its state to 180 and clears the
// tile, so the second shot finds nothing in the cell. The last part puts the tile back while the
// block is still open: then the shot is kept and leaves nothing behind.
TEST_F(Shots, AHiddenBlockOpensToTheFirstShotAndLetsTheNextThrough) {
    LevelSetup setup;
    setup.ghoul = true;
    open(setup, {{{4, 2}, 125}});
    m_level->heroSprite->setPosition(100.0f, 300.0f);
    engine::Sprite* block = nullptr;
    for (engine::Sprite* item : m_level->items) {
        if (item != nullptr && objectRecord(item).param == 8.0f) block = item;
    }
    ASSERT_NE(block, nullptr);
    engine::Sprite* first = cone(inCell(4, 2, {13.5f, 13.5f}), 0.0f);
    pass();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(block->getOpacity(), 0);
    EXPECT_EQ(objectRecord(block).state, 180);
    EXPECT_EQ(m_level->itemsLayer->getTileGIDAt({4, 2}), 0u);
    EXPECT_TRUE(block->isVisible()) << "opened, not broken";
    EXPECT_EQ(m_level->effects.size(), 1u) << "the spent cone";

    engine::Sprite* second = cone(inCell(4, 2, {13.5f, 13.5f}), 0.0f);
    pass();
    EXPECT_TRUE(second->isVisible());

    // Where its tile still stands, a shot at the open block stops and flies on through.
    m_level->itemsLayer->setTileGID(125, {4, 2});
    engine::Sprite* third = cone(inCell(4, 2, {13.5f, 13.5f}), 0.0f);
    // Counted just before the pass, since the first shot's spent cone may still be in the list.
    const std::size_t effects = m_level->effects.size();
    pass();
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(m_level->effects.size(), effects) << "no remains";
}

TEST_F(Shots, WallsBreakForFiftyPointsAndStonesForTwoHundred) {
    open({}, {{{4, 2}, 42}, {{6, 2}, 60}});
    m_level->heroSprite->setPosition(100.0f, 300.0f);
    engine::Sprite* wall = nullptr;
    for (engine::Sprite* item : m_level->items) {
        if (item != nullptr && objectRecord(item).param == 5.0f) wall = item;
    }
    ASSERT_NE(wall, nullptr);
    // Taken before the shot, because a broken wall is not just hidden but also moved 90000 points
    // to the right, and the pieces are placed from where it stood.
    const engine::Vec2 wallAt = wall->getPosition();
    cone(inCell(4, 2, {13.5f, 13.5f}), 0.0f);
    pass();
    EXPECT_EQ(gui().score, 50);
    EXPECT_EQ(gui().stones, 1);
    EXPECT_EQ(m_level->itemsLayer->getTileGIDAt({4, 2}), 0u);
    EXPECT_FALSE(wall->isVisible());
    EXPECT_FLOAT_EQ(wall->getPositionX(), wallAt.x + 90000.0f);
    EXPECT_EQ(played("ShootWall"), 1);
    EXPECT_EQ(played("DestroyBrickBlock"), 1);
    ASSERT_EQ(m_level->effects.size(), 5u) << "four pieces and the spent cone";
    EXPECT_EQ(frameOf(m_level->effects[0]), "stone_normal_damaged_pieces_01.png");
    EXPECT_EQ(m_level->effects[0]->getPosition(), wallAt + engine::Vec2(-6.0f, 6.5f));

    // The random block the builder placed on its cell, where a head hitting it finds it.
    engine::Sprite* stone = nullptr;
    for (engine::Sprite* item : m_level->items) {
        if (item != nullptr && frameOf(item) == "Item_block_Random_01.png") stone = item;
    }
    ASSERT_NE(stone, nullptr);
    cone(inCell(6, 2, {13.5f, 13.5f}), 0.0f);
    pass();
    EXPECT_EQ(gui().score, 250);
    EXPECT_FALSE(stone->isVisible());
    EXPECT_EQ(m_level->itemsLayer->getTileGIDAt({6, 2}), 0u);
    EXPECT_EQ(played("DestroyItemBlock"), 1);
    std::vector<std::string> frames;
    // The first five effects belong to the wall shot, so what the stone left starts at index 5.
    for (std::size_t i = 5; i < m_level->effects.size(); ++i) frames.push_back(frameOf(m_level->effects[i]));
    EXPECT_NE(std::find(frames.begin(), frames.end(), "Item_block_random_pieces_01.png"), frames.end());
    // The pickup the builder hid in the random block's cell popped out of it.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), "pickup_runfaster_01.png");
    EXPECT_EQ(objectRecord(m_level->effects[5]).state, 2);
}

TEST_F(Shots, AWallCellWithoutItsItemStopsTheShotAndBreaksNothing) {
    open({}, {{{4, 2}, 42}});
    m_level->heroSprite->setPosition(100.0f, 300.0f);
    for (engine::Sprite* item : m_level->items) {
        // One point to the side is enough for the item no longer to be found for its cell. The
        // tile still stops the shot, but without an item there is nothing to break, so gid 42 and
        // the score stay as they were.
        if (item != nullptr) item->setPositionX(item->getPositionX() + 1.0f);
    }
    engine::Sprite* shot = cone(inCell(4, 2, {13.5f, 13.5f}), 0.0f);
    pass();
    EXPECT_FALSE(shot->isVisible());
    EXPECT_EQ(played("ShootWall"), 1);
    EXPECT_EQ(gui().score, 0);
    EXPECT_EQ(m_level->itemsLayer->getTileGIDAt({4, 2}), 42u);
    EXPECT_EQ(m_level->effects.size(), 1u) << "only the spent cone";
}

TEST_F(Shots, TreesSoundAsTrees) {
    open({}, {{{4, 2}, 80}});
    m_level->heroSprite->setPosition(100.0f, 300.0f);
    cone(inCell(4, 2, {13.5f, 13.5f}), 0.0f);
    pass();
    EXPECT_EQ(played("ShootTree"), 1);
    EXPECT_EQ(played("ShootWall"), 0);
}

// The spent cone drifts against the flight, at a speed chosen by hitResult: 1.5 for 0, 2.5 for 1
// and 0.7 for 2. A cone flying at 7 that met a 1 thus gets -2.5, and one flying at -7 gets 2.5.
TEST_F(Shots, TheSpentConeFallsAwayFasterOrSlowerByWhatTheShotMet) {
    const struct {
        int hitResult;
        float speed;
        float sideways;
    } rows[] = {{0, 7, -1.5f}, {0, -7, 1.5f}, {1, 7, -2.5f}, {1, -7, 2.5f}, {2, 7, -0.7f}, {2, -7, 0.7f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.hitResult << " " << row.speed);
        open();
        engine::Sprite* shot = cone({150.0f, 120.0f}, row.speed);
        shot->setVisible(false);  // hidden by what it met
        m_level->hitResult = row.hitResult;
        m_level->shotAgainstTiles(shot);
        ASSERT_EQ(m_level->effects.size(), 1u);
        engine::Sprite* spent = m_level->effects[0];
        const LevelObjectRecord& record = objectRecord(spent);
        EXPECT_FLOAT_EQ(record.startX, row.sideways);
        EXPECT_FLOAT_EQ(record.kind, 1.0f);
        EXPECT_EQ(record.state, 0);
        EXPECT_EQ(spent->getTag(), 100);
        EXPECT_FLOAT_EQ(spent->getScale(), 0.75f);
        EXPECT_EQ(spent->getParent(), m_level->tileMap);
        EXPECT_EQ(spent->getPosition(), shot->getPosition() - m_level->tileMap->getPosition());
        EXPECT_EQ(spent->getTextureRect(), (engine::Rect{kT, 0, kT, kT}));
        EXPECT_EQ(spent->getOpacity(), 255);
    }
    open();
    m_level->swimming = 1;
    engine::Sprite* shot = cone({150.0f, 120.0f}, 7.0f);
    shot->setVisible(false);
    m_level->shotAgainstTiles(shot);
    EXPECT_EQ(m_level->effects[0]->getOpacity(), 200) << "in water";
    stepSeconds(2.5f);
    EXPECT_EQ(m_level->effects[0]->getParent(), nullptr);
}

// Edition, ghoul mode and the shot's kind choose the puff: kind 2 leaves a splash of kind 17, kind
// 0 leaves smoke or an explosion of kind 16. The last column serves two checks, the switchB flag
// and the number of times blobGround is played.
TEST_F(Shots, StoppedShotsPuffByTheirKindAndTheLook) {
    const struct {
        int edition;
        bool ghoul;
        float kind;
        const char* frame;
        float puffKind;
        float startY;
        float scale;
        int blob;
    } rows[] = {
        {3, false, 0, "SmokePoof0001.png", 16, 0, 1, 0},
        {1, false, 0, "SmokePoof0001a.png", 16, 0, 1, 0},
        {3, true, 0, "Zombie_Explosion_01.png", 16, 2, 0.95f, 0},
        {3, false, 2, "AcidSplash_0001.png", 17, 0, 1, 0},
        {3, true, 2, "AcidSplash_0001a.png", 17, 0, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frame);
        LevelSetup setup;
        setup.edition = row.edition;
        setup.ghoul = row.ghoul;
        open(setup);
        engine::Sprite* shot = projectile({150.0f, 120.0f}, {0, 0}, row.kind);
        shot->setVisible(false);
        m_level->shotAgainstTiles(shot);
        const std::vector<engine::Sprite*> left = puffs();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(frameOf(left[0]), row.frame);
        EXPECT_FLOAT_EQ(objectRecord(left[0]).kind, row.puffKind);
        EXPECT_FLOAT_EQ(objectRecord(left[0]).startY, row.startY);
        EXPECT_FLOAT_EQ(left[0]->getScale(), row.scale);
        EXPECT_EQ(objectRecord(left[0]).switchB, row.blob == 1);
        EXPECT_EQ(played("blobGround"), row.blob);
    }
}

// The bonus needs costume 3 and a draw of at least 90: 89 gives nothing, and neither does costume
// 1 with 99.
TEST_F(Shots, TheGirlsConesSometimesLeaveABonusCone) {
    const struct {
        int costume;
        std::uint32_t draw;
        bool bonus;
    } rows[] = {{3, 90, true}, {3, 89, false}, {1, 99, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.costume << " " << row.draw);
        LevelSetup setup;
        setup.ghoul = true;
        open(setup);
        m_level->costumeKind = row.costume;
        // Pinned after open(), so that building the level cannot take the draw meant for the cone.
        engine::pinRandom({row.draw});
        const std::size_t items = m_level->items.size();
        engine::Sprite* shot = cone({150.0f, 120.0f}, 7.0f);
        shot->setVisible(false);
        m_level->shotAgainstTiles(shot);
        ASSERT_EQ(m_level->items.size(), items + (row.bonus ? 1 : 0));
        if (!row.bonus) continue;
        // The new item goes to the end of the list, so the old size is its index. The same sprite
        // is also entered in effects.
        engine::Sprite* bonus = m_level->items[items];
        EXPECT_FLOAT_EQ(objectRecord(bonus).kind, 3.0f);
        EXPECT_EQ(objectRecord(bonus).state, 2);
        EXPECT_TRUE(m_level->effects.contains(bonus));
        EXPECT_EQ(bonus->getParent(), m_level->tileMap);
        EXPECT_EQ(bonus->getLocalZOrder(), 2);
        EXPECT_FLOAT_EQ(bonus->getScale(), 1.01f);
        EXPECT_EQ(bonus->getTextureRect(), (engine::Rect{0, 0, kT, kT}));
        EXPECT_EQ(bonus->getPosition(),
                  shot->getPosition() - m_level->tileMap->getPosition() + engine::Vec2(-13.0f, 13.0f));
    }
}

// A set switchB asks for the shot to go on. Called on a hidden shot, shotAgainstTiles then shows
// it again, clears the mark and sets lastProjectileTag to 0, with no remains. A tile overrules the
// mark: in the second half the marked cone stops and leaves its spent cone.
TEST_F(Shots, AShotMarkedToGoOnIsShownAgainInsteadOfLeavingRemains) {
    open();
    m_level->lastProjectileTag = 5;
    engine::Sprite* shot = cone({150.0f, 120.0f}, 7.0f);
    objectRecord(shot).switchB = true;
    shot->setVisible(false);
    m_level->shotAgainstTiles(shot);
    EXPECT_TRUE(shot->isVisible());
    EXPECT_FALSE(objectRecord(shot).switchB);
    EXPECT_EQ(m_level->lastProjectileTag, 0);
    EXPECT_TRUE(m_level->effects.empty());
    EXPECT_TRUE(puffs().empty());

    // Stopped by a tile it loses the mark and leaves its remains.
    open({}, {{{4, 2}, 2}});
    m_level->heroSprite->setPosition(100.0f, 300.0f);
    engine::Sprite* marked = cone(inCell(4, 2, {13.5f, 13.5f}), 0.0f);
    objectRecord(marked).switchB = true;
    pass();
    EXPECT_FALSE(marked->isVisible());
    EXPECT_EQ(m_level->effects.size(), 1u);
}

TEST_F(Shots, ASpinningShotTurnsAsItFliesAndLeavesItsRemainsOnTheMapWhereItWas) {
    open({}, {{{4, 2}, 2}});
    m_level->tileMap->setPosition(-54.0f, 20.0f);  // the level has scrolled on and up
    m_level->heroSprite->setPosition(100.0f, 300.0f);
    engine::Sprite* spinning = cone(inCell(4, 2, {13.5f, 13.5f}), 3.0f);
    // A param of 2 makes it a spinning shot. Two frames at speed 3 move it 6 points and turn it 18
    // degrees, 9 a frame.
    objectRecord(spinning).param = 2.0f;
    const engine::Vec2 start = spinning->getPosition();
    pass(2);
    EXPECT_TRUE(spinning->isVisible()) << "spinning shots take no tile test";
    EXPECT_FLOAT_EQ(spinning->getPositionX(), start.x + 6.0f);
    EXPECT_FLOAT_EQ(spinning->getRotation(), 18.0f);
    EXPECT_TRUE(m_level->effects.empty());

    // Naming the shot's tag here makes the next moveItems() stop it.
    m_level->lastProjectileTag = kTag;
    const std::vector<engine::Node*> before = m_level->tileMap->getChildren();
    m_level->moveItems();
    EXPECT_FALSE(spinning->isVisible());
    std::vector<engine::Node*> added;
    for (engine::Node* child : m_level->tileMap->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) added.push_back(child);
    }
    ASSERT_EQ(added.size(), 2u);
    // With the map at (-54, 20), the place on the map is the scene position plus (54, -20).
    const engine::Vec2 onMap = spinning->getPosition() - m_level->tileMap->getPosition();
    // Told apart by z-order, 0 for the remains and 10 for the puff, so the order of adding does
    // not matter.
    engine::Node* remains = added[0]->getLocalZOrder() == 0 ? added[0] : added[1];
    engine::Node* puff = remains == added[0] ? added[1] : added[0];
    // Without this reference the sprite could be freed when it leaves the map, and the getParent()
    // check at the end would read freed memory.
    const engine::RefPtr<engine::Node> keep(remains);  // watched after it leaves the map
    EXPECT_EQ(remains->getPosition(), onMap) << "the whole map position taken off, as for stopped shots";
    EXPECT_FLOAT_EQ(remains->getScale(), 0.75f);
    EXPECT_EQ(remains->getLocalZOrder(), 0);
    EXPECT_EQ(puff->getPosition(), onMap);
    EXPECT_EQ(puff->getLocalZOrder(), 10);
    EXPECT_EQ(frameOf(puff), "SmokePoof0001.png");
    EXPECT_FLOAT_EQ(objectRecord(puff).kind, 16.0f);
    EXPECT_FLOAT_EQ(objectRecord(puff).param, 4.0f);
    // The remains jump back and down, turning, and fade in 0.6 s.
    stepSeconds(0.3f);
    EXPECT_LT(remains->getPositionX(), onMap.x);
    EXPECT_LT(remains->getRotation(), 0.0f);
    stepSeconds(0.4f);
    EXPECT_EQ(remains->getParent(), nullptr);
}

}  // namespace
}  // namespace objects_testing
