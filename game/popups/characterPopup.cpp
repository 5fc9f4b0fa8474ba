/*
 * Shows the characters as cards on a strip dragged sideways, and answers a press on a card's
 * button with a selection, a purchase, the subscription offer or the gem shop. The settings store
 * holds the owned and selected flags; the methods read them there and make the button pictures
 * follow. init() therefore unlocks by progress before it builds the cards, and places the marker
 * once they exist. A button's tag is the character number from 1 to 8, and the catalogue and the
 * button array are both indexed with tag - 1.
 */
#include "popups/characterPopup.h"

#include <engine/Actions.h>
#include <engine/Animation.h>
#include <engine/ClippingRectangleNode.h>
#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/Touch.h>

#include <algorithm>
#include <string>

#include "app/GoldPotCode.h"
#include "app/LevelDigitString.h"
#include "app/ObjCppInterface.h"
#include "app/designSize.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/popupRouting.h"
#include "popups/subscriptionPopup.h"

namespace {

using objcppwrapper::ObjCppInterface;
using Unlock = characterPopup::Unlock;

constexpr const char* kTag = "characterPopup";

// Layout, in design units on the 480 x 320 grid the pictures are made for.
constexpr float kWideLift = 13.0f;
constexpr float kPanelDrop = 15.0f;  ///< the panel sits this far below the middle
constexpr float kEntryMove = 50.0f;  ///< the pictures come down this far as they fade in
constexpr float kFadeSeconds = 0.3f;
constexpr float kStripTravel = 419.0f;  ///< how far left of its start the strip may go
constexpr float kBackdropScale = 99.0f;
constexpr int kBackdropOpacity = 160;
constexpr float kOtherWidthScale = 1.05f;
constexpr float kCardScale = 1.05f;
constexpr float kCardFirstX = 64.0f;
constexpr float kCardStep = 110.0f;
constexpr float kCardY = 117.0f;
constexpr engine::Vec2 kPortraitAt{51.0f, 97.0f};
constexpr engine::Vec2 kButtonAt{51.0f, 21.0f};
constexpr engine::Vec2 kGhoulButtonAt{54.0f, 27.5f};
constexpr engine::Vec2 kLockAt{51.0f, 114.0f};
constexpr float kLockScale = 0.72f;
constexpr float kStarScale = 1.15f;
constexpr int kStarOpacity = 75;
constexpr float kStarLift = 24.0f;
constexpr float kStarLeft = 5.0f;  ///< the plain look sets the glows a little left
constexpr float kFrameSeconds = 0.1f;
constexpr engine::Color3B kLockedFigure{65, 65, 65};
constexpr const char* kFont = "Jump_GUI_font.fnt";

constexpr int kZClip = 100;
constexpr int kZPanel = 10;
constexpr int kZFrame = 23;
constexpr int kZClose = 96;
constexpr int kZCard = 2;
constexpr int kZButton = 6;
constexpr int kZLock = 7;
constexpr int kZSubscription = 100;

constexpr const char* kButtonSelected = "buttonCharEna.png";
constexpr const char* kButtonOwned = "buttonCharDis.png";
constexpr const char* kButtonGems = "buttonCharGem.png";
constexpr const char* kButtonProgress = "buttonCharPots.png";
constexpr const char* kButtonSubscription = "buttonCharVIP.png";

// Takes the row by position, so row 0 of CharacterSelection has to be character 1. There is no
// range check of its own: the tag must come from the catalogue.
constexpr const CharacterSelection::Row& keysOf(int tag) {
    return CharacterSelection::kRows[static_cast<std::size_t>(tag - 1)];
}

// The rows must stay in tag order, because character() finds them by index and does not compare
// tags. Gems rows have a price and no goals, Progress rows two goals and no price. The letter in
// the picture name does not follow the tag: 2 uses Char_C and 3 uses Char_B.
constexpr std::array<characterPopup::Character, characterPopup::kCharacters> kCatalogue = {{
    {1, keysOf(1).ownedKey, keysOf(1).selectedKey, "Char_A.png", Unlock::Default, 0, 0, 0, ""},
    {2, keysOf(2).ownedKey, keysOf(2).selectedKey, "Char_C.png", Unlock::Gems, 49, 0, 0, "Character Vizurad"},
    {3, keysOf(3).ownedKey, keysOf(3).selectedKey, "Char_B.png", Unlock::Progress, 0, 100, 15, ""},
    {4, keysOf(4).ownedKey, keysOf(4).selectedKey, "Char_D.png", Unlock::Gems, 129, 0, 0, "Character Zare"},
    {5, keysOf(5).ownedKey, keysOf(5).selectedKey, "Char_E.png", Unlock::Progress, 0, 220, 30, ""},
    {6, keysOf(6).ownedKey, keysOf(6).selectedKey, "Char_F.png", Unlock::Gems, 199, 0, 0, "Character Angel"},
    {7, keysOf(7).ownedKey, keysOf(7).selectedKey, "Char_G.png", Unlock::Progress, 0, 380, 50, ""},
    {8, keysOf(8).ownedKey, keysOf(8).selectedKey, "Char_H.png", Unlock::Gems, 299, 0, 0, "Character Pirate"},
}};

/// The marker goes to the first selected of these.
constexpr int kStarOrder[] = {1, 3, 2, 4, 5, 6, 7, 8};
constexpr int kAngelTag = 6;
/// Earlier games of the series; any of them on the device gives the Angel free.
constexpr const char* kEarlierGames[] = {"QX1", "QX2", "QX3"};
constexpr const char* kTutorialPotKeys[] = {"tutLevelA", "tutLevelB", "tutLevelC", "tutLevelD", "tutLevelE"};
constexpr std::size_t kAltLevels = 6;  ///< two-digit slots of "ultAltLevelArray"
constexpr int kAltMedalTaken = 10;

/// The idle figure of the ghoulTown look: frames of "ShopCharacters.plist" in play order.
struct Figure {
    const char* stem;
    std::vector<int> frames;
    int firstFrame;  ///< the frame the sprite is made from
    float lift;      ///< above the portrait's centre
    int restBase;    ///< whole seconds of the pause after each play
};

// Both ends are included and the direction follows from them: run(1, 3) gives 1, 2, 3, run(3, 1)
// gives 3, 2, 1, and equal ends give a single frame.
std::vector<int> run(int from, int to) {
    std::vector<int> frames;
    for (int f = from; from <= to ? f <= to : f >= to; f += from <= to ? 1 : -1) frames.push_back(f);
    return frames;
}

// Lets a play turn round without a double frame: run(1, 7) joined with run(6, 1) goes up to 7 and
// back to 1, showing 7 once.
std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> frames;
    for (const std::vector<int>& part : parts) frames.insert(frames.end(), part.begin(), part.end());
    return frames;
}

