#include "popups/dailyRewardedBoost.h"

#include <engine/Log.h>

namespace {

constexpr const char* kTag = "dailyRewardedBoost";
constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;

}  // namespace

dailyRewardedBoost* dailyRewardedBoost::newDailyRewardedBoost() {
    return engine::createAutoreleased<dailyRewardedBoost>();
}

bool dailyRewardedBoost::init() {
    if (!initFrame({.openFlag = "boostPopupReward", .hidesBanner = true})) return false;
    setzeAllesAufNULL();
    addBackdrop(this, -1, {visibleWidth / 2, visibleHeight / 2}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    goLive(this);
    return true;
}

void dailyRewardedBoost::closePopup() { closeFrame({}); }

void dailyRewardedBoost::collectReward(bool doubled) {
    engine::log(engine::LogLevel::Debug, kTag, "collectReward %s", doubled ? "doubled" : "single");
    closePopup();
}
