/*
 * Dresses a level popup with a side frame that slides out to its left, a heading and three booster
 * slots, and answers taps on those slots. `build` creates the nodes from a `Request` and hands
 * them back in `Parts`; `tapSlot` and `refreshSlot` later work on the slot nodes and find their
 * children again by tag. Stock and selection live in the settings store and not in the nodes, so
 * what a slot shows is read from there. The ghoulTown look swaps the frame's button and the third
 * booster, adds the supplies and applies caps to the first two boosters.
 */
#include "map/levelPopupSide.h"

#include <engine/Actions.h>
#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>

#include <string>

#include "app/ObjCppInterface.h"
#include "app/formatted.h"
#include "app/gameSupport.h"
#include "popups/boostPopup.h"

namespace levelPopupSide {
namespace {

using objcppwrapper::ObjCppInterface;

engine::SettingsStore& settings() { return engine::SettingsStore::shared(); }

// --- the side frame ---------------------------------------------------------------------------

constexpr float kFrameScale = 1.2f;
// Where the frame starts, from the popup's centre. With `kFrameSlide` added it comes to rest 207
// units left of the centre.
constexpr engine::Vec2 kFrameOffset{-102.0f, 0.0f};
constexpr float kFrameDelay = 0.25f;  // s, before it fades in and slides
constexpr float kFrameFadeSeconds = 0.3f;
constexpr float kFrameSlide = -105.0f;
constexpr float kGhoulTownSlideSeconds = 0.5f;
constexpr float kGhoulTownSlideRate = 2.0f;
constexpr float kFrameMenuFadeSeconds = 1.0f;

/// One of the fixed rivals the ranking puts the player among, best first.
struct Rival {
    const char* name;
    int score;
    int frame;  ///< n of "friendsFrame%s.png"
};
// Must stay sorted by falling score, because `rankingLines` turns a rank straight into an index.
// It also needs at least four rivals to fill five rows with the player, and no rival may use frame
// 0, which marks the player.
constexpr Rival kRivals[] = {{"John", 1160, 7}, {"Blurgg", 950, 4}, {"Angel", 810, 2},  {"SAM", 690, 3},
                             {"Super", 520, 1}, {"Zare", 340, 5},   {"Vizurad", 190, 6}};
constexpr int kRivalCount = static_cast<int>(std::size(kRivals));
constexpr int kRankingRows = 5;
constexpr float kRowHeight = 25.0f;
constexpr float kRowFrameScale = 0.6f;
constexpr float kRankScale = 0.45f;
constexpr const char* kNameFont = "baker book.ttf";
constexpr float kNameFontSize = 8.075f;
constexpr float kShadowShift = 0.75f;

/// One line of the ranking as shown: an overall rank and who holds it.
struct RankLine {
    int rank;
    std::string name;
    int score;
    int frame;  ///< 0 for the player
};

/// The five lines shown, top to bottom, around the player's rank.
std::array<RankLine, kRankingRows> rankingLines(int score) {
    // The rank is one more than the number of rivals with a higher score: 600 points are beaten by
    // 1160, 950, 810 and 690, which gives rank 5 of 8.
    int playerRank = 1;
    for (const Rival& rival : kRivals)
        if (rival.score > score) ++playerRank;  // a tie puts the player first
    const int lastRank = kRivalCount + 1;
    // The player stands in the middle row, two lines from the top, unless the window would run
    // past an end of the list. Rank 5 shows ranks 3 to 7, rank 1 shows 1 to 5, and rank 8 shows 4
    // to 8.
    int first = playerRank - 2;
    if (playerRank <= 3) first = 1;
    if (playerRank >= lastRank - 2) first = lastRank - kRankingRows + 1;
    std::array<RankLine, kRankingRows> lines{};
    for (int i = 0; i < kRankingRows; ++i) {
        const int rank = first + i;
        if (rank == playerRank) {
            lines[static_cast<std::size_t>(i)] = {rank, "Player", score, 0};
            continue;
        }
        // Above the player a rival's index is the rank less one; below, the player has taken up
        // one rank, so it is one less again. With the player at rank 5, rank 4 is `kRivals[3]`
        // (690) and rank 6 is `kRivals[4]` (520).
        const Rival& rival = kRivals[rank < playerRank ? rank - 1 : rank - 2];
        lines[static_cast<std::size_t>(i)] = {rank, rival.name, rival.score, rival.frame};
    }
    return lines;
}

/// A text in the ranking's font over its black copy.
void addShadowedText(engine::Node* frame, const std::string& text, const engine::Vec2& anchor,
                     const engine::Vec2& at) {
    // The black copy lies 0.75 units to the right and below at z 0, the readable text over it at z
    // 1. If one label cannot be made, the other is still tried.
    for (const bool shadow : {true, false}) {
        engine::Label* label = engine::Label::createWithTTF(text, kNameFont, kNameFontSize);
        if (label == nullptr) continue;
        label->setAnchorPoint(anchor);
        label->setPosition(shadow ? engine::Vec2{at.x + kShadowShift, at.y - kShadowShift} : at);
        if (shadow) label->setColor(engine::Color3B::kBlack);
        frame->addChild(label, shadow ? 0 : 1);
    }
}

void addRanking(engine::Node* frame) {
    const std::array<RankLine, kRankingRows> lines = rankingLines(settings().getInt("pimEloScore"));
    for (int i = 0; i < kRankingRows; ++i) {
        const RankLine& line = lines[static_cast<std::size_t>(i)];
        // The first line is the best rank and gets the largest offset: 100 for row 0, down to 0
        // for row 4.
        const float y = kRowHeight * static_cast<float>(kRankingRows - 1 - i);
        const bool player = line.frame == 0;
        const std::string picture =
            player ? formatted("friendsFrame%s.png", "Player") : formatted("friendsFrame%d.png", line.frame);
        if (engine::Sprite* face = gameSupport::pictureSprite(picture)) {
            face->setScale(kRowFrameScale);
            face->setPosition(player ? 46.5f : 16.5f, 54.0f + y);
            frame->addChild(face, 1);
        }
        if (engine::Label* rank =
                engine::Label::createWithBMFont("Jump_GUI_font.fnt", formatted("%d", line.rank))) {
            rank->setScale(kRankScale);
            rank->setPosition(25.0f, 47.5f + y);
            // A higher z than the face and the texts, so the rank number is drawn over them.
            frame->addChild(rank, 12);
        }
        // The name grows to the right from 31.5 and the score to the left from 91, so scores of
        // different length line up at their last digit.
        addShadowedText(frame, line.name, {0.0f, 0.5f}, {31.5f, 53.0f + y});
        addShadowedText(frame, formatted("%d", line.score), {1.0f, 0.5f}, {91.0f, 53.0f + y});
    }
}

/// The hero's picture on the supplies: the first character owned, in this order.
struct HeroPicture {
    const char* flag;
    const char* picture;
};
// The order decides: several flags may be set at once, and `addSupplies` stops at the first one.
constexpr HeroPicture kHeroPictures[] = {
    {"IAPOriginalPimEnabled", "Cow_Idle2_01_Map.png"}, {"IAPGirlPimEnabled", "Arm_Idle2_01_Map.png"},
    {"IAPSuperPimEnabled", "Frau_Idle2_01_Map.png"},   {"IAPKidPimEnabled", "Chin_Idle2_01_Map.png"},
    {"IAPRoboterPimEnabled", "Mili_Idle2_01_Map.png"}, {"IAPAngelPimEnabled", "Pim_Idle2_01_Map.png"},
    {"IAPZombiePimEnabled", "Opa_Idle2_01_Map.png"}};
// Shown when none of the flags above is set.
constexpr const char* kNoHeroPicture = "Schwarz_Idle2_01_Map.png";
constexpr int kSuppliesZ = 12;
constexpr int kLeafDimmed = 45;

// `opacity` is narrowed to eight bits, so it has to stay within 0 to 255. A missing picture leaves
// out just this one item.
void addSupply(engine::Node* frame, const char* picture, float scale, const engine::Vec2& at,
               int opacity = 255) {
    engine::Sprite* sprite = gameSupport::pictureSprite(picture);
    if (sprite == nullptr) return;
    sprite->setScale(scale);
    sprite->setPosition(at);
    sprite->setOpacity(static_cast<std::uint8_t>(opacity));
    frame->addChild(sprite, kSuppliesZ);
}

/// Clover leaves for the hero's hit points (a fourth with the robot, who can take one more), the
/// pine cones and the hero.
void addSupplies(engine::Node* frame) {
    const engine::SettingsStore& store = settings();
    const int state = store.getInt("1tempState");
    const bool fourLeaves = store.getBool("IAPRoboterPimEnabled");
    const int leaves = fourLeaves ? 4 : 3;
    for (int leaf = 1; leaf <= leaves; ++leaf) {
        // Three leaves stand at 45, 70 and 95, four at 38, 60, 82 and 104. The tighter spacing
        // keeps the longer row centred at nearly the same place.
        const float x = fourLeaves ? 38.0f + 22.0f * static_cast<float>(leaf - 1)
                                   : 45.0f + 25.0f * static_cast<float>(leaf - 1);
        // A leaf is bright while the state reaches its number: state 2 lights the first two and
        // dims the rest. The first leaf stays bright even at state 0.
        addSupply(frame, "GUI_shamrock_01_Map.png", 0.65f, {x, 149.0f},
                  leaf == 1 || state >= leaf ? 255 : kLeafDimmed);
    }
    addSupply(frame, "GUI_pinecone_01_Map.png", 0.85f, {85.0f, 123.0f});
    // At least two digits are shown, so 7 reads "07".
    if (engine::Label* cones = engine::Label::createWithBMFont(
            "Jump_GUI_font.fnt", formatted("%02d", store.getInt("1tempZapfen")))) {
        cones->setScale(0.8f);
        cones->setPosition(54.0f, 123.0f);
        frame->addChild(cones, kSuppliesZ);
    }
    const char* hero = kNoHeroPicture;
    for (const HeroPicture& row : kHeroPictures) {
        if (store.getBool(row.flag)) {
            hero = row.picture;
            break;
        }
    }
    addSupply(frame, hero, 1.05f, {70.0f, 83.0f});
}

// The button gets a menu of its own on the frame and therefore moves with it. Null when the
// picture is missing; the frame then simply has no button.
engine::MenuItem* addFrameButton(engine::Sprite* frame, const Request& request) {
    const char* picture = request.ghoulTown ? "changeCharMap.png" : "GC_more_Android.png";
    engine::MenuItem* button = gameSupport::imageItem(picture, request.frameHandler);
    if (button == nullptr) return nullptr;
    if (request.ghoulTown) {
        button->setPosition(69.0f, 20.0f);
        button->setScale(0.95f);
        button->runAction(gameSupport::breathe(0.99f, 0.95f, 0.95f, 0.99f));
    } else {
        button->setPosition(49.0f, 19.0f);
        button->setScale(0.78f);
        button->runAction(gameSupport::breathe(1.02f, 1.0f, 1.0f, 1.02f));
    }
    // Takes no taps while the frame is still fading in; the callback in `buildFrame` enables it
    // after 0.55 s (0.25 s delay and 0.3 s fade).
    button->setEnabled(false);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(0.0f, 0.0f);
    menu->setCascadeOpacityEnabled(true);
    // The menu fades on its own clock, starting at once and lasting 1 s, on top of the fade it
    // inherits from the frame. The button can thus be tapped before it has reached full
    // brightness.
    menu->setOpacity(0);
    menu->runAction(engine::FadeIn::create(kFrameMenuFadeSeconds));
    frame->addChild(menu, 1);
    return button;
}

// Ranking, button and supplies are all children of the frame, so without its picture none of them
// is built, while `build` still goes on to the heading and the slots.
void buildFrame(const Request& request, const engine::Vec2& centre, Parts& parts) {
    const bool daily = request.dailyFrame;
    engine::Sprite* frame =
        gameSupport::pictureSprite(daily ? "highscoreDailyChallenge.png" : "highscoreFake.png");
    if (frame == nullptr) return;
    frame->setScale(kFrameScale);
    frame->setPosition(centre + kFrameOffset);
    frame->setCascadeOpacityEnabled(true);
    frame->setOpacity(0);
    // Behind the popup's own picture, so that the frame appears to slide out from under it.
    request.popup->addChild(frame, -1);
    parts.sideFrame = frame;
    if (request.ranking) addRanking(frame);
    parts.frameButton = addFrameButton(frame, request);
    if (request.ghoulTown) addSupplies(frame);

    engine::MenuItem* button = parts.frameButton;
    // Fade and slide are two separate actions that run side by side. Both begin with
    // `kFrameDelay`, which keeps their starts together; a change to one delay has to be made in
    // the other.
    frame->runAction(engine::Sequence::create(engine::DelayTime::create(kFrameDelay),
                                              engine::FadeIn::create(kFrameFadeSeconds),
                                              engine::CallFunc::create([button] {
                                                  // The button is the frame's own: it lives while this runs.
                                                  if (button != nullptr) button->setEnabled(true);
                                              })));
    // Both looks travel the same distance. The ghoulTown slide has a fixed length and slows
    // towards its end, the other moves evenly for the time the placement gives.
    engine::ActionInterval* slide = nullptr;
    if (request.ghoulTown) {
        slide = engine::EaseOut::create(engine::MoveBy::create(kGhoulTownSlideSeconds, {kFrameSlide, 0.0f}),
                                        kGhoulTownSlideRate);
    } else {
        slide = engine::MoveBy::create(request.placement.slideSeconds, {kFrameSlide, 0.0f});
    }
    frame->runAction(engine::Sequence::create(engine::DelayTime::create(kFrameDelay), slide));
}

// --- the booster heading and slots ---------------------------------------------------------------

/// One booster slot; the ghoulTown look puts boost E in the third.
struct SlotRow {
    // The first four fields are keys of the settings store: `available` and `selected` hold flags,
    // the two stock keys hold counts.
    const char* available;
    const char* stock;
    const char* ghoulTownStock;
    const char* selected;
    const char* icon;
    const char* ghoulTownIcon;
    int shopKind;
    int ghoulTownShopKind;
    float fadeDelay;  ///< s, on the map
};
// Only the third row differs between the looks, in stock, icon and shop kind. Its available and
// selected flags are the same keys in both, so a choice made in one look also counts in the other.
// By the delays the middle slot fades in first, then the left, then the right.
constexpr SlotRow kSlotRows[kSlots] = {
    {"BoostAavailable", "BoostA", "BoostA", "BoostASelected", "Boost1.png", "Boost1.png", 1, 1, 0.5f},
    {"BoostBavailable", "BoostB", "BoostB", "BoostBSelected", "Boost2.png", "Boost2.png", 2, 2, 0.4f},
    {"BoostCavailable", "BoostC", "BoostE", "BoostCSelected", "Boost3.png", "Boost5.png", 3, 5, 0.6f},
};
constexpr float kSlotSpacing = 84.0f;
constexpr float kSlotFadeSeconds = 0.4f;
// For the slot as a whole, while `kMarkOfFull` below applies only to its check mark.
constexpr int kSlotUnavailableOpacity = 220;
constexpr int kMarkOfFull = 100;
constexpr float kChildScale = 1.2f;
constexpr float kCountScale = 0.9f;
// Boosters that cannot add beyond a cap: A raises the hero state to 3, B fills the pine cones.
constexpr int kFullHeroState = 3;
// Cap of the ghoulTown look; the other look compares with `kFullPineConesPlain`.
constexpr int kFullPineCones = 36;
constexpr int kFullPineConesPlain = 50;

// An index out of range is clamped to the nearest row, -1 to the first and 7 to the last, so the
// helpers never read past the table.
const SlotRow& rowOf(int slot) { return kSlotRows[slot < 0 ? 0 : slot >= kSlots ? kSlots - 1 : slot]; }
// Display and tap both take the key from here, so the count shown is the one the tap decides on.
const char* stockKey(int slot, bool ghoulTown) {
    return ghoulTown ? rowOf(slot).ghoulTownStock : rowOf(slot).stock;
}

/// Booster A or B would add nothing in the ghoulTown look.
bool fullInGhoulTown(int slot) {
    // The caps hold for the ghoulTown look only, which the function does not test itself: callers
    // check it first. The third slot has no cap.
    if (slot == 0) return settings().getInt("1tempState") >= kFullHeroState;
    if (slot == 1) return settings().getInt("1tempZapfen") >= kFullPineCones;
    return false;
}

/// The mark of a chosen booster: dimmed where it would add nothing.
int chosenMarkOpacity(int slot, bool ghoulTown) {
    // Dimmed and not hidden, so the player still sees that the booster is chosen; being full does
    // not stop `tapSlot` from selecting it.
    return ghoulTown && fullInGhoulTown(slot) ? kMarkOfFull : 255;
}

/// The mark as the popup opens: hidden unless chosen, and dimmed for a booster at its cap
/// whether chosen or not.
int openingMarkOpacity(int slot, bool ghoulTown) {
    // The cap is tested before the choice, so a chosen booster at its cap opens at 100 and not at
    // 255. Outside the ghoulTown look only the second slot has a cap.
    const bool chosen = settings().getBool(rowOf(slot).selected);
    const bool capped = ghoulTown ? fullInGhoulTown(slot)
                                  : slot == 1 && settings().getInt("1tempZapfen") == kFullPineConesPlain;
    if (capped) return kMarkOfFull;
    return chosen ? 255 : 0;
}

// `tag` serves twice, as the handle for finding the child later and as its z-order. Changing a
// tag's value therefore also changes what covers what inside the slot.
engine::Node* addSlotChild(engine::MenuItem* slot, const char* picture, int tag, const engine::Vec2& at,
                           float scale) {
    engine::Sprite* sprite = gameSupport::pictureSprite(picture);
    if (sprite == nullptr) return nullptr;
    sprite->setScale(scale);
    sprite->setPosition(at);
    sprite->setTag(tag);
    slot->addChild(sprite, tag);
    return sprite;
}

/// Which children show: the count with stock, the plus without, none while unavailable.
void showChildren(engine::MenuItem* slot, int index, bool ghoulTown) {
    // An available booster with stock 3 shows the count and its back and allows the mark; with
    // stock 0 only the plus is left. A negative stock counts as none.
    const bool available = settings().getBool(rowOf(index).available);
    const int stock = settings().getInt(stockKey(index, ghoulTown));
    // Visibility of the mark is separate from its opacity: here it is allowed by stock, while the
    // opacity tells whether the booster is chosen. A chosen booster that runs out hides its mark
    // although its flag stays set.
    for (const int tag : {kTagCountBack, kTagCount, kTagCheckMark})
        gameSupport::setVisible(slot->getChildByTag(tag), available && stock > 0);
    gameSupport::setVisible(slot->getChildByTag(kTagPlus), available && stock <= 0);
    if (auto* count = slot->getChildByTag<engine::Label>(kTagCount)) count->setString(formatted("%d", stock));
}

void addSlotChildren(engine::MenuItem* slot, int index, bool ghoulTown) {
    const engine::Size size = slot->getContentSize();
    const SlotRow& row = rowOf(index);
    if (engine::Sprite* icon = gameSupport::pictureSprite(ghoulTown ? row.ghoulTownIcon : row.icon)) {
        icon->setPosition(size.width / 2.0f, size.height / 2.0f);
        slot->addChild(icon, 0);
    }
    (void)addSlotChild(slot, "BoostCountBG.png", kTagCountBack, {10.0f, size.height - 10.0f}, 1.0f);
    // The "0" is only a start value; `showChildren` writes the real stock below.
    if (engine::Label* count = engine::Label::createWithBMFont("Jump_GUI_font.fnt", "0")) {
        count->setScale(kCountScale);
        count->setPosition(8.0f, size.height - 8.0f);
        count->setTag(kTagCount);
        slot->addChild(count, kTagCount);
    }
    const engine::Vec2 corner{size.width - 10.0f, 10.0f};
    if (engine::Node* mark = addSlotChild(slot, "BoostSelect.png", kTagCheckMark, corner, kChildScale))
        mark->setOpacity(static_cast<std::uint8_t>(openingMarkOpacity(index, ghoulTown)));
    (void)addSlotChild(slot, "BoostAdd.png", kTagPlus, corner, kChildScale);
    // Has to come last, since it looks up by tag the children added above.
    showChildren(slot, index, ghoulTown);
}

// A hard level replaces the usual heading with another picture, and only that one pulses.
void buildHeading(const Request& request, const engine::Vec2& centre) {
    engine::Sprite* heading =
        gameSupport::pictureSprite(request.hardLevel ? "Diffi_C.png" : "chooseBoost.png");
    if (heading == nullptr) return;
    heading->setPosition(centre.x, centre.y + request.placement.headingY);
    request.popup->addChild(heading, 6);
    if (!request.hardLevel) return;
    // Each round ends at scale 1, so the size does not drift. It lasts 3.4 s: 1 s of rest, four
    // steps of 0.1 s and 2 s of rest.
    heading->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::ScaleTo::create(0.1f, 1.25f),
                                 engine::ScaleTo::create(0.1f, 1.0f), engine::ScaleTo::create(0.1f, 1.12f),
                                 engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(2.0f))));
}