const Figure& figureOf(int tag) {
    // Built at the first call and kept, so the returned references stay valid. The entries stand
    // in tag order.
    static const Figure kFigures[] = {
        {"Pim_Idle2_", joined({run(1, 22), {1}}), 1, 34.0f, 5},
        {"Arm_Idle2_", joined({run(1, 17), {1}}), 1, 37.0f, 4},
        {"Frau_Idle2_", joined({run(1, 7), run(6, 1)}), 1, 34.0f, 5},
        {"Chin_Idle2_", joined({run(1, 13), {1}}), 1, 37.0f, 4},
        {"Mili_Idle2_", joined({run(1, 9), {11, 11}, run(12, 23)}), 23, 35.5f, 4},
        {"Cow_Idle2_", joined({run(1, 7), run(6, 1)}), 1, 33.5f, 4},
        {"Opa_Idle2_", run(1, 41), 1, 35.5f, 4},
        {"Schwarz_Idle2_", joined({run(1, 9), {9, 9, 9, 9, 10, 11, 12}}), 1, 35.5f, 4},
    };
    // The clamp keeps the index inside the table: tag 0 gets the first figure, and a tag above
    // kCharacters the last.
    return kFigures[std::clamp(tag, 1, characterPopup::kCharacters) - 1];
}

