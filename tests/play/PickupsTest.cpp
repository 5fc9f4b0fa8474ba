// The pickup pass: one take a frame unless the magnet runs, the magnet and the coin gravity, the
// items and their timers, pots, pine cones, medal birds and the fifth medal's reward, the timed
// tiles.
#include "play/PlayObjects.h"
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using play_testing::addItem;
using play_testing::atHero;
using play_testing::groundRows;
using play_testing::heroOnMap;
using play_testing::kT;
using play_testing::LevelSetup;
using Pickups = play_testing::PlayTest;

// A record's kind is a float, and taking a pickup adds 10 to it: coin 2 becomes 12, cone 3 becomes
// 13, pot 4 becomes 14. Small whole numbers are exact in a float, so comparing with == works.
constexpr float kCoin = 2.0f;
constexpr float kTakenCoin = 12.0f;

// Goes by the record's kind and not by visibility, so a coin counts as taken in the very frame
// that takes it.
int taken(const std::vector<engine::Sprite*>& coins) {
    int count = 0;
    for (engine::Sprite* coin : coins)
        if (objectRecord(coin).kind == kTakenCoin) ++count;
    return count;
}

// Three coins lie on the hero at once. Without the magnet the pass stops after the first, with it
// the walk goes on through the list.
TEST_F(Pickups, WithoutTheMagnetOneCoinAFrameIsTakenAndWithItAllThatTouch) {
    for (const bool magnet : {false, true}) {
        SCOPED_TRACE(magnet ? "magnet" : "no magnet");
        gameEngine& level = play(itemsMap(groundRows(10)));
        placeHero(4, 4);
        // One frame runs before the coins are placed, so that atHero works from where the hero
        // stands after a step.
        frames(1);
        std::vector<engine::Sprite*> coins;
        for (int n = 0; n < 3; ++n) coins.push_back(addItem(level, kCoin, atHero(level)));
        const int coinsBefore = m_gui->levelCoins;
        const int scoreBefore = m_gui->score;
        level.magnetFrames = magnet ? 100 : 0;
        frames(1);
        EXPECT_EQ(taken(coins), magnet ? 3 : 1);
        if (!magnet) {
            EXPECT_EQ(objectRecord(coins[0]).kind, kTakenCoin) << "the first in the list";
        }
        EXPECT_EQ(m_gui->levelCoins - coinsBefore, magnet ? 3 : 1);
        // A coin is worth 200 points, so three at once give 600.
        EXPECT_EQ(m_gui->score - scoreBefore, magnet ? 600 : 200);
        // The tag is that of the last coin taken: the third in the list with the magnet, the first
        // without.
        EXPECT_EQ(level.lastCollectedTag, coins[magnet ? 2 : 0]->getTag());
        // Two more frames make three in all, which is just enough for one coin a frame. With the
        // magnet nothing is left to take, and the count must stay at 3.
        frames(2);
        EXPECT_EQ(taken(coins), 3) << "a frame each";
        EXPECT_EQ(m_gui->levelCoins - coinsBefore, 3);
    }
}

TEST_F(Pickups, ATakenCoinsSparklesAreTheSparkleCellOfTheCoinSheet) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    // The coin sheet: two rows of nine tile cells, the ninth the sparkle.
    auto* sheet = engine::SpriteBatchNode::createWithTexture(engine::Texture2D::createWithPixels(
        static_cast<int>(9 * kT), static_cast<int>(2 * kT),
        std::vector<std::uint8_t>(static_cast<std::size_t>(9 * kT * 2 * kT * 4), 255)));
    // The level needs the sheet both as its coinBatch and in the scene before the coin is taken,
    // as the sparkles get their picture from it.
    level.coinBatch = sheet;
    level.addChild(sheet, 0);
    placeHero(4, 4);
    frames(1);
    addItem(level, kCoin, atHero(level));
    frames(1);
    int sparkles = 0;
    // The sparkles are looked for among the tile map's children and known by their record, kind 1
    // with param 26. Children that are no sprites, or have no record, are passed over.
    for (const engine::Node* child : level.tileMap->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        const LevelObjectRecord* record = sprite != nullptr ? findObjectRecord(sprite) : nullptr;
        if (record == nullptr || record->kind != 1.0f || record->param != 26.0f) continue;
        ++sparkles;
        // The ninth cell has index 8, so it starts at x = 8 * kT in the first row.
        EXPECT_EQ(sprite->getTextureRect(), (engine::Rect{8 * kT, 0, kT, kT})) << "not the whole sheet";
    }
    EXPECT_EQ(sparkles, 5);
}

