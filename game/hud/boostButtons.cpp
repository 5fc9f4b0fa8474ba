/*
 * Handles presses of the four boost buttons and builds the quick button, which shows the boost
 * stored as "selectedBoost". The push methods hand a number from 1 to 4 to useBoost, which answers
 * the tutorial, toggles a choice in the restart menu, opens the shop or spends one from stock. The
 * kBoosts table ties each number to its store keys, engine call and menu item, while stocks and
 * choices live in the settings store. After a boost is used, either the quick-choose item is
 * refreshed or createQuickButton rebuilds the quick button from the store.
 */
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"
#include "level/levelFacts.h"
#include "popups/boostPopup.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using engine::Vec2;

using hud::kBadgeTag;
using hud::kCountTag;
using hud::kPictureTag;
using levelFacts::kIdleOverlayAfter;
// Child of a boost item whose opacity useBoost switches between 0 and 255 to show the restart-menu
// choice.
constexpr int kCheckTag = 4;
using hud::kZShop;
constexpr int kZQuickMenu = 0;

constexpr float kQuickY = 27.0f;
// Measured from the right edge, so the button keeps its distance at any width: with rightEdge 480
// and no inset it stands at x 329 on a phone and 345 on a tablet.
constexpr float kQuickFromRightPhone = 151.0f;
constexpr float kQuickFromRightTablet = 135.0f;
constexpr float kQuickAwayX = 70.0f;    ///< the HUD's slide offset, in a 480-wide screen
constexpr float kQuickAwayY = -200.0f;  ///< in a 320-high screen
constexpr float kQuickPictureScale = 0.54f;
constexpr float kQuickBadgeScale = 0.65f;
constexpr int kNoBoostOpacity = 170;
constexpr int kQuickOpacity = 240;
constexpr int kQuickOpacityGhoul = 200;

constexpr int kRingCount = 2;
constexpr float kRingStart = 1.75f;
constexpr float kRingEnd = 4.4f;
constexpr float kRingApart = 0.1875f;
// Equals fade-in, hold and fade-out together (0.0375 + 0.1875 + 0.1875), so a ring reaches its
// full size just as it vanishes.
constexpr float kRingGrow = 0.4125f;
constexpr float kRingFadeIn = 0.0375f;
constexpr float kRingHold = 0.1875f;
constexpr float kRingFadeOut = 0.1875f;
// Lower than the orders 1 to 3 of the quick button's picture, badge and count, so the rings are
// drawn beneath them.
constexpr int kZRing = -4;

/// A boost button: its stock, its restart-menu choice (none for D), its tutorial step, what it
/// does in the level, and its item.
struct BoostRow {
    std::string_view stock;
    // Store key of the choice; when empty, a press in the restart menu does nothing.
    std::string_view selected;
    int tutorialStep;
    // Returns 0 when the boost did not start; useBoost then leaves the stock alone.
    int (gameEngine::*activate)();
    // A pointer to the member, since the table is fixed at compile time while each interface has
    // its own items.
    engine::MenuItem* gameGUI::*item;
};
// The order is the boost number minus one; stockOf and useBoost index by it, so rows must not be
// moved.
constexpr std::array<BoostRow, 4> kBoosts = {{
    {"BoostA", "BoostASelected", 2, &gameEngine::activateBoostA, &gameGUI::boostItemA},
    {"BoostB", "BoostBSelected", 3, &gameEngine::activateBoostB, &gameGUI::boostItemB},
    {"BoostC", "BoostCSelected", 4, &gameEngine::activateBoostC, &gameGUI::boostItemC},
    {"BoostD", "", 5, &gameEngine::activateBoostD, &gameGUI::boostItemD},
}};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// The stock of boost `boost` (1 to 4); none for any other number.
int stockOf(int boost) {
    // createQuickButton passes the stored number unchecked, and it may lie outside the table; 0
    // would otherwise become a huge index.
    if (boost < 1 || boost > static_cast<int>(kBoosts.size())) return 0;
    return settings().getInt(kBoosts[static_cast<std::size_t>(boost - 1)].stock);
}

/// A boost item's stock badge and count: the number, hidden with none left.
void showStock(engine::Node* item, int stock) {
    if (item == nullptr) return;
    auto* count = item->getChildByTag<engine::Label>(kCountTag);
    hud::setText(count, formatted("%d", stock));
    hud::setVisible(count, stock > 0);
    hud::setVisible(item->getChildByTag(kBadgeTag), stock > 0);
}

}  // namespace

void gameGUI::pushBoostA(engine::Ref* sender) {
    (void)sender;
    useBoost(1);
}

void gameGUI::pushBoostB(engine::Ref* sender) {
    (void)sender;
    useBoost(2);
}