// The turns are relative and add up to zero (7 - 14 + 14 - 7), so the slot is upright again after
// each round and the tilt never builds up. A round takes 3.4 s like the heading's pulse, which
// keeps the two in step: the wobble starts 0.4 s after the pulse has ended.
engine::Action* hardLevelWobble() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.8f), engine::RotateBy::create(0.07f, 7.0f),
        engine::RotateBy::create(0.13f, -14.0f), engine::RotateBy::create(0.13f, 14.0f),
        engine::RotateBy::create(0.07f, -7.0f), engine::DelayTime::create(1.2f)));
}

void buildSlots(const Request& request, const engine::Vec2& centre, Parts& parts) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    request.popup->addChild(menu, 0);
    for (int i = 0; i < kSlots; ++i) {
        const SlotRow& row = kSlotRows[i];
        const bool available = settings().getBool(row.available);
        // An unavailable booster and one at its ghoulTown cap share the dim background, but only
        // the unavailable one is also made slightly transparent further down.
        const bool dim = !available || (request.ghoulTown && fullInGhoulTown(i));
        engine::MenuItem* slot =
            gameSupport::imageItem(dim ? "BoostBackButtonMapDis.png" : "BoostBackButtonMap.png",
                                   request.slotHandlers[static_cast<std::size_t>(i)]);
        // A slot without a picture is skipped and the others keep their places, as position and
        // handler both come from `i`.
        if (slot == nullptr) continue;
        // The middle slot is on the popup's centre line, the outer ones 84 units to either side.
        slot->setPosition(centre.x + kSlotSpacing * static_cast<float>(i - 1),
                          centre.y + request.placement.slotsY);
        menu->addChild(slot);
        addSlotChildren(slot, i, request.ghoulTown);
        slot->runAction(gameSupport::breathe(1.02f, 0.98f, 0.98f, 1.02f));
        // Runs along with the breathing; only the first slot wobbles.
        if (i == 0 && request.hardLevel) slot->runAction(hardLevelWobble());
        const int shown = available ? 255 : kSlotUnavailableOpacity;
        // The delays of the rows matter only here; without the fade the slots have their final
        // opacity at once.
        if (request.placement.slotsFadeIn) {
            gameSupport::showLater(slot, row.fadeDelay, kSlotFadeSeconds, shown);
        } else {
            slot->setOpacity(static_cast<std::uint8_t>(shown));
        }
        parts.slots[static_cast<std::size_t>(i)] = slot;
    }
}

