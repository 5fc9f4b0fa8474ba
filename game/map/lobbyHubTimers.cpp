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
constexpr float kTickSeconds = 1.0f;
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
    gameSupport::setVisible(lobby.giftButton,
                            visible && !(lobby.ghoulTown && lobby.highestLevel < kGiftFromLevelInGhoulTown));
    gameSupport::setVisible(lobby.gameModeButton,
                            lobby.characterButton != nullptr && lobby.characterButton->isVisible());
    if (visible) gameSupport::setVisible(lobby.gemButton, true);
}

}  // namespace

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
    facts.extraPotDelay = eloPictures > 0 || eloScore != eloTarget ? 2.0f : 0.0f;
    return facts;
}

// --- hearts ------------------------------------------------------------------------------------

void dailyChallengeScene::calculateHearts() {
    // A repeating call-back: it can fire while the scenes change.
    if (engine::Director::getInstance().getRunningScene() == nullptr || !Live::is(this)) return;
    engine::log(engine::LogLevel::Debug, kTag, "calculateHearts");
    unschedule("sekundenTick");
    const hubTimers::HeartsShown shown = hubTimers::calculateHearts(timerFacts(), heartsDisplay, heartSprites);
    hearts = heartsDisplay.hearts;
    if (hubTimers::needsTick(shown)) schedule([this](float) { sekundenTick(); }, "sekundenTick", kTickSeconds);
}

void dailyChallengeScene::sekundenTick() {
    if (unlimitedHearts || hubTimers::countDownHearts(heartsDisplay)) calculateHearts();
}

void dailyChallengeScene::pushHeart(engine::Ref* sender) {
    (void)sender;
    if (!ready || busy) return;
    (void)hubTimers::openHeartsPopup(this, ghoulTown, {gemButton, gemIcon, gemLabel});
}

// --- the wheel ---------------------------------------------------------------------------------

void dailyChallengeScene::createWheelButton() {
    engine::log(engine::LogLevel::Debug, kTag, "createWheelButton");
    unschedule("calculateWheelTime");
    const bool tick = hubTimers::createWheelButton(
        timerFacts(), wheelButton, wheel, [this](engine::Ref* s) { pushWheel(s); }, [this] { updateCoinsFromWheel(); });
    if (tick) schedule([this](float) { calculateWheelTime(); }, "calculateWheelTime", kTickSeconds);
}

void dailyChallengeScene::calculateWheelTime() {
    if (!hubTimers::countDownWheel(wheel)) return;
    unschedule("calculateWheelTime");
    createWheelButton();
}

void dailyChallengeScene::pushWheel(engine::Ref* sender) {
    (void)sender;
    const hubTimers::WheelPress press = hubTimers::pressWheel(timerFacts(), wheel, ready, 0, [this] { ready = true; });
    if (press != hubTimers::WheelPress::Open) return;
    if (hubTimers::openWheel(this, {gemButton, gemIcon, gemLabel}) == nullptr) return;
    busy = true;
    showWheelHub(*this, false);
}

void dailyChallengeScene::updateFromWheel() {
    if (!ready) return;
    gems = settings().getInt("tempGems");
    unlimitedHearts = settings().getBool("UnlimitedHearts");
    busy = false;
    createWheelButton();
    showWheelHub(*this, true);
}

void dailyChallengeScene::updateCoinsFromWheel() { hubTimers::refreshWheelGems(timerFacts(), wheelButton, wheel, gems); }

// --- the gift button ---------------------------------------------------------------------------

void dailyChallengeScene::createDailyGift() {
    if (!hubTimers::giftMayAct(Live::is(this))) return;
    hubTimers::createDailyGift(timerFacts(), giftButton, [this](engine::Ref* s) { pushReward(s); });
}

void dailyChallengeScene::removeDailyGift() {
    if (hubTimers::giftMayAct(Live::is(this))) hubTimers::removeDailyGift(giftButton);
}

void dailyChallengeScene::dailyGiftReward() {
    if (!hubTimers::giftMayAct(Live::is(this))) return;
    hubTimers::openGiftPopup(this);
    createDailyGift();
}

void dailyChallengeScene::pushReward(engine::Ref* sender) {
    (void)sender;
    objcppwrapper::ObjCppInterface::openRewardVideo();
}

void dailyChallengeScene::updateFromGift() { ready = true; }
