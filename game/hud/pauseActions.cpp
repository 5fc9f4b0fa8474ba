/*
 * Handles the buttons of the pause menu and the HUD: resuming, restarting, leaving for the map or
 * the daily lobby, and switching sound, music, recording and the control overlay. The handlers
 * share the layer's flags, above all busyFlag, which is true from the pause until the resume has
 * finished, and they keep lasting choices in the settings store. Resuming starts the outward
 * slides and leaves the change of state to a delayed BreakVisibility. Ways out of a level run
 * tearDownLevel first and leaveLevel second, so that the level has stopped before the scene is
 * replaced.
 */
#include "hud/gameGUI.h"

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "popups/subscriptionPopup.h"

#include <engine/Actions.h>
#include <engine/Audio.h>
#include <engine/Director.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TransitionFade.h>

#include <array>
#include <string>

namespace {

using engine::Vec2;

constexpr float kBossBarFade = 0.3f;
constexpr float kBoostsReturnAfter = 0.2f;
constexpr float kBoostsReturn = 0.45f;
// Added to the row's resting height: a button starts at topEdge - 23 + 130, that is 107 above the
// top edge and out of view.
constexpr float kBoostsRaised = 130.0f;
constexpr float kBoostRowY = 23.0f;
constexpr std::array<float, 4> kBoostRowX = {28, 63, 98, 133};
constexpr float kProgressItemAfter = 0.3f;
constexpr float kProgressItemFade = 0.1f;
constexpr float kMenuSlide = 0.45f;
// Counted from the end of the slide, so the menu is hidden 0.45 + 0.3 = 0.75 s after the resume.
// kQuickChooserAfter names the same moment as a single number; a change to one calls for a look at
// the other.
constexpr float kMenuHiddenAfter = 0.3f;
constexpr float kQuickChooserAfter = 0.75f;
constexpr float kProgressTurn = 0.2f;
constexpr float kMapFade = 0.2f;
constexpr float kLobbyFade = 1.2f;
using hud::kSpinnerShade;
constexpr int kEloLeft = -12;
constexpr int kRecordBlinks = 258;
constexpr int kAchievementSocialPage = 6;
constexpr int kAchievementShared = 7;
constexpr int kAchievementFull = 100;
constexpr int kZSubscription = 100;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// The move is relative, so the caller must know where the node stands. The menu column comes to
// rest one screen width from where pushBreak placed it, and the next pause sets fresh positions,
// so errors do not add up.
void slideBy(engine::Node* node, float dx) { hud::runOn(node, engine::MoveBy::create(kMenuSlide, {dx, 0})); }

}  // namespace

