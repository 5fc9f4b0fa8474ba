#include "level/gameEngine.h"

#include "hud/gameGUI.h"

#include <engine/Sprite.h>

namespace {

constexpr std::int32_t kDeadState = 7;

}  // namespace

// Least bodies until the level end comes: death marks the hero dead and raises the interface's
// game-over screen; the goal test only tells when the hero reaches the goal.
void gameEngine::GameOver() {
    if (heroState == kDeadState) return;
    heroState = kDeadState;
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->gameOver();
}

void gameEngine::GewonnenFkt() {
    if (bonusLevel != 0 && !ghoulTownEnabled) return;
    if (goal == nullptr || heroSprite == nullptr || levelWon) return;
    const engine::Vec2 at = goal->getPosition();
    const float h = goal->getBoundingBox().size.height;
    const float t = tileUnit;
    engine::Rect area{at.x, at.y - 0.5f * h, 5.0f * t, h};
    if (ghoulTownEnabled) {
        area = levelPartCurrent == levelPartCount
                   ? engine::Rect{at.x - 4.0f * t, at.y - 0.5f * h, 7.0f * t, h}
                   : engine::Rect{at.x + 2.0f * t, at.y - 0.5f * h, 3.0f * t, h};
    } else if (edition == 1) {
        area.origin.x -= 3.0f * t;
    }
    if (heroSprite->getBoundingBox().intersectsRect(area)) levelWon = true;
}
