#include "popups/dailyRewardedGift.h"

#include <engine/SettingsStore.h>

#include "app/LivePointer.h"

namespace {

using Live = LivePointer<dailyRewardedGift>;

}  // namespace

dailyRewardedGift* dailyRewardedGift::newDailyRewardedGift() {
    return engine::createAutoreleased<dailyRewardedGift>();
}

dailyRewardedGift* dailyRewardedGift::sharedInstance() { return Live::get(); }

bool dailyRewardedGift::init() {
    if (!Layer::init()) return false;
    setName("dailyRewardedGift");
    Live::set(this);
    return true;
}

dailyRewardedGift::~dailyRewardedGift() {
    Live::clearIfMine(this);
}

void dailyRewardedGift::getReward() {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt("tempGems", store.getInt("tempGems") + 20);
    Live::clearIfMine(this);
    removeFromParent();
}

void dailyRewardedGift::changeVideoButtonTexture(bool videoReady) {
    videoButtonPicture = !videoReady && subscriberMode ? "dailyVIP_Button.png" : "dailyGift_Button.png";
}