// Reverses pushBreak in two stages. The animations and the music start now, while busyFlag,
// pauseMenuOpen and playRunning keep their paused values until BreakVisibility runs 0.75 s later.
void gameGUI::pushResume(engine::Ref* sender) {
    (void)sender;
    // Needs a pause in progress: pushBreak sets busyFlag and enables the menu. A finished level,
    // won or lost, cannot be resumed.
    if (levelWonFlag || gameOverShown || !busyFlag || pauseMenu == nullptr || !pauseMenu->isEnabled()) return;
    // A second resume (or pause) waits for BreakVisibility.
    pauseMenu->setEnabled(false);
    lockKeyPad();
    hud::setOpacity(gemIcon, 0);
    hud::setOpacity(gemLabel, 0);
    hud::playEffect("Continue");
    startEffectIn();
    if (bossLevel()) {
        for (engine::Sprite* part : {bossBarBack, bossBarFill, bossBarFrame})
            hud::runOn(part, engine::FadeIn::create(kBossBarFade));
    }
    // The boost buttons drop back into the top bar from above.
    engine::MenuItem* boosts[] = {boostItemA, boostItemB, boostItemC, boostItemD};
    for (std::size_t i = 0; i < std::size(boosts); ++i) {
        engine::MenuItem* item = boosts[i];
        if (item == nullptr) continue;
        // Ends the drop and wobble given by dropBoostRow, which would otherwise go on changing the
        // button after it is placed above the screen.
        item->stopAllActions();
        item->setPosition(wideInsetX + kBoostRowX[i], topEdge - kBoostRowY + kBoostsRaised);
    }
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kBoostsReturnAfter), engine::CallFunc::create([this] {
            // The items are read again when the callback runs, 0.2 s later, so the null check is
            // repeated here.
            for (engine::MenuItem* item : {boostItemA, boostItemB, boostItemC, boostItemD}) {
                if (item == nullptr) continue;
                item->runAction(engine::MoveTo::create(kBoostsReturn, slideHomeOf(item)));
                item->runAction(hud::breathe(1.1f, 1.05f, 1.05f, 1.1f));
            }
        })));
    hud::runOn(progressItem, hud::fadeAfter(kProgressItemAfter, kProgressItemFade));
    // The pause moved the bar by relative steps that may still be running, so it gets an absolute
    // place instead of a reversed move.
    hud::placeNow(progressBack, progressBarPlace());
    // Has to name the same track that pushBreak paused; both read its id from this setting.
    engine::AudioEngine::shared().resume(settings().getInt("BackgroundVariable"));

    // One full screen width, the distance slidePauseIn used. Nodes of the right column leave to
    // the right, those of the left column to the left.
    const float w = rightEdge;
    for (engine::Node* right :
         {static_cast<engine::Node*>(resumeItem), static_cast<engine::Node*>(retryItem),
          static_cast<engine::Node*>(mainMenuItem), static_cast<engine::Node*>(pauseWorldLabel),
          static_cast<engine::Node*>(pauseLevelLabel), static_cast<engine::Node*>(recordItem)})
        slideBy(right, w);
    for (engine::Node* left : {static_cast<engine::Node*>(soundItem), static_cast<engine::Node*>(musicItem)})
        slideBy(left, -w);
    slidePausePicturesOut();
    hud::runOn(pauseShade, engine::FadeTo::create(kMenuSlide, 0));
    // The menu must stay visible until its slide is over. Until the callback clears busyFlag,
    // refusesPause also turns down a new pause.
    runAction(engine::Sequence::create(engine::DelayTime::create(kMenuSlide + kMenuHiddenAfter),
                                       engine::CallFunc::create([this] { BreakVisibility(); })));
    if (settings().getBool("QuickChoose") && ghoulTownLook && quickChooseMenu == nullptr &&
        tutorialNumber == 0) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kQuickChooserAfter),
                                           engine::CallFunc::create([this] {
                                               // Checked a second time because a chooser may have
                                               // been made during the 0.75 s wait.
                                               if (quickChooseMenu == nullptr) createQuickChooseMenu();
                                           })));
    }
    if (gameEngine* level = gameEngine::sharedInstance()) level->setTapToContinueCount(0);
}

// Stops the level's touches and scheduled callbacks, then drops the shared pointer. Whatever still
// needs the level, such as saving its daily values, has to be done before this call.
void gameGUI::tearDownLevel() {
    if (gameEngine* level = gameEngine::sharedInstance()) {
        if (level->touchListener != nullptr) level->touchListener->setEnabled(false);
        level->unschedule("AnimationFkt");
        level->unscheduleUpdate();
        level->unscheduleAllCallbacks();
    }
    gameEngine::setSharedHelperToNULL();
}

// Ends the HUD's own callbacks and touches, saves, and fades to the next scene. Callers write
// their settings before this, so that the save covers them.
void gameGUI::leaveLevel() {
    unscheduleAllCallbacks();
    if (touchListener != nullptr) touchListener->setEnabled(false);
    LivePointer<gameGUI>::clearIfMine(this);
    hud::saveNow("the level left");
    // A daily level returns to its lobby with a 1.2 s fade, others to the map with a 0.2 s fade.
    engine::Scene* next = dailyPieces ? dailyChallengeScene::scene() : MapScene::scene();
    if (next == nullptr) return;
    if (engine::TransitionFade* fade =
            engine::TransitionFade::create(dailyPieces ? kLobbyFade : kMapFade, next))
        engine::Director::getInstance().replaceScene(fade);
}

// Leaves without spending a heart, storing a daily loss or calling saveToUserDefaults, unlike
// pushMainMenu.
void gameGUI::leaveUnstartedLevel() {
    tearDownLevel();
    leaveLevel();
}

