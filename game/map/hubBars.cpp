/*
 * Free functions build the pieces of the top bar and the corner buttons and hand back the nodes a
 * hub needs for later updates. Tappable items are wrapped by menuOf in a menu of their own, and
 * button texts go through caption, which lays a white-on-black pair of labels. The row of hearts
 * takes its horizontal place from heartButtonPlace, so the row and the button shift together. A
 * picture that cannot be made shows up as a null pointer in the result, so callers have to check
 * before using it. promotionButton differs in that it leaves placing and attaching the button to
 * its caller.
 */
#include "map/hubScreens.h"

// The top bar and the corner buttons that the world map and the lobby both show.

#include <engine/Actions.h>
#include <engine/Clock.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>

#include <algorithm>
#include <ctime>
#include <string_view>
#include <utility>

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"

namespace hubScreens {
namespace {

constexpr const char* kCaptionFont = "baker book.ttf";
constexpr engine::Vec2 kShadowShift{0.75f, -0.75f};

// The promotion button's pulse, seconds.
constexpr float kPromoPause = 2.25f;
// Besides growing and shrinking, this step times the hold at full size and both halves of the turn
// in promotionButton, so a change here alters them together.
constexpr float kPromoStep = 0.15f;
constexpr float kPromoRest = 3.25f;
constexpr float kPromoScale = 1.15f;

constexpr engine::Vec2 kGemIconAt{33.0f, -15.0f};  // x from the inset, y from the top
constexpr engine::Vec2 kGemIconAnchor{0.8f, 0.5f};
constexpr engine::Vec2 kGemLabelAt{117.0f, -17.0f};
constexpr float kGemLabelScale = 1.1f;
constexpr int kZGemCounter = 12;

constexpr int kZHeartsRow = 22;
constexpr float kHeartScale = 0.71f;
constexpr float kHeartSide = 85.0f;  // one frame of "heartFullEmpty.png"; the full heart is the right one
constexpr float kHeartsFromCentre = -71.0f;
// A heart is drawn 85 * 0.71 = 60.35 wide, so at this spacing neighbours overlap by about 45.
constexpr float kHeartSpacing = 15.0f;
constexpr float kHeartsBelowTop = 28.0f;
constexpr float kHeartButtonBelowTop = 31.0f;
constexpr float kOffCentreShift = 30.0f;  // screens neither 480 nor 1024 wide

constexpr engine::Vec2 kGemButtonAt{83.0f, -14.5f};
constexpr int kZGemButton = 11;
constexpr engine::Vec2 kMarkerFromCentre{45.0f, -32.0f};
constexpr float kMarkerTilt = -10.0f;
constexpr float kMarkerWiggleEvery = 6.0f;
constexpr int kEventDays[] = {1, 3, 4};  // Monday, Wednesday, Thursday
constexpr int kEventFirstLevel = 6;
constexpr int kEventLastLevel = 500;

constexpr float kCharacterCaptionDrop = 29.0f;
constexpr int kZCharacterButton = 12;
constexpr int kCharacterBadgeTag = 124;
constexpr engine::Vec2 kBadgeAt{7.0f, 15.5f};
constexpr float kBadgeScale = 0.8f;
constexpr float kBadgeCountScale = 0.83f;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// The result is a point in the node's own space, which suits the positions of its children but not
// those of its siblings.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2.0f, size.height / 2.0f};
}

}  // namespace

// The order of kPromotions is the order of preference: the first sibling not installed wins, and
// its index can be used on kPromotions directly. No value means that every listed sibling is on
// the device.
std::optional<std::size_t> firstMissingSibling() {
    for (std::size_t i = 0; i < kPromotions.size(); ++i)
        if (!objcppwrapper::ObjCppInterface::isGameOnDevice(kPromotions[i].sibling)) return i;
    return std::nullopt;
}