// --- a tap on a slot -----------------------------------------------------------------------------

constexpr const char* kLockedText = "boosterLockedText.png";
constexpr int kLockedTextZ = 100;
constexpr engine::Vec2 kLockedOnPhone{135.0f, 10.0f};
constexpr engine::Vec2 kLockedOnTablet{105.0f, 40.0f};
constexpr float kLockedRise = 25.0f;
constexpr int kShopZ = 99;
constexpr int kGhoulTownShopZ = 220;
constexpr float kGhoulTownShopShift = 56.0f;

/// The locked text rises over the slot; the hub takes taps again once it has gone.
void floatLocked(engine::Node* hub, engine::MenuItem* slotItem, bool& ready) {
    // These checks must come before `ready` is cleared: with no text to run the action below,
    // nothing would set the flag again and the hub would ignore further taps.
    engine::Sprite* text = gameSupport::pictureSprite(kLockedText);
    if (text == nullptr || hub == nullptr) return;
    ready = false;
    const bool tablet = ObjCppInterface::infoTabletOrPhone() == 2;
    const engine::Vec2 from = slotItem != nullptr ? slotItem->getPosition() : engine::Vec2{};
    text->setPosition(from + (tablet ? kLockedOnTablet : kLockedOnPhone));
    text->setOpacity(0);
    hub->addChild(text, kLockedTextZ);
    bool* hubReady = &ready;
    // Rise and fades both last 1 s (0.25 + 0.5 + 0.25), so the text has faded out just as it
    // stops. Then the flag is set again and the text removes itself.
    text->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveBy::create(1.0f, {0.0f, kLockedRise}),
            engine::Sequence::create(engine::FadeIn::create(0.25f), engine::DelayTime::create(0.5f),
                                     engine::FadeOut::create(0.25f))),
        // The text is the hub's child: the hub, and so its flag, outlive this call.
        engine::CallFunc::create([hubReady] { *hubReady = true; }), engine::RemoveSelf::create()));
}

