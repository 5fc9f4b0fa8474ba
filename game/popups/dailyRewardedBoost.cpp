/*
 * Draws a random gift of two different boost kinds, shows it over the player's stock and moves it
 * there piece by piece. The collect button leads to collectReward(false); the video button just
 * starts a video, and collectReward(true) is the way in for the doubled gift. collectReward writes
 * and saves the new stock first, then flyPiece animates the pieces and pieceArrived counts them.
 * The popup closes itself when arrived equals piecesFlying, so a piece that did not report its
 * landing would leave it open.
 */
#include "popups/dailyRewardedBoost.h"

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/Log.h>
#include <engine/Menu.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <string>
#include <vector>

#include "app/DateGroup.h"
#include "app/ObjCppInterface.h"
#include "app/credit.h"
#include "app/gameSupport.h"

namespace {

using objcppwrapper::ObjCppInterface;

constexpr float kBackdropScale = 199.0f;
constexpr int kBackdropOpacity = 180;
constexpr const char* kFont = "baker book.ttf";
constexpr int kKinds = 4;
// Indexed by the kind itself, 1 to 4, so entry 0 is a null filler. A kind of 0, the value kinds
// holds before drawGift, would hand the store a null key.
constexpr const char* kStockKeys[kKinds + 1] = {nullptr, "BoostA", "BoostB", "BoostC", "BoostD"};
/// Where a piece of kind k lands beside its stock icon.
constexpr engine::Vec2 kLandingShift[kKinds + 1] = {{0, 0}, {14.0f, -6.0f}, {-17.5f, -7.5f}, {12.5f, 37.0f},
                                                    {-17.5f, 38.0f}};
constexpr engine::Color3B kIconTint{210, 210, 210};
constexpr engine::Color3B kDoneTint{150, 150, 150};
constexpr engine::Color3B kMarkColour{255, 232, 41};
constexpr engine::Color3B kWhite{255, 255, 255};
// Global z of the stock counts. It is higher than kFlyingZ, so a piece crossing the stock panel is
// drawn under the numbers.
constexpr int kCountZ = 120;
constexpr int kFlyingZ = 99;
constexpr float kCloseAfter = 1.0f;
constexpr float kFadeOut = 0.3f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

std::string boostPicture(int kind) { return "Boost" + std::to_string(kind) + ".png"; }
std::string countText(int count) { return "x" + std::to_string(count); }

// Gives null for a null parent, so a caller that uses the result unchecked must have made sure of
// the parent first. The parent owns the label once it is added.
engine::Label* addText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at, int z,
                       const engine::Color3B& colour) {
    if (parent == nullptr) return nullptr;
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(colour);
    label->enableOutline({0, 0, 0, 255}, 2.0f);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

/// A whole-screen item's press feel (none), the pressed picture slightly darker.
engine::MenuItem* addPlainItem(engine::Menu* menu, const char* picture, const engine::Vec2& at,
                               engine::MenuItem::Handler handler) {
    engine::MenuItem* item = gameSupport::imageItem(picture, std::move(handler));
    // A picture that gives no item leaves the field null, which is why the callers test the items
    // before they scale or animate them.
    if (item == nullptr) return nullptr;
    item->setPosition(at);
    item->setPressStyle(engine::MenuItem::PressStyle::NormalDark);
    menu->addChild(item);
    return item;
}

// A sprite item is coloured through its normal image, other nodes directly. A null node fails the
// cast and the second test, so collectReward may pass items that were not made.
void tint(engine::Node* node, const engine::Color3B& colour) {
    if (auto* sprite = dynamic_cast<engine::MenuItemSprite*>(node)) {
        if (engine::Node* image = sprite->getNormalImage()) image->setColor(colour);
    } else if (node != nullptr) {
        node->setColor(colour);
    }
}

}  // namespace

dailyRewardedBoost* dailyRewardedBoost::newDailyRewardedBoost() {
    return engine::createAutoreleased<dailyRewardedBoost>();
}