// Works in two passes for an ordinary unfinished level: the first press opens the boost menu, and
// a press while restartMenuShown is set carries the restart out. Tutorials, won levels and levels
// with the heart offer shown skip the first pass.
void gameGUI::pushRestart(engine::Ref* sender) {
    (void)sender;
    // The overlay doubles as the mark of a restart under way, since it is shaded below before any
    // heart is spent. A second press then has no effect.
    if (waitOverlay != nullptr && waitOverlay->getOpacity() > 0) return;
    if (!levelWonFlag && !heartOfferShown && tutorialNumber == 0 && !restartMenuShown) {
        createRestartBoostMenu();
        return;
    }
    engine::SettingsStore& store = settings();
    hud::setOpacity(waitOverlay, kSpinnerShade);
    if (pauseMenu != nullptr) pauseMenu->setEnabled(false);
    if (!levelWonFlag) saveToUserDefaults();
    objcppwrapper::ObjCppInterface::disableAds();
    unschedule("TimePointsStart");
    unschedule("TimePoints");
    // Puts the stored progress back to the first part and saves before the interstitial is asked
    // for, because the level that starts afterwards reads its state from storage. The lambda runs
    // within this call, so capturing the store by reference is enough.
    const auto startAgain = [&store, this] {
        store.setInt("levelPart", 1);
        store.setInt("1tempPotsInThisParts", 0);
        if (ghoulTownLook) store.setFloat("xCheckPointPlayer", 0.0f);
        hud::saveNow("the restart");
        // The interstitial's end (or its absence) starts the level again.
        objcppwrapper::ObjCppInterface::startInterstitial();
    };
    // Set by pushBreak, so it applies to a restart after a pause.
    if (restartCostsHeart) {
        // Paid before the hearts are counted, so the check below sees the balance after payment. A
        // restart without gained points costs nothing.
        if (pointsGained) spendHeart();
        stopRecordBreak();
        tearDownLevel();
        if (store.getInt("iHerzLifes") != 0) {
            startAgain();
            return;
        }
        // No heart left for the restart: the map (or the lobby), not a level that stopped.
        leaveLevel();
        return;
    }
    // stopRecordBreak does nothing without a gameGUI instance, so the recording is ended before
    // the layer is left.
    stopRecordBreak();
    tearDownLevel();
    // An unfinished level starts again free of charge; a won level, or one with the heart offer
    // shown, goes to the map or the lobby.
    if (!heartOfferShown && !levelWonFlag) {
        startAgain();
        return;
    }
    hud::playEffect("Button");
    engine::AudioEngine::shared().stop(countLoopSound);
    leaveLevel();
}

void gameGUI::pushMainMenu(engine::Ref* sender) {
    (void)sender;
    engine::SettingsStore& store = settings();
    // Silent when called outside a pause, where busyFlag is false.
    if (busyFlag) hud::playEffect("Button");
    if (pauseMenu != nullptr) pauseMenu->setEnabled(false);
    potTaken1 = potTaken2 = potTaken3 = false;
    checkValue = 0;
    if (!levelWonFlag) saveToUserDefaults();
    store.setInt("1tempCheck", 0);
    // Leaving costs a heart while the level is undecided and points were gained; bonus levels are
    // exempt.
    if (!levelWonFlag && !gameOverShown && pointsGained && bonusLevel == 0) spendHeart();
    engine::AudioEngine::shared().stop(countLoopSound);
    // Giving up an undecided daily level counts as -12 points. This must come before
    // tearDownLevel, which drops the level whose values are saved here.
    if (dailyPieces && !levelWonFlag && !gameOverShown) {
        store.setInt("newEloPoints", kEloLeft);
        if (gameEngine* level = gameEngine::sharedInstance()) level->saveDailyMissionsValues();
    }
    objcppwrapper::ObjCppInterface::disableAds();
    tearDownLevel();
    leaveLevel();
}

void gameGUI::pushSound(engine::Ref* sender) {
    (void)sender;
    engine::SettingsStore& store = settings();
    soundOn = !soundOn;
    const float volume = soundOn ? 1.0f : 0.0f;
    // The application keeps its own copy as an integer, which has to follow the layer's flag.
    if (GameApplication* app = GameApplication::sharedInstance()) app->soundOn = soundOn ? 1 : 0;
    store.setBool("Sound", soundOn);
    if (edition == 1) {
        // Edition 1 has no music switch: the sound switch mutes both.
        musicOn = soundOn;
        store.setBool("Music", soundOn);
        engine::AudioEngine::shared().setVolume(store.getInt("BackgroundVariable"), volume);
    }
    hud::saveNow("the sound switch");
    hud::setItemPicture(soundItem,
                        hud::looked(soundOn ? "BreakMenuSoundOn" : "BreakMenuSoundOff", ghoulTownLook, "A"));
    hud::playEffect(ghoulTownLook ? "ButtonSound" : "Button");
}

void gameGUI::pushMusic(engine::Ref* sender) {
    (void)sender;
    hud::playEffect(ghoulTownLook ? "ButtonSound" : "Button");
    engine::SettingsStore& store = settings();
    musicOn = !musicOn;
    store.setBool("Music", musicOn);
    hud::saveNow("the music switch");
    // Only the volume changes, so a muted track keeps running and is heard again from wherever it
    // has got to.
    engine::AudioEngine::shared().setVolume(store.getInt("BackgroundVariable"), musicOn ? 1.0f : 0.0f);
    if (edition == 1) return;
    hud::setItemPicture(musicItem,
                        hud::looked(musicOn ? "BreakMenuMusicOn" : "BreakMenuMusicOff", ghoulTownLook, "A"));
}

