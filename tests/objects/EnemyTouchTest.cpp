/*
 * Puts an enemy on the hero's spot, lets them touch and checks what becomes of both: the enemy's
 * kind, score and kills, sound, bounce and hearts. Most tests call touchEnemy directly, so no
 * walking or counting comes between the set-up and the result; the ghoul kill runs whole frames
 * instead, because it is about the walk over the enemies. The outcome depends on flags in the
 * shared level, above all fallAirborne, which tells a stomp from walking into an enemy. A bounce
 * clears that flag and a kill leaves some invincibility, so both often have to be set again before
 * the next touch.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The heroState expected after a touch that kills at once, whatever hearts are left.
constexpr int kDeadState = 7;
// The heroState of a hero shot from a cannon: he kills what he meets, even a spike toad, and does
// not bounce.
constexpr int kCannonFlight = 32;

class EnemyTouch : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        for (const char* frame : {"Pim_Jump_0001.png", "Beetle_0009.png", "Snail_red_IntoShell_0001.png",
                                  "Snail_red_IntoShell_0002.png", "Snail_red_IntoShell_0006.png",
                                  "Snail_blue_IntoShell_0001.png", "Snail_red_Move_0001.png"}) {
            addFrame(frame);
        }
        // The hero has to be placed before an enemy is added, since atHero copies his position at
        // the time of the call.
        m_hero->setPosition(100.0f, 100.0f);
        m_gui->levelNumber = 3;  // no boss level, where a ghoul hit might not count
    }

    /// An enemy standing where the hero stands, so that their boxes meet.
    engine::Sprite* atHero(float kind, float param = 0.0f) {
        return addEnemy(kind, m_hero->getPositionX(), m_hero->getPositionY(), 0.0f, param);
    }

    // A bounce is a new jump, so all three must hold: rising, no longer falling, and a jump speed
    // of exactly 8. A test that expects no bounce has to clear jumpAirborne or jumpSpeed first if
    // an earlier touch may have set them.
    [[nodiscard]] bool bounced() const {
        return m_level->jumpAirborne && !m_level->fallAirborne && m_level->jumpSpeed == 8.0f;
    }

    [[nodiscard]] static bool heard(const std::vector<std::string>& sounds, const std::string& name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

TEST_F(EnemyTouch, OutcomesByKindFallingAndInvincibility) {
    // A stomp needs a fall, but spiky kinds and rocks hurt the hero even then. The pickup turns
    // most touches into kills of kind 100, though rocks and the guardian survive it. A kill does
    // not imply a bounce: the puffer fish gives one under the pickup, the spike beetle does not. A
    // first stomp leads to kind 30 for a beetle and 1000 for a snail, from where their own
    // timelines run.
    const struct {
        const char* what;
        float kind;
        int variant;  // a rock's size
        bool falling;
        int invincible;
        int heroState;
        float kindAfter;
        bool points;
        const char* sound;  // nullptr: no stomp sound
        bool bounce;
        bool hurt;
    } rows[] = {
        {"a beetle stomped", 2, 0, true, 0, 1, 30, true, "SquashBeetle.mp3", true, false},
        {"a beetle walked into", 2, 0, false, 0, 1, 2, false, nullptr, false, true},
        {"a beetle met with the invincibility pickup", 2, 0, false, 100, 1, 100, true, "ShootNormalEnemy.mp3",
         false, false},
        {"a red snail stomped", 3, 0, true, 0, 1, 1000, true, "ShootSnail.mp3", true, false},
        {"a shell stomped", 1000, 0, true, 0, 1, 100, true, "ShootNormalEnemy.mp3", true, false},
        {"a shell pushed from the side", 1000, 0, false, 0, 1, 1000, false, nullptr, false, false},
        {"falling onto a puffer fish", 24, 0, true, 0, 1, 24, false, nullptr, false, true},
        {"a puffer fish with the pickup", 24, 0, true, 100, 1, 100, true, "ShootNormalEnemy.mp3", true,
         false},
        {"a spike beetle with the pickup", 22, 0, true, 100, 1, 100, true, "ShootNormalEnemy.mp3", false,
         false},
        {"falling onto a rock", 29, 2, true, 0, 1, 29, false, nullptr, false, true},
        {"a rock with the pickup", 29, 2, true, 100, 1, 29, false, nullptr, false, false},
        {"a wasp stomped", 8, 0, true, 0, 1, 100, true, "ShootNormalEnemy.mp3", true, false},
        {"a toad stomped", 20, 0, true, 0, 1, 100, true, "ShootNormalEnemy.mp3", true, false},
        {"falling onto a spike toad", 21, 0, true, 0, 1, 21, false, nullptr, false, true},
        {"a cannonball through a spike toad", 21, 0, false, 0, kCannonFlight, 100, true,
         "ShootNormalEnemy.mp3", false, false},
        {"a cannonball falling through a beetle", 2, 0, true, 0, kCannonFlight, 30, true, "SquashBeetle.mp3",
         false, false},
        {"the guardian and the pickup", 14, 0, false, 100, 1, 14, false, nullptr, false, false},
        {"a marker", 27, 0, true, 0, 1, 27, false, nullptr, false, false},
        {"a knocked-out enemy", 50, 0, true, 0, 1, 50, false, nullptr, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one level and a touch changes most of these fields, so each row sets them
        // afresh. Without that a bounce or the invincibility after a kill would leak into the next
        // row.
        m_level->fallAirborne = row.falling;
        m_level->jumpAirborne = false;
        m_level->jumpSpeed = 0.0f;
        m_level->invincibleFrames = row.invincible;
        m_level->heroState = row.heroState;
        m_gui->heroPower = 3;
        const int score = m_gui->score;
        const int kills = m_gui->kills;
        engine::Sprite* enemy = atHero(row.kind);
        objectRecord(enemy).variant = row.variant;
        (void)played();
        m_level->touchEnemy(enemy);
        // The read just before the touch has to empty the list. Otherwise the row that expects no
        // stomp sound would still find the one from the row before.
        const std::vector<std::string> sounds = played();
        EXPECT_FLOAT_EQ(objectRecord(enemy).kind, row.kindAfter);
        EXPECT_EQ(m_gui->score > score, row.points);
        EXPECT_EQ(m_gui->kills, kills + (row.points ? 1 : 0));
        for (const char* stomp : {"SquashBeetle.mp3", "ShootSnail.mp3", "ShootNormalEnemy.mp3"}) {
            EXPECT_EQ(heard(sounds, stomp), row.sound != nullptr && std::string(row.sound) == stomp) << stomp;
        }
        EXPECT_EQ(bounced(), row.bounce);
        // A hit costs one heart, from 3 to 2.
        EXPECT_EQ(m_gui->heroPower, row.hurt ? 2 : 3);
        if (row.points) {
            EXPECT_GE(m_level->invincibleFrames, 15) << "a kill leaves some invincibility";
        }
        enemy->setVisible(false);
    }
}

TEST_F(EnemyTouch, AStompPicturesTheSquashedBeetleAndTheFirstShell) {
    m_level->fallAirborne = true;
    engine::Sprite* beetle = atHero(2);
    m_level->touchEnemy(beetle);
    EXPECT_TRUE(shows(beetle, "Beetle_0009.png"));

    // The bounce off the beetle ended the fall, so the flag is set again; without it the hero
    // would merely walk into the snail.
    m_level->fallAirborne = true;
    engine::Sprite* snail = atHero(3, 1.0f);
    m_level->touchEnemy(snail);
    EXPECT_TRUE(shows(snail, "Snail_red_IntoShell_0001.png"));

    // Sliding tucked in on a slope it keeps its picture and starts further on in its shell.
    m_level->fallAirborne = true;
    engine::Sprite* sliding = atHero(3, 1.0f);
    sliding->setSpriteFrame("Snail_red_IntoShell_0006.png");
    // State 1 marks a snail tucked in while sliding down a slope. No frame has run here, so the
    // picture and the state are both set by hand.
    objectRecord(sliding).state = 1;
    m_level->touchEnemy(sliding);
    EXPECT_FLOAT_EQ(objectRecord(sliding).kind, 1040.0f);
    EXPECT_TRUE(shows(sliding, "Snail_red_IntoShell_0006.png"));
}

TEST_F(EnemyTouch, TheBounceHeightFollowsTheRunSpeed) {
    // The limits belong to the higher step: below 10 gives 60, from 10 gives 68, from 20 gives 75.
    // Speed to either side counts, so 19.9 to the left gives 68 just as 10 to the right does.
    const struct {
        float right, left;
        float height;
    } rows[] = {{0, 0, 60}, {9.9f, 0, 60}, {10, 0, 68}, {0, 19.9f, 68}, {20, 0, 75}, {0, 25, 75}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.right << " / " << row.left);
        m_level->fallAirborne = true;
        m_level->runSpeedRight = row.right;
        m_level->runSpeedLeft = row.left;
        m_level->touchEnemy(atHero(2));
        EXPECT_TRUE(bounced());
        EXPECT_FLOAT_EQ(m_level->jumpHeightFactor, row.height);
        EXPECT_EQ(m_level->jumpPhase, 1);
        EXPECT_EQ(m_level->heroState, 4) << "the jump pose";
        EXPECT_TRUE(shows(m_hero, "Pim_Jump_0001.png"));
    }
}

TEST_F(EnemyTouch, OnlyTheGoblinsHeadIsTouchedAndAllItsPartsFallTogether) {
    engine::Sprite* body = atHero(5, 0.0f);
    engine::Sprite* head = atHero(5, 1.0f);
    engine::Sprite* arm = atHero(5, 2.0f);
    engine::Sprite* other = atHero(5, 0.0f);
    // The param tells the parts apart: 0 is the body, 1 the head and 2 the arm. The tag ties the
    // parts of one goblin together, so the second goblin needs a different one to stay out of it.
    for (engine::Sprite* part : {body, head, arm}) part->setTag(7);
    other->setTag(8);
    m_level->fallAirborne = true;
    // Body and arm come before the head because the bounce off the head ends the fall. While
    // falling, a touch that counted would have killed them here.
    m_level->touchEnemy(body);
    m_level->touchEnemy(arm);
    EXPECT_FLOAT_EQ(objectRecord(body).kind, 5.0f) << "the body is not touched";
    EXPECT_EQ(m_gui->heroPower, 3);
    m_level->touchEnemy(head);
    for (engine::Sprite* part : {body, head, arm}) EXPECT_FLOAT_EQ(objectRecord(part).kind, 100.0f);
    EXPECT_FLOAT_EQ(objectRecord(other).kind, 5.0f) << "another goblin lives on";
    // Three parts fall, but the goblin counts as a single kill.
    EXPECT_EQ(m_gui->kills, 1);
    EXPECT_TRUE(bounced());
}

TEST_F(EnemyTouch, HurtsThatDoNotHappen) {
    // A param of 10 marks the guardian as beaten, and touching it then costs no heart.
    engine::Sprite* guardian = atHero(14, 10.0f);  // beaten
    m_level->touchEnemy(guardian);
    EXPECT_EQ(m_gui->heroPower, 3);

    m_level->ghoulTownEnabled = true;
    engine::Sprite* bowl = atHero(6);
    // The same enemy is touched twice and only aux changes: at 12 the touch does nothing, at 30 it
    // costs a heart.
    objectRecord(bowl).aux = 12;  // hiding in its bowl
    m_level->touchEnemy(bowl);
    EXPECT_EQ(m_gui->heroPower, 3);
    objectRecord(bowl).aux = 30;
    m_level->touchEnemy(bowl);
    EXPECT_EQ(m_gui->heroPower, 2);

    // Right after a hit in ghoul mode the hero passes through enemies, even onto them.
    m_level->fallAirborne = true;
    // With the cooldown still running, even a fall onto the beetle is no stomp, so its kind stays
    // 2 instead of going to 30.
    m_level->hitCooldownFrames = 29;
    engine::Sprite* beetle = atHero(2);
    m_level->touchEnemy(beetle);
    EXPECT_FLOAT_EQ(objectRecord(beetle).kind, 2.0f);
}

TEST_F(EnemyTouch, AWaspInASpeedLevelKillsTheHeroAtOnce) {
    // Without this flag the wasp would take one heart; with it the state goes straight to dead and
    // the hearts are left as they are.
    m_level->speedLevel = true;
    m_level->touchEnemy(atHero(8));
    EXPECT_EQ(m_level->heroState, kDeadState);
    EXPECT_EQ(m_gui->heroPower, 3) << "with hearts left";
}

TEST_F(EnemyTouch, APressedPlungerStaysPressed) {
    engine::Sprite* plunger = atHero(26);
    plunger->setTextureRect({0, 0, 20, 20});
    m_level->touchEnemy(plunger);
    EXPECT_FLOAT_EQ(objectRecord(plunger).param, 1.0f);
    // A touch starts the plunger from param 0 by setting 1. Once it is moving the value must be
    // left alone, or a hero who keeps leaning on it would start the push over in every frame.
    objectRecord(plunger).param = 5.0f;  // being pushed in
    m_level->touchEnemy(plunger);
    EXPECT_FLOAT_EQ(objectRecord(plunger).param, 5.0f);
    EXPECT_EQ(m_gui->heroPower, 3) << "a plunger never hurts";
}

TEST_F(EnemyTouch, ASpiderLosesItsThreadWhenTheHeroFallsOnIt) {
    engine::Sprite* spider = atHero(19);
    engine::Node* thread = engine::Sprite::create();
    // The thread hangs on the spider as a child with tag 250, drawn behind it, and has to be
    // hidden when the spider is knocked off.
    spider->addChild(thread, -1, 250);
    m_level->fallAirborne = true;
    m_level->touchEnemy(spider);
    EXPECT_FALSE(thread->isVisible());
    EXPECT_FLOAT_EQ(objectRecord(spider).kind, 100.0f);

    // The spiked spider hurts a hero falling onto it.
    engine::Sprite* spiked = atHero(19);
    // With switchB set the same kind 19 can no longer be stomped.
    objectRecord(spiked).switchB = true;
    // The first spider's death left at least 15 frames of invincibility, which would keep this
    // touch from hurting.
    m_level->invincibleFrames = 0;
    m_level->fallAirborne = true;
    m_level->touchEnemy(spiked);
    EXPECT_FLOAT_EQ(objectRecord(spiked).kind, 19.0f);
    EXPECT_EQ(m_gui->heroPower, 2);
}

TEST_F(EnemyTouch, DailyLevelsCountTheKills) {
    m_level->edition = 1;
    m_level->mergedDailyLevel = true;
    // 1 means that no enemy has been killed so far. A kill sets it to 0, and it stays 0 for the
    // rest of the test.
    m_level->cleanNoKill = 1;
    m_level->fallAirborne = true;
    m_level->touchEnemy(atHero(3, 1.0f));
    EXPECT_EQ(m_level->cleanNoKill, 1) << "a snail into its shell is no kill yet";
    // The expected counts are running totals, because the counters are not reset between rows. A
    // shell counts by its colour, 1 for red and 2 for blue, when it is knocked away; a beetle
    // counts at its first stomp.
    const struct {
        float kind, param;
        int redSnails, blueSnails, beetles;
    } rows[] = {{1000, 1, 1, 0, 0}, {1000, 2, 1, 1, 0}, {2, 0, 1, 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        m_level->fallAirborne = true;
        m_level->touchEnemy(atHero(row.kind, row.param));
        EXPECT_EQ(m_level->missionKilledRedSnail, row.redSnails);
        EXPECT_EQ(m_level->missionKilledBlueSnail, row.blueSnails);
        EXPECT_EQ(m_level->missionKilledBeetle, row.beetles);
        EXPECT_EQ(m_level->cleanNoKill, 0);
    }

    // Outside a daily level nothing is counted.
    m_level->mergedDailyLevel = false;
    // Falling again, so that the touch is a real kill and the unchanged count comes from the level
    // not being a daily one.
    m_level->fallAirborne = true;
    m_level->touchEnemy(atHero(2));
    EXPECT_EQ(m_level->missionKilledBeetle, 1);
}

TEST_F(EnemyTouch, AGhoulKillBurstsTheEnemyAndEndsTheWalk) {
    addFrame("pickup_coin_01a.png");
    for (int i = 1; i <= 6; ++i) addFrame("Toad_Part_000" + std::to_string(i) + ".png");
    useMap({"....", "....", "...."}, {});
    m_level->ghoulTownEnabled = true;
    m_level->fallAirborne = true;
    engine::Sprite* toad = atHero(20, 30.0f);
    // Added after the toad, so its turn in the walk comes later. The killing frame stops before it
    // and leaves it at 300; the next frame takes its step of 1 to 299. It has no ground under it,
    // so only x is checked.
    engine::Sprite* after = addEnemy(2, 300.0f, 300.0f, 1.0f);
    pass();
    EXPECT_EQ(toad->getOpacity(), 0);
    EXPECT_FLOAT_EQ(objectRecord(toad).kind, 100.0f);
    EXPECT_EQ(m_level->effects.size(), 7u) << "a coin and six parts";
    EXPECT_FLOAT_EQ(after->getPositionX(), 300.0f) << "the enemies after it wait for the next frame";
    pass();
    EXPECT_FLOAT_EQ(after->getPositionX(), 299.0f);
}

TEST_F(EnemyTouch, AGhoulWaspThatHurtsTheHeroBursts) {
    addFrame("Zombie_Explosion_01.png");
    m_level->ghoulTownEnabled = true;
    engine::Sprite* wasp = atHero(8);
    // A child of the wasp, which must be gone after the burst.
    wasp->addChild(engine::Sprite::create());
    // Taken after the wasp was added, so the difference counts the explosions alone. They go into
    // the enemies list itself, not into effects as the parts of a stomped toad do.
    const std::size_t before = m_level->enemies.size();
    m_level->touchEnemy(wasp);
    EXPECT_EQ(m_gui->heroPower, 2);
    EXPECT_EQ(wasp->getOpacity(), 0);
    EXPECT_TRUE(wasp->getChildren().empty());
    // The burst wasp stays in the list but is moved far out of the hero's reach.
    EXPECT_FLOAT_EQ(wasp->getPositionX(), 100000000.0f);
    EXPECT_EQ(m_level->enemies.size(), before + 3) << "three explosions";
    EXPECT_TRUE(m_level->enemyDeathStop);
}

}  // namespace
