// The restart-with-boosts board: it borrows the HUD's boost buttons A to C (E for C in the
// ghoulTown look) and the gem counter, lays them out on itself and puts them back on closing.
#include "hud/gameGUI.h"

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/LayerColor.h>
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
// Tags of the two marks that addMarks puts on a button. They have to differ from the badge, count
// and picture tags, because the marks are found and removed by tag alone.
constexpr int kSelectTag = 4;
constexpr int kBuyTag = 5;

constexpr int kZBoard = 10;
// The lowest depth among the board's children, so the shade stays under the label, the title and
// the buttons.
constexpr int kZShade = -1;
constexpr int kZClose = 6;
constexpr int kZLabel = 0;
constexpr int kZChoose = 10;
constexpr int kZPlay = 10;
// The same number as kZBoard. The boost menu is moved to it after the board has been added, so
// change the two depths together.
constexpr int kZBoostsOver = 10;
constexpr int kZBoostsHome = 1;  ///< the boost menu's depth in the HUD
constexpr int kZMarks = 11;
constexpr int kShade = 185;
constexpr float kLabelScale = 0.95f;
constexpr float kChooseScale = 1.2f;
constexpr float kMarkScale = 1.2f;
// The coins are enlarged by this on opening and divided by it on closing; both sides must use the
// same factor or the coins change size with each visit.
constexpr float kCounterScaleUp = 1.3f;
constexpr float kCounterScale = 0.8f;
// Goes with the mirrored gem icon: it is subtracted wherever the icon gets a negative x scale and
// left out where the icon stands unmirrored.
constexpr float kMirrorShift = 17.0f;
constexpr float kBoostsApart = 80.0f;
constexpr float kRowDrop = 0.25f;  ///< of the screen height, and seconds
constexpr float kRowBelowTop = 23.0f;
// Both rows are indexed like the items array in returnBoostButtons, A to D, so each needs four
// entries in that order.
constexpr std::array<float, 4> kRowX = {88, 133, 178, 223};
constexpr std::array<float, 4> kGameOverRowX = {-62, -15, 32, 79};
constexpr float kGameOverRowAbove = 87.0f;
constexpr float kHudPictureScale = 0.54f;
constexpr float kHudCountScale = 0.65f;

/// One of the board's three buttons: its HUD item, whether its boost is on offer, and its keys.
struct BoardButton {
    // May be null; the loops over the board's buttons skip such an entry.
    engine::MenuItem* item;
    bool available;
    // Settings key of the number owned. Both keys are views of string literals, so they need no
    // owner.
    std::string_view stock;
    std::string_view selected;
};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Built anew on each call, so availability and the look are those of the moment. In the ghoulTown
// look the third button counts its stock under BoostE, yet its selection is still read from
// BoostCSelected.
std::array<BoardButton, 3> boardButtons(const gameGUI& gui) {
    return {
        {{gui.boostItemA, gui.boostAAvailable, "BoostA", "BoostASelected"},
         {gui.boostItemB, gui.boostBAvailable, "BoostB", "BoostBSelected"},
         {gui.boostItemC, gui.boostCAvailable, gui.ghoulTownLook ? "BoostE" : "BoostC", "BoostCSelected"}}};
}

/// The third button shows boost E (on the ghoulTown board) or boost C again.
void showThirdBoost(const gameGUI& gui, const char* picture, const char* stockKey) {
    engine::MenuItem* item = gui.boostItemC;
    if (item == nullptr) return;
    hud::showPicture(item->getChildByTag<engine::Sprite>(kPictureTag), picture);
    const int stock = settings().getInt(stockKey);
    auto* count = item->getChildByTag<engine::Label>(kCountTag);
    hud::setText(count, formatted("%d", stock));
    // A stock of 3 shows the badge with "3". A stock of 0 hides both, and on the board addMarks
    // shows the buy mark for it if the boost is on offer.
    hud::setVisible(count, stock != 0);
    hud::setVisible(item->getChildByTag(kBadgeTag), stock != 0);
}

