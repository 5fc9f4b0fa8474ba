// Visibility culling: the box around the view at its exact edges, the enemy kinds with their own
// rules, the ghoul-mode boss's first sight, rocket warnings and the water surfaces.
#include "play/PlayTest.h"

#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"
#include "objects/gameWater.h"

#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::kT;
using play_testing::LevelSetup;

constexpr float kSide = 8.0f;  // the test frames' width and height
// Right limit on the default view, before a frame's width is added. The 2:1 test works with 688 in
// its place.
constexpr float kCullWidth = 628.0f;
// Ordinary enemies get this much more room on the right; the spider (19), the rock (29) and the
// map's items are tested without it.
constexpr float kEnemyExtra = 30.0f;  // a phone 480 wide

// Rows 0 to 3 are empty and rows 4 and 5 are ground, so row 3 is the last one a test can fill
// without cutting into the ground.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

// The tests build a level with play(), place sprites by hand and call checkVisibility()
// themselves, so a result comes from a known pass and not from running frames.
class Visibility : public play_testing::PlayTest {
protected:
    /// An enemy of `kind` standing in the scene at `at`, shown until the culling says otherwise.
    engine::Sprite* addEnemy(gameEngine& level, float kind, const engine::Vec2& at) {
        engine::Sprite* enemy = engine::Sprite::createWithSpriteFrameName("SmokePoof0001.png");
        objectRecord(enemy).kind = kind;
        enemy->setPosition(at);
        level.addChild(enemy, 2);
        // Being in the scene is not enough: the pass works through this list, and an enemy missing
        // from it would keep whatever visibility it had.
        level.enemies.append(enemy);
        return enemy;
    }
};

// The edges themselves count as outside. An ordinary enemy's right limit is 628 + 8 + 30 = 666, so
// it is hidden at 666 and shown at 665; on the left -8 hides and -7 shows, at the top 328 hides
// and 327 shows. The spider and the rock are already hidden at 636, and height does not hide the
// spider.
TEST_F(Visibility, AnEnemyShowsInsideTheBoxUpToItsExactEdges) {
    const float right = kCullWidth + kSide + kEnemyExtra;
    const struct {
        const char* edge;
        float kind;
        engine::Vec2 at;
        bool shown;
    } rows[] = {
        {"right edge", 2.0f, {right, 100}, false},
        {"a point inside the right edge", 2.0f, {right - 1.0f, 100}, true},
        {"left edge", 2.0f, {-kSide, 100}, false},
        {"a point inside the left edge", 2.0f, {-kSide + 1.0f, 100}, true},
        {"top edge", 2.0f, {100, 320.0f + kSide}, false},
        {"a point below the top edge", 2.0f, {100, 320.0f + kSide - 1.0f}, true},
        {"bottom edge", 2.0f, {100, -kSide}, false},
        {"spider, no extra width", 19.0f, {kCullWidth + kSide, 100}, false},
        {"spider inside", 19.0f, {kCullWidth + kSide - 1.0f, 100}, true},
        {"spider far above, across the view", 19.0f, {100, 5000}, true},
        {"rock, no extra width", 29.0f, {kCullWidth + kSide, 100}, false},
    };
    gameEngine& level = play(itemsMap(flatRows(30)));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edge);
        engine::Sprite* enemy = addEnemy(level, row.kind, row.at);
        // Starting from the opposite state forces the pass to write the flag; a pass that skipped
        // this enemy would fail the row.
        enemy->setVisible(!row.shown);
        level.checkVisibility();
        EXPECT_EQ(enemy->isVisible(), row.shown);
    }
}