void dailyRewardedBoost::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    stockPanel = nullptr;
    videoItem = collectItem = nullptr;
}

bool dailyRewardedBoost::init() {
    if (!initFrame({.openFlag = "boostPopupReward", .hidesBanner = true})) return false;
    ready = true;
    // Clears the live pointer too, so it has to stand before the building. goLive makes the popup
    // the live one at the end, when its nodes exist.
    setzeAllesAufNULL();
    ObjCppInterface::loadNewRewardedVideo();
    // Written and saved as the popup opens, not when the gift is collected, so the date stands
    // even if the gift is left untaken.
    DateGroup::write(settings(), "savedDateReward", engine::localTime(engine::currentTime()));
    gameSupport::saveNow("dailyRewardedBoost", "the reward date");

    engine::Sprite* background =
        addPicture(this, "dailyGift_popup.png", {visibleWidth * 0.5f, visibleHeight * 0.5f}, 11);
    popupPicture = background;
    const engine::Size size = background != nullptr ? background->getContentSize() : engine::Size{};
    if (background != nullptr) background->setScale(1.05f);
    buildStock(size);
    // Two pairs of glows, 70 left and 70 right of the middle. In a pair one glow turns round in 4
    // s and the other in 3 s the opposite way.
    for (int j = 0; j < 2; ++j)
        for (int glow = 1; glow <= 2; ++glow) {
            engine::Sprite* sprite =
                addPicture(background, ("preview_effect" + std::to_string(glow) + ".png").c_str(),
                           {size.width / 2 - 70.0f + 140.0f * static_cast<float>(j), size.height / 2 + 25.0f}, 10);
            if (sprite == nullptr) continue;
            sprite->setScale(1.35f);
            sprite->setOpacity(75);
            sprite->runAction(engine::RepeatForever::create(
                glow == 1 ? engine::RotateBy::create(4.0f, -360.0f) : engine::RotateBy::create(3.0f, 360.0f)));
        }
    // Must run before buildGift, which reads kinds and amounts for its pictures and counts.
    drawGift();
    buildGift(size);
    buildButtons(size);

    gameSupport::showLater(videoItem, 1.5f, 0.45f);
    gameSupport::showLater(collectItem, 2.5f, 0.45f);
    gameSupport::showLater(background, 0.0f, 0.25f);
    gameSupport::showLater(stockPanel, 0.0f, 0.45f);
    goLive(this);
    return true;
}

// Icons and counts are named by kind, such as "MyBoost3" and "MyBoostCount3", because flyPiece and
// pieceArrived look them up by these names later. A name changed here must change there, or the
// pieces land without flying and the count stands still.
void dailyRewardedBoost::buildStock(const engine::Size& size) {
    stockPanel = addPicture(popupPicture, "currentBoostInfo.png", {size.width / 2, size.height / 2 - 10.0f}, -1);
    if (stockPanel == nullptr) return;
    for (int kind = 1; kind <= kKinds; ++kind) {
        engine::Sprite* icon = addPicture(stockPanel, boostPicture(kind).c_str(), {}, 0);
        if (icon == nullptr) continue;
        icon->setName("MyBoost" + std::to_string(kind));
        icon->setScale(0.6f);
        icon->setColor(kIconTint);
        // A grid of two by two: kinds 1 and 2 in the upper row, 3 and 4 in the lower, so kind 4
        // gets column 2. The box is measured after setScale and so has the reduced width; with a
        // box 40 wide the columns stand at x 35.5 and 67.5.
        const float column = static_cast<float>(kind <= 2 ? kind : kind - 2);
        icon->setPosition(3.5f + column * (12.0f + icon->getBoundingBox().size.width / 2),
                          kind <= 2 ? 136.0f : 70.0f);
        engine::Label* count = addText(stockPanel, "", 16.0f,
                                       {icon->getPositionX() + 1.5f, icon->getPositionY() - 17.5f}, 0, kWhite);
        count->setName("MyBoostCount" + std::to_string(kind));
        count->setGlobalZOrder(kCountZ);
        gameSupport::showLater(count, 0.5f, 0.5f);
    }
    // Fills in the stock as it is before the gift. A kind whose icon was skipped has no label, and
    // the cast of null passes over it.
    for (int kind = 1; kind <= kKinds; ++kind)
        if (auto* count = dynamic_cast<engine::Label*>(stockPanel->getChildByName("MyBoostCount" + std::to_string(kind))))
            count->setString(countText(settings().getInt(kStockKeys[kind])));
    // The panel starts behind the middle of the picture and slides out to the right. With a
    // picture 400 wide and a panel 160 wide it stops at 400 + 40 + 12 = 452.
    const float x = size.width + stockPanel->getContentSize().width * 0.25f + 12.0f;
    stockPanel->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.4f), engine::MoveTo::create(0.3f, {x, stockPanel->getPositionY()})));
}

