#pragma once

// What the touch-control files share.

#include "hud/gameGUI.h"

namespace controls {

/// The interface holds play input: a modal layer (pause menu, boost popup, tutorial picture) is
/// open, the level's intro still runs or the game-over screen is up. False without an interface.
[[nodiscard]] inline bool inputBlocked(const gameGUI* gui) {
    return gui != nullptr && (gui->busyFlag || gui->introRunning || gui->gameOverShown);
}

}  // namespace controls