// The number is padded to two digits, as the sheet's names need: "Pim_Idle2_" with frame 1 gives
// "Pim_Idle2_01.png".
std::string frameName(const Figure& figure, int frame) { return formatted("%s%02d.png", figure.stem, frame); }

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

/// Whole seconds: 0, 1 or 2, plus `base`.
float wholeSecondsPause(int base) {
    // The division is done in integers and drops the fraction before the base is added: a
    // remainder of 250 with base 5 gives 2 + 5 = 7 seconds.
    return static_cast<float>(static_cast<int>(engine::random() % 300) / 100 + base);
}

/// The card a button lies on (the button sits in a menu of its own on the card).
engine::Node* cardOf(const engine::Node* button) {
    // A missing button, menu or card gives null, so callers can pass on what buttonOf() returns
    // and test just this result.
    const engine::Node* menu = button != nullptr ? button->getParent() : nullptr;
    return menu != nullptr ? menu->getParent() : nullptr;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, const engine::Vec2& at, float scale,
                        int z) {
    engine::Label* label = engine::Label::createWithBMFont(kFont, text);
    if (label == nullptr) return nullptr;
    label->setPosition(at);
    label->setScale(scale);
    parent->addChild(label, z);
    return label;
}

}  // namespace

const std::array<characterPopup::Character, characterPopup::kCharacters>& characterPopup::catalogue() {
    return kCatalogue;
}

const characterPopup::Character* characterPopup::character(int tag) {
    // pushCharacter() relies on the null for a sender without a valid tag. The other callers pass
    // tags from the tables and use the result directly.
    if (tag < 1 || tag > kCharacters) return nullptr;
    return &kCatalogue[static_cast<std::size_t>(tag - 1)];
}

bool characterPopup::isOwned(const Character& row) { return CharacterSelection::owned(settings(), keysOf(row.tag)); }

bool characterPopup::subscriptionOffered() {
    // The first setting is a text that must read exactly "true", while the second is a real bool.
    // Once "PremiumSub" is set the offer ends.
    return settings().getString("subscriptionUpdate") == "true" && !settings().getBool("PremiumSub");
}

// Counts two different things: pots in the plain look, medals when ghoulTown is on. The result may
// therefore be compared only with the goal for the same look.
int characterPopup::progressCount(bool ghoulTown) {
    const engine::SettingsStore& store = settings();
    const int levels = store.getInt("maxLevels");
    int count = 0;
    if (!ghoulTown) {
        count = GoldPotCode::potsCollected(store.getString("ultGoldtoepfe"), levels);
        // The five tutorial levels are not part of the string above; each keeps its pots under a
        // key of its own and is added here.
        for (const char* key : kTutorialPotKeys) count += GoldPotCode::potCount(store.getInt(key));
        return count;
    }
    const std::string medals = store.getString("ultMedalArray");
    // A level adds its whole digit and not just one: digits 3, 1 and 2 make 6. Levels are numbered
    // from 1, so the last one is included.
    for (int level = 1; level <= levels; ++level) count += LevelDigitString::digitOf(medals, level);
    const std::string alt = store.getString("ultAltLevelArray");
    for (std::size_t slot = 0; slot < kAltLevels; ++slot) {
        // Positions count from 1: slot 0 reads 1 and 2, slot 5 reads 11 and 12.
        const int tens = LevelDigitString::digitOf(alt, static_cast<int>(2 * slot + 1));
        const int ones = LevelDigitString::digitOf(alt, static_cast<int>(2 * slot + 2));
        // A slot adds one when its number reaches 10, however high it is: "09" adds nothing, "12"
        // adds one. The length test leaves out slots the string does not cover in full, so five
        // characters serve slots 0 and 1 and not slot 2.
        if (alt.size() >= 2 * slot + 2 && 10 * tens + ones >= kAltMedalTaken) ++count;
    }
    return count;
}

characterPopup* characterPopup::newCharacterPopup() { return engine::createAutoreleased<characterPopup>(); }

