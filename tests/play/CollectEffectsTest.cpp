// Points labels, the ghoul-mode collect icons, the frames of short effects and their ends, and
// the removal callbacks.
#include "play/PlayObjects.h"
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Label.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::groundRows;
using play_testing::heroOnMap;
using play_testing::kT;
using play_testing::LevelSetup;

// Frames the effect steps show, each its own square of a small sheet.
constexpr const char* kEffectFrames[] = {"SmokePoof0002.png", "SmokePoof0001a.png", "Zombie_Explosion_02.png",
                                         "CoinEffect0002.png", "AcidSplash_0002.png"};

class CollectEffects : public play_testing::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Four bytes a pixel make 64 * 8 * 4 = 2048 bytes. The five frames, each 8 points wide,
        // take 40 of the 64 points, so three more names fit before the sheet must grow.
        engine::Texture2D* sheet =
            engine::Texture2D::createWithPixels(64, 8, std::vector<std::uint8_t>(64 * 8 * 4, 255));
        float x = 0.0f;
        for (const char* name : kEffectFrames) {
            engine::SpriteFrameCache::getInstance().addSpriteFrame(
                engine::SpriteFrame::create(sheet, {{x, 0.0f}, {8.0f, 8.0f}}), name);
            m_frameNames.emplace_back(name);
            x += 8.0f;
        }
    }

    /// An effect sprite on the map with its record.
    engine::Sprite* effect(gameEngine& level, float kind, float param, float startY = 0.0f, int state = 0) {
        // The picture is none of kEffectFrames, so a test can tell whether a step changed it.
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("SmokePoof0001.png");
        LevelObjectRecord& r = objectRecord(sprite);
        r.kind = kind;
        r.param = param;
        r.startY = startY;
        r.state = state;
        sprite->setPosition(5.0f * kT, 3.0f * kT);
        level.tileMap->addChild(sprite, 10);
        // State 1 also enters the sprite in the enemies list, which the end-of-effect test needs
        // in order to see it taken out again. The default 0 leaves it on the map alone.
        if (state == 1) level.enemies.append(sprite);
        return sprite;
    }
};

// Checks the score and the label apart from each other, because they differ: for 1000 points the
// label reads 1000 while the score rises by 1500. A count of 3 is added as it is and gets the
// blue, larger label that stays for 3 seconds.
TEST_F(CollectEffects, PointsShowTheirLabelAndAboveFiveCountHalfAgainOutsideGhoulMode) {
    const struct {
        const char* name;
        bool ghoul;
        int points;
        bool label;
        int added;
        bool blue;
        float gone;  // seconds until the label is removed
    } rows[] = {
        {"a thousand", false, 1000, true, 1500, false, 1.1f},
        {"a medal count", false, 3, true, 3, true, 3.0f},
        {"no label asked", false, 1000, false, 1000, false, 0.0f},
        {"ghoul mode", true, 1000, true, 1000, false, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = play(itemsMap(groundRows(10)), setup);
        placeHero(4, 4);
        const int before = m_gui->score;
        level.Punkte(row.points, row.label);
        EXPECT_EQ(m_gui->score - before, row.added);
        const std::vector<engine::Label*> labels = play_testing::mapLabels(level);
        // A time of 0 marks the two rows in which no label may appear: the one that asks for none,
        // and ghoul mode, where a label is asked for and still not shown.
        if (row.gone == 0.0f) {
            EXPECT_TRUE(labels.empty());
            continue;
        }
        ASSERT_EQ(labels.size(), 1u);
        // The reference keeps the label alive after the map lets go of it, so its parent can still
        // be read at the end.
        engine::RefPtr<engine::Label> label(labels.front());
        EXPECT_EQ(label->getString(), std::to_string(row.points));
        EXPECT_EQ(label->getPosition(), (heroOnMap(level) + engine::Vec2{0.0f, 85.0f}));
        EXPECT_EQ(label->getColor() == (engine::Color3B{0, 100, 255}), row.blue);
        EXPECT_FLOAT_EQ(label->getScaleX(), row.blue ? 1.1f : 0.65f);
        // Looks 0.1 seconds before the end and 0.1 seconds after it. For the 1.1 second label that
        // is at 1.0 and 1.2 seconds.
        stepSeconds(row.gone - 0.1f);
        EXPECT_NE(label->getParent(), nullptr);
        stepSeconds(0.2f);
        EXPECT_EQ(label->getParent(), nullptr);
    }
}

// After n steps the count is its start plus n times the step size, and the effect ends once that
// is at or beyond 32, or 34 for an explosion. From 4 by twos, 14 steps give 32; from 5 they give
// 33, so a test for equality would miss the end. Explosions make 4 + 24 * 1.25 = 34, and ghoul
// mode 9 + 23 = 32.
TEST_F(CollectEffects, AnEffectEndsWhenItsCountReachesOrPassesItsEnd) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        float startY;
        float param;
        int steps;
    } rows[] = {
        {"edition 1 puff from 4: 4, 6 .. 30", 1, false, 0.0f, 4.0f, 14},
        {"edition 1 puff from 5 passes 32", 1, false, 0.0f, 5.0f, 14},
        {"edition 3 puff, a step of 1", 3, false, 0.0f, 4.0f, 28},
        {"explosion, steps of 1.25 to 34", 3, false, 2.0f, 4.0f, 24},
        {"ghoul mode starts at 9", 3, true, 0.0f, 4.0f, 23},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.edition = row.edition;
        setup.ghoul = row.ghoul;
        gameEngine& level = play(itemsMap(groundRows(10)), setup);
        placeHero(2, 4);
        engine::RefPtr<engine::Sprite> puff(effect(level, 16.0f, row.param, row.startY, 1));
        // This direct call is the first step, and the effect queues the later ones itself. A row
        // of 14 steps is therefore 1 here, 12 in the next line and 1 after the checks that the
        // puff is still there.
        level.AnimationCoinFunc(puff.get());
        // A step a frame after the first.
        frames(row.steps - 2);
        EXPECT_NE(puff->getParent(), nullptr);
        EXPECT_TRUE(level.enemies.contains(puff.get()));
        frames(1);
        // The last step has to undo everything at once: the place on the map, the entry in the
        // enemies list and the queued next step.
        EXPECT_EQ(puff->getParent(), nullptr);
        EXPECT_FALSE(level.enemies.contains(puff.get()));
        EXPECT_EQ(puff->getNumberOfRunningActions(), 0u);
    }
}

