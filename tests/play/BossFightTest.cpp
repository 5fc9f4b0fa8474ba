// The boss fight: the arena by edition and level, the sign and the tutorial, each boss's death and
// the win that comes once, the wizard's casting and lift-off, the first boss's attack cycle and
// the speeds the bosses take up again.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "hud/gameTutorial.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"
#include "support/TestSupport.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using play_testing::kT;
using play_testing::LevelSetup;

// Ten rows in all, eight of '.' above two of '#', so the ground has one height over the whole
// width and nothing on it differs from one column to the next.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(8, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

LevelSetup bossSetup(int edition, bool ghoul, int level) {
    LevelSetup setup;
    setup.edition = edition;
    setup.ghoul = ghoul;
    setup.level = level;
    return setup;
}

class BossFight : public play_testing::PlayTest {
protected:
    // Starts a level for the given setup and has to run before addBoss and tick, which work on the
    // current level and HUD. Tests with a table call it once per row, so what one row does to its
    // boss, projectiles or win flags does not count in the next. The frame names are registered
    // first because the bosses and their shots look their pictures up by name.
    gameEngine& bossLevel(const LevelSetup& setup) {
        addFrames("Guardian_death_00%02d.png", 1, 12);
        addFrames("Guardian_run_000%d.png", 1, 8);
        addFrames("Boss01_Death_00%02d.png", 1, 39);
        addFrames("Boss01_Run_00%02d.png", 1, 12);
        addFrames("Boss01_SpecialAttack_%04d.png", 1, 4);
        addFrames("Boss01_Dizzy_%04d.png", 1, 18);
        addFrames("Boss01_SpecialAttack_ShockWave_%02d.png", 1, 7);
        addFrames("Wizard_Shoot_stand_00%02d.png", 1, 13);
        addFrames("Wizard_Shoot_fly_00%02d.png", 1, 13);
        addFrames("Wizard_liftoff_00%02d.png", 1, 6);
        addFrames({"Boss01_Sword.png", "Boss01_SpecialAttack_ShockWave.png", "Wizard_lightning.png",
                   "BossSign_a.png", "BossSign_b.png", "BossSign_c.png", "Gem_0001.png", "Gem_shine.png",
                   "Tree.png"});
        gameEngine& level = play(itemsMap(flatRows(40)), setup);
        placeHero(6, 8);
        frames(2);
        // Sounds from the start of the level are dropped here, so a later count such as
        // played("GemOutOfGuardian") covers the fight alone.
        clearSounds();
        return level;
    }

    /// A boss of the level's kind at `at`, as the builder makes it.
    engine::Sprite* addBoss(const Vec2& at) {
        gameEngine& level = *m_level;
        // Edition and level together choose the boss: edition 2 has the wizard at level 64 and a
        // guardian at any other level, and the other editions have the first boss. The level
        // number is read from the HUD, so it is the one the running level was started with.
        const bool wizard = level.edition == 2 && m_gui->levelNumber == 64;
        const bool guardian = level.edition == 2 && !wizard;
        engine::Sprite* boss = engine::Sprite::createWithSpriteFrameName(wizard ? "Wizard_liftoff_0001.png"
                                                                         : guardian ? "Guardian_Idle.png"
                                                                                    : "Boss01_Idle_0001.png");
        LevelObjectRecord& r = objectRecord(boss);
        // All three bosses carry the same kind, so the record alone does not tell them apart.
        r.kind = 14.0f;
        // The speed is signed: a positive one carries the boss to the left, since the tests find
        // it at x minus speed after a step. The wizard starts at 0 and stands still until a turn
        // or its lift-off gives it a speed.
        r.speed = wizard ? 0.0f : 1.25f;
        r.param = wizard || guardian ? 0.0f : 1.0f;
        // This is the step of the boss's cycle. The wizard is casting from step 1, while the other
        // two begin at 0, where no cycle is running.
        r.aux = wizard ? 1 : 0;
        // The arm is the guardian's first and only child here, and the guardian tests fetch it
        // with getChildren().front(). Another child added before it would be taken for the arm.
        if (guardian) boss->addChild(engine::Sprite::createWithSpriteFrameName("Guardian_Arm.png"));
        boss->setPosition(at);
        level.addChild(boss, 2);
        level.enemies.append(boss);
        // The boss is put in place without StartBossFight, so the flag is set by hand.
        level.bossTransition = true;
        return boss;
    }

