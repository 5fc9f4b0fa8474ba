#include "hud/gameGUI.h"

gameGUI* gameGUI::createGameGUI() {
    gameGUI* layer = engine::createAutoreleased<gameGUI>();
    if (layer != nullptr) newgameGUI = layer;
    return layer;
}

gameGUI* gameGUI::sharedInstance() { return newgameGUI; }

bool gameGUI::init() { return Layer::init(); }

gameGUI::~gameGUI() {
    if (newgameGUI == this) newgameGUI = nullptr;
}

void gameGUI::updateBannerPosition() {}