// One direct call without any frame run, so each row sees exactly one step. Kind 16 is a puff or,
// with a startY of 2, an explosion. A param of 6 falls on a picture change and 7 does not, which
// leaves the starting picture in place.
TEST_F(CollectEffects, EachEffectShowsTheFramesOfItsKind) {
    const struct {
        const char* name;
        int edition;
        float kind;
        float startY;
        float param;
        const char* frame;
        float scale;
    } rows[] = {
        {"smoke puff", 3, 16.0f, 0.0f, 6.0f, "SmokePoof0002.png", 0.85f},
        {"edition 1 smoke puff", 1, 16.0f, 0.0f, 6.0f, "SmokePoof0001a.png", 0.85f},
        {"explosion", 3, 16.0f, 2.0f, 6.0f, "Zombie_Explosion_02.png", 1.0f},
        {"coin sparkle", 3, 0.0f, 0.0f, 6.0f, "CoinEffect0002.png", 0.85f},
        {"acid splash", 3, 17.0f, 0.0f, 6.0f, "AcidSplash_0002.png", 1.0f},
        {"between frames", 3, 16.0f, 0.0f, 7.0f, "SmokePoof0001.png", 0.85f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.edition = row.edition;
        gameEngine& level = play(itemsMap(groundRows(10)), setup);
        placeHero(2, 4);
        engine::Sprite* sprite = effect(level, row.kind, row.param, row.startY);
        // Read before the step, because a sparkle of kind 0 moves up 5 points within the call.
        const float y = sprite->getPositionY();
        level.AnimationCoinFunc(sprite);
        EXPECT_EQ(frameOf(sprite), row.frame);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), row.scale);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), y + (row.kind == 0.0f ? 5.0f : 0.0f)) << "a sparkle rises";
    }
}

// Two special counts. At 18 the acid splash has no picture left and turns fully transparent. At 0
// the step queues no successor, yet the sprite stays on the map, unlike an effect that has run to
// its end.
TEST_F(CollectEffects, AnAcidSplashFadesAwayPastItsLastFrameAndACountOfZeroStops) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    placeHero(2, 4);
    engine::Sprite* acid = effect(level, 17.0f, 18.0f);
    level.AnimationCoinFunc(acid);
    EXPECT_EQ(acid->getOpacity(), 0);
    engine::Sprite* still = effect(level, 16.0f, 0.0f);
    level.AnimationCoinFunc(still);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u) << "no next step";
    EXPECT_NE(still->getParent(), nullptr);
}

// Runs with the listener off and on, since a removal that switched touches on by itself would go
// unnoticed if the listener had been on beforehand.
TEST_F(CollectEffects, LoeschenRemovesTheNodeAndLeavesTheTouchListenerAsItIs) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "switched off for the boss fade");
        gameEngine& level = play(itemsMap(groundRows(10)));
        engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener(
            engine::EventListenerTouchAllAtOnce::create());
        listener->setEnabled(enabled);
        level.touchListener = listener.get();
        // Held by a reference so that parent and visibility can be read after the removal.
        engine::RefPtr<engine::Sprite> label(engine::Sprite::create());
        level.tileMap->addChild(label.get(), 5);
        level.Loeschen(label.get());
        EXPECT_EQ(label->getParent(), nullptr);
        EXPECT_FALSE(label->isVisible());
        EXPECT_EQ(listener->isEnabled(), enabled);
        // Cleared before the local reference ends, so the level does not keep pointing at a
        // listener that this test has let go.
        level.touchListener = nullptr;
    }
}

