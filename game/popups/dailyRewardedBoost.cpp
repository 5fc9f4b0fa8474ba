#include "popups/dailyRewardedBoost.h"

#include <engine/Log.h>
#include <engine/SettingsStore.h>

#include "app/LivePointer.h"

namespace {

constexpr const char* kTag = "dailyRewardedBoost";

using Live = LivePointer<dailyRewardedBoost>;

}  // namespace

dailyRewardedBoost* dailyRewardedBoost::newDailyRewardedBoost() {
    return engine::createAutoreleased<dailyRewardedBoost>();
}

dailyRewardedBoost* dailyRewardedBoost::sharedInstance() { return Live::get(); }

void dailyRewardedBoost::setSharedHelperToNULL() { Live::clear(); }

bool dailyRewardedBoost::init() {
    if (!Layer::init()) return false;
    setName(kTag);
    Live::set(this);
    return true;
}

dailyRewardedBoost::~dailyRewardedBoost() {
    Live::clearIfMine(this);
}

void dailyRewardedBoost::close() {
    engine::SettingsStore::shared().setBool("boostPopupReward", false);
    Live::clearIfMine(this);
    removeFromParent();
}

void dailyRewardedBoost::collectReward(bool doubled) {
    engine::log(engine::LogLevel::Debug, kTag, "collectReward %s", doubled ? "doubled" : "single");
    close();
}
