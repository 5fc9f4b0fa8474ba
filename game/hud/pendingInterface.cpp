/*
 * Holds the level behind the pause menu and takes that menu away again. pushBreak and
 * BreakVisibility are a pair around busyFlag and playRunning: the first sets the hold and shows
 * the nodes, the second lifts it and hides them, but moves no item and resumes no sound.
 * stopRecordBreak ends a running recording and resets its button. Several other methods only write
 * a debug line and change no state.
 */
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "hud/gameTutorial.h"
#include "hud/hudSupport.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>

namespace {

constexpr const char* kTag = "gameGUI";
constexpr int kPauseShade = 160;

}  // namespace

// Least bodies of the interface's other screens until they are built: the pause menu opens and
// holds the level (the resume undoes it), the restart-with-boosts menu and the quick boost
// chooser only say they were asked for, and the host's answers only say what came.

void gameGUI::pushBreak(engine::Ref* sender) {
    (void)sender;
    // busyFlag is set just below, so a second press while the menu is open ends here. Without
    // that, every item would be shifted by another screen width.
    if (gameOverShown || levelWonFlag || busyFlag) return;
    busyFlag = true;
    playRunning = false;
    restartCostsHeart = true;
    hud::playEffect("Pause");
    startEffectOut();
    engine::AudioEngine::shared().pause(engine::SettingsStore::shared().getInt("BackgroundVariable"));
    // The items come in from where the resume sends them back to.
    const float w = rightEdge;
    for (engine::Node* right :
         {static_cast<engine::Node*>(resumeItem), static_cast<engine::Node*>(retryItem),
          static_cast<engine::Node*>(mainMenuItem), static_cast<engine::Node*>(pauseWorldLabel),
          static_cast<engine::Node*>(pauseLevelLabel), static_cast<engine::Node*>(recordItem)}) {
        // The shift is relative, so it relies on the item being parked one width to the right.
        // With rightEdge 480, an item waiting at 700 lands at 220.
        if (right != nullptr) right->setPositionX(right->getPositionX() - w);
    }
    for (engine::Node* left :
         {static_cast<engine::Node*>(soundItem), static_cast<engine::Node*>(musicItem)}) {
        // The sound and music items wait on the opposite side: with rightEdge 480, one at -400
        // lands at 80.
        if (left != nullptr) left->setPositionX(left->getPositionX() + w);
    }
    if (pauseShade != nullptr) {
        pauseShade->setVisible(true);
        pauseShade->setOpacity(kPauseShade);
    }
    for (engine::Node* shown :
         {static_cast<engine::Node*>(pauseMenu), static_cast<engine::Node*>(pauseWorldLabel),
          static_cast<engine::Node*>(pauseLevelLabel)})
        hud::setVisible(shown, true);
    // pushNext disables this menu when it starts a restart, so opening the pause has to enable it
    // again.
    if (pauseMenu != nullptr) pauseMenu->setEnabled(true);
    engine::log(engine::LogLevel::Debug, kTag, "pushBreak");
}

void gameGUI::EnableKeyPadAgain() { keyPadLocked = false; }

// Gives play back by undoing the two flags pushBreak set. Item positions stay shifted here, so
// they must be moved back separately before the next pushBreak.
void gameGUI::BreakVisibility() {
    busyFlag = false;
    playRunning = true;
    for (engine::Node* hidden :
         {static_cast<engine::Node*>(pauseShade), static_cast<engine::Node*>(pauseMenu),
          static_cast<engine::Node*>(pauseWorldLabel), static_cast<engine::Node*>(pauseLevelLabel)})
        hud::setVisible(hidden, false);
}

void gameGUI::stopRecordBreak() {
    engine::log(engine::LogLevel::Debug, kTag, "stopRecordBreak");
    // Makes repeated calls harmless: once recording is false, neither the picture nor the video is
    // touched again.
    if (!recording) return;
    hud::setItemPicture(recordItem, hud::looked("startRecord", ghoulTownLook, "A"));
    objcppwrapper::ObjCppInterface::stopVideo();
    recording = false;
}

void gameGUI::createRestartBoostMenu() {
    // buyBoost reads this flag to hide a button's buy mark, and buyBoostC reads it to turn a
    // purchase into boost E in the ghoulTown look.
    restartMenuShown = true;
    engine::log(engine::LogLevel::Debug, kTag, "createRestartBoostMenu");
}

void gameGUI::createQuickChooseMenu() { engine::log(engine::LogLevel::Debug, kTag, "createQuickChooseMenu"); }

void gameGUI::pushBoostQuick(engine::Ref* sender) {
    (void)sender;
    engine::log(engine::LogLevel::Debug, kTag, "pushBoostQuick");
}

void gameGUI::startTutorial(int page) {
    engine::log(engine::LogLevel::Debug, kTag, "startTutorial %d", page);
}

void gameGUI::closeTutorialBubble() {}

void gameGUI::updateBannerPosition() {}

void gameGUI::updateCoinsReward() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinsReward"); }

void gameGUI::stopPayment() { engine::log(engine::LogLevel::Debug, kTag, "stopPayment"); }

void gameGUI::showError() { engine::log(engine::LogLevel::Debug, kTag, "showError"); }

void gameGUI::withoutError() { engine::log(engine::LogLevel::Debug, kTag, "withoutError"); }

gameTutorial* gameTutorial::createGameTutorial(int type) {
    gameTutorial* picture = engine::createAutoreleased<gameTutorial>();
    // The type is set only after creation succeeded; a failed creation is passed on as null, so
    // callers have to check.
    if (picture != nullptr) picture->tutorialType = type;
    return picture;
}