// The button comes back without a position or a parent, or null if its picture could not be made.
// The caption is a child of the button, so it pulses along with it.
engine::MenuItemSprite* promotionButton(const Promotion& shown, float titleSize, float titleDrop,
                                        std::function<void(engine::Ref*)> handler) {
    engine::MenuItemSprite* button = gameSupport::imageItem(shown.picture, std::move(handler));
    if (button == nullptr) return nullptr;
    button->setDarkened(true);
    const engine::Vec2 centre = centreOf(button);
    caption(button, shown.title, titleSize, {centre.x, centre.y - titleDrop});
    // The view compares the text, where a plain == would compare two pointers. The turn runs once,
    // from 3.25 to 3.55 seconds, and the first pulse is over at 2.70, so the two scale actions do
    // not fight over the button.
    if (std::string_view(shown.sibling) == "QXZ")
        button->runAction(engine::Sequence::create(engine::DelayTime::create(kPromoRest),
                                                   engine::ScaleTo::create(kPromoStep, -1.0f, 1.0f),
                                                   engine::ScaleTo::create(kPromoStep, 1.0f, 1.0f)));
    // One round lasts 2.25 + 0.15 + 0.15 + 0.15 + 3.25 = 5.95 seconds. It ends by scaling to
    // exactly 1, so a button given another scale by the caller would lose it after the first
    // pulse.
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kPromoPause), engine::ScaleTo::create(kPromoStep, kPromoScale),
        engine::DelayTime::create(kPromoStep), engine::ScaleTo::create(kPromoStep, 1.0f),
        engine::DelayTime::create(kPromoRest))));
    return button;
}

// A null item is accepted, so the result of a failed button can be passed straight in; nothing is
// attached then and null comes back.
engine::Menu* menuOf(engine::Node* parent, engine::MenuItem* item, int z) {
    if (item == nullptr || parent == nullptr) return nullptr;
    engine::Menu* menu = engine::Menu::create({item});
    // With the menu at the parent's origin, the item's own position counts in the parent's
    // coordinates.
    menu->setPosition(0.0f, 0.0f);
    parent->addChild(menu, z);
    return menu;
}

// Both labels are returned, shadow first, because a later change of text has to reach the two
// alike. Without a parent both entries are null.
std::array<engine::Label*, 2> caption(engine::Node* parent, const std::string& text, float size,
                                      const engine::Vec2& at) {
    if (parent == nullptr) return {};
    engine::Label* shadow = engine::Label::createWithTTF(text, kCaptionFont, size);
    shadow->setColor(engine::Color3B{0, 0, 0});
    shadow->setPosition(at.x + kShadowShift.x, at.y + kShadowShift.y);
    parent->addChild(shadow, 0);
    engine::Label* front = engine::Label::createWithTTF(text, kCaptionFont, size);
    front->setPosition(at);
    parent->addChild(front, 1);
    return {shadow, front};
}

// Scale is given per axis, so one picture can be stretched into a bar of the wanted shape.
engine::Sprite* shade(engine::Node* parent, const engine::Vec2& at, const engine::Vec2& scale, int opacity, int z) {
    if (parent == nullptr) return nullptr;
    engine::Sprite* sprite = gameSupport::pictureSprite("MapBlackBack.png");
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(at);
    // The clamp has to come before the narrowing cast: 300 would otherwise wrap to 44 and give a
    // nearly clear shade instead of a solid one.
    sprite->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
    sprite->setScale(scale.x, scale.y);
    parent->addChild(sprite, z);
    return sprite;
}