// Pulling is begun by the magnet but does not depend on it afterwards: a coin once caught keeps
// moving when the timer is at 0, and one that was out of reach is never caught.
TEST_F(Pickups, TheMagnetPullsNearCoinsAndKeepsPullingThemAfterItEnds) {
    gameEngine& level = play(itemsMap(groundRows(12)));
    placeHero(4, 4);
    frames(1);
    // Coins are drawn to a point one tile above the hero's position on the map, so distances are
    // measured from there.
    const engine::Vec2 target = heroOnMap(level) + engine::Vec2{0.0f, kT};
    engine::Sprite* near = addItem(level, kCoin, target + engine::Vec2{100.0f, 0.0f});
    engine::Sprite* far = addItem(level, kCoin, target + engine::Vec2{0.0f, 160.0f});
    level.magnetFrames = 1;  // counted down at the end of this frame
    frames(1);
    // A pulled coin moves 8.2 a frame, straight towards the target: from 100 to 91.8 after the
    // first frame.
    EXPECT_FLOAT_EQ(near->getPositionX(), target.x + 100.0f - 8.2f);
    EXPECT_FLOAT_EQ(far->getPositionY(), target.y + 160.0f) << "out of reach";
    EXPECT_EQ(level.magnetFrames, 0);
    frames(2);
    // Three frames make 24.6. The small tolerance allows for the rounding of three float steps.
    EXPECT_NEAR(near->getPositionX(), target.x + 100.0f - 3.0f * 8.2f, 1e-3f) << "still pulled";
    EXPECT_FLOAT_EQ(far->getPositionY(), target.y + 160.0f) << "never pulled";
}

// At the target the distance is 0, and a direction found by dividing by it would not be a number.
// The coin has to keep a finite position and still be taken.
TEST_F(Pickups, ACoinRightAtTheMagnetsTargetIsTakenAndStaysWhereItIs) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(4, 4);
    frames(1);
    const engine::Vec2 target = heroOnMap(level) + engine::Vec2{0.0f, kT};
    engine::Sprite* coin = addItem(level, kCoin, target);
    level.magnetFrames = 50;
    level.checkCoins();
    EXPECT_TRUE(std::isfinite(coin->getPositionX()) && std::isfinite(coin->getPositionY()));
    EXPECT_FLOAT_EQ(coin->getPositionX(), target.x);
    EXPECT_EQ(objectRecord(coin).kind, kTakenCoin);
}

// With gravity on, a coin that hangs still is set falling and put on the effects list. State 3
// marks a medal bird, which is also of the coin kind and must be left out.
TEST_F(Pickups, CoinGravityDropsStillCoinsOnceAndLeavesMedalBirdsAlone) {
    engine::pinRandom({25});  // 25 % 50 / 25 = 1: the coin drifts right
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(2, 4);
    frames(1);
    engine::Sprite* coin = addItem(level, kCoin, heroOnMap(level) + engine::Vec2{100.0f, 60.0f});
    engine::Sprite* bird = addItem(level, kCoin, heroOnMap(level) + engine::Vec2{140.0f, 60.0f});
    objectRecord(bird).state = 3;
    level.gravityFrames = 10;
    level.checkCoins();
    const LevelObjectRecord& r = objectRecord(coin);
    // State 2 marks the coin as falling. Its startX then holds the sideways drift, 0.5 to the
    // right with the pinned random number, and startY starts at 0.
    EXPECT_EQ(r.state, 2);
    EXPECT_FLOAT_EQ(r.startX, 0.5f);
    EXPECT_FLOAT_EQ(r.startY, 0.0f);
    EXPECT_TRUE(level.effects.contains(coin));
    EXPECT_FALSE(level.effects.contains(bird));
    // Gravity still has frames to run, so the second pass meets the same coin again. Being in
    // state 2 it must not be appended twice.
    level.checkCoins();
    EXPECT_EQ(level.effects.size(), 1u) << "appended once";
}

