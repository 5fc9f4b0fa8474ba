// The quick-boost button's press, the fan of five boosts beside it, the stock after a purchase
// from the boost shop, boost E on the restart board and the progress bar's checkpoint marker.
#include "hud/gameGUI.h"

#include "app/credit.h"
#include "app/formatted.h"
#include "hud/hudSupport.h"
#include "level/gameEngine.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using engine::Vec2;

constexpr const char* kTag = "gameGUI";

using hud::kBadgeTag;
using hud::kCountTag;
using hud::kPictureTag;
constexpr int kBuyMarkTag = 5;
constexpr int kZFan = 1;
constexpr int kZFanCount = 2;
constexpr float kFanFromRight = 151.0f;
constexpr float kFanY = 27.0f;
constexpr float kFanOpens = 0.25f;
constexpr float kIconScale = 0.54f;
constexpr float kCountScale = 0.65f;
constexpr int kDimmed = 170;
constexpr int kClosedOpacityGhoul = 200;
constexpr float kPressedScale = 1.05f;
using hud::kBoostD;

/// One item of the fan, in the order the fan holds them: its tag (the boost), its icon and its
/// place (x from the right edge less the inset, y from the bottom) in either look.
struct FanRow {
    int tag;
    std::string_view icon;
    std::string_view stock;  ///< empty for "none"
    Vec2 ghoul;
    Vec2 other;
};
constexpr std::array<FanRow, 5> kFan = {{
    {4, "Boost4.png", "BoostD", {-78, 207}, {-104, 207}},
    {3, "Boost3.png", "BoostC", {-105, 164}, {-122, 167}},
    {2, "Boost2.png", "BoostB", {-125, 125}, {-140, 131}},
    {1, "Boost1.png", "BoostA", {-140, 80}, {-155, 91}},
    {0, "Boost0.png", "", {-65, 229}, {-65, 229}},
}};

/// What a purchase of one boost touches: its stock, its button, whether the restart board's buy
/// mark goes, the "selectedBoost" it writes, the fan item it refreshes and how it is used.
struct BuyRow {
    int boost;  ///< the boost shop's kind, 1 to 5
    std::string_view stock;
    engine::MenuItem* gameGUI::*button;
    bool hidesBuyMark;
    int selected;
    int fanTag;                          ///< 0: none
    void (gameGUI::*use)(engine::Ref*);  ///< null: not used during play
};
constexpr std::array<BuyRow, 5> kBuys = {{
    {1, "BoostA", &gameGUI::boostItemA, true, 1, 1, &gameGUI::pushBoostA},
    {2, "BoostB", &gameGUI::boostItemB, true, 2, 2, &gameGUI::pushBoostB},
    {3, "BoostC", &gameGUI::boostItemC, true, 3, 3, &gameGUI::pushBoostC},
    {4, "BoostD", &gameGUI::boostItemD, false, 4, 4, &gameGUI::pushBoostD},
    {5, "BoostE", &gameGUI::boostItemC, true, 3, 0, nullptr},
}};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

void setIcon(engine::Node* button, const std::string& picture) {
    if (button == nullptr) return;
    hud::showPicture(button->getChildByTag<engine::Sprite>(kPictureTag), picture);
}

engine::MenuItem* fanItem(const gameGUI& gui, int tag) {
    for (std::size_t i = 0; i < kFan.size(); ++i)
        if (kFan[i].tag == tag) return gui.quickChooseItems[i];
    return nullptr;
}

/// The ghoulTown fan shows each boost's stock on its item, dimmed like the icons.
void addFanCount(engine::MenuItem* item, int stock) {
    const engine::Size size = item->getContentSize();
    if (engine::Sprite* badge = hud::pictureSprite("BoostCountBG.png")) {
        badge->setScale(kCountScale);
        badge->setPosition(5, size.height - 32);
        badge->setOpacity(kDimmed);
        item->addChild(badge, kZFanCount, kBadgeTag);
    }
    engine::Label* count = hud::counterLabel(formatted("%d", stock));
    count->setScale(kCountScale);
    count->setPosition(4, size.height - 31);
    count->setOpacity(kDimmed);
    item->addChild(count, kZFanCount, kCountTag);
}

/// Boost D has no place in the fan of a world's last level, except in editions 1 and 2.
bool fanRefusesBoostD(const gameGUI& gui) {
    return gui.levelNumber % 10 == 0 && gui.edition != 1 && gui.edition != 2;
}

void hideFanItem(engine::MenuItem* item, bool disable) {
    if (item == nullptr) return;
    item->setVisible(false);
    if (disable) item->setEnabled(false);
}