// The icon is optional and the label is not: without the picture the count still appears and
// counter.icon stays null. The screen must not be null.
GemCounter createGemCounter(engine::Node* screen, int gems, float inset, float top) {
    GemCounter counter;
    counter.icon = gameSupport::pictureSprite("Gem.png");
    if (counter.icon != nullptr) {
        counter.icon->setPosition(kGemIconAt.x + inset, top + kGemIconAt.y);
        counter.icon->setAnchorPoint(kGemIconAnchor);
        screen->addChild(counter.icon, kZGemCounter);
        counter.icon->runAction(gameSupport::pulse(1.1f, 1.0f));
    }
    counter.label = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", gems));
    counter.label->setPosition(kGemLabelAt.x + inset, top + kGemLabelAt.y);
    // Anchored at its right edge, the number grows to the left as digits are added. With inset 0
    // and top 320 that edge stays at x 117, y 303.
    counter.label->setAnchorPoint({1.0f, 0.5f});
    counter.label->setScale(kGemLabelScale);
    screen->addChild(counter.label, kZGemCounter);
    return counter;
}

// Makes kHeartIcons hearts whatever the count and hides those from index shown on, so that a later
// refresh can change them through full without building the row again. Any entry of full may be
// null, and all are when the batch node fails.
engine::SpriteBatchNode* createHeartsRow(engine::Node* screen, float right, float top, int topBarOffset, int hearts,
                                         int shown, bool emptyBelow, std::array<engine::Sprite*, kHeartIcons>& full) {
    // Cleared before the first return, so the caller never keeps pointers to an earlier row.
    full.fill(nullptr);
    engine::SpriteBatchNode* row = engine::SpriteBatchNode::create("heartFullEmpty.png");
    if (row == nullptr) return nullptr;
    screen->addChild(row, kZHeartsRow);
    const engine::Rect fullHeart{kHeartSide, 0.0f, kHeartSide, kHeartSide};
    const engine::Rect emptyHeart{0.0f, 0.0f, kHeartSide, kHeartSide};
    // Only x is taken from here; the row has its own height, 3 above the button's.
    const engine::Vec2 first = heartButtonPlace(right, top, topBarOffset);
    const float y = top - kHeartsBelowTop + static_cast<float>(topBarOffset);
    for (int i = 0; i < kHeartIcons; ++i) {
        const engine::Vec2 at{first.x + kHeartsFromCentre + kHeartSpacing * static_cast<float>(i), y};
        // Falling z lets each heart cover the edge of the one to its right: index 0 lies at 22,
        // index 1 at 21.
        const int z = kZHeartsRow - i;
        if (emptyBelow) {
            // The empty heart shares its z with the full one, so it is added first to lie beneath
            // it.
            if (engine::Sprite* empty = engine::Sprite::createWithTexture(row->getTexture(), emptyHeart)) {
                empty->setScale(kHeartScale);
                empty->setPosition(at.x, at.y - 1.0f);
                empty->setVisible(i < shown);
                row->addChild(empty, z);
            }
        }
        // Above the count a full heart shows nothing over its empty one until the hearts are counted.
        const engine::Rect cut = i < hearts ? fullHeart : emptyBelow ? engine::Rect{} : emptyHeart;
        // With hearts at 3, indices 0 to 2 get the full picture. From index 3 on the sprite is cut
        // to nothing if an empty heart lies below, and otherwise shows the empty heart itself.
        engine::Sprite* heart = engine::Sprite::createWithTexture(row->getTexture(), cut);
        if (heart == nullptr) continue;
        heart->setScale(kHeartScale);
        heart->setPosition(at);
        heart->setVisible(i < shown);
        row->addChild(heart, z);
        full[static_cast<std::size_t>(i)] = heart;
    }
    return row;
}

// A width of 480 gives x 240, while 568 gives 284 + 30 = 314. createHeartsRow starts 71 to the
// left of that, so a change here moves the hearts too.
engine::Vec2 heartButtonPlace(float right, float top, int topBarOffset) {
    // The comparison is exact, so a width that is off by a fraction counts as another screen and
    // gets the shift.
    const bool centred = right == 480.0f || right == 1024.0f;
    return {right / 2.0f + (centred ? 0.0f : kOffCentreShift),
            top - kHeartButtonBelowTop + static_cast<float>(topBarOffset)};
}