/// The picture, badge and count of a boost button, at their places for the button's size.
void layOutButton(engine::MenuItem* item, float pictureScale, Vec2 badge, float badgeScale, Vec2 count,
                  float countScale) {
    // Both callers change the item's picture first, so the size read here belongs to the picture
    // now on the button. A child that is missing is skipped.
    const engine::Size size = item->getContentSize();
    if (engine::Node* picture = item->getChildByTag(kPictureTag)) {
        picture->setPosition(size.width / 2, size.height / 2);
        picture->setScale(pictureScale);
    }
    if (engine::Node* back = item->getChildByTag(kBadgeTag)) {
        back->setPosition(badge);
        back->setScale(badgeScale);
    }
    if (engine::Node* label = item->getChildByTag(kCountTag)) {
        label->setPosition(count);
        label->setScale(countScale);
    }
}

// Puts the select and buy marks on the same corner of a button. The item must not be null;
// placeBoardButtons checks that before calling.
void addMarks(const BoardButton& button) {
    engine::MenuItem* item = button.item;
    // Marks from an earlier call go first, or a second call would stack another pair on the button
    // under the same tags.
    item->removeChildByTag(kSelectTag);
    item->removeChildByTag(kBuyTag);
    const engine::Size size = item->getContentSize();
    const Vec2 corner{size.width - 10, 10};
    engine::Sprite* select = hud::pictureSprite("BoostSelect.png");
    if (select != nullptr) {
        select->setScale(kMarkScale);
        select->setPosition(corner);
        // Two separate switches: opacity tells whether the boost is selected, visibility whether
        // it is on offer. A selected boost that is not available therefore stays hidden.
        if (!settings().getBool(button.selected)) select->setOpacity(0);
        select->setVisible(button.available);
        item->addChild(select, kZMarks, kSelectTag);
    }
    engine::Sprite* buy = hud::pictureSprite("BoostAdd.png");
    if (buy != nullptr) {
        buy->setScale(kMarkScale);
        buy->setPosition(corner);
        // Only an available boost with none in stock asks to be bought; one piece in stock is
        // enough to hide the mark.
        buy->setVisible(button.available && settings().getInt(button.stock) == 0);
        item->addChild(buy, kZMarks, kBuyTag);
    }
}

// Has to run before the title and the play button are added, since both become children of the
// board. If the board's picture can't be made, restartBoard stays null and those two steps do
// nothing.
void buildBoardFrame(gameGUI& gui) {
    const float w = gui.rightEdge;
    const float h = gui.topEdge;
    gui.restartBoard = hud::pictureSprite("PopUpMapBig.png");
    engine::Sprite* board = gui.restartBoard;
    if (board == nullptr) return;
    board->setPosition(w / 2, h / 2 - 15);
    gui.addChild(board, kZBoard);
    const engine::Size size = board->getContentSize();
    engine::LayerColor* shade = engine::LayerColor::create({0, 0, 0, kShade}, 2 * w, 2 * h);
    shade->setIgnoreAnchorPointForPosition(false);
    shade->setAnchorPoint({0.5f, 0.5f});
    shade->setPosition(size.width / 2 - w / 2, size.height / 2 - h / 2);
    board->addChild(shade, kZShade);

    if (engine::MenuItemSprite* close = hud::imageItem(
            "ButtonXMap.png", [layer = &gui](engine::Ref* sender) { layer->pushRestartMenuClose(sender); })) {
        close->setPosition(size.width / 2 + 147, size.height / 2 + 121);
        close->runAction(hud::breathe(1.04f, 0.96f, 0.96f, 1.04f));
        engine::Menu* menu = engine::Menu::create({close});
        // With the menu at the origin, the close button's position counts in the board's own
        // coordinates. The play button's menu does the same.
        menu->setPosition(0, 0);
        board->addChild(menu, kZClose);
    }
    engine::Label* label = hud::counterLabel(gui.restartLevelText());
    label->setScale(kLabelScale);
    label->setPosition(size.width / 2 - 4.5f, size.height / 2 + 122.5f);
    board->addChild(label, kZLabel);
}