// Draws without putting back: the kind of slot 1 leaves the pool, so slot 2 cannot repeat it. With
// b = 5 both times, 5 % 4 = 1 takes kind 2, the pool becomes {1, 3, 4}, and 5 % 3 = 2 takes kind
// 4.
void dailyRewardedBoost::drawGift() {
    std::vector<int> pool{1, 2, 3, 4};
    for (int slot = 0; slot < kSlots; ++slot) {
        const int a = engine::random();
        const int b = engine::random();
        amounts[static_cast<std::size_t>(slot)] = a % 2 + 1;
        // The cast comes before the modulo, so the index stays inside the pool even for a negative
        // b.
        const auto index = static_cast<std::size_t>(b) % pool.size();
        kinds[static_cast<std::size_t>(slot)] = pool[index];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void dailyRewardedBoost::buildGift(const engine::Size& size) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto s = static_cast<std::size_t>(slot - 1);
        engine::Sprite* icon = addPicture(popupPicture, boostPicture(kinds[s]).c_str(), {}, 11);
        if (icon == nullptr) continue;
        icon->setName("RewardBoost" + std::to_string(slot));
        icon->setColor(kIconTint);
        // Slot 1 stands left of slot 2: with a box 60 wide they are at x 60 and 167.
        icon->setPosition(-47.0f + static_cast<float>(slot) * (77.0f + icon->getBoundingBox().size.width / 2), 164.0f);
        engine::Label* count = addText(popupPicture, countText(amounts[s]), 25.0f,
                                       {icon->getPositionX() + 1.5f, icon->getPositionY() - 24.0f}, 11, kWhite);
        count->setName("RewardBoostCount" + std::to_string(slot));
    }
    (void)size;
}