void lookOfGhoulFan(gameGUI& gui) {
    engine::MenuItem* none = fanItem(gui, 0);
    hideFanItem(none, true);
    for (std::size_t i = 0; i < kFan.size(); ++i) {
        engine::MenuItem* item = gui.quickChooseItems[i];
        if (item == nullptr || kFan[i].tag == 0) continue;
        hud::setOpacity(item->getChildByTag(kPictureTag), kDimmed);
    }
    // Counts in the order A, B, C, D.
    for (int tag = 1; tag <= kBoostD; ++tag) {
        engine::MenuItem* item = fanItem(gui, tag);
        const FanRow& row = kFan[static_cast<std::size_t>(kBoostD - tag)];
        if (item != nullptr) addFanCount(item, settings().getInt(row.stock));
    }
    engine::MenuItem* checkpoint = fanItem(gui, kBoostD);
    if (gui.boostItemD == nullptr || gui.boostItemD->getOpacity() == 0) hideFanItem(checkpoint, false);
    if (fanRefusesBoostD(gui)) hideFanItem(checkpoint, false);
}

/// Presses boost button 1 to 4 (A to D); other numbers press nothing.
void pushBoostNumbered(gameGUI& gui, int boost, engine::Ref* sender) {
    switch (boost) {
        case 1:
            gui.pushBoostA(sender);
            break;
        case 2:
            gui.pushBoostB(sender);
            break;
        case 3:
            gui.pushBoostC(sender);
            break;
        case 4:
            gui.pushBoostD(sender);
            break;
        default:
            break;
    }
}

}  // namespace

void gameGUI::closeQuickChooseMenu() {
    hud::removeNode(quickChooseMenu);
    quickChooseItems.fill(nullptr);
}

void gameGUI::pushBoostQuick(engine::Ref* sender) {
    if (busyFlag || levelWonFlag || gameOverShown) return;
    engine::MenuItem* button = quickBoostItem;
    if (button != nullptr) {
        button->stopAllActions();
        button->setRotation(0);
        button->setScale(kPressedScale);
        button->runAction(hud::breathe(1.1f, 1.05f, 1.05f, 1.1f));
    }
    if (ghoulTownLook) {
        // The ghoulTown button opens and closes the fan, which uses the boosts itself.
        engine::SettingsStore& store = settings();
        if (quickChooseMenu != nullptr) {
            closeQuickChooseMenu();
            hud::setOpacity(button, kClosedOpacityGhoul);
            setIcon(button, "BoostX.png");
            store.setBool("QuickChoose", false);
        } else {
            createQuickChooseMenu();
            setIcon(button, "BoostXDown.png");
            store.setBool("QuickChoose", true);
        }
        return;
    }
    if (quickHoldFrames > kQuickHoldTicks) {
        closeQuickChooseMenu();
        createQuickChooseMenu();
        return;
    }
    const auto* pressed = dynamic_cast<const engine::Node*>(sender);
    pushBoostNumbered(*this, pressed != nullptr ? pressed->getTag() : 0, sender);
}

void gameGUI::createQuickChooseMenu() {
    quickHoldFrames = 0;
    closeQuickChooseMenu();
    quickChooseMenu = engine::Menu::create();
    quickChooseMenu->setPosition(0, 0);
    addChild(quickChooseMenu, kZFan);
    const float edge = rightEdge - wideInsetX;
    for (std::size_t i = 0; i < kFan.size(); ++i) {
        const FanRow& row = kFan[i];
        engine::MenuItem* item = hud::imageItem("BoostBackButtonQuick.png",
                                                [this](engine::Ref* sender) { pushQuickChooseMenu(sender); });
        quickChooseItems[i] = item;
        if (item == nullptr) continue;
        item->setTag(row.tag);
        item->setPosition(edge - kFanFromRight, kFanY);
        const Vec2 place = ghoulTownLook ? row.ghoul : row.other;
        item->runAction(engine::MoveTo::create(kFanOpens, {edge + place.x, place.y}));
        if (engine::Sprite* icon = hud::pictureSprite(std::string(row.icon))) {
            const engine::Size size = item->getContentSize();
            icon->setPosition(size.width / 2, size.height / 2);
            icon->setScale(kIconScale);
            item->addChild(icon, 1, kPictureTag);
        }
        quickChooseMenu->addChild(item);
    }
    if (ghoulTownLook) {
        lookOfGhoulFan(*this);
    } else {
        if (engine::MenuItem* none = fanItem(*this, 0))
            hud::setOpacity(none->getChildByTag(kPictureTag), kDimmed);
        if (gameEngine* level = gameEngine::sharedInstance()) (void)level->stopMovement();
    }
    if (dailyPieces && edition == 1) {
        engine::MenuItem* checkpoint = fanItem(*this, kBoostD);
        hideFanItem(checkpoint, true);
        if (checkpoint != nullptr) hud::setVisible(checkpoint->getChildByTag(kPictureTag), false);
    }
}

