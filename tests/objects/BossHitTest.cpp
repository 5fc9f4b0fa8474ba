/*
 * Fires hero shots at a boss and checks which ones count, what they take from the health bar and
 * how each kind of boss answers. A test sets edition, level number and look through level(),
 * places a boss, calls shotHitsBoss directly and reads the results from the level, the GUI and the
 * boss's object record. In that record, param 0 means unhurt, 1 just hit and 10 beaten, while aux
 * is the attack counter. Sounds are collected by played(), which is also called before a hit to
 * drop earlier ones.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using objects_testing::kT;

constexpr float kBoss = 14.0f;
constexpr engine::Vec2 kBossAt{200.0f, 100.0f};
// A shot inside both of the boss's hit boxes: its body's and the one above.
constexpr engine::Vec2 kInBothBoxes{200.0f, 170.0f};

class BossHit : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        addFrame("Shot.png");
        addFrame("StingBeetle_0001.png");
        for (int i = 1; i <= 21; ++i) {
            // Pads to four digits, so the names run from 0001 to 0021.
            addFrame("Boss01_SpecialAttack_00" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png");
        }
        level(3, 20, false);
    }

    // Starts a clean round. Edition and look are kept by both the level and the GUI and must
    // agree, so they are set together here, with a full bar and no points. Enemies already on the
    // level are not removed; tests that count them clear the list themselves.
    void level(int edition, int number, bool ghoul) {
        m_level->edition = edition;
        m_level->ghoulTownEnabled = ghoul;
        m_gui->edition = edition;
        m_gui->levelNumber = number;
        m_gui->ghoulTownLook = ghoul;
        m_gui->bossBarScale = 1.0f;
        m_gui->score = 0;
    }

    engine::Sprite* boss(float facing = 1.0f) {
        engine::Sprite* b = addEnemy(kBoss, kBossAt.x, kBossAt.y, 1.25f, 0.0f);
        // The sign of the horizontal scale is the facing: 1 looks left and -1 looks right.
        b->setScaleX(facing);
        return b;
    }

    /// A hero's shot flying right (rotation 90) or left (-90) at `at`.
    engine::Sprite* shot(engine::Vec2 at = kInBothBoxes, float rotation = 90.0f) {
        engine::Sprite* s = engine::Sprite::createWithSpriteFrameName("Shot.png");
        s->setPosition(at);
        s->setRotation(rotation);
        m_level->addChild(s, 2);
        return s;
    }

    /// The share of health one counted hit takes in the current level.
    [[nodiscard]] float oneHit() const {
        const float level = static_cast<float>(m_gui->levelNumber);
        // Level 8 gives 1 / (2 + 1), a third of the bar, and level 64 gives 1 / (2 + 8), a tenth.
        if (m_gui->edition == 2) return 1.0f / (2.0f + level * 0.125f);
        // The ghoul town look reaches the same share at half the level number: plain level 20 and
        // ghoul level 10 both give 1 / 3. Higher levels take less per hit, such as a quarter at
        // plain level 40.
        return 1.0f / ((m_gui->ghoulTownLook ? level / 10.0f : level / 20.0f) + 2.0f);
    }

    /// The hit took its share of health and gave points (its 200 with the label's share).
    [[nodiscard]] bool counted(float healthBefore) const {
        // Points are checked only for their lower bound because the label's share is added to the
        // 200. The expected health is not held at zero, so use this for hits that leave the boss
        // some.
        return m_gui->score >= 200 && std::abs(m_gui->bossBarScale - (healthBefore - oneHit())) < 1e-4f;
    }
};

// A shot comes from behind when it flies the way the guardian looks. In the table that is a facing
// and a rotation of opposite sign: -1 with 90, or 1 with -90. The two rows with equal signs are
// hits on the front, which use up the shot but change nothing else.
TEST_F(BossHit, AGuardianCountsOnlyShotsFromBehindAndEveryShotIsSpent) {
    const struct {
        const char* what;
        float facing;
        float rotation;
        bool counts;
    } rows[] = {
        {"facing right, hit from the left", -1.0f, 90.0f, true},
        {"facing left, hit from the right", 1.0f, -90.0f, true},
        {"facing left, hit from the left", 1.0f, 90.0f, false},
        {"facing right, hit from the right", -1.0f, -90.0f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        level(2, 8, false);
        engine::Sprite* guardian = boss(row.facing);
        engine::Sprite* s = shot(kInBothBoxes, row.rotation);
        (void)played();
        m_level->shotHitsBoss(guardian, s);
        EXPECT_FALSE(s->isVisible()) << "the shot is spent";
        const LevelObjectRecord& r = objectRecord(guardian);
        if (row.counts) {
            EXPECT_TRUE(counted(1.0f));
            EXPECT_FLOAT_EQ(r.param, 1.0f);
            EXPECT_FLOAT_EQ(r.speed, 0.0f);
            // Turning round puts the guardian face to face with where the shot came from, so a
            // second one from the same side would hit its front.
            EXPECT_FLOAT_EQ(guardian->getScaleX(), -row.facing) << "it turns round";
            EXPECT_EQ(played(), (std::vector<std::string>{"ShootGuardian.mp3"}));
            EXPECT_GT(guardian->getNumberOfRunningActions(), 0u) << "it flickers";
        } else {
            EXPECT_EQ(m_gui->score, 0);
            EXPECT_FLOAT_EQ(m_gui->bossBarScale, 1.0f);
            EXPECT_FLOAT_EQ(r.param, 0.0f);
            EXPECT_FLOAT_EQ(r.speed, 1.25f);
            EXPECT_FLOAT_EQ(guardian->getScaleX(), row.facing);
            EXPECT_TRUE(played().empty());
        }
    }
}

TEST_F(BossHit, TheHitThatEmptiesTheBarBeatsTheGuardianAndAnEmptyBarTakesNoMore) {
    level(2, 8, false);
    engine::Sprite* guardian = boss(-1.0f);
    // A hit at level 8 takes a third, more than the 0.3 left, so the bar must stop at zero instead
    // of going negative.
    m_gui->bossBarScale = 0.3f;
    (void)played();
    m_level->shotHitsBoss(guardian, shot());
    EXPECT_FLOAT_EQ(m_gui->bossBarScale, 0.0f);
    EXPECT_FLOAT_EQ(objectRecord(guardian).param, 10.0f) << "beaten";
    EXPECT_FLOAT_EQ(objectRecord(guardian).speed, 0.0f);
    // The last blow skips the usual answer: neither the hit sound nor the flicker starts.
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(guardian->getNumberOfRunningActions(), 0u);
    const int points = m_gui->score;
    EXPECT_GE(points, 200);
    m_level->shotHitsBoss(guardian, shot());
    EXPECT_EQ(m_gui->score, points) << "no second count";
}

TEST_F(BossHit, EveryShotThatReachesTheWizardCounts) {
    level(2, 64, false);
    engine::Sprite* wizard = boss(1.0f);
    // This shot is aimed at the wizard's own position and meets its front, so neither the upper
    // box nor the direction matters here, unlike for the guardian.
    m_level->shotHitsBoss(wizard, shot(kBossAt, 90.0f));
    EXPECT_TRUE(counted(1.0f));
    EXPECT_EQ(played(), (std::vector<std::string>{"ShootWizard.mp3"}));
    EXPECT_FLOAT_EQ(objectRecord(wizard).speed, 1.25f) << "above half health it goes on";
    stepFrames(6);
    EXPECT_LT(wizard->getOpacity(), 255) << "flickering";

    // At half health a standing wizard stops; a flying one does not.
    for (const int state : {0, 1}) {
        SCOPED_TRACE(state);
        objectRecord(wizard).state = state;
        objectRecord(wizard).speed = 1.25f;
        // A hit at level 64 takes a tenth, so 0.55 drops to 0.45 and crosses the half. State 0 is
        // the standing wizard and state 1 the flying one; the speed is put back each time so that
        // only this hit can have changed it.
        m_gui->bossBarScale = 0.55f;
        m_level->shotHitsBoss(wizard, shot(kBossAt, -90.0f));
        EXPECT_FLOAT_EQ(objectRecord(wizard).speed, state == 0 ? 0.0f : 1.25f);
    }

    // Less than one hit's share is left, so this shot is the last. The death sound is expected
    // alone, without ShootWizard.mp3 before it.
    m_gui->bossBarScale = 0.08f;
    (void)played();
    m_level->shotHitsBoss(wizard, shot(kBossAt, 90.0f));
    EXPECT_EQ(played(), (std::vector<std::string>{"WizardDie.mp3"}));
    EXPECT_FLOAT_EQ(objectRecord(wizard).param, 10.0f);
    EXPECT_FLOAT_EQ(objectRecord(wizard).speed, 0.0f);
    stepSeconds(1.3f);
    EXPECT_EQ(wizard->getOpacity(), 0) << "it fades out";
}

// The counter rests at 0, where the boss is open. Once it runs the boss is closed, and the rows
// pin the edge where it opens again: 90 in the plain look, 91 in ghoul mode. A hit that counts
// sets it to 1, so the next shot meets a closed boss.
TEST_F(BossHit, TheFirstBossIsOpenToHitsOnlyInItsCounterWindows) {
    const struct {
        int counter;
        bool ghoul;
        bool counts;
    } rows[] = {{0, false, true},  {1, false, false}, {89, false, false},
                {90, false, true}, {90, true, false}, {91, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "counter " << row.counter << (row.ghoul ? " in ghoul mode" : ""));
        // Levels 20 and 10 are paired because both give a share of a third, so the two looks
        // differ only in their window.
        level(3, row.ghoul ? 10 : 20, row.ghoul);
        engine::Sprite* b = boss(-1.0f);
        objectRecord(b).aux = row.counter;
        m_level->shotHitsBoss(b, shot());
        const LevelObjectRecord& r = objectRecord(b);
        if (row.counts) {
            EXPECT_TRUE(counted(1.0f));
            EXPECT_EQ(r.aux, 1) << "its attack cycle starts";
            EXPECT_FLOAT_EQ(r.param, 1.0f);
            EXPECT_FLOAT_EQ(r.speed, 0.0f);
            EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f) << "it turns to the hero, who stands to its left";
        } else {
            EXPECT_EQ(m_gui->score, 0);
            EXPECT_EQ(r.aux, row.counter);
            EXPECT_FLOAT_EQ(r.param, 0.0f);
        }
    }
}

// At level 20 the height decides: 170 lies in the upper box and counts even from the front, while
// 120 does not. At level 40 the direction decides instead, so the low shot counts when the boss
// looks the way it flies.
TEST_F(BossHit, TheFirstBossNeedsTheShotInItsUpperBoxAndInArmouredLevelsFromBehind) {
    const struct {
        const char* what;
        int level;
        engine::Vec2 at;
        float facing;
        bool counts;
    } rows[] = {
        {"in the box above", 20, kInBothBoxes, 1.0f, true},
        {"low on its body", 20, {200.0f, 120.0f}, 1.0f, false},
        {"armoured, low on its body from behind", 40, {200.0f, 120.0f}, -1.0f, true},
        {"armoured, from the front", 40, {200.0f, 120.0f}, 1.0f, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        level(3, row.level, false);
        engine::Sprite* b = boss(row.facing);
        m_level->shotHitsBoss(b, shot(row.at, 90.0f));
        EXPECT_EQ(m_gui->score >= 200, row.counts);
        // Together with the line above this rules out a score between 1 and 199, so a refused shot
        // may not give even a few points.
        EXPECT_EQ(m_gui->score == 0, !row.counts);
    }
}

TEST_F(BossHit, AnEditionOneBossWithoutABarOnScreenCanBeBeaten) {
    level(1, 20, false);
    // The health value is kept even when there is no bar sprite to draw it, so the hit must work
    // without touching the missing fill.
    ASSERT_EQ(m_gui->bossBarFill, nullptr) << "edition 1 shows no boss bar";
    engine::Sprite* b = boss(1.0f);
    m_level->shotHitsBoss(b, shot());
    const int onePoints = m_gui->score;
    EXPECT_GE(onePoints, 200) << "the first hit counts";
    int hits = 1;
    // The limit of ten ends the loop if the boss never falls, so a failure shows in the count
    // below instead of hanging the run.
    while (objectRecord(b).param != 10.0f && hits < 10) {
        // The previous hit set the counter to 1, which closes the boss. Without this reset no
        // further shot would count and the loop would run to its limit.
        objectRecord(b).aux = 0;  // the boss's own step opens it again
        m_level->shotHitsBoss(b, shot());
        ++hits;
    }
    EXPECT_EQ(hits, 3) << "a third of its health a hit at level 20";
    EXPECT_FLOAT_EQ(m_gui->bossBarScale, 0.0f);
    EXPECT_EQ(m_gui->score, 3 * onePoints);
}

// The type follows from the level number: A to E are levels 20 to 100 in steps of 20, or 10 to 50
// in steps of 10 in ghoul mode. Plain level 40 is the one row facing right, since its armour lets
// through only shots from behind. The time in each row is picked to land on the named attack frame
// or inside the flicker, so a change in animation speed means new times.
TEST_F(BossHit, EachBossTypeAnswersAHitThatLeavesItHealth) {
    const struct {
        const char* type;
        int level;
        bool ghoul;
        float facing;
        const char* hitSound;
        float after;          // seconds after the hit to look
        const char* frame;    // the attack frame then shown, or null
        std::size_t beetles;  // sent out
        bool flickers;
    } rows[] = {
        {"A flickers", 20, false, 1.0f, "ShootGuardian.mp3", 0.25f, nullptr, 0, true},
        {"B attacks", 40, false, -1.0f, "ShootGuardian.mp3", 1.05f, "Boss01_SpecialAttack_0015.png", 0,
         false},
        {"B in ghoul mode", 20, true, 1.0f, "ShootGuardian_2.mp3", 1.05f, "Boss01_SpecialAttack_0015.png", 0,
         false},
        {"C stops and flickers", 60, false, 1.0f, "ShootGuardian.mp3", 0.25f, nullptr, 0, true},
        {"C in ghoul mode", 30, true, 1.0f, "ShootGuardian_3.mp3", 0.25f, nullptr, 0, true},
        {"D attacks", 80, false, 1.0f, "ShootGuardian.mp3", 0.95f, "Boss01_SpecialAttack_0011.png", 0, false},
        {"D's long attack in ghoul mode", 40, true, 1.0f, "ShootGuardian_4.mp3", 1.8f,
         "Boss01_SpecialAttack_0021.png", 0, false},
        {"E sends beetles and flickers", 100, false, 1.0f, "ShootGuardian.mp3", 0.25f, nullptr, 2, true},
        {"E in ghoul mode", 50, true, 1.0f, "ShootGuardian.mp3", 1.1f, "Boss01_SpecialAttack_0016.png", 2,
         false},
        {"any other level", 30, false, 1.0f, "ShootGuardian.mp3", 0.25f, nullptr, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // Emptied so that the size checked below is this row's boss plus the beetles it sent.
        m_level->enemies.clear();
        m_level->stingBeetleCount = 0;
        level(3, row.level, row.ghoul);
        engine::Sprite* b = boss(row.facing);
        // A running action of its own, which only type C stops.
        b->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 36.0f)));
        (void)played();
        m_level->shotHitsBoss(b, shot());
        ASSERT_GE(m_gui->score, 200) << "the hit counted";
        std::vector<std::string> sounds = played();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), row.hitSound);
        EXPECT_EQ(m_level->enemies.size(), 1 + row.beetles);
        // Read before any time passes. At 36 degrees a second a full turn takes ten seconds, and
        // the longest wait is 1.8, so an unchanged angle can only mean that the action was
        // stopped.
        const float turned = b->getRotation();
        stepSeconds(row.after);
        // The expectation hangs on the first letter of the row's label, so keep the C when
        // rewording those rows.
        const bool stopped = std::string(row.type).starts_with("C");
        EXPECT_EQ(b->getRotation() == turned, stopped) << "its own action runs on unless stopped";
        if (row.frame != nullptr) {
            EXPECT_TRUE(shows(b, row.frame));
        }
        EXPECT_EQ(b->getOpacity() < 255, row.flickers);
    }
}

TEST_F(BossHit, TheGhoulAttackOfTypeDPlaysItsShotSoundAndMarksTheBoss) {
    level(3, 40, true);
    engine::Sprite* b = boss(1.0f);
    m_level->shotHitsBoss(b, shot());
    EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0.55f, 0.11f));
    // The hit itself moves the anchor and sets the mark at once; the shot sound comes a few frames
    // later, which is why the hit sound is cleared before stepping.
    EXPECT_TRUE(objectRecord(b).switchB);
    (void)played();
    stepFrames(6);
    EXPECT_EQ(played(), (std::vector<std::string>{"Guardian_4_shoot.mp3"}));
}

// Each beetle is sent only while fewer than four live, with two at most per hit. From 2 alive both
// go out and make 4, from 3 only one does, and from 4 none.
TEST_F(BossHit, TheFifthBossSendsStingBeetlesWhileNoMoreThanThreeLive) {
    const struct {
        int alive;
        std::size_t sent;
    } rows[] = {{0, 2}, {2, 2}, {3, 1}, {4, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.alive);
        m_level->enemies.clear();
        m_level->bossBeetles.clear();
        m_level->stingBeetleCount = 0;
        level(3, 100, false);
        // Beetles the boss sent before, still alive.
        for (int i = 0; i < row.alive; ++i) {
            engine::Sprite* earlier = addEnemy(7.0f, 0.0f, 0.0f);
            m_level->countBossBeetle(earlier);
        }
        ASSERT_EQ(m_level->stingBeetleCount, row.alive);
        // The earlier beetles take the first places in the list and the boss the next, so new ones
        // start at alive + 1. With three alive that is index 4.
        const auto first = static_cast<std::size_t>(row.alive) + 1;
        engine::Sprite* b = boss(1.0f);
        m_level->shotHitsBoss(b, shot());
        ASSERT_EQ(m_level->enemies.size(), first + row.sent);
        EXPECT_EQ(m_level->stingBeetleCount, row.alive + static_cast<int>(row.sent));
        for (std::size_t i = first; i < m_level->enemies.size(); ++i) {
            engine::Sprite* beetle = m_level->enemies[i];
            const LevelObjectRecord& r = objectRecord(beetle);
            EXPECT_FLOAT_EQ(r.kind, 7.0f);
            EXPECT_FLOAT_EQ(r.speed, 1.25f);
            EXPECT_FLOAT_EQ(r.param, 90.0f);
            EXPECT_EQ(beetle->getAnchorPoint(), engine::Vec2(0.5f, 0.32f));
            EXPECT_EQ(beetle->getParent(), m_level);
            EXPECT_FLOAT_EQ(beetle->getPositionY(), 14.0f * kT) << "row 14 of the map";
        }
        if (row.sent > 0) {
            // Only the first new beetle's column is checked; the row above holds for each of them.
            EXPECT_FLOAT_EQ(m_level->enemies[first]->getPositionX(), 297.0f * kT);
        }
    }
}

// Without ground under it, a boss normally goes on by its speed and drops 4.51 in one pass. The
// level equal to endLevel and the wizard level differ: there it rises by a twentieth of kT, though
// on the last level only once the counter is past 50. At 50 it still walks 1.25 to the left at the
// same height.
TEST_F(BossHit, WhereItsGroundEndsTheLastBossFliesUpOrWalksOnAndOthersFall) {
    useMap({"......", "......", "......"}, {});
    const struct {
        const char* what;
        int edition;
        int level;
        int counter;
        engine::Vec2 step;
    } rows[] = {
        {"last level, late in its cycle: up", 3, 20, 51, {0.0f, kT / 20.0f}},
        {"last level, early in its cycle: on", 3, 20, 50, {-1.25f, 0.0f}},
        {"wizard level", 2, 64, 60, {0.0f, kT / 20.0f}},
        {"any other level: the common fall", 3, 40, 60, {-1.25f, -4.51f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Leaves this row's boss as the only enemy for the single pass below.
        m_level->enemies.clear();
        level(row.edition, row.level, false);
        m_level->endLevel = 20;
        engine::Sprite* b = boss(1.0f);
        objectRecord(b).aux = row.counter;
        pass(1);
        EXPECT_NEAR(b->getPositionX(), kBossAt.x + row.step.x, 1e-4);
        EXPECT_NEAR(b->getPositionY(), kBossAt.y + row.step.y, 1e-4);
    }
}

}  // namespace
