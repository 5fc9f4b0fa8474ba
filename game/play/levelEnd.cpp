/*
 * Ends a level in one of three ways: the hero dies, wins, or is faded over into a boss fight.
 * GewonnenFkt tests the hero against the goal and hands over to startBossFade or win; win calls
 * WonEnd for the sound, the hero's state and the HUD. GameOver and WonEnd both stop the scene's
 * actions and the music and flush the settings store as their last step, so values meant for that
 * save must be set before. The flags heroState, levelWon and bossTransition keep an ending from
 * starting twice.
 */
#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"
#include "play/heroPhysics.h"
#include "play/levelShows.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <cmath>

namespace {

constexpr float kDeathJumpSeconds = 1.5f;
constexpr engine::Vec2 kDeathJump{0.0f, -300.0f};
constexpr float kDeathJumpHeight = 250.0f;
constexpr engine::Rect kEdition1DeadRect{138.0f, 0.0f, 48.0f, 54.0f};
using heroStates::kHelmetPower;

constexpr int kBossEveryEdition2 = 8;
constexpr int kBossEveryGhoul = 10;
constexpr int kBossEvery = 20;
constexpr int kZBossFade = 10;
using levelFacts::kZHero;
constexpr float kBossFadeIn = 1.0f;
constexpr float kBossFadeHold = 0.5f;
constexpr float kBossFadeOut = 1.0f;

// In frames, and exclusive: 61 frames left are carried into the next part, 60 are stored as 0.
constexpr std::int32_t kCarriedInvincibleAbove = 60;
constexpr float kWonFade = 0.5f;

[[nodiscard]] engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

void stopMusic() { engine::AudioEngine::shared().stop(settings().getInt("BackgroundVariable")); }

/// The level's end may be the last thing the app does: the store goes to disk now.
void saveStore() {
    if (!settings().flush()) engine::logError("level", "the level's end could not be saved yet");
}

[[nodiscard]] bool tutorialRunning() {
    return settings().getInt("tutorialVar") == 1 && !settings().getBool("tutorialFinish");
}

[[nodiscard]] bool editionWithHat(const gameEngine& s) { return s.edition != 1 && s.edition != 2; }

void disableTouches(const gameEngine& s) {
    if (s.touchListener != nullptr) s.touchListener->setEnabled(false);
}

// Needs a goal that is not null; GewonnenFkt checks this first. The area is not centred on the
// goal: with tiles of 32 and the goal at x 1000, edition 1 covers 904 to 1064, while the last
// ghoul part covers 872 to 1096 and earlier parts 1064 to 1160.
[[nodiscard]] engine::Rect goalArea(const gameEngine& s) {
    const engine::Vec2 at = s.goal->getPosition();
    const float h = s.goal->getBoundingBox().size.height;
    const float t = hero::tile(s);
    const float y = at.y - 0.5f * h;
    if (s.ghoulTownEnabled) {
        return s.levelPartCurrent == s.levelPartCount ? engine::Rect{at.x - 4.0f * t, y, 7.0f * t, h}
                                                      : engine::Rect{at.x + 2.0f * t, y, 3.0f * t, h};
    }
    if (s.edition == 1) return {at.x - 3.0f * t, y, 5.0f * t, h};
    return {at.x, y, 5.0f * t, h};
}

// Level 0 must be ruled out first, because 0 divides evenly by every interval. Level 30 has a boss
// in ghoul mode (30 % 10 is 0) but not in the plain editions (30 % 20 is 10).
[[nodiscard]] bool bossLevel(const gameEngine& s, int level) {
    if (level <= 0 || s.edition == 1) return false;
    if (s.edition == 2) return level % kBossEveryEdition2 == 0;
    return level % (s.ghoulTownEnabled ? kBossEveryGhoul : kBossEvery) == 0;
}

void showDeadPose(gameEngine& s) {
    if (s.edition == 1) {
        s.heroSprite->setTextureRect(kEdition1DeadRect);
        return;
    }
    s.heroSprite->setSpriteFrame("Pim_Dead.png");
    const gameGUI* gui = gameGUI::sharedInstance();
    if (s.edition != 2 && s.hatSprite != nullptr) {
        const bool helmet = gui != nullptr && gui->heroPower == kHelmetPower;
        s.hatSprite->setSpriteFrame(helmet ? "Pim_Helm_Dead.png" : "Pim_Hat_Dead.png");
    }
}

void deathAds(const gameEngine& s) {
    if (s.mergedDailyLevel && s.edition == 1) {
        objcppwrapper::ObjCppInterface::disableAds();
        return;
    }
    // A `tutorialVar` of 5 needs its own test, since tutorialRunning answers true only for 1.
    if (!tutorialRunning() && settings().getInt("tutorialVar") != 5 && !s.ghoulTownEnabled)
        objcppwrapper::ObjCppInterface::enableAds();
}

void startBossFade(gameEngine& s) {
    // The boss path never sets levelWon, so this flag is what stops a hero still standing in the
    // goal from stacking a second fade.
    if (s.bossTransition) return;
    if (s.ghoulTownEnabled) stopMusic();
    s.swimming = 0;
    if (s.heroSprite != nullptr && s.heroSprite->getParent() == &s) s.reorderChild(s.heroSprite, kZHero);
    s.bossTransition = true;
    engine::LayerColor* black =
        engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, s.visibleWidth, s.visibleHeight);
    if (black != nullptr) {
        // The layer is created opaque; it has to start at 0 or the screen would turn black at once
        // instead of over the fade-in.
        black->setOpacity(0);
        s.addChild(black, kZBossFade);
        // The fight is set up one second in, when the black is complete, so the change is hidden.
        // The layer holds for half a second, fades out and is then handed to Loeschen. The
        // callbacks keep a reference to the scene, which must outlive them.
        black->runAction(engine::Sequence::create(
            engine::FadeIn::create(kBossFadeIn), engine::CallFunc::create([&s] { s.StartBossFight(); }),
            engine::DelayTime::create(kBossFadeHold), engine::FadeOut::create(kBossFadeOut),
            shows::thenLoeschen(s)));
    } else {
        s.StartBossFight();
    }
    s.runSpeedLeft = 0.0f;
    // abs makes the result negative whatever the sign was: 5 and -5 both become -10.
    s.runSpeedRight = -2.0f * std::abs(s.runSpeedRight);
    s.jumpSustain = false;
    s.jumpHeld = false;
    disableTouches(s);
}

