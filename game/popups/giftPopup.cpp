/*
 * Credits the daily gift while the popup is being built and lets one watched video grant it a
 * second time. init draws the picture when it can be loaded, then marks the gift as taken, adds
 * the gems through addGewinn and goes live, so the credit does not depend on the picture.
 * pushReward merely opens the video; the second grant comes from getReward, which acts only on the
 * live popup and uses the doubled flag to grant once. The settings store carries the result, and
 * popupRouting refreshes the screen below.
 */
#include "popups/giftPopup.h"

#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include "app/DateGroup.h"
#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"

namespace {

constexpr const char* kTag = "giftPopup";
constexpr int kGiftGems = 8;
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;
constexpr int kZBackground = 11;
constexpr int kZPart = 10;
constexpr int kZClose = 12;
constexpr float kGlowScale = 1.65f;
constexpr int kGlowOpacity = 75;
constexpr float kGemScale = 1.2f;
constexpr float kAmountScale = 1.25f;
constexpr float kCloseDelay = 1.25f;
constexpr float kDoubleDelay = 0.75f;
constexpr float kFadeSeconds = 0.25f;

/// Offsets from the background's middle: plain look and ghoulTown look.
struct Place {
    engine::Vec2 plain, ghoulTown;
};
// The ghoulTown offset of each part is the plain one plus 5 and plus 25, so the parts keep their
// places relative to each other in both looks.
constexpr Place kGlow1{{0, -35}, {5, -10}};
constexpr Place kGem{{-10, -35}, {-5, -10}};
constexpr Place kAmount{{24, -62}, {29, -37}};

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// Wraps one item in a menu of its own at (0, 0), so the item's position reads in the parent's
// coordinates. A null item passes through as null and no menu is added.
engine::MenuItem* addItemMenu(engine::Node* parent, int z, engine::MenuItem* item) {
    if (item == nullptr) return nullptr;
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return item;
}

}  // namespace

giftPopup* giftPopup::newGiftPopup() { return engine::createAutoreleased<giftPopup>(); }

// Clears pointers only; amount and doubled keep their values.
void giftPopup::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    doubleItem = nullptr;
    amountLabel = nullptr;
}