    // Returns the shots from index `from` to the end. The caller notes the list's size before the
    // ticks, which works because new shots are appended and none is taken out in between.
    [[nodiscard]] std::vector<engine::Sprite*> newProjectiles(std::size_t from) const {
        std::vector<engine::Sprite*> shots;
        for (std::size_t i = from; i < m_level->projectiles.size(); ++i)
            shots.push_back(m_level->projectiles.at(i));
        return shots;
    }

    // Counts enemies of kind 16 that are fully transparent. The boss has another kind and is never
    // counted, and an enemy without a record is passed over.
    [[nodiscard]] int hiddenPuffs() const {
        int count = 0;
        for (const engine::Sprite* enemy : m_level->enemies) {
            const LevelObjectRecord* r = findObjectRecord(enemy);
            if (r != nullptr && r->kind == 16.0f && enemy->getOpacity() == 0) ++count;
        }
        return count;
    }

    // Runs only the boss's own step, not a whole frame. Shots therefore stay where they were
    // thrown and the hero stays where the test put it, so positions can be compared exactly after
    // many ticks.
    void tick(engine::Sprite* boss, int times = 1) const {
        for (int i = 0; i < times; ++i) m_level->calcEndGegner(boss, 0);
    }
};

TEST_F(BossFight, TheArenaPlacesHeroMapAndScrollBoundsByEditionAndLevel) {
    const float t = kT;
    // The map's x falls as the view moves right, so scrollEnd is the smaller of the two bounds and
    // the map has to start between them. For the guardian that is -7279, between -7505 and -7270.
    // In rows where movesMapY is false, mapY is only a filler and is not read.
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int level;
        Vec2 hero;
        float mapX;
        bool movesMapY;
        float mapY;
        float scrollEnd;
        float scrollStart;
    } rows[] = {
        {"the wizard", 2, false, 64, {96.0f, 44.0f}, -329.5f, true, -5061.0f, -52.0f * t, 30.25f * t},
        {"a guardian", 2, false, 16, {105.0f, 125.0f}, -7279.0f, false, 0.0f, -7505.0f, -7270.0f},
        {"the first boss", 3, false, 20, {105.0f, 95.0f}, -280.5f * t, false, 0.0f, -288.0f * t, -279.0f * t},
        {"ghoul mode", 3, true, 10, {105.0f, 105.0f}, -280.5f * t, false, 0.0f, -323.5f * t, -279.0f * t},
        {"a late arena", 3, false, 160, {105.0f, 95.0f}, -301.5f * t, false, 0.0f, -309.0f * t, -300.0f * t},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& level = bossLevel(bossSetup(row.edition, row.ghoul, row.level));
        level.registerTouchListener();
        // The listener is switched off first, so finding it enabled afterwards shows that
        // StartBossFight did it. The "Bossfight" setting is cleared below for the same reason.
        level.touchListener->setEnabled(false);
        // Not each of these levels need have a far background, but the checks on its position
        // below need one.
        if (level.farBackground == nullptr) {
            level.farBackground = engine::Sprite::create();
            level.addChild(level.farBackground, -13);
        }
        engine::Sprite* enemy = addBoss({400.0f, 120.0f});
        const Vec2 oldMap = level.tileMap->getPosition();
        // The enemy is a child of the level, not of the map, so it does not follow when the map
        // jumps. Its offset from the map is kept to show that StartBossFight carries it along.
        const Vec2 enemyOnMap = enemy->getPosition() - oldMap;
        const Vec2 goal = level.goal->getPosition();
        settings().setBool("Bossfight", false);

        level.StartBossFight();
        const Vec2 map = level.tileMap->getPosition();
        // Only the wizard's arena sets a height for the map; in the others the map must keep the
        // one it had.
        const float newMapY = row.movesMapY ? row.mapY : oldMap.y;
        EXPECT_FLOAT_EQ(level.scrollEndX, row.scrollEnd);
        EXPECT_FLOAT_EQ(level.scrollStartX, row.scrollStart);
        // The view may settle in ghoul mode: hero and map move together then.
        EXPECT_NEAR(hero().x - map.x, row.hero.x - row.mapX, 1e-2f);
        EXPECT_NEAR(hero().y - map.y, row.hero.y - newMapY, 1e-2f);
        EXPECT_NEAR(enemy->getPositionX() - map.x, enemyOnMap.x, 1e-2f);
        EXPECT_NEAR(enemy->getPositionY() - map.y, enemyOnMap.y, 1e-2f);
        EXPECT_TRUE(level.touchListener->isEnabled());
        EXPECT_TRUE(settings().getBool("Bossfight"));
        // In ghoul mode only the differences checked above hold, because a common shift of hero
        // and map cancels out in them. The absolute positions below would be off by that shift.
        if (row.ghoul) continue;
        EXPECT_FLOAT_EQ(hero().x, row.hero.x);
        EXPECT_FLOAT_EQ(hero().y, row.hero.y);
        EXPECT_FLOAT_EQ(map.x, row.mapX);
        EXPECT_FLOAT_EQ(map.y, newMapY);
        EXPECT_FLOAT_EQ(level.goal->getPositionX(), goal.x - 850.0f);
        // The goal follows the map's change of height. Where the map keeps its height the bracket
        // is 0 and the goal moves only sideways, by 850 points.
        EXPECT_FLOAT_EQ(level.goal->getPositionY(), goal.y - (oldMap.y - newMapY));
        // Half the visible width and half the visible height: the background is centred whatever
        // the screen size, at 240 by 160 for a view of 480 by 320.
        EXPECT_FLOAT_EQ(level.farBackground->getPositionX(), 240.0f * level.visibleWidth / 480.0f);
        EXPECT_FLOAT_EQ(level.farBackground->getPositionY(), 160.0f * level.visibleHeight / 320.0f);
        // The camera's own offset must agree with the map's new height, or its next vertical step
        // would start from a wrong value.
        if (row.movesMapY) {
            EXPECT_FLOAT_EQ(level.cameraOffsetY, row.mapY);
        }
    }
}