void gameGUI::pushBoostC(engine::Ref* sender) {
    // The ghoulTown restart board offers boost E on this button.
    if (restartMenuShown && ghoulTownLook) {
        pushBoostE(sender);
        return;
    }
    useBoost(3);
}

void gameGUI::pushBoostD(engine::Ref* sender) {
    (void)sender;
    useBoost(4);
}

// Needs `boost` from 1 to 4, since it indexes the table directly. The order of the tests decides
// who takes the press: the idle overlay, the tutorial, the bonus level, the restart menu, and last
// the running level.
void gameGUI::useBoost(int boost) {
    gameEngine* level = gameEngine::sharedInstance();
    if (level == nullptr) return;
    // In edition 1 a press after a long enough idle count only resets that count; the boost needs
    // another press.
    if (edition == 1 && level->getTapToContinueCount() > kIdleOverlayAfter) {
        level->setTapToContinueCount(0);
        return;
    }
    const BoostRow& row = kBoosts[static_cast<std::size_t>(boost - 1)];
    engine::SettingsStore& store = settings();
    if (tutorialBoostStep == row.tutorialStep) {
        // The awaited press works with an empty stock too: the tutorial gives one.
        if (store.getInt(row.stock) == 0) store.setInt(row.stock, 1);
        // The step ends here but the press goes on, so the same tap also uses the boost.
        tutorialBoostStep = 0;
        closeTutorialBubble();
        level->stopTutPause();
    } else if (tutorialBoostStep != 0) {
        // The tutorial awaits another button, so this one stays dead until then.
        return;
    }
    if (bonusLevel != 0) return;
    engine::MenuItem* item = this->*row.item;
    // Read after the tutorial may have put one in stock; an earlier reading of 0 would open the
    // shop instead.
    const int stock = store.getInt(row.stock);
    if (restartMenuShown) {
        // The menu restarts the level: a boost used now would be lost with it.
        if (row.selected.empty()) return;
        if (stock <= 0) {
            openBoostShop(boost, false);
            return;
        }
        // Only the choice is toggled and saved; the stock is not touched here.
        const bool chosen = !store.getBool(row.selected);
        store.setBool(row.selected, chosen);
        if (item != nullptr) hud::setOpacity(item->getChildByTag(kCheckTag), chosen ? 255 : 0);
        hud::saveNow("the boost chosen");
        return;
    }
    if (stock <= 0) {
        openBoostShop(boost, true);
        return;
    }
    // The engine is asked first, so a refused boost costs nothing. With 3 in stock an accepted one
    // stores 2; with 1 it stores 0 and the badge disappears.
    if ((level->*row.activate)() == 0) return;
    store.setInt(row.stock, stock - 1);
    store.setInt("selectedBoost", boost);
    hud::saveNow("the boost used");
    showStock(item, stock - 1);
    // The quick-choose items are tagged with their boost number, so only the matching badge needs
    // a new count.
    if (ghoulTownLook && quickChooseMenu != nullptr) {
        showStock(quickChooseMenu->getChildByTag(boost), stock - 1);
    } else {
        createQuickButton();
    }
    boostUsed = true;
}

void gameGUI::openBoostShop(int boost, bool pausesLevel) {
    engine::SettingsStore& store = settings();
    // Written before the popup is created, so whatever reads "1tempCoins" from then on finds the
    // level's current coins.
    store.setInt("1tempCoins", levelCoins);
    hud::saveNow("the coins");
    if (boostPopup* shop = boostPopup::newBoostPopup(boost)) addChild(shop, kZShop);
    boostOfferShown = true;
    // A purchase of this boost comes back through buyBoost.
    m_shopBoost = boost;
    Update();
    if (pausesLevel) {
        // While this is set, createQuickButton also places a new button out of sight.
        busyFlag = true;
        if (gameEngine* level = gameEngine::sharedInstance()) (void)level->stopMovement();
    }
    placeGemCounterForShop();
}