// The view is swapped before play(), so the level starts on 640 by 320. The right limit becomes
// 688 + 8 + 30 = 726: hidden at 726, shown at 725.
TEST_F(Visibility, TheBoxIsWiderOnATwoToOneScreen) {
    engine::View* view = engine::View::create("wide", {640, 320});
    view->setDesignResolutionSize(640, 320, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance().setView(view);
    gameEngine& level = play(itemsMap(flatRows(30)));
    ASSERT_TRUE(level.wideScreen);
    const float right = 688.0f + kSide + kEnemyExtra;
    engine::Sprite* out = addEnemy(level, 2.0f, {right, 100});
    engine::Sprite* in = addEnemy(level, 2.0f, {right - 1.0f, 100});
    level.checkVisibility();
    EXPECT_FALSE(out->isVisible());
    EXPECT_TRUE(in->isVisible());
}

// Position plays no part for kind 27: the one at 5000 stays shown with its param untouched, while
// the one well inside the view is hidden by a param of 1.
TEST_F(Visibility, AHiddenMarkerEnemyShowsOnlyWhileItsParamIsZero) {
    gameEngine& level = play(itemsMap(flatRows(30)));
    engine::Sprite* far = addEnemy(level, 27.0f, {5000, 100});
    engine::Sprite* near = addEnemy(level, 27.0f, {100, 100});
    objectRecord(near).param = 1.0f;
    level.checkVisibility();
    EXPECT_TRUE(far->isVisible());
    EXPECT_FALSE(near->isVisible());
}

// Items get no extra 30 on the right: 636 hides and 635 shows. Their upper limit is twice the view
// plus half a frame, 640 + 4 = 644, so 643 still shows, where an ordinary enemy is gone at 328.
// Kind 23 is shown even at 5000.
TEST_F(Visibility, ItemsOnTheMapAreCulledWhereTheyStandOnTheScreen) {
    gameEngine& level = play(itemsMap(flatRows(30)));
    level.tileMap->setPosition(-100.0f, -20.0f);  // as the camera may have left it
    const float mapX = level.tileMap->getPositionX();
    const float mapY = level.tileMap->getPositionY();
    const struct {
        const char* edge;
        float kind;
        engine::Vec2 screen;
        bool shown;
    } rows[] = {
        {"right edge", 7.0f, {kCullWidth + kSide, 100}, false},
        {"inside the right edge", 7.0f, {kCullWidth + kSide - 1.0f, 100}, true},
        {"left edge", 7.0f, {-kSide, 100}, false},
        {"high up, inside twice the view", 7.0f, {100, 2 * 320.0f + 0.5f * kSide - 1.0f}, true},
        {"higher", 7.0f, {100, 2 * 320.0f + 0.5f * kSide}, false},
        {"a coin riding a platform, far off", 23.0f, {5000, 100}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edge);
        engine::Sprite* item = engine::Sprite::createWithSpriteFrameName("SmokePoof0001.png");
        objectRecord(item).kind = row.kind;
        // Items are children of the map, so their position is relative to it. With the map at
        // (-100, -20), screen point (636, 100) is map point (736, 120).
        item->setPosition(row.screen.x - mapX, row.screen.y - mapY);
        level.tileMap->addChild(item, 1);
        level.items.append(item);
        item->setVisible(!row.shown);
        level.checkVisibility();
        EXPECT_EQ(item->isVisible(), row.shown);
    }
}

TEST_F(Visibility, AGhoulRocketOutOfSightLeavesTheListAndTheEnemiesAfterItAreStillCulled) {
    LevelSetup setup;
    setup.ghoul = true;
    gameEngine& level = play(itemsMap(flatRows(30)), setup);
    // The pass takes the rocket out of both the scene and the list, which could drop the last
    // reference; this one keeps it alive for the checks below.
    engine::RefPtr<engine::Sprite> rocket(addEnemy(level, 8.0f, {2000, 100}));
    objectRecord(rocket.get()).switchA = true;
    // Appended right behind the rocket, this enemy is the one a pass would skip if removing an
    // entry shifted the list under its index.
    engine::Sprite* after = addEnemy(level, 2.0f, {2000, 100});
    level.checkVisibility();
    EXPECT_EQ(rocket->getParent(), nullptr);
    EXPECT_FALSE(level.enemies.contains(rocket.get()));
    EXPECT_FALSE(after->isVisible()) << "the pass went on past the rocket";
    // A rocket in sight stays.
    engine::Sprite* seen = addEnemy(level, 8.0f, {200, 100});
    objectRecord(seen).switchA = true;
    level.checkVisibility();
    EXPECT_TRUE(level.enemies.contains(seen));
    EXPECT_TRUE(seen->isVisible());
}

// First sight is a one-time event: it starts the looping music, plays an explosion, moves the
// scroll start and closes the arena. The three passes have the boss far off, in view, and far off
// again.
TEST_F(Visibility, TheGhoulBossStartsItsMusicOnceAndClosesTheArena) {
    state().dir().write("res/music_boss.mp3", "music");
    // The file has just been written, so a remembered lookup from before must go or the music
    // might still count as missing.
    engine::FileUtils::shared().purgeCachedEntries();
    settings().setBool("Music", true);
    LevelSetup setup;
    setup.ghoul = true;
    // Two arena cells (Items 161) that close with the Info layer's tile under them.
    std::vector<std::string> items = flatRows(30);
    std::vector<std::string> info(items.size(), std::string(30, '.'));
    // Both cells sit in column 20, one above the other, on the two rows just over the ground, with
    // matching cells in Info.
    items[3][20] = items[2][20] = 'a';
    info[3][20] = info[2][20] = 'w';
    gameEngine& level =
        play({layer("Items", items, {{'#', 2}, {'a', 161}}), layer("Info", info, {{'w', 2}})}, setup);
    const float startX = level.scrollStartX;
    engine::Sprite* boss = addEnemy(level, 14.0f, {5000, 100});
    // Counts start from here, so sounds made while the level was built do not matter.
    clearSounds();
    level.checkVisibility();
    EXPECT_FALSE(boss->isVisible()) << "not yet in sight";
    EXPECT_EQ(played("music_boss"), 0);
    boss->setPosition(300, 100);
    level.checkVisibility();
    EXPECT_TRUE(boss->isVisible());
    EXPECT_TRUE(level.bossMusicStarted);
    EXPECT_EQ(played("music_boss"), 1);
    EXPECT_EQ(played("explosion"), 1);
    // The id of the playing music is kept in the settings; it is checked first because the next
    // lines look the sound up by it and use the result directly.
    const int music = settings().getInt("BackgroundVariable");
    ASSERT_NE(music, engine::kInvalidSoundId);
    EXPECT_TRUE(engine::AudioEngine::shared().sound(music)->loop);
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().sound(music)->volume, 1.0f);
    EXPECT_FLOAT_EQ(level.scrollStartX, startX - 25 * kT);
    // Gid 161 has given way to 2, the gid found in the same cell of the Info layer.
    EXPECT_EQ(itemsGid(20, 3), 2u);
    EXPECT_EQ(itemsGid(20, 2), 2u);
    // Out of sight again, it stays shown and the music does not start again.
    boss->setPosition(5000, 100);
    level.checkVisibility();
    EXPECT_TRUE(boss->isVisible());
    EXPECT_EQ(played("music_boss"), 1);
}

