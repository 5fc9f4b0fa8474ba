// The lobby's level popup: the tournament headline, the close and Play buttons, the booster
// slots, and its start.
#include "map/dailyChallengeScene.h"

#include <engine/Actions.h>
#include <engine/LayerColor.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/LivePointer.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "map/hubScreens.h"

namespace {

using objcppwrapper::ObjCppInterface;

using hubScreens::kFirstTutorialLevel;
using hubScreens::kStartedLevel;

struct SlotRow {
    const char* available;
    const char* stock;
    const char* selected;
    const char* icon;
};
constexpr SlotRow kSlots[] = {{"BoostAavailable", "BoostA", "BoostASelected", "Boost1.png"},
                              {"BoostBavailable", "BoostB", "BoostBSelected", "Boost2.png"},
                              {"BoostCavailable", "BoostC", "BoostCSelected", "Boost3.png"}};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

}  // namespace

void dailyChallengeScene::setHubVisible(bool visible) {
    for (engine::Node* node : {static_cast<engine::Node*>(backButton), static_cast<engine::Node*>(playButton),
                               static_cast<engine::Node*>(wheelButton), static_cast<engine::Node*>(characterButton),
                               static_cast<engine::Node*>(backShade), static_cast<engine::Node*>(playShade)})
        gameSupport::setVisible(node, visible);
    gameSupport::setVisible(giftButton, visible && !(ghoulTown && highestLevel < 7));
    gameSupport::setVisible(gameModeButton, characterButton != nullptr && characterButton->isVisible());
}