void gameGUI::pushQuickChooseMenu(engine::Ref* sender) {
    const auto* pressed = dynamic_cast<const engine::Node*>(sender);
    if (!ghoulTownLook) {
        // Outside the ghoulTown look the fan only chooses what the button carries.
        closeQuickChooseMenu();
        settings().setInt("selectedBoost", pressed != nullptr ? pressed->getTag() : 0);
        createQuickButton();
        return;
    }
    if (pressed == nullptr) return;
    const int tag = pressed->getTag();
    if (tag == kBoostD && fanRefusesBoostD(*this)) return;
    if (tag < 1 || tag > kBoostD) return;
    settings().setInt("selectedBoost", tag);
    pushBoostNumbered(*this, tag, sender);
}

void gameGUI::buyBoost(int boost, int n) {
    const BuyRow* found = nullptr;
    for (const BuyRow& row : kBuys)
        if (row.boost == boost) found = &row;
    if (found == nullptr) return;
    const BuyRow& row = *found;
    if (n < 0) {
        engine::logWarn(kTag, "%d boosts of kind %d bought; counted as none", n, boost);
        n = 0;
    }
    hud::playEffect("Button");
    engine::MenuItem* button = this->*row.button;
    if (restartMenuShown && row.hidesBuyMark && button != nullptr)
        hud::setVisible(button->getChildByTag(kBuyMarkTag), false);
    engine::SettingsStore& store = settings();
    const int stock = credit::added(store.getInt(row.stock), n);
    store.setInt(row.stock, stock);
    store.setInt("selectedBoost", row.selected);
    hud::saveNow("the boosts bought");
    if (button != nullptr) {
        auto* count = button->getChildByTag<engine::Label>(kCountTag);
        hud::setText(count, formatted("%d", stock));
        hud::setVisible(count, stock > 0);
        hud::setVisible(button->getChildByTag(kBadgeTag), stock > 0);
    }
    if (ghoulTownLook) {
        if (engine::MenuItem* item = row.fanTag != 0 ? fanItem(*this, row.fanTag) : nullptr)
            hud::setText(item->getChildByTag<engine::Label>(kCountTag), formatted("%d", stock));
    } else {
        createQuickButton();
    }
    // Only a purchase from the shop the level opened uses one at once: the shell's refresh after
    // a store delivery (no boosts) must not spend the stock.
    const bool fromLevelShop = n > 0 && m_shopBoost == boost;
    if (fromLevelShop) m_shopBoost = 0;
    if (!fromLevelShop || row.use == nullptr || busyFlag || levelWonFlag || gameOverShown) return;
    (this->*row.use)(this);
}

void gameGUI::buyBoostA(int n) { buyBoost(1, n); }

void gameGUI::buyBoostB(int n) { buyBoost(2, n); }

void gameGUI::buyBoostC(int n) {
    // On the ghoulTown restart board the third button stands for boost E.
    if (restartMenuShown && ghoulTownLook) {
        buyBoostE(n);
        return;
    }
    buyBoost(3, n);
}

void gameGUI::buyBoostD(int n) { buyBoost(4, n); }

void gameGUI::buyBoostE(int n) { buyBoost(5, n); }

void gameGUI::pushBoostE(engine::Ref* sender) {
    (void)sender;
    if (tutorialBubbleOpen() || bonusLevel != 0) return;
    engine::SettingsStore& store = settings();
    if (store.getInt("BoostE") > 0) {
        const bool chosen = !store.getBool("BoostCSelected");
        store.setBool("BoostCSelected", chosen);
        hud::saveNow("the boost chosen");
        if (boostItemC != nullptr) hud::setOpacity(boostItemC->getChildByTag(4), chosen ? 255 : 0);
        return;
    }
    openBoostShop(5, false);
}

void gameGUI::enableProgressFlag() {
    if (!ghoulTownLook || progressFlag == nullptr) return;
    progressFlag->setPosition(progressHead != nullptr ? progressHead->getPosition() : Vec2{});
    progressFlag->setVisible(true);
}