// The listener's callbacks capture this, so it is let go before the rest of the popup is torn
// down.
characterPopup::~characterPopup() { touchListener.reset(); }

// Forgets the pointers without removing any node, so it belongs before the layout is built and not
// after.
void characterPopup::setzeAllesAufNULL() {
    LivePopup::setzeAllesAufNULL();
    background = nullptr;
    strip = nullptr;
    frame = nullptr;
    star1 = nullptr;
    star2 = nullptr;
    characterButtons.fill(nullptr);
}

// The strip is built at stripMaxX(), so from its start it can be dragged to the left only. A
// visible width of 480 gives a range from -179 to 240.
float characterPopup::stripMinX() const { return visibleWidth / 2 - kStripTravel; }
float characterPopup::stripMaxX() const { return visibleWidth / 2; }

bool characterPopup::init() {
    if (!initFrame({.openFlag = "charPopup"})) return false;
    setzeAllesAufNULL();
    using Touches = std::vector<engine::Touch*>;
    touchListener.reset(makeTouchListener(
        [this](const Touches& touches, engine::Event* event) { onTouchesBegan(touches, event); },
        [this](const Touches& touches, engine::Event* event) { onTouchesMoved(touches, event); },
        [this](const Touches& touches, engine::Event* event) { onTouchesEnded(touches, event); }));
    // Screens at least twice as wide as high get the lift: 640 x 320 gives 2.0 and 13 units, 568 x
    // 320 about 1.78 and none. The first test keeps a height of 0 out of the division.
    lift = visibleHeight > 0 && visibleWidth / visibleHeight >= 2.0f ? kWideLift : 0.0f;
    // The sheet must be in the cache before buildLayout(), because addFigure() looks its frames up
    // there by name.
    if (ghoulTown) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ShopCharacters.plist");
    gems = settings().getInt("tempGems");
    // Has to run before buildLayout(): the cards read the flags it sets, and their labels print
    // the progress it stores.
    unlockByProgress();
    buildLayout();
    comeIn(frame);
    comeIn(background);
    comeIn(strip);
    // Dragging is switched on after the strip has been built; pushClosePopup() switches it off
    // again.
    touchListener->setEnabled(true);
    popupRouting::shareMenuTouches();
    // Multiplies whatever scale the popup already has. The layout above is reckoned without this
    // factor.
    if (visibleWidth != designSize::kDesignWidth) setScale(getScale() * kOtherWidthScale);
    setStarAnimation();
    goLive(this);
    return true;
}

// The loops here set owned flags to true and never back to false, so a character once earned stays
// owned even when the count for the other look is below its goal. Reaching a goal exactly is
// enough.
void characterPopup::unlockByProgress() {
    engine::SettingsStore& store = settings();
    if (ghoulTown) {
        for (const char* game : kEarlierGames) {
            if (!ObjCppInterface::isGameOnDevice(game)) continue;
            store.setBool(character(kAngelTag)->ownedKey, true);
            break;
        }
    }
    // Kept in the member because addButtonLabels() shows the same number beside the goal.
    progress = progressCount(ghoulTown);
    store.setInt("characterInfoUpdate", 0);
    for (const Character& row : kCatalogue)
        if (row.unlock == Unlock::Progress && progress >= (ghoulTown ? row.medalGoal : row.potGoal))
            store.setBool(row.ownedKey, true);
    // The subscription's character is owned only while the subscription holds (unless bought).
    (void)CharacterSelection::settleSubscriptionCharacter(store);
    gameSupport::saveNow(kTag, "characters unlocked");
}