// The rows fix when a timer is set anew. Run faster goes from 800 back to 600 but stays at 1000;
// invincibility takes the larger value, so 300 becomes 600 and 700 stays 700. The magnet gives 420
// where the other items give 600.
TEST_F(Pickups, ItemTimersNeverCutALongTimerShortAndInvincibilityKeepsTheLarger) {
    const struct {
        const char* name;
        int variant;
        std::int32_t gameEngine::*timer;
        std::int32_t before;
        std::int32_t after;
        const char* sound;
    } rows[] = {
        {"run faster", 3, &gameEngine::runFasterFrames, 0, 600, "CollectItem3"},
        {"run faster, short", 3, &gameEngine::runFasterFrames, 800, 600, "CollectItem3"},
        {"run faster, long", 3, &gameEngine::runFasterFrames, 1000, 1000, "CollectItem3"},
        {"jump higher", 4, &gameEngine::jumpHigherFrames, 20, 600, "CollectItem2"},
        {"jump higher, long", 4, &gameEngine::jumpHigherFrames, 9999999, 9999999, "CollectItem2"},
        {"magnet", 7, &gameEngine::magnetFrames, 0, 420, "MagnetItemCollect"},
        {"magnet, long", 7, &gameEngine::magnetFrames, 1200, 1200, "MagnetItemCollect"},
        {"gravity", 8, &gameEngine::gravityFrames, 100, 600, "GravityItemCollect"},
        {"invincible", 5, &gameEngine::invincibleFrames, 300, 600, "CollectItem1"},
        {"invincible after the boost", 5, &gameEngine::invincibleFrames, 1200, 1200, "CollectItem1"},
        {"invincible, 700 left", 5, &gameEngine::invincibleFrames, 700, 700, "CollectItem1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& level = play(itemsMap(groundRows(10)));
        placeHero(4, 4);
        engine::Sprite* item = addItem(level, 7.0f, atHero(level), "pickup_magnet_01.png");
        // The variant decides what the item does. The picture is the same in all the rows.
        objectRecord(item).variant = row.variant;
        level.*row.timer = row.before;
        clearSounds();
        const int scoreBefore = m_gui->score;
        // The pass is called directly and not through a frame, so no timer is counted down before
        // it is compared.
        level.checkCoins();
        EXPECT_EQ(level.*row.timer, row.after);
        EXPECT_EQ(played(row.sound), 1);
        EXPECT_EQ(m_gui->score - scoreBefore, 1500) << "1000 points with their label";
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(item->getParent(), nullptr);
    }
}

TEST_F(Pickups, ItemsGiveWhatTheirKindGives) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(4, 4);
    // Places a new item on the hero and runs one pass, so each call takes exactly one item.
    const auto take = [&level](int variant) {
        engine::Sprite* item = addItem(level, 7.0f, atHero(level), "pickup_shamrock_01.png");
        objectRecord(item).variant = variant;
        level.checkCoins();
    };
    m_gui->heroPower = 1;
    take(1);
    EXPECT_EQ(m_gui->heroPower, 2) << "a shamrock is a heart";
    take(2);
    EXPECT_EQ(m_gui->timeBonusLeft, 50) << "extra time";
    const int lives = m_gui->lives;
    take(6);
    EXPECT_EQ(m_gui->lives, lives + 1);
    // Other items may use the same sound, so the log is emptied to count only the key's.
    clearSounds();
    take(9);
    EXPECT_EQ(played("CollectItem1"), 1) << "a key outside ghoul mode";
    EXPECT_EQ(m_gui->itemsDestroyed, 4) << "every item counts";
}

