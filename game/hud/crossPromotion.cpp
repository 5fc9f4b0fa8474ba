/*
 * Shows a button that advertises a sibling product and opens that product when pressed. Both the
 * title drawn by createCrossPromotionMenu and the package opened by pushPimvale1 come from
 * promotionOf, which reads the interface's look and edition at each call.
 */
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>

#include <string>

namespace {

constexpr int kZPromo = 5;
constexpr float kTitleSize = 11.5f;
constexpr float kShowAfter = 1.1f;
constexpr float kFadeIn = 0.6f;

/// The sibling product advertised: its title and its store package, by look and edition.
struct Promotion {
    const char* title;
    const char* package;
};

// The look decides first; the edition matters only within the ghoulTown look.
Promotion promotionOf(const gameGUI& gui) {
    if (!gui.ghoulTownLook) return {"Pimvale Z", "at.qor.ghoulTownFree"};
    if (gui.edition == 1 || gui.edition == 2) return {"Pimvale 3", "at.qor.pimvale3Plus"};
    return {"Pimvale", "at.qorkin.Hopster"};
}

}  // namespace

void gameGUI::createCrossPromotionMenu() {
    // A second call replaces the menu, so two buttons never lie on top of each other.
    if (promoMenu != nullptr) promoMenu->removeFromParent();
    promoMenu = nullptr;
    engine::MenuItemSprite* button = hud::imageItem(ghoulTownLook ? "QX_1_Promo.png" : "QX_Z_Promo.png",
                                                    [this](engine::Ref* sender) { pushPimvale1(sender); });
    if (button == nullptr) return;
    promoMenu = engine::Menu::create({button});
    promoMenu->setPosition(0, 0);
    // Passes the menu's opacity down to the button, so one fade on the menu brings in the picture.
    promoMenu->setCascadeOpacityEnabled(true);
    promoMenu->setOpacity(0);
    addChild(promoMenu, kZPromo);
    button->setPosition(wideInsetX + 48, topEdge - 45);
    button->runAction(hud::breathe(0.89f, 0.83f, 0.83f, 0.89f));
    engine::Label* title =
        engine::Label::createWithTTF(promotionOf(*this).title, "baker book.ttf", kTitleSize);
    title->setPosition(button->getContentSize().width / 2, -2);
    // The title starts invisible too and runs a fade with the same timing as the menu's.
    title->setOpacity(0);
    button->addChild(title, 1);
    title->runAction(hud::fadeAfter(kShowAfter, kFadeIn));
    promoMenu->runAction(hud::fadeAfter(kShowAfter, kFadeIn));
}

void gameGUI::pushPimvale1(engine::Ref* sender) {
    (void)sender;
    // The button may still be on screen under the restart menu, where a press must not leave the
    // game.
    if (restartMenuShown) return;
    hud::playEffect("Button");
    objcppwrapper::ObjCppInterface::openCrossApp(promotionOf(*this).package);
}