void characterPopup::buildLayout() {
    const float midX = visibleWidth / 2;
    // Includes the way the entry comes down: at a height of 320 without lift the pictures start at
    // 160 - 15 + 50 = 195 and rest at 145.
    const float panelY = visibleHeight / 2 - kPanelDrop + kEntryMove + lift;
    engine::Sprite* panel = gameSupport::pictureSprite("popupCoinsA.png");
    // Without the picture the size is 0 x 0, and the positions below are reckoned from that
    // instead of from a null pointer.
    const engine::Size bs = panel != nullptr ? panel->getContentSize() : engine::Size{};
    // The window is centred on the resting place and reaches kEntryMove beyond the panel above and
    // below, so the pictures are not cut while they come in. At the sides it ends with the panel,
    // which hides the cards dragged past the edge.
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(
        {{midX - bs.width / 2, visibleHeight / 2 - kPanelDrop + lift - bs.height / 2 - kEntryMove},
         {bs.width - 0.5f, bs.height + 2 * kEntryMove}});
    addChild(clip, kZClip);
    if (panel != nullptr) {
        panel->setPosition(midX, panelY);
        panel->setCascadeOpacityEnabled(true);
        clip->addChild(panel, kZPanel);
        background = panel;
        popupPicture = panel;
    }
    // The same picture a second time: the background stays where it is while the strip, which
    // carries the cards, is dragged across it.
    strip = addPicture(clip, "popupCoinsA.png", {midX, panelY}, kZPanel);
    // Its z is above the strip's, so the cards pass beneath the frame.
    frame = addPicture(clip, "large_popup.png", {midX, panelY}, kZFrame);
    if (frame != nullptr) {
        const engine::Size fs = frame->getContentSize();
        addPicture(frame, "characters_txt.png", {fs.width / 2, fs.height / 2 + 112}, kZFrame);
    }
    const engine::Vec2 half = halfOf(bs);
    addBackdrop(this, -1, {half.x + 100, half.y}, kBackdropScale, kBackdropOpacity,
                [this](engine::Ref* sender) { pushClosePopupBig(sender); });
    addCloseItem(frame, kZClose, {half.x + 217, half.y + 118},
                 [this](engine::Ref* sender) { pushClosePopup(sender); });
    // Comes after the strip is made, since the cards are its children and move with it.
    for (const Character& row : kCatalogue) buildCard(row);
}

void characterPopup::buildCard(const Character& row) {
    // The tag counts from 1, the place on the strip from 0: tag 3 has i = 2 and stands at 64 + 2 *
    // 110 = 284.
    const int i = row.tag - 1;
    engine::Sprite* card = addPicture(strip, "characterBack.png",
                                      {kCardFirstX + kCardStep * static_cast<float>(i), kCardY}, kZCard);
    // The button's entry in characterButtons then stays null, and buttonOf() returns that.
    if (card == nullptr) return;
    card->setScale(kCardScale);
    const bool owned = isOwned(row);
    if (engine::Sprite* portrait = gameSupport::pictureSprite(row.portrait)) {
        portrait->setPosition(kPortraitAt);
        // setStarAnimation() finds the portrait by this tag when it has to recolour the figure on
        // it.
        portrait->setTag(kPortraitTag);
        if (ghoulTown) {
            portrait->setCascadeOpacityEnabled(true);
            addFigure(row, portrait);
        }
        card->addChild(portrait, kZCard);
    }
    const bool vipOffer = !owned && row.tag == kSubscriptionTag && subscriptionOffered();
    // The first condition that holds decides. Being owned comes before everything else, and the
    // gem picture is what remains when neither progress nor the subscription offer applies.
    const char* picture = owned ? (settings().getBool(row.selectedKey) ? kButtonSelected : kButtonOwned)
                          : row.unlock == Unlock::Progress ? kButtonProgress
                          : vipOffer                       ? kButtonSubscription
                                                           : kButtonGems;
    engine::MenuItemSprite* button =
        gameSupport::imageItem(picture, [this](engine::Ref* sender) { pushCharacter(sender); });
    if (button != nullptr) {
        // The tag is all that pushCharacter() gets to know which character was pressed.
        button->setTag(row.tag);
        button->setPosition(ghoulTown ? kGhoulButtonAt : kButtonAt);
        button->runAction(gameSupport::breathe(1.0f, 0.97f, 0.97f, 1.0f));
        engine::Menu* menu = engine::Menu::create({button});
        menu->setPosition(0.0f, 0.0f);
        card->addChild(menu, kZButton);
        characterButtons[static_cast<std::size_t>(i)] = button;
        if (!owned) addButtonLabels(row, button, vipOffer);
    }
    // Everything below marks a locked character, so an owned card ends here.
    if (owned) return;
    if (engine::Sprite* lock = addPicture(card, "LockPlayer.png", kLockAt, kZLock)) {
        lock->setScale(kLockScale);
        // buy() removes the lock by this tag, so no pointer to it has to be kept.
        lock->setTag(kLockTag);
        lock->runAction(gameSupport::breathe(kLockScale, kLockScale, kLockScale, 0.74f));
    }
}

