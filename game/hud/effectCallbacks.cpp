// The callbacks at fixed points of the interface's animations. Each runs once, from an action
// on one of the interface's own nodes, so leaving the level drops the pending ones with it.
#include "hud/gameGUI.h"

#include "app/formatted.h"
#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

namespace {

constexpr float kGemGrow = 1.1f;
constexpr float kGemLabelGrow = 1.0f;
constexpr float kGemGrowSeconds = 0.2f;
constexpr float kGemBlinkSeconds = 1.5f;
constexpr unsigned kGemBlinks = 5;
constexpr float kGemShownAfter = 0.5f;

/// Grows to `peak`, blinks and comes back to the scale it had (each axis), then `after`.
engine::FiniteTimeAction* gemFlash(const engine::Node& node, float peak, engine::FiniteTimeAction* after) {
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::ScaleTo::create(kGemGrowSeconds, peak), engine::Blink::create(kGemBlinkSeconds, kGemBlinks),
        engine::ScaleTo::create(kGemGrowSeconds, node.getScaleX(), node.getScaleY())};
    if (after != nullptr) steps.push_back(after);
    return engine::Sequence::create(steps);
}

}  // namespace

void gameGUI::lettersGone() {
    for (std::size_t i = 0; i < kLetterCount; ++i) {
        hud::removeNode(letterDark[i]);
        hud::removeNode(letterLight[i]);
    }
}

void gameGUI::gemArrived() {
    // The gem was credited and saved when it was earned; the counter catches up now.
    if (gemIcon != nullptr) {
        gemIcon->runAction(gemFlash(
            *gemIcon, kGemGrow,
            engine::Sequence::create(engine::DelayTime::create(kGemShownAfter),
                                     engine::CallFunc::create([this] { hundredCoinsReached = false; }))));
    } else {
        hundredCoinsReached = false;
    }
    if (gemLabel != nullptr) gemLabel->runAction(gemFlash(*gemLabel, kGemLabelGrow, nullptr));
    hud::setText(gemLabel, formatted("%04d", engine::SettingsStore::shared().getInt("tempGems")));
    hud::playEffect("GetALife");
}

void gameGUI::rewindOfferWithdrawn() {
    hud::setVisible(rewindItem, false);
    hud::setVisible(giveUpItem, false);
    if (ghoulTownLook) hud::setVisible(forwardItem, false);
}

void gameGUI::heartLostSound() { hud::playEffect("LostALife"); }

void gameGUI::brokenHeartSound() { hud::playEffect("Intro"); }

void gameGUI::shakeLevel(engine::Vec2 by) {
    if (engine::Node* level = getParent()) level->setPosition(level->getPosition() + by);
}

void gameGUI::showAssemblyPicture(const std::string& picture) {
    hud::showPicture(introDailyPicture, picture);
}

void gameGUI::introSound() {
    hud::playEffect("Intro");
    startBGSound();
}
