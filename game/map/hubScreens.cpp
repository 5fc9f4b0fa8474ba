#include "map/hubScreens.h"

#include <engine/Audio.h>
#include <engine/Node.h>
#include <engine/SettingsStore.h>

#include <engine/Log.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/EloScoreCheck.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "map/levelPopupSide.h"
#include "popups/coinPopup.h"
#include "popups/eventPopup.h"

namespace hubScreens {
namespace {

constexpr int kEventPopupZ = 200;
constexpr int kGemShopZ = 99;
constexpr int kGemShopGhoulTownZ = 230;
constexpr float kNarrowRatio = 1.3f;
constexpr float kNarrowShopScale = 0.9f;
constexpr int kCountSteps[] = {9000, 900, 90, 9, 1};

}  // namespace

void pushCoin(engine::Node* screen, bool narrowScale) {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    if (store.getInt("chineseVersion") == 1) {
        gameSupport::playEffect("Button");
        return;
    }
    if (coinPopup::sharedInstance() != nullptr) return;
    const bool ghoulTown = store.getBool("ghoulTownEnabled");
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    coinPopup* shop = coinPopup::newCoinPopup();
    if (shop == nullptr) return;
    const GameApplication* app = GameApplication::sharedInstance();
    if (narrowScale && app != nullptr && app->aspectRatio < kNarrowRatio) shop->setScale(kNarrowShopScale);
    screen->addChild(shop, ghoulTown ? kGemShopGhoulTownZ : kGemShopZ);
}

void buyBoost(engine::Node* screen, int slot, int n, engine::MenuItem* slotItem) {
    (void)screen;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const bool ghoulTown = store.getBool("ghoulTownEnabled");
    const char* stock = slot == 1 ? "BoostA" : slot == 2 ? "BoostB" : ghoulTown ? "BoostE" : "BoostC";
    store.setInt(stock, store.getInt(stock) + std::max(0, n));
    gameSupport::saveNow("hub", "the boosts bought");
    levelPopupSide::refreshSlot(slotItem, slot - 1, ghoulTown);
}

void showEventPopup(engine::Node* screen) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (!store.getBool("eventPopupShowAble") || eventPopup::sharedInstance() != nullptr) return;
    if (eventPopup* popup = eventPopup::newgameEventPopup()) {
        store.setBool("eventPopupShowAble", false);
        screen->addChild(popup, kEventPopupZ);
    }
}

int countTowards(int shown, int target) {
    if (shown == target) return shown;
    const bool up = shown < target;
    const int gap = up ? target - shown : shown - target;
    for (int step : kCountSteps)
        if (step <= gap) return up ? shown + step : shown - step;
    return target;
}

EloSettlement settleEloPoints() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    EloSettlement settled;
    settled.before = store.getInt("pimEloScore");
    settled.delta = store.getInt("newEloPoints");
    store.setInt("newEloPoints", 0);
    // A wide stored delta must not overflow the sum; the score's range caps it anyway.
    const long long sum = static_cast<long long>(settled.before) + settled.delta;
    const int wanted = sum < EloScoreCheck::kLowestScore    ? EloScoreCheck::kLowestScore
                       : sum > EloScoreCheck::kHighestScore ? EloScoreCheck::kHighestScore
                                                            : static_cast<int>(sum);
    settled.after = EloScoreCheck::writeScore(store, wanted);
    return settled;
}

int scoreAfterToken(int shown, int target, int& tokensInFlight) {
    if (tokensInFlight > 0) --tokensInFlight;
    if (target > shown) return tokensInFlight == 0 ? target : shown + 1;
    return target;
}

bool levelLocked(int level, int highestLevel, bool ghoulTown) {
    return !ghoulTown && level > highestLevel && level < kFirstTutorialLevel;
}

bool startNeedsHeart() {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    return store.getInt("iHerzLifes") <= 0 && store.getInt("BonusLevel") == 0;
}

void silenceMusic() {
    const int music = engine::SettingsStore::shared().getInt("BackgroundVariable");
    engine::AudioEngine::shared().stop(music);
    engine::AudioEngine::shared().setVolume(music, 0.0f);
}

}  // namespace hubScreens
