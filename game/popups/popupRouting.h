#pragma once

// Where the popups meet the screens around them: the refreshes of the screen below, the back key
// of the map and the lobby, and the touches that a menu shares with the scrolling screens. The
// bodies live above the screens, in game/routing/, so the popups include no screen of theirs.

#include <functional>

namespace popupRouting {

/// In a level ("inGame") the interface's counters, else the lobby's, else the map's; a screen
/// that is not live is skipped.
void refreshGemsBelow();
/// The lobby's counters, else in a level the interface's, else the map's.
void refreshGemsLobbyFirst();
/// The gems below, and outside a level the hearts of the lobby, else of the map.
void refreshHeartsBelow();
/// The boost shop has gone: in a level the interface's boost offer ends and its counters are
/// refreshed, else the lobby's counters, else the map's.
void refreshBoostShopBelow();
/// The character shop's counters, when "charPopup" is set and the shop is live.
void refreshCharacterShop();
/// A character was chosen in the character shop: the lobby's character change, else the map's.
void characterChanged();
/// The character shop has closed: in a level ("inGame") the interface's counters; else the
/// lobby, else the map, forgets the shop (the lobby's picture shows the character) and then
/// refreshes its counters.
void characterShopClosed();
/// The lobby's gem counter after a gift or a wheel prize or spin, else the map's (their
/// wheel-gem refresh).
void refreshGiftGems();
/// The gift popup has gone: the lobby, else outside a level the map, takes touches again.
void handBackFromGift();

/// Opens the gem shop over the screen below: in a level ("inGame") over the interface, else over
/// the lobby, else over the map; nothing when that screen is not live.
void openGemShopBelow();
/// What takes `n` bought boosts of the boost shop's kind `boost` (1 to 5, others as 5): the
/// interface in a level, else the lobby, else the map. Empty when no live screen below takes that
/// kind (kind 4 only in a level), so a purchase can be refused before any gem is taken.
[[nodiscard]] std::function<void(int n)> boostReceiver(int boost);

/// The wheel has gone: the lobby, else outside a level the map, shows its gems, hearts and wheel
/// button again.
void handBackFromWheel();
/// The sale offer has gone: the lobby, else the map, goes on with the level start it held up.
void handBackFromEventPopup();

/// The back key of the map or the lobby: closes the open popup drawn topmost among the hearts
/// popup, the gem shop, the boost shop, the character shop and the wheel (flag set and live).
/// False when none of them is open.
bool closeTopmostPopup();
/// Whether an open wheel, daily gift or sale offer keeps the back key from leaving the screen.
[[nodiscard]] bool keepsScreen();

/// From now on a touch that a menu takes also reaches the first of the gem shop, the character
/// shop and the world map that is live with its touch listener enabled, so a drag that starts
/// on a button still scrolls. Idempotent.
void shareMenuTouches();

}  // namespace popupRouting
