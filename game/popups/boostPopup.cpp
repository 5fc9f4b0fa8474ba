/*
 * Builds a panel with three pack rows and turns a press on one of them into a purchase.
 * buildRows() leaves what a purchase needs on the buy button itself, the price as its tag and the
 * row as its skew, and buyBoost() reads both back from the sender. A purchase checks the balance
 * and the receiver before it changes anything, then takes the gems, starts the closing, hands over
 * the pack and saves. popupPicture has to be set before buildRows(), which hangs every part on it.
 */
#include "popups/boostPopup.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <array>
#include <cmath>

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr const char* kTag = "boostPopup";
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropInLevel = 100;
constexpr int kBackdropOutside = 0;
constexpr float kPanelLift = 35.0f;
constexpr float kEntryMove = 50.0f;
constexpr float kEntrySeconds = 0.3f;
constexpr int kZPanel = 10;
constexpr int kZPart = 6;
constexpr float kBoostScale = 0.9f;
constexpr float kFrameScale = 0.8f;
constexpr float kPriceScale = 0.95f;
constexpr float kGhoulTownPriceShift = 6.0f;
constexpr float kGhoulTownHeadlineLift = 0.5f;

/// A boost kind on offer: its picture, the prices of the 3, 9 and 18 packs, the sound of a
/// purchase (none for kind 4) and its analytics name.
struct OfferRow {
    int boost;
    const char* picture;
    // Runs parallel to kPacks: buildRows() uses one index for both, so the order of the prices
    // must follow the order of the packs.
    std::array<int, 3> prices;
    const char* sound;
    const char* analytics;
};
constexpr OfferRow kOffers[] = {
    {1, "Boost1.png", {25, 65, 115}, "kleinGross1", "Booster Kleeblaetter"},
    {2, "Boost2.png", {29, 75, 133}, "collectBockerl", "Booster Bockerl"},
    {3, "Boost3.png", {32, 83, 148}, "CollectItem", "Booster Helm"},
    {4, "Boost4.png", {20, 52, 92}, nullptr, "Booster Flag"},
    {5, "Boost5.png", {30, 78, 139}, "CollectItem", "Booster Kanone"},
};

/// Kind 5 stands for every kind without a row of its own.
const OfferRow& offerOf(int boost) {
    for (const OfferRow& row : kOffers)
        if (row.boost == boost) return row;
    // Index 4 is the row of kind 5, so a row inserted before it would change the fallback.
    return kOffers[4];
}

/// The rows: pack size, row picture, its place from the panel's middle, and its badge.
struct PackRow {
    int pack;
    const char* picture;
    float y;
    const char* badge;
};
constexpr PackRow kPacks[] = {{3, "3x.png", 60.0f, nullptr},
                              {9, "9x.png", -10.0f, "rabatt1.png"},
                              {18, "18x.png", -80.0f, "rabatt2.png"}};
constexpr float kRowX = -108.0f;

/// Pack size from a button's X skew: 3 degrees 18, 2 degrees 9, anything else 3.
int packOfSkew(float skew) {
    // The skew is a float, so it is rounded before it is compared: 2.9999 still counts as row 3.
    // The sizes returned repeat those in kPacks, and a change there has to be made here as well.
    const long row = std::lround(skew);
    return row == 3 ? 18 : row == 2 ? 9 : 3;
}

engine::Action* badgePulse() {
    // For a non-negative random number the pause runs from 1.00 to 2.98 seconds in steps of 0.02;
    // a remainder of 75 gives 75 / 50 + 1 = 2.5. It is drawn once per badge, which keeps the two
    // badges from pulsing in step as a rule.
    const float rest = static_cast<float>(engine::random() % 100) / 50.0f + 1.0f;
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.35f, 1.0f), engine::DelayTime::create(0.35f),
                                 engine::ScaleTo::create(0.35f, 0.9f), engine::DelayTime::create(rest)));
}

}  // namespace

boostPopup* boostPopup::newBoostPopup(int boost) { return engine::createAutoreleased<boostPopup>(boost); }

