/*
 * Shows the consent popup and answers its buttons. createGDPRPopup builds it and keeps its parts
 * in members, which pushAccept gathers again and hands to privacyConsent::accept. Accepting also
 * reopens the title to touches and, outside edition 1, goes on to startMenu. The privacy and terms
 * buttons open their pages and leave the popup standing.
 */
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

struct ButtonPlaces {
    engine::Vec2 privacy;  // offsets from the panel's middle
    engine::Vec2 terms;
};
constexpr ButtonPlaces kGhoulTownPlaces{{-65.0f, -57.0f}, {70.5f, -57.0f}};
constexpr ButtonPlaces kEditionThreePlaces{{-69.0f, -57.0f}, {69.5f, -57.0f}};
constexpr ButtonPlaces kPlainPlaces{{-59.0f, -51.0f}, {63.5f, -51.0f}};

void playButtonSound(bool ghoulTown) { gameSupport::playEffect(ghoulTown ? "close" : "Button"); }

}  // namespace

// Due while the consent is not exactly "true", whatever "gdprPopup" holds: a store that lost its
// answer asks again rather than run ads and analytics unasked.
void MenuScene::createGDPRPopup() {
    if (consentPopup != nullptr || privacyConsent::given()) return;
    // The ghoulTown look comes before the edition: in edition 3 it takes its own places for the
    // two links, while the accept button still gets edition 3's offset of -95.
    const ButtonPlaces& places = ghoulTownEnabled ? kGhoulTownPlaces : edition == 3 ? kEditionThreePlaces : kPlainPlaces;
    const auto press = [this](void (MenuScene::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* sender) { (this->*handler)(sender); };
    };
    const privacyConsent::Popup popup = privacyConsent::buildPopup(
        *this, {visibleWidth / 2.0f, visibleHeight / 2.0f + marginY},
        {{0.0f, edition == 3 ? -95.0f : -90.0f}, places.privacy, places.terms},
        {press(&MenuScene::pushAccept), press(&MenuScene::pushPrivacyGDPR), press(&MenuScene::pushTerms),
         press(&MenuScene::pushClosePopupBig)});
    consentPopup = popup.backdrop;
    consentSwallower = popup.swallower;
    consentPanel = popup.panel;
    acceptItem = popup.accept;
}

void MenuScene::pushAccept(engine::Ref* sender) {
    (void)sender;
    playButtonSound(ghoulTownEnabled);
    privacyConsent::Popup popup;
    popup.backdrop = consentPopup;
    popup.swallower = consentSwallower;
    popup.panel = consentPanel;
    popup.accept = acceptItem;
    // The members are cleared in this callback and not before, so until it runs consentPopup keeps
    // createGDPRPopup from building a second popup.
    privacyConsent::accept(popup, [this] {
        consentPopup = nullptr;
        consentPanel = nullptr;
        consentSwallower = nullptr;
        acceptItem = nullptr;
    });
    // Set before startMenu below, which reads the flag first thing and clears it.
    interstitialReset = true;
    if (titleTouchListener != nullptr) titleTouchListener->setEnabled(true);
    // Edition 1 has its buttons in place already; the others still have to build theirs.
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

// A press changes nothing, so the popup stays until it is accepted.
void MenuScene::pushClosePopupBig(engine::Ref* sender) { (void)sender; }
