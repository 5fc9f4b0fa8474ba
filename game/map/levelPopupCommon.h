#pragma once

#include <engine/Geometry.h>

#include <functional>
#include <string>

#include "app/LivePointer.h"
#include "map/hubScreens.h"

namespace engine {
class MenuItem;
class Node;
class Ref;
class Sprite;
}  // namespace engine

// What the world map's and the lobby's level popups share: the panel over its dim layer, the
// close and Play buttons, the record toggle, the slide in and the close that acts only on a fully
// shown popup (the side frame and the booster slots are levelPopupSide's). Positions are offsets
// from the popup's centre.
namespace levelPopupCommon {

using Handler = std::function<void(engine::Ref*)>;

/// The popup picture `picture` (an empty stand-in when it is missing), child of `hub` at `z`,
/// transparent and 50 units above `at` for its slide, with the black dim layer around it that
/// covers a `screen` of that size wherever the popup stands.
[[nodiscard]] engine::Sprite* open(engine::Node* hub, const std::string& picture, const engine::Vec2& at,
                                   int z, const engine::Size& screen);
/// The popup's centre in its own coordinates.
[[nodiscard]] engine::Vec2 centreOf(const engine::Node* popup);
/// The close button at (+136, +121) and the Play button at (0, `playY`) in one menu, breathing.
void addButtons(engine::Sprite* popup, float playY, Handler close, Handler play, engine::MenuItem*& closeItem,
                engine::MenuItem*& playItem);
/// The record toggle at (-67, `y`) in its own menu; it shows nothing on Android and on a wide
/// screen. Null when its picture is missing.
[[nodiscard]] engine::MenuItem* addRecordToggle(engine::Sprite* popup, float y, bool recording, bool wide,
                                                Handler toggle);
/// The record toggle's tap: the other picture, the flag flipped and stored in "recording".
void flipRecord(engine::MenuItem* toggle, bool& recording);

/// The popup fades in over 0.3 s while it slides 50 units down into place.
void slideIn(engine::Node* popup);
/// The close button: only a fully shown popup (opacity 255) closes, marked 254 at once so a
/// second tap does nothing; after its 0.25 s fade it leaves its parent and `closed` runs.
/// False when the popup was not closed.
bool close(engine::Node* popup, std::function<void()> closed);

/// What both hubs' Play buttons check before a start: the hub is still the live screen, no start
/// is under way, the level is open and a heart is at hand (else the heart shop opens). True when
/// the start goes ahead, with the music silenced.
template <class Hub>
bool startAccepted(Hub& hub) {
    if (!LivePointer<Hub>::is(&hub) || hub.popupLevel == hubScreens::kStartedLevel) return false;
    if (hubScreens::levelLocked(hub.popupLevel, hub.highestLevel, hub.ghoulTown)) return false;
    if (hubScreens::startNeedsHeart()) {
        hub.pushHeart(&hub);
        return false;
    }
    hubScreens::silenceMusic();
    return true;
}

/// A hub's close button: only while the hub is ready (not while a slot's locked text floats, or
/// its buttons would stay hidden) its popup closes as `close` does, the hub forgets the popup's
/// parts and its `pushClosePopup` gives the hub back.
template <class Hub>
void closeOn(Hub& hub) {
    if (!hub.ready) return;
    Hub* owner = &hub;
    close(hub.levelPopup, [owner] {
        owner->levelPopup = owner->sideFrame = nullptr;
        owner->popupClose = owner->popupPlay = owner->recordToggle = owner->frameButton = nullptr;
        owner->boosterSlots.fill(nullptr);
        owner->pushClosePopup(nullptr);
    });
}

}  // namespace levelPopupCommon
