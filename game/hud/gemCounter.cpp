// The gem and coin counters after a shop, a popup or the store changed them, where the gem
// counter stands in each state of the interface, and the store's answers to the level's purchase.
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/formatted.h"
#include "hud/gameTutorial.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

namespace {

using engine::Vec2;

constexpr const char* kTag = "gameGUI";

using hud::kVideoGems;
constexpr float kCounterScale = 0.8f;
constexpr float kMirrorShift = 17.0f;
constexpr int kZError = 100;
constexpr int kErrorShade = 150;
constexpr float kErrorIn = 0.25f;
constexpr float kErrorStays = 2.5f;

/// Where the icon and the label stand, and whether the icon is mirrored at full size (and the
/// label at scale 1) or both are at the counter's own scale.
struct GemPlace {
    Vec2 icon;
    Vec2 label;
    bool mirrored;
};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

bool onTablet() { return objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2; }

GemPlace shopPlace(const gameGUI& gui) {
    const float x = gui.rightEdge / 2;
    const float y = gui.topEdge / 2;
    const float rise = onTablet() ? 170.0f : 140.0f;
    return {{x - 28, y + rise}, {x - 6, y + rise - 2}, true};
}

/// The game-over screen's priced offer, beside which the counter stands; null when none shows.
const engine::Node* gameOverGemNode(const gameGUI& gui) {
    if (gui.offerBubble != nullptr && gui.offerBubble->isVisible()) return gui.offerBubble;
    return nullptr;
}

void putGemCounter(gameGUI& gui, const GemPlace& place) {
    hud::placeNow(gui.gemIcon, place.mirrored ? Vec2{place.icon.x - kMirrorShift, place.icon.y} : place.icon);
    hud::placeNow(gui.gemLabel, place.label);
    if (gui.gemIcon != nullptr) {
        if (place.mirrored) {
            gui.gemIcon->setScale(-1.0f, 1.0f);
        } else {
            gui.gemIcon->setScale(kCounterScale);
        }
    }
    if (gui.gemLabel != nullptr) gui.gemLabel->setScale(place.mirrored ? 1.0f : kCounterScale);
}

void showCoinCounter(gameGUI& gui) {
    hud::setText(gui.coinLabel, formatted("%02d", gui.levelCoins));
    hud::setVisible(gui.coinIcon, true);
    hud::setVisible(gui.coinLabel, true);
}

}  // namespace

bool gameGUI::levelHeld() const {
    return pauseMenuOpen || boostOfferShown || restartMenuShown || tutorialState > 0 ||
           isScheduled("finishTutorial") || gameTutorial::sharedInstance() != nullptr || introRunning;
}

void gameGUI::updateCoins() {
    levelCoins = settings().getInt("1tempCoins");
    hud::setText(coinLabel, formatted("%02d", levelCoins));
    hud::setText(gemLabel, formatted("%04d", settings().getInt("tempGems")));
    if (levelWonFlag) hud::setVisible(nextItem, true);
    // Worked out from everything that may hold the level, so that a refresh during the intro or a
    // tutorial page does not let play go on; the boards hold it on their own.
    if (!gameOverShown && !levelWonFlag) busyFlag = levelHeld();
    if (!ghoulTownLook) createQuickButton();
    if (introRunning) return;
    placeGemCounter();
}

void gameGUI::placeGemCounter() {
    const float r = rightEdge;
    const float t = topEdge;
    if (gameOverShown && !restartMenuShown) {
        if (const engine::Node* beside = gameOverGemNode(*this)) {
            const Vec2 at = beside->getPosition();
            putGemCounter(*this, {{at.x - 76, at.y + 2}, {at.x - 47, at.y + 5}, true});
        }
        return;
    }
    if (restartMenuShown) {
        putGemCounter(*this, {{r / 2 - 95, t / 2 + 72}, {r / 2 - 70, t / 2 + 65}, true});
        return;
    }
    if (boostOfferShown) {
        putGemCounter(*this, shopPlace(*this));
        return;
    }
    if (busyFlag) {
        // Where the HUD's slide put it, by the pause menu's inset.
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        const float away = 220 * visible.width / 480 + 0.3f * pauseRowInset();
        const float up = 100 * visible.height / 320;
        putGemCounter(*this, {{r - 13 + away, t - 75 + up}, {r - 75 + away, t - 78 + up}, false});
        return;
    }
    // The ghoulTown look keeps it above the top edge in play.
    const float top = ghoulTownLook ? 2 * t : t;
    putGemCounter(*this, {{r - 13 - wideInsetX, top - 75}, {r - 75 - wideInsetX, top - 78}, false});
}