// Button, menu and marker are made in that order, and a failure returns what exists so far: the
// button may work without a marker, but there is no marker without a button.
GemButton createGemButton(engine::Node* screen, float inset, float top, std::function<void(engine::Ref*)> handler) {
    GemButton made;
    made.button = gameSupport::imageItem("button_gem.png", std::move(handler));
    if (made.button == nullptr) return made;
    made.button->setPosition(kGemButtonAt.x + inset, top + kGemButtonAt.y);
    // The button stays visible in this version but takes no taps.
    if (settings().getInt("chineseVersion") == 1) made.button->setEnabled(false);
    made.menu = menuOf(screen, made.button, kZGemButton);
    made.marker = gameSupport::pictureSprite("event_marker.png");
    if (made.marker == nullptr) return made;
    const engine::Vec2 centre = centreOf(made.button);
    made.marker->setPosition(centre.x + kMarkerFromCentre.x, centre.y + kMarkerFromCentre.y);
    made.marker->setRotation(kMarkerTilt);
    made.button->addChild(made.marker, 0);
    made.marker->runAction(gameSupport::pulse(1.1f, 1.2f));
    // The turns add up to 10 - 20 + 10 = 0, so the marker swings from -10 to 0, to -20 and back to
    // -10, and its tilt does not drift over the rounds.
    made.marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kMarkerWiggleEvery), engine::RotateBy::create(0.1f, 10.0f),
        engine::RotateBy::create(0.2f, -20.0f), engine::RotateBy::create(0.1f, 10.0f))));
    return made;
}

// Both level bounds are included: on a Wednesday level 6 shows the marker and level 5 does not,
// and on a Tuesday no level does. The weekday is that of the device's local time.
bool eventMarkerShown(int highestLevel) {
    const std::tm today = engine::localTime(engine::currentTime());
    // tm_wday counts from Sunday as 0, which is the numbering kEventDays uses.
    const bool eventDay = std::find(std::begin(kEventDays), std::end(kEventDays), today.tm_wday) != std::end(kEventDays);
    return eventDay && highestLevel >= kEventFirstLevel && highestLevel <= kEventLastLevel;
}

// The button is returned rather than its menu; the menu is reached as the button's parent.
engine::MenuItem* characterButton(engine::Node* screen, const engine::Vec2& at, float captionSize,
                                  std::function<void(engine::Ref*)> handler) {
    engine::MenuItem* button = gameSupport::imageItem("CharButtonGreenAll.png", std::move(handler));
    if (button == nullptr) return nullptr;
    const engine::Vec2 centre = centreOf(button);
    caption(button, "Characters", captionSize, {centre.x, centre.y - kCharacterCaptionDrop});
    button->setPosition(at);
    (void)menuOf(screen, button, kZCharacterButton);
    button->runAction(gameSupport::breathe(1.04f, 0.96f, 0.96f, 1.04f));
    return button;
}

// Returns null when there is no news to count as well as on failure, so null is an ordinary result
// here. Calling it again adds a second badge, so the old one has to be removed first.
engine::Sprite* characterBadge(engine::Node* button, const engine::Vec2& countShift) {
    const int news = settings().getInt("characterInfoUpdate");
    if (button == nullptr || news == 0) return nullptr;
    engine::Sprite* badge = gameSupport::pictureSprite("freeSpinsBG.png");
    if (badge == nullptr) return nullptr;
    badge->setScale(kBadgeScale);
    badge->setPosition(kBadgeAt);
    badge->setTag(kCharacterBadgeTag);
    button->addChild(badge, 1);
    engine::Label* count = engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", news));
    count->setScale(kBadgeCountScale);
    const engine::Vec2 centre = centreOf(badge);
    // The label is a child of the badge, so its shift is scaled by 0.8 along with it.
    count->setPosition(centre.x + countShift.x, centre.y + countShift.y);
    badge->addChild(count);
    return badge;
}

}  // namespace hubScreens