TEST_F(CollectEffects, Loeschen2TakesTheNodeOutOfTheListItsTagNames) {
    gameEngine& level = play(itemsMap(groundRows(10)));
    const struct {
        int tag;
        // True means that the tag takes the node out of the effects list, not that it is left in
        // there; inEnemies reads the same way. Tag 100 stands for effects, 101 for enemies, and 7
        // for neither.
        bool inEffects;
        bool inEnemies;
    } rows[] = {{100, true, false}, {101, false, true}, {7, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        engine::RefPtr<engine::Sprite> part(engine::Sprite::create());
        part->setTag(row.tag);
        level.tileMap->addChild(part.get(), 2);
        // The node goes into both lists whatever its tag, so that the tag alone decides which
        // entry disappears.
        level.effects.append(part.get());
        level.enemies.append(part.get());
        level.Loeschen2(part.get());
        EXPECT_EQ(part->getParent(), nullptr);
        EXPECT_EQ(level.effects.contains(part.get()), !row.inEffects);
        EXPECT_EQ(level.enemies.contains(part.get()), !row.inEnemies);
        // All rows share one level, so entries that the call left behind are taken out by hand
        // before the next row.
        level.effects.remove(part.get());
        level.enemies.remove(part.get());
    }
}

TEST_F(CollectEffects, CollectIconsShowOnlyInGhoulModeAndAPotPlaysTheGiftSounds) {
    const struct {
        const char* name;
        bool ghoul;
        int kind;
        // The pot's 3 are its rings and icon together, while the item has a single sprite.
        int shown;  // rings and the icon
        int sounds;
    } rows[] = {
        {"outside ghoul mode", false, 10, 0, 0}, {"a pot", true, 10, 3, 2}, {"an item", true, 3, 1, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = play(itemsMap(groundRows(10)), setup);
        placeHero(2, 4);
        // Counted first, because only the difference belongs to the effect if the map already has
        // children at this height.
        const int before = play_testing::childrenAtZ(*level.tileMap, 10);
        clearSounds();
        level.startCollectEffekt(row.kind, {6.0f * kT, 3.0f * kT});
        EXPECT_EQ(play_testing::childrenAtZ(*level.tileMap, 10) - before, row.shown);
        // The blink sound falls between 0.8 and 0.9 seconds, the second sound no later than 1.35.
        // The pot's total of 2 halves to one of each, and 0 halves to none.
        stepSeconds(0.8f);
        EXPECT_EQ(played("sfx_luckyWheelGiftBlink"), 0);
        stepSeconds(0.1f);
        EXPECT_EQ(played("sfx_luckyWheelGiftBlink"), row.sounds / 2);
        stepSeconds(0.45f);
        EXPECT_EQ(played("sfx_luckyWheelGiftOut"), row.sounds / 2);
        stepSeconds(2.0f);
        EXPECT_EQ(play_testing::childrenAtZ(*level.tileMap, 10), before) << "all gone at their end";
    }
}

// Kind 1 takes its clover from the heart count, here 2 for shamrockSpriteA, and places it above
// the hero; the position passed in, 0 and 0, plays no part. While the clover pulses its follow
// flag is off, and it comes back on within 0.85 seconds.
TEST_F(CollectEffects, AShamrockPulsesTheCloverOfTheNewHeartCountOverTheHero) {
    LevelSetup setup;
    setup.ghoul = true;
    gameEngine& level = play(itemsMap(groundRows(10)), setup);
    placeHero(2, 4);
    engine::Sprite* clover = engine::Sprite::create();
    // Hidden at first, so that its showing can be put down to the effect.
    clover->setVisible(false);
    level.addChild(clover, 4);
    level.shamrockSpriteA = clover;
    level.shamrockAFollows = true;
    m_gui->heroPower = 2;
    level.startCollectEffekt(1, {0.0f, 0.0f});
    EXPECT_TRUE(clover->isVisible());
    EXPECT_FALSE(level.shamrockAFollows);
    EXPECT_EQ(clover->getPosition(), (hero() + engine::Vec2{-1.0f, 64.0f}));
    stepSeconds(0.2f);
    EXPECT_NEAR(clover->getScaleX(), 1.3f, 0.01f);
    EXPECT_FALSE(level.shamrockAFollows);
    stepSeconds(0.65f);
    EXPECT_TRUE(level.shamrockAFollows) << "it follows the hero again after its four pulses";
}

}  // namespace