// A pot's state holds its number, which chooses the flag set in the interface. Unlike a coin, a
// pot ends the pass even while the magnet runs, so two pots on one spot take two passes.
TEST_F(Pickups, APotOfGoldMarksItsNumberAndEndsTheWalkEvenWithTheMagnet) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(4, 4);
    engine::Sprite* second = addItem(level, 4.0f, atHero(level), "pickup_potogold_01.png");
    engine::Sprite* third = addItem(level, 4.0f, atHero(level), "pickup_potogold_01.png");
    objectRecord(second).state = 2;
    objectRecord(third).state = 3;
    level.magnetFrames = 100;
    const int scoreBefore = m_gui->score;
    level.checkCoins();
    EXPECT_TRUE(m_gui->potTaken2);
    EXPECT_FALSE(m_gui->potTaken3) << "one pot a frame";
    // Kind 14 marks the pot as taken at once, though its sprite stays in the scene until the fade
    // is over. The second pass therefore skips it.
    EXPECT_EQ(objectRecord(second).kind, 14.0f);
    EXPECT_EQ(m_gui->score - scoreBefore, 1500);
    EXPECT_EQ(level.lastCollectedTag, second->getTag());
    level.checkCoins();
    EXPECT_TRUE(m_gui->potTaken3);
    stepSeconds(0.3f);
    EXPECT_EQ(second->getParent(), nullptr) << "faded out and gone";
}

// Outside the boss fight a cone is used up like a coin. In the fight it keeps its kind, goes
// invisible and can be taken again, but only at full opacity.
TEST_F(Pickups, APineConeIsAmmunitionAndComesBackOnlyWholeInTheBossFight) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(4, 4);
    engine::Sprite* cone = addItem(level, 3.0f, atHero(level));
    m_gui->pineCones = 5;
    const int scoreBefore = m_gui->score;
    level.checkCoins();
    EXPECT_EQ(m_gui->pineCones, 6);
    EXPECT_EQ(m_gui->score - scoreBefore, 300);
    EXPECT_EQ(objectRecord(cone).kind, 13.0f);

    // The first cone is now kind 13 and out of play, so the next count comes from this one alone.
    engine::Sprite* bossCone = addItem(level, 3.0f, atHero(level));
    level.bossTransition = true;
    level.checkCoins();
    EXPECT_EQ(m_gui->pineCones, 7);
    EXPECT_EQ(objectRecord(bossCone).kind, 3.0f) << "it stays for the fight";
    EXPECT_EQ(bossCone->getOpacity(), 0);
    // It fades back in after 8 s and counts once it is whole: 8.5 s after, and not again
    // while it fades.
    int frame = 0;
    // The limit of 600 frames, 10 s, ends the loop if the cone never comes back; the assertion
    // after it then fails.
    while (bossCone->getOpacity() != 255 && frame < 600) {
        frames(1);
        ++frame;
        if (bossCone->getOpacity() != 255) {
            EXPECT_EQ(m_gui->pineCones, 7) << "at frame " << frame;
        }
    }
    ASSERT_EQ(bossCone->getOpacity(), 255);
    // 8 s of waiting and 0.5 s of fading are 510 frames at 60 a second. The tolerance is 3 frames.
    EXPECT_NEAR(frame / 60.0f, 8.5f, 0.05f);
    // The hero still stands on the cone, so the first frame after it is whole takes it and hides
    // it again.
    frames(1);
    EXPECT_EQ(m_gui->pineCones, 8);
    EXPECT_EQ(bossCone->getOpacity(), 0);
}

// Birds are coins in state 3 that also raise medalCount. The fifth starts the reward, and a sixth
// must neither count nor start it again.
TEST_F(Pickups, TheFifthMedalBirdIsRewardedOnceAndASixthIsOnlyACoin) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(4, 4);
    frames(1);
    std::vector<engine::Sprite*> birds;
    for (int n = 1; n <= 6; ++n) {
        engine::Sprite* bird = addItem(level, kCoin, atHero(level), "MiniGame_Bird_fly_0001.png");
        objectRecord(bird).state = 3;
        objectRecord(bird).aux = n;
        // A bird counts only while its rotation is exactly 1, so it is set here for all six.
        bird->setRotation(1.0f);
        birds.push_back(bird);
    }
    clearSounds();
    const int coinsBefore = m_gui->levelCoins;
    // Without the magnet one bird is taken a frame, so after n frames the count is n.
    for (int n = 1; n <= 5; ++n) {
        frames(1);
        EXPECT_EQ(level.medalCount, n);
    }
    EXPECT_EQ(played("BirdCollect"), 5);
    EXPECT_EQ(m_gui->levelCoins - coinsBefore, 5) << "a coin a bird";
    // Each count shows as a small blue label.
    const std::vector<engine::Label*> labels = play_testing::mapLabels(level);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels.back()->getString(), "5");
    EXPECT_EQ(labels.back()->getColor(), (engine::Color3B{0, 100, 255}));
    // The sixth is taken on the next frame: a coin, but no count. The reward counts ten coins up
    // from 2.02 s on, 0.12 s apart.
    stepSeconds(1.9f);
    EXPECT_EQ(objectRecord(birds[5]).kind, kTakenCoin);
    EXPECT_EQ(level.medalCount, 5);
    // Six coins, one a bird: the reward's first coin is still to come at this point.
    EXPECT_EQ(m_gui->levelCoins - coinsBefore, 6);
    stepSeconds(1.3f);
    // The tenth reward coin falls at 2.02 + 9 * 0.12 = 3.10 s, and 1.9 + 1.3 = 3.2 s have passed.
    // That makes 6 + 10 = 16.
    EXPECT_EQ(m_gui->levelCoins - coinsBefore, 16);
    // The log holds ten of these and no more, so they come from the reward and not from the birds.
    EXPECT_EQ(played("CoinCollect"), 10);
    stepSeconds(4.0f);
    EXPECT_EQ(m_gui->levelCoins - coinsBefore, 16) << "rewarded once";
    EXPECT_EQ(played("CoinCollect"), 10);
}