/// The coins give way to the gems, which stand on the board.
void borrowCounters(gameGUI& gui) {
    const float w = gui.rightEdge;
    const float h = gui.topEdge;
    // The casts give the icon and the label one common type, which the braced list needs for the
    // loop.
    for (engine::Node* coin :
         {static_cast<engine::Node*>(gui.coinIcon), static_cast<engine::Node*>(gui.coinLabel)}) {
        if (coin == nullptr) continue;
        // A fade still running would go on changing the opacity. Stopping it and setting 255 lets
        // the coins come back fully opaque when pushRestartMenuClose shows them.
        coin->stopAllActions();
        coin->setVisible(false);
        coin->setOpacity(255);
    }
    // The hidden coins are enlarged all the same, because closing divides by the factor: the label
    // goes to 0.8 * 1.3 = 1.04, the icon to 1.17 with a negative x scale.
    if (gui.coinLabel != nullptr) gui.coinLabel->setScale(kCounterScale * kCounterScaleUp);
    if (gui.coinIcon != nullptr) gui.coinIcon->setScale(-0.9f * kCounterScaleUp, 0.9f * kCounterScaleUp);
    hud::placeNow(gui.gemIcon, {w / 2 - 110 - kMirrorShift, h / 2 + 78});
    hud::placeNow(gui.gemLabel, {w / 2 - 85, h / 2 + 76});
    if (gui.gemIcon != nullptr) gui.gemIcon->setScale(-1.0f, 1.0f);
    if (gui.gemLabel != nullptr) gui.gemLabel->setScale(1.0f);
    hud::setVisible(gui.gemIcon, true);
    hud::setVisible(gui.gemLabel, true);
}

// Spreads the buttons around the middle of the screen: i - 1 gives -1, 0 and 1, so a width of 480
// puts them at x 160, 240 and 320. The positions count from the HUD's edges, not from the board,
// as the buttons are not made its children.
void placeBoardButtons(gameGUI& gui) {
    const float w = gui.rightEdge;
    const float h = gui.topEdge;
    const std::array<BoardButton, 3> buttons = boardButtons(gui);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const BoardButton& button = buttons[i];
        engine::MenuItem* item = button.item;
        if (item == nullptr) continue;
        // The HUD's own movement has to end before the new one starts, or both would work on the
        // button at once.
        item->stopAllActions();
        item->runAction(hud::breathe(1.03f, 0.97f, 0.97f, 1.03f));
        item->setPosition(w / 2 + kBoostsApart * (static_cast<float>(i) - 1), h / 2 - 20);
        // Comes before the size is read, since the badge, the count and the marks are placed from
        // the size.
        hud::setItemPicture(item, button.available ? "BoostBackButtonMap.png" : "BoostBackButtonMapDis.png");
        const engine::Size size = item->getContentSize();
        layOutButton(item, 1.0f, {10, size.height - 10}, 1.0f, {8, size.height - 8}, 0.9f);
        addMarks(button);
    }
    if (gui.boostMenu != nullptr) gui.reorderChild(gui.boostMenu, kZBoostsOver);
}

void addPlayButton(gameGUI& gui) {
    engine::Sprite* board = gui.restartBoard;
    if (board == nullptr) return;
    engine::MenuItemSprite* play = hud::imageItem(
        "Button_Play.png", [layer = &gui](engine::Ref* sender) { layer->pushRestart(sender); });
    if (play == nullptr) return;
    const engine::Size size = board->getContentSize();
    play->setPosition(size.width / 2, size.height / 2 - 90);
    play->runAction(hud::breathe(1.08f, 1.02f, 1.02f, 1.08f));
    engine::Menu* menu = engine::Menu::create({play});
    menu->setPosition(0, 0);
    board->addChild(menu, kZPlay);
}