void characterPopup::addFigure(const Character& row, engine::Node* portrait) {
    const Figure& figure = figureOf(row.tag);
    auto& cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (int f : figure.frames) {
        const std::string name = frameName(figure, f);
        // A frame missing from the sheet is left out of the play.
        if (cache.hasSpriteFrame(name)) frames.push_back(cache.getSpriteFrameByName(name));
    }
    // The figure stands in this frame during the first pause. For tag 5 it is 23, which is also
    // the last frame of its play, so the start looks like every later pause.
    engine::Sprite* sprite = gameSupport::frameOrBlank(frameName(figure, figure.firstFrame));
    const engine::Vec2 mid = halfOf(portrait->getContentSize());
    sprite->setPosition(mid.x, mid.y + figure.lift);
    // The figure carries the same tag as the portrait it lies on, one level down, and
    // setStarAnimation() searches the two levels in turn. The default character is never shown
    // locked, so its figure needs neither tag nor colour.
    if (row.unlock != Unlock::Default) {
        sprite->setTag(kPortraitTag);
        if (!isOwned(row)) sprite->setColor(kLockedFigure);
    }
    portrait->addChild(sprite, 0);
    engine::Animation* idle = engine::Animation::createWithSpriteFrames(frames, kFrameSeconds);
    // When the sheet has none of the frames, the figure stays a still picture instead of repeating
    // an empty play.
    if (idle == nullptr || idle->getFrames().empty()) return;
    // Both pauses are drawn once here and then repeat unchanged. Tag 1 plays 23 frames in 2.3
    // seconds with base 5, so one round takes between 0 + 2.3 + 5 = 7.3 and 2 + 2.3 + 7 = 11.3
    // seconds.
    sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(wholeSecondsPause(0)), engine::Animate::create(idle),
        engine::DelayTime::create(wholeSecondsPause(figure.restBase)))));
}

void characterPopup::addButtonLabels(const Character& row, engine::MenuItem* button, bool vipOffer) {
    const engine::Vec2 mid = halfOf(button->getContentSize());
    if (row.unlock == Unlock::Gems) {
        engine::Label* price = addLabel(button, std::to_string(row.price), {34.5f, mid.y + 2}, 0.7f, 0);
        // While the subscription is on offer the button has its own picture, so the gem price is
        // made but not shown.
        if (price != nullptr && vipOffer) price->setVisible(false);
        return;
    }
    if (row.unlock != Unlock::Progress) return;
    if (ghoulTown) {
        if (engine::Label* count =
                addLabel(button, std::to_string(progress), {mid.x + 1, mid.y + 0.75f}, 0.65f, 0))
            count->setAnchorPoint({1.0f, 0.5f});
        addLabel(button, std::to_string(row.medalGoal), {mid.x + 15, mid.y + 0.5f}, 0.65f, kZButton);
    } else {
        // Padded to three digits, so 7 shows as "007" and the label keeps its width up to 999.
        addLabel(button, formatted("%03d", progress), {mid.x - 18, mid.y + 1.5f}, 0.65f, 0);
        addLabel(button, std::to_string(row.potGoal), {mid.x + 19, mid.y + 1.5f}, 0.65f, kZButton);
    }
}

engine::MenuItem* characterPopup::buttonOf(int tag) const {
    if (tag < 1 || tag > kCharacters) return nullptr;
    return characterButtons[static_cast<std::size_t>(tag - 1)];
}