bool boostPopup::initWithState(int kind) {
    if (!initFrame({.openFlag = "boostPopup", .hidesBanner = true})) return false;
    // The reset comes before the first assignment, so it cannot wipe the boost kind, the balance
    // or the panel set below.
    setzeAllesAufNULL();
    boost = kind;
    gems = engine::SettingsStore::shared().getInt("tempGems");
    engine::Sprite* panel = gameSupport::fileOrBlank("PopUpMapBig.png");
    // With this the parts hung on the panel fade in along with it; otherwise they would stand at
    // full strength while the panel is still clear.
    panel->setCascadeOpacityEnabled(true);
    // The panel starts 35 above the middle and the entry moves it down by 50, so it comes to rest
    // 15 below: at a height of 320 it goes from 195 to 145.
    panel->setPosition(visibleWidth * 0.5f, visibleHeight * 0.5f + kPanelLift);
    addChild(panel, kZPanel);
    popupPicture = panel;
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 mid{size.width / 2, size.height / 2};

    engine::Sprite* headline = gameSupport::pictureSprite("boostHeadline.png");
    if (headline != nullptr) {
        headline->setPosition(mid.x - 2, mid.y + 120 + (ghoulTown ? kGhoulTownHeadlineLift * 3 : 0.0f));
        panel->addChild(headline, kZPart);
    }
    // Outside a level the backdrop has opacity 0 and cannot be seen, but it is added all the same
    // with its closing handler.
    const int shade = engine::SettingsStore::shared().getBool("inGame") ? kBackdropInLevel : kBackdropOutside;
    addBackdrop(panel, -1, mid, kBackdropScale, shade,
                [this](engine::Ref* sender) { pushClosePopup(sender); });
    if (engine::MenuItem* close = addCloseItem(
            panel, kZPart, {mid.x + 136, mid.y + 121},
            [this](engine::Ref* sender) { pushClosePopup(sender); }, "ButtonXMap.png", false))
        close->runAction(gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    buildRows();

    panel->setOpacity(0);
    panel->runAction(engine::Spawn::create(engine::MoveBy::create(kEntrySeconds, {0, -kEntryMove}),
                                           engine::FadeIn::create(kEntrySeconds)));
    goLive(this);
    return true;
}

void boostPopup::buildRows() {
    engine::Node* panel = popupPicture;
    const engine::Size size = panel->getContentSize();
    const OfferRow& offer = offerOf(boost);
    // What covers what is decided by the z values and not by the order of adding: frame 0, boost
    // picture 1, row picture and badge 2, buy button 6.
    for (std::size_t r = 0; r < std::size(kPacks); ++r) {
        const PackRow& pack = kPacks[r];
        const engine::Vec2 at{size.width / 2 + kRowX, size.height / 2 + pack.y};
        if (pack.badge != nullptr) {
            if (engine::Sprite* badge = gameSupport::pictureSprite(pack.badge)) {
                badge->setPosition(at.x + 103, at.y + 14);
                badge->runAction(badgePulse());
                panel->addChild(badge, 2);
            }
        }
        if (engine::Sprite* row = gameSupport::pictureSprite(pack.picture)) {
            row->setPosition(at);
            panel->addChild(row, 2);
        }
        if (engine::Sprite* picture = gameSupport::pictureSprite(offer.picture)) {
            picture->setPosition(at.x + 70, at.y);
            picture->setScale(kBoostScale);
            panel->addChild(picture, 1);
        }
        if (engine::Sprite* frame = gameSupport::pictureSprite("BoostBackButtonMap.png")) {
            frame->setPosition(at.x + 70, at.y);
            frame->setScale(kFrameScale);
            panel->addChild(frame, 0);
        }
        engine::MenuItem* buy = gameSupport::imageItem("buyBoostButtonGem.png",
                                                       [this](engine::Ref* sender) { buyBoost(sender); });
        // The price label is a child of the button, so a row without a button gets no price either
        // and remains a plain picture.
        if (buy == nullptr) continue;
        buy->setPosition(at.x + 189, at.y);
        buy->setTag(offer.prices[r]);
        // The first row gets 1 degree, the last 3, and packOfSkew() turns that back into 3 or 18
        // boosts. Any action that changes the skew of this button would change the pack that is
        // bought.
        buy->setSkewX(static_cast<float>(r + 1));
        buy->runAction(gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
        if (auto* price =
                engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", offer.prices[r]))) {
            price->setPosition(44.5f + (ghoulTown ? kGhoulTownPriceShift : 0.0f),
                               buy->getContentSize().height / 2 + 1.5f);
            price->setScale(kPriceScale);
            buy->addChild(price, 0);
        }
        // The menu sits at (0, 0) of the panel, so the button's position can be given in panel
        // coordinates.
        engine::Menu* menu = engine::Menu::create({buy});
        menu->setPosition(0, 0);
        panel->addChild(menu, kZPart);
    }
}

void boostPopup::buyBoost(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    // A press counts while the close button is there and enabled and the popup is not closing, so
    // a further tap during the closing does not buy a second pack.
    if (button == nullptr || closeItem == nullptr || !closeItem->isEnabled() || isClosing()) return;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int price = button->getTag();
    // Read again at each press, so gems credited or spent since the opening are counted. An exact
    // balance is enough: 65 gems buy a pack for 65 and leave 0, while 64 lead to the gem shop.
    gems = store.getInt("tempGems");
    if (gems < price) {
        popupRouting::openGemShopBelow();
        return;
    }
    // Who takes the boosts is known before a gem is taken: with nobody below, nothing is bought.
    const std::function<void(int)> receiver = popupRouting::boostReceiver(boost);
    if (!receiver) {
        engine::logWarn(kTag, "no screen takes boost %d here; nothing bought", boost);
        return;
    }
    const int pack = packOfSkew(button->getSkewX());
    const OfferRow& offer = offerOf(boost);
    gems -= price;
    store.setInt("tempGems", gems);
    // The flags follow different conditions: kind 1 is marked inside a level, kinds 2 and 3 when
    // ghoulTown is off, and kinds 4 and 5 set none.
    if (boost == 1 && store.getBool("inGame")) store.setBool("BoostASelected", true);
    if (boost == 2 && !ghoulTown) store.setBool("BoostBSelected", true);
    if (boost == 3 && !ghoulTown) store.setBool("BoostCSelected", true);
    // From here on the method uses locals and static data, no members, so it does not depend on
    // what the closing does to the popup.
    pushClosePopup(this);
    receiver(pack);
    // The gems taken and the boosts given reach the file together.
    gameSupport::saveNow(kTag, "the boosts bought");
    if (offer.sound != nullptr) gameSupport::playEffect(offer.sound);
    if (store.getBool("FireBaseTestUser")) ObjCppInterface::sendeFireBaseEvent(offer.analytics, "Gems", "X");
}

void boostPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    closeFrame({.sound = buttonSound(), .refreshBelow = popupRouting::refreshBoostShopBelow});
}
