/*
 * Runs one frame of the level as a fixed chain of passes over the engine object, some of which can
 * end the step early. Game over is tested first and leaves only the death pose; then pause, idle
 * time, rewind and the win check decide whether the hero moves at all. The passes talk through the
 * engine's fields, so their order matters: holdJump adds to jumpSpeed before Jump takes its decay
 * off, and Jump hands a finished rise to Fallen. Speeds and counters change by fixed amounts per
 * call and dt is ignored, so one call has to stand for one frame.
 */
#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"

#include <engine/ActionAppearance.h>
#include <engine/Audio.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>

#include <algorithm>

namespace {

using levelFacts::kIdleOverlayAfter;
constexpr int kAutoPauseAt = 720;          // frames (12 s) without a touch, other editions
constexpr float kOverlayFadeIn = 0.25f;
constexpr float kFullSpeed = 22.0f;
constexpr int kSustainEnd = 29;  // frames of a held jump
constexpr int kSustainBoostFrom = 11;
constexpr float kSustainBoost = 0.5f;  // per frame, against the jump's decay
using heroStates::kSwimStrokePhase;
constexpr int kWaterPhase = 3;
constexpr int kSwimStrokeSkipTo = 25;
constexpr int kPhaseResetAt = 20;
constexpr int kPhaseResetAtGhoul = 14;
constexpr float kItemFadeSeconds = 0.5f;
constexpr int kBoostDEffectTag = 21;
constexpr float kEdition1DeadX = 138.0f;
constexpr float kEdition1DeadWidth = 48.0f;
constexpr float kEdition1DeadHeight = 54.0f;

// A missing interface counts as not paused, so code behind a true result may use gui without a
// null test of its own.
[[nodiscard]] bool interfacePaused(const gameGUI* gui) { return gui != nullptr && gui->busyFlag; }

void stopMusic() {
    engine::AudioEngine::shared().stop(engine::SettingsStore::shared().getInt("BackgroundVariable"));
}

/// The hero has died: only the dead pose plays from now on.
void playDeath(gameEngine& s, gameGUI& gui) {
    if (!s.ghoulTownEnabled) gui.Update();
    // The state is set to dead below, so the music, the running actions and the picture are dealt
    // with in the first dead frame and not again in the next ones.
    if (s.heroState != heroStates::kDead) {
        s.stopAllActions();
        stopMusic();
        if (s.heroSprite != nullptr) {
            if (!s.ghoulTownEnabled && s.edition != 1) s.heroSprite->stopAllActions();
            if (s.edition == 1) {
                s.heroSprite->setTextureRect({kEdition1DeadX, 0.0f, kEdition1DeadWidth, kEdition1DeadHeight});
            } else {
                s.heroSprite->setSpriteFrame("Pim_Dead.png");
            }
        }
        if (s.edition == 3 && s.hatSprite != nullptr) {
            s.hatSprite->setSpriteFrame(gui.heroPower == 4 ? "Pim_Helm_Dead.png" : "Pim_Hat_Dead.png");
        }
        s.heroState = heroStates::kDead;
        // heroState has to be dead before this call, because pimAnimation picks the hat's picture
        // from it.
        s.pimAnimation();
        if (s.mergedDailyLevel && s.edition == 1) objcppwrapper::ObjCppInterface::disableAds();
    }
    s.heroState = heroStates::kDead;
}

/// While paused a held run slides out and the buttons show released; true when the step goes on.
bool pauseBranch(gameEngine& s, gameGUI* gui) {
    if (!interfacePaused(gui)) {
        s.Camera();
        const bool overlayUp = s.edition == 1 && s.tapToContinueCount > kIdleOverlayAfter;
        if (gui != nullptr && !s.levelWon && !overlayUp) gui->Update();
        return true;
    }
    if (!s.speedLevel) {
        if (s.runSpeedRight > 0.0f) {
            s.runSpeedLeft = 0.0f;
            // The factor turns the speed negative, which marks a run that slides out: 22 becomes
            // -44. Being no longer above zero, it fails this test in the next paused frames and is
            // not doubled again.
            s.runSpeedRight *= -2.0f;
        } else if (s.runSpeedLeft > 0.0f) {
            s.runSpeedRight = 0.0f;
            s.runSpeedLeft *= -2.0f;
        }
    }
    s.jumpHeld = false;
    s.jumpSustain = false;
    gui->jumpButton(false);
    gui->shootButton(false);
    gui->rightButton(false);
    gui->leftButton(false);
    s.rightHeld = false;
    s.leftHeld = false;
    if (gui->cameraWhilePaused) s.Camera();
    // busyFlag is read afresh here, since it was true on entry. A pause with cameraWhilePaused set
    // lets the step go on, so later passes have to test for the pause themselves.
    return !(gui->busyFlag && !gui->cameraWhilePaused);
}

/// Idle frames: edition 1 freezes behind its overlay, the others open the pause menu. True when
/// the step goes on.
bool idleRule(gameEngine& s, gameGUI* gui) {
    engine::Node* overlay = s.tapToContinuePicture;
    engine::Node* button = s.tapToContinueMenu;
    if (s.edition == 1 && !s.levelWon && s.tapToContinueCount <= kIdleOverlayAfter) {
        if (overlay != nullptr) overlay->setVisible(false);
        if (button != nullptr) button->setVisible(false);
    }
    if (!interfacePaused(gui) && s.tutorialPause == 0) s.tapToContinueCount += 1;
    const bool overlayShown = overlay != nullptr && overlay->isVisible();
    // These situations keep the count at zero, so time spent in them does not count as idle. Once
    // the overlay is visible, a cleared tapToContinueEnabled alone no longer resets the count.
    if (s.rewindActive || s.onPlatform || s.swimming != 0 || s.onRope ||
        (!s.tapToContinueEnabled && !overlayShown)) {
        s.tapToContinueCount = 0;
    }
    if (s.edition != 1) {
        // The count runs on past 720, and the test for equality keeps the frames after it from
        // opening the menu again.
        if (s.tapToContinueCount == kAutoPauseAt && gui != nullptr) gui->pushBreak(gui);
        return true;
    }
    // overlayShown was read before the overlay is made visible further down, so the button follows
    // the overlay one frame later.
    if (button != nullptr) button->setVisible(overlayShown);
    // pauseBranch leaves out Update while the interface is paused, so edition 1 makes up for it
    // here.
    if (interfacePaused(gui)) gui->Update();
    if (s.tapToContinueCount <= kIdleOverlayAfter) return true;
    if (overlay != nullptr) {
        if (s.tapToContinueCount == kIdleOverlayAfter + 1 && !s.levelWon) {
            engine::AudioEngine::shared().pause(engine::SettingsStore::shared().getInt("BackgroundVariable"));
            overlay->setOpacity(0);
            overlay->runAction(engine::FadeIn::create(kOverlayFadeIn));
        }
        overlay->setVisible(true);
    }
    return false;
}

/// Pickups, the goal and the object pass; false when the level was won this frame.
bool levelObjects(gameEngine& s, const gameGUI* gui) {
    if (interfacePaused(gui)) return true;
    s.checkCoins();
    const bool wonBefore = s.levelWon;
    s.GewonnenFkt();
    // Only the frame in which levelWon changes ends the step. When the level was won earlier, the
    // step goes on but leaves out moveItems.
    if (s.levelWon != wonBefore) {
        s.unscheduleAllCallbacks();
        return false;
    }
    if (!s.levelWon && s.tutorialPause == 0) s.moveItems();
    return true;
}

void resumeRun(gameEngine& s, const gameGUI* gui) {
    // The request stays pending while the hero is in the air. On the ground it is used up even if
    // neither button shows as pressed.
    if (s.jumpAirborne || s.fallAirborne || s.pendingRunResume == 0.0f) return;
    if (gui != nullptr && gui->rightButtonOverlay != nullptr && gui->rightButtonOverlay->isVisible()) {
        s.runSpeedRight = kFullSpeed;
    } else if (gui != nullptr && gui->leftButtonOverlay != nullptr && gui->leftButtonOverlay->isVisible()) {
        s.runSpeedLeft = kFullSpeed;
    }
    s.pendingRunResume = 0.0f;
}

/// The super costume's frames give way to the costume the player chose.
void endSuperCostume(gameEngine& s) {
    s.superCostume = false;
    // Cleared first and set again only in the kid branch, as pimAnimation shrinks the hat's place
    // by this flag. If several costumes are set, the original comes before the kid and the kid
    // before the girl.
    s.kidCostume = false;
    auto& frames = engine::SpriteFrameCache::getInstance();
    const auto& store = engine::SettingsStore::shared();
    frames.removeSpriteFramesFromFile("Pim_Super.plist");
    if (store.getBool("IAPOriginalPimEnabled")) {
        frames.removeSpriteFramesFromFile("Pim.plist");
        frames.addSpriteFramesWithFile("Pim.plist");
    } else if (store.getBool("IAPKidPimEnabled")) {
        frames.addSpriteFramesWithFile("Pim_Kid.plist");
        s.kidCostume = true;
    } else if (store.getBool("IAPGirlPimEnabled")) {
        frames.addSpriteFramesWithFile("Pim_Girl.plist");
    }
}

void fadeMiniGameItems(gameEngine& s) {
    s.items.forEach([](engine::Sprite* item) {
        const LevelObjectRecord* record = findObjectRecord(item);
        if (record != nullptr && record->kind == 2.0f && record->state == 3) {
            item->runAction(engine::FadeOut::create(kItemFadeSeconds));
        }
    });
}

template <class T>
void countDown(T& frames) {
    frames = std::max(T{0}, frames - T{1});
}

void countDowns(gameEngine& s) {
    const float superBefore = s.superFrames;
    const std::int32_t fadeBefore = s.itemFadeFrames;
    countDown(s.superFrames);
    countDown(s.magnetFrames);
    countDown(s.gravityFrames);
    countDown(s.itemFadeFrames);
    countDown(s.invincibleFrames);
    if (s.invincibleFrames == 0) s.invincibleEffect = false;
    // This fires on the step from 2 to 1, one frame before the count runs out, and so once per
    // costume. The count has to hold whole frames to meet the value 1.
    if (s.superFrames == 1.0f && superBefore > 1.0f && s.edition == 3) endSuperCostume(s);
    if (s.itemFadeFrames == 1 && fadeBefore > 1) fadeMiniGameItems(s);
    // A cannon flight ends when the hero is back on his feet; the next cannon may fire him again.
    if (s.cannonShot && !s.jumpAirborne && !s.fallAirborne && s.heroState != heroStates::kCannonball)
        s.cannonShot = false;
}

/// A held jump keeps its speed from its 11th to its 29th frame.
void holdJump(gameEngine& s) {
    if (!s.jumpSustain) return;
    int q = s.jumpProgress;
    if (s.jumpPhase != kWaterPhase) {
        // Jump takes its decay off later in the same frame, so 0.5 added here cancels the usual
        // 0.5. An ordinary held jump gets this for counts 11 to 29, which is 19 frames.
        if (q >= kSustainBoostFrom) s.jumpSpeed += kSustainBoost;
        if (s.jumpPhase == kSwimStrokePhase) {
            // Out of the water a swim stroke has a short hold: a count of 0 jumps to 25 and is
            // stored as 26, so four boosted frames, 26 to 29, remain.
            if (q <= kSwimStrokeSkipTo - 1 && s.swimming == 0) q = kSwimStrokeSkipTo;
        } else if (q == (s.ghoulTownEnabled ? kPhaseResetAtGhoul : kPhaseResetAt)) {
            s.jumpPhase = 0;
        }
        if (q >= kSustainEnd) {
            s.jumpSustain = false;
            q = 0;
        }
    }
    s.jumpProgress = q + 1;
}

void checkpointBoost(gameEngine& s) {
    // Until activateBoostD returns 1 the request stays set and is tried again in the next frame.
    if (!s.boostDRequest || s.activateBoostD() != 1) return;
    s.boostDRequest = false;
    if (s.heroSprite == nullptr) return;
    if (engine::Node* effect = s.heroSprite->getChildByTag(kBoostDEffectTag))
        effect->removeFromParentAndCleanup(true);
}

}  // namespace

