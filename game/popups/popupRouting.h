#pragma once

// Where the popups meet the screens around them: the refreshes of the screen below, the back key
// of the map and the lobby, and the touches that a menu shares with the scrolling screens. The
// bodies live above the screens, in game/routing/, so the popups include no screen of theirs.

namespace popupRouting {

/// In a level ("inGame") the interface's counters, else the lobby's, else the map's; a screen
/// that is not live is skipped.
void refreshGemsBelow();
/// The lobby's counters, else in a level the interface's, else the map's.
void refreshGemsLobbyFirst();
/// The gems below, and outside a level the hearts of the lobby, else of the map.
void refreshHeartsBelow();
/// The character shop's counters, when "charPopup" is set and the shop is live.
void refreshCharacterShop();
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