TEST_F(BossFight, TheBossTutorialComesOnlyAtLevelTenInGhoulMode) {
    // The last two rows each drop one condition: level 20 without ghoul mode, and ghoul mode at a
    // level other than 10.
    const struct {
        bool ghoul;
        int level;
        bool tutorial;
    } rows[] = {{true, 10, true}, {false, 20, false}, {true, 20, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        SCOPED_TRACE(row.ghoul);
        gameEngine& level = bossLevel(bossSetup(3, row.ghoul, row.level));
        // The pointer is static and outlives the level, so one left by an earlier row or test
        // could otherwise pass for the new tutorial.
        gameGUI::newGameTutorial = nullptr;
        level.StartBossFight();
        const gameTutorial* shown = nullptr;
        for (engine::Node* child : level.getChildren()) {
            if (const auto* picture = dynamic_cast<const gameTutorial*>(child)) shown = picture;
        }
        EXPECT_EQ(shown != nullptr, row.tutorial);
        if (shown == nullptr) continue;
        EXPECT_EQ(shown->tutorialType, 6);
        EXPECT_EQ(gameGUI::newGameTutorial, shown);
    }
}

TEST_F(BossFight, TheBossSignFollowsTheHerosPowerState) {
    const struct {
        int power;
        const char* sign;
    } rows[] = {{1, "BossSign_a.png"}, {2, "BossSign_c.png"}, {4, "BossSign_c.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.power);
        gameEngine& level = bossLevel(bossSetup(3, false, 20));
        // The power is set before the fight starts, since the sign is chosen and placed during
        // StartBossFight.
        m_gui->heroPower = row.power;
        level.StartBossFight();
        const engine::Node* sign = nullptr;
        // The sign hangs on the map, so its position below is in map points and does not depend on
        // where the arena scrolled the view. The prefix match accepts any of the three signs,
        // which lets a wrong choice fail on its name and not as a missing sign.
        for (engine::Node* child : level.tileMap->getChildren()) {
            if (frameOf(child).rfind("BossSign_", 0) == 0) sign = child;
        }
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(frameOf(sign), row.sign);
        EXPECT_FLOAT_EQ(sign->getPositionX(), 301.5f * kT);
        EXPECT_FLOAT_EQ(sign->getPositionY(), 4.5f * kT + 28.5f);
    }
}

TEST_F(BossFight, EachBossShowsItsDeathFramesThenTheLevelIsWonOnce) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int level;
        const char* prefix;
        int frames;
    } rows[] = {{"a guardian", 2, false, 16, "Guardian_death_", 12},
                {"the first boss", 3, false, 20, "Boss01_Death_", 9},
                {"ghoul mode, level 40", 3, true, 40, "Boss01_Death_", 21}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& level = bossLevel(bossSetup(row.edition, row.ghoul, row.level));
        engine::Sprite* boss = addBoss({300.0f, 120.0f});
        // From here on param is the death count and goes up by one per tick, so tick i ends at 10
        // + i: the puffs at 19 come on tick 9 and the win at 50 on tick 40.
        objectRecord(boss).param = 10.0f;  // beaten by the last hit
        m_gui->bossBarScale = 0.0f;
        testing_support::LogCapture log;
        std::vector<std::string> shown;
        int puffsAt = 0;
        // The loop runs 20 ticks past the win, to a count of 70, so that a second win would have
        // time to show up in the log.
        for (int i = 1; i <= 60; ++i) {
            // Counted again before each tick, so the comparison sees only puffs added by that one
            // call.
            const int puffs = hiddenPuffs();
            tick(boss);
            if (hiddenPuffs() == puffs + 8) puffsAt = i;
            const std::string frame = frameOf(boss);
            // A frame held over several ticks is noted once, which makes the size of the list the
            // number of pictures shown and not the number of ticks.
            if (frame.rfind(row.prefix, 0) == 0 && (shown.empty() || shown.back() != frame))
                shown.push_back(frame);
            if (i == 39) {
                EXPECT_FALSE(level.levelWon);
            } else if (i == 40) {
                EXPECT_TRUE(level.levelWon) << "at a death count of 50";
            }
        }
        EXPECT_EQ(static_cast<int>(shown.size()), row.frames);
        EXPECT_EQ(puffsAt, 9) << "eight puffs at a death count of 19";
        EXPECT_TRUE(m_gui->levelWonFlag);
        EXPECT_FALSE(log.contains("already won")) << "one won moment";
        // Only the guardian leaves a gem behind, and it has to hang on the map to scroll with it.
        if (row.edition == 2) {
            ASSERT_NE(level.goalGem, nullptr);
            EXPECT_EQ(level.goalGem->getParent(), level.tileMap);
            ASSERT_NE(level.goalGemShine, nullptr);
            EXPECT_EQ(played("GemOutOfGuardian"), 1);
        }
    }
}