// Can be called any number of times: it takes the old pair of glows away before it adds a new one.
// The cards must already exist, because the glows become children of the chosen card.
void characterPopup::setStarAnimation() {
    gameSupport::detach(star1);
    gameSupport::detach(star2);
    star1 = star2 = nullptr;
    // Stands when no character is flagged as selected, so the marker then falls on the default
    // card.
    int chosen = kDefaultTag;
    for (int tag : kStarOrder) {
        if (!settings().getBool(character(tag)->selectedKey)) continue;
        chosen = tag;
        break;
    }
    engine::Node* card = cardOf(buttonOf(chosen));
    if (card == nullptr) return;
    const engine::Vec2 mid = halfOf(card->getContentSize());
    const engine::Vec2 at{ghoulTown ? mid.x : mid.x - kStarLeft, mid.y + kStarLift};
    for (int n = 1; n <= 2; ++n) {
        engine::Sprite* star = addPicture(card, formatted("preview_effect%d.png", n).c_str(), at, 0);
        if (star == nullptr) continue;
        star->setScale(kStarScale);
        star->setOpacity(kStarOpacity);
        // The glows turn against each other, one round in 4 seconds and one in 3, so the pair
        // repeats its look after 12 seconds at the latest.
        star->runAction(engine::RepeatForever::create(n == 1 ? engine::RotateBy::create(4.0f, -360.0f)
                                                             : engine::RotateBy::create(3.0f, 360.0f)));
        (n == 1 ? star1 : star2) = star;
    }
    if (!ghoulTown) return;
    // A character bought just now no longer looks locked.
    if (engine::Node* portrait = card->getChildByTag(kPortraitTag))
        if (engine::Node* figure = portrait->getChildByTag(kPortraitTag))
            figure->setColor(engine::Color3B::kWhite);
}

// Writes the flag and the picture together so that they agree. It leaves the other characters
// alone: clearing them is up to the caller.
void characterPopup::showSelected(int tag, bool selected) {
    settings().setBool(character(tag)->selectedKey, selected);
    gameSupport::setItemPicture(buttonOf(tag), selected ? kButtonSelected : kButtonOwned);
}

void characterPopup::enableDefault() { showSelected(kDefaultTag, true); }

// Clears every selected flag but changes pictures only for the default and the owned characters,
// since the others must go on showing their price or progress. The caller has to select a
// character afterwards; until then the marker stands on the default card.
void characterPopup::disableAll() {
    for (int tag : kStarOrder) settings().setBool(character(tag)->selectedKey, false);
    gameSupport::setItemPicture(buttonOf(kDefaultTag), kButtonOwned);
    for (const Character& row : kCatalogue)
        if (row.tag != kDefaultTag && isOwned(row))
            gameSupport::setItemPicture(buttonOf(row.tag), kButtonOwned);
    setStarAnimation();
}

void characterPopup::updateCoins() { gems = settings().getInt("tempGems"); }

void characterPopup::toggle(const Character& row) {
    if (!settings().getBool(row.selectedKey)) {
        // Must come before the selection, because it would clear the new flag too.
        disableAll();
        showSelected(row.tag, true);
    } else if (row.tag == kDefaultTag) {
        // Pressing the selected default character switches it off and on again at once, so it
        // cannot be deselected and one character stays in use.
        showSelected(row.tag, false);
        enableDefault();
    } else {
        // Deselecting any other character falls back to the default: with 4 selected, a press on 4
        // leaves 1 selected.
        enableDefault();
        showSelected(row.tag, false);
    }
    gameSupport::saveNow(kTag, "the selected character");
}