// Returns false before anything is credited when the frame cannot be set up; past that point the
// gift is granted.
bool giftPopup::init() {
    if (!initFrame({.openFlag = "giftPopup"})) return false;
    setzeAllesAufNULL();
    engine::Sprite* background = gameSupport::pictureSprite("giftPopup.png");
    if (background != nullptr) {
        background->setCascadeOpacityEnabled(true);
        background->setPosition(visibleWidth * 0.5f, visibleHeight * 0.5f);
        addChild(background, kZBackground);
        popupPicture = background;
        const engine::Size size = background->getContentSize();
        const engine::Vec2 mid{size.width / 2, size.height / 2};
        // Turns an offset into a place inside the picture. With a middle of (150, 200), the plain
        // gem offset (-10, -35) gives (140, 165).
        auto at = [&](const Place& place) {
            const engine::Vec2& offset = ghoulTown ? place.ghoulTown : place.plain;
            return engine::Vec2{mid.x + offset.x, mid.y + offset.y};
        };
        for (int glow = 1; glow <= 2; ++glow) {
            engine::Sprite* sprite = gameSupport::pictureSprite(formatted("preview_effect%d.png", glow));
            if (sprite == nullptr) continue;
            sprite->setPosition(at(kGlow1));
            sprite->setScale(kGlowScale);
            sprite->setOpacity(kGlowOpacity);
            // Both glows share one place and turn in opposite directions, one round in 4 seconds
            // and in 3, so their overlap keeps changing.
            sprite->runAction(engine::RepeatForever::create(
                engine::RotateBy::create(glow == 1 ? 4.0f : 3.0f, glow == 1 ? -360.0f : 360.0f)));
            background->addChild(sprite, kZPart);
        }
        addBackdrop(background, -1, mid, kBackdropScale, kBackdropOpacity,
                    [this](engine::Ref* sender) { pushClosePopupBig(sender); });
        if (engine::MenuItem* close = addCloseItem(background, kZClose, {mid.x + 104, mid.y + 110},
                                                   [this](engine::Ref* sender) { pushClosePopup(sender); }))
            gameSupport::showLater(close, kCloseDelay, kFadeSeconds);
        if (engine::Sprite* gem = gameSupport::pictureSprite("gemGiftX.png")) {
            gem->setPosition(at(kGem));
            gem->setScale(kGemScale);
            background->addChild(gem, kZPart);
        }
        amount = kGiftGems;
        amountLabel = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", amount));
        if (amountLabel != nullptr) {
            // Anchored at its left edge, so the text grows to the right when getReward turns "8"
            // into "16".
            amountLabel->setAnchorPoint({0.0f, 0.5f});
            amountLabel->setPosition(at(kAmount));
            amountLabel->setScale(kAmountScale);
            background->addChild(amountLabel, kZPart);
        }
        doubleItem = addItemMenu(background, kZPart,
                                 gameSupport::imageItem("doubleRewardWheel.png",
                                                        [this](engine::Ref* sender) { pushReward(sender); }));
        if (doubleItem != nullptr) {
            doubleItem->setPosition(mid.x - 95, mid.y - 75);
            doubleItem->runAction(gameSupport::breathe(0.92f, 0.96f, 0.96f, 0.92f));
            gameSupport::showLater(doubleItem, kDoubleDelay, kFadeSeconds);
            doubleItem->setVisible(false);
        }
    } else {
        engine::logWarn(kTag, "no \"giftPopup.png\"; the gift is credited without its picture");
    }
    // Set outside the picture branch too, so amount holds one grant even when no label was built.
    amount = kGiftGems;
    // The gift's day and its gems reach the file in one write, so the gift counts once.
    engine::SettingsStore& store = settings();
    store.setBool("GiftAvailable", false);
    DateGroup::write(store, "giftDayTimer", DateGroup::now());
    // addGewinn saves the store, so the flag and the date above have to be set before this call.
    addGewinn();
    goLive(this);
    return true;
}

// Adds the constant 8 to the stored balance, not to a copy held here, so a later call builds on
// whatever the balance is by then. The save comes before the refresh below. It has no guard of its
// own: init calls it once, and getReward guards the second call with doubled.
void giftPopup::addGewinn() {
    engine::SettingsStore& store = settings();
    store.setInt("tempGems", credit::added(store.getInt("tempGems"), kGiftGems));
    gameSupport::saveNow(kTag, "the gift's gems");
    popupRouting::refreshGiftGems();
}

void giftPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    closeFrame({.sound = "Button", .refreshBelow = popupRouting::handBackFromGift});
}

// Grants nothing by itself; the gems follow in getReward.
void giftPopup::pushReward(engine::Ref* sender) {
    (void)sender;
    gameSupport::playEffect("Button");
    objcppwrapper::ObjCppInterface::openRewardVideo();
}

// Ignored without a running scene or when another popup, or none, is the live one.
void giftPopup::getReward() {
    if (engine::Director::getInstance().getRunningScene() == nullptr || sharedInstance() != this) return;
    // Set ahead of addGewinn, whose save then writes this flag together with the gems.
    settings().setBool("giftVideoAvailable", false);
    if (doubleItem != nullptr) {
        doubleItem->setVisible(false);
        doubleItem->setEnabled(false);
    }
    // A second video, or the same one reported twice, doubles nothing more.
    if (doubled) return;
    doubled = true;
    addGewinn();
    // Shows the total of both grants, 2 * 8 = 16; amount itself stays at one grant.
    if (amountLabel != nullptr) amountLabel->setString(formatted("%d", 2 * amount));
}
