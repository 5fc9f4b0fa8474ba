#pragma once

#include <array>
#include <functional>

namespace engine {
class MenuItem;
class Node;
class Ref;
class Sprite;
}  // namespace engine

// The side frame and the three booster slots of a hub's level popup, which the world map and the
// lobby build alike, and what a tap on a slot does.
namespace levelPopupSide {

/// Slot children, found by these tags after a purchase too.
inline constexpr int kTagCountBack = 1;
inline constexpr int kTagCount = 2;
inline constexpr int kTagCheckMark = 3;
inline constexpr int kTagPlus = 4;
inline constexpr int kSlots = 3;

/// The popup variant of a hard level in the ghoulTown look.
inline constexpr int kHardVariant = 3;

/// Where a hub places its side parts on the popup.
struct Placement {
    float slotsY;        ///< the slot row, above the popup's centre
    float headingY;      ///< the booster heading, above the popup's centre
    float slideSeconds;  ///< the frame's slide outside the ghoulTown look
    bool slotsFadeIn;    ///< the slots fade in one after another, else show at once
};
inline constexpr Placement kMapPlacement{-27.0f, 22.0f, 0.25f, true};
inline constexpr Placement kLobbyPlacement{12.0f, 66.0f, 0.3f, false};

/// What a hub asks for when it builds the side parts on its open popup.
struct Request {
    engine::Node* popup = nullptr;
    Placement placement = kMapPlacement;
    bool ghoulTown = false;
    bool hardLevel = false;   ///< popup variant 3: the hard heading and slot A's wobble
    bool ranking = false;     ///< the rows of the player among the rivals
    bool dailyFrame = false;  ///< "highscoreDailyChallenge.png", else "highscoreFake.png"
    std::function<void(engine::Ref*)> frameHandler;
    std::array<std::function<void(engine::Ref*)>, kSlots> slotHandlers;
};

/// What was built; each null where its picture is missing.
struct Parts {
    engine::Sprite* sideFrame = nullptr;
    engine::MenuItem* frameButton = nullptr;
    std::array<engine::MenuItem*, kSlots> slots{};
};

/// Builds the side frame (ranking or supplies, and its button, enabled once the frame has faded
/// in), the booster heading and the three slots on the popup.
Parts build(const Request& request);

/// Builds the side parts on the hub's open popup for popup variant `variant` and keeps them in
/// the hub's popup fields. The frame button changes the character in the ghoulTown look (the
/// popup level is remembered for it), else it opens the leaderboard.
template <class Hub>
void buildOn(Hub& hub, const Placement& placement, bool ranking, bool dailyFrame, int variant) {
    Hub* owner = &hub;
    Request request;
    request.popup = hub.levelPopup;
    request.placement = placement;
    request.ghoulTown = hub.ghoulTown;
    request.hardLevel = hub.ghoulTown && variant == kHardVariant;
    request.ranking = ranking;
    request.dailyFrame = dailyFrame;
    if (hub.ghoulTown) {
        request.frameHandler = [owner](engine::Ref* s) { owner->pushRedChar(s); };
    } else {
        request.frameHandler = [owner](engine::Ref* s) { owner->pushHighscore(s); };
    }
    request.slotHandlers = {[owner](engine::Ref* s) { owner->pushBoostA(s); },
                            [owner](engine::Ref* s) { owner->pushBoostB(s); },
                            [owner](engine::Ref* s) { owner->pushBoostC(s); }};
    const Parts parts = build(request);
    hub.sideFrame = parts.sideFrame;
    hub.frameButton = parts.frameButton;
    hub.boosterSlots = parts.slots;
    if (hub.ghoulTown && hub.frameButton != nullptr) hub.characterChangeLevel = hub.popupLevel;
}

/// Where the boost shop and the floating text of a tapped slot go.
struct TapTarget {
    engine::Node* hub = nullptr;
    bool ghoulTown = false;
    float shopShift = 0.0f;  ///< how far right the shop stands outside the ghoulTown look
};

/// A tap on slot `slot` (0 to 2): refused unless `ready`; an unavailable booster floats its
/// locked text, keeping `ready` cleared while it shows; an empty stock opens the boost shop;
/// otherwise the booster is chosen or given up. `ready` must outlive the hub's children.
void tapSlot(const TapTarget& target, engine::MenuItem* slotItem, int slot, bool& ready);

/// Shows the stock now stored on the slot's children: the count and the mark with stock, the
/// plus without, nothing while unavailable. For a hub's boost receiver after a purchase; a null
/// slot (no popup open) changes nothing.
void refreshSlot(engine::MenuItem* slotItem, int slot, bool ghoulTown);

}  // namespace levelPopupSide
