#include "map/MapScene.h"

// The tournament button with the score and medal, and the hub's 0.1 s animation tick; they come
// with the tournament lobby.

void MapScene::createTournamentButton() {}

void MapScene::Animation(float dt) { (void)dt; }
