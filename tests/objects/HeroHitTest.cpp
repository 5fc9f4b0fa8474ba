/*
 * Checks when a hit on the hero counts and what it then costs him. Tests call GetroffenFunc()
 * directly on a level whose interface starts with three hearts, then read the hearts, the
 * invincibility count, the hero's state, the hat and the level's children. A counted hit leaves
 * invincibility behind, so tests that hit again for another heart must first set invincibleFrames
 * to 0. The hat starts with the "dead" picture, which stands for "unchanged" wherever a hat is
 * checked.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kDead = 7;

class HeroHit : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        addFrame("Pim_Hat_Standard.png");
        addFrame("Pim_Helm_Standard.png");
        addFrame("Pim_Hat_Dead.png");
        m_hat = engine::Sprite::createWithSpriteFrameName("Pim_Hat_Dead.png");
        m_level->addChild(m_hat, 4);
        m_level->hatSprite = m_hat;
        m_hero->setPosition(100.0f, 100.0f);
    }

    /// Whether the hero blinks: hidden in some frame of the next second.
    bool blinks() {
        bool hidden = false;
        // The loop goes through all 60 frames even after the hero was seen hidden, so that a
        // caller can check afterwards that the blink ended with him visible.
        for (int i = 0; i < 60; ++i) {
            stepFrames(1);
            hidden = hidden || !m_hero->isVisible();
        }
        return hidden;
    }

    // Looks for the name anywhere in the list, so other sounds played by the same hit do not
    // matter.
    [[nodiscard]] static bool heard(const std::vector<std::string>& sounds, const std::string& name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }

    engine::Sprite* m_hat = nullptr;
};

TEST_F(HeroHit, ACountedHitTakesAHeartAndLeavesTheHeroInvincibleAndBlinking) {
    m_level->GetroffenFunc();
    EXPECT_EQ(m_gui->heroPower, 2);
    EXPECT_EQ(m_level->invincibleFrames, 59);
    EXPECT_TRUE(heard(played(), "LooseShamrock.mp3"));
    EXPECT_NE(m_level->heroState, kDead);
    EXPECT_TRUE(blinks());
    EXPECT_TRUE(m_hero->isVisible()) << "the blink ends with the hero shown";
}

TEST_F(HeroHit, TwoHitsInOneFrameCostOneHeart) {
    m_level->GetroffenFunc();  // an enemy
    m_level->GetroffenFunc();  // and a projectile in the same frame
    EXPECT_EQ(m_gui->heroPower, 2);
    // Still 59, so the second hit neither takes a heart nor changes the count.
    EXPECT_EQ(m_level->invincibleFrames, 59);
    // Once the invincibility has run out the next hit counts again.
    m_level->invincibleFrames = 0;
    m_level->GetroffenFunc();
    EXPECT_EQ(m_gui->heroPower, 1);
}

TEST_F(HeroHit, GuardsLetTheHitCostNothing) {
    addFrame("Balken_Green.png");
    // Each row changes the neutral state set up in the loop and says whether the hit still counts.
    // Several come in pairs around a limit: runFrames 119 and 120 in state 32, or a boss bar scale
    // of 0.04 and 0.05. The bar matters only in ghoul mode on a boss level: level 21 and plain
    // level 20 take the hit even with an empty bar, while a missing bar on level 30 blocks it.
    const struct {
        const char* what;
        std::function<void(gameEngine&, gameGUI&)> set;
        bool counts;
    } rows[] = {
        {"in the play-on bubble", [](gameEngine& l, gameGUI&) { l.inBubble = true; }, false},
        {"after the win", [](gameEngine& l, gameGUI&) { l.levelWon = true; }, false},
        {"still invincible", [](gameEngine& l, gameGUI&) { l.invincibleFrames = 1; }, false},
        {"early in a cannon flight",
         [](gameEngine& l, gameGUI&) {
             l.heroState = 32;
             l.runFrames = 119;
         },
         false},
        {"late in a cannon flight",
         [](gameEngine& l, gameGUI&) {
             l.heroState = 32;
             l.runFrames = 120;
         },
         true},
        {"the sprint count alone", [](gameEngine& l, gameGUI&) { l.runFrames = 3; }, true},
        {"ghoul boss level, boss beaten",
         [](gameEngine& l, gameGUI& g) {
             l.ghoulTownEnabled = true;
             g.levelNumber = 20;
             g.bossBarFill->setScaleX(0.04f);
         },
         false},
        {"ghoul boss level, no boss bar",
         [](gameEngine& l, gameGUI& g) {
             l.ghoulTownEnabled = true;
             g.levelNumber = 30;
             g.bossBarFill = nullptr;
         },
         false},
        {"ghoul boss level, boss standing",
         [](gameEngine& l, gameGUI& g) {
             l.ghoulTownEnabled = true;
             g.levelNumber = 20;
             g.bossBarFill->setScaleX(0.05f);
         },
         true},
        {"ghoul level between bosses",
         [](gameEngine& l, gameGUI& g) {
             l.ghoulTownEnabled = true;
             g.levelNumber = 21;
             g.bossBarFill->setScaleX(0.0f);
         },
         true},
        {"boss beaten outside ghoul mode",
         [](gameEngine&, gameGUI& g) {
             g.levelNumber = 20;
             g.bossBarFill->setScaleX(0.0f);
         },
         true},
    };
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("Balken_Green.png");
    // The bar hangs on the interface and is also kept in this local pointer, because one row sets
    // bossBarFill to null and the next needs it back.
    m_gui->addChild(bar);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Every field a row may change is put back first. Without this the invincibility left by a
        // counted hit, for one, would make the next row's hit cost nothing.
        m_level->inBubble = false;
        m_level->levelWon = false;
        m_level->invincibleFrames = 0;
        m_level->heroState = 1;
        m_level->runFrames = 0;
        m_level->ghoulTownEnabled = false;
        m_gui->levelNumber = 5;
        m_gui->bossBarFill = bar;
        bar->setScaleX(1.0f);
        m_gui->heroPower = 3;
        row.set(*m_level, *m_gui);
        // Read after the row's change, because the "still invincible" row sets the count to 1 and
        // an ignored hit must leave that 1 alone.
        const int invincibleBefore = m_level->invincibleFrames;
        m_level->GetroffenFunc();
        EXPECT_EQ(m_gui->heroPower, row.counts ? 2 : 3);
        EXPECT_EQ(m_level->invincibleFrames, row.counts ? 59 : invincibleBefore);
        // A counted hit starts a blink on the hero. It is stopped and he is shown again, so that
        // blinks do not pile up from row to row.
        m_hero->stopAllActions();
        m_hero->setVisible(true);
    }
}

TEST_F(HeroHit, TheLastHeartEndsInDeathWithoutInvincibilityOrBlink) {
    m_gui->heroPower = 1;
    m_level->GetroffenFunc();
    EXPECT_EQ(m_gui->heroPower, 0);
    EXPECT_EQ(m_level->heroState, kDead);
    // Zero here tells the fatal hit apart from a counted one, which would leave 59.
    EXPECT_EQ(m_level->invincibleFrames, 0);
    EXPECT_TRUE(shows(m_hat, "Pim_Hat_Dead.png")) << "no hat change";
    EXPECT_FALSE(blinks()) << "the hero only hops out of the level";
}

TEST_F(HeroHit, AHitWhileGameOverIsUpCountsForNothing) {
    m_gui->gameOverShown = true;
    m_level->GetroffenFunc();
    EXPECT_EQ(m_gui->heroPower, 3);
    EXPECT_NE(m_level->heroState, kDead) << "an ignored hit is no death";
    EXPECT_EQ(m_level->invincibleFrames, 0);
    // No running action means that neither the blink nor the hop of the death has begun.
    EXPECT_EQ(m_hero->getNumberOfRunningActions(), 0u);
}

TEST_F(HeroHit, GhoulHitsSlowTheRunPauseTouchesAndFlashRed) {
    addFrame("hitEffectZombie.png", 16, 8);
    m_level->ghoulTownEnabled = true;
    m_gui->levelNumber = 3;
    // One speed lies above the cap of 1.5 and one below it: 22 is cut to 1.5, while 1 stays, so
    // the hit never speeds a slow run up.
    m_level->runSpeedRight = 22.0f;
    m_level->runSpeedLeft = 1.0f;
    // A copy of the child list, taken before the hit. The flash is then found as the one child
    // that is not in it.
    const std::vector<engine::Node*> before = m_level->getChildren();
    const std::size_t children = before.size();
    m_level->GetroffenFunc();
    EXPECT_FLOAT_EQ(m_level->runSpeedRight, 1.5f);
    EXPECT_FLOAT_EQ(m_level->runSpeedLeft, 1.0f) << "slower runs stay";
    EXPECT_EQ(m_level->hitCooldownFrames, 29);
    ASSERT_EQ(m_level->getChildrenCount(), children + 1);
    engine::Node* flash = nullptr;
    for (engine::Node* child : m_level->getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) flash = child;
    }
    ASSERT_NE(flash, nullptr);
    // Layer 5 puts the flash above the hero at 3 and the hat at 4, but below the interface, which
    // SetUp adds at 6.
    EXPECT_EQ(flash->getLocalZOrder(), 5);
    EXPECT_EQ(flash->getOpacity(), 0);
    // The centre of the 480 by 320 view. The 16 by 8 test frame has unequal sides, so the two
    // scale factors differ and a mix-up of width and height would show.
    EXPECT_EQ(flash->getPosition(), (engine::Vec2{240.0f, 160.0f}));
    EXPECT_FLOAT_EQ(flash->getScaleX(), 30.0f);  // 480 over 16
    EXPECT_FLOAT_EQ(flash->getScaleY(), 40.0f);  // 320 over 8
    stepFrames(9);
    EXPECT_EQ(flash->getOpacity(), 255) << "faded in over 0.15 s";
    stepFrames(10);
    EXPECT_EQ(m_level->getChildrenCount(), children) << "faded out and gone";
}

TEST_F(HeroHit, TheFatalGhoulHitSlowsTheRunButShowsNoFlash) {
    addFrame("hitEffectZombie.png", 16, 8);
    m_level->ghoulTownEnabled = true;
    m_gui->levelNumber = 3;
    m_gui->heroPower = 1;
    m_level->runSpeedLeft = 22.0f;
    const std::size_t children = m_level->getChildrenCount();
    m_level->GetroffenFunc();
    EXPECT_EQ(m_level->heroState, kDead);
    EXPECT_FLOAT_EQ(m_level->runSpeedLeft, 1.5f);
    EXPECT_EQ(m_level->hitCooldownFrames, 29);
    // The child count is unchanged, so no flash was added, although the slower run and the
    // cooldown still apply.
    EXPECT_EQ(m_level->getChildrenCount(), children);
}

TEST_F(HeroHit, OnlyEdition3ChangesTheHat) {
    // The hearts are those before the hit, and the hat follows what is left: 5 leaves 4 and gives
    // the helmet, 3 leaves 2 and gives the hat. No row goes down to 0, so death does not come into
    // it.
    const struct {
        int edition;
        int hearts;
        const char* hat;
    } rows[] = {
        {3, 5, "Pim_Helm_Standard.png"},  // four left: the helmet
        {3, 3, "Pim_Hat_Standard.png"},  {3, 2, "Pim_Hat_Standard.png"},
        {1, 5, "Pim_Hat_Dead.png"},      {2, 3, "Pim_Hat_Dead.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        SCOPED_TRACE(row.hearts);
        m_level->edition = row.edition;
        m_level->invincibleFrames = 0;
        m_gui->heroPower = row.hearts;
        // Back to the marker picture, or a hat set by an earlier row could pass for one set by
        // this hit.
        m_hat->setSpriteFrame("Pim_Hat_Dead.png");
        m_level->GetroffenFunc();
        EXPECT_EQ(m_gui->heroPower, row.hearts - 1);
        EXPECT_TRUE(shows(m_hat, row.hat));
    }
}

TEST_F(HeroHit, WithoutTheInterfaceNothingIsTaken) {
    // This clears the shared instance; m_gui was added to the level as a child and is not removed
    // from it here.
    gameGUI::setSharedHelperToNULL();
    ASSERT_EQ(gameGUI::sharedInstance(), nullptr);
    m_level->GetroffenFunc();
    EXPECT_EQ(m_level->invincibleFrames, 0);
    EXPECT_NE(m_level->heroState, kDead);
}

}  // namespace
