#include "popups/dailyRewardedGift.h"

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