TEST_F(BossFight, AHealthOfExactlyFivePercentSparesTheFirstBossButEndsTheWizardLevel) {
    {
        gameEngine& level = bossLevel(bossSetup(3, false, 20));
        engine::Sprite* boss = addBoss({300.0f, 120.0f});
        objectRecord(boss).param = 10.0f;
        m_gui->bossBarScale = 0.05f;
        // Had the death begun, the count would stand at 13 after three ticks. At exactly 0.05 it
        // stays at 10, so for this boss the limit itself still counts as alive.
        tick(boss, 3);
        EXPECT_FLOAT_EQ(objectRecord(boss).param, 10.0f) << "no death yet";
        EXPECT_FALSE(level.levelWon);
    }
    {
        gameEngine& level = bossLevel(bossSetup(2, false, 64));
        engine::Sprite* wizard = addBoss({300.0f, 120.0f});
        m_gui->bossBarScale = 0.05f;
        // For the wizard 0.05 is already enough, and the win comes within this one call, with no
        // death count to run through.
        level.endGegnerHelp(wizard);
        EXPECT_TRUE(level.levelWon);
        EXPECT_TRUE(m_gui->levelWonFlag);
    }
}

TEST_F(BossFight, TheWizardCastsLightningAtTheHeroAndTurnsToFaceIt) {
    gameEngine& level = bossLevel(bossSetup(2, false, 64));
    engine::Sprite* wizard = addBoss({300.0f, 120.0f});
    LevelObjectRecord& r = objectRecord(wizard);
    level.heroSprite->setPosition(100.0f, 60.0f);
    // The next tick moves the cycle to step 14, the step at which a bolt is thrown.
    r.aux = 13;
    const std::size_t before = level.projectiles.size();
    const int thrown = level.projectileTagCounter;
    tick(wizard);
    EXPECT_EQ(frameOf(wizard), "Wizard_Shoot_stand_0013.png") << "the cast plays back from 14";
    std::vector<engine::Sprite*> bolts = newProjectiles(before);
    ASSERT_EQ(bolts.size(), 1U);
    const LevelObjectRecord& bolt = objectRecord(bolts[0]);
    EXPECT_EQ(bolt.state, 1);
    // In a projectile's record startX and startY hold its velocity, here 4 points long in whatever
    // direction it flies.
    EXPECT_NEAR(std::hypot(bolt.startX, bolt.startY), 4.0f, 1e-4f);
    // The aim is taken from a point one tile below the bolt's own position, which is at 2.3 tiles
    // up and not 1.3. That gives the same direction as aiming from the bolt at a point one tile
    // above the hero.
    const Vec2 from{300.0f - 2.2f * kT, 120.0f + 1.3f * kT};
    const Vec2 aim = hero() - from;
    // The cross product is 0 when velocity and aim lie on one line, but it would also be 0 for a
    // bolt flying straight away from the hero. The sign of startX, checked next, rules that out:
    // the hero at 100 is left of the wizard at 300.
    EXPECT_NEAR(bolt.startX * aim.y - bolt.startY * aim.x, 0.0f, 1e-2f) << "flies at the hero";
    EXPECT_LT(bolt.startX, 0.0f);
    EXPECT_FLOAT_EQ(bolts[0]->getPositionX(), 300.0f - 2.2f * kT);
    EXPECT_FLOAT_EQ(bolts[0]->getPositionY(), 120.0f + 2.3f * kT);
    EXPECT_EQ(level.projectileTagCounter, thrown + 1);
    EXPECT_GT(wizard->getScaleX(), 0.0f) << "it already faced the hero";

    // With the hero behind it, the wizard turns and walks towards it.
    level.heroSprite->setPosition(500.0f, 60.0f);
    r.aux = 13;
    tick(wizard);
    EXPECT_LT(wizard->getScaleX(), 0.0f);
    // Negative means to the right, towards the hero at 500.
    EXPECT_FLOAT_EQ(r.speed, -1.0f);
    bolts = newProjectiles(before);
    ASSERT_EQ(bolts.size(), 2U);
    EXPECT_GT(objectRecord(bolts[1]).startX, 0.0f);

    // The next two casts bring no lightning; the one after does.
    r.aux = 25;
    tick(wizard);
    EXPECT_EQ(r.aux, 1);
    EXPECT_FLOAT_EQ(r.param, 1.0f);
    // From step 1, 13 ticks reach step 14, and 25 more reach it again in the following cycle. Both
    // casts are passed without a bolt, so the total stays at 2. Another 25 ticks bring the third
    // cast, and with it the third bolt.
    tick(wizard, 25 + 13);
    EXPECT_EQ(newProjectiles(before).size(), 2U);
    tick(wizard, 25);
    EXPECT_EQ(newProjectiles(before).size(), 3U);
}

