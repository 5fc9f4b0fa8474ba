#pragma once

#include <engine/Geometry.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class characterPopup;

class eventPopup;

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

// What the world map and the lobby share of their offers, gem counter and score.
namespace hubScreens {

/// `n` boosts bought for booster slot `slot` (1 to 3; the third is boost E in the ghoulTown
/// look): stocked and chosen, kept in the store file at once; the popup's slot item, when one is
/// open, shows the new stock and the bought boosts fly into it. No boost bought chooses nothing.
void buyBoost(engine::Node* screen, int slot, int n, engine::MenuItem* slotItem);

/// One step of a hub's gem counter from `shown` towards `target`: the largest of 9000, 900, 90,
/// 9 and 1 that does not pass it, so a change is counted out about digit by digit.
[[nodiscard]] int countTowards(int shown, int target);

/// The pending tournament change "newEloPoints" a level left, counted into the score at once
/// (kept within its range, stored with its check value, flushed) and cleared.
struct EloSettlement {
    int before = 0;  ///< the score as it was
    int after = 0;   ///< the score stored
    int delta = 0;   ///< the change the level left
};
EloSettlement settleEloPoints();
/// A change wider than any level leaves flies at most this many score tokens.
inline constexpr int kMostScoreTokens = 20;
/// The shown score after one token landed: one more towards the stored `target`, all of the rest
/// with the last token in flight. `tokensInFlight` counts the landing token off.
[[nodiscard]] int scoreAfterToken(int shown, int target, int& tokensInFlight);

/// Tutorial levels are 801 and up: never locked, and they start without booster slots.
inline constexpr int kFirstTutorialLevel = 800;
/// A hub's popup level once a start was accepted: no level, so nothing can start twice.
inline constexpr int kStartedLevel = 1200000;

/// What both hubs' level starts check first: a level above the highest that is no tutorial
/// level is locked, except in the ghoulTown look, where every popup level starts.
[[nodiscard]] bool levelLocked(int level, int highestLevel, bool ghoulTown);
/// No heart is left for an ordinary level; a bonus level starts without one.
[[nodiscard]] bool startNeedsHeart();
/// The hub's music stopped and silenced, so nothing plays on into the level.
void silenceMusic();

// --- map/hubCharacter.cpp: the character button, the shop over a hub and the hero's pictures ---

/// What a hub's character button works on; a node the hub does not have is null.
struct CharacterButton {
    engine::Node* screen = nullptr;
    bool ready = false;
    bool* busy = nullptr;
    /// The level popup while it is open: in the ghoulTown look `closeLevelPopup` closes it before
    /// the shop opens; otherwise the button does nothing while it is open.
    engine::Node* levelPopup = nullptr;
    std::function<void()> closeLevelPopup;
    /// The character-info badge on the button: removed and forgotten as the shop opens.
    engine::Node** infoBadge = nullptr;
    /// Shown by every press: the heart button's menu and the hearts row.
    std::vector<engine::Node*> shown;
    /// Lifted over the shop: the gem button's menu, the gem icon or counter back, the gem counter.
    std::vector<engine::Node*> raised;
    /// The map shrinks the shop on a narrow screen.
    bool narrowScale = false;
};
/// The character button's press: the character shop over the hub (the hub busy from now on), or
/// null when a shop is live already or the hub is not free for it.
characterPopup* pushRedChar(const CharacterButton& button);

/// The map's hero head for the selected character, "Map-HeadA.png" .. "Map-HeadG.png", else
/// "Map-HeadH.png" (the last character is not asked for).
[[nodiscard]] std::string mapHeadPicture();
/// The letter of the lobby's character picture "Char_%s_Daily.png", "A" when none is selected.
[[nodiscard]] std::string lobbyCharacterName();

}  // namespace hubScreens

// --- the hubs' bars and buttons (map/hubBars.cpp) -------------------------------------------

