/*
 * Runs the waiting state around one store request by changing the opacity of a layer that stays in
 * the popup throughout. That opacity is also the state itself, since waiting() reads it back
 * instead of a flag. build() comes first, because it creates the layer that the other methods
 * shade. start() darkens and locks; finish() and stop() undo that, while showError() leaves the
 * shade up until a delayed callback clears it.
 */
#include "popups/StoreWait.h"

#include <engine/Actions.h>
#include <engine/LayerColor.h>
#include <engine/Log.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>

#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"

namespace {

constexpr int kZErrorPanel = 100;
constexpr const char* kErrorPicture = "errorIAP.png";

using objcppwrapper::ObjCppInterface;

}  // namespace

void StoreWait::build(engine::Node* parent, int z, float width, float height) {
    layer = engine::LayerColor::create({0, 0, 0, 0}, width, height);
    // The 0.5 anchor counts only once the layer stops ignoring it; otherwise (0, 0) would be a
    // corner of the layer and not its middle.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(0.0f, 0.0f);
    parent->addChild(layer, z);
    ObjCppInterface::createSpinner();
}

bool StoreWait::waiting() const { return layer != nullptr && layer->getOpacity() != 0; }

void StoreWait::start() {
    setShade(kShade);
    ObjCppInterface::starteSpinner();
    lockItems(true);
}

void StoreWait::finish() {
    lockItems(false);
    setShade(0);
}

void StoreWait::stop() {
    finish();
    ObjCppInterface::stoppeSpinner();
}

void StoreWait::showError(engine::Node* parent, const engine::Vec2& at, const ErrorTiming& timing,
                          std::function<bool()> stillOpen) {
    // The items are not touched here: they stay as start() left them until finish() unlocks them.
    setShade(kShade);
    ObjCppInterface::stoppeSpinner();
    gameSupport::removeNode(errorPanel);
    engine::Sprite* panel = gameSupport::pictureSprite(kErrorPicture);
    if (panel != nullptr) {
        panel->setPosition(at);
        panel->setOpacity(0);
        parent->addChild(panel, kZErrorPanel);
        panel->runAction(engine::FadeIn::create(timing.fadeIn));
        errorPanel = panel;
    }
    // On the popup, not the panel: the panel's own removal must not end the action removing it.
    parent->runAction(engine::Sequence::create(engine::DelayTime::create(timing.removal),
                                               engine::CallFunc::create([this, panel, stillOpen] {
                                                   if (errorPanel != panel)
                                                       return;  // a newer error shows its own panel
                                                   gameSupport::removeNode(errorPanel);
                                                   if (stillOpen()) finish();
                                               })));
    if (timing.failSound) gameSupport::playEffect("purchase_fail");
}

void StoreWait::trace(const char* who, const char* answer) {
    // The answer goes in as an argument, not as the format, so a percent sign in it is printed as
    // it stands.
    engine::log(engine::LogLevel::Debug, who, "%s", answer);
}

void StoreWait::lockItems(bool locked) {
    for (engine::MenuItem* item : lockedItems)
        if (item != nullptr) item->setEnabled(!locked);
}

void StoreWait::setShade(int opacity) { gameSupport::setOpacity(layer, opacity); }