// Starts from nothing each time: the fields are cleared before the early returns, so a missing
// picture leaves null and not a pointer to the removed button.
void gameGUI::createQuickButton() {
    if (quickBoostMenu != nullptr) quickBoostMenu->removeFromParent();
    quickBoostMenu = nullptr;
    quickBoostItem = nullptr;
    int chosen = settings().getInt("selectedBoost");
    // Here boost 4 is shown as boost 1 in tag, picture and count alike; the stored number stays 4.
    if (dailyPieces && edition == 1 && chosen == 4) chosen = 1;
    engine::Sprite* back = hud::pictureSprite("BoostBackButtonQuick.png");
    if (back == nullptr) return;
    // A node has one parent, so the pressed state needs a second sprite of the same picture.
    auto* item = engine::MenuItemSprite::create(back, hud::pictureSprite("BoostBackButtonQuick.png"),
                                                [this](engine::Ref* sender) { pushBoostQuick(sender); });
    if (item == nullptr) return;
    item->setTag(chosen);
    quickBoostItem = item;
    quickBoostMenu = engine::Menu::create({item});
    quickBoostMenu->setPosition(0, 0);
    addChild(quickBoostMenu, kZQuickMenu);

    const bool tablet = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2;
    const Vec2 home{rightEdge - (tablet ? kQuickFromRightTablet : kQuickFromRightPhone) - wideInsetX,
                    kQuickY};
    Vec2 place = home;
    // On a phone of 480 by 320 without inset the button then starts at (399, -173) instead of
    // (329, 27).
    if (busyFlag || gameOverShown || levelWonFlag) {
        // Out of sight the way the HUD slides out; the HUD's slide in brings it home.
        place = {home.x + kQuickAwayX * rightEdge / 480.0f, home.y + kQuickAwayY * topEdge / 320.0f};
    }
    item->setPosition(place);
    // Given the home and not the current place, or a button built out of sight would slide back to
    // its hidden spot.
    setSlideHome(item, home);
    item->runAction(hud::breathe(1.1f, 1.05f, 1.05f, 1.1f));

    const engine::Size size = item->getContentSize();
    std::string picture = "Boost0.png";
    if (ghoulTownLook) {
        picture = settings().getBool("QuickChoose") ? "BoostXDown.png" : "BoostX.png";
    } else if (chosen >= 1 && chosen <= 4) {
        picture = formatted("Boost%d.png", chosen);
    }
    if (engine::Sprite* shown = hud::pictureSprite(picture)) {
        shown->setPosition(size.width / 2, size.height / 2);
        shown->setScale(kQuickPictureScale);
        if (!ghoulTownLook && (chosen < 1 || chosen > 4)) shown->setOpacity(kNoBoostOpacity);
        item->addChild(shown, 1, kPictureTag);
    }
    if (engine::Sprite* badge = hud::pictureSprite("BoostCountBG.png")) {
        badge->setScale(kQuickBadgeScale);
        badge->setPosition(5, size.height - 32);
        item->addChild(badge, 2, kBadgeTag);
    }
    engine::Label* count = hud::counterLabel(formatted("%d", stockOf(chosen)));
    count->setScale(kQuickBadgeScale);
    count->setPosition(4, size.height - 31);
    item->addChild(count, 3, kCountTag);
    // Needed for the hiding: with none in stock it takes away the badge and number just added.
    showStock(item, stockOf(chosen));

    if (tutorialNumber != 0 || bonusLevel != 0) item->setVisible(false);
    if (ghoulTownLook) {
        // Lets the item's opacity reach the picture added as its child.
        item->setCascadeOpacityEnabled(true);
        item->setOpacity(kQuickOpacityGhoul);
        // Must follow showStock, which may just have made both visible.
        hud::setVisible(item->getChildByTag(kBadgeTag), false);
        hud::setVisible(count, false);
    } else if (settings().getBool("progressBar")) {
        item->setOpacity(kQuickOpacity);
    }
}

// Plays the boost's sound, one for tags 1 and 4 and another for 2 and 3, then sends two rings out
// from the item's centre.
void gameGUI::BoostButtonEffect(engine::MenuItem* item) {
    if (item == nullptr) return;
    const int tag = item->getTag();
    if (tag == 1 || tag == 4) {
        hud::playEffect("use_boost_a");
    } else if (tag == 2 || tag == 3) {
        hud::playEffect("use_boost_b");
    }
    const engine::Size size = item->getContentSize();
    for (int i = 0; i < kRingCount; ++i) {
        engine::Sprite* ring = hud::pictureSprite("EffectRing.png");
        if (ring == nullptr) return;
        ring->setPosition(size.width / 2, size.height / 2);
        // Invisible at first, because the second ring waits 0.1875 seconds on the button before it
        // fades in.
        ring->setOpacity(0);
        ring->setScale(kRingStart);
        item->addChild(ring, kZRing);
        ring->runAction(engine::Sequence::create(
            engine::DelayTime::create(kRingApart * static_cast<float>(i)),
            engine::Spawn::create(engine::ScaleTo::create(kRingGrow, kRingEnd),
                                  engine::Sequence::create(engine::FadeIn::create(kRingFadeIn),
                                                           engine::DelayTime::create(kRingHold),
                                                           engine::FadeOut::create(kRingFadeOut))),
            // Gone once faded, so that every hint leaves the button as it was.
            engine::RemoveSelf::create()));
    }
}
