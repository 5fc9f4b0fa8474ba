// Host answers that do not say which screen asked: a watched video and the end of a purchase go
// to the screen whose flag says it is waiting.
#include "app/rewardRouting.h"

#include <engine/Director.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/SettingsStore.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

#include "app/GameApplication.h"
#include "app/gameSupport.h"
#include "app/storeDelivery.h"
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
#include "popups/popupRouting.h"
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

/// The screen's reward, when the screen is live.
template <class Screen, void (Screen::*give)()>
bool rewardLive() {
    Screen* screen = Screen::sharedInstance();
    if (screen == nullptr) return false;
    (screen->*give)();
    return true;
}

constexpr auto rewardMap = rewardLive<MapScene, &MapScene::dailyGiftReward>;
constexpr auto rewardLobbyGift = rewardLive<dailyChallengeScene, &dailyChallengeScene::dailyGiftReward>;

/// The gem shop closes; the hub under it, map or lobby in any edition, gives the reward.
bool rewardFromCoinShop() {
    if (coinPopup* shop = coinPopup::sharedInstance()) shop->pushClosePopup(shop);
    const bool map = rewardMap();
    const bool lobby = rewardLobbyGift();
    return map || lobby;
}

/// Who waits for a video, in the order asked: the first rule whose flags hold names the screen.
/// Its reward goes to that screen only, now or when it is next live.
struct RewardRule {
    const char* screen;    ///< the name a kept reward goes under
    const char* flag;      ///< null: always waits
    const char* alsoFlag;  ///< a second flag that must hold too, or null
    bool editionOneOnly;   ///< the flag counts only with "QX_Version" 1
    bool (*reward)();      ///< false when the screen is not live
};

constexpr RewardRule kRewardRules[] = {
    {"boostPopup", "boostPopupReward", nullptr, false, rewardBoostPopup},
    {"rewardedGift", "giftPopupReward", nullptr, false,
     rewardLive<dailyRewardedGift, &dailyRewardedGift::getReward>},
    // The gem shop opened inside a level: the level's coin reward, the shop stays.
    {"levelCoinShop", "inGame", "CoinPopup", false, rewardLive<gameGUI, &gameGUI::updateCoinsReward>},
    {"level", "inGame", nullptr, false, rewardLive<gameGUI, &gameGUI::getReward>},
    {"coinShop", "CoinPopup", nullptr, false, rewardFromCoinShop},
    {"heartPopup", "heartPopup", nullptr, false, rewardLive<heartPopup, &heartPopup::getReward>},
    {"wheelPopup", "wheelPopup", nullptr, false, rewardLive<wheelPopup, &wheelPopup::getReward>},
    {"giftPopup", "giftPopup", nullptr, false, rewardLive<giftPopup, &giftPopup::getReward>},
    {"lobby", "dailyChallengeScene", nullptr, true, rewardLobbyGift},
    {"map", nullptr, nullptr, false, rewardMap},
};

bool waits(const RewardRule& rule) {
    const engine::SettingsStore& store = settings();
    if (rule.flag != nullptr && !store.getBool(rule.flag)) return false;
    if (rule.alsoFlag != nullptr && !store.getBool(rule.alsoFlag)) return false;
    return !rule.editionOneOnly || store.getInt("QX_Version") == 1;
}

const RewardRule& waitingRule() {
    for (const RewardRule& rule : kRewardRules)
        if (waits(rule)) return rule;
    return std::end(kRewardRules)[-1];
}

const RewardRule* findRule(std::string_view screen) {
    for (const RewardRule& rule : kRewardRules)
        if (screen == rule.screen) return &rule;
    return nullptr;
}

/// A credit is in the store file before anything else can happen to the process.
void flushCredit() { gameSupport::saveNow(kTag, "a reward"); }

// --- rewards kept for screens that were not live -------------------------------------------------

constexpr const char* kWatchKey = "videoRewardWatch";

// Guards the kept list across its read and write: the host's thread adds, the engine thread gives.
std::mutex g_owedMutex;
// Whether anything is kept, so the per-frame look costs nothing in the usual case.
std::atomic<bool> g_owedAny{false};

std::vector<std::string> readOwed() { return gameSupport::storedList(settings(), videoReward::kOwedKey); }

void writeOwed(const std::vector<std::string>& owed) {
    gameSupport::storeList(settings(), videoReward::kOwedKey, owed);
}

