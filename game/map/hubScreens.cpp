#include "map/hubScreens.h"

#include <engine/Node.h>
#include <engine/SettingsStore.h>

#include <engine/Log.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "popups/coinPopup.h"
#include "popups/eventPopup.h"
#include "popups/giftPopup.h"

namespace hubScreens {
namespace {

constexpr const char* kGiftButton = "dailyGiftButtonFree.png";
constexpr int kGiftPopupZ = 190;
constexpr int kEventPopupZ = 200;
constexpr int kGemShopZ = 99;
constexpr int kGemShopGhoulTownZ = 230;
constexpr float kNarrowRatio = 1.3f;
constexpr float kNarrowShopScale = 0.9f;

}  // namespace

void createDailyGift(engine::Node* screen) {
    removeDailyGift(screen);
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    if (!store.getBool("tutorialFinish") || store.getInt("IAPoptimizedAds") == 0) return;
    if (!objcppwrapper::ObjCppInterface::rewardVideoReady()) return;
    screen->addChild(engine::Node::create(), 0, kGiftButton);
}

void removeDailyGift(engine::Node* screen) {
    if (engine::Node* button = screen->getChildByName(kGiftButton)) button->removeFromParent();
}

void dailyGiftReward(engine::Node* screen) {
    if (giftPopup* popup = giftPopup::newGiftPopup()) screen->addChild(popup, kGiftPopupZ);
    createDailyGift(screen);
}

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

void buyBoost(engine::Node* screen, int slot, int n) {
    (void)screen;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const char* stock = slot == 1                           ? "BoostA"
                        : slot == 2                         ? "BoostB"
                        : store.getBool("ghoulTownEnabled") ? "BoostE"
                                                            : "BoostC";
    store.setInt(stock, store.getInt(stock) + std::max(0, n));
    gameSupport::saveNow("hub", "the boosts bought");
}

void showEventPopup(engine::Node* screen) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (!store.getBool("eventPopupShowAble") || eventPopup::sharedInstance() != nullptr) return;
    if (eventPopup* popup = eventPopup::newgameEventPopup()) {
        store.setBool("eventPopupShowAble", false);
        screen->addChild(popup, kEventPopupZ);
    }
}

}  // namespace hubScreens