void gameGUI::placeGemCounterForShop() {
    putGemCounter(*this, shopPlace(*this));
    for (engine::Node* gem : {static_cast<engine::Node*>(gemIcon), static_cast<engine::Node*>(gemLabel)}) {
        if (gem == nullptr) continue;
        gem->setVisible(true);
        gem->setOpacity(255);
    }
}

void gameGUI::updateCoinsReward() {
    if (!engine::Director::getInstance().hasView() || sharedInstance() == nullptr) return;
    // The store's answers are traced: a purchase that went wrong is looked for in the log.
    engine::log(engine::LogLevel::Debug, kTag, "updateCoinsReward");
    engine::SettingsStore& store = settings();
    const int gems = credit::added(store.getInt("tempGems"), kVideoGems);
    store.setInt("tempGems", gems);
    hud::saveNow("the video's gems");
    hud::setText(gemLabel, formatted("%04d", gems));
}

void gameGUI::stopPayment() {
    if (sharedInstance() == nullptr) return;
    engine::log(engine::LogLevel::Debug, kTag, "stopPayment");
    hud::setOpacity(waitOverlay, 0);
    objcppwrapper::ObjCppInterface::stoppeSpinner();
}

void gameGUI::withoutError() {
    engine::log(engine::LogLevel::Debug, kTag, "withoutError");
    hud::setOpacity(waitOverlay, 0);
}

void gameGUI::showError() {
    if (sharedInstance() == nullptr) return;
    engine::log(engine::LogLevel::Debug, kTag, "showError");
    engine::Sprite* panel = hud::pictureSprite("errorIAP.png");
    if (panel == nullptr) return;
    panel->setPosition(rightEdge / 2, topEdge / 2);
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    engine::LayerColor* shade =
        engine::LayerColor::create({0, 0, 0, kErrorShade}, 4 * rightEdge, 4 * topEdge);
    shade->setIgnoreAnchorPointForPosition(false);
    shade->setAnchorPoint({0.5f, 0.5f});
    shade->setPosition(-rightEdge, -topEdge);
    panel->addChild(shade, -1);
    addChild(panel, kZError);
    errorPanel = panel;
    panel->runAction(engine::Sequence::create(engine::FadeIn::create(kErrorIn),
                                              engine::DelayTime::create(kErrorStays),
                                              engine::CallFunc::create([this, panel] {
                                                  if (errorPanel == panel) errorPanel = nullptr;
                                              }),
                                              engine::RemoveSelf::create()));
}

void gameGUI::extraLifeBuyed() {
    // The store may answer late; play goes on only from the board that asked for the heart.
    if (sharedInstance() == nullptr || !gameOverShown) {
        engine::logWarn(kTag,
                        "a heart package came with no game-over board up; the hearts are kept, play stays");
        return;
    }
    settings().setInt("1tempCoins", levelCoins);
    hud::setText(coinLabel, formatted("%02d", levelCoins));
    removeGameOver();
    if (gameEngine* level = gameEngine::sharedInstance()) level->buytimeBack();
    hud::removeNode(extraHeartMenu);
    extraHeartItem = nullptr;
    hud::setOpacity(retryItem, 255);
    hud::setOpacity(mainMenuItem, 255);
    heartOfferShown = false;
    restartMenuShown = false;
    hud::removeNode(restartBoard);
    showCoinCounter(*this);
    hud::saveNow("the play-on");
}
