/*
 * Runs the lobby's side of the timers by passing the scene, or the snapshot from timerFacts(), to
 * hubTimers and copying back what the lobby keeps itself. The wheel is a round trip: pushWheel()
 * opens it, sets busy and hides the lobby's buttons, and updateFromWheel() reloads the stored
 * values, clears busy and shows them again. The ready flag gates taps on the hearts and the wheel
 * button's return path, while busy marks the lobby as covered.
 */
#include "map/dailyChallengeScene.h"

#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Label.h>
#include <engine/Sprite.h>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"

// The lobby's hearts, wheel button and gift button; what it shares with the map lives in hubTimers.

namespace {

using Live = LivePointer<dailyChallengeScene>;

constexpr const char* kTag = "dailyChallengeScene";
constexpr int kGiftFromLevelInGhoulTown = 3;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The lobby's own buttons while the wheel is over it.
void showWheelHub(dailyChallengeScene& lobby, bool visible) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(lobby.backButton), static_cast<engine::Node*>(lobby.playButton),
          static_cast<engine::Node*>(lobby.wheelButton), static_cast<engine::Node*>(lobby.characterButton),
          static_cast<engine::Node*>(lobby.backShade), static_cast<engine::Node*>(lobby.playShade),
          static_cast<engine::Node*>(lobby.promoMenu)})
        gameSupport::setVisible(node, visible);
    // In the ghoulTown look the gift stays hidden below level 3: with highestLevel 2 it is hidden
    // even when visible is true, with 3 it shows.
    gameSupport::setVisible(lobby.giftButton,
                            visible && !(lobby.ghoulTown && lobby.highestLevel < kGiftFromLevelInGhoulTown));
    // Must follow the loop above, because it copies the visibility the character button has just
    // been given.
    gameSupport::setVisible(lobby.gameModeButton,
                            lobby.characterButton != nullptr && lobby.characterButton->isVisible());
    // The gem button is shown here but not hidden, since the open wheel is given it to work with.
    if (visible) gameSupport::setVisible(lobby.gemButton, true);
}

}  // namespace

// A copy of the state at the moment of the call; later changes to the scene do not reach it. The
// cast is needed because this method is const while the facts carry a pointer to a changeable hub.
hubTimers::HubFacts dailyChallengeScene::timerFacts() const {
    hubTimers::HubFacts facts;
    facts.hub = const_cast<dailyChallengeScene*>(this);
    facts.kind = hubTimers::Hub::Lobby;
    facts.right = rightEdge;
    facts.top = topEdge;
    facts.topBarOffset = topBarOffset;
    facts.inset = insetX;
    facts.wide = wide;
    facts.tablet = tablet;
    facts.ghoulTown = ghoulTown;
    facts.edition = edition;
    facts.highestLevel = highestLevel;
    facts.heartMaximum = heartMaximum;
    facts.unlimited = unlimitedHearts;
    facts.busy = busy;
    facts.levelPopupOpen = levelPopup != nullptr;
    facts.tileSize = tileUnit;
    // The comparison binds before the choice: pictures still due, or a score that has not reached
    // its target, give 2 seconds, otherwise 0.
    facts.extraPotDelay = eloPictures > 0 || eloScore != eloTarget ? 2.0f : 0.0f;
    return facts;
}

// --- hearts ------------------------------------------------------------------------------------

void dailyChallengeScene::calculateHearts() {
    // A repeating call-back: it can fire while the scenes change.
    if (engine::Director::getInstance().getRunningScene() == nullptr || !Live::is(this)) return;
    engine::log(engine::LogLevel::Debug, kTag, "calculateHearts");
    hubTimers::recountHearts(*this);
    // The scene keeps its own heart count, which has to be copied after the recount or it would
    // lag behind the display.
    hearts = heartsDisplay.hearts;
}

void dailyChallengeScene::sekundenTick() { hubTimers::tickHearts(*this); }

void dailyChallengeScene::pushHeart(engine::Ref* sender) {
    (void)sender;
    if (!ready || busy) return;
    (void)hubTimers::openHeartsPopup(this, ghoulTown, {gemButton, gemIcon, gemLabel});
}

// --- the wheel ---------------------------------------------------------------------------------

void dailyChallengeScene::createWheelButton() {
    engine::log(engine::LogLevel::Debug, kTag, "createWheelButton");
    hubTimers::rebuildWheel(*this, [this] { updateCoinsFromWheel(); });
}

void dailyChallengeScene::calculateWheelTime() { hubTimers::tickWheel(*this); }

void dailyChallengeScene::pushWheel(engine::Ref* sender) {
    (void)sender;
    // The callback gives ready back to the lobby, so a press that does not open the wheel can
    // still free the buttons later.
    const hubTimers::WheelPress press = hubTimers::pressWheel(timerFacts(), wheel, ready, 0, [this] { ready = true; });
    if (press != hubTimers::WheelPress::Open) return;
    // Leave before busy is set: with no wheel there would be nothing to close and nothing to clear
    // the flag.
    if (hubTimers::openWheel(this, {gemButton, gemIcon, gemLabel}) == nullptr) return;
    busy = true;
    showWheelHub(*this, false);
}

void dailyChallengeScene::updateFromWheel() {
    // While the lobby is not ready nothing is reloaded and busy stays as it is, so the caller has
    // to come again.
    if (!ready) return;
    gems = settings().getInt("tempGems");
    unlimitedHearts = settings().getBool("UnlimitedHearts");
    busy = false;
    createWheelButton();
    showWheelHub(*this, true);
}

void dailyChallengeScene::updateCoinsFromWheel() { hubTimers::refreshWheelGems(timerFacts(), wheelButton, wheel, gems); }

// --- the gift button ---------------------------------------------------------------------------

void dailyChallengeScene::createDailyGift() { hubTimers::rebuildGift(*this, Live::is(this)); }

void dailyChallengeScene::removeDailyGift() { hubTimers::dropGift(*this, Live::is(this)); }

void dailyChallengeScene::dailyGiftReward() { hubTimers::giveGift(*this, Live::is(this)); }

void dailyChallengeScene::pushReward(engine::Ref* sender) {
    (void)sender;
    objcppwrapper::ObjCppInterface::openRewardVideo();
}

void dailyChallengeScene::updateFromGift() { ready = true; }
