#include "menu/MenuScene.h"

#include "app/GameApplication.h"
#include "app/GameServiceConfig.h"
#include "app/ObjCppInterface.h"
#include "app/gameSupport.h"
#include "menu/privacyConsent.h"

#include <engine/Actions.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <string>

namespace {

constexpr int kZBackdrop = 10;
constexpr int kZSwallower = -1;
constexpr int kZPanel = 23;
constexpr int kZPanelButtons = 96;
constexpr float kSwallowerScale = 99.0f;
constexpr int kSwallowerOpacity = 175;
constexpr float kNarrowAspect = 1.3f;  // below it the popup is drawn smaller
constexpr float kNarrowScale = 0.85f;
constexpr float kFadeSeconds = 0.3f;

struct ButtonPlaces {
    engine::Vec2 privacy;  // offsets from the panel's middle
    engine::Vec2 terms;
};
constexpr ButtonPlaces kGhoulTownPlaces{{-65.0f, -57.0f}, {70.5f, -57.0f}};
constexpr ButtonPlaces kEditionThreePlaces{{-69.0f, -57.0f}, {69.5f, -57.0f}};
constexpr ButtonPlaces kPlainPlaces{{-59.0f, -51.0f}, {63.5f, -51.0f}};

void playButtonSound(bool ghoulTown) { gameSupport::playEffect(ghoulTown ? "close" : "Button"); }

/// A picture file centred on `parent`'s middle plus `offset`, its children following its opacity.
engine::Sprite* addPicture(engine::Node* parent, const char* file, engine::Vec2 offset, int z) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (parent == nullptr || picture == nullptr) return picture;
    picture->setCascadeOpacityEnabled(true);
    const engine::Size size = parent->getContentSize();
    picture->setPosition(size.width / 2.0f + offset.x, size.height / 2.0f + offset.y);
    parent->addChild(picture, z);
    return picture;
}

}  // namespace

// Due while the consent is not exactly "true", whatever "gdprPopup" holds: a store that lost its
// answer asks again rather than run ads and analytics unasked.
void MenuScene::createGDPRPopup() {
    if (consentPopup != nullptr || privacyConsent::given()) return;
    const engine::Vec2 middle{visibleWidth / 2.0f, visibleHeight / 2.0f + marginY};
    engine::Sprite* backdrop = gameSupport::fileOrBlank("popupCoinsA.png");
    backdrop->setCascadeOpacityEnabled(true);
    backdrop->setPosition(middle);
    addChild(backdrop, kZBackdrop);
    consentPopup = backdrop;

    if (engine::MenuItemSprite* swallower =
            gameSupport::imageItem("BlackButton.png", [this](engine::Ref* sender) { pushClosePopupBig(sender); })) {
        const engine::Size size = backdrop->getContentSize();
        swallower->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
        swallower->setPosition(100.0f + size.width / 2.0f, size.height / 2.0f);
        swallower->setScale(kSwallowerScale);
        swallower->setOpacity(kSwallowerOpacity);
        engine::Menu* menu = engine::Menu::createWithArray({swallower});
        menu->setPosition(0.0f, 0.0f);
        backdrop->addChild(menu, kZSwallower);
        consentSwallower = swallower;
    }

    engine::Sprite* panel = gameSupport::fileOrBlank("large_popup.png");
    panel->setCascadeOpacityEnabled(true);
    panel->setPosition(middle);
    addChild(panel, kZPanel);
    consentPanel = panel;
    (void)addPicture(panel, "information_txt.png", {0.0f, 112.0f}, kZPanel);
    (void)addPicture(panel, "gdpr_txt.png", {0.0f, 10.0f}, kZPanel);
    addConsentButtons(panel);

    const GameApplication* app = GameApplication::sharedInstance();
    if (app != nullptr && app->aspectRatio < kNarrowAspect) {
        backdrop->setScale(kNarrowScale);
        panel->setScale(kNarrowScale);
    }
}

void MenuScene::addConsentButtons(engine::Node* panel) {
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 middle{size.width / 2.0f, size.height / 2.0f};
    const ButtonPlaces& places = ghoulTownEnabled ? kGhoulTownPlaces : edition == 3 ? kEditionThreePlaces : kPlainPlaces;
    const auto press = [this](void (MenuScene::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
    };
    engine::MenuItemSprite* accept = gameSupport::imageItem("accept_button.png", press(&MenuScene::pushAccept));
    engine::MenuItemSprite* privacy =
        gameSupport::imageItem("gdpr_privacy_policy_button.png", press(&MenuScene::pushPrivacyGDPR));
    engine::MenuItemSprite* terms = gameSupport::imageItem("gdpr_terms_of_use_button.png", press(&MenuScene::pushTerms));
    acceptItem = accept;
    std::vector<engine::MenuItem*> items;
    if (accept != nullptr) {
        accept->setPosition(middle.x, middle.y + (edition == 3 ? -95.0f : -90.0f));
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
}

void MenuScene::pushAccept(engine::Ref* sender) {
    (void)sender;
    playButtonSound(ghoulTownEnabled);
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    settings.setString("gdprAccepted", "true");
    settings.setString("gdprPopup", "false");
    gameSupport::runOn(consentPopup, engine::FadeOut::create(kFadeSeconds));
    gameSupport::runOn(consentPanel, engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                              engine::CallFunc::create([this] {
                                                                  gameSupport::removeNode(consentPopup);
                                                                  gameSupport::removeNode(consentPanel);
                                                                  consentSwallower = nullptr;
                                                                  acceptItem = nullptr;
                                                              })));
    if (acceptItem != nullptr) acceptItem->setEnabled(false);
    objcppwrapper::ObjCppInterface::initFirebaseObjCpp();
    interstitialReset = true;
    if (titleTouchListener != nullptr) titleTouchListener->setEnabled(true);
    if (edition != 1) startMenu();
}

void MenuScene::pushPrivacyGDPR(engine::Ref* sender) {
    (void)sender;
    playButtonSound(ghoulTownEnabled);
    objcppwrapper::ObjCppInterface::openUrlLink(std::string(GameServiceConfig::privacyPolicyLink()));
}

void MenuScene::pushTerms(engine::Ref* sender) {
    (void)sender;
    playButtonSound(ghoulTownEnabled);
    objcppwrapper::ObjCppInterface::openUrlLink(std::string(GameServiceConfig::termsOfUseLink()));
}

void MenuScene::pushClosePopupBig(engine::Ref* sender) { (void)sender; }
