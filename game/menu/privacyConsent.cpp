/*
 * Builds the consent popup and records the player's acceptance. `buildPopup` puts two siblings on
 * the scene, the backdrop with its tap catcher and the panel with its texts and buttons, and
 * returns plain pointers to them. The caller keeps that `Popup` and passes it to `accept`, which
 * writes the setting that `given` reads, fades both nodes out and removes them. Consent has no
 * copy in memory here: each call of `given` reads the settings store.
 */
#include "menu/privacyConsent.h"

#include "app/GameApplication.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"

#include <engine/Actions.h>
#include <engine/Menu.h>
#include <engine/Ref.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <utility>
#include <vector>

namespace privacyConsent {

namespace {

// The backdrop and the panel are both children of the scene, so 10 against 23 is what keeps the
// panel on top.
constexpr int kZBackdrop = 10;
constexpr int kZSwallower = -1;
constexpr int kZPanel = 23;
constexpr int kZPanelButtons = 96;
// Stretches the button's picture so far that taps well beside the panel still land on it.
constexpr float kSwallowerScale = 99.0f;
constexpr int kSwallowerOpacity = 175;
constexpr float kNarrowAspect = 1.3f;  // below it the popup is drawn smaller
constexpr float kNarrowScale = 0.85f;
constexpr float kFadeSeconds = 0.3f;

/// A picture file centred on `parent`'s middle plus `offset`, its children following its opacity.
void addPicture(engine::Node* parent, const char* file, engine::Vec2 offset, int z) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (picture == nullptr) return;
    picture->setCascadeOpacityEnabled(true);
    const engine::Size size = parent->getContentSize();
    // A child's position counts from its parent's corner, so half the parent's size is added: an
    // offset of {0, 112} lands 112 above the middle.
    picture->setPosition(size.width / 2.0f + offset.x, size.height / 2.0f + offset.y);
    parent->addChild(picture, z);
}

// The catcher is an ordinary menu item blown up over the backdrop, so taps on it run
// `actions.backdrop`. Without its picture there is no catcher and the result is null.
engine::MenuItemSprite* addSwallower(engine::Sprite* backdrop, const Actions& actions) {
    engine::MenuItemSprite* swallower = gameSupport::imageItem("BlackButton.png", actions.backdrop);
    if (swallower == nullptr) return nullptr;
    const engine::Size size = backdrop->getContentSize();
    swallower->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    swallower->setPosition(100.0f + size.width / 2.0f, size.height / 2.0f);
    swallower->setScale(kSwallowerScale);
    swallower->setOpacity(kSwallowerOpacity);
    engine::Menu* menu = engine::Menu::createWithArray({swallower});
    // With the menu at the origin, the item's position is in the backdrop's own coordinates.
    menu->setPosition(0.0f, 0.0f);
    backdrop->addChild(menu, kZSwallower);
    return swallower;
}

// A missing picture leaves out only its own button. The accept button is returned, possibly null,
// because `accept` has to disable it later.
engine::MenuItemSprite* addButtons(engine::Sprite* panel, const ButtonPlaces& places, const Actions& actions) {
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 middle{size.width / 2.0f, size.height / 2.0f};
    engine::MenuItemSprite* accept = gameSupport::imageItem("accept_button.png", actions.accept);
    engine::MenuItemSprite* privacy = gameSupport::imageItem("gdpr_privacy_policy_button.png", actions.privacy);
    engine::MenuItemSprite* terms = gameSupport::imageItem("gdpr_terms_of_use_button.png", actions.terms);
    std::vector<engine::MenuItem*> items;
    if (accept != nullptr) {
        accept->setPosition(middle + places.accept);
        // Pulses around full size, while the two document buttons stay between 0.84 and 0.9, so
        // this one stands out.
        accept->runAction(gameSupport::breathe(0.98f, 1.02f, 1.02f, 0.98f));
        items.push_back(accept);
    }
    for (auto [item, offset] : {std::pair{privacy, places.privacy}, std::pair{terms, places.terms}}) {
        if (item == nullptr) continue;
        item->setPosition(middle + offset);
        item->runAction(gameSupport::breathe(0.84f, 0.9f, 0.9f, 0.84f));
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0.0f, 0.0f);
    panel->addChild(menu, kZPanelButtons);
    return accept;
}

}  // namespace

bool given() { return engine::SettingsStore::shared().getString("gdprAccepted") == "true"; }

Popup buildPopup(engine::Node& scene, engine::Vec2 middle, const ButtonPlaces& places, const Actions& actions) {
    Popup popup;
    popup.backdrop = gameSupport::fileOrBlank("popupCoinsA.png");
    popup.backdrop->setCascadeOpacityEnabled(true);
    popup.backdrop->setPosition(middle);
    scene.addChild(popup.backdrop, kZBackdrop);
    popup.swallower = addSwallower(popup.backdrop, actions);

    popup.panel = gameSupport::fileOrBlank("large_popup.png");
    popup.panel->setCascadeOpacityEnabled(true);
    popup.panel->setPosition(middle);
    scene.addChild(popup.panel, kZPanel);
    addPicture(popup.panel, "information_txt.png", {0.0f, 112.0f}, kZPanel);
    addPicture(popup.panel, "gdpr_txt.png", {0.0f, 10.0f}, kZPanel);
    popup.accept = addButtons(popup.panel, places, actions);

    const GameApplication* app = GameApplication::sharedInstance();
    // The children shrink with the two nodes. An aspect of 1.25 gives 0.85 of the size, 1.33 keeps
    // the full size, and so does a missing application object.
    if (app != nullptr && app->aspectRatio < kNarrowAspect) {
        popup.backdrop->setScale(kNarrowScale);
        popup.panel->setScale(kNarrowScale);
    }
    return popup;
}

void accept(const Popup& popup, std::function<void()> gone) {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    // Written before the fade starts, so `given` is true from here on, even while the popup is
    // still visible.
    settings.setString("gdprAccepted", "true");
    settings.setString("gdprPopup", "false");
    gameSupport::runOn(popup.backdrop, engine::FadeOut::create(kFadeSeconds));
    if (popup.panel != nullptr) {
        // The backdrop is held: its menu may have taken it away already.
        const engine::RefPtr<engine::Sprite> backdrop(popup.backdrop);
        engine::Sprite* panel = popup.panel;
        // This one sequence removes both nodes, as both fades last the same 0.3 s. The panel can
        // be captured as a plain pointer because the action runs on the panel itself. `gone` comes
        // last, so the caller finds both nodes off the scene; an empty function is allowed.
        panel->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                  engine::CallFunc::create([backdrop, panel, gone = std::move(gone)] {
                                                      gameSupport::detach(backdrop.get());
                                                      gameSupport::detach(panel);
                                                      if (gone) gone();
                                                  })));
    }
    // Otherwise a second tap during the fade could run the accept action again.
    if (popup.accept != nullptr) popup.accept->setEnabled(false);
    // Called only here in this namespace, after the consent has been written.
    objcppwrapper::ObjCppInterface::initFirebaseObjCpp();
}

}  // namespace privacyConsent