void dailyChallengeScene::pushLevel(int level, int variant) {
    (void)variant;
    if (!ready || levelPopup != nullptr || busy) return;
    gameSupport::playEffect(ghoulTown ? "open" : "Button");
    popupLevel = level;
    levelPopup = gameSupport::pictureSprite("PopUpMapBig.png");
    if (levelPopup == nullptr) levelPopup = engine::Sprite::create();
    const float x = ghoulTown ? 56.0f : wide ? 42.0f : 25.0f;
    if (ghoulTown) gameSupport::setVisible(promoButton, false);
    levelPopup->setPosition(rightEdge / 2.0f + x, topEdge / 2.0f - 15.0f + 50.0f);
    levelPopup->setOpacity(0);
    levelPopup->setCascadeOpacityEnabled(true);
    addChild(levelPopup, ghoulTown ? 100 : 10);
    const engine::Size size = levelPopup->getContentSize();
    const engine::Vec2 c{size.width / 2.0f, size.height / 2.0f};
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, 145}, rightEdge * 2.0f, topEdge * 2.0f);
    dim->setPosition(c.x - rightEdge, c.y - topEdge);
    levelPopup->addChild(dim, -1);

    popupClose = gameSupport::imageItem("ButtonXMap.png", [this](engine::Ref* s) { pushClosePopupDelay(s); });
    popupPlay = gameSupport::imageItem("Button_Play.png", [this](engine::Ref* s) { pushStartLevel(s); });
    engine::Menu* buttons = engine::Menu::create();
    buttons->setPosition(0.0f, 0.0f);
    levelPopup->addChild(buttons, 6);
    const bool plain = settings().getInt("BonusLevel") != 0 || level >= kFirstTutorialLevel;
    if (popupClose != nullptr) {
        popupClose->setPosition(c.x + 136.0f, c.y + 121.0f);
        buttons->addChild(popupClose);
        gameSupport::runOn(popupClose, gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    }
    if (popupPlay != nullptr) {
        popupPlay->setPosition(c.x, c.y + (plain ? -45.0f : -72.0f));
        buttons->addChild(popupPlay);
        gameSupport::runOn(popupPlay, gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    }
    if (engine::Sprite* headline = gameSupport::pictureSprite("popupHeadlineTournament.png")) {
        headline->setScale(0.95f);
        headline->setPosition(c.x - 2.0f, c.y + 121.0f);
        levelPopup->addChild(headline, 0);
    }
    recordToggle = gameSupport::imageItem(recording ? "donotAgainEnabled.png" : "donotAgainDisabled.png",
                                          [this](engine::Ref* s) { pushRecord(s); });
    if (recordToggle != nullptr) {
        recordToggle->setPosition(c.x - 67.0f, c.y + (plain ? -108.0f : -138.0f));
        recordToggle->setVisible(ObjCppInterface::isAndroid() == 0 && !wide);
        engine::Menu* menu = engine::Menu::create({recordToggle});
        menu->setPosition(0.0f, 0.0f);
        levelPopup->addChild(menu, 6);
    }
    if (!plain) {
        engine::Menu* slots = engine::Menu::create();
        slots->setPosition(0.0f, 0.0f);
        levelPopup->addChild(slots, 0);
        for (int i = 0; i < 3; ++i) {
            const SlotRow& row = kSlots[i];
            const bool available = settings().getBool(row.available);
            engine::MenuItem* slot = gameSupport::imageItem(available ? "BoostBackButtonMap.png" : "BoostBackButtonMapDis.png",
                                                            [this, i](engine::Ref*) { tapBooster(i); });
            if (slot == nullptr) continue;
            slot->setPosition(c.x + 84.0f * static_cast<float>(i - 1), c.y + 12.0f);
            slot->setOpacity(available ? 255 : 220);
            slots->addChild(slot);
            boosterSlots[static_cast<std::size_t>(i)] = slot;
        }
    }
    setHubVisible(false);
    levelPopup->runAction(engine::Spawn::create(engine::FadeIn::create(0.3f), engine::MoveBy::create(0.3f, {0.0f, -50.0f})));
}

void dailyChallengeScene::tapBooster(int slot) {
    if (!ready) return;
    const SlotRow& row = kSlots[slot];
    if (!settings().getBool(row.available)) return;
    gameSupport::playEffect("Button");
    if (settings().getInt(row.stock) <= 0) return;
    settings().setBool(row.selected, !settings().getBool(row.selected));
}

void dailyChallengeScene::pushBoostA(engine::Ref* sender) {
    (void)sender;
    tapBooster(0);
}

void dailyChallengeScene::pushBoostB(engine::Ref* sender) {
    (void)sender;
    tapBooster(1);
}

void dailyChallengeScene::pushBoostC(engine::Ref* sender) {
    (void)sender;
    tapBooster(2);
}

void dailyChallengeScene::pushRecord(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    gameSupport::setItemPicture(recordToggle, recording ? "donotAgainDisabled.png" : "donotAgainEnabled.png");
    recording = !recording;
    settings().setBool("recording", recording);
}

void dailyChallengeScene::pushClosePopupDelay(engine::Ref* sender) {
    (void)sender;
    if (levelPopup == nullptr || levelPopup->getOpacity() != 255) return;
    levelPopup->setOpacity(254);
    engine::Sprite* closing = levelPopup;
    closing->runAction(engine::Sequence::create(engine::FadeTo::create(0.25f, 0), engine::CallFunc::create([this] {
                                                    gameSupport::removeNode(levelPopup);
                                                    sideFrame = nullptr;
                                                    popupClose = popupPlay = recordToggle = frameButton = nullptr;
                                                    boosterSlots.fill(nullptr);
                                                    pushClosePopup(nullptr);
                                                })));
}

void dailyChallengeScene::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!ready) return;
    gameSupport::playEffect(ghoulTown ? "close" : "Button");
    if (ghoulTown) gameSupport::setVisible(promoButton, true);
    setHubVisible(true);
    characterChangeLevel = 0;
    settings().setInt("BonusLevel", 0);
}

void dailyChallengeScene::pushStartLevel(engine::Ref* sender) {
    (void)sender;
    if (!LivePointer<dailyChallengeScene>::is(this) || popupLevel == kStartedLevel) return;
    engine::SettingsStore& store = settings();
    if (hubScreens::levelLocked(popupLevel, highestLevel, ghoulTown)) return;
    if (hubScreens::startNeedsHeart()) {
        pushHeart(this);
        return;
    }
    hubScreens::silenceMusic();
    if (store.getInt("currentLevel") >= kFirstTutorialLevel) store.setInt("currentLevel", 1);
    gameSupport::playEffect("Button");
    LivePointer<dailyChallengeScene>::clearIfMine(this);
    for (engine::MenuItem* item : {promoButton, gemButton, recordToggle, heartButton, popupClose, popupPlay, frameButton})
        if (item != nullptr) item->setEnabled(false);
    for (engine::MenuItem* slot : boosterSlots)
        if (slot != nullptr) slot->setEnabled(false);
    store.setBool("mergeTileMaps", true);
    unscheduleAllCallbacks();
    ObjCppInterface::startInterstitial();
    popupLevel = kStartedLevel;
}