// A warning needs a change from hidden to shown, right of the hero. Kind 18 warns in the normal
// look; kind 8 warns in ghoul mode and stays silent outside it.
TEST_F(Visibility, ARocketComingIntoViewRightOfTheHeroWarnsOfItself) {
    const struct {
        const char* rocket;
        float kind;
        bool ghoul;
        bool rightOfHero;
        const char* sound;
        int plays;
    } rows[] = {
        {"sub rocket, right", 18.0f, false, true, "rocketSubSonar", 1},
        {"sub rocket, left", 18.0f, false, false, "rocketSubSonar", 0},
        {"ghoul rocket, right", 8.0f, true, true, "RocketAppears", 1},
        {"wasp, right", 8.0f, false, true, "RocketAppears", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rocket);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = play(itemsMap(flatRows(30)), setup);
        const float heroX = hero().x;
        engine::Sprite* rocket = addEnemy(level, row.kind, {row.rightOfHero ? heroX + 50 : heroX - 50, 100});
        // New sprites start out shown, and without this the first pass would see no change to warn
        // about.
        rocket->setVisible(false);
        clearSounds();
        level.checkVisibility();
        EXPECT_EQ(played(row.sound), row.plays);
        level.checkVisibility();
        EXPECT_EQ(played(row.sound), row.plays) << "only as it comes into view";
    }
}

// The water's limits differ from a sprite's: hidden at 628 and shown at 627 on the right, with no
// width added, and hidden at -100 and shown at -99 on the left, its own width of 100.
TEST_F(Visibility, EveryWaterSurfaceIsToldWhereTheMapStands) {
    gameEngine& level = play(itemsMap(flatRows(30)));
    engine::RefPtr<gameWater> water(gameWater::createWavesWithBounds({0, 0, 100, 40}));
    level.tileMap->addChild(water.get(), 2);
    level.waters.append(water.get());
    level.tileMap->setPosition(-100.0f, -20.0f);
    const float mapX = level.tileMap->getPositionX();
    const struct {
        float screenX;
        bool shown;
    } rows[] = {{kCullWidth, false}, {kCullWidth - 1.0f, true}, {-100.0f, false}, {-99.0f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.screenX);
        water->setPositionX(row.screenX - mapX);
        level.checkVisibility();
        EXPECT_EQ(water->isVisible(), row.shown);
        // The map's position must arrive in the hidden rows too, not just when the surface is
        // shown.
        EXPECT_EQ(water->playerPos(), level.tileMap->getPosition());
    }
}

}  // namespace