void gameGUI::pushRecord(engine::Ref* sender) {
    (void)sender;
    if (!introRunning) hud::playEffect("Button");
    // The flag is flipped first and then passed on, so the same startVideo call serves for both
    // starting and ending a recording.
    recording = !recording;
    hud::setItemPicture(recordItem,
                        hud::looked(recording ? "stopRecord" : "startRecord", ghoulTownLook, "A"));
    recordBlinkCounter = kRecordBlinks;
    objcppwrapper::ObjCppInterface::startVideo(recording);
}

void gameGUI::stopScreenRecording() { objcppwrapper::ObjCppInterface::stopVideo(); }

void gameGUI::showScreenRecording(engine::Ref* sender) {
    (void)sender;
    hud::playEffect("Button");
    objcppwrapper::ObjCppInterface::showVideo();
}

// Switches the on-screen controls between full and faint display during play; in a pause it does
// nothing. The choice is stored under "progressBar".
void gameGUI::pushProgressEnabled(engine::Ref* sender) {
    (void)sender;
    if (busyFlag) return;
    engine::SettingsStore& store = settings();
    const bool on = !store.getBool("progressBar");
    store.setBool("progressBar", on);
    hud::saveNow("the controls switch");
    // The angles are absolute, so quick repeated taps cannot leave the arrow at an odd rotation.
    hud::runOn(progressItem, engine::RotateTo::create(kProgressTurn, on ? 180.0f : 0.0f));
    if (progressBack != nullptr) progressBack->setPositionY(progressBarPlace().y);
    engine::Node* buttons[] = {rightButtonSprite, leftButtonSprite, jumpButtonSprite, throwButtonSprite};
    engine::Node* overlays[] = {rightButtonOverlay, leftButtonOverlay, jumpButtonOverlay, throwButtonOverlay};
    if (on) {
        // Gives 240 only in edition 3 outside the ghoulTown look. There the faint state is 90 for
        // overlays and 35 for buttons; the ghoulTown look keeps its opacities when switched off.
        const int opaque = edition <= 2 || ghoulTownLook ? 255 : 240;
        for (engine::Node* part : buttons) hud::setOpacity(part, opaque);
        for (engine::Node* part : overlays) hud::setOpacity(part, opaque);
        hud::setOpacity(progressHead, 255);
        if (ghoulTownLook) hud::setOpacity(pineconeLabel, 150);
    } else if (!ghoulTownLook) {
        for (engine::Node* part : overlays) hud::runOn(part, engine::FadeTo::create(kProgressTurn, 90));
        for (engine::Node* part : buttons) hud::runOn(part, engine::FadeTo::create(kProgressTurn, 35));
        hud::runOn(progressHead, engine::FadeTo::create(kProgressTurn, 0));
    }
    hud::runOn(progressItem, hud::breathe(1.03f, 0.97f, 0.97f, 1.03f));
}

void gameGUI::pushFacebook(engine::Ref* sender) {
    (void)sender;
    hud::playEffect("Button");
    // Granted in full for the tap itself; nothing here depends on what the player does on the
    // page.
    objcppwrapper::ObjCppInterface::setAchievement(kAchievementSocialPage, kAchievementFull);
    objcppwrapper::ObjCppInterface::openFacebook();
}

void gameGUI::pushTwitter(engine::Ref* sender) {
    (void)sender;
    hud::playEffect("Button");
    if (edition != 1) objcppwrapper::ObjCppInterface::setAchievement(kAchievementShared, kAchievementFull);
    // Despite the method's name this is the same share call as in pushPostToFBTimeline, with 0 as
    // its first argument even in a daily level.
    objcppwrapper::ObjCppInterface::shareScreenToFacebook(0, nullptr);
}

void gameGUI::pushPostToFBTimeline(engine::Ref* sender) {
    (void)sender;
    hud::playEffect("Button");
    // The recording frame of this platform is none.
    objcppwrapper::ObjCppInterface::shareScreenToFacebook(dailyPieces ? 1 : 0, nullptr);
}

void gameGUI::pushVIP(engine::Ref* sender) {
    (void)sender;
    hud::playEffect(ghoulTownLook ? "close" : "Button");
    if (subscriptionPopup* offer = subscriptionPopup::newSubscriptionPopup()) addChild(offer, kZSubscription);
    // Ads are turned off whether or not a popup could be made.
    objcppwrapper::ObjCppInterface::disableAds();
}

void gameGUI::recreatePauseMenu() {}
