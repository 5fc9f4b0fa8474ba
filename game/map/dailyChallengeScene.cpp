#include "map/dailyChallengeScene.h"

#include <engine/Log.h>

#include "app/LivePointer.h"
#include "map/hubScreens.h"

namespace {

constexpr const char* kTag = "dailyChallengeScene";

using Live = LivePointer<dailyChallengeScene>;

}  // namespace

engine::Scene* dailyChallengeScene::scene() { return engine::createAutoreleased<dailyChallengeScene>(); }

dailyChallengeScene* dailyChallengeScene::sharedInstance() { return Live::get(); }

void dailyChallengeScene::setSharedHelperToNULL() { Live::clear(); }

bool dailyChallengeScene::init() {
    Live::clear();
    if (!Scene::init()) return false;
    setName(kTag);
    return true;
}

dailyChallengeScene::~dailyChallengeScene() { Live::clearIfMine(this); }

void dailyChallengeScene::loadWithProgressBarD() { Live::set(this); }

// The lobby's offers, hearts, wheel and ranking come with the map subsystem; these say they were
// asked for.
void dailyChallengeScene::updateCoinEvent() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinEvent"); }

void dailyChallengeScene::calculateHearts() { engine::log(engine::LogLevel::Debug, kTag, "calculateHearts"); }

void dailyChallengeScene::createWheelButton() {
    engine::log(engine::LogLevel::Debug, kTag, "createWheelButton");
}

void dailyChallengeScene::updateCoins() { engine::log(engine::LogLevel::Debug, kTag, "updateCoins"); }

void dailyChallengeScene::updateFromEventPopup() {
    engine::log(engine::LogLevel::Debug, kTag, "updateFromEventPopup");
}

void dailyChallengeScene::updateCoinsFromWheel() {
    engine::log(engine::LogLevel::Debug, kTag, "updateCoinsFromWheel");
}

void dailyChallengeScene::updateFromGift() { engine::log(engine::LogLevel::Debug, kTag, "updateFromGift"); }

void dailyChallengeScene::pushCoin(engine::Ref* sender) {
    (void)sender;
    hubScreens::pushCoin(this, false);
}

void dailyChallengeScene::buyBoostA(int n) { hubScreens::buyBoost(this, 1, n); }

void dailyChallengeScene::buyBoostB(int n) { hubScreens::buyBoost(this, 2, n); }

void dailyChallengeScene::buyBoostC(int n) { hubScreens::buyBoost(this, 3, n); }

void dailyChallengeScene::createDailyGift() { hubScreens::createDailyGift(this); }

void dailyChallengeScene::removeDailyGift() { hubScreens::removeDailyGift(this); }

void dailyChallengeScene::dailyGiftReward() { hubScreens::dailyGiftReward(this); }

void dailyChallengeScene::showEventPopup() { hubScreens::showEventPopup(this); }

void dailyChallengeScene::updateEloAfterTwoWeeks() {
    engine::log(engine::LogLevel::Debug, kTag, "updateEloAfterTwoWeeks");
}
