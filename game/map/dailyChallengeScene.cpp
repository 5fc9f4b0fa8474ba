#include "map/dailyChallengeScene.h"

#include <engine/Log.h>

#include "map/hubScreens.h"

namespace {

constexpr const char* kTag = "dailyChallengeScene";

dailyChallengeScene* g_liveLobby = nullptr;

}  // namespace

engine::Scene* dailyChallengeScene::scene() { return engine::createAutoreleased<dailyChallengeScene>(); }

dailyChallengeScene* dailyChallengeScene::sharedInstance() { return g_liveLobby; }

void dailyChallengeScene::setSharedHelperToNULL() { g_liveLobby = nullptr; }

bool dailyChallengeScene::init() {
    g_liveLobby = nullptr;
    if (!Scene::init()) return false;
    setName(kTag);
    return true;
}

dailyChallengeScene::~dailyChallengeScene() {
    if (g_liveLobby == this) g_liveLobby = nullptr;
}

void dailyChallengeScene::loadWithProgressBarD() { g_liveLobby = this; }

// The lobby's offers, hearts, wheel and ranking come with the map subsystem; these say they were
// asked for.
void dailyChallengeScene::updateCoinEvent() { engine::log(engine::LogLevel::Debug, kTag, "updateCoinEvent"); }

void dailyChallengeScene::calculateHearts() { engine::log(engine::LogLevel::Debug, kTag, "calculateHearts"); }

void dailyChallengeScene::createWheelButton() {
    engine::log(engine::LogLevel::Debug, kTag, "createWheelButton");
}

void dailyChallengeScene::createDailyGift() { hubScreens::createDailyGift(this); }

void dailyChallengeScene::removeDailyGift() { hubScreens::removeDailyGift(this); }

void dailyChallengeScene::dailyGiftReward() { hubScreens::dailyGiftReward(this); }

void dailyChallengeScene::showEventPopup() { hubScreens::showEventPopup(this); }

void dailyChallengeScene::updateEloAfterTwoWeeks() {
    engine::log(engine::LogLevel::Debug, kTag, "updateEloAfterTwoWeeks");
}