TEST_F(BossFight, HalfBeatenTheWizardBreaksItsTowerAndTakesOff) {
    gameEngine& level = bossLevel(bossSetup(2, false, 64));
    engine::Sprite* wizard = addBoss({300.0f, 120.0f});
    LevelObjectRecord& r = objectRecord(wizard);
    // Two items of the same kind, differing only in height: the one at 5100 belongs to what
    // breaks, the one at 100 must be left alone.
    engine::Sprite* block = engine::Sprite::create();
    objectRecord(block).kind = 0.0f;
    block->setPosition(100.0f, 5100.0f);
    level.tileMap->addChild(block);
    level.items.append(block);
    engine::Sprite* low = engine::Sprite::create();
    objectRecord(low).kind = 0.0f;
    low->setPosition(100.0f, 100.0f);
    level.tileMap->addChild(low);
    level.items.append(low);

    // Below half, yet well above the 0.05 that would end the level.
    m_gui->bossBarScale = 0.4f;
    level.endGegnerHelp(wizard);
    EXPECT_FALSE(block->isVisible());
    // The block is not removed but hidden and pushed 90000 points to the right, so it stays in the
    // item list.
    EXPECT_FLOAT_EQ(block->getPositionX(), 100.0f + 90000.0f);
    EXPECT_TRUE(low->isVisible());
    EXPECT_FLOAT_EQ(r.speed, 1.5f);
    // The call itself lifts the wizard by 5 points and takes the first step left at the new speed
    // of 1.5.
    EXPECT_FLOAT_EQ(wizard->getPositionY(), 125.0f);
    EXPECT_FLOAT_EQ(wizard->getPositionX(), 300.0f - 1.5f);
    EXPECT_EQ(r.aux, 50);

    std::vector<std::string> liftOff;
    // The lift-off runs from step 50 and takes 16 ticks. During the first 15 the state stays 0
    // while the six pictures pass; the 16th sets the state to 1 and the cycle back to step 1, so
    // the tick after that shows flying frame 2.
    for (int i = 0; i < 15; ++i) {
        tick(wizard);
        if (liftOff.empty() || liftOff.back() != frameOf(wizard)) liftOff.push_back(frameOf(wizard));
        EXPECT_EQ(r.state, 0);
    }
    EXPECT_EQ(liftOff, (std::vector<std::string>{"Wizard_liftoff_0001.png", "Wizard_liftoff_0002.png",
                                                 "Wizard_liftoff_0003.png", "Wizard_liftoff_0004.png",
                                                 "Wizard_liftoff_0005.png", "Wizard_liftoff_0006.png"}));
    tick(wizard);
    EXPECT_EQ(r.state, 1) << "it flies";
    EXPECT_EQ(r.aux, 1);
    tick(wizard);
    EXPECT_EQ(frameOf(wizard), "Wizard_Shoot_fly_0002.png");
}