void addChooseTitle(gameGUI& gui) {
    engine::Sprite* board = gui.restartBoard;
    if (board == nullptr) return;
    engine::Sprite* choose = hud::pictureSprite("chooseBoost.png");
    if (choose == nullptr) return;
    const engine::Size size = board->getContentSize();
    choose->setPosition(size.width / 2, size.height / 2 + 50);
    choose->setScale(kChooseScale);
    board->addChild(choose, kZChoose);
}

/// The gem counter back where the pause menu or the game-over board keeps it.
void returnGemCounter(gameGUI& gui) {
    const float w = gui.rightEdge;
    const float h = gui.topEdge;
    if (gui.gameOverShown) {
        // The result 2 means a tablet, where the game-over board keeps the counter 30 higher.
        const float rise = objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2 ? 170.0f : 140.0f;
        hud::placeNow(gui.gemIcon, {w / 2 - 28 - kMirrorShift, h / 2 + rise});
        hud::placeNow(gui.gemLabel, {w / 2 - 6, h / 2 + rise - 2});
        if (gui.gemIcon != nullptr) gui.gemIcon->setScale(-1.0f, 1.0f);
        if (gui.gemLabel != nullptr) gui.gemLabel->setScale(1.0f);
        return;
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The offsets are measured on a 480 by 320 screen and grow with the visible size: a visible
    // width of 960 turns 220 into 440, before the row's inset is taken off.
    const float x = 220 * visible.width / 480 - 0.7f * gui.pauseRowInset();
    const float y = 100 * visible.height / 320;
    hud::placeNow(gui.gemIcon, {w - 13 + x, h - 75 + y});
    hud::placeNow(gui.gemLabel, {w - 75 + x, h - 78 + y});
    // One positive scale for both axes also undoes the mirroring that borrowCounters gave the
    // icon.
    if (gui.gemIcon != nullptr) gui.gemIcon->setScale(kCounterScale);
    if (gui.gemLabel != nullptr) gui.gemLabel->setScale(kCounterScale);
}

// Runs in two passes: the first places four buttons, D included, the second restores pictures,
// layout and marks on the three that the board had changed.
void returnBoostButtons(gameGUI& gui) {
    const float h = gui.topEdge;
    engine::MenuItem* items[] = {gui.boostItemA, gui.boostItemB, gui.boostItemC, gui.boostItemD};
    for (std::size_t i = 0; i < std::size(items); ++i) {
        engine::MenuItem* item = items[i];
        if (item == nullptr) continue;
        item->stopAllActions();
        // Behind the game-over board the buttons simply take their places; in the pause they slide
        // in from above.
        if (gui.gameOverShown) {
            // Where the HUD's slide keeps them behind the board.
            item->setPosition(gui.wideInsetX + kGameOverRowX[i], h + kGameOverRowAbove);
        } else {
            // With a height of 320 the row starts at 1.25 * 320 - 23 = 377 and drops by 80 to 297
            // in a quarter of a second.
            item->setPosition(gui.pauseRowInset() + kRowX[i], (1 + kRowDrop) * h - kRowBelowTop);
            item->runAction(engine::MoveBy::create(kRowDrop, {0, -kRowDrop * h}));
        }
        item->runAction(hud::breathe(1.1f, 1.05f, 1.05f, 1.1f));
    }
    for (const BoardButton& button : boardButtons(gui)) {
        engine::MenuItem* item = button.item;
        if (item == nullptr) continue;
        hud::setItemPicture(item, button.available ? "BoostBackButton.png" : "BoostBackButtonDis.png");
        const engine::Size size = item->getContentSize();
        layOutButton(item, kHudPictureScale, {5, size.height - 32}, kHudCountScale, {4, size.height - 31},
                     kHudCountScale);
        item->removeChildByTag(kSelectTag);
        item->removeChildByTag(kBuyTag);
    }
    if (gui.boostMenu != nullptr) gui.reorderChild(gui.boostMenu, kZBoostsHome);
}

}  // namespace