void fadeOutHero(gameEngine& s) {
    const bool hat = editionWithHat(s) && s.hatSprite != nullptr;
    s.heroSprite->runAction(engine::FadeTo::create(kWonFade, 0));
    if (hat) s.hatSprite->runAction(engine::FadeTo::create(kWonFade, 0));
    // Captures `hat` by value because the callback runs after this function has returned. It is
    // tied to the bubble's fade if there is one, otherwise to a second fade on the hero.
    const auto hide = [&s, hat] {
        if (s.bubbleSprite != nullptr) s.bubbleSprite->setVisible(false);
        s.heroSprite->setVisible(false);
        if (hat) s.hatSprite->setVisible(false);
    };
    engine::Node* fading =
        s.bubbleSprite != nullptr ? static_cast<engine::Node*>(s.bubbleSprite) : s.heroSprite;
    fading->runAction(
        engine::Sequence::create(engine::FadeTo::create(kWonFade, 0), engine::CallFunc::create(hide)));
}

// The settings are written before WonEnd because WonEnd flushes the store. The hero's fade starts
// after it, since WonEnd may still change the hero's frame and animation.
void win(gameEngine& s) {
    s.levelWon = true;
    // The next part of a level reads these back as it loads.
    settings().setInt("1tempPotsInThisParts", s.potsThisPart);
    const bool carried = s.ghoulTownEnabled && s.invincibleFrames > kCarriedInvincibleAbove;
    settings().setInt("1tempImmortalTime", carried ? s.invincibleFrames : 0);
    if (s.ghoulTownEnabled) {
        for (engine::Sprite* clover : {s.shamrockSpriteA, s.shamrockSpriteB})
            if (clover != nullptr) clover->runAction(engine::FadeOut::create(kWonFade));
    }
    s.WonEnd();
    fadeOutHero(s);
    s.runSpeedLeft = 0.0f;
    // Only a positive speed is turned round, 5 to -10; one that is already negative stays as it
    // is.
    if (s.runSpeedRight > 0.0f) s.runSpeedRight *= -2.0f;
    s.jumpSustain = false;
    s.jumpHeld = false;
    disableTouches(s);
    if (s.edition == 1) {
        s.countWonMissions();
        s.saveDailyMissionsValues();
    }
}

}  // namespace

void gameEngine::GameOver() {
    if (heroState == heroStates::kDead) return;
    stopAllActions();
    stopMusic();
    heroState = heroStates::kDead;
    if (heroSprite != nullptr) {
        // Old actions go first: stopping them after the jump has begun would cancel the jump too.
        heroSprite->stopAllActions();
        heroSprite->runAction(engine::JumpBy::create(kDeathJumpSeconds, kDeathJump, kDeathJumpHeight, 1));
        showDeadPose(*this);
    }
    pimAnimation();
    deathAds(*this);
    if (gameGUI* gui = gameGUI::sharedInstance()) {
        gui->startEffectOut();
        gui->gameOver();
    }
    if (heroSprite != nullptr) heroSprite->setVisible(true);
    saveStore();
}

// Reaching the goal area or a set goalRequest is enough to end the level. Outside ghoul mode a
// bonus level never ends here. The request is used up only once an ending is really due, so it
// survives the early returns.
void gameEngine::GewonnenFkt() {
    if (bonusLevel != 0 && !ghoulTownEnabled) return;
    if (heroSprite == nullptr) return;
    const bool atGoal = goal != nullptr && heroSprite->getBoundingBox().intersectsRect(goalArea(*this));
    if (!atGoal && !goalRequest) return;
    if (levelWon) return;
    goalRequest = false;
    const gameGUI* gui = gameGUI::sharedInstance();
    // Without a HUD the level number counts as 0, which is never a boss level, so the win is
    // plain.
    if (bossLevel(*this, gui != nullptr ? gui->levelNumber : 0)) {
        startBossFade(*this);
    } else {
        win(*this);
    }
}

void gameEngine::WonEnd() {
    disableTouches(*this);
    stopAllActions();
    stopMusic();
    const bool partLeft = ghoulTownEnabled && levelPartCurrent != levelPartCount;
    hero::playEffect(*this, partLeft ? "GetALife" : "Complete");
    // A swimming hero keeps its state and picture; the others are put back to running, with
    // heroState set before pimAnimation is called.
    if (swimming == 0) {
        if (edition != 1 && heroSprite != nullptr) heroSprite->setSpriteFrame("Pim_Run_0005.png");
        heroState = heroStates::kRunning;
        pimAnimation();
        runFrameCount = 0.0f;
    }
    if (!tutorialRunning() && !ghoulTownEnabled) objcppwrapper::ObjCppInterface::enableAds();
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->gewonnenFkt();
    saveStore();
}