void dailyRewardedBoost::buildButtons(const engine::Size& size) {
    engine::Node* background = popupPicture;
    if (background == nullptr) return;
    const engine::Vec2 middle = halfOf(size);
    // At z -2 the backdrop lies below the stock panel at -1, so the panel is not darkened when it
    // slides out.
    addBackdrop(background, -2, {-middle.x, -middle.y}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    addPicture(background, "dailyGift_text_Boost.png", {middle.x, middle.y - 35.0f}, 11);
    const float heroY = ObjCppInterface::infoTabletOrPhone() == 1 ? middle.y - 110.0f : middle.y - 130.0f;
    if (engine::Sprite* hero = addPicture(background, "dailyGift_pim.png", {middle.x - 170.0f, heroY}, 11)) {
        hero->runAction(gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
        if (ghoulTown) hero->setVisible(false);
    }
    engine::Menu* menu = engine::Menu::create({});
    menu->setPosition(0.0f, 0.0f);
    background->addChild(menu, 12);
    videoItem = addPlainItem(menu, "dailyGift_Button_Boost.png", {middle.x + 60.0f, middle.y - 87.0f},
                             [this](engine::Ref* sender) { pushReward(sender); });
    collectItem = addPlainItem(menu, "collect_small.png", {middle.x - 63.0f, middle.y - 87.0f},
                               [this](engine::Ref* sender) { pushClosePopup(sender); });
    if (collectItem != nullptr) collectItem->setScale(0.88f);
    if (videoItem != nullptr) {
        videoItem->runAction(gameSupport::breathe(0.96f, 0.9f, 0.9f, 0.96f));
        const engine::Vec2 two{videoItem->getContentSize().width / 2 - 38.0f, videoItem->getPositionY() - 24.5f};
        // The two marks are children of the item, so they grow and shrink with its breathing.
        addText(videoItem, "2", 16.0f, two, 0, kMarkColour);
        addText(videoItem, "x", 12.0f, {two.x + 12.5f, two.y - 1.0f}, 0, kMarkColour);
    }
}

// Grants nothing and leaves ready set. The collect button therefore still works afterwards, and a
// later collectReward(true) is still accepted.
void dailyRewardedBoost::pushReward(engine::Ref* sender) {
    (void)sender;
    if (!ready || isClosing()) return;
    gameSupport::playEffect(ghoulTown ? "close" : "Button");
    // No video loaded: the press would pause the game for nothing.
    if (!ObjCppInterface::rewardVideoReady()) return;
    ObjCppInterface::openRewardVideo();
}

// Takes the single gift and does not close anything itself; the closing follows from pieceArrived
// after the last piece.
void dailyRewardedBoost::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    if (!ready || isClosing()) return;
    gameSupport::playEffect("Button");
    collectReward(false);
}

void dailyRewardedBoost::collectReward(bool doubled) {
    // Once: a second answer finds the gift taken.
    if (!ready || isClosing()) return;
    engine::log(engine::LogLevel::Debug, "dailyRewardedBoost", "collectReward %s", doubled ? "doubled" : "single");
    // Cleared before anything is granted. From here both buttons and a second collectReward return
    // at once, although isClosing() stays false until the pieces have landed.
    ready = false;
    tint(collectItem, kDoneTint);
    tint(videoItem, kDoneTint);
    const int factor = doubled ? 2 : 1;
    engine::SettingsStore& store = settings();
    std::array<int, kSlots> firstStock{};
    for (std::size_t s = 0; s < kSlots; ++s) {
        const char* key = kStockKeys[kinds[s]];
        // The number the stock label shows when the slot's first piece lands, so it must be read
        // before setInt changes the key. With 5 in stock and 2 pieces doubled it is 6, and the
        // four pieces carry 6, 7, 8 and 9.
        firstStock[s] = store.getInt(key) + 1;
        store.setInt(key, credit::added(store.getInt(key), amounts[s] * factor));
    }
    // Goes into the same save as the new stock, so the gift and its flag are written together.
    store.setBool("boostPopupReward", false);
    // The gift is the player's from now on, whatever happens to the app.
    gameSupport::saveNow("dailyRewardedBoost", "a boost gift");
    // Both counters must be set before the first flyPiece, which can land a piece at once and so
    // compare them immediately. Amounts of 1 and 2, doubled, make 6 pieces.
    arrived = 0;
    piecesFlying = (amounts[0] + amounts[1]) * factor;
    const float baseDelay = doubled ? 1.0f : 0.0f;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto s = static_cast<std::size_t>(slot - 1);
        const int pieces = amounts[s] * factor;
        for (int piece = 0; piece < pieces; ++piece) flyPiece(slot, piece, pieces, firstStock[s] + piece, baseDelay);
    }
}