// Later cases override earlier ones. World 1, level 3 gives "01-03", as an alternative level "1 -
// B", and in a tutorial or bonus level of the ghoulTown look just "03".
std::string gameGUI::restartLevelText() const {
    const hud::WorldAndLevel numbers = hud::worldAndLevel(*this);
    std::string text = formatted("%02d-%02d", numbers.world, numbers.inWorld);
    if (alternativeLevel) {
        // Only the third level of worlds 1 and 4 is a B; other alternative levels are an A.
        const bool second = numbers.inWorld == 3 && (numbers.world == 1 || numbers.world == 4);
        text = formatted(second ? "%d - B" : "%d - A", numbers.world);
    }
    if (ghoulTownLook && (tutorialNumber != 0 || bonusLevel != 0)) text = formatted("%02d", numbers.inWorld);
    return text;
}

// Opens the board. What is changed here is undone in pushRestartMenuClose, so a new step usually
// needs its counterpart there.
void gameGUI::createRestartBoostMenu() {
    hud::playEffect("Button");
    objcppwrapper::ObjCppInterface::disableAds();
    // The board has places for three buttons only, so the fourth is hidden until closing.
    hud::setVisible(boostItemD, false);
    restartMenuShown = true;
    buildBoardFrame(*this);
    if (ghoulTownLook) showThirdBoost(*this, "Boost5.png", "BoostE");
    borrowCounters(*this);
    addChooseTitle(*this);
    placeBoardButtons(*this);
    // Keeps the pause menu from answering taps while the board is up; closing enables it again.
    if (pauseMenu != nullptr) pauseMenu->setEnabled(false);
    addPlayButton(*this);
}

void gameGUI::pushRestartMenuClose(engine::Ref* sender) {
    (void)sender;
    hud::playEffect("Button");
    if (ghoulTownLook) showThirdBoost(*this, "Boost3.png", "BoostC");
    // The title, the shade, the label and the close and play buttons are children of the board and
    // go with it. The boost buttons and counters are not, so they are put back one by one below.
    hud::removeNode(restartBoard);
    restartMenuShown = false;
    hud::setVisible(boostItemD, true);
    if (pauseMenu != nullptr) pauseMenu->setEnabled(true);
    // Dividing keeps the sign of each axis: a mirrored icon goes from -1.17 to -0.9 and stays
    // mirrored.
    if (coinIcon != nullptr)
        coinIcon->setScale(coinIcon->getScaleX() / kCounterScaleUp, coinIcon->getScaleY() / kCounterScaleUp);
    if (coinLabel != nullptr) coinLabel->setScale(coinLabel->getScaleX() / kCounterScaleUp);
    returnGemCounter(*this);
    hud::setVisible(coinIcon, true);
    hud::setVisible(coinLabel, true);
    // Must follow the division above. In the pause the icon turns from -0.9 to 0.9; with the
    // game-over board up it stays mirrored.
    if (!gameOverShown && coinIcon != nullptr) coinIcon->setScaleX(-coinIcon->getScaleX());
    returnBoostButtons(*this);
    // The ghoulTown look leaves before the ad calls, so a step meant for both looks belongs above
    // this line.
    if (ghoulTownLook) return;
    if (levelWonFlag || gameOverShown) {
        objcppwrapper::ObjCppInterface::enableAds();
    } else {
        objcppwrapper::ObjCppInterface::enableAdsBreak();
    }
}

// Goes on to the next level by way of a restart. The level number is raised and the three pot
// flags are cleared first, so pushRestart finds the new values.
void gameGUI::buyNext() {
    nextPressed = true;
    if (pauseMenu != nullptr) pauseMenu->setEnabled(false);
    potTaken1 = potTaken2 = potTaken3 = false;
    ++levelNumber;
    pushRestart(this);
}