/// Gives what it can; the screens that took a reward, one entry each.
std::vector<std::string> giveOwed(const std::vector<std::string>& owed) {
    std::vector<std::string> given;
    for (const std::string& screen : owed) {
        // One a screen a pass: a popup that takes a reward closes, the next waits for another.
        if (std::find(given.begin(), given.end(), screen) != given.end()) continue;
        const RewardRule* rule = findRule(screen);
        if (rule == nullptr) {
            engine::logWarn(kTag, "a kept reward for unknown screen \"%s\" dropped", screen.c_str());
            given.push_back(screen);
        } else if (rule->reward()) {
            given.push_back(screen);
        }
    }
    return given;
}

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

/// The purchase went through: the popup that waits for it stops waiting and closes.
template <class Popup>
bool finishPurchase(const char* flag) {
    if (!settings().getBool(flag)) return false;
    Popup* popup = Popup::sharedInstance();
    if (popup == nullptr) return false;
    popup->stopPayment();
    popup->pushClosePopup(popup);
    return true;
}

/// What a delivered purchase changes in a level: the extra heart plays on, gems show.
void finishInLevel(const std::vector<std::string>& credited) {
    gameGUI* gui = gameGUI::sharedInstance();
    if (gui == nullptr) return;
    for (const std::string& code : credited) {
        const storeDelivery::ProductCredit* product = storeDelivery::creditOf(code);
        if (product == nullptr) continue;
        if (product->hearts > 0) gui->extraLifeBuyed();
        if (product->gems > 0) gui->updateCoins();
    }
    gui->stopPayment();
}

}  // namespace

namespace videoReward {

std::string waitingScreen() { return waitingRule().screen; }

void owe(const std::string& screen) {
    {
        std::lock_guard lock(g_owedMutex);
        std::vector<std::string> owed = readOwed();
        owed.push_back(screen);
        writeOwed(owed);
        g_owedAny.store(true);
    }
    engine::logInfo(kTag, "a watched video's reward is kept until %s is back", screen.c_str());
    flushCredit();
}

void grantOwed() {
    if (!g_owedAny.load()) return;
    std::vector<std::string> owed;
    {
        std::lock_guard lock(g_owedMutex);
        owed = readOwed();
        if (owed.empty()) {
            g_owedAny.store(false);
            return;
        }
    }
    // Not under the lock: a reward runs screen code, and the host may keep another meanwhile.
    const std::vector<std::string> given = giveOwed(owed);
    if (given.empty()) return;
    {
        std::lock_guard lock(g_owedMutex);
        owed = readOwed();
        for (const std::string& screen : given) {
            const auto it = std::find(owed.begin(), owed.end(), screen);
            if (it != owed.end()) owed.erase(it);
        }
        writeOwed(owed);
        g_owedAny.store(!owed.empty());
    }
    flushCredit();
}

void watchOwed() {
    {
        std::lock_guard lock(g_owedMutex);
        g_owedAny.store(!readOwed().empty());
    }
    engine::Director::getInstance().getScheduler().schedule(
        [](float) { grantOwed(); }, nullptr, kWatchKey, 0.0f, engine::Scheduler::kRepeatForever, 0.0f, false);
}

}  // namespace videoReward

void GameApplication::calculateRewardFromVideo() {
    const RewardRule& rule = waitingRule();
    if (rule.reward()) {
        flushCredit();
        return;
    }
    videoReward::owe(rule.screen);
}

void GameApplication::failedTransaction() { routePurchaseEnd(PurchaseEnd::Failed); }

void GameApplication::pendingTransaction() { routePurchaseEnd(PurchaseEnd::Finished); }

void GameApplication::completedTransaction() {
    const std::vector<std::string> credited = storeDelivery::creditKept();
    if (credited.empty()) return;
    bool finished = finishPurchase<eventPopup>("eventPopup");
    if (finishPurchase<subscriptionPopup>("subscriptionPopup"))
        finished = true;
    else if (finishPurchase<coinPopup>("CoinPopup"))
        finished = true;
    if (settings().getBool("inGame"))
        finishInLevel(credited);
    else if (!finished)
        popupRouting::refreshGemsBelow();  // the popup went before the store answered
}

void GameApplication::pushVIPAlertView(int where) {
    if (where == 1) {
        if (MenuScene* menu = MenuScene::sharedInstance()) menu->pushVIPAlertView(nullptr);
    } else if (MapScene* map = MapScene::sharedInstance()) {
        map->pushVIPAlertView(nullptr);
    }
}
