#include "map/hubScreens.h"

#include <engine/Node.h>
#include <engine/SettingsStore.h>

#include "app/ObjCppInterface.h"
#include "popups/eventPopup.h"
#include "popups/giftPopup.h"

namespace hubScreens {
namespace {

constexpr const char* kGiftButton = "dailyGiftButtonFree.png";
constexpr int kGiftPopupZ = 190;
constexpr int kEventPopupZ = 200;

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

void showEventPopup(engine::Node* screen) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (!store.getBool("eventPopupShowAble") || eventPopup::sharedInstance() != nullptr) return;
    if (eventPopup* popup = eventPopup::newgameEventPopup()) {
        store.setBool("eventPopupShowAble", false);
        screen->addChild(popup, kEventPopupZ);
    }
}

}  // namespace hubScreens