// The rotation is compared for equality, not as a limit: 1.5 does not count. The bird is not used
// up by the failed try, so the same one counts once it is turned to 1.
TEST_F(Pickups, AMedalBirdOnlyCountsWhileItsTurnIsExactlyOne) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(4, 4);
    engine::Sprite* bird = addItem(level, kCoin, atHero(level), "MiniGame_Bird_fly_0001.png");
    objectRecord(bird).state = 3;
    bird->setRotation(1.5f);
    level.checkCoins();
    EXPECT_EQ(level.medalCount, 0);
    bird->setRotation(1.0f);
    level.checkCoins();
    EXPECT_EQ(level.medalCount, 1);
}

// Takes a coin, a cone, a pot and a shamrock in turn. The same takes raise each mission counter by
// one in a daily level and leave it at 0 in a map level.
TEST_F(Pickups, ADailyLevelCountsItsPickupsForTheMissions) {
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "map level");
        LevelSetup setup;
        setup.daily = daily;
        gameEngine& level = play(itemsMap(groundRows(10)), setup);
        placeHero(4, 4);
        const struct {
            float kind;
            int variant;
        } takes[] = {{kCoin, 0}, {3.0f, 0}, {4.0f, 0}, {7.0f, 1}};
        for (const auto& t : takes) {
            engine::Sprite* item = addItem(level, t.kind, atHero(level));
            objectRecord(item).variant = t.variant;
            // Only the pot needs a state here, as that is its number.
            objectRecord(item).state = t.kind == 4.0f ? 1 : 0;
            level.checkCoins();
        }
        const int counted = daily ? 1 : 0;
        EXPECT_EQ(level.missionCollectedCoins, counted);
        EXPECT_EQ(level.missionCollectedPines, counted);
        EXPECT_EQ(level.missionCollectedPots, counted);
        EXPECT_EQ(level.missionCollectedKlee, counted);
    }
}

// The coin comes from the map's Info layer and not from addItem, so this also covers the way from
// a map tile to a coin that can be taken.
TEST_F(Pickups, ACoinOfTheMapIsTakenWhenTheHeroRunsIntoIt) {
    std::vector<std::string> info(6, std::string(10, '.'));
    // Column 6 is three tiles right of the hero's start in column 3.
    info[3][6] = 'c';
    gameEngine& level = play({layer("Items", groundRows(10), {{'#', 2}}), layer("Info", info, {{'c', 69}})});
    placeHero(3, 4);
    const int coinsBefore = m_gui->levelCoins;
    level.runSpeedRight = 22.0f;
    // Speed and target speed are both 22, so he runs at that pace from the start.
    level.runTargetBase = 22.0f;
    frames(30);
    EXPECT_EQ(m_gui->levelCoins - coinsBefore, 1);
    frames(30);
    EXPECT_EQ(m_gui->levelCoins - coinsBefore, 1) << "taken once";
}

