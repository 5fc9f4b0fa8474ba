// Host answers that do not say which screen asked: a watched video and the end of a purchase go
// to the screen whose flag says it is waiting.
#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "app/GameApplication.h"
#include "hud/gameGUI.h"
#include "map/MapScene.h"
#include "map/dailyChallengeScene.h"
#include "menu/MenuScene.h"
#include "popups/coinPopup.h"
#include "popups/dailyRewardedBoost.h"
#include "popups/dailyRewardedGift.h"
#include "popups/eventPopup.h"
#include "popups/giftPopup.h"
#include "popups/heartPopup.h"
#include "popups/subscriptionPopup.h"
#include "popups/wheelPopup.h"

namespace {

constexpr const char* kTag = "reward";

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

bool rewardBoostPopup() {
    dailyRewardedBoost* popup = dailyRewardedBoost::sharedInstance();
    if (popup == nullptr) return false;
    popup->collectReward(true);
    return true;
}

/// A popup that gives the reward itself, when it is open.
template <class Popup>
bool rewardPopup() {
    Popup* popup = Popup::sharedInstance();
    if (popup == nullptr) return false;
    popup->getReward();
    return true;
}

bool rewardLevel() {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return false;
    if (settings().getBool("CoinPopup"))
        gui->updateCoinsReward();
    else
        gui->getReward();
    return true;
}

bool rewardMap() {
    MapScene* map = MapScene::sharedInstance();
    if (map == nullptr) return false;
    map->dailyGiftReward();
    return true;
}

bool rewardLobbyGift() {
    dailyChallengeScene* lobby = dailyChallengeScene::sharedInstance();
    if (lobby == nullptr) return false;
    lobby->dailyGiftReward();
    return true;
}

/// The lobby's own flag counts in edition 1 only.
bool rewardLobby() { return settings().getInt("QX_Version") == 1 && rewardLobbyGift(); }

/// The gem shop closes; the hub under it, map or lobby in any edition, gives the reward.
bool rewardFromCoinShop() {
    if (coinPopup* shop = coinPopup::sharedInstance()) shop->pushClosePopup(shop);
    const bool map = rewardMap();
    const bool lobby = rewardLobbyGift();
    return map || lobby;
}

/// Who waits for a video, in the order asked. A flag whose screen has gone does not end the
/// search: the video was watched, so the next waiting screen, and last the hub, gets it.
struct RewardRule {
    const char* flag;  ///< null: always tried
    bool (*reward)();
};

constexpr RewardRule kRewardRules[] = {
    {"boostPopupReward", rewardBoostPopup},
    {"giftPopupReward", rewardPopup<dailyRewardedGift>},
    {"inGame", rewardLevel},
    {"CoinPopup", rewardFromCoinShop},
    {"heartPopup", rewardPopup<heartPopup>},
    {"wheelPopup", rewardPopup<wheelPopup>},
    {"giftPopup", rewardPopup<giftPopup>},
    {"dailyChallengeScene", rewardLobby},
    {nullptr, rewardMap},
};

enum class PurchaseEnd { Failed, Finished };

template <class Screen>
bool tellPurchaseEnd(Screen* screen, PurchaseEnd end) {
    if (screen == nullptr) return false;
    if (end == PurchaseEnd::Failed)
        screen->showError();
    else
        screen->withoutError();
    return true;
}

void routePurchaseEnd(PurchaseEnd end) {
    const engine::SettingsStore& store = settings();
    if (store.getBool("subscriptionPopup"))
        (void)tellPurchaseEnd(subscriptionPopup::sharedInstance(), end);
    else if (store.getBool("eventPopup"))
        (void)tellPurchaseEnd(eventPopup::sharedInstance(), end);
    else if (store.getBool("CoinPopup"))
        (void)tellPurchaseEnd(coinPopup::sharedInstance(), end);
    else if (store.getBool("inGame"))
        (void)tellPurchaseEnd(gameGUI::sharedInstance(), end);
    if (store.getBool("inGame")) {
        if (gameGUI* gui = gameGUI::sharedInstance()) gui->stopPayment();
    }
}

}  // namespace

void GameApplication::calculateRewardFromVideo() {
    for (const RewardRule& rule : kRewardRules) {
        if (rule.flag != nullptr && !settings().getBool(rule.flag)) continue;
        if (rule.reward()) return;
    }
    engine::logWarn(kTag, "a watched video found no screen waiting for it");
}

void GameApplication::failedTransaction() { routePurchaseEnd(PurchaseEnd::Failed); }

void GameApplication::pendingTransaction() { routePurchaseEnd(PurchaseEnd::Finished); }

void GameApplication::pushVIPAlertView(int where) {
    if (where == 1) {
        if (MenuScene* menu = MenuScene::sharedInstance()) menu->pushVIPAlertView(nullptr);
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->pushVIPAlertView(nullptr);
    }
}