TEST_F(BossFight, TheFirstBossAttacksSpinsIsStunnedAndSetsOffAgain) {
    gameEngine& level = bossLevel(bossSetup(3, false, 20));
    engine::Sprite* boss = addBoss({300.0f, 120.0f});
    LevelObjectRecord& r = objectRecord(boss);
    level.heroSprite->setPosition(100.0f, 60.0f);
    r.aux = 1;  // a hit starts the cycle
    const std::size_t before = level.projectiles.size();
    tick(boss);
    std::vector<engine::Sprite*> swords = newProjectiles(before);
    ASSERT_EQ(swords.size(), 1U);
    EXPECT_EQ(frameOf(swords[0]), "Boss01_Sword.png");
    const LevelObjectRecord& sword = objectRecord(swords[0]);
    EXPECT_NEAR(std::hypot(sword.startX, sword.startY), 5.5f, 1e-4f);
    // The sword is aimed one tile above the hero's position, and the cross product below checks
    // the direction as it does for the wizard's bolt.
    const Vec2 aim = hero() + Vec2{0.0f, kT} - swords[0]->getPosition();
    EXPECT_NEAR(sword.startX * aim.y - sword.startY * aim.x, 0.0f, 1e-2f);
    // The first tick went from step 1 to 2 and threw the first sword; 20 more end at step 22, with
    // one sword at 13 and one at 22.
    tick(boss, 20);  // steps 13 and 22
    EXPECT_EQ(newProjectiles(before).size(), 3U);

    // The tick counts are written as target step minus current step. The speed goes from 1.25 to
    // 2.5 by step 80, then 2.5 to 1.25 to 0.625 by step 91, and is 0 at step 95.
    tick(boss, 80 - 22);
    EXPECT_EQ(r.aux, 80);
    EXPECT_FLOAT_EQ(r.speed, 2.5f) << "the spin doubles the speed";
    tick(boss, 11);
    EXPECT_FLOAT_EQ(r.speed, 0.625f) << "halved at 88 and 91";
    tick(boss, 4);
    EXPECT_EQ(r.aux, 95);
    EXPECT_FLOAT_EQ(r.speed, 0.0f) << "stunned";
    // Step 136 is not kept but becomes step 1, so these 41 ticks end there.
    tick(boss, 136 - 95);
    EXPECT_EQ(r.aux, 1) << "the cycle starts again";
    EXPECT_FLOAT_EQ(r.speed, 2.25f);
    // One step from the starting place: through the whole cycle before it, this call has not moved
    // the boss.
    EXPECT_FLOAT_EQ(boss->getPositionX(), 300.0f - 2.25f);
}