// The record's state counts down from 500 to 1 and starts over. The tile is solid from 200 down to
// 1 and empty above that.
TEST_F(Pickups, ATimedBlockIsSolidForTwoHundredOfItsFiveHundredFrames) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(2, 4);
    engine::Sprite* block = addItem(level, 0.0f, {6.5f * kT, 3.5f * kT});
    LevelObjectRecord& r = objectRecord(block);
    r.param = 9.0f;
    // Each pass lowers the count before using it, so 202 shows the last empty frame, 201, and then
    // the first solid one, 200.
    r.state = 202;
    // For a timed tile startX and startY hold the map cell it fills, column 6 and row 2, not a
    // position in points.
    r.startX = 6.0f;
    r.startY = 2.0f;
    engine::Sprite* glow = engine::Sprite::create();
    block->addChild(glow, 0, 105);
    // Reads the cell from the map each time it is called, so every check sees the tile as the last
    // pass left it.
    const auto tile = [this] { return itemsGid(6, 2); };
    level.checkCoins();
    EXPECT_EQ(r.state, 201);
    EXPECT_EQ(tile(), 0u);
    EXPECT_EQ(glow->getOpacity(), 0);
    level.checkCoins();
    EXPECT_EQ(r.state, 200);
    EXPECT_EQ(tile(), 126u);
    // The glow gains 5 a frame: 5 at 200, and full at 150, the 51st frame, as 51 * 5 = 255.
    EXPECT_EQ(glow->getOpacity(), 5) << "fading in from 150 down";
    // Setting the state by hand skips the frames between. The pass then works with 99, well inside
    // the full-glow stretch.
    r.state = 100;
    level.checkCoins();
    EXPECT_EQ(glow->getOpacity(), 255);
    r.state = 51;
    level.checkCoins();
    // The pass lowers 51 to 50, and 50 * 5 = 250.
    EXPECT_EQ(glow->getOpacity(), 250) << "fading out from 50 down";
    // From 1 the count does not reach 0 but goes back to 500, and the cell is emptied in the same
    // pass.
    r.state = 1;
    level.checkCoins();
    EXPECT_EQ(r.state, 500) << "a new cycle";
    EXPECT_EQ(tile(), 0u);
}

// Param 8 is the other kind of timed tile: it stays invisible and empty while it counts, then
// turns fully opaque and solid in one and the same pass.
TEST_F(Pickups, AFadingInTileBecomesSolidWhenItsCountdownEnds) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(2, 4);
    engine::Sprite* tile = addItem(level, 0.0f, {6.5f * kT, 3.5f * kT});
    LevelObjectRecord& r = objectRecord(tile);
    r.param = 8.0f;
    r.state = 3;
    r.startX = 6.0f;
    r.startY = 2.0f;
    tile->setOpacity(0);
    level.checkCoins();
    EXPECT_EQ(r.state, 2);
    EXPECT_EQ(tile->getOpacity(), 0);
    EXPECT_EQ(itemsGid(6, 2), 0u);
    level.checkCoins();
    EXPECT_EQ(tile->getOpacity(), 255);
    EXPECT_EQ(itemsGid(6, 2), 125u);
}

// The bob is shared by the kinds tested, while the sway depends on kind and mode: 25 degrees for
// cones and pots, 17 for a pot in ghoul mode, none for a coin.
TEST_F(Pickups, PineConesAndPotsSwayAndEveryPickupBobs) {
    const struct {
        float kind;
        bool ghoul;
        float sway;
    } rows[] = {{3.0f, false, -25.0f}, {4.0f, false, -25.0f}, {4.0f, true, -17.0f}, {2.0f, false, 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = play(itemsMap(groundRows(10)), setup);
        placeHero(2, 4);
        engine::Sprite* item = addItem(level, row.kind, {6.5f * kT, 3.5f * kT});
        level.effektBockerl(item);
        stepSeconds(0.6f);
        // The bob is at its top, 3 above the start, after 0.6 s and back down after 1.2 s.
        EXPECT_NEAR(item->getPositionY(), 3.5f * kT + 3.0f, 0.05f);
        stepSeconds(0.6f);
        // The sway is read at 1.2 s, when it stands at its far end on the negative side.
        EXPECT_NEAR(item->getRotation(), row.sway, 0.05f);
        EXPECT_NEAR(item->getPositionY(), 3.5f * kT, 0.05f);
    }
}

}  // namespace