void gameEngine::update(float dt) {
    (void)dt;
    gameGUI* gui = gameGUI::sharedInstance();
    if (ghoulTownEnabled && gui != nullptr) gui->UpdateLetters();
    // A rewinding step returns before the checkVisibility near the end, so it gets its call here.
    if (rewindActive) checkVisibility();
    // The field is flag and counter in one: zero means not swimming, and any other value grows by
    // one per call, paused frames included.
    if (swimming != 0) swimming += 1;
    if (gui != nullptr && gui->gameOverShown) {
        playDeath(*this, *gui);
        return;
    }
    if (!pauseBranch(*this, gui) || !idleRule(*this, gui)) return;
    calculateTimeBackArray();
    if (rewindActive) {
        Wolken();
        return;
    }
    if (!levelObjects(*this, gui)) return;
    Wolken();
    countDown(hitCooldownFrames);
    // The flag was false at the top of this step, so it can be true here only if a pass in between
    // raised it.
    if (gui != nullptr && gui->gameOverShown) GameOver();
    resumeRun(*this, gui);
    countDowns(*this);
    calcGhostEffect();
    holdJump(*this);
    // A paused step gets this far only with cameraWhilePaused set. These three passes are held
    // back then, while those below still run.
    if (!interfacePaused(gui)) {
        Collision();
        Bewegen();
        Rutschen();
    }
    Beschleunigen();
    schraegeTiles();
    // Jump goes before Fallen, because at the top of a jump it clears jumpAirborne and sets the
    // fall speed that Fallen carries on with in the same frame.
    Jump();
    Fallen();
    swimAnimation();
    schwingAnimation();
    calcStoneEffekt();
    wallFog();
    checkRope();
    checkVisibility();
    calcSeil();
    pimAnimation();
    checkpointBoost(*this);
}