// Expects a character not yet owned, and a balance that pushCharacter() has just read and found
// sufficient; the price is taken off without another test. With 200 gems and a price of 129, 71
// remain.
void characterPopup::buy(const Character& row) {
    engine::SettingsStore& store = settings();
    if (store.getBool("FireBaseTestUser"))
        ObjCppInterface::sendeFireBaseEvent("kFIREventSpendVirtualCurrency", "XGems", row.analyticsValue);
    // Runs before the flags are written, since it clears all selections, the new one included. The
    // character bought does not yet count as owned here, so its picture is set separately below.
    disableAll();
    // The spend and the character go to the file together: neither without the other.
    gems -= row.price;
    store.setInt("tempGems", gems);
    store.setBool(row.ownedKey, true);
    store.setBool(row.selectedKey, true);
    gameSupport::saveNow(kTag, "a character bought");
    engine::MenuItem* button = buttonOf(row.tag);
    gameSupport::setItemPicture(button, kButtonSelected);
    if (engine::Node* card = cardOf(button)) card->removeChildByTag(kLockTag, true);
    gameSupport::playEffect(ghoulTown ? "heroPurchase" : "purchase_successful");
    popupRouting::refreshGemsBelow();
}

void characterPopup::pushCharacter(engine::Ref* sender) {
    if (isClosing()) return;
    const auto* item = dynamic_cast<const engine::Node*>(sender);
    // A sender that is null or no node gives tag 0, which matches no character, and the press is
    // dropped.
    const Character* row = character(item != nullptr ? item->getTag() : 0);
    if (row == nullptr) return;
    // The balance now, not a copy from the opening: gems credited meanwhile stay.
    gems = settings().getInt("tempGems");
    if (isOwned(*row)) {
        toggle(*row);
    } else if (row->unlock == Unlock::Progress) {
        if (ghoulTown) gameSupport::playEffect("heroEnableDisable");
        // Progress cannot be bought and nothing has changed, so the notice and the new marker at
        // the end are skipped.
        return;
    } else if (row->tag == kSubscriptionTag && subscriptionOffered()) {
        // This case is tested before the price, so while the subscription is on offer a player
        // with enough gems still gets the offer and not the purchase.
        if (subscriptionPopup* offer = subscriptionPopup::newSubscriptionPopup())
            addChild(offer, kZSubscription);
    } else if (gems >= row->price) {
        // An exact balance is enough: 49 gems buy the character priced at 49.
        buy(*row);
    } else {
        if (ghoulTown) gameSupport::playEffect("heroPurchaseFailed");
        popupRouting::openGemShopBelow();
    }
    // Also reached when the offer or the gem shop was opened, so arriving here does not mean that
    // the selection differs.
    popupRouting::characterChanged();
    setStarAnimation();
}

void characterPopup::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    // With several fingers the last touch in the list sets the point from which the next movement
    // is measured.
    for (const engine::Touch* touch : touches) {
        lastTouchX = touch->getLocation().x;
        lastTouchY = touch->getLocation().y;
    }
}

void characterPopup::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    // Nothing but the last position is stored: the strip stays where the finger left it and does
    // not run on.
    onTouchesBegan(touches, event);
}

void characterPopup::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    for (const engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->getLocation();
        // The strip moves by the finger's way since the last event: from 240, a move from x 300 to
        // 250 puts it at 190, and the clamp stops it at both ends. lastTouchX follows the finger
        // even while the clamp holds, so turning back moves the strip at once.
        if (strip != nullptr)
            strip->setPositionX(
                std::clamp(strip->getPositionX() + at.x - lastTouchX, stripMinX(), stripMaxX()));
        lastTouchX = at.x;
        lastTouchY = at.y;
    }
}

void characterPopup::pushClosePopup(engine::Ref* sender) {
    (void)sender;
    // A second tap during the closing would otherwise start the fades again.
    if (isClosing()) return;
    // Strip and frame are siblings in the clip and the backdrop hangs on the popup itself, so each
    // needs a fade of its own.
    for (engine::Node* node : {static_cast<engine::Node*>(strip), static_cast<engine::Node*>(frame),
                               static_cast<engine::Node*>(backdropItem)})
        gameSupport::runOn(node, engine::FadeOut::create(kFadeSeconds));
    // Keeps the strip from being dragged while it fades out.
    if (touchListener) touchListener->setEnabled(false);
    closeFrame({.sound = buttonSound(), .refreshBelow = popupRouting::characterShopClosed});
}