TEST_F(BossFight, TheFirstBossAttackDependsOnTheLevel) {
    const struct {
        const char* name;
        bool ghoul;
        int level;
        const char* frame;
        std::size_t shots;
    } rows[] = {{"level 40: two ground waves", false, 40, "Boss01_SpecialAttack_ShockWave_01.png", 2},
                {"level 80: one wave", false, 80, "Boss01_SpecialAttack_ShockWave.png", 1},
                {"level 60 starts by itself and only spins", false, 60, "", 0},
                {"ghoul level 30 as well", true, 30, "", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& level = bossLevel(bossSetup(3, row.ghoul, row.level));
        engine::Sprite* boss = addBoss({300.0f, 120.0f});
        LevelObjectRecord& r = objectRecord(boss);
        // Bosses that attack by themselves start from 0, the others from 1, as if just hit. Both
        // must be at step 2 after a single tick.
        r.aux = row.shots == 0 ? 0 : 1;
        const std::size_t before = level.projectiles.size();
        tick(boss);
        EXPECT_EQ(r.aux, 2);
        const std::vector<engine::Sprite*> shots = newProjectiles(before);
        ASSERT_EQ(shots.size(), row.shots);
        for (engine::Sprite* shot : shots) {
            EXPECT_EQ(frameOf(shot), row.frame);
            EXPECT_FLOAT_EQ(objectRecord(shot).startY, 0.0f) << "along the ground";
        }
        if (row.shots == 2) {
            EXPECT_FLOAT_EQ(objectRecord(shots[0]).startX, -3.0f);
            EXPECT_FLOAT_EQ(objectRecord(shots[1]).startX, 3.0f);
        }
    }
}

TEST_F(BossFight, TheGuardianSetsOffFasterAfterEachHitTheWayItFaces) {
    // For 0, 1 and 2 hits the speed is 0.75 plus 0.5 per hit. Five hits would give 3.25 by that
    // rule, but the speed stops at 2.25. The last row faces the other way, so its speed is
    // negative and the guardian ends at 301.25.
    const struct {
        float hits;
        float scale;
        float speed;
    } rows[] = {{0.0f, 1.0f, 0.75f}, {2.0f, 1.0f, 1.75f}, {5.0f, 1.0f, 2.25f}, {1.0f, -1.0f, -1.25f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hits);
        SCOPED_TRACE(row.scale);
        gameEngine& level = bossLevel(bossSetup(2, false, 16));
        engine::Sprite* guardian = addBoss({300.0f, 120.0f});
        guardian->setScaleX(row.scale);
        engine::Sprite* arm = static_cast<engine::Sprite*>(guardian->getChildren().front());
        // The arm is made invisible first, to show that setting off brings it back.
        arm->setOpacity(0);
        objectRecord(guardian).param = row.hits;
        level.endGegnerHelp(guardian);
        EXPECT_FLOAT_EQ(objectRecord(guardian).speed, row.speed);
        EXPECT_FLOAT_EQ(guardian->getPositionX(), 300.0f - row.speed);
        EXPECT_EQ(arm->getOpacity(), 255);
    }
}

TEST_F(BossFight, TheGuardianRunsWhileItMovesAndStandsWhilePlayIsPaused) {
    gameEngine& level = bossLevel(bossSetup(2, false, 16));
    engine::Sprite* guardian = addBoss({300.0f, 120.0f});
    engine::Node* arm = guardian->getChildren().front();
    // The second argument picks the running frame, counted from 0, so 3 shows frame 4. While play
    // is paused below, the argument has no effect and the idle frame shows instead.
    level.calcEndGegner(guardian, 3);
    EXPECT_EQ(frameOf(guardian), "Guardian_run_0004.png");
    EXPECT_FALSE(arm->isPaused());
    m_gui->busyFlag = true;
    level.calcEndGegner(guardian, 4);
    EXPECT_EQ(frameOf(guardian), "Guardian_Idle.png");
    EXPECT_TRUE(arm->isPaused());
    m_gui->busyFlag = false;
}

}  // namespace