namespace hubScreens {

/// A sibling product the promotion button can show.
struct Promotion {
    const char* sibling;  ///< the product id the host is asked about
    const char* picture;
    const char* title;
};
inline constexpr std::array<Promotion, 4> kPromotions{{
    {"QX1", "QX_1_PromoSmallNew.png", "Pimvale 1"},
    {"QX2", "QX_2_PromoSmallNew.png", "Pimvale 2"},
    {"QX3", "QX_3_PromoSmallNew.png", "Pimvale 3"},
    {"QXZ", "QX_Z_PromoSmall.png", "Pimvale Z"},
}};
/// The index in kPromotions of the first sibling product not on the device; none when all are.
[[nodiscard]] std::optional<std::size_t> firstMissingSibling();
/// The promotion button: darkened when pressed, its title written twice `titleDrop` under its
/// centre, pulsing for ever and, for the "QXZ" product, turning over once. Null without its picture.
[[nodiscard]] engine::MenuItemSprite* promotionButton(const Promotion& shown, float titleSize, float titleDrop,
                                                      std::function<void(engine::Ref*)> handler);

/// `item` alone in a menu at (0, 0), added to `parent` at `z`; null when the item is.
engine::Menu* menuOf(engine::Node* parent, engine::MenuItem* item, int z);
/// A caption in "baker book.ttf": a black copy at z-order 0, 0.75 right of and below the one in
/// the default colour at z-order 1. The shadow, then the text; both null without a parent.
std::array<engine::Label*, 2> caption(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at);
/// A dark bar of "MapBlackBack.png" on `parent` (a bar batch or the screen); null without the picture.
engine::Sprite* shade(engine::Node* parent, const engine::Vec2& at, const engine::Vec2& scale, int opacity, int z);

/// The gem icon and the gem count in the top left corner.
struct GemCounter {
    engine::Sprite* icon = nullptr;
    engine::Label* label = nullptr;
};
GemCounter createGemCounter(engine::Node* screen, int gems, float inset, float top);

inline constexpr int kHeartIcons = 10;
/// The row of ten hearts in the top bar, cut from "heartFullEmpty.png" in a batch on `screen`:
/// the first `hearts` show the full heart. With `emptyBelow` every heart also gets an empty one a
/// unit below it and the full ones above the count show nothing, else those show the empty frame.
/// Hearts from `shown` on are hidden. `full` receives the full hearts; null without the picture.
engine::SpriteBatchNode* createHeartsRow(engine::Node* screen, float right, float top, int topBarOffset, int hearts,
                                         int shown, bool emptyBelow, std::array<engine::Sprite*, kHeartIcons>& full);
/// Where the heart button stands: the middle of the top bar, 30 further right unless the screen is
/// exactly 480 or 1024 wide.
[[nodiscard]] engine::Vec2 heartButtonPlace(float right, float top, int topBarOffset);

/// The gem button with the event marker that wiggles on it.
struct GemButton {
    engine::MenuItem* button = nullptr;
    engine::Menu* menu = nullptr;
    engine::Sprite* marker = nullptr;
};
/// Disabled where gems are not sold ("chineseVersion" 1); its menu is added at z-order 11.
GemButton createGemButton(engine::Node* screen, float inset, float top, std::function<void(engine::Ref*)> handler);
/// The event marker shows on Mondays, Wednesdays and Thursdays between levels 6 and 500.
[[nodiscard]] bool eventMarkerShown(int highestLevel);

/// The character button with its caption, breathing; its menu is added at z-order 12.
[[nodiscard]] engine::MenuItem* characterButton(engine::Node* screen, const engine::Vec2& at, float captionSize,
                                                std::function<void(engine::Ref*)> handler);
/// The badge with the count of new characters ("characterInfoUpdate") on the button, when there
/// are any; `countShift` moves the count from the badge's centre.
engine::Sprite* characterBadge(engine::Node* button, const engine::Vec2& countShift);

}  // namespace hubScreens

// --- the hubs' gem counter, shops and offers (map/hubGems.cpp) ------------------------------

namespace hubScreens {

/// What a hub lends the shared gem-counter steps: its flags and counter (which outlive every
/// action on its children) and its nodes, each null until built.
struct GemCounterView {
    engine::Node* hub = nullptr;
    bool* ready = nullptr;
    bool* busy = nullptr;
    int* gemValue = nullptr;  ///< what the gem counter counts towards
    engine::Node* gemMenu = nullptr;
    engine::Node* gemIcon = nullptr;  ///< the map's gem icon, the lobby's counter back
    engine::Node* gemLabel = nullptr;
    engine::Node* eventMarker = nullptr;
    engine::Size screen;      ///< the hub's width and height
    float riseDelay = 0.95f;  ///< the celebration's wait before the counter counts up
};

/// Brings the gem button's menu, the gem icon or back and the gem label above a shop or offer.
void raiseGemCounter(const GemCounterView& hub);
/// The gem button: only a click where gems are not sold; else, unless `refused`, the hub is not
/// ready or a gem shop is live, the gem shop over the hub (`narrowScale`: smaller below an aspect
/// ratio of 1.3) with the gem counter above it, and the hub busy. True when the shop opened.
bool openGemShop(const GemCounterView& hub, bool refused, bool narrowScale);
/// When the hub is not ready, runs `again` once it is (looked at every 0.1 s) and returns true,
/// so a popup closing meanwhile still hands the hub back; false when the hub is ready.
bool deferUntilReady(const GemCounterView& hub, std::function<void()> again);
/// The gem value was `old` and is now the hub's gem value: a rise is celebrated (the hub dimmed
/// and untouchable for 4.6 s, the gain shown, sixteen gems falling into the counter, which counts
/// up once the dimming is up); a change sounds in the ghoulTown look; no rise shows the event
/// marker again.
void showGemChange(const GemCounterView& hub, int old);

/// The marker shown or hidden by today and the highest level; nothing while the app has no view.
void updateEventMarker(engine::Node* marker, int highestLevel);
/// The sale offer over the hub when today, the highest level and "eventPopupShowAble" allow it
/// (which it clears), with the gem counter above it; null otherwise. The hub checks first that
/// nothing else owns it.
eventPopup* openEventPopup(const GemCounterView& hub, int highestLevel);

/// The sibling products whose store pages the promotion handlers pushPromoA to pushPromoE open.
enum class SiblingPage { A, B, C, D, E };
/// A click, then the host opens the product's store page by its package id.
void openSiblingPage(SiblingPage page);

}  // namespace hubScreens
