#include "level/gameEngine.h"

#include "hud/gameGUI.h"

#include <engine/Sprite.h>

// Least bodies until the collect effects come: points reach the score without their label, and
// an effect sprite ends at once.
void gameEngine::Punkte(int points, bool showLabel) {
    (void)showLabel;
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->addPunkte(points);
}

void gameEngine::AnimationCoinFunc(engine::Node* node) {
    if (node == nullptr) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) enemies.remove(sprite);
    node->removeFromParentAndCleanup(true);
}
