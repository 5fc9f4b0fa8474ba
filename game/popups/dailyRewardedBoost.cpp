#include "popups/dailyRewardedBoost.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

namespace {

constexpr const char* kTag = "dailyRewardedBoost";

dailyRewardedBoost* g_live = nullptr;

}  // namespace

dailyRewardedBoost* dailyRewardedBoost::newDailyRewardedBoost() {
    return engine::createAutoreleased<dailyRewardedBoost>();
}

dailyRewardedBoost* dailyRewardedBoost::sharedInstance() { return g_live; }

void dailyRewardedBoost::setSharedHelperToNULL() { g_live = nullptr; }

bool dailyRewardedBoost::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    g_live = this;
    return true;
}

dailyRewardedBoost::~dailyRewardedBoost() {
    if (g_live == this) g_live = nullptr;
}

void dailyRewardedBoost::close() {
    engine::SettingsStore::shared().setBool("boostPopupReward", false);
    if (g_live == this) g_live = nullptr;
    removeFromParent();
}

void dailyRewardedBoost::collectReward(bool doubled) {
    engine::log(engine::LogLevel::Debug, kTag, "collectReward %s", doubled ? "doubled" : "single");
    close();
}
