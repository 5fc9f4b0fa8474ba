#pragma once

// The player's privacy consent, as the string key "gdprAccepted" holds it, and the consent popup
// both main-menu layouts show until it is given.

#include <engine/Geometry.h>

#include <functional>

namespace engine {
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine

namespace privacyConsent {

/// Only the exact "true" the consent popup writes counts as consent: a key never written, empty
/// or holding anything else leaves the ad networks off and the popup due.
[[nodiscard]] bool given();

/// The popup's nodes, children of the menu scene; null where a picture is missing.
struct Popup {
    engine::Sprite* backdrop = nullptr;
    engine::MenuItemSprite* swallower = nullptr;  ///< the backdrop's tap catcher
    engine::Sprite* panel = nullptr;
    engine::MenuItemSprite* accept = nullptr;
};
/// Where the three buttons sit, from the panel's middle.
struct ButtonPlaces {
    engine::Vec2 accept;
    engine::Vec2 privacy;
    engine::Vec2 terms;
};
/// The buttons' actions; `backdrop` takes the taps beside the panel.
struct Actions {
    std::function<void(engine::Ref*)> accept;
    std::function<void(engine::Ref*)> privacy;
    std::function<void(engine::Ref*)> terms;
    std::function<void(engine::Ref*)> backdrop;
};
/// Lays the popup over `scene` centred at `middle`: the backdrop with its tap catcher, the panel
/// with its texts and the pulsing buttons; both drawn smaller on a squarish screen.
[[nodiscard]] Popup buildPopup(engine::Node& scene, engine::Vec2 middle, const ButtonPlaces& places,
                               const Actions& actions);
/// The player accepts: consent and the popup's end are written, analytics start, the accept
/// button goes quiet and the popup fades out; `gone` runs once its nodes have been removed.
void accept(const Popup& popup, std::function<void()> gone);

}  // namespace privacyConsent