void dailyRewardedBoost::flyPiece(int slot, int piece, int pieces, int stock, float baseDelay) {
    const int kind = kinds[static_cast<std::size_t>(slot - 1)];
    const std::string slotName = std::to_string(slot);
    auto* icon = popupPicture != nullptr
                     ? dynamic_cast<engine::Sprite*>(popupPicture->getChildByName("RewardBoost" + slotName))
                     : nullptr;
    auto* giftCount = popupPicture != nullptr
                          ? dynamic_cast<engine::Label*>(popupPicture->getChildByName("RewardBoostCount" + slotName))
                          : nullptr;
    engine::Node* stockIcon =
        stockPanel != nullptr ? stockPanel->getChildByName("MyBoost" + std::to_string(kind)) : nullptr;
    const int r1 = engine::random();
    const int r2 = engine::random();
    // Shows the full number about to leave, so a doubled gift of two changes from x2 to x4 before
    // the pieces count it down.
    if (giftCount != nullptr) giftCount->setString(countText(pieces));
    if (icon == nullptr || icon->getTexture() == nullptr || stockIcon == nullptr) {
        pieceArrived(kind, stock);  // nothing to show flying: it lands at once
        return;
    }
    engine::Sprite* copy = engine::Sprite::createWithTexture(icon->getTexture(), icon->getTextureRect());
    copy->setColor(kIconTint);
    const engine::Rect box = icon->getBoundingBox();
    copy->setPosition(box.size.width / 2, box.size.height / 2);
    icon->addChild(copy);
    const engine::Vec2 p = convertToNodeSpaceAR(stockIcon->convertToWorldSpaceAR(stockIcon->getPosition()));
    const engine::Rect stockBox = stockIcon->getBoundingBox();
    engine::Vec2 landing{p.x + stockBox.size.width + kLandingShift[kind].x,
                         p.y - stockBox.size.height + kLandingShift[kind].y};
    // The copy is a child of its gift icon, so its target is measured from there. The icon of slot
    // 2 stands farther right, and the same stock icon lies farther left of it.
    if (slot == 2) landing.x -= 2.0f * stockBox.size.width;
    // Varies the arc so that the pieces spread out: r1 = 130 gives 30 + 50 = 80, and an odd r2
    // bends the arc downwards.
    const float height = static_cast<float>(r1 % 100 + 50) * (r2 % 2 == 1 ? -1.0f : 1.0f);
    const float delay = baseDelay + 0.25f * static_cast<float>(piece);
    const float scale = copy->getScale();
    // Pieces still waiting once this one has left; four pieces show 3, 2, 1 and 0.
    const int left = pieces - 1 - piece;
    copy->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::ScaleTo::create(0.2f, scale + 0.3f),
        engine::CallFunc::create([copy, giftCount, left] {
            copy->setGlobalZOrder(kFlyingZ);
            if (giftCount != nullptr) giftCount->setString(countText(left));
        }),
        engine::JumpTo::create(1.0f, landing, height, 1)));
    // Runs beside the sequence above and must last as long after the delay: 0.2 s of growing and 1
    // s of jumping there, 1.2 s here. Piece 3 of a doubled gift starts at 1 + 0.75 = 1.75 s and
    // lands at 2.95 s. Changing one duration alone would count the piece before or after it
    // arrives.
    copy->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::ScaleTo::create(1.2f, scale - 0.3f),
                                             engine::CallFunc::create([this, copy, kind, stock] {
                                                 copy->runAction(engine::FadeTo::create(0.2f, 0));
                                                 pieceArrived(kind, stock);
                                             })));
}

// The label swells for 0.2 s and changes its number at the peak. With no label the count is made
// directly, so the total is reached either way.
void dailyRewardedBoost::pieceArrived(int kind, int stock) {
    auto* count = stockPanel != nullptr
                      ? dynamic_cast<engine::Label*>(stockPanel->getChildByName("MyBoostCount" + std::to_string(kind)))
                      : nullptr;
    const auto countUp = [this, count, stock] {
        if (count != nullptr) count->setString(countText(stock));
        // arrived rises by one per piece and equals the total just once, so one close is
        // scheduled.
        if (++arrived == piecesFlying)
            runAction(engine::Sequence::create(engine::DelayTime::create(kCloseAfter),
                                               engine::CallFunc::create([this] { closePopup(); })));
    };
    if (count == nullptr) {
        countUp();
        return;
    }
    count->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f), engine::CallFunc::create(countUp),
                                              engine::ScaleTo::create(0.2f, 1.0f)));
}

void dailyRewardedBoost::closePopup() {
    ready = false;
    if (stockPanel != nullptr) stockPanel->runAction(engine::FadeOut::create(kFadeOut));
    closeFrame({});
}
