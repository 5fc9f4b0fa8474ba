#include "map/MapScene.h"

// The switch to the tournament lobby and the hub's 0.1 s animation tick; the tournament button
// with the score and medal comes with the map's interface.

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TransitionFade.h>

#include <cstdlib>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "map/dailyChallengeScene.h"
#include "map/hubScreens.h"

namespace {

constexpr int kLobbyPots = 25;  // gold pots that open the tournament
constexpr float kLobbyFadeSeconds = 1.2f;
constexpr int kSubscriptionDialog = 2;

}  // namespace

void MapScene::createTournamentButton() {}

void MapScene::pushChangeGameMode(engine::Ref* sender) {
    (void)sender;
    if (!ready || busy || levelPopup != nullptr) return;
    busy = true;
    if (totalGoldPots < kLobbyPots) {
        gameSupport::playEffect("purchase_fail");
        busy = false;
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    if (!store.getBool("PremiumSub") && store.getString("subscriptionUpdate") == "true") {
        objcppwrapper::ObjCppInterface::openAlertView(kSubscriptionDialog);
        fingerCount = 0;
        inertia = false;
        velocity = engine::Vec2{};
        ready = true;
        busy = false;
        if (touchListener) touchListener->setEnabled(true);
        gameSupport::playEffect("Button");
        return;
    }
    engine::Scene* lobby = dailyChallengeScene::scene();
    if (lobby == nullptr) {
        busy = false;
        return;
    }
    LivePointer<MapScene>::clearIfMine(this);
    unscheduleAllCallbacks();
    if (touchListener) touchListener->setEnabled(false);
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(kLobbyFadeSeconds, lobby));
    gameSupport::playEffect("Button");
}

void MapScene::Animation(float dt) {
    (void)dt;
    if (ghoulTown && mapDecoration != nullptr) {
        for (const auto& source : smokeSources) {
            SmokeSourceRecord& smoke = source->userRecord<SmokeSourceRecord>();
            if (smoke.period <= 0 || ++smoke.ticks != smoke.period) continue;
            smoke.ticks = 0;
            engine::Sprite* puff = gameSupport::pictureSprite("mapFog.png");
            if (puff == nullptr) continue;
            puff->setPosition(source->getPosition());
            puff->setOpacity(0);
            puff->setScale(0.5f);
            mapDecoration->addChild(puff, 1);
            puff->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                                     engine::FadeOut::create(1.5f), engine::RemoveSelf::create()));
            puff->runAction(engine::Spawn::create(
                engine::EaseOut::create(engine::JumpBy::create(3.0f, {10.0f, 60.0f}, 10.0f, 1), 1.0f),
                engine::ScaleTo::create(3.0f, 1.0f), engine::RotateBy::create(3.0f, 50.0f)));
        }
    }
    if (gemCountLabel == nullptr) return;
    const int shown = std::atoi(gemCountLabel->getString().c_str());
    if (shown != gemTarget) gemCountLabel->setString(formatted("%d", hubScreens::countTowards(shown, gemTarget)));
}
