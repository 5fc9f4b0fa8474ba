/*
 * Checks what a shot does to enemies in its way: which one takes it, what becomes of it, and what
 * kills, score, sounds and pictures follow. Most tests run the enemy search by itself, with a cone
 * and a box made by hand, so that flight and tiles play no part; a few also run frames with
 * pass(). The outcome is read from the enemy's record, the shot's visibility, the level's
 * hitResult and the counters in the interface. Table tests run their rows on one level, so
 * counters add up from row to row.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
// Lets a failing box comparison print both rectangles as (x, y, width, height). It stands in the
// namespace of Rect so that argument-dependent lookup finds it when testing::Message streams a
// box.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height
               << ")";
}
}  // namespace engine

namespace {

using objects_testing::kT;

// GoogleTest builds a new fixture for each TEST_F, so kills, score and enemies start afresh per
// test, but not per table row.
class ShotHits : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        for (const char* frame :
             {"Beetle_0009.png", "Snail_red_IntoShell_0001.png", "Snail_blue_IntoShell_0006.png",
              "Snail_red_IntoShell_0006.png", "pickup_coin_01a.png"}) {
            addFrame(frame);
        }
        useMap({"..........", "..........", ".........."}, {});
        m_gui->levelNumber = 3;
    }

    /// A hero's pine cone in flight.
    engine::Sprite* cone() {
        engine::Sprite* shot = engine::Sprite::create();
        LevelObjectRecord& record = objectRecord(shot);
        record.param = 1.0f;
        record.speed = 7.0f;
        m_level->projectiles.append(shot);
        m_level->addChild(shot, 3);
        return shot;
    }

    /// Shoots a fresh cone whose box covers (x, y) and a little around it.
    engine::Sprite* shootAt(float x, float y) {
        engine::Sprite* shot = cone();
        shot->setPosition(x, y);
        // Back to 0 first, so that a 0 afterwards means no enemy stopped the shot. For (100, 60)
        // the box below is {96, 64, 8, 8}, which spans y 64 to 72 and so overlaps the default
        // enemy box {90, 65, 20, 22} that EnemyShotBoxes expects there.
        m_level->hitResult = 0;
        m_level->shotAgainstEnemies(shot, {x - 4, y + 4, 8, 8});
        return shot;
    }

    [[nodiscard]] static bool heard(const std::vector<std::string>& sounds, const std::string& name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

TEST_F(ShotHits, OnlyTheFirstEnemyInListOrderTakesTheShot) {
    engine::Sprite* first = addEnemy(2, 100.0f, 60.0f);
    // On the same spot as the first, so the box meets both beetles and the order of adding
    // decides. The first turns to kind 30, the second keeps kind 2.
    engine::Sprite* second = addEnemy(2, 100.0f, 60.0f);
    (void)played();
    engine::Sprite* shot = shootAt(100.0f, 60.0f);
    EXPECT_FALSE(shot->isVisible());
    EXPECT_FLOAT_EQ(objectRecord(first).kind, 30.0f);
    EXPECT_TRUE(shows(first, "Beetle_0009.png"));
    EXPECT_FLOAT_EQ(objectRecord(second).kind, 2.0f);
    EXPECT_EQ(m_level->hitResult, 2);
    EXPECT_EQ(m_gui->kills, 1);
    EXPECT_GT(m_gui->score, 0);
    EXPECT_TRUE(heard(played(), "SquashBeetle.mp3"));
}

TEST_F(ShotHits, AThrownConeMeetsABeetleInTheShotWalk) {
    m_level->visibleWidth = 480.0f;  // shots fly within one screen of the hero
    m_hero->setPosition(60.0f, 60.0f);
    engine::Sprite* beetle = addEnemy(2, 130.0f, 60.0f, 0.0f, -1.0f);  // one that never falls
    engine::Sprite* shot = cone();
    shot->setTextureRect({0, 0, 10, 10});
    shot->setPosition(70.0f, 75.0f);
    // At 7 points a frame, 30 frames would carry the cone 210 points, far past the beetle 60
    // points away. The limit ends the loop when no hit comes.
    int frames = 0;
    while (shot->isVisible() && frames < 30) {
        pass();
        ++frames;
    }
    EXPECT_FALSE(shot->isVisible());
    EXPECT_LT(frames, 30);
    EXPECT_FLOAT_EQ(objectRecord(beetle).kind, 30.0f);
    EXPECT_EQ(m_gui->kills, 1);
}

TEST_F(ShotHits, ADeadOrDyingEnemyTakesNoShotAndGivesNothing) {
    // Includes states that other tests produce: 30 for a squashed beetle, 100 for a shot enemy and
    // 215 for one knocked out by a broken block.
    const float dying[] = {30, 99, 100, 101, 150, 200, 201, 215, 250, 400, 1, 15, 16};
    for (float kind : dying) {
        SCOPED_TRACE(kind);
        engine::Sprite* enemy = addEnemy(kind, 100.0f, 60.0f);
        engine::Sprite* shot = shootAt(100.0f, 60.0f);
        EXPECT_TRUE(shot->isVisible()) << "it flies on";
        EXPECT_EQ(m_level->hitResult, 0);
        EXPECT_FLOAT_EQ(objectRecord(enemy).kind, kind);
        EXPECT_EQ(m_gui->kills, 0);
        EXPECT_EQ(m_gui->score, 0);
        // Hidden enemies are passed over, so the next row's shot meets the next enemy alone.
        enemy->setVisible(false);
    }

    // A beetle shot dead and shot again counts once.
    engine::Sprite* beetle = addEnemy(2, 200.0f, 60.0f);
    (void)shootAt(200.0f, 60.0f);
    const int score = m_gui->score;
    pass();  // lying squashed
    engine::Sprite* again = shootAt(200.0f, 60.0f);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(m_gui->kills, 1);
    EXPECT_EQ(m_gui->score, score);
    EXPECT_FLOAT_EQ(objectRecord(beetle).kind, 31.0f);
}

TEST_F(ShotHits, SomeKindsLetTheShotFlyOnToTheNextEnemy) {
    const struct {
        const char* what;
        float kind;
        bool flag;
        bool ghoul;
    } rows[] = {
        {"a puddle", 25, false, false},
        {"a plunger", 26, false, false},
        {"an acid splash that is not shot at", 17, true, false},
        {"the saw", 22, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->ghoulTownEnabled = row.ghoul;
        engine::Sprite* first = addEnemy(row.kind, 100.0f, 60.0f);
        // For kind 17, switchB set means that shots pass it by; ShotsTest sees the same flag on
        // the splash an acid shot leaves in ghoul levels.
        objectRecord(first).switchB = row.flag;
        first->setTextureRect({0, 0, 20, 20});
        engine::Sprite* behind = addEnemy(7, 100.0f, 60.0f);
        engine::Sprite* shot = shootAt(100.0f, 60.0f);
        EXPECT_FLOAT_EQ(objectRecord(first).kind, row.kind);
        EXPECT_FALSE(shot->isVisible());
        EXPECT_FLOAT_EQ(objectRecord(behind).kind, 100.0f) << "the one behind takes it";
        first->setVisible(false);
        behind->setVisible(false);
    }
}

// Sends one shot at one enemy per row. Two things are easy to miss: a kill is also counted for a
// snail that merely withdraws (kind 3 to 1000), and an enemy can use up the shot without a kill,
// as the rock and the boss do, which keep kinds 29 and 14.
TEST_F(ShotHits, WhatAShotMakesOfEachKind) {
    const struct {
        const char* what;
        float kind;
        float param;
        int state;
        float kindAfter;
        // 1 for snails and shells, 2 for the others. ShotsTest shows what the number is for: the
        // spent cone falls back at 2.5 after a 1 and at 0.7 after a 2.
        int hitResult;
        bool kill;
        const char* sound;
        const char* picture;  // nullptr: not looked at
    } rows[] = {
        {"a beetle is squashed", 2, 0, 0, 30, 2, true, "SquashBeetle.mp3", "Beetle_0009.png"},
        {"the chasing beetle too", 28, 0, 0, 30, 2, true, "ShootNormalEnemy.mp3", "Beetle_0009.png"},
        {"a red snail withdraws", 3, 1, 0, 1000, 1, true, "ShootSnail.mp3", "Snail_red_IntoShell_0001.png"},
        {"a tucked-in snail", 3, 1, 1, 1040, 1, true, "ShootSnail.mp3", nullptr},
        {"a blue shell dies", 1000, 2, 0, 100, 1, true, "ShootNormalEnemy.mp3",
         "Snail_blue_IntoShell_0006.png"},
        {"a red shell dies", 1200, 1, 0, 100, 1, true, "ShootNormalEnemy.mp3",
         "Snail_red_IntoShell_0006.png"},
        {"a wasp", 8, 0, 0, 100, 2, true, "ShootNormalEnemy.mp3", nullptr},
        {"a bowl beetle", 6, 0, 0, 100, 2, true, "ShootNormalEnemy.mp3", nullptr},
        {"a former walker still counting", 450, 0, 0, 100, 2, true, "ShootNormalEnemy.mp3", nullptr},
        {"a rock takes shots and never dies", 29, 0, 0, 29, 2, false, "ShootNormalEnemy.mp3", nullptr},
        {"the boss", 14, 0, 0, 14, 2, false, "ShootNormalEnemy.mp3", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        engine::Sprite* enemy = addEnemy(row.kind, 100.0f, 60.0f, 0.0f, row.param);
        objectRecord(enemy).state = row.state;
        const int kills = m_gui->kills;
        const int score = m_gui->score;
        (void)played();
        engine::Sprite* shot = shootAt(100.0f, 60.0f);
        const std::vector<std::string> sounds = played();
        EXPECT_FALSE(shot->isVisible());
        EXPECT_FLOAT_EQ(objectRecord(enemy).kind, row.kindAfter);
        EXPECT_EQ(m_level->hitResult, row.hitResult);
        EXPECT_EQ(m_gui->kills, kills + (row.kill ? 1 : 0));
        // Compares two truths: the score must rise when the row is a kill and must not rise when
        // it is none.
        EXPECT_EQ(m_gui->score > score, row.kill);
        EXPECT_TRUE(heard(sounds, row.sound));
        if (row.picture != nullptr) {
            EXPECT_TRUE(shows(enemy, row.picture));
        }
        enemy->setVisible(false);
    }
}

TEST_F(ShotHits, ASpiderShotDownLosesItsThread) {
    engine::Sprite* spider = addEnemy(19, 100.0f, 60.0f);
    engine::Node* thread = engine::Sprite::create();
    // The thread hangs on the spider as a child with tag 250, at z-order -1 and so behind it.
    // After the shot its own visibility is read, as the spider itself goes on to kind 100.
    spider->addChild(thread, -1, 250);
    (void)shootAt(100.0f, 60.0f);
    EXPECT_FALSE(thread->isVisible());
    EXPECT_FLOAT_EQ(objectRecord(spider).kind, 100.0f);
}

// A goblin is three enemies of kind 5 that share a tag; param tells body (0), head (1) and arm
// (2). The part under test stands in the shot's way, and all three must share its fate: either
// they turn to kind 100, even the two standing 200 points away, and count as one kill, or they
// stay at 5.
TEST_F(ShotHits, AGoblinDiesByItsBodyAndInEditionTwoByAnyPart) {
    const struct {
        const char* what;
        int edition;
        float partHit;
        bool dies;
        bool kill;
    } rows[] = {
        {"the body", 3, 0, true, true},
        {"the head outside edition 2", 3, 1, false, false},
        {"the arm in edition 1", 1, 2, false, false},
        {"the head in edition 2", 2, 1, true, true},
    };
    // A new tag per row keeps the goblins of earlier rows from being taken for parts of this one.
    int tag = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->edition = row.edition;
        std::vector<engine::Sprite*> parts;
        for (float part : {0.0f, 1.0f, 2.0f}) {
            // Only the part under test stands where the shot flies.
            engine::Sprite* p = addEnemy(5, part == row.partHit ? 100.0f : 300.0f, 60.0f, 0.0f, part);
            p->setTag(tag);
            parts.push_back(p);
        }
        const int kills = m_gui->kills;
        // A head or arm is hit at its very position.
        engine::Sprite* shot = cone();
        shot->setPosition(100.0f, 65.0f);
        m_level->shotAgainstEnemies(shot, {96.0f, 61.0f, 8.0f, 8.0f});
        EXPECT_FALSE(shot->isVisible()) << "the goblin takes the shot either way";
        for (engine::Sprite* p : parts) EXPECT_FLOAT_EQ(objectRecord(p).kind, row.dies ? 100.0f : 5.0f);
        EXPECT_EQ(m_gui->kills, kills + (row.kill ? 1 : 0));
        for (engine::Sprite* p : parts) p->setVisible(false);
        ++tag;
    }
}

TEST_F(ShotHits, GhoulModeBurstsTheEnemyAndSparesTheClosedBowlBeetle) {
    m_level->ghoulTownEnabled = true;
    for (int i = 1; i <= 6; ++i) {
        addFrame("Beetle_Part_000" + std::to_string(i) + ".png");
        addFrame("Fish_Part_000" + std::to_string(i) + ".png");
    }
    engine::Sprite* beetle = addEnemy(2, 100.0f, 60.0f);
    (void)shootAt(100.0f, 60.0f);
    EXPECT_EQ(beetle->getOpacity(), 0);
    EXPECT_FLOAT_EQ(objectRecord(beetle).kind, 100.0f);
    EXPECT_EQ(m_level->effects.size(), 7u) << "a coin and six parts";

    // The shark bursts as a fish.
    engine::Sprite* shark = addEnemy(9, 200.0f, 60.0f);
    objectRecord(shark).switchB = true;
    (void)shootAt(200.0f, 60.0f);
    EXPECT_FLOAT_EQ(objectRecord(shark).kind, 100.0f);
    // An ASSERT, because index 8 is read next. The first burst fills indices 0 to 6 and the
    // shark's coin takes 7, so 8 is its first part.
    ASSERT_EQ(m_level->effects.size(), 14u);
    EXPECT_TRUE(shows(m_level->effects[8], "Fish_Part_0001.png"));

    // A closed bowl beetle stops the shot search but takes nothing.
    engine::Sprite* bowl = addEnemy(6, 300.0f, 60.0f);
    engine::Sprite* behind = addEnemy(2, 242.0f, 40.0f);  // in the shot's way as well
    objectRecord(bowl).aux = 30;
    const int kills = m_gui->kills;
    engine::Sprite* shot = cone();
    shot->setPosition(300.0f, 60.0f);
    // With kT at 27 the closed bowl beetle's box is the point (242, 51.5), the one EnemyShotBoxes
    // expects moved 200 to the right, and this box of 4 by 4 is centred on it. The beetle at (242,
    // 40) has its default box from y 45 to 67, so the shot overlaps both and the order in the list
    // decides.
    m_level->shotAgainstEnemies(shot, {300.0f - 11 - kT - 20 - 2, 60.0f + 5 - kT / 2 - 2, 4, 4});
    EXPECT_TRUE(shot->isVisible());
    EXPECT_EQ(m_level->hitResult, 2);
    EXPECT_FLOAT_EQ(objectRecord(bowl).kind, 6.0f);
    EXPECT_FLOAT_EQ(objectRecord(behind).kind, 2.0f);
    EXPECT_EQ(m_gui->kills, kills);
    objectRecord(bowl).aux = 10;  // open
    (void)shootAt(300.0f, 60.0f);
    EXPECT_FLOAT_EQ(objectRecord(bowl).kind, 100.0f);
    EXPECT_EQ(bowl->getOpacity(), 255) << "an open bowl beetle does not burst";
}

TEST_F(ShotHits, TheBossCountsItsLiveStingBeetlesHoweverTheyDie) {
    engine::Sprite* shotDown = addEnemy(7, 100.0f, 60.0f);
    engine::Sprite* stomped = addEnemy(7, 200.0f, 60.0f);
    engine::Sprite* knockedOut = addEnemy(7, 300.0f, 60.0f);
    engine::Sprite* ofTheLevel = addEnemy(7, 400.0f, 60.0f);
    m_level->bossTransition = true;
    // Enrols three of the four beetles. The counter then goes 3, 2, 1, 0 as they are shot, touched
    // and knocked out, while the fourth, not enrolled, dies without changing it.
    for (engine::Sprite* beetle : {shotDown, stomped, knockedOut}) m_level->countBossBeetle(beetle);
    m_level->countBossBeetle(shotDown);  // counted once
    EXPECT_EQ(m_level->stingBeetleCount, 3);

    (void)shootAt(400.0f, 60.0f);
    EXPECT_FLOAT_EQ(objectRecord(ofTheLevel).kind, 100.0f);
    EXPECT_EQ(m_level->stingBeetleCount, 3) << "a beetle the boss did not send";
    (void)shootAt(100.0f, 60.0f);
    EXPECT_EQ(m_level->stingBeetleCount, 2);
    (void)shootAt(100.0f, 60.0f);
    EXPECT_EQ(m_level->stingBeetleCount, 2) << "the dead one is not hit again";

    m_hero->setPosition(200.0f, 60.0f);
    m_level->invincibleFrames = 100;  // the invincibility pickup: the touch kills
    m_level->touchEnemy(stomped);
    EXPECT_EQ(m_level->stingBeetleCount, 1);

    // A block broken under it knocks it out; it counts as dying in its next frame.
    engine::Sprite* block = engine::Sprite::create();
    block->setTextureRect({0, 0, kT, kT});
    block->setPosition(300.0f, 45.0f);
    m_level->tileMap->addChild(block, 1);
    m_level->destroyEnemiethroughWall(block);
    EXPECT_FLOAT_EQ(objectRecord(knockedOut).kind, 215.0f);
    pass();
    EXPECT_EQ(m_level->stingBeetleCount, 0);
    // Twenty more frames of dying must not take the beetle off a second time.
    pass(20);
    EXPECT_EQ(m_level->stingBeetleCount, 0);
}

// The expected counts are running totals, so a row shows its effect by the difference to the row
// before: the red shell (param 1) raises the first, the blue one (param 2) the second, kind 2 the
// third, kind 7 the fourth, and kind 8 none.
TEST_F(ShotHits, DailyLevelsCountTheKillsByKind) {
    m_level->edition = 1;
    m_level->mergedDailyLevel = true;
    // Starts at 1 so that the first kill can be seen to clear it.
    m_level->cleanNoKill = 1;
    const struct {
        float kind, param;
        int red, blue, beetles, stings;
    } rows[] = {{1000, 1, 1, 0, 0, 0},
                {1000, 2, 1, 1, 0, 0},
                {2, 0, 1, 1, 1, 0},
                {7, 90, 1, 1, 1, 1},
                {8, 0, 1, 1, 1, 1}};
    float x = 50.0f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        (void)addEnemy(row.kind, x, 60.0f, 0.0f, row.param);
        (void)shootAt(x, 60.0f);
        EXPECT_EQ(m_level->missionKilledRedSnail, row.red);
        EXPECT_EQ(m_level->missionKilledBlueSnail, row.blue);
        EXPECT_EQ(m_level->missionKilledBeetle, row.beetles);
        EXPECT_EQ(m_level->missionKilledStachel, row.stings);
        EXPECT_EQ(m_level->cleanNoKill, 0);
        x += 100.0f;
    }
}

// Asks for the box that an enemy at (100, 60) with a picture 20 wide offers to shots. The default
// is centred on it, x 100 - 20 / 2 = 90, and starts 5 above it with a height of 22. The other rows
// show what can change that, such as rotation, ghoul mode or the level number.
TEST_F(ShotHits, EnemyShotBoxes) {
    const struct {
        const char* what;
        float kind;
        // Picks the side a kind 22 sits on. 45 still counts as floor, 180 and -90 give a negative
        // height or width, which the test expects unchanged, and -91 gives an empty box at the
        // enemy's own position.
        float rotation;
        int edition;
        bool ghoul;
        int level;
        float bar;
        int variant;
        int counter;
        engine::Rect box;
    } rows[] = {
        {"the default", 2, 0, 3, false, 3, 1, 0, 0, {90, 65, 20, 22}},
        {"a bowl beetle on its side", 6, 90, 3, false, 3, 1, 0, 0, {89 + 0.4f * kT, 65 - 0.5f * kT, 37, 22}},
        {"an open bowl beetle upside down in ghoul mode",
         6,
         180,
         3,
         true,
         3,
         1,
         0,
         10,
         {89, 65 - 1.75f * kT, 22, 57}},
        {"a closed one is a point", 6, 0, 3, true, 3, 1, 0, 30, {89 - kT - 20, 65 - 0.5f * kT, 0, 0}},
        {"a puffer fish", 24, 0, 3, false, 3, 1, 0, 0, {90, 60, 20, kT}},
        {"a ghoul piranha", 18, 0, 3, true, 3, 1, 0, 0, {90, 68, 20, kT}},
        {"the wizard", 14, 0, 2, false, 64, 1, 0, 0, {100 - kT, 65, 2 * kT, 4 * kT}},
        {"a guardian of edition 2", 14, 0, 2, false, 20, 1, 0, 0, {100 - 2 * kT / 3, 65, 1.5f * kT, 3 * kT}},
        {"a boss with health", 14, 0, 3, false, 10, 0.5f, 0, 0, {100 - kT / 2, 65, 2 * kT / 3, 3 * kT}},
        {"a beaten boss", 14, 0, 1, false, 10, 0.05f, 0, 0, {100 - kT / 2, 65, 2 * kT / 3, kT}},
        {"a spike beetle on the ceiling", 22, 180, 3, false, 3, 1, 0, 0, {89, 55, 22, -22}},
        {"on a wall", 22, 90, 3, false, 3, 1, 0, 0, {105, 49, 22, 22}},
        {"on the floor", 22, 45, 3, false, 3, 1, 0, 0, {89, 70, 22, 22}},
        {"on the other wall", 22, -90, 3, false, 3, 1, 0, 0, {95, 49, -22, 22}},
        {"turning past it", 22, -91, 3, false, 3, 1, 0, 0, {100, 60, 0, 0}},
        {"a bird", 10, 0, 3, false, 3, 1, 0, 0, {90, 55, 20, 22}},
        {"a ghoul wasp", 8, 0, 3, true, 3, 1, 0, 0, {90, 55, 20, 20}},
        {"a wasp", 8, 0, 3, false, 3, 1, 0, 0, {90, 65, 20, 22}},
        {"a big ghoul rock", 29, 0, 3, true, 3, 1, 3, 0, {100 - 2.5f * kT, 73, 5 * kT, 110}},
        {"a rock", 29, 0, 3, false, 3, 1, 3, 0, {90, 65, 20, 22}},
        {"a shark", 9, 0, 3, false, 3, 1, 0, 0, {90, 49, 20, 22}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->edition = row.edition;
        m_level->ghoulTownEnabled = row.ghoul;
        m_gui->levelNumber = row.level;
        m_gui->bossBarScale = row.bar;  // the bar's fill as the interface keeps it
        engine::Sprite* enemy = addEnemy(row.kind, 100.0f, 60.0f);
        enemy->setRotation(row.rotation);
        objectRecord(enemy).variant = row.variant;
        objectRecord(enemy).aux = row.counter;
        const engine::Rect box = m_level->enemyShotBox(*enemy);
        SCOPED_TRACE(testing::Message() << "box " << box << ", expected " << row.box);
        EXPECT_NEAR(box.origin.x, row.box.origin.x, 1e-3f);
        EXPECT_NEAR(box.origin.y, row.box.origin.y, 1e-3f);
        EXPECT_NEAR(box.size.width, row.box.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, row.box.size.height, 1e-3f);
    }
}

// The armour sound needs both the level and the counter: on level 30 a counter of 50 rings but 0
// and 91 do not, and on level 20 even 50 stays silent. The ordinary hit sound is absent in these
// ghoul rows, while the boss row of WhatAShotMakesOfEachKind, outside ghoul mode, hears it.
TEST_F(ShotHits, TheArmouredGuardianRingsOnlyInItsCounts) {
    m_level->ghoulTownEnabled = true;
    const struct {
        int level;
        int counter;
        bool rings;
    } rows[] = {{30, 50, true}, {80, 90, true}, {30, 0, false}, {30, 91, false}, {20, 50, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.level << " / " << row.counter);
        m_gui->levelNumber = row.level;
        engine::Sprite* boss = addEnemy(14, 100.0f, 60.0f);
        objectRecord(boss).aux = row.counter;
        (void)played();
        (void)shootAt(100.0f, 70.0f);
        const std::vector<std::string> sounds = played();
        EXPECT_EQ(heard(sounds, "ShootGuardian_3armor.mp3"), row.rings);
        EXPECT_FALSE(heard(sounds, "ShootNormalEnemy.mp3"));
        EXPECT_FLOAT_EQ(objectRecord(boss).kind, 14.0f) << "a shot never kills the boss";
        // The boss outlives the shot and stands earlier in the list, so unless hidden it would
        // take the next row's shot.
        boss->setVisible(false);
    }
}

}  // namespace
