#include "popups/dailyRewardedGift.h"

#include <engine/SettingsStore.h>

namespace {

dailyRewardedGift* g_live = nullptr;

}  // namespace

dailyRewardedGift* dailyRewardedGift::newDailyRewardedGift() {
    return engine::createAutoreleased<dailyRewardedGift>();
}

dailyRewardedGift* dailyRewardedGift::sharedInstance() { return g_live; }

bool dailyRewardedGift::init() {
    if (!Layer::init()) return false;
    setName("dailyRewardedGift");
    g_live = this;
    return true;
}

dailyRewardedGift::~dailyRewardedGift() {
    if (g_live == this) g_live = nullptr;
}

void dailyRewardedGift::getReward() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt("tempGems", store.getInt("tempGems") + 20);
    if (g_live == this) g_live = nullptr;
    removeFromParent();
}

void dailyRewardedGift::changeVideoButtonTexture(bool videoReady) {
    videoButtonPicture = !videoReady && subscriberMode ? "dailyVIP_Button.png" : "dailyGift_Button.png";
}