void openShop(const TapTarget& target, int slot) {
    // One booster shop at a time: while one is up, another tap changes nothing.
    if (boostPopup::sharedInstance() != nullptr) return;
    const SlotRow& row = rowOf(slot);
    boostPopup* shop = boostPopup::newBoostPopup(target.ghoulTown ? row.ghoulTownShopKind : row.shopKind);
    if (shop == nullptr) return;
    // Added to the position the shop already has, so its own placement is kept and only moved
    // sideways.
    shop->setPositionX(shop->getPositionX() + (target.ghoulTown ? kGhoulTownShopShift : target.shopShift));
    target.hub->addChild(shop, target.ghoulTown ? kGhoulTownShopZ : kShopZ);
}

}  // namespace

// The three steps share one centre and do not need each other's nodes. A null popup gives back a
// default `Parts`.
Parts build(const Request& request) {
    Parts parts;
    if (request.popup == nullptr) return parts;
    const engine::Size size = request.popup->getContentSize();
    const engine::Vec2 centre{size.width / 2.0f, size.height / 2.0f};
    buildFrame(request, centre, parts);
    buildHeading(request, centre);
    buildSlots(request, centre, parts);
    return parts;
}

// The checks run from hub to booster: a hub not ready ignores the tap, a locked booster floats its
// text, an empty stock opens the shop, and only a booster in stock is switched on or off. The
// range check also covers the direct index into `kSlotRows` that follows.
void tapSlot(const TapTarget& target, engine::MenuItem* slotItem, int slot, bool& ready) {
    if (!ready || target.hub == nullptr || slot < 0 || slot >= kSlots) return;
    const SlotRow& row = kSlotRows[slot];
    engine::SettingsStore& store = settings();
    if (!store.getBool(row.available)) {
        floatLocked(target.hub, slotItem, ready);
        return;
    }
    // Played after the lock check, so a tap on a locked booster makes no sound here.
    gameSupport::playEffect("Button");
    engine::Node* mark = slotItem != nullptr ? slotItem->getChildByTag(kTagCheckMark) : nullptr;
    if (store.getInt(stockKey(slot, target.ghoulTown)) <= 0) {
        // The selected flag is left as it was; opening the shop chooses nothing.
        openShop(target, slot);
        return;
    }
    // Only the choice is stored; the stock is not reduced here.
    store.setBool(row.selected, !store.getBool(row.selected));
    const bool chosen = store.getBool(row.selected);
    gameSupport::setOpacity(mark, chosen ? chosenMarkOpacity(slot, target.ghoulTown) : 0);
}

// Brings the children and the mark in line with the store after stock or selection has changed
// elsewhere. The slot's background and its own opacity stay as `buildSlots` set them.
void refreshSlot(engine::MenuItem* slotItem, int slot, bool ghoulTown) {
    if (slotItem == nullptr || slot < 0 || slot >= kSlots) return;
    showChildren(slotItem, slot, ghoulTown);
    const bool chosen = settings().getBool(kSlotRows[slot].selected);
    gameSupport::setOpacity(slotItem->getChildByTag(kTagCheckMark),
                            chosen ? chosenMarkOpacity(slot, ghoulTown) : 0);
}

}  // namespace levelPopupSide
